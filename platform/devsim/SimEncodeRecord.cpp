/*
 * Turns plain settings into the fixed-layout encode record of a simulated device. The constructor
 * and forDevice fill the settings, and build writes them into a zeroed record, laying per-channel
 * values over the general defaults; bytes wraps that in a buffer. Lists shorter than the channel
 * count leave defaults or zeros, and entries past the record's 64 slots are dropped.
 * keepDeviceFields serves the other direction: it puts a device's own fields back over a record
 * that came from a client.
 */
#include "SimEncodeRecord.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int ResolutionD1 = 0;
constexpr int ResolutionCIF = 3;
constexpr int ResolutionQCIF = 4;
constexpr int Resolution720P = 11;
constexpr int Resolution1080P = 14;
constexpr int CodecH264 = 7;
constexpr int CodecH265 = 8;
constexpr int Slots = 64;
constexpr int Resolutions = 32;
constexpr int Codecs = 9;
constexpr int BitRateBudget = 24576;
constexpr int ProfileEntrySize = 24;
constexpr int SmartEntrySize = 12;
constexpr int ProfileMain = 41;

// Sets one bit per number, so {0, 3, 4} gives 1 + 8 + 16 = 0x19. Numbers must lie in 0..31, as a
// wider shift is undefined; duplicates change nothing.
unsigned int maskOf(std::initializer_list<int> bits)
{
    unsigned int m = 0;
    for (int b : bits)
        m |= 1u << b;
    return m;
}

const unsigned int MainMask = maskOf({ResolutionD1, ResolutionCIF, Resolution720P, Resolution1080P});
const unsigned int ExtraMask = maskOf({ResolutionD1, ResolutionCIF, ResolutionQCIF});

// The limits of one channel at `slot` of an ability: its power, main resolutions and the extra
// resolutions each main resolution allows.
void setChannel(CONFIG_EncodeAbility &ability, int slot, unsigned int power)
{
    ability.channelPower[slot] = power;
    ability.mainResolutionMask[slot] = MainMask;
    for (int main : {Resolution1080P, Resolution720P, ResolutionD1})
        ability.extraResolutionMask[slot][main] = ExtraMask;
    // With a CIF main stream the extra stream may be CIF or QCIF but not D1, so it is not the
    // larger of the two. Main resolutions given no mask here keep the zero of the cleared record.
    ability.extraResolutionMask[slot][ResolutionCIF] = maskOf({ResolutionCIF, ResolutionQCIF});
}

void setStreams(CONFIG_EncodeAbility &ability)
{
    ability.streams[0].codecMask = ability.streams[1].codecMask = maskOf({CodecH264, CodecH265});
    ability.streams[0].resolutionMask = MainMask;
    ability.streams[1].resolutionMask = ExtraMask;
    ability.bitRateBudget = BitRateBudget;
}

// Flags each number in a list indexed by number: codecs 7 and 8 set the last two of nine entries.
// Numbers outside the list are skipped, and nothing is cleared, so the list must start zeroed.
void offer(int *list, int size, const std::vector<int> &numbers)
{
    for (int n : numbers) {
        if (n >= 0 && n < size)
            list[n] = 1;
    }
}

} // namespace

// Even with no local channel the total power is that of one channel; four give 4 * 57,922,560 =
// 231,690,240. A negative count is stored as given, but its element list stays empty.
SimEncodeRecord::SimEncodeRecord(int localCount, int digitalCount)
    : localChannels(localCount)
    , digitalChannels(digitalCount)
    , totalPower(defaultChannelPower() * unsigned(std::max(1, localCount)))
    , mainResolutions{ResolutionD1, ResolutionCIF, Resolution720P, Resolution1080P}
    , extraResolutions{ResolutionD1, ResolutionCIF, ResolutionQCIF}
    , mainCodecs{CodecH264, CodecH265}
    , extraCodecs{CodecH264, CodecH265}
    , local(size_t(std::max(0, localCount)), defaultElement())
{
    for (int d = 0; d < digitalCount; ++d)
        digital[{d, 0}] = defaultElement();
}

SDK_CONFIG_ENCODE SimEncodeRecord::defaultElement()
{
    SDK_CONFIG_ENCODE entry;
    std::memset(&entry, 0, sizeof(entry));
    entry.main[0].video = {CodecH264, Resolution1080P, 1, 4, 25, 4096, 2};
    entry.main[0].videoEnabled = 1;
    entry.extra[0].video = {CodecH264, ResolutionD1, 1, 3, 15, 512, 4};
    entry.extra[0].videoEnabled = 1;
    return entry;
}

unsigned int SimEncodeRecord::defaultChannelPower()
{
    // Pixels per second: 1920 x 1080 at 25 plus 704 x 576 at 15, so 51,840,000 + 6,082,560 =
    // 57,922,560. The sizes and rates match the two streams of defaultElement and have to change
    // with them.
    return 2073600u * 25u + 405504u * 15u;
}

