// The Device Set tab's channel tile and drop area: captions, the delete button's report, the drag
// payload and what a drop of it reports.
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QToolButton>
#include <cstring>

#include "VideoWnd/DeviceTreeTypes.h"
#include "core/CMainIni.h"
#include "client/CRecordPlanDeviceSetItem.h"
#include "client/CRecordPlanDeviceSetWidget.h"
#include "client/CScrollArea.h"
#include "facade/tests/FacadeFixture.h"

namespace {

// Drives the tile, the tab page and the drop area directly, with no main window, and reads results
// from their widgets, signal spies and synthetic Qt events. A record handed to a tile becomes its
// caption and is what the delete button later reports. The drag side writes a device and a channel
// into a text payload, and the drop side parses that same text back into numbers, so the two
// payload tests have to agree on its format.
class RecordPlanTileTest : public tarvik::test::FacadeTest
{
protected:
    void SetUp() override
    {
        // The flag is static and outlives a test, so it is cleared before the base setup runs and
        // again after the base teardown.
        CMainIni::_bInit = false;
        FacadeTest::SetUp();
        ASSERT_TRUE(loginAdmin());
    }
    void TearDown() override
    {
        FacadeTest::TearDown();
        CMainIni::_bInit = false;
    }
    static tagTulmo_RecordPlanDevice record(long device, int channel, int stream, const char *name)
    {
        tagTulmo_RecordPlanDevice r;
        // Clears padding and the unused bytes of the name as well, because the caption test
        // compares whole records with memcmp.
        std::memset(&r, 0, sizeof r);
        r.slot = 4;
        r.deviceId = device;
        r.channel = channel;
        r.stream = stream;
        std::strcpy(r.deviceName, name);
        return r;
    }
};

TEST_F(RecordPlanTileTest, TheCaptionNamesDeviceChannelAndStream)
{
    CRecordPlanDeviceSetWidget page;
    struct Case
    {
        int channel;
        int stream;
        const char *name;
        QString caption;
    };
    // Channels are zero-based in the record and shown plus one, so 14 reads Ch15. Stream 0 is
    // Main, while 1 and 7 both read Sub. An empty name still leaves the colon in front.
    const QList<Case> cases{
        {0, 0, "Gate", "Gate:Ch1-Main"},
        {0, 1, "Gate", "Gate:Ch1-Sub"},
        {14, 7, "Hall", "Hall:Ch15-Sub"},
        {2, 0, "", ":Ch3-Main"},
    };
    // What the caption label shows: the whole caption, or its start when the tile is too narrow.
    const auto shows = [](const QLabel *label, const QString &caption) {
        // The tooltip has to hold the full caption even when the label is cut. A cut text ends in
        // one ellipsis character, and what remains after chopping it must be a prefix of the
        // caption.
        return label->toolTip() == caption
            && (label->text() == caption
                || (label->text().endsWith(QChar(0x2026)) && caption.startsWith(label->text().chopped(1))));
    };
    CRecordPlanDeviceSetItem tile(0, &page);
    EXPECT_EQ(tile.size(), QSize(175, 140));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        tagTulmo_RecordPlanDevice r = record(12, c.channel, c.stream, c.name);
        // One tile serves all the cases, so each call must fully replace the record before it.
        EXPECT_EQ(tile.setItemDeviceInfo(&r), 1);
        EXPECT_TRUE(shows(tile.caption(), c.caption)) << qPrintable(tile.caption()->text());
        EXPECT_EQ(std::memcmp(tile.getItemDeviceInfo(), &r, sizeof r), 0) << "a whole copy";
        // The tile needs storage of its own, since r dies at the end of each pass.
        EXPECT_NE(tile.getItemDeviceInfo(), &r);
    }
    tagTulmo_RecordPlanDevice longName = record(12, 0, 0, "Parking lot west entrance");
    tile.setItemDeviceInfo(&longName);
    EXPECT_TRUE(shows(tile.caption(), "Parking lot west entrance:Ch1-Main")) << qPrintable(tile.caption()->text());
    // Measured with the label's own font, so the limit holds whichever font the platform picks.
    EXPECT_LE(tile.caption()->fontMetrics().horizontalAdvance(tile.caption()->text()), 155);
    EXPECT_EQ(tile.deleteButton()->objectName(), "TabCloseButton");
    EXPECT_EQ(tile.deleteButton()->size(), QSize(20, 20));
}

