/*
 * Reads and writes the encoding records of a login's channels, and works out which resolutions,
 * frame rates and bit rates still fit the device's encode power and bit-rate budget.
 * GetEncodeConfigInfo fills the caller's record and also leaves the channel, video standard,
 * bit-rate table flags and pixel table in members; the stream queries and the save depend on
 * these, so the get must come first. Channel numbers run through the analog channels and then the
 * digital ones, and placeOf turns a number into a place in the record. The stream queries are not
 * read-only: they lower resolutions, set bit rates and can copy settings to other channels.
 */
#include "CEncodeConfig.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>

#include "EncodeChannelKind.h"
#include "StreamCodeScale.h"

namespace {

enum {
    kFullEncode = 19,
    kCombDecoderConfig = 50,
    kCombDecoderSet = 54,
    kSimpleEncode = 68,
    kDigitalConfigs = 79,
    kDigitalStates = 102,
    kWatermark = 116,
    kStaticEncoder = 117,
    kCommand131 = 131,
    kEncoderKind = 132,
    kRemoteSimple = 172,
    kRemoteAbility = 173,
    kDigitalEncode = 174,
    kCommand179 = 179,
    kSmartEncode = 249,
    kSmartEncodeV2 = 325,
    kSmartMasksCamera = 326,
    kSmartMasks = 327,
    kMultiChannel = 341,
    kMultiChannelAbility = 342,
};
enum {
    // As the channel of a write, this sends one record to every channel at once.
    kAllChannels = 255,
    kCombDecoderSaveSize = 396,   // the device takes one channel's worth
    kSmartEntrySize = 12,
    kDefaultBudget = 24576,
    // Remote abilities 2 and 3: a smart-encode byte, and a version 2 record, per channel at 144.
    kSmartAbility = 2,
    kSmartV2Ability = 3,
    kSmartAbilitySize = 208,
    kSmartAbilityAt = 144,
};
// A digital channel's encoding comes from its remote device unless its connection is of this kind.
constexpr int kNotEncodedHere = 1;

struct ResolutionRow {
    const char *name;
    unsigned long long pixels;        // video standard 0
    unsigned long long pixelsOther;   // any other standard
    // Bit n allows row n as the extra stream while this row is the main stream. CIF has bits 3 and
    // 4, so its extra stream may be CIF or QCIF; a mask of 0 allows none.
    unsigned int extraMask;
};

// Builds a mask from bit numbers: bits({3, 4}) is 8 + 16 = 24. The numbers must stay within 0 to
// 31, because a wider shift is undefined for a 32-bit unsigned int.
constexpr unsigned int bits(std::initializer_list<int> numbers)
{
    unsigned int mask = 0;
    for (int n : numbers)
        mask |= 1u << n;
    return mask;
}

constexpr unsigned int kSmall = bits({0, 1, 3, 4});
constexpr unsigned int kWith720P = bits({0, 1, 3, 4, 11});
constexpr unsigned int kWith720PAndWsvga = bits({0, 1, 3, 4, 11, 26});

// 960H counts 928 pixels a line.
const ResolutionRow kResolutionRows[CEncodeConfig::kResolutions] = {
    {"D1", 405504, 337920, kSmall},
    {"HD1", 202752, 168960, bits({1, 3, 4})},
    {"BCIF", 202752, 168960, bits({2, 3, 4})},
    {"CIF", 101376, 84480, bits({3, 4})},
    {"QCIF", 25344, 21120, bits({4})},
    {"VGA", 307200, 307200, bits({5, 6})},
    {"QVGA", 76800, 76800, bits({6})},
    {"SVCD", 230400, 230400, bits({7})},
    {"QQVGA", 20480, 20480, bits({8})},
    {"ND1", 46080, 46080, bits({9})},
    {"960H", 534528, 445440, kSmall},
    {"720P", 921600, 921600, kSmall},
    {"960", 1228800, 1228800, kSmall},
    {"UXGA", 1920000, 1920000, kSmall},
    {"1080P", 2073600, 2073600, kWith720PAndWsvga},
    {"WUXGA", 2304000, 2304000, kWith720P},
    {"2.5M", 2635776, 2635776, kWith720P},
    {"3M", 3145728, 3145728, kWith720PAndWsvga},
    {"5M", 5271552, 5271552, kWith720P},
    {"1080N", 1019520, 1019520, bits({0, 3, 4, 10})},
    {"4M", 3939840, 3939840, kWith720PAndWsvga},
    {"6M", 6291456, 6291456, 0},
    {"8M", 7990272, 7990272, 0},
    {"12M", 12000000, 12000000, 0},
    {"4K", 8847360, 8847360, 0},
    {"720N", 460800, 460800, bits({3, 4})},
    {"WSVGA", 589824, 589824, 0},
    {"NHD", 230400, 230400, 0},
    {"3M_N", 1572864, 1572864, 0},
    {"4M_N", 1969920, 1969920, 0},
    {"5M_N", 2635776, 2635776, 0},
    {"4K_N", 4423680, 4423680, 0},
};

const char *const kCodecNames[CEncodeConfig::kCodecs] = {
    "DIVX MPEG4", "MS MPEG4", "MPEG2", "MPEG1", "H.263", "MJPG", "FCC MPEG4", "H.264", "H.265",
};
// The position of H.265 in kCodecNames. Codec fields and codec masks use these positions, so the
// order of the names must not change.
constexpr int kCodecH265 = 8;

bool isResolution(int number) { return number >= 0 && number < CEncodeConfig::kResolutions; }
bool isStream(int stream) { return stream >= 0 && stream < CEncodeConfig::kStreams; }
// The range test comes before the shift, so a channel or codec number outside 0 to 31 reads as a
// clear bit instead of causing an undefined shift.
bool bitOf(unsigned int mask, int bit) { return bit >= 0 && bit < 32 && ((mask >> bit) & 1u); }

// A bit-rate budget as the limits compare it: a negative one wraps to a value that removes nothing.
unsigned long asBudget(int budget)
{
    // Going through long extends the sign first, so -1 becomes the largest unsigned long.
    return static_cast<unsigned long>(static_cast<long>(budget));
}

bool withinBudget(int value, unsigned long budget)
{
    // kNone switches the limit off. A negative value wraps as well and so exceeds an ordinary
    // budget.
    return budget == CEncodeConfig::kNone || asBudget(value) <= budget;
}

int limitedByBudget(int value, unsigned long budget)
{
    // With a budget of 2000, a value of 2500 comes back as 2000 and one of 1500 unchanged.
    return withinBudget(value, budget) ? value : static_cast<int>(budget);
}

} // namespace

