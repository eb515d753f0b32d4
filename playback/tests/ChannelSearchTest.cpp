// Both recording searches over checked channels of real device trees: the order and count of
// the queries, the nine-channel limit, and the local search's one channel per step.
#include "PlaybackFixture.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "playback/CPlaybackSearchDevice.h"
#include "playback/CPlaybackSearchLocal.h"
#include "widgets/FancyMessageBox.h"

#include <QSignalSpy>
#include <memory>

using tarvik::test::PlaybackTest;

namespace {
QString notice() { return FancyMessageBox::Instance()->text(); }
} // namespace

class ChannelSearch : public PlaybackTest
{
protected:
    void destroyWidgets() override
    {
        device.reset();
        local.reset();
    }
    std::unique_ptr<CPlaybackSearchDevice> device = std::make_unique<CPlaybackSearchDevice>();
    std::unique_ptr<CPlaybackSearchLocal> local = std::make_unique<CPlaybackSearchLocal>();
};

TEST_F(ChannelSearch, TreeGivesCheckedChannelsInOrder)
{
    const long nvr = addDevice("NVR", 8, 1);
    const long camera = addDevice("Cam", 1, 2);
    checkChannels(nvr, {1, 4});
    checkChannels(camera, {});
    const QList<SELECT_CHANNEL> channels = device->deviceTree()->getSelectedChannels();
    ASSERT_EQ(channels.size(), 3);
    EXPECT_EQ(channels[0].device, nvr);
    EXPECT_EQ(channels[0].channel, 1);
    EXPECT_EQ(channels[1].channel, 4);
    EXPECT_EQ(channels[2].device, camera);
    EXPECT_EQ(channels[2].channel, 0);
    // Both trees show the same marks; clearing one clears them for both.
    EXPECT_EQ(local->deviceTree()->getSelectedChannels().size(), 3);
    local->deviceTree()->onChangeDeviceTreeStatue(0);
    EXPECT_TRUE(device->deviceTree()->getSelectedChannels().isEmpty());
}

TEST_F(ChannelSearch, NineChannelsGiveNineQueriesTenNone)
{
    const long nvr = addDevice("NVR", 16, 1);
    checkChannels(nvr, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    QSignalSpy queries(device.get(), &CPlaybackSearchDevice::queryRecord);
    QSignalSpy shown(device.get(), &CPlaybackSearchDevice::noticeHasSelectedChannels);
    device->onSearch();
    ASSERT_EQ(queries.count(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(queries[i][0].toLongLong(), nvr);
        EXPECT_EQ(queries[i][1].toInt(), i);
        EXPECT_EQ(queries[i][5].toInt(), 0);
    }
    EXPECT_EQ(shown.count(), 1);

    checkChannels(nvr, {9});
    queries.clear();
    QSignalSpy pre(device.get(), &CPlaybackSearchDevice::preSearchRecord);
    device->onSearch();
    EXPECT_EQ(queries.count(), 0);
    EXPECT_EQ(pre.count(), 1); // the panels were emptied all the same
    EXPECT_EQ(notice(), "the selected channel is too much, the selected channel cann't more the 9");

    // The local search refuses before touching playbacks and lists.
    QSignalSpy localPre(local.get(), &CPlaybackSearchLocal::preSearchRecord);
    local->onSearch();
    EXPECT_EQ(localPre.count(), 0);
    EXPECT_EQ(notice(), "Maximum 9 channels playback is supported");
}

TEST_F(ChannelSearch, LocalSearchAsksChannelByChannel)
{
    const long nvr = addDevice("NVR", 4, 1);
    checkChannels(nvr, {0, 2, 3});
    QSignalSpy pre(local.get(), &CPlaybackSearchLocal::preSearchRecord);
    QSignalSpy queries(local.get(), &CPlaybackSearchLocal::queryRecord);
    QSignalSpy shown(local.get(), &CPlaybackSearchLocal::noticeHasSelectedChannels);
    local->onSearch();
    EXPECT_EQ(pre.count(), 1);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(queries.count(), 0); // the interface thread is free before the first query
    ASSERT_TRUE(waitFor([&] { return queries.count() == 3; }));
    EXPECT_EQ(queries[0][1].toInt(), 0);
    EXPECT_EQ(queries[1][1].toInt(), 2);
    EXPECT_EQ(queries[2][1].toInt(), 3);

    // A new search drops what an earlier one still had to ask.
    queries.clear();
    local->onSearch();
    local->onSearch();
    ASSERT_TRUE(waitFor([&] { return queries.count() >= 3; }));
    QTest::qWait(50);
    EXPECT_EQ(queries.count(), 3);
}
