/*
 * Drives the process-wide CGlobalData through its page state, its lists of playing, resuming and
 * reconnecting previews, and its device map. The lists are searched by device and channel and the
 * first match answers, but a hit has different effects: playing and reconnect entries stay until
 * they are removed, while a resume entry is used up. Nothing resets the object between tests, so
 * the tests that add entries also take them out again, and checks on list sizes and fresh values
 * depend on that.
 */
#include "core/CGlobalData.h"

#include <gtest/gtest.h>

namespace {

// The singleton lives for the whole process: each test uses device ids of its own.
CGlobalData *data() { return CGlobalData::Instance(); }

} // namespace

// The fresh values hold only while nothing earlier in the process has set them; -1 stands for no
// talking device.
TEST(GlobalData, FreshStateAndPageBounds)
{
    EXPECT_EQ(data(), CGlobalData::Instance());
    EXPECT_EQ(data()->GetTalkingDeviceID(), -1);
    EXPECT_FALSE(data()->IsResumePreview());
    for (int page : {-1, 0, 3, 4}) {
        EXPECT_FALSE(data()->IsRealWingetShowed(page));
        EXPECT_EQ(data()->GetRealWidgetPlayWndCount(page), 0);
    }
    // Page 1 keeps what it is given. Pages 4 and -1 lie outside the range: setting them is
    // ignored, and reading them gives false and 0.
    data()->SetRealWidgetShowed(1, true);
    data()->SetRealWidgetPlayWndCount(1, 9);
    data()->SetRealWidgetShowed(4, true);
    data()->SetRealWidgetPlayWndCount(-1, 16);
    EXPECT_TRUE(data()->IsRealWingetShowed(1));
    EXPECT_EQ(data()->GetRealWidgetPlayWndCount(1), 9);
    EXPECT_FALSE(data()->IsRealWingetShowed(4));
    EXPECT_EQ(data()->GetRealWidgetPlayWndCount(-1), 0);
    data()->SetRealWidgetShowed(1, false);
    data()->SetRealWidgetPlayWndCount(1, 0);

    data()->SetSoundPath("/app/sound/C/");
    EXPECT_EQ(data()->GetSoundPath(), "/app/sound/C/");
}

TEST(GlobalData, PlayingListFindsAndRemovesTheFirstMatchOnly)
{
    // The list accepts duplicates. Window 5 now belongs to devices 101 and 102, and channel 0 of
    // device 101 plays in windows 5 and 7.
    data()->InsertRealPlayingDevice(101, 0, 5, 0, false, false);
    data()->InsertRealPlayingDevice(102, 1, 5, 1, false, false); // same window
    data()->InsertRealPlayingDevice(101, 0, 7, 1, false, true);  // same channel again

    REAL_PLAY_INFO out;
    ASSERT_TRUE(data()->GetRealPlayingDeviceInfo(101, 0, &out));
    EXPECT_EQ(out.nWnd, 5);
    ASSERT_TRUE(data()->GetRealPlayingDeviceInfoByWndNo(5, &out));
    EXPECT_EQ(out.lDeviceID, 101);

    // Takes out only the first entry for window 5, that of device 101. The window then answers
    // with device 102, and device 101 with its second entry, in window 7.
    data()->RemoveRealPlayingDevice(5);
    ASSERT_TRUE(data()->GetRealPlayingDeviceInfoByWndNo(5, &out));
    EXPECT_EQ(out.lDeviceID, 102);
    ASSERT_TRUE(data()->GetRealPlayingDeviceInfo(101, 0, &out));
    EXPECT_EQ(out.nWnd, 7);
    EXPECT_TRUE(out.bAudio);

    // Device and channel must both match.
    REAL_PLAY_INFO untouched;
    // The marker value shows that a failed search leaves the caller's record alone.
    untouched.nWnd = 99;
    EXPECT_FALSE(data()->GetRealPlayingDeviceInfo(102, 0, &untouched));
    EXPECT_FALSE(data()->GetRealPlayingDeviceInfoByWndNo(6, &untouched));
    EXPECT_EQ(untouched.nWnd, 99);

    const QList<REAL_PLAY_INFO *> list = data()->GetRealPlayingList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->lDeviceID, 102);
    EXPECT_EQ(list[1]->nWnd, 7);

    data()->RemoveRealPlayingDevice(101, 0);
    data()->RemoveRealPlayingDevice(102, 1);
    data()->RemoveRealPlayingDevice(102, 1); // nothing left: no change
    EXPECT_TRUE(data()->GetRealPlayingList().isEmpty());
}