CEncodeConfig::CEncodeConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
    // Fills the tables for standard 0, so that pixel counts exist before the first get replaces
    // them with those of the device's standard.
    InitResData(0);
}

// Runs again on every get that reaches the ability step, because some rows depend on the video
// standard: CIF counts 101376 pixels for standard 0 and 84480 for any other. The extra-stream
// masks are the same for both.
void CEncodeConfig::InitResData(int standard)
{
    for (int n = 0; n < kResolutions; ++n) {
        const ResolutionRow &row = kResolutionRows[n];
        m_resolutions[n] = {row.name, standard == 0 ? row.pixels : row.pixelsOther, row.extraMask};
    }
    std::copy(std::begin(kCodecNames), std::end(kCodecNames), m_codecNames);
}

// An unknown resolution counts 0 pixels, so it uses no encode power and GetMaxFrame gives it a
// rate of 0.
unsigned long long CEncodeConfig::pixels(int resolution) const
{
    return isResolution(resolution) ? m_resolutions[resolution].pixels : 0;
}

int CEncodeConfig::analogCount()
{
    return BoundedCount(GetByChannelCount());
}

// ---- places in the record

int CEncodeConfig::remoteChannelOf(const ENCODE_CONFIG_INFO &info, int k)
{
    // Finds the remote device's channel behind digital slot k. Both numbers index
    // remoteEncode[k][r], so both are range-checked. The result is -1 for a slot out of range, a
    // slot with no current remote entry, or a remote channel number out of range.
    if (!tarvik::encode::isEncodeSlot(k))
        return -1;
    const Tulmo_RemoteChannel *remote = CurrentRemote(info.digitalConfigs[k]);
    return remote && tarvik::encode::isEncodeSlot(remote->RemoteChannel) ? remote->RemoteChannel : -1;
}

// Tells whether slot k is connected with LinkMode 0 through a protocol whose encoding lies with
// the remote device. The named flag turns false in one case only: the slot is connected but has no
// current remote entry, which the get treats as an error. The slot number is not checked here, so
// callers must keep it in range.
bool CEncodeConfig::connected(const ENCODE_CONFIG_INFO &info, int k, bool &named)
{
    named = true;
    const SDK_NetDecorderChnStatus &state = info.digitalStates.entries[k];
    const SDK_NetDigitChnConfig &block = info.digitalConfigs[k];
    if (!FieldIs(state.connectState, sizeof(state.connectState), "Connected") || block.LinkMode != 0)
        return false;
    const Tulmo_RemoteChannel *remote = CurrentRemote(block);
    named = remote != nullptr;
    return remote && remote->Protocol != kNotEncodedHere;
}

bool CEncodeConfig::placeOf(const ENCODE_CONFIG_INFO &info, int channel, Place &place)
{
    const int analog = GetByChannelCount();
    if (channel < analog) {
        place = Place();
        return IsChannelIndex(channel);
    }
    // With 4 analog channels, channel 6 is digital slot 2. The subtraction is done in long long so
    // that an extreme channel number cannot overflow before the range check.
    const long long k = static_cast<long long>(channel) - analog;
    if (!tarvik::encode::isEncodeSlot(k))
        return false;
    place.digital = true;
    place.k = static_cast<int>(k);
    place.r = remoteChannelOf(info, place.k);
    // A digital channel without a usable remote channel has no place, and callers then return 0 or
    // skip the work.
    return place.r >= 0;
}

// Gives a reference into the record itself, so changes through it are changes to the caller's
// settings. The place must come from a placeOf call that returned true for the same channel.
SDK_CONFIG_ENCODE &CEncodeConfig::entryOf(ENCODE_CONFIG_INFO &info, int channel, const Place &place)
{
    return place.digital ? info.remoteEncode[place.k][place.r] : info.local[channel];
}

// The result says only whether the device was asked; the answers of the two calls are not passed
// on. Callers therefore hand in zeroed buffers of kSmartAbilitySize bytes, so that an ability that
// was not delivered reads as absent.
bool CEncodeConfig::smartAbilities(int channel, unsigned char *smart, unsigned char *smartV2)
{
    if (!IsSupportSmartEncodeDigital())
        return false;
    GetRemoteAbility(kSmartAbility, channel, reinterpret_cast<char *>(smart), kSmartAbilitySize, nullptr);
    GetRemoteAbility(kSmartV2Ability, channel, reinterpret_cast<char *>(smartV2), kSmartAbilitySize, nullptr);
    return true;
}

// ---- get

