/*
 * Builds a channel's plate detection record in a zeroed buffer: the head first, since the linkage
 * takes its counts from there, then marker bytes, then plate limits that depend on the channel
 * number.
 */
#include "SimPlateRecord.h"

#include <algorithm>
#include <cstring>

#include "SimAlarmRecords.h"

namespace simrecords {

QByteArray plateDetect(const CSimIdentity &id, int channel)
{
    QByteArray bytes(int(sizeof(PLATE_CHECK_ALARM_CONFIG_INFO)), '\0');
    auto *r = reinterpret_cast<PLATE_CHECK_ALARM_CONFIG_INFO *>(bytes.data());
    r->head = detectionHead(id);
    const int own = std::max(channel, 0);
    auto *e = reinterpret_cast<Tulmo_PlateCheckEntry *>(r->plateCheck);
    e->enable = own % 2 == 0 ? 1 : 0;
    tagTulmo_PlateDetectCfg &p = e->plateDetect;
    // The markers count up from a base plus the channel and wrap past 0xff: channel 1 starts this
    // field with 0x11, 0x12 and the next one with 0x61.
    for (int i = 0; i < int(sizeof p.reserved8); ++i)
        p.reserved8[i] = quint8(0x10 + own + i);
    for (int i = 0; i < int(sizeof p.reserved48); ++i)
        p.reserved48[i] = quint8(0x60 + own + i);
    for (int i = 0; i < int(sizeof p.reserved152); ++i)
        p.reserved152[i] = quint8(0xc0 + own + i);
    const struct
    {
        int province, city, maxWidth, minWidth;
        int x, y, width, height;
    } plates[] = {
        {5, 3, 200, 90, 1024, 4096, 6144, 2048},
        {16, 6, 180, 60, 2048, 2048, 4096, 4096},
        {35, 0, 150, 100, 0, 0, 8192, 8192},
    };
    // Channels from 3 on reuse the last row for the widths and the area, but take their number
    // modulo 31 as province and 0 as city: channel 40 gets province 9.
    const auto &plate = plates[std::min(own, int(std::size(plates)) - 1)];
    p.province = own < int(std::size(plates)) ? plate.province : own % 31;
    p.city = own < int(std::size(plates)) ? plate.city : 0;
    p.maxWidth = plate.maxWidth;
    p.minWidth = plate.minWidth;
    p.area = {plate.x, plate.y, plate.width, plate.height};
    fillDetectionLinkage(e->linkage, own, r->head.digitalChannels + r->head.analogChannels, r->head.alarmOutputs);
    return bytes;
}

} // namespace simrecords