TEST_F(RecordPlanTileTest, TheDeleteButtonReportsTheRecordAndTheTileTheChannelButtonNothing)
{
    CRecordPlanDeviceSetWidget page;
    CRecordPlanDeviceSetItem tile(0, &page);
    tagTulmo_RecordPlanDevice first = record(7, 1, 0, "Old");
    tile.setItemDeviceInfo(&first);
    tagTulmo_RecordPlanDevice last = record(12, 3, 1, "Gate");
    tile.setItemDeviceInfo(&last);
    // The spies start after both records are set, so only the clicks below can be counted.
    QSignalSpy removed(&tile, &CRecordPlanDeviceSetItem::removeDevice);
    QSignalSpy captions(&tile, &CRecordPlanDeviceSetItem::setText);

    tile.channelButton()->click();
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(captions.count(), 0);
    EXPECT_EQ(tile.caption()->text(), "Gate:Ch4-Sub");

    tile.deleteButton()->click();
    ASSERT_EQ(removed.count(), 1);
    // Device 12 proves the second record replaced the first. The channel is reported zero-based as
    // 3, although the caption says Ch4.
    EXPECT_EQ(removed.at(0).at(0).value<long>(), 12);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 3);
    // The tile's own address travels as a number, which lets a receiver tell which tile was
    // clicked.
    EXPECT_EQ(removed.at(0).at(2).value<long>(), long(reinterpret_cast<quintptr>(&tile)));
}

TEST_F(RecordPlanTileTest, TheDragPayloadIsDeviceUnderscoreChannel)
{
    // No drag takes over the data here, so the test owns it and frees it.
    const std::unique_ptr<QMimeData> channel(CRecordPlanDeviceSetWidget::recordChannelData(12, 3));
    EXPECT_EQ(channel->formats(), QStringList{"recordChannel_id"});
    EXPECT_EQ(channel->data("recordChannel_id"), QByteArray("12_3"));
    const std::unique_ptr<QMimeData> whole(CRecordPlanDeviceSetWidget::recordChannelData(12, -1));
    EXPECT_EQ(whole->data("recordChannel_id"), QByteArray("12_-1"));

    // A drag reported by a tree of another kind starts nothing.
    CRecordPlanDeviceSetWidget page;
    for (int type : {int(DeviceTreeLive), int(DeviceTreeTourProject), 0, 10}) {
        page.onDragStart(12, 3, type);
        EXPECT_TRUE(page.findChildren<QDrag *>().isEmpty()) << type;
    }
}

TEST_F(RecordPlanTileTest, TheDropAreaReportsTheDroppedChannel)
{
    CScrollArea area;
    area.resize(300, 200);
    EXPECT_TRUE(area.acceptDrops());
    // The events below go to the viewport, so accepting drops on the outer area alone would not be
    // enough.
    EXPECT_TRUE(area.viewport()->acceptDrops());
    QSignalSpy added(&area, &CScrollArea::addDevicePlanByDrag);
    struct Case
    {
        const char *what;
        const char *format;
        QByteArray payload;
        bool accepted;
        QList<QPair<long, int>> reported;
    };
    // Entering is judged by the format alone, so "12" is accepted and then reports nothing.
    // Parsing takes the first two parts between underscores: "12_3_4" gives 12 and 3, and a part
    // that is no number reads as 0.
    const QList<Case> cases{
        {"a channel", "recordChannel_id", "12_3", true, {{12, 3}}},
        {"a whole device", "recordChannel_id", "12_-1", true, {{12, -1}}},
        {"a third part", "recordChannel_id", "12_3_4", true, {{12, 3}}},
        {"no channel", "recordChannel_id", "12_", true, {{12, 0}}},
        {"not numbers", "recordChannel_id", "ab_cd", true, {{0, 0}}},
        {"one part", "recordChannel_id", "12", true, {}},
        {"another format", "text/plain", "12_3", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QMimeData data;
        data.setData(QString::fromLatin1(c.format), c.payload);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starting from ignored means that an accepted state can only come from the area's
        // handler.
        enter.ignore();
        QCoreApplication::sendEvent(area.viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted);
        if (c.accepted)
            EXPECT_EQ(enter.dropAction(), Qt::MoveAction);

        // Sent even after a refused enter, which a real drag would not do, so the drop handler has
        // to check the format itself.
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.ignore();
        QCoreApplication::sendEvent(area.viewport(), &drop);
        QList<QPair<long, int>> reported;
        for (const QList<QVariant> &args : added)
            reported << qMakePair(args.at(0).value<long>(), args.at(1).toInt());
        added.clear();
        EXPECT_EQ(reported, c.reported);
        if (!c.reported.isEmpty()) {
            EXPECT_TRUE(drop.isAccepted());
            // A move result could lead the drag's source to remove its item, so the accepted drop
            // answers with no action.
            EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction) << "nothing moves at the source";
        }
    }
}

} // namespace