int CEncodeConfig::GetEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    if (!FirstChannelForDevice(channel))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    // The channel is remembered for the smart-encode step of a later save. The command 131 flag is
    // dropped here, so that a get which ends early does not leave the flag of a previous one
    // behind.
    m_channel = channel;
    m_command131 = false;
    std::memset(info, 0, sizeof(*info));

    const int analog = GetByChannelCount();
    const int digital = GetDigChannelCount();
    const bool isAnalog = channel < analog;
    info->analogChannels = analog;
    info->digitalChannels = digital;
    info->lowBitrate = IsSupportLowBitrate();
    info->fisheyeBitrate = IsSupportFisheyeBitrate();
    info->fullEncode = IsSupportSnapConfig();
    info->smartH264 = IsSupportSmartH264();
    info->smartH264V2 = IsSupportSmartH264V2();
    info->multiChannel = IsSupportMultiChannel();

    const bool smartV2 = IsSupportSmartH264V2();
    if (smartV2)
        GetConfigInfo(IsIPC() ? kSmartMasksCamera : kSmartMasks, Bytes(info->command326), sizeof(info->command326), -1,
                      nullptr);
    unsigned char smart[kSmartAbilitySize] = {};
    unsigned char smartV2Ability[kSmartAbilitySize] = {};
    const bool smartDigital = smartAbilities(channel, smart, smartV2Ability);
    if (smartDigital) {
        // The per-channel answer replaces the device-wide flags set above. Channel 5 is byte 144 +
        // 5 = 149, and the 208-byte buffer has room for 64 channels behind offset 144.
        info->smartH264 = smart[kSmartAbilityAt + channel];
        info->smartH264V2 = smartV2Ability[kSmartAbilityAt + channel];
    } else if (smartV2) {
        // The first and third mask words carry one bit per channel: for channel 5, bit 5 of
        // masks[0] is smartH264 and bit 5 of masks[2] is smartH264V2. Channels above 31 have no
        // bit and come out as 0.
        unsigned int masks[4] = {};
        std::memcpy(masks, info->command326, sizeof(masks));
        info->smartH264V2 = bitOf(masks[2], channel);
        info->smartH264 = bitOf(masks[0], channel);
    }

    int result = CFGORA_NOTHING_DONE;
    if (analog > 0) {
        info->combDecoderConfig = IsSupportCombDecoderConfig();
        if (info->combDecoderConfig) {
            result = GetConfigInfo(kCombDecoderConfig, Bytes(info->combDecoder), sizeof(info->combDecoder), -1, nullptr);
            if (!ReadGood(result))
                return result;
            info->combDecoderSet = IsSupportCombDecoderSet();
            if (info->combDecoderSet) {
                result = GetConfigInfo(kCombDecoderSet, Bytes(info->combDecoderSetting),
                                       sizeof(info->combDecoderSetting), -1, nullptr);
                if (!ReadGood(result))
                    return result;
            }
        }
    }
    if (info->multiChannel) {
        result = GetConfigInfo(kMultiChannel, Bytes(info->multiChannelEncode), sizeof(info->multiChannelEncode), -1,
                               nullptr);
        if (!ReadGood(result))
            return result;
        result = GetConfigInfo(kMultiChannelAbility, Bytes(info->multiChannelEncodeAbility),
                               sizeof(info->multiChannelEncodeAbility), -1, nullptr);
        if (!ReadGood(result))
            return result;
    }
    info->watermark = IsSupportWaterMark();
    if (info->watermark)
        GetConfigInfo(kWatermark, Bytes(info->watermarkRecord), sizeof(info->watermarkRecord), -1, nullptr);
    // On any answer but CFGORA_OK the field is cleared again, so a partly filled record is not
    // mistaken for device data.
    if (GetConfigInfo(kCommand179, Bytes(info->command179), sizeof(info->command179), -1, nullptr) != CFGORA_OK)
        std::memset(info->command179, 0, sizeof(info->command179));
    info->digitEncode = IsSupportDigitEncode();
    if (info->digitEncode && digital > 0) {
        GetConfigInfo(kDigitalEncode, Bytes(info->command174), sizeof(info->command174), -1, nullptr);
        // The states and the configurations are needed together by connected and remoteChannelOf
        // further down. Without digital encoding both stay zeroed, so no slot passes as connected.
        GetConfigInfo(kDigitalStates, Bytes(info->digitalStates), sizeof(info->digitalStates), -1, nullptr);
        GetConfigInfo(kDigitalConfigs, Bytes(info->digitalConfigs), sizeof(info->digitalConfigs), -1, nullptr);
    }

    if (info->fullEncode) {
        if (analog > 0) {
            result = GetConfigInfo(kFullEncode, Bytes(info->local), sizeof(info->local), -1, nullptr);
            if (result < 0)
                return result;
        }
    } else {
        info->simpleEncode = IsSupportSimpleEncodeCfg();
        if (analog > 0 && info->simpleEncode
            && GetConfigInfo(kSimpleEncode, Bytes(info->simple), sizeof(info->simple), -1, nullptr) == CFGORA_OK) {
            // Unfolds the simple record into the first main and extra stream of the full one. The
            // stream queries work on local, so they need no second path for devices with simple
            // encoding.
            for (int i = 0; i < BoundedCount(analog); ++i) {
                info->local[i].main[0] = info->simple[i].main;
                info->local[i].extra[0] = info->simple[i].extra;
            }
        }
    }

    if (const unsigned char *normal = GetSystemNormal())
        std::memcpy(info->normal, normal, CFGORA_NORMAL_CONFIG_SIZE);
    info->doubleStream = IsSupportDoubleStream();
    info->audioInputs = GetAudioInCount();
    info->watermark = IsSupportWaterMark();

    if (GetDeviceType() == 2) {
        info->staticEncoder = IsSupportStaticEncorderParam();
        if (info->staticEncoder)
            GetConfigInfo(kStaticEncoder, Bytes(info->staticEncoderParams), sizeof(info->staticEncoderParams), -1,
                          nullptr);
    } else {
        const int kind = GetConfigInfo(kEncoderKind, Bytes(info->encoderKind), sizeof(info->encoderKind), -1, nullptr);
        const int v = info->encoderKind;
        if (kind >= 0 && v >= 0 && v <= 7) {
            // Kinds 3, 5, 6 and 7 carry a record of their own; the save sends it for every kind.
            if (v == 3 || v >= 5)
                GetConfigInfo(kCommand131, Bytes(info->command131), sizeof(info->command131), -1, nullptr);
            m_command131 = true;
        }
    }

    int k = -1;
    if (isAnalog) {
        if (const CONFIG_EncodeAbility *ability = GetEncodeAbility())
            info->ability = *ability;
    } else {
        const long long number = static_cast<long long>(channel) - analog;
        if (!tarvik::encode::isEncodeSlot(number))
            return CFGORA_ERR_LOGIN_OR_RECORD;
        k = static_cast<int>(number);
        Tulmo_RemoteEncodeAbility &slot = info->remoteAbilities[k];
        result = GetConfigInfo(kRemoteAbility, Bytes(slot), sizeof(slot), k, nullptr);
        if (result <= 0)
            return result;
        info->ability = slot.ability;
        // The copy in info gets the remote codec mask for both streams, so the codec lists built
        // by AddCodeMode show what the remote device can encode. The slot's own ability stays as
        // it was read.
        info->ability.streams[0].codecMask = slot.ability.remoteCodecMask;
        info->ability.streams[1].codecMask = slot.ability.remoteCodecMask;
        info->videoStandard = slot.videoStandard;
    }
    m_videoStandard = info->videoStandard;
    m_lowBitrate = info->lowBitrate;
    m_fisheyeBitrate = info->fisheyeBitrate;
    std::fill(std::begin(m_h265), std::end(m_h265), false);
    // Must follow the assignment of videoStandard above: a digital channel takes its standard from
    // the remote device, and the pixel counts have to match it.
    InitResData(m_videoStandard);
    // A device that reports no budget gets 24576. Left at 0, the budget would push the main
    // stream's bit rate down to 0.
    if (info->ability.bitRateBudget == 0)
        info->ability.bitRateBudget = kDefaultBudget;

    bool anyConnected = false;
    // Stops at the first connected slot. A connected slot without a remote entry that turns up
    // before it fails the get, even when the requested channel is analog.
    for (int d = 0; d < BoundedCount(digital) && !anyConnected; ++d) {
        bool named = true;
        anyConnected = connected(*info, d, named);
        if (!named)
            return CFGORA_ERR_LOGIN_OR_RECORD;
    }
    // Only a requested digital channel gets here with k at 0 or above. Its ability is read again,
    // and its simple record is then copied into remoteEncode, the array the stream queries read.
    if (anyConnected && k >= 0) {
        Tulmo_RemoteEncodeAbility &slot = info->remoteAbilities[k];
        if (GetConfigInfo(kRemoteAbility, Bytes(slot), sizeof(slot), k, nullptr) > 0) {
            result = GetConfigInfo(kRemoteSimple, Bytes(info->remoteSimple[k]), sizeof(info->remoteSimple[k]), k,
                                   nullptr);
            if (result <= 0)
                return result;
            const int r = remoteChannelOf(*info, k);
            if (r < 0)
                return CFGORA_ERR_LOGIN_OR_RECORD;
            const SDK_SimpleEncode &remote = info->remoteSimple[k][r];
            // A gop of 0 in both streams is treated as a failed read; one non-zero gop is enough
            // to go on.
            if (remote.main.video.gop == 0 && remote.extra.video.gop == 0)
                return CFGORA_ERR_LOGIN_OR_RECORD;
            info->remoteEncode[k][r].main[0] = remote.main;
            info->remoteEncode[k][r].extra[0] = remote.extra;
        }
    }

    const bool ipc = IsIPC();
    // Each channel has 12 bytes in smartEncodeV2, so channel 3 starts at byte 36.
    char *v2Record = info->smartEncodeV2 + kSmartEntrySize * channel;
    // Exactly one branch runs, with version 2 ahead of version 1. The first two read one channel's
    // entry, the third reads the array of all channels at once, and a channel with no smart
    // encoding counts as success.
    if ((smartDigital && info->smartH264V2 && smartV2Ability[kSmartAbilityAt + channel]) || (ipc && info->smartH264V2))
        result = GetConfigInfo(kSmartEncodeV2, v2Record, kSmartEntrySize, channel, nullptr);
    else if (smartDigital && smart[kSmartAbilityAt + channel])
        result = GetConfigInfo(kSmartEncode, info->smartEncode + channel, 1, channel, nullptr);
    else if (info->smartH264 && !info->smartH264V2 && isAnalog)
        result = GetConfigInfo(kSmartEncode, info->smartEncode, sizeof(info->smartEncode), -1, nullptr);
    else
        result = CFGORA_OK;
    if (result <= 0)
        return result;

    AddCodeMode(info->mainCodecs, info->ability, 0);
    AddCodeMode(info->extraCodecs, info->ability, info->doubleStream ? 1 : 0);

    // Fills the resolution flags and frame rate limits for the main and first extra stream. This
    // can lower the main resolution in the record when it exceeds what the channel's mask allows.
    if (GetCodeStreamValue(info, channel, 0) < 0 || GetCodeStreamValue(info, channel, 1) < 0)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    // Set after the get's own queries and only for channel 0. The next five-argument
    // GetCodeStreamValue for each stream then works on a copy.
    std::fill(std::begin(m_firstQuery), std::end(m_firstQuery), channel == 0);
    return CFGORA_OK;
}