void SimEncodeRecord::build(ENCODE_CONFIG_INFO *record) const
{
    // Fields and slots not written below stay zero, and the offered lists rely on that.
    std::memset(record, 0, sizeof(*record));
    record->fullEncode = 1;
    record->doubleStream = 1;
    record->analogChannels = localChannels;
    record->digitalChannels = digitalChannels;
    record->audioInputs = 1;
    record->maxMainFrameRate = maxMainFrameRate;
    record->maxExtraFrameRate = maxExtraFrameRate;
    record->videoStandard = videoStandard;

    CONFIG_EncodeAbility &ability = record->ability;
    ability.encodePower = totalPower;
    ability.shareMainStream = averageRule;
    setStreams(ability);
    const int locals = std::min(localChannels, Slots);
    for (int c = 0; c < locals; ++c)
        setChannel(ability, c, c < int(channelLimits.size()) ? channelLimits[size_t(c)] : defaultChannelPower());
    // Comes after setChannel so that these masks win over its defaults. The key may name a slot
    // past the local channels.
    for (const auto &[at, mask] : extraMasks) {
        if (at.first >= 0 && at.first < Slots && at.second >= 0 && at.second < Resolutions)
            ability.extraResolutionMask[at.first][at.second] = mask;
    }
    for (int c = 0; c < locals && c < int(local.size()); ++c)
        record->local[c] = local[size_t(c)];

    // Each digital channel shows a one-channel camera with the recorder's default limits.
    for (int d = 0; d < std::min(digitalChannels, Slots); ++d) {
        Tulmo_RemoteEncodeAbility &slot = record->remoteAbilities[d];
        slot.channelCount = 1;
        slot.videoStandard = d < int(channelStandards.size()) ? channelStandards[size_t(d)] : videoStandard;
        slot.ability.encodePower = defaultChannelPower();
        setStreams(slot.ability);
        setChannel(slot.ability, 0, defaultChannelPower());
    }
    for (const auto &[at, element] : digital) {
        if (at.first >= 0 && at.first < Slots && at.second >= 0 && at.second < Slots)
            record->remoteEncode[at.first][at.second] = element;
    }

    // Must follow the copy above, which would overwrite the flag. Both indexes are the channel
    // number here, and an element without settings of its own stays zero apart from this flag.
    for (int c : ownElementChannels) {
        if (c >= 0 && c < Slots)
            record->remoteEncode[c][c].main[0].videoEnabled = 1;
    }

    record->staticEncoder = cameraProfiles ? 1 : 0;
    for (int c = 0; c < Slots && c < int(channelProfiles.size()); ++c) {
        const int entry[2] = {channelProfiles[size_t(c)].first, channelProfiles[size_t(c)].second};
        std::memcpy(record->staticEncoderParams + ProfileEntrySize * c, entry, sizeof(entry));
    }
    record->encoderKind = profileMask;
    std::memcpy(record->command131, &profilePosition, sizeof(profilePosition));
    // At most one of the two flags is set. The switches and modes below are copied whatever the
    // form is, so the flags alone tell which of them counts.
    record->smartH264 = smartForm == 1 ? 1 : 0;
    record->smartH264V2 = smartForm == 2 ? 1 : 0;
    for (int c = 0; c < Slots && c < int(smartSwitches.size()); ++c)
        record->smartEncode[c] = char(smartSwitches[size_t(c)]);
    for (int c = 0; c < Slots && c < int(smartModes.size()); ++c) {
        // Channel 1 uses bytes 12 to 23: its switches at 12 and 13, two zero bytes, the main mode
        // at 16 and the extra mode at 20.
        char *entry = record->smartEncodeV2 + SmartEntrySize * c;
        entry[0] = char(smartModes[size_t(c)].mainOn);
        entry[1] = char(smartModes[size_t(c)].extraOn);
        std::memcpy(entry + 4, &smartModes[size_t(c)].mainMode, 4);
        std::memcpy(entry + 8, &smartModes[size_t(c)].extraMode, 4);
    }
    record->multiChannel = multiChannel ? 1 : 0;
    if (multiChannel) {
        record->multiChannelEncode = multiChannelSettings;
        record->multiChannelEncodeAbility = multiChannelAbility;
    }

    offer(record->mainResolutions, Resolutions, mainResolutions);
    offer(record->extraResolutions, Resolutions, extraResolutions);
    offer(record->mainCodecs, Codecs, mainCodecs);
    offer(record->extraCodecs, Codecs, extraCodecs);
}

std::vector<char> SimEncodeRecord::bytes() const
{
    std::vector<char> out(sizeof(ENCODE_CONFIG_INFO));
    build(reinterpret_cast<ENCODE_CONFIG_INFO *>(out.data()));
    return out;
}

