// The time-line record panel: rows per channel from search results, blocks, seek and play.
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "playback/CPlaybackRecordTime.h"
#include "playback/CTimePanel.h"
#include "playback/CTimePanelItem.h"
#include "widgets/FancyMessageBox.h"

#include <QSignalSpy>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstring>

namespace {

const QDate kDay(2031, 3, 14);

Tulmo_RecordInfo rec(long device, int channel, QTime begin, QTime end, int type = 3, int endDayOffset = 0)
{
    Tulmo_RecordInfo r;
    std::memset(&r, 0, sizeof r);
    r.deviceId = device;
    r.channel = channel;
    r.recordType = type;
    r.source = 1;
    r.beginTime = QDateTime(kDay, begin).toSecsSinceEpoch();
    r.endTime = QDateTime(kDay.addDays(endDayOffset), end).toSecsSinceEpoch();
    return r;
}

struct Panel
{
    CPlaybackRecordTime panel{256, nullptr};
    CTimePanel *time() const { return panel.findChild<CTimePanel *>(QStringLiteral("TimePanel")); }
    QList<CTimePanelItem *> bars() const
    {
        QList<CTimePanelItem *> b = panel.findChildren<CTimePanelItem *>();
        std::sort(b.begin(), b.end(), [](auto *x, auto *y) { return x->rowIndex() < y->rowIndex(); });
        return b;
    }
    QString rowText(int row) const
    {
        return panel.findChild<QTreeWidget *>(QStringLiteral("TimeLinePanel"))->topLevelItem(row)->text(0);
    }
    void found(const Tulmo_RecordInfo &r, int result = 0) { panel.onRecordSearched(r.deviceId, r.channel, r, result); }
};

qint64 begins(const Tulmo_RecordInfo &r) { return r.beginTime; }

} // namespace

TEST(RecordTime, RowsFollowChannelsUpToNine)
{
    Panel p;
    for (int ch = 0; ch < 10; ++ch)
        p.found(rec(7, ch, QTime(1, 0), QTime(2, 0)));
    EXPECT_EQ(p.panel.lastRow(), 8);
    EXPECT_EQ(p.time()->itemCount(), 9);
    EXPECT_EQ(p.panel.rowKeys().size(), 9);
    EXPECT_EQ(p.panel.rowKeys().first(), "7-0");
    EXPECT_EQ(p.panel.rowKeys().last(), "7-8");
    // No device of that id: the name is empty, the channel counts from 1.
    EXPECT_EQ(p.rowText(2), "(3) -3");

    // A result for a channel that has its row is always taken; notices add nothing.
    p.found(rec(7, 4, QTime(5, 0), QTime(6, 0)));
    p.found(rec(7, 4, QTime(7, 0), QTime(8, 0)), -1);
    EXPECT_EQ(p.panel.rowRecords(4).size(), 2);

    p.panel.onClearRecordList();
    EXPECT_EQ(p.panel.lastRow(), -1);
    EXPECT_TRUE(p.panel.rowKeys().isEmpty());
    EXPECT_TRUE(p.panel.rowRecords(4).isEmpty());
    for (CTimePanelItem *bar : p.bars())
        EXPECT_EQ(bar->spanCount(), 0);
}

TEST(RecordTime, BlocksColoursAndTheFirstDayLimit)
{
    Panel p;
    p.found(rec(3, 0, QTime(9, 0), QTime(10, 0), 1));
    p.found(rec(3, 0, QTime(9, 0), QTime(9, 30), 2)); // same start: replaces in the map
    p.found(rec(3, 0, QTime(23, 0), QTime(1, 0), 0, 1));
    p.found(rec(3, 0, QTime(12, 0), QTime(12, 5), 7));
    EXPECT_EQ(p.panel.rowRecords(0).size(), 3);
    EXPECT_EQ(p.panel.rowRecords(0).first().recordType, 2);
    const QList<TimeItemSection> spans = p.bars()[0]->spans();
    ASSERT_EQ(spans.size(), 4);
    EXPECT_EQ(spans[0].color, CStyleManager::color(18));
    EXPECT_EQ(spans[1].color, CStyleManager::color(17));
    EXPECT_EQ(spans[2].span.second, QDateTime(kDay, QTime(23, 59, 59)));
    EXPECT_EQ(spans[2].color, CStyleManager::color(15));
    EXPECT_EQ(spans[3].color, CStyleManager::color(15));
    // The cursor stands at the earliest start received.
    EXPECT_EQ(p.bars()[0]->currentTime(), QDateTime(kDay, QTime(9, 0)));
}