// Only sets flags, so the array must be zeroed beforehand, as the get does. A mask of 384 has bits
// 7 and 8 and flags H.264 and H.265. Stream 2 uses the mask of streams[5] and falls back to that
// of streams[0] when it is zero.
void CEncodeConfig::AddCodeMode(int *flags, const CONFIG_EncodeAbility &ability, int stream) const
{
    unsigned int mask = ability.streams[0].codecMask;
    if (stream == 1)
        mask = ability.streams[1].codecMask;
    else if (stream == 2)
        mask = ability.streams[5].codecMask ? ability.streams[5].codecMask : ability.streams[0].codecMask;
    for (int n = 0; n < kCodecs; ++n)
        if (bitOf(mask, n))
            flags[n] = 1;
}

// ---- save

bool CEncodeConfig::remoteSave(const ENCODE_CONFIG_INFO &info)
{
    // Decides which path the save takes. One connected slot whose ability record starts with a
    // non-zero byte is enough to send the remote records and leave out the analog step that
    // follows the full records.
    for (int d = 0; d < BoundedCount(GetDigChannelCount()); ++d) {
        bool named = true;
        if (connected(info, d, named) && reinterpret_cast<const unsigned char *>(&info.remoteAbilities[d])[0] != 0)
            return true;
    }
    return false;
}

