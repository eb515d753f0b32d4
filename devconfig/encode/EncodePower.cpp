/*
 * Works out how many pixels per second a channel's streams may use. freePower starts from the
 * device's total and takes off the other local channels, and extraPower then divides what the main
 * stream leaves. Sums are signed 64-bit, so an overdrawn budget shows as a negative number that
 * can be raised to 0.
 */
#include "EncodePower.h"

#include <algorithm>

#include "EncodeTables.h"

namespace tarvik::encode {

int localChannelCount(const ENCODE_CONFIG_INFO &record)
{
    return std::clamp(record.analogChannels, 0, EncodeSlots);
}

qint64 streamPower(const SDK_MEDIA_FORMAT &format, int videoStandard)
{
    if (!(format.videoEnabled & 1))
        return 0;
    return qint64(pixelCount(format.video.resolution, videoStandard)) * format.video.frameRate;
}

qint64 freePower(const ENCODE_CONFIG_INFO &record, int channel, int videoStandard)
{
    qint64 free = record.ability.encodePower;
    for (int i = 0; i < localChannelCount(record); ++i) {
        if (i == channel)
            continue;
        free -= streamPower(record.local[i].main[0], videoStandard);
        free -= streamPower(record.local[i].extra[0], videoStandard);
    }
    free = std::max<qint64>(free, 0);
    // A limit of 0, or a channel outside the slots, means that no limit of its own applies.
    const quint32 limit = isEncodeSlot(channel) ? record.ability.channelPower[channel] : 0;
    return limit != 0 ? std::min<qint64>(free, limit) : free;
}

quint32 deviceExtraMask(const ENCODE_CONFIG_INFO &record, int row, int mainResolution)
{
    if (!isEncodeSlot(row) || !isResolution(mainResolution))
        return 0;
    return record.ability.extraResolutionMask[row][mainResolution];
}

qint64 extraPower(const ENCODE_CONFIG_INFO &record, qint64 free, qint64 mainUse, int videoStandard)
{
    qint64 remaining = std::max<qint64>(free - mainUse, 0);
    const int locals = localChannelCount(record);
    if (record.ability.shareMainStream == 0 || locals == 0)
        return remaining;
    qint64 extras = 0;
    if (record.doubleStream & 1) {
        for (int i = 0; i < locals; ++i)
            extras += streamPower(record.local[i].extra[0], videoStandard);
    }
    // For example, a total of 100,000,000 with 20,000,000 used by extra streams leaves each of 4
    // local channels 20,000,000. The sum includes the edited channel's own extra stream if it is
    // local.
    const qint64 share = (qint64(record.ability.encodePower) - extras) / locals;
    return std::min(remaining, share);
}

} // namespace tarvik::encode
