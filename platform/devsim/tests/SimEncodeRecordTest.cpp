// The encode record's builder: what a test sets reads back through the record's named fields,
// at the offsets the record's users read them.
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "SimEncodeRecord.h"

namespace {

// Reads four bytes at a fixed offset, so that the tests pin the layout as well as the named
// fields: a field that moves fails here even if its name still works.
int intAt(const ENCODE_CONFIG_INFO &record, size_t offset)
{
    // Copied out with memcpy, which asks nothing of the offset's alignment.
    int v = 0;
    std::memcpy(&v, reinterpret_cast<const char *>(&record) + offset, 4);
    return v;
}

} // namespace

TEST(SimEncodeRecordTest, WhatATestSetsReadsBackThroughTheNamedFields)
{
    SimEncodeRecord spec(3, 2);
    spec.videoStandard = 1;
    // Only channel 0 gets a standard of its own; digital channel 1 has to fall back to
    // videoStandard.
    spec.channelStandards = {0};
    spec.totalPower = 12345678;
    spec.averageRule = 1;
    // Two limits for three local channels: the third shows the default.
    spec.channelLimits = {1000, 2000};
    spec.extraMasks[{1, 14}] = 0x19;
    spec.mainResolutions = {0, 14};
    spec.extraCodecs = {8};
    spec.local[1].main[0].video.resolution = 11;
    SDK_CONFIG_ENCODE remote = SimEncodeRecord::defaultElement();
    remote.extra[0].video.bitRate = 777;
    // The key is the digital channel and then the element within it, the same two indices as in
    // remoteEncode[1][3] below.
    spec.digital[{1, 3}] = remote;

    // On the heap, because the record is large: the offsets read here alone reach past 3.9 million
    // bytes.
    auto record = std::make_unique<ENCODE_CONFIG_INFO>();
    spec.build(record.get());
    EXPECT_EQ(record->analogChannels, 3);
    EXPECT_EQ(record->digitalChannels, 2);
    EXPECT_EQ(record->videoStandard, 1);
    EXPECT_EQ(intAt(*record, 3906116), 1) << "the device's standard where its readers look";
    EXPECT_EQ(record->remoteAbilities[0].videoStandard, 0);
    EXPECT_EQ(record->remoteAbilities[1].videoStandard, 1) << "a channel without its own takes the device's";
    // Adds one step of 9932 bytes to reach the entry of digital channel 1.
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
    // The mask table has rows of 32 ints, 128 bytes each, so row 1, column 14 lies 128 + 56 = 184
    // bytes past its start.
    EXPECT_EQ(unsigned(intAt(*record, 1254352 + 128 * 1 + 4 * 14)), 0x19u);
    EXPECT_EQ(record->ability.extraResolutionMask[0][14], 1u << 0 | 1u << 3 | 1u << 4)
        << "the other channels keep the default: D1, CIF and QCIF";
    // The list {0, 14} becomes one flag per resolution number, so entries not named must read 0.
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
    // `record` points into this vector, which therefore has to outlive it. The size is asserted
    // before the cast, as a shorter buffer would be read past its end.
    const std::vector<char> bytes = SimEncodeRecord().bytes();
    ASSERT_EQ(bytes.size(), sizeof(ENCODE_CONFIG_INFO));
    const auto *record = reinterpret_cast<const ENCODE_CONFIG_INFO *>(bytes.data());
    EXPECT_EQ(record->analogChannels, 4);
    EXPECT_EQ(record->digitalChannels, 0);
    // The total is not set here, so it is the sum of the four channels' default limits.
    EXPECT_EQ(record->ability.encodePower, 4 * SimEncodeRecord::defaultChannelPower());
    EXPECT_EQ(record->ability.bitRateBudget, 24576);
    EXPECT_EQ(record->local[3].main[0].video.resolution, 14);
    EXPECT_EQ(record->local[3].extra[0].video.resolution, 0);
}