int CEncodeConfig::SaveEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    const int analog = GetByChannelCount();
    const int digital = GetDigChannelCount();
    const bool all = channel == -1;
    SaveStep step;

    if (IsSupportSnapConfig()) {
        if (!all) {
            // Any channel other than -1 leads here, and the full record of every analog channel is
            // then written in turn, not just that of the requested one.
            for (int i = 0; i < BoundedCount(analog); ++i)
                if (!step.take(SaveConfigInfo(kFullEncode, Bytes(info->local[i]), sizeof(info->local[i]), i, nullptr)))
                    return step.latest;
        } else {
            // One record goes to all channels, so the first main format is repeated into the
            // second and third, which then match it.
            info->local[0].main[1] = info->local[0].main[0];
            info->local[0].main[2] = info->local[0].main[0];
            if (!step.take(SaveConfigInfo(kFullEncode, Bytes(info->local[0]), sizeof(info->local[0]), kAllChannels,
                                          nullptr)))
                return step.latest;
        }
    } else {
        step.latest = CFGORA_ERR_LOGIN_OR_RECORD;
    }

    const bool remote = remoteSave(*info);
    const bool setAll = IsSupportSetAllChannel();
    if (analog > 0 && !remote) {
        if (all && setAll) {
            info->simple[0].main = info->local[0].main[0];
            info->simple[0].extra = info->local[0].extra[0];
            if (!step.take(SaveConfigInfo(kSimpleEncode, Bytes(info->simple[0]), sizeof(info->simple[0]), kAllChannels,
                                          nullptr)))
                return step.latest;
        } else {
            int last = CFGORA_NOTHING_DONE;
            bool wrote = false;
            // All analog channels are written before an answer is judged, and the one judged is
            // the last channel's.
            for (int i = 0; i < BoundedCount(analog); ++i) {
                // The source entry: when saving for all channels, each one receives the settings
                // of channel 0; otherwise channel i receives its own.
                const int s = all ? 0 : i;
                if (setAll) {
                    info->simple[i].main = info->local[s].main[0];
                    info->simple[i].extra = info->local[s].extra[0];
                    last = SaveConfigInfo(kSimpleEncode, Bytes(info->simple[i]), sizeof(info->simple[i]), i, nullptr);
                } else {
                    last = SaveConfigInfo(kFullEncode, Bytes(info->local[s]), sizeof(info->local[s]), i, nullptr);
                }
                wrote = true;
            }
            if (wrote && !step.take(last))
                return step.latest;
        }
    }

    struct Write {
        bool when;
        int command;
        char *bytes;
        long size;
        int channel;
    };
    const bool combDecoder = IsSupportCombDecoderConfig();
    // The rows are sent in this order, and the first one refused ends the save. The conditions are
    // worked out as the table is built. The last row depends on m_command131, so whether it is
    // sent was decided by the preceding get.
    const Write writes[] = {
        {IsSupportStaticEncorderParam(), kStaticEncoder, Bytes(info->staticEncoderParams),
         sizeof(info->staticEncoderParams), -1},
        {IsSupportMultiChannel(), kMultiChannel, Bytes(info->multiChannelEncode), sizeof(info->multiChannelEncode), -1},
        {combDecoder && IsSupportCombDecoderSet(), kCombDecoderSet, Bytes(info->combDecoderSetting),
         sizeof(info->combDecoderSetting), -1},
        {combDecoder, kCombDecoderConfig, Bytes(info->combDecoder), kCombDecoderSaveSize, 0},
        {IsSupportWaterMark(), kWatermark, Bytes(info->watermarkRecord), sizeof(info->watermarkRecord), -1},
        {m_command131, kCommand131, Bytes(info->command131), sizeof(info->command131), -1},
    };
    for (const Write &w : writes)
        if (w.when && !step.take(SaveConfigInfo(w.command, w.bytes, w.size, w.channel, nullptr)))
            return step.latest;

    const bool ipc = IsIPC();
    unsigned char smart[kSmartAbilitySize] = {};
    unsigned char smartV2Ability[kSmartAbilitySize] = {};
    // The device is asked once, for the channel of the last get. saveSmart then looks up each
    // target channel's byte in these same two buffers.
    const bool smartDigital = smartAbilities(m_channel, smart, smartV2Ability);
    if (info->smartH264V2 || smartDigital) {
        // One channel's records go to itself; for every channel, channel 0's go to all.
        auto saveSmart = [&](int to, int from) -> int {
            if ((smartDigital && smartV2Ability[kSmartAbilityAt + to]) || (ipc && info->smartH264V2)) {
                const int answer = SaveConfigInfo(kSmartEncodeV2, info->smartEncodeV2 + kSmartEntrySize * from,
                                                  kSmartEntrySize, to, nullptr);
                // A soft failure for a digital channel is handed back without going through the
                // step record. Since it is not CFGORA_OK, the callers below end the save with it.
                if (answer == CFGORA_DEVICE_SOFT_FAILURE && to >= analog)
                    return answer;
                return step.take(answer) ? CFGORA_OK : step.latest;
            }
            if ((smartDigital && smart[kSmartAbilityAt + to]) || (ipc && info->smartH264))
                return step.take(SaveConfigInfo(kSmartEncode, info->smartEncode + from, 1, to, nullptr)) ? CFGORA_OK
                                                                                                          : step.latest;
            // A channel that supports neither version has nothing to write, which counts as
            // success so that the loop over all channels goes on.
            return CFGORA_OK;
        };
        auto failed = [](int answer) { return answer != CFGORA_OK; };
        if (!all) {
            // The channel used is the one remembered by the get, not the channel argument of this
            // save.
            if (IsChannelIndex(m_channel)) {
                const int answer = saveSmart(m_channel, m_channel);
                if (failed(answer))
                    return answer;
            }
        } else {
            // The sum is formed in long long and capped at the channel capacity before it is
            // narrowed back to int.
            const int count = BoundedCount(static_cast<int>(
                std::min<long long>(static_cast<long long>(analog) + digital, kChannelCapacity)));
            for (int i = 0; i < count; ++i) {
                const int answer = saveSmart(i, 0);
                if (failed(answer))
                    return answer;
            }
        }
    } else if (analog > 0 && info->smartH264) {
        // Without version 2 and per-channel abilities the whole array is sent in one write, in the
        // same form in which the get read it.
        if (!step.take(SaveConfigInfo(kSmartEncode, info->smartEncode, sizeof(info->smartEncode), -1, nullptr)))
            return step.latest;
    }

    if (remote) {
        int last = CFGORA_NOTHING_DONE;
        bool wrote = false;
        for (int k = 0; k < BoundedCount(digital); ++k) {
            const int r = remoteChannelOf(*info, k);
            // Slots without a usable remote channel are passed over, because there is no entry to
            // take settings from.
            if (r < 0)
                continue;
            // When saving for all channels, the source is remote channel 0 of the same slot, not
            // of slot 0.
            const int s = all ? 0 : r;
            info->remoteSimple[k][r].main = info->remoteEncode[k][s].main[0];
            info->remoteSimple[k][r].extra = info->remoteEncode[k][s].extra[0];
            // A slot whose ability reports no channels has its record updated but not sent.
            if (info->remoteAbilities[k].channelCount != 0) {
                last = SaveConfigInfo(kRemoteSimple, Bytes(info->remoteSimple[k]), sizeof(info->remoteSimple[k]), k,
                                      nullptr);
                wrote = true;
            }
        }
        if (wrote && !step.take(last))
            return step.latest;
    }
    return step.result();
}

// ---- power and budget

unsigned long CEncodeConfig::GetUsedEnable(bool enabled, int resolution, int frameRate) const
{
    // The cost of a stream is its frame rate times its pixels: CIF at 25 frames under standard 0
    // costs 25 * 101376 = 2534400. A disabled stream costs nothing.
    if (!enabled)
        return 0;
    // Negative frame rates wrap like the device's unsigned sums.
    return static_cast<unsigned long>(static_cast<long>(frameRate)) * pixels(resolution);
}

unsigned long CEncodeConfig::GetMainUsed(const SDK_CONFIG_ENCODE *all)
{
    unsigned long used = 0;
    for (int i = 0; i < analogCount(); ++i) {
        const SDK_MEDIA_FORMAT &f = all[i].main[0];
        used += GetUsedEnable(f.videoEnabled, f.video.resolution, f.video.frameRate);
    }
    return used;
}

unsigned long CEncodeConfig::GetExpandUsed(const SDK_CONFIG_ENCODE *all)
{
    // Without a second stream the device spends no power on extra entries, whatever the record
    // holds in them.
    if (!IsSupportDoubleStream())
        return 0;
    unsigned long used = 0;
    for (int i = 0; i < analogCount(); ++i) {
        const SDK_MEDIA_FORMAT &f = all[i].extra[0];
        used += GetUsedEnable(f.videoEnabled, f.video.resolution, f.video.frameRate);
    }
    return used;
}

