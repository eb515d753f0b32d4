#pragma once
// The encode record (type 41) of a simulated recorder, built from what a test or a device
// profile sets; whatever is not set keeps the recorder's defaults. The simulated recorder serves
// exactly what this builds; tests build the same record and then alter fields.
#include <map>
#include <utility>
#include <vector>

#include "DeviceConfigRecords.h"

struct SimEncodeRecord
{
    SimEncodeRecord(int localChannels = 4, int digitalChannels = 0);

    // The stream settings a channel starts with: main 1080P, extra D1, H.264.
    static SDK_CONFIG_ENCODE defaultElement();
    // Encoding power a default local channel gets: its two default streams at full rate.
    static unsigned int defaultChannelPower();

    int localChannels;
    int digitalChannels;
    int videoStandard = 0;                       // the device's: 0 PAL, other NTSC
    std::vector<int> channelStandards;           // per digital channel; missing: the device's
    unsigned int totalPower;                     // default: a default channel's power per local channel
    int averageRule = 0;
    std::vector<unsigned int> channelLimits;     // per local channel; missing: a default channel's power
    // Extra-stream resolution masks by (channel, main resolution), over the defaults.
    std::map<std::pair<int, int>, unsigned int> extraMasks;
    // Offered resolutions and codecs: the numbers that are 1 in the record's lists.
    std::vector<int> mainResolutions;
    std::vector<int> extraResolutions;
    std::vector<int> mainCodecs;
    std::vector<int> extraCodecs;
    std::vector<SDK_CONFIG_ENCODE> local;                          // per local channel
    std::map<std::pair<int, int>, SDK_CONFIG_ENCODE> digital;      // (digital channel, remote element)

    // Zeroes `record` and fills it.
    void build(ENCODE_CONFIG_INFO *record) const;
    std::vector<char> bytes() const;
};