TEST(SimEncodeRecordTest, EachKindOfDeviceServesItsOwnEncodeFeatures)
{
    auto recorder = std::make_unique<ENCODE_CONFIG_INFO>();
    SimEncodeRecord::forDevice(0, 4, 4).build(recorder.get());
    EXPECT_EQ(recorder->ability.shareMainStream, 1);
    // Digital channels are numbered after the analog ones: with four analog, digital channel 1 is
    // channel 5 and digital channel 3 is channel 7, hence the pairs [1][5] and [3][7] below.
    EXPECT_EQ(recorder->remoteEncode[5][5].main[0].videoEnabled, 1) << "channel 5 edits its own element";
    EXPECT_EQ(recorder->remoteEncode[4][4].main[0].videoEnabled, 0);
    EXPECT_EQ(recorder->remoteEncode[1][5].main[0].video.resolution, 11);
    EXPECT_EQ(recorder->remoteEncode[3][7].main[0].videoEnabled, 1);
    EXPECT_EQ(recorder->multiChannel, 1);
    EXPECT_EQ(recorder->multiChannelEncode.enable, 1);
    EXPECT_NE(recorder->multiChannelEncodeAbility.pixelBudget, 0u);
    EXPECT_EQ(recorder->smartH264, 1);
    EXPECT_EQ(recorder->smartH264V2, 0);
    EXPECT_EQ(intAt(*recorder, 3915888), 7);
    EXPECT_EQ(intAt(*recorder, 3915892), 2);

    auto camera = std::make_unique<ENCODE_CONFIG_INFO>();
    // Kind 2 with a single channel is the camera. Its standard 1 goes with 30 frames a second,
    // where the recorder's standard 0 goes with 25.
    SimEncodeRecord::forDevice(2, 1, 0).build(camera.get());
    EXPECT_EQ(camera->videoStandard, 1);
    EXPECT_EQ(camera->maxMainFrameRate, 30);
    EXPECT_EQ(camera->staticEncoder, 1);
    EXPECT_EQ(intAt(*camera, 3914352), 2);
    EXPECT_EQ(intAt(*camera, 3914356), 41);
    EXPECT_EQ(camera->smartH264V2, 1);
    EXPECT_EQ(camera->smartEncodeV2[0], 1);
    EXPECT_EQ(camera->multiChannel, 0);

    auto plain = std::make_unique<ENCODE_CONFIG_INFO>();
    SimEncodeRecord::forDevice(0, 4, 0).build(plain.get());
    const std::vector<char> defaults = SimEncodeRecord(4, 0).bytes();
    // Compares every byte, so a device feature that leaks into the plain recorder shows up even in
    // a field no test names.
    EXPECT_EQ(std::memcmp(plain.get(), defaults.data(), defaults.size()), 0) << "a plain recorder: the defaults";
}

TEST(SimEncodeRecordTest, ASavedRecordKeepsWhatTheDeviceDecides)
{
    auto device = std::make_unique<ENCODE_CONFIG_INFO>();
    SimEncodeRecord::forDevice(0, 4, 4).build(device.get());
    auto sent = std::make_unique<ENCODE_CONFIG_INFO>();
    // A pattern no device field should hold: what the client sent still reads 0x5a, or 0x5a5a5a5a
    // as an int, and everything else must have been put back from the device's record.
    std::memset(sent.get(), 0x5a, sizeof(ENCODE_CONFIG_INFO));
    // The first record is the source and the second is changed in place.
    SimEncodeRecord::keepDeviceFields(*device, sent.get());

    EXPECT_EQ(sent->doubleStream, device->doubleStream);
    EXPECT_EQ(sent->staticEncoder, device->staticEncoder);
    EXPECT_EQ(sent->h265[0], 0x5a) << "the client's H.265 flags";
    EXPECT_EQ(sent->h265[1], 0x5a);
    EXPECT_EQ(sent->smartH264, device->smartH264);
    EXPECT_EQ(sent->multiChannel, 1);
    EXPECT_EQ(sent->analogChannels, 4);
    EXPECT_EQ(sent->digitalChannels, 4);
    EXPECT_EQ(sent->maxMainFrameRate, 25);
    EXPECT_EQ(sent->videoStandard, 0);
    EXPECT_EQ(std::memcmp(&sent->ability, &device->ability, sizeof sent->ability), 0);
    EXPECT_EQ(std::memcmp(sent->remoteAbilities, device->remoteAbilities, sizeof sent->remoteAbilities), 0);
    EXPECT_EQ(std::memcmp(&sent->multiChannelEncodeAbility, &device->multiChannelEncodeAbility, 32), 0);
    // One comparison from mainResolutions to the end of the record, so a list added behind it is
    // covered without a new line here.
    EXPECT_EQ(std::memcmp(sent->mainResolutions, device->mainResolutions,
                          sizeof(ENCODE_CONFIG_INFO) - offsetof(ENCODE_CONFIG_INFO, mainResolutions)),
              0)
        << "the offered lists";
    // The device keeps this int, while the one four bytes on, checked below, belongs to the
    // client.
    EXPECT_EQ(intAt(*sent, 3915888), 7) << "the profile mask";
    // What the client edits comes back as sent.
    EXPECT_EQ(sent->local[0].main[0].video.codec, 0x5a5a5a5a);
    EXPECT_EQ(sent->remoteEncode[1][5].main[0].video.codec, 0x5a5a5a5a);
    EXPECT_EQ(intAt(*sent, 3915892), 0x5a5a5a5a) << "the chosen profile";
    EXPECT_EQ(sent->smartEncode[0], 0x5a);
    EXPECT_EQ(sent->multiChannelEncode.quality, 0x5a5a5a5a);
}
