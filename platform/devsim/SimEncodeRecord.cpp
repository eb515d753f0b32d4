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
    ability.extraResolutionMask[slot][ResolutionCIF] = maskOf({ResolutionCIF, ResolutionQCIF});
}

void setStreams(CONFIG_EncodeAbility &ability)
{
    ability.streams[0].codecMask = ability.streams[1].codecMask = maskOf({CodecH264, CodecH265});
    ability.streams[0].resolutionMask = MainMask;
    ability.streams[1].resolutionMask = ExtraMask;
    ability.bitRateBudget = BitRateBudget;
}

void offer(int *list, int size, const std::vector<int> &numbers)
{
    for (int n : numbers) {
        if (n >= 0 && n < size)
            list[n] = 1;
    }
}

} // namespace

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
    entry.main[0].video = {CodecH264, Resolution1080P, 1, 4, 25, 4096, 50};
    entry.main[0].videoEnabled = 1;
    entry.extra[0].video = {CodecH264, ResolutionD1, 1, 3, 15, 512, 30};
    entry.extra[0].videoEnabled = 1;
    return entry;
}

unsigned int SimEncodeRecord::defaultChannelPower()
{
    return 2073600u * 25u + 405504u * 15u;
}

void SimEncodeRecord::build(ENCODE_CONFIG_INFO *record) const
{
    std::memset(record, 0, sizeof(*record));
    record->fullEncode = 1;
    record->doubleStream = 1;
    record->analogChannels = localChannels;
    record->digitalChannels = digitalChannels;
    record->audioInputs = 1;
    record->maxMainFrameRate = 25;
    record->maxExtraFrameRate = 25;
    record->videoStandard = videoStandard;

    CONFIG_EncodeAbility &ability = record->ability;
    ability.encodePower = totalPower;
    ability.shareMainStream = averageRule;
    setStreams(ability);
    const int locals = std::min(localChannels, Slots);
    for (int c = 0; c < locals; ++c)
        setChannel(ability, c, c < int(channelLimits.size()) ? channelLimits[size_t(c)] : defaultChannelPower());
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
