#pragma once
#include <climits>

#include "CConfigBase.h"

class CConfigManagerBase;

// Stream encoding and the encoding limits: the get and save of the encode record, and what the
// device's encoding power and bit-rate budget still allow a stream.
class CEncodeConfig final : public CConfigBase
{
public:
    static constexpr int kResolutions = 32;
    static constexpr int kCodecs = 9;
    static constexpr int kStreams = 3;
    // "None" for a bit-rate budget, a power or a resolution mask.
    static constexpr unsigned long kNone = ULONG_MAX;

    struct Resolution {
        const char *name;
        unsigned long long pixels;      // for the video standard of the last get
        unsigned int extraMask;         // extra-stream resolutions allowed with it as the main one
    };

    explicit CEncodeConfig(CConfigManagerBase *parent);

    int GetEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel);
    int SaveEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel);
    int GetCodeStreamValue(ENCODE_CONFIG_INFO *info, int channel, int stream, int *values, int copy);
    int GetCodeStreamValue(ENCODE_CONFIG_INFO *info, int channel, int stream);
    int FrameChange(ENCODE_CONFIG_INFO *info, int channel, SDK_VIDEO_FORMAT previous, int stream, int *values);

    int UpdateStreamValue(ENCODE_CONFIG_INFO *info, int channel, int stream, int *values);
    // `all` is the 64 entries of the local settings.
    int UpdateStreamValue(SDK_CONFIG_ENCODE *all, const CONFIG_EncodeAbility &ability, unsigned long freeBitrate,
                          int standard, int stream, int entry, unsigned long freePower, int &mainMaxFps,
                          int &extraMaxFps, int *mainResolutions, int *extraResolutions, int *values,
                          unsigned long mask);
    int CalculateCodeStreamValue(SDK_MEDIA_FORMAT &format, int standard, int stream, unsigned long,
                                 const SDK_VIDEO_FORMAT *previous);

    unsigned long GetFreeDspPower(int channel, bool remote, ENCODE_CONFIG_INFO *info);
    unsigned long GetRealFreeDspPower(int channel, int stream, bool remote, ENCODE_CONFIG_INFO *info);
    int GetFreeBitratePower(int channel, ENCODE_CONFIG_INFO *info);
    unsigned long GetMainUsed(const SDK_CONFIG_ENCODE *all);
    unsigned long GetExpandUsed(const SDK_CONFIG_ENCODE *all);
    void GetMaxResolAndRate(int &resolution, int &frameRate, long power, int standard);

    int GetMaxResolution(unsigned int mask) const;
    int GetMaxFrame(int resolution, int standard, long power) const;
    unsigned long GetUsedEnable(bool enabled, int resolution, int frameRate) const;
    void AddResolution(int *flags, int resolution, unsigned long mask) const;
    void AddCodeMode(int *flags, const CONFIG_EncodeAbility &ability, int stream) const;
    int GetResulotionMap(ENCODE_CONFIG_INFO *) { return 0; }
    void InitResData(int standard);

    // What the last get left, for tests and the queries.
    const Resolution &ResolutionEntry(int number) const { return m_resolutions[number]; }
    const char *CodecName(int number) const { return m_codecNames[number]; }
    int VideoStandard() const { return m_videoStandard; }
    bool Command131Mark() const { return m_command131; }
    int RememberedChannel() const { return m_channel; }
    bool FirstQueryMark(int stream) const { return m_firstQuery[stream]; }
    bool H265Mark(int stream) const { return m_h265[stream]; }

private:
    // Where a channel's settings are in the record: an analog channel's local entry, or a digital
    // channel's slot k and its remote channel r. False when the record has no such place.
    struct Place {
        bool digital = false;
        int k = 0;
        int r = 0;
    };
    bool placeOf(const ENCODE_CONFIG_INFO &info, int channel, Place &place);
    static SDK_CONFIG_ENCODE &entryOf(ENCODE_CONFIG_INFO &info, int channel, const Place &place);
    // The remote channel of digital slot k's current configuration; -1 when the block names none.
    static int remoteChannelOf(const ENCODE_CONFIG_INFO &info, int k);
    // Whether digital slot k counts as connected; `named` is false when its current
    // configuration lies outside the block.
    static bool connected(const ENCODE_CONFIG_INFO &info, int k, bool &named);
    bool remoteSave(const ENCODE_CONFIG_INFO &info);
    // Remote abilities 2 and 3 (208 bytes each) when the device has smart encode on digital
    // channels; false, and nothing fetched, when it has not.
    bool smartAbilities(int channel, unsigned char *smart, unsigned char *smartV2);
    unsigned long long pixels(int resolution) const;
    int fullRate(int standard) const { return standard == 0 ? 25 : 30; }
    bool scaled(int resolution, int quality, int frameRate, int gop, bool h265, int standard, int &value) const;
    // Copies a stream's resolution and frame rate to every other analog channel when the device
    // makes them share.
    void shareStream(ENCODE_CONFIG_INFO &info, int channel, bool extra);
    int analogCount();

    const char *m_codecNames[kCodecs] = {};
    Resolution m_resolutions[kResolutions] = {};
    int m_videoStandard = 0;
    bool m_lowBitrate = false;
    bool m_fisheyeBitrate = false;
    bool m_h265[kStreams] = {};
    bool m_command131 = false;
    int m_channel = -1;
    bool m_firstQuery[kStreams] = {};
};
