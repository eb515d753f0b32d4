// The decoder's split rules and the state texts of its channels, as tables.
#include <QCoreApplication>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "decoder/CDecoderDisplayBox.h"
#include "facade/DecoderSplit.h"

TEST(DecoderSplitTest, ADecoderOpensWithTheSmallestSplitHoldingAllItsChannels)
{
    const struct {
        int channels;
        int split;
    } rows[] = {{0, 1}, {1, 1}, {2, 4}, {4, 4}, {5, 6}, {6, 6}, {7, 8}, {8, 8}, {9, 9}, {10, 16}, {16, 16},
                {17, 25}, {25, 25}, {26, 36}, {36, 36}, {37, 64}, {40, 64}, {64, 64}, {-3, 1}};
    for (const auto &row : rows)
        EXPECT_EQ(DecoderSplit::ownSplit(row.channels), row.split) << row.channels << " channels";
}

TEST(DecoderSplitTest, ASplitIsTakenOnlyByADecoderWithChannelsEnoughForIt)
{
    // The fewest channels for each split button; other counts pass unchecked.
    const struct {
        int split;
        int fewest;
    } rows[] = {{1, 0}, {4, 2}, {6, 5}, {8, 7}, {9, 9}, {16, 10}, {25, 17}, {36, 26}, {64, 37}};
    for (const auto &row : rows) {
        if (row.fewest > 0)
            EXPECT_FALSE(DecoderSplit::accepts(row.split, row.fewest - 1)) << row.split;
        EXPECT_TRUE(DecoderSplit::accepts(row.split, row.fewest)) << row.split;
        EXPECT_TRUE(DecoderSplit::accepts(row.split, 64)) << row.split;
    }
    // A decoder takes every split up to its own one.
    for (int channels = 0; channels <= 64; ++channels) {
        for (const auto &row : rows)
            EXPECT_EQ(DecoderSplit::accepts(row.split, channels), row.split <= DecoderSplit::ownSplit(channels))
                << row.split << " on " << channels;
    }
    for (int other : {0, 2, 3, 5, 7, 12, 100})
        EXPECT_TRUE(DecoderSplit::accepts(other, 0)) << other;
    // Five channels: the buttons 1, 4 and 6 only.
    for (int split : {1, 4, 6, 8, 9, 16, 25, 36, 64})
        EXPECT_EQ(DecoderSplit::accepts(split, 5), split <= 6) << split;
}

TEST(DecoderSplitTest, AGridAsksTheDecoderForTheOutputSplitThatHoldsItsCells)
{
    const struct {
        int cells;
        int split;
    } rows[] = {{0, 1}, {1, 1}, {2, 4}, {4, 4}, {5, 8}, {6, 8}, {8, 8}, {9, 9}, {10, 16}, {16, 16},
                {17, 25}, {25, 25}, {26, 36}, {36, 36}, {37, 64}, {64, 64}};
    for (const auto &row : rows)
        EXPECT_EQ(DecoderSplit::forWindows(row.cells), row.split) << row.cells << " cells";
}

namespace {

struct Channel
{
    int enabled;
    int linkMode;
    int inUse;
    const char *address; // of the configuration in use's slot (slot 0 when none is in use)
    int remote;
};

} // namespace

TEST(DecoderSplitTest, ACellNamesTheStateOfItsChannel)
{
    const struct {
        Channel channel;
        const char *text;
    } rows[] = {
        {{1, 0, 1, "10.1.2.3", 0}, "10.1.2.3:1"},
        {{1, 0, 32, "10.1.2.3", 6}, "10.1.2.3:7"},
        {{1, 0, 0, "10.1.2.3", 0}, "Not Configured"},      // none in use
        {{1, 0, 1, "", 0}, "Not Configured"},              // the slot in use has no address
        {{1, 0, 33, "10.1.2.3", 0}, "Not Configured"},     // past the 32 slots
        {{1, 0, -1, "10.1.2.3", 0}, "Not Configured"},     // far past them, read unsigned
        {{1, 1, 1, "10.1.2.3", 0}, "Tour Configured"},
        {{1, 5, 3, "", 0}, "Tour Configured"},
        {{1, 1, 0, "10.1.2.3", 0}, "UnEnable"},
        {{0, 0, 1, "10.1.2.3", 0}, "UnEnable"},            // switched off, whatever it holds
        {{2, 0, 1, "10.1.2.3", 0}, "UnEnable"},            // only bit 0 switches on
        {{0, 1, 1, "10.1.2.3", 0}, "UnEnable"},
    };
    auto record = std::make_unique<DIGIT_CHANNEL_CONFIG_INFO>();
    for (const auto &row : rows) {
        std::memset(record.get(), 0, sizeof(DIGIT_CHANNEL_CONFIG_INFO));
        tagTulmo_NetDecorderConfigAll_V3 &block = record->ChannelConfigs[5];
        block.ChannelEnable = (unsigned char)row.channel.enabled;
        block.LinkMode = row.channel.linkMode;
        block.ActiveEntry = row.channel.inUse;
        const int slot = row.channel.inUse >= 1 && row.channel.inUse <= 32 ? row.channel.inUse - 1 : 0;
        std::strcpy(block.Entries[slot].IPAddress, row.channel.address);
        block.Entries[slot].RemoteChannel = row.channel.remote;
        // Two analog channels come first: digital channel 5 is channel 7.
        EXPECT_EQ(CDecoderDisplayBox::channelText(*record, 7, 2), QString::fromLatin1(row.text)) << row.text;
        EXPECT_EQ(CDecoderDisplayBox::channelText(*record, 1, 2), QStringLiteral("Analog Channel"));
    }
}