// Gives the power left for this channel, its own use included, which is why the channel is skipped
// in the sums. With a total of 10000000 and one other stream costing 2534400, 7465600 is left. A
// digital channel competes only with the other remote channels of its slot. The sums are unsigned,
// so overuse by the others wraps to a large number.
unsigned long CEncodeConfig::GetFreeDspPower(int channel, bool remote, ENCODE_CONFIG_INFO *info)
{
    Place place;
    if (!placeOf(*info, channel, place))
        return 0;
    auto used = [this](const SDK_MEDIA_FORMAT &f, bool enabled) {
        return GetUsedEnable(enabled, f.video.resolution, f.video.frameRate);
    };
    unsigned long free = 0;
    if (!remote || !place.digital) {
        free = info->ability.encodePower;
        for (int i = 0; i < analogCount(); ++i) {
            if (i == channel)
                continue;
            const SDK_CONFIG_ENCODE &e = info->local[i];
            free -= used(e.main[0], e.main[0].videoEnabled) + used(e.extra[0], e.extra[0].videoEnabled);
        }
        return free;
    }
    const Tulmo_RemoteEncodeAbility &slot = info->remoteAbilities[place.k];
    free = slot.ability.encodePower;
    for (int i = 0; i < BoundedCount(slot.channelCount); ++i) {
        if (i == place.r)
            continue;
        const SDK_CONFIG_ENCODE &e = info->remoteEncode[place.k][i];
        // For remote entries the main stream's enabled flag comes from the simple record, while
        // its resolution and frame rate come from remoteEncode.
        free -= used(e.main[0], info->remoteSimple[place.k][i].main.videoEnabled)
            + used(e.extra[0], e.extra[0].videoEnabled);
    }
    return free;
}

unsigned long CEncodeConfig::GetRealFreeDspPower(int channel, int, bool remote, ENCODE_CONFIG_INFO *info)
{
    Place place;
    if (!placeOf(*info, channel, place))
        return 0;
    unsigned long free = GetFreeDspPower(channel, remote, info);
    const CONFIG_EncodeAbility &ability = place.digital ? info->remoteAbilities[place.k].ability : info->ability;
    // A slot's ability describes the remote device, and its first row is used for it; analog
    // channels have a row each.
    const int row = place.digital ? 0 : channel;
    const unsigned long limit = ability.channelPower[row];
    // A channel limit of 0 means that the channel has no limit of its own.
    if (limit != 0 && limit < free)
        free = limit;
    const int h = GetMaxResolution(ability.mainResolutionMask[row]);
    SDK_VIDEO_FORMAT &main = entryOf(*info, channel, place).main[0].video;
    // Besides reporting power this changes the record: a main resolution with more pixels than the
    // largest one allowed is lowered to that one. An empty mask gives -1 and leaves it alone.
    if (h >= 0 && isResolution(main.resolution) && pixels(h) < pixels(main.resolution))
        main.resolution = h;
    return free;
}

int CEncodeConfig::GetFreeBitratePower(int channel, ENCODE_CONFIG_INFO *info)
{
    // Only main streams count against the budget. From 24576, two other enabled channels at 4096
    // each leave 16384. The result can be negative, and asBudget then turns it into a value that
    // limits nothing.
    int32_t free = info->ability.bitRateBudget;
    for (int i = 0; i < analogCount(); ++i) {
        const SDK_MEDIA_FORMAT &f = info->local[i].main[0];
        if (i != channel && f.videoEnabled)
            free = tarvik::streamcode::wrapAdd(free, tarvik::streamcode::wrapMul(f.video.bitRate, -1));
    }
    return free;
}

// Compares pixel counts, not row numbers, because the rows are not sorted by size: 720N is row 25
// yet smaller than 720P in row 11. Of two rows with equal pixels the lower number wins, and an
// empty mask gives -1.
int CEncodeConfig::GetMaxResolution(unsigned int mask) const
{
    int best = -1;
    for (int n = 0; n < kResolutions; ++n)
        if (bitOf(mask, n) && (best < 0 || pixels(n) > pixels(best)))
            best = n;
    return best;
}

int CEncodeConfig::GetMaxFrame(int resolution, int standard, long power) const
{
    const unsigned long long own = pixels(resolution);
    if (own == 0 || power <= 0)
        return 0;
    // The division rounds down: a power of 2000000 carries CIF under standard 0 at 19 frames,
    // since 20 would need 2027520. The full rate of the standard is the upper limit.
    return static_cast<int>(std::min<unsigned long long>(static_cast<unsigned long long>(power) / own,
                                                         static_cast<unsigned long long>(fullRate(standard))));
}

// Turns a power figure into the best frame rate and the largest resolution. When the power is not
// positive or the resolution is unknown, both arguments stay as they are; when the current
// resolution does not fit even at one frame, both become -1.
void CEncodeConfig::GetMaxResolAndRate(int &resolution, int &frameRate, long power, int standard)
{
    if (power <= 0 || !isResolution(resolution))
        return;
    const unsigned long long budget = static_cast<unsigned long long>(power);
    if (pixels(resolution) > budget) {
        resolution = -1;
        frameRate = -1;
        return;
    }
    // The rate is worked out before the loop raises the resolution, so it belongs to the current
    // one. With CIF and a power of 1000000 the rate is at most 9, while the resolution rises to
    // 720P, the largest that fits at a single frame.
    frameRate = GetMaxFrame(resolution, standard, power);
    for (int n = 0; n < kResolutions; ++n)
        if (pixels(n) <= budget && pixels(n) > pixels(resolution))
            resolution = n;
}

void CEncodeConfig::AddResolution(int *flags, int resolution, unsigned long mask) const
{
    if (!isResolution(resolution))
        return;
    // Flags each allowed resolution that is no larger than the given one and clears none. With
    // mask bits 3, 4 and 11 and CIF as the limit, CIF and QCIF are flagged and 720P is not.
    for (int n = 0; n < kResolutions; ++n)
        if (pixels(n) <= pixels(resolution) && ((mask >> n) & 1ul))
            flags[n] = 1;
}

// ---- bit rates

bool CEncodeConfig::scaled(int resolution, int quality, int frameRate, int gop, bool h265, int standard,
                           int &value) const
{
    // Quality counts from 1 while table columns count from 0. A resolution or quality out of range
    // returns before value is touched, so a caller can preset it with a fallback.
    if (!isResolution(resolution) || quality < 1 || quality > StreamCodeQualities)
        return false;
    // The choice of table rests on two flags stored by the last get, which is one reason why a get
    // has to come before these calculations.
    const tarvik::streamcode::StreamCodeTable table =
        tarvik::streamcode::chooseTable(m_lowBitrate, m_fisheyeBitrate, h265);
    return tarvik::streamcode::scaledValue(table[resolution][quality - 1], gop, frameRate, fullRate(standard), value);
}