TEST(GlobalData, ResumeEntriesAreConsumedOneAtATime)
{
    data()->InsertNeedResumePreviewInfo(201, 2, 64, 1, false, false);
    data()->InsertNeedResumePreviewInfo(201, 2, 66, 0, false, false);

    // Marker values again: a miss must not touch the two outputs.
    int window = -7, stream = -7;
    EXPECT_FALSE(data()->NeedResumePreview(201, 3, window, stream));
    EXPECT_EQ(window, -7);
    EXPECT_EQ(stream, -7);

    // Each hit removes the entry it returns, so equal calls give window 64, then 66, then nothing.
    ASSERT_TRUE(data()->NeedResumePreview(201, 2, window, stream));
    EXPECT_EQ(window, 64);
    EXPECT_EQ(stream, 1);
    ASSERT_TRUE(data()->NeedResumePreview(201, 2, window, stream));
    EXPECT_EQ(window, 66);
    EXPECT_EQ(stream, 0);
    EXPECT_FALSE(data()->NeedResumePreview(201, 2, window, stream));
}

TEST(GlobalData, ReconnectEntriesStayUntilRemovedAllTogether)
{
    auto entry = [](long device, int channel, int window, int stream) {
        auto *e = new REAL_PLAY_INFO;
        e->lDeviceID = device;
        e->nChannel = channel;
        e->nWnd = window;
        e->nStream = stream;
        return e;
    };
    data()->AddRealPlayReconnectItem(entry(301, 0, 3, 1));
    data()->AddRealPlayReconnectItem(entry(301, 0, 4, 0));
    data()->AddRealPlayReconnectItem(entry(301, 1, 8, 0));

    int window = 0, stream = 0;
    ASSERT_TRUE(data()->IsRealPlayReconnectItem(301, 0, window, stream));
    EXPECT_EQ(window, 3);
    EXPECT_EQ(stream, 1);
    ASSERT_TRUE(data()->IsRealPlayReconnectItem(301, 0, window, stream)); // still there
    // Removes both entries of channel 0, windows 3 and 4, in one call and leaves channel 1 alone.
    data()->RemoveRealPlayReconnectItem(301, 0);
    EXPECT_FALSE(data()->IsRealPlayReconnectItem(301, 0, window, stream));
    ASSERT_TRUE(data()->IsRealPlayReconnectItem(301, 1, window, stream));
    EXPECT_EQ(window, 8);
    data()->RemoveRealPlayReconnectItem(301, 1);
}

TEST(GlobalData, DeviceMapKeepsTheFirstRecordAndTalkState)
{
    auto *first = new DEVICE_INFO{7, 401, false};
    data()->AddDevice(first);
    data()->AddDevice(new DEVICE_INFO{9, 401, true}); // same id: dropped
    // The map holds the very object it was given, not a copy, so a change made through GetDevice
    // stays in the map.
    ASSERT_EQ(data()->GetDevice(401), first);
    EXPECT_EQ(data()->GetDevice(401)->nVendor, 7);
    EXPECT_EQ(data()->GetDevice(402), nullptr);

    data()->GetDevice(401)->bTalking = true;
    data()->SetTalkingDeviceID(401);
    EXPECT_EQ(data()->GetTalkingDeviceID(), 401);
    data()->SetTalkingDeviceID(-1);

    data()->RemoveDevice(401);
    // Removing an id that is already gone does nothing.
    data()->RemoveDevice(401);
    EXPECT_EQ(data()->GetDevice(401), nullptr);
}