SimEncodeRecord SimEncodeRecord::forDevice(int deviceType, int localCount, int digitalCount)
{
    SimEncodeRecord spec(localCount, digitalCount);
    const int channels = std::max(0, localCount) + std::max(0, digitalCount);
    // Returns before the recorder settings, so an IP camera gets no average rule, preview stream
    // or elements of its own number, whatever its digital count.
    if (deviceType == 2) {
        spec.videoStandard = 1;
        spec.maxMainFrameRate = spec.maxExtraFrameRate = 30;
        spec.cameraProfiles = true;
        spec.channelProfiles.assign(size_t(channels), {2, ProfileMain});
        spec.smartForm = 2;
        SmartModes modes;
        modes.mainOn = 1;   // main "H264+", extra "Close"
        spec.smartModes.assign(size_t(channels), modes);
        return spec;
    }
    if (digitalCount <= 0)
        return spec;
    spec.averageRule = 1;
    // With 4 local and 4 digital channels, d = 1 and 3 give channels 5 and 7. Their settings go to
    // elements (1, 5) and (3, 7), while (5, 5) and (7, 7) get the flag that selects them.
    for (int d = 1; d < digitalCount; d += 2) {
        const int channel = localCount + d;
        if (channel >= Slots)
            break;
        spec.ownElementChannels.push_back(channel);
        SDK_CONFIG_ENCODE own = defaultElement();
        // Each value differs from defaultElement, so a reader that takes element 0 by mistake
        // shows other numbers.
        own.main[0].video = {CodecH265, Resolution720P, 0, 5, 20, 2048, 3};
        own.extra[0].video = {CodecH265, ResolutionCIF, 0, 2, 10, 256, 5};
        spec.digital[{d, channel}] = own;
    }
    spec.profileMask = 7;
    spec.profilePosition = 2;
    spec.smartForm = 1;
    spec.smartSwitches.assign(size_t(std::min(channels, Slots)), 0);
    spec.multiChannel = true;
    spec.multiChannelSettings = {CodecH264, ResolutionCIF, 0, 4, 10, 256, 20, 1, {}};
    spec.multiChannelAbility.codecMask = maskOf({CodecH264, CodecH265});
    spec.multiChannelAbility.pixelBudget = 405504u * 25u;
    spec.multiChannelAbility.resolutionMask = maskOf({ResolutionD1, ResolutionCIF, ResolutionQCIF});
    return spec;
}

namespace {

// Copies a member as raw bytes, which also works for the array members that plain assignment can't
// handle.
template <typename Field>
void keep(const ENCODE_CONFIG_INFO &device, ENCODE_CONFIG_INFO *record, Field ENCODE_CONFIG_INFO::*field)
{
    std::memcpy(&(record->*field), &(device.*field), sizeof(device.*field));
}

} // namespace

// What is not named here stays as the client sent it, such as the stream settings, the smart
// switches and modes, and the preview stream's settings.
void SimEncodeRecord::keepDeviceFields(const ENCODE_CONFIG_INFO &device, ENCODE_CONFIG_INFO *record)
{
    // Bytes 0..9 and 12..15 are abilities; 10 and 11 are the client's H.265 flags.
    std::memcpy(record, &device, offsetof(ENCODE_CONFIG_INFO, h265));
    record->h265[2] = device.h265[2];
    // A braced list of member pointers needs one common type, so these fields and the counts below
    // go in separate loops.
    for (auto field : {&ENCODE_CONFIG_INFO::smartH264, &ENCODE_CONFIG_INFO::smartH264V2, &ENCODE_CONFIG_INFO::multiChannel})
        record->*field = device.*field;
    for (auto field : {&ENCODE_CONFIG_INFO::analogChannels, &ENCODE_CONFIG_INFO::digitalChannels,
                       &ENCODE_CONFIG_INFO::audioInputs, &ENCODE_CONFIG_INFO::maxMainFrameRate,
                       &ENCODE_CONFIG_INFO::maxExtraFrameRate, &ENCODE_CONFIG_INFO::videoStandard,
                       &ENCODE_CONFIG_INFO::encoderKind})
        record->*field = device.*field;
    keep(device, record, &ENCODE_CONFIG_INFO::ability);
    keep(device, record, &ENCODE_CONFIG_INFO::remoteAbilities);
    keep(device, record, &ENCODE_CONFIG_INFO::multiChannelEncodeAbility);
    keep(device, record, &ENCODE_CONFIG_INFO::mainResolutions);
    keep(device, record, &ENCODE_CONFIG_INFO::extraResolutions);
    keep(device, record, &ENCODE_CONFIG_INFO::mainCodecs);
    keep(device, record, &ENCODE_CONFIG_INFO::extraCodecs);
}