int CEncodeConfig::CalculateCodeStreamValue(SDK_MEDIA_FORMAT &format, int standard, int stream, unsigned long,
                                            const SDK_VIDEO_FORMAT *previous)
{
    using namespace tarvik::streamcode;
    SDK_VIDEO_FORMAT &v = format.video;
    // There are two ways to a new bit rate. With a previous format, and unless bitRateControl is
    // 1, the old rate is rescaled to the new frame rate; otherwise the rate is looked up from
    // resolution, quality, gop and frame rate.
    if (previous && v.bitRateControl != 1) {
        // Keeps the bit rate's ratio to the frame rate.
        const int32_t full = wrapAdd(wrapMul(fullRate(standard), v.gop), 9);
        const int32_t before = wrapAdd(wrapMul(previous->frameRate, v.gop), 9);
        const int32_t now = wrapAdd(wrapMul(v.frameRate, v.gop), 9);
        int32_t atFull = 0;
        int32_t rescaled = 0;
        // For a full rate of 25, a gop of 2 and a change from 25 to 12 frames, the terms are 59,
        // 59 and 33, so a rate of 1000 becomes 1000 * 33 / 59 = 559. If either division cannot be
        // done, the old rate stays.
        if (wrapDiv(wrapMul(v.bitRate, full), before, atFull) && wrapDiv(wrapMul(atFull, now), full, rescaled))
            v.bitRate = rescaled;
        return v.bitRate;
    }
    scaled(v.resolution, v.quality, v.frameRate, v.gop, isStream(stream) && m_h265[stream], standard, v.bitRate);
    return v.bitRate;
}

void CEncodeConfig::shareStream(ENCODE_CONFIG_INFO &info, int channel, bool extra)
{
    // Copies the changed channel's settings to all other analog channels when the ability asks for
    // shared streams. The channel indexes local directly, so it must be an analog one; callers
    // test that first.
    if (info.ability.shareMainStream == 0 || GetByChannelCount() <= 0)
        return;
    const SDK_VIDEO_FORMAT from = extra ? info.local[channel].extra[0].video : info.local[channel].main[0].video;
    for (int i = 0; i < analogCount(); ++i) {
        if (i == channel)
            continue;
        SDK_VIDEO_FORMAT &to = extra ? info.local[i].extra[0].video : info.local[i].main[0].video;
        // Only the resolution and frame rate are shared; codec, quality and bit rate stay with
        // each channel.
        to.resolution = from.resolution;
        to.frameRate = from.frameRate;
    }
}

int CEncodeConfig::UpdateStreamValue(SDK_CONFIG_ENCODE *all, const CONFIG_EncodeAbility &ability,
                                     unsigned long freeBitrate, int standard, int stream, int entry,
                                     unsigned long freePower, int &mainMaxFps, int &extraMaxFps, int *mainResolutions,
                                     int *extraResolutions, int *values, unsigned long mask)
{
    if (!isStream(stream) || !IsChannelIndex(entry))
        return 0;
    SDK_CONFIG_ENCODE &e = all[entry];
    const bool extraStream = IsSupportDoubleStream();
    const int analog = GetByChannelCount();
    const bool share = ability.shareMainStream == 1 && analog > 0;
    m_h265[stream] = false;
    bool h265 = false;
    int candidate = 0;
    SDK_MEDIA_FORMAT *working = &e.main[0];
    // The best resolution and frame rate the power left allows a stream; shared evenly over the
    // analog channels, after the other kind of stream, when the device asks so.
    auto bound = [&](const SDK_MEDIA_FORMAT &f, unsigned long available, unsigned long otherKindUsed, int &maxFps) {
        // With an encodePower of 8000000, 2000000 used by the other kind of stream and 4 analog
        // channels, the cap is 1500000 for each channel.
        if (share)
            available = std::min(available, (ability.encodePower - otherKindUsed) / static_cast<unsigned long>(analog));
        int fps = f.video.frameRate;
        candidate = f.video.resolution;
        GetMaxResolAndRate(candidate, fps, static_cast<long>(available), standard);
        // Receives -1 when the current resolution does not fit the power at all.
        maxFps = fps;
    };
    if (stream == 0) {
        h265 = e.main[0].video.codec == kCodecH265;
        // kNone asks for the mask to be chosen here: the channel's own mask if it has one,
        // otherwise the general mask of the main stream.
        if (mask == kNone)
            mask = ability.mainResolutionMask[entry] ? ability.mainResolutionMask[entry]
                                                     : ability.streams[0].resolutionMask;
        // The free power still includes both streams of this channel, so the extra stream's share
        // is taken off before the main stream is sized. The stream 1 branch does the reverse.
        const unsigned long extraUsed = extraStream
            ? GetUsedEnable(e.extra[0].videoEnabled, e.extra[0].video.resolution, e.extra[0].video.frameRate)
            : 0;
        bound(e.main[0], freePower - extraUsed, GetExpandUsed(all), mainMaxFps);
    } else if (stream == 1) {
        h265 = e.extra[0].video.codec == kCodecH265;
        const int main = e.main[0].video.resolution;
        // An extra resolution must be allowed both by the device for this main resolution and by
        // the built-in table. With CIF as the main stream, at most CIF and QCIF remain; an unknown
        // main resolution allows none.
        mask = isResolution(main) ? ability.extraResolutionMask[0][main] & m_resolutions[main].extraMask : 0;
        bound(e.extra[0], freePower - GetUsedEnable(e.main[0].videoEnabled, main, e.main[0].video.frameRate),
              GetMainUsed(all), extraMaxFps);
        working = &e.extra[0];
    } else {
        mask = ability.streams[5].resolutionMask ? ability.streams[5].resolutionMask
                                                 : ability.streams[0].resolutionMask;
        // Row 0 is D1, so for the remaining streams the mask is cut at D1's pixel count and the
        // power left plays no part.
        candidate = 0;
    }
    m_h265[stream] = h265;
    // A candidate of -1 (not even the current resolution fits) flags nothing.
    AddResolution(stream == 0 ? mainResolutions : extraResolutions, candidate, mask);

    SDK_VIDEO_FORMAT &v = working->video;
    if (!isResolution(v.resolution))
        return 0;
    const int fps = std::min(v.frameRate, fullRate(standard));
    if (values) {
        for (int q = 1; q <= StreamCodeQualities; ++q) {
            int value = 0;
            // Entries whose value cannot be calculated or exceeds the budget are left as the
            // caller set them, so clear the array first to tell them apart.
            if (scaled(v.resolution, q, fps, v.gop, h265, standard, value) && withinBudget(value, freeBitrate))
                values[q - 1] = value;
        }
    }
    // With bitRateControl 0 the rate in the record is kept: the limited value is returned but not
    // written back.
    if (v.bitRateControl == 0)
        return limitedByBudget(v.bitRate, freeBitrate);
    // Starts from the current rate, which remains the answer when the quality is out of range and
    // no table value exists.
    int value = v.bitRate;
    scaled(v.resolution, v.quality, fps, v.gop, h265, standard, value);
    value = limitedByBudget(value, freeBitrate);
    (stream == 0 ? e.main[0] : e.extra[0]).video.bitRate = value;
    return value;
}

