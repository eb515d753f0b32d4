// The search of the client's own recordings: its checks, and that the per-channel queries
// run one per event-loop turn, in order, instead of in one blocking chain.
#include "VideoWnd/CDeviceTreeWidget.h"
#include "playback/CPlaybackSearchLocal.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QDate kDay(2030, 7, 1);
QString notice() { return FancyMessageBox::Instance()->text(); }
} // namespace

TEST(SearchLocal, TypesAndStart)
{
    CPlaybackSearchLocal search;
    EXPECT_EQ(search.objectName(), "PlaybackSearchLocal");
    auto *types = search.findChild<QComboBox *>();
    ASSERT_EQ(types->count(), 5);
    EXPECT_EQ(types->itemText(2), "Smart alert");
    EXPECT_EQ(types->currentIndex(), 0);
    search.setCurrentRecordType(3);
    EXPECT_EQ(types->currentData().toInt(), 3);
    search.setCurrentRecordType(9);
    EXPECT_EQ(types->currentIndex(), 0);
}

TEST(SearchLocal, RefusalsLeavePlaybacksAndListsAlone)
{
    struct Case { int panel; QDateTime b; QDateTime e; const char *notice; };
    const Case cases[] = {
        {0, QDateTime(kDay, QTime(8, 0)), QDateTime(kDay, QTime(8, 0)), "The begin time should be earlier than the end time!"},
        {1, QDateTime(kDay, QTime(8, 0)), QDateTime(kDay.addDays(1), QTime(7, 0)), "Time mode can only search a day of record!"},
        {0, QDateTime(kDay, QTime(8, 0)), QDateTime(kDay, QTime(9, 0)), "Select Some Channels Please!"},
    };
    for (const Case &c : cases) {
        CPlaybackSearchLocal search;
        search.onChangeRecordPannelType(c.panel);
        auto editors = search.findChildren<QDateTimeEdit *>();
        editors[0]->setDateTime(c.b);
        editors[1]->setDateTime(c.e);
        QSignalSpy pre(&search, &CPlaybackSearchLocal::preSearchRecord);
        search.onSearch();
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(pre.count(), 0);
    }
}

// Channels the tree names are asked for one per turn of the event loop, in the tree's order,
// with the form as it stood when the search began.
TEST(SearchLocal, ChannelsRunInBoundedSteps)
{
    CPlaybackSearchLocal search;
    auto editors = search.findChildren<QDateTimeEdit *>();
    editors[0]->setDateTime(QDateTime(kDay, QTime(1, 0)));
    editors[1]->setDateTime(QDateTime(kDay, QTime(2, 0)));
    QSignalSpy queries(&search, &CPlaybackSearchLocal::queryRecord);
    QList<int> seenPending;
    QObject::connect(&search, &CPlaybackSearchLocal::queryRecord, [&] { seenPending.append(search.pendingChannels()); });
    for (int ch = 0; ch < 9; ++ch)
        emit search.deviceTree()->channelSelected(4, ch);
    EXPECT_EQ(queries.count(), 0);
    editors[1]->setDateTime(QDateTime(kDay, QTime(3, 0)));
    for (int i = 0; i < 500 && queries.count() < 9; ++i)
        QTest::qWait(10);
    ASSERT_EQ(queries.count(), 9);
    for (int ch = 0; ch < 9; ++ch) {
        EXPECT_EQ(queries[ch][1].toInt(), ch);
        EXPECT_EQ(queries[ch][3].toDateTime(), QDateTime(kDay, QTime(2, 0)));
    }
    // Each query saw the later channels still waiting: one channel per step.
    EXPECT_EQ(seenPending, QList<int>({8, 7, 6, 5, 4, 3, 2, 1, 0}));
}
