// The encode record's builder: what a test sets reads back through the record's named fields,
// at the offsets the record's users read them.
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "SimEncodeRecord.h"

namespace {

int intAt(const ENCODE_CONFIG_INFO &record, size_t offset)
{
    int v = 0;
    std::memcpy(&v, reinterpret_cast<const char *>(&record) + offset, 4);
    return v;
}

} // namespace

TEST(SimEncodeRecordTest, WhatATestSetsReadsBackThroughTheNamedFields)
{
    SimEncodeRecord spec(3, 2);
    spec.videoStandard = 1;
    spec.channelStandards = {0};
    spec.totalPower = 12345678;
    spec.averageRule = 1;
    spec.channelLimits = {1000, 2000};
    spec.extraMasks[{1, 14}] = 0x19;
    spec.mainResolutions = {0, 14};
    spec.extraCodecs = {8};
    spec.local[1].main[0].video.resolution = 11;
    SDK_CONFIG_ENCODE remote = SimEncodeRecord::defaultElement();
    remote.extra[0].video.bitRate = 777;
    spec.digital[{1, 3}] = remote;

    auto record = std::make_unique<ENCODE_CONFIG_INFO>();
    spec.build(record.get());
    EXPECT_EQ(record->analogChannels, 3);
    EXPECT_EQ(record->digitalChannels, 2);
    EXPECT_EQ(record->videoStandard, 1);
    EXPECT_EQ(intAt(*record, 3906116), 1) << "the device's standard where its readers look";
    EXPECT_EQ(record->remoteAbilities[0].videoStandard, 0);
    EXPECT_EQ(record->remoteAbilities[1].videoStandard, 1) << "a channel without its own takes the device's";
    EXPECT_EQ(intAt(*record, 1262556 + 9932), 1);
    EXPECT_EQ(record->remoteAbilities[1].channelCount, 1);
    EXPECT_EQ(record->remoteAbilities[2].channelCount, 0) << "only the digital channels have a remote device";
    EXPECT_EQ(record->ability.encodePower, 12345678u);
    EXPECT_EQ(record->ability.shareMainStream, 1);
    EXPECT_EQ(intAt(*record, 1252648), 1);
    EXPECT_EQ(record->ability.channelPower[0], 1000u);
    EXPECT_EQ(record->ability.channelPower[1], 2000u);
    EXPECT_EQ(record->ability.channelPower[2], SimEncodeRecord::defaultChannelPower());
    EXPECT_EQ(record->ability.channelPower[3], 0u) << "no limit past the local channels";
    EXPECT_EQ(record->ability.extraResolutionMask[1][14], 0x19u);
    EXPECT_EQ(unsigned(intAt(*record, 1254352 + 128 * 1 + 4 * 14)), 0x19u);
    EXPECT_EQ(record->ability.extraResolutionMask[0][14], 1u << 0 | 1u << 3 | 1u << 4)
        << "the other channels keep the default: D1, CIF and QCIF";
    for (int r = 0; r < 32; ++r)
        EXPECT_EQ(record->mainResolutions[r], r == 0 || r == 14 ? 1 : 0) << r;
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(record->extraCodecs[k], k == 8 ? 1 : 0) << k;
    EXPECT_EQ(record->local[1].main[0].video.resolution, 11);
    EXPECT_EQ(record->local[0].main[0].video.resolution, 14);
    EXPECT_EQ(record->remoteEncode[1][3].extra[0].video.bitRate, 777);
    EXPECT_EQ(record->remoteEncode[0][0].main[0].videoEnabled, 1) << "each digital channel's first element";
    EXPECT_EQ(record->local[3].main[0].videoEnabled, 0) << "nothing past the local channels";
}

TEST(SimEncodeRecordTest, TheDefaultsAreTheRecordersOwn)
{
    const std::vector<char> bytes = SimEncodeRecord().bytes();
    ASSERT_EQ(bytes.size(), sizeof(ENCODE_CONFIG_INFO));
    const auto *record = reinterpret_cast<const ENCODE_CONFIG_INFO *>(bytes.data());
    EXPECT_EQ(record->analogChannels, 4);
    EXPECT_EQ(record->digitalChannels, 0);
    EXPECT_EQ(record->ability.encodePower, 4 * SimEncodeRecord::defaultChannelPower());
    EXPECT_EQ(record->ability.bitRateBudget, 24576);
    EXPECT_EQ(record->local[3].main[0].video.resolution, 14);
    EXPECT_EQ(record->local[3].extra[0].video.resolution, 0);
}