int CEncodeConfig::UpdateStreamValue(ENCODE_CONFIG_INFO *info, int channel, int stream, int *values)
{
    Place place;
    if (!placeOf(*info, channel, place))
        return 0;
    const CONFIG_EncodeAbility &ability = place.digital ? info->remoteAbilities[place.k].ability : info->ability;
    const int row = place.digital ? 0 : channel;
    SDK_CONFIG_ENCODE &own = entryOf(*info, channel, place);
    unsigned long free = kNone;
    unsigned long freeBitrate = kNone;
    if (stream == 0 || (stream == 1 && info->doubleStream)) {
        free = GetRealFreeDspPower(channel, 0, place.digital, info);
        const unsigned long limit = ability.channelPower[row];
        if (limit != 0)
            free = std::min(free, limit);
        // Read after GetRealFreeDspPower, which may just have lowered the main resolution; the
        // extra stream's mask has to match the lowered one.
        const int main = own.main[0].video.resolution;
        const unsigned int mask = stream == 0 ? ability.mainResolutionMask[row]
            : isResolution(main)              ? ability.extraResolutionMask[row][main]
                                              : 0;
        // A digital channel's local entries are replaced from its slot below.
        if (!place.digital) {
            SDK_VIDEO_FORMAT &lowered = stream == 0 ? info->local[channel].main[0].video
                                                    : info->local[channel].extra[0].video;
            const int h = GetMaxResolution(mask);
            if (h >= 0 && isResolution(lowered.resolution) && pixels(h) < pixels(lowered.resolution))
                lowered.resolution = h;
        }
        // Only the main stream is held to the bit-rate budget. For other streams freeBitrate stays
        // kNone, which means no limit.
        if (stream == 0)
            freeBitrate = asBudget(GetFreeBitratePower(channel, info));
    }
    int entry = channel;
    if (place.digital) {
        // Copies the slot's entries over local, so that the calculation below handles analog and
        // digital channels through one array. The entry is then the remote channel number, and a
        // bit rate the calculation sets lands in local, not in remoteEncode.
        std::memcpy(info->local, info->remoteEncode[place.k], sizeof(info->local));
        entry = place.r;
    }
    return UpdateStreamValue(info->local, info->ability, freeBitrate, info->videoStandard, stream, entry, free,
                             info->maxMainFrameRate, info->maxExtraFrameRate, info->mainResolutions,
                             info->extraResolutions, values, kNone);
}

// Answers a query for one stream: returns its bit rate and fills values with the rate for each
// quality level. On a private copy, the resolution flags, lowered resolutions and shared settings
// are discarded with it, and only the return value and the array reach the caller.
int CEncodeConfig::GetCodeStreamValue(ENCODE_CONFIG_INFO *info, int channel, int stream, int *values, int copy)
{
    if (!info || !values || !isStream(stream))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    m_h265[stream] = info->h265[stream] != 0;
    // Must be read before the array is filled below, because the same array carries the results.
    const int keep = values[7];
    // The first query after a whole-device get only reports; the copy goes when the query ends.
    std::unique_ptr<ENCODE_CONFIG_INFO> privateCopy;
    if (copy != 0 || m_firstQuery[stream])
        privateCopy.reset(new ENCODE_CONFIG_INFO(*info));
    // Cleared once the choice is made, so the next query for this stream works on the caller's
    // record unless a copy is requested.
    m_firstQuery[stream] = false;
    ENCODE_CONFIG_INFO &work = privateCopy ? *privateCopy : *info;

    Place place;
    if (!placeOf(work, channel, place))
        return 0;
    if (place.digital && work.remoteAbilities[place.k].channelCount == 0)
        return 0;
    // A zero in values[7] has the rate calculated anew from the quality; any other value keeps the
    // rate in the record as the starting point.
    if (keep == 0 && stream <= 1) {
        SDK_CONFIG_ENCODE &e = entryOf(work, channel, place);
        CalculateCodeStreamValue(stream == 0 ? e.main[0] : e.extra[0], work.videoStandard, stream, 0, nullptr);
    }
    if (!place.digital)
        shareStream(work, channel, stream == 1);
    return UpdateStreamValue(&work, channel, stream, values);
}

int CEncodeConfig::GetCodeStreamValue(ENCODE_CONFIG_INFO *info, int channel, int stream)
{
    if (!info || !isStream(stream))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    Place place;
    if (!placeOf(*info, channel, place))
        return 0;
    // Shares the main stream's settings whichever stream is asked for. Without a values array the
    // call just updates limits, flags and the bit rate.
    if (!place.digital)
        shareStream(*info, channel, false);
    return UpdateStreamValue(info, channel, stream, nullptr);
}

// The record must already hold the new frame rate, and previous the format from before the change.
// Taking previous by value keeps it intact even if the caller passes the very entry that is
// changed here.
int CEncodeConfig::FrameChange(ENCODE_CONFIG_INFO *info, int channel, SDK_VIDEO_FORMAT previous, int stream,
                               int *values)
{
    if (!info || !values || !isStream(stream))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    Place place;
    if (!placeOf(*info, channel, place))
        return 0;
    if (stream <= 1) {
        SDK_CONFIG_ENCODE &e = entryOf(*info, channel, place);
        // Passing the previous format selects the rescaling path. UpdateStreamValue keeps the
        // rescaled rate for bitRateControl 0, apart from the budget limit, and works out a table
        // rate for other settings.
        CalculateCodeStreamValue(stream == 0 ? e.main[0] : e.extra[0], info->videoStandard, stream, 0, &previous);
    }
    if (!place.digital)
        shareStream(*info, channel, stream == 1);
    return UpdateStreamValue(info, channel, stream, values);
}
