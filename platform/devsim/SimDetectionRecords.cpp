/*
 * Builds the parking record with values worked out from the channel number, so that entries mixed
 * up between channels show.
 */
#include "SimDetectionRecords.h"

#include <cstring>

namespace simrecords {

namespace {

constexpr int OddChannel = 3;

} // namespace

QByteArray parking(const CSimIdentity &id)
{
    PARKING_DETECT_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    const int channels = qMin(id.channels, int(Tulmo_ParkingChannels));
    // Entries past the device's channels stay zero.
    for (int c = 0; c < channels; ++c) {
        tagTulmo_ParkingEntry &e = record.channels[c];
        e.enable = c % 2 == 0 ? 1 : 0;
        e.saveLog = c % 3 == 0 ? 1 : 0;
        e.reserved2[0] = 0x5a;
        e.reserved2[1] = static_cast<unsigned char>(c);
        const unsigned char tail[4] = {0xa5, static_cast<unsigned char>(c), 0x17, 0x71};
        std::memcpy(e.reserved140, tail, sizeof(tail));
        tagTulmo_PgsDetectParam &p = e.param;
        p.city = c % 26;
        p.province = (c * 7) % 36;
        p.reserved8 = 0x3c00 + c;
        p.maxPlate = 280 + 4 * c;
        p.minPlate = 60 + c;
        p.areaCount = 2 + c % 2;
        // This channel gets values the formulas above never reach: they stop at province 35, city
        // 25 and 3 areas.
        if (c == OddChannel) {
            p.province = 40;
            p.city = 30;
            p.areaCount = 5;
        }
        // Places side by side across the lower half of the picture.
        for (int i = 0; i < p.areaCount; ++i) {
            // At most three areas stand side by side; further ones go in a row 2800 higher.
            // Channel 3 with 5 areas has steps of 8192 / 3 = 2730 and widths of 2330: x is 200,
            // 2930, 5660 at y 4700, then 200 and 2930 at y 1900.
            const int across = qMin(p.areaCount, 3);
            p.areas[i].width = 8192 / across - 400;
            p.areas[i].x = 200 + (i % across) * (8192 / across);
            p.areas[i].height = 2600;
            p.areas[i].y = 4400 + 100 * (c % 4) - (i / across) * 2800;
        }
    }
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(record)));
}

} // namespace simrecords