TEST(RecordTime, ClickPlaysFromTheClickedTime)
{
    Panel p;
    QSignalSpy plays(&p.panel, &CPlaybackRecordTime::playRecords);
    p.found(rec(3, 0, QTime(8, 0), QTime(9, 0)));
    p.found(rec(3, 0, QTime(11, 0), QTime(12, 0)));
    p.found(rec(3, 1, QTime(10, 0), QTime(13, 0)));

    struct Case { int row; QTime at; int expectedRecords; };
    const Case cases[] = {
        {0, QTime(8, 30), 2},  // inside the first
        {0, QTime(10, 0), 1},  // in the gap: the later one only
        {0, QTime(7, 0), 0},   // before the first recording
        {0, QTime(12, 30), 0}, // after the last
        {1, QTime(9, 0), 0},
        {2, QTime(10, 0), 0},  // beyond the last row
    };
    for (const Case &c : cases) {
        plays.clear();
        p.panel.onSeekTime(c.row, QDateTime(kDay, c.at));
        if (!c.expectedRecords) {
            EXPECT_EQ(plays.count(), 0) << c.row << c.at.toString().toStdString();
            continue;
        }
        ASSERT_EQ(plays.count(), 1);
        EXPECT_EQ(plays[0][0].toInt(), c.row);
        const auto records = plays[0][1].value<QList<Tulmo_RecordInfo>>();
        EXPECT_EQ(records.size(), c.expectedRecords);
        EXPECT_EQ(plays[0][2].toDateTime(), QDateTime(kDay, c.at));
    }

    // Synchronous: every row that has recordings at or before the time.
    p.panel.onSynPlayStateChanged(2);
    plays.clear();
    p.panel.onSeekTime(5, QDateTime(kDay, QTime(11, 30)));
    ASSERT_EQ(plays.count(), 2);
    EXPECT_EQ(plays[0][0].toInt(), 0);
    EXPECT_EQ(plays[1][0].toInt(), 1);
}

TEST(RecordTime, PlayWholeRowsOrTellsOfAnEmptyOne)
{
    Panel p;
    QSignalSpy plays(&p.panel, &CPlaybackRecordTime::playRecords);
    p.found(rec(3, 0, QTime(11, 0), QTime(12, 0)));
    p.found(rec(3, 0, QTime(8, 0), QTime(9, 0)));
    p.panel.onPlayRecord(0);
    ASSERT_EQ(plays.count(), 1);
    const auto records = plays[0][1].value<QList<Tulmo_RecordInfo>>();
    ASSERT_EQ(records.size(), 2);
    EXPECT_LT(begins(records[0]), begins(records[1]));
    EXPECT_FALSE(plays[0][2].toDateTime().isValid());

    plays.clear();
    p.panel.onPlayRecord(1);
    p.panel.onPlayRecord(-1);
    EXPECT_EQ(plays.count(), 0);

    // A row that search results made but whose recordings a direct play replaced elsewhere.
    p.found(rec(3, 1, QTime(1, 0), QTime(2, 0)));
    p.panel.onPlayRecordsDirect(1, {rec(9, 9, QTime(5, 0), QTime(6, 0))});
    p.panel.onPlayRecordsDirect(1, {});
    EXPECT_EQ(p.panel.rowRecords(1).size(), 1);
    EXPECT_EQ(p.panel.rowRecords(1).first().deviceId, 9);
}

// A key from a direct play shifts the rows of later results, leaving a search row empty.
TEST(RecordTime, EmptyRowNotice)
{
    Panel p;
    p.panel.onPlayRecordsDirect(3, {rec(9, 0, QTime(3, 0), QTime(4, 0))});
    p.found(rec(3, 0, QTime(1, 0), QTime(2, 0)));
    EXPECT_EQ(p.panel.lastRow(), 0);
    EXPECT_EQ(p.panel.rowRecords(1).size(), 1);
    QSignalSpy plays(&p.panel, &CPlaybackRecordTime::playRecords);
    p.panel.onPlayRecord(0);
    EXPECT_EQ(plays.count(), 0);
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "This channel has not record!");
}

// Recordings played by other means in a row the panel does not have yet.
TEST(RecordTime, DirectPlayBeyondTheRows)
{
    Panel p;
    p.found(rec(3, 0, QTime(1, 0), QTime(2, 0)));
    p.panel.onPlayRecordsDirect(5, {rec(4, 2, QTime(23, 0), QTime(1, 0), 3, 1), rec(4, 2, QTime(5, 0), QTime(6, 0))});
    EXPECT_EQ(p.time()->itemCount(), 6);
    const QList<CTimePanelItem *> bars = p.bars();
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(bars[row]->spanCount(), row == 5 ? 1 : 0) << row;
    // Drawn to its real end, the next day.
    EXPECT_EQ(bars[5]->spans()[0].span.second, QDateTime(kDay.addDays(1), QTime(1, 0)));
    EXPECT_EQ(p.panel.rowKeys().last(), "4-2");
    EXPECT_EQ(p.panel.lastRow(), 0);
    // Row 0's recording is still there for a click.
    QSignalSpy plays(&p.panel, &CPlaybackRecordTime::playRecords);
    p.panel.onSeekTime(0, QDateTime(kDay, QTime(1, 30)));
    EXPECT_EQ(plays.count(), 1);
    // Beyond the last row: a click does nothing.
    p.panel.onSeekTime(5, QDateTime(kDay, QTime(23, 30)));
    EXPECT_EQ(plays.count(), 1);
}

TEST(RecordTime, CurrentRowTravelsBothWays)
{
    Panel p;
    QSignalSpy rows(&p.panel, &CPlaybackRecordTime::currentItemChanged);
    p.panel.onChangeCurrentItem(2);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 2);
    p.panel.setItemCurrentTime(2, QDateTime(kDay, QTime(4, 5, 6)));
    EXPECT_EQ(p.bars()[2]->currentTime(), QDateTime(kDay, QTime(4, 5, 6)));
}
