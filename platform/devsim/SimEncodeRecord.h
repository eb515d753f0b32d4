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

    int maxMainFrameRate = 25;
    int maxExtraFrameRate = 25;
    // Channels (numbers, not digital indexes) whose element (channel, channel) has its main video
    // on, so that the stream pages edit their remote element of that number.
    std::vector<int> ownElementChannels;
    // H.264 profiles of an IP camera (byte 6): (profile number 1..3, value 51, 41 or 40) per channel.
    bool cameraProfiles = false;
    std::vector<std::pair<int, int>> channelProfiles;
    int profileMask = 0;                         // other devices: bit 0 baseline, 1 main, 2 high
    int profilePosition = 0;
    // Smart encode: 0 none, 1 one switch per channel (byte 13), 2 a mode per stream (byte 14).
    struct SmartModes
    {
        unsigned char mainOn = 0;
        unsigned char extraOn = 0;
        int mainMode = 0;
        int extraMode = 0;
    };
    int smartForm = 0;
    std::vector<unsigned char> smartSwitches;    // first form, per channel
    std::vector<SmartModes> smartModes;          // second form, per channel
    // The remote-preview stream (byte 15) and what the device allows for it.
    bool multiChannel = false;
    SDK_MultiChannelEncode multiChannelSettings{};
    SDK_MultiChannelEncodeAbility multiChannelAbility{};

    // What a simulated device of this kind serves: a recorder with digital channels has the
    // average rule, remote elements chosen by their own number on every other digital channel,
    // the remote-preview stream, one smart switch and three profiles; an IP camera (type 2) is
    // NTSC with its own profiles and a smart mode per stream; other devices the plain defaults.
    static SimEncodeRecord forDevice(int deviceType, int localChannels, int digitalChannels);
    // Puts what the device itself decides over a record a client sent: abilities, counts, power
    // and masks, standards, profile mask, the remote-preview ability and the offered lists.
    static void keepDeviceFields(const ENCODE_CONFIG_INFO &device, ENCODE_CONFIG_INFO *record);

    // Zeroes `record` and fills it.
    void build(ENCODE_CONFIG_INFO *record) const;
    std::vector<char> bytes() const;
};
