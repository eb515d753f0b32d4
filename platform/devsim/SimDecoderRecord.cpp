/*
 * Gives a decoder's unbound channels fixed roles in rising order and tells which splits its output
 * can hold.
 */
#include "SimDecoderRecord.h"

#include <QList>
#include <cstring>

namespace simdecoder {

// With 6 digital channels and 0 and 2 bound, channel 1 tours, 3 is switched off, 4 points at a
// slot left unfilled and 5 has no entry chosen. With fewer free channels the later roles drop out.
void shapeChannels(DIGIT_CHANNEL_CONFIG_INFO *record, int digital, const QSet<int> &bound)
{
    QList<int> free;
    const tagTulmo_NetDecorderConfigV3 *lent = nullptr;
    for (int d = 0; d < digital; ++d) {
        if (bound.contains(d)) {
            if (!lent)
                lent = &record->ChannelConfigs[d].Entries[0];
        } else {
            free.append(d);
        }
    }
    // A copy of the first entry of the lowest bound channel, or just a fixed address when none is
    // bound.
    tagTulmo_NetDecorderConfigV3 entry;
    std::memset(&entry, 0, sizeof entry);
    if (lent)
        entry = *lent;
    else
        std::strcpy(entry.IPAddress, "192.168.1.64");
    for (int n = 0; n < free.size(); ++n) {
        tagTulmo_NetDecorderConfigAll_V3 &block = record->ChannelConfigs[free[n]];
        // Common defaults; the cases below change only what differs.
        block.ChannelEnable = 1;
        block.LinkMode = 0;
        block.ActiveEntry = 0;
        switch (n) {
        case 0: // tours through two entries
            block.LinkMode = 1;
            block.TourTime = 20;
            block.ActiveEntry = 1;
            block.Entries[0] = entry;
            block.Entries[0].EntryEnable = 1;
            block.Entries[1] = entry;
            block.Entries[1].EntryEnable = 1;
            block.Entries[1].RemoteChannel = entry.RemoteChannel + 1;
            break;
        case 1: // switched off, its entry kept
            block.ChannelEnable = 0;
            block.ActiveEntry = 1;
            block.Entries[0] = entry;
            break;
        case 2: // in use names a slot that holds no address
            // ActiveEntry counts from 1, with 0 for none, so 2 means Entries[1], which is not
            // written here.
            block.ActiveEntry = 2;
            block.Entries[0] = entry;
            break;
        default: // nothing chosen
            break;
        }
    }
}

bool holdsSplit(const tagTulmo_SplitControl &split, int channels)
{
    // The single picture is accepted whatever the channel count, even 0.
    return split.split <= channels || split.split == 1;
}

} // namespace simdecoder
