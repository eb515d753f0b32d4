#include "DigitalChannelRecord.h"

namespace tarvik::digital {

int priorityLevel(unsigned int value, const unsigned int (&levels)[PriorityLevelCount])
{
    if (value <= levels[0])
        return 0;
    for (int k = 1; k < PriorityLevelCount; ++k) {
        if (levels[k - 1] < value && value <= levels[k])
            return k;
    }
    return -1;
}

unsigned int priorityValue(int level, const unsigned int (&levels)[PriorityLevelCount])
{
    return levels[level < 0 ? 0 : (level >= PriorityLevelCount ? PriorityLevelCount - 1 : level)];
}

bool timeSyncShown(const DIGIT_CHANNEL_CONFIG_INFO &record, int channel)
{
    if (channel < 0 || channel >= Tulmo_DigitalChannelBlocks)
        return false;
    if (record.DecodeTimeZoneSupported & 1)
        return record.TimeMode[channel] > 0;
    return record.ChannelConfigs[channel].TimeSync & 1;
}

void storeTimeMode(DIGIT_CHANNEL_CONFIG_INFO &record, int channel, int mode)
{
    if (channel < 0 || channel >= Tulmo_DigitalChannelBlocks)
        return;
    record.TimeMode[channel] = mode;
    record.ChannelConfigs[channel].TimeSync = mode == 0 ? 0 : 1;
}

} // namespace tarvik::digital
