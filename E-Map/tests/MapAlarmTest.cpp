// Alarms on the map with a simulated recorder: blinking, the alarm count of a map and the
// switching it holds back, preview frames with their places, numbers and play windows, live
// video in them, starts that are refused, and alarms during a channel drag.
#include <QDateTime>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "E-Map/CMapPreviewFrame.h"
#include "MapPageFixture.h"
#include "MediaChecks.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/CVideoWnd.h"
#include "core/CGlobalData.h"
#include "core/CMainIni.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "widgets/CDialogTitle.h"
#include "widgets/WindowPlacement.h"

using namespace maptest;
using tarvik::test::waitFor;

namespace {

// The two alarm kinds read the recorder's status differently: a motion alarm starts with status 0,
// while an input alarm starts with 1 and ends with 0. The view's on_emapAlarm() takes neither raw
// value; there 1 is a start and 0 an end for both kinds.
constexpr int kMotion = 2;
constexpr int kInput = 1;

// Runs the map page against one simulated recorder. Tests write a map file, show the page, then
// either raise alarms on the recorder, which arrive asynchronously and must be waited for, or call
// on_emapAlarm() directly and check its answer at once.
class MapAlarmTest : public MapPageFixture<tarvik::test::DevsimModelTest>
{
protected:
    void SetUp() override
    {
        MapPageFixture::SetUp();
        // A fatal failure in the base SetUp() only returns from that function, so it is checked
        // here before a device is added to a half-built fixture.
        if (HasFatalFailure())
            return;
        CMainIni::EnableMotionDetect(true);
        CMainIni::EnableIOAlarm(true);
        // In a group, so that the device tree shows it.
        m_device = addSimulated(1, addGroup("Site"));
        ASSERT_GT(m_device, 0);
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion between freeze and thaw would leave the recorder
        // frozen, so it is thawed here in any case, before the base teardown.
        m_devsim.control("thaw 1");
        MapPageFixture::TearDown();
    }

    QString camera(int channel) const { return MapFile::cameraId(m_device, channel); }
    // Cameras as elements of a map: "id@x:y" each.
    QString cameras(const QStringList &placed) const
    {
        QString xml;
        // Each entry is split at the "@": "12_0@100:100" gives the id "12_0" and the position
        // "100:100".
        for (const QString &p : placed)
            xml += QString("<Camera id=\"%1\" type=\"1\" direction=\"0\" pos=\"%2\"/>").arg(p.section('@', 0, 0),
                                                                                         p.section('@', 1));
        return xml;
    }
    // Maps by id, each with its cameras, all on one picture.
    void writeMaps(const QList<QPair<QString, QStringList>> &maps)
    {
        const QString picture = files->picture("data/users/admin/maps/Plan.png", QSize(800, 600));
        QString body = "<MapInfo><Maps>";
        // The id fills both places marked %1, so map 10 is named "Map 10". Passing the three texts
        // to one arg() call replaces them in a single pass, so a percent sign inside the picture
        // path or the camera elements is not taken for a placeholder.
        for (const auto &map : maps)
            body += QString("<Map id=\"%1\" pos=\"0:0\" name=\"Map %1\" image=\"%2\">%3</Map>")
                        .arg(map.first, picture, cameras(map.second));
        // NextMap with a number is what makes the document complete; without it MapFile would
        // refuse changes. 99 lies above the map ids used in these tests.
        body += "</Maps><NextMap id=\"99\"/></MapInfo>";
        files->writeMap(body.toUtf8());
    }
    CEMapWidget *shownPage()
    {
        CEMapWidget *p = page();
        // Leaves 340 pixels free on the left, enough for one column of preview frames, which are
        // 320 wide.
        p->move(340, 0);
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        return p;
    }
    // Raises an alarm on the recorder; its answer line.
    QString raise(int kind, int channel, int status)
    {
        return m_devsim.control(QString("alarm 1 %1 %2 %3").arg(kind).arg(channel).arg(status));
    }
    // Entries count from 0 while a frame's getWndID() counts from 1. A missing entry gives null,
    // so tests can poll this until a frame appears.
    CMapPreviewFrame *preview(int n) const { return view()->previews().value(n); }
    static CVideoFrame *surface(CMapPreviewFrame *frame)
    {
        return static_cast<CVideoFrame *>(frame->videoGrid()->GetHWND(0));
    }
    bool drawsPictures(CMapPreviewFrame *frame) const
    {
        // A third drawn picture is required, so one still image is not taken for running video.
        return waitFor([&] { return surface(frame)->hasPicture() && surface(frame)->drawnPictures() > 2; }, 20000);
    }

    long m_device = 0;
};

} // namespace

TEST_F(MapAlarmTest, PreviewsOpenInColumnsOfFourAndTheSeventeenthTakesNumberZero)
{
    QStringList fakes;
    // Seventeen cameras, one more than there are frames, at x 20, 60 and so on up to 660, within
    // the 800 pixel wide picture. Device 90 does not exist, so the frames open without any video
    // and only their places and numbers are tested.
    for (int k = 0; k < 17; ++k)
        fakes << QString("90_%1@%2:%3").arg(k).arg(20 + 40 * k).arg(30);
    writeMaps({{"1", fakes}});
    shownPage();
    onClick(mapTree()->item(0));
    // The frames stand in columns of four from the main window's corner.
    QWidget main;
    main.setGeometry(100, 60, 1000, 700);
    main.show();
    tarvik::setMainWindow(&main);
    // The frame geometry includes the window's decoration, and the previews are placed from that
    // outer corner, not from the client area.
    const QPoint corner = main.frameGeometry().topLeft();

    // The first six places are written out so that the formula in the loop is not its own judge.
    // For k = 5 it gives column 5 / 4 = 1 and row 5 % 4 = 1, so (320, 210), the last entry here.
    const QPoint places[] = {{0, 0}, {0, 210}, {0, 420}, {0, 630}, {320, 0}, {320, 210}};
    for (int k = 0; k < 16; ++k) {
        ASSERT_EQ(view()->on_emapAlarm(QString("90_%1").arg(k), kMotion, 1, 0, true), 0) << k;
        CMapPreviewFrame *frame = preview(k);
        ASSERT_TRUE(frame) << k;
        EXPECT_EQ(frame->getWndID(), k + 1);
        // The play window follows the entry's number: 393 for the first frame, 408 for the
        // sixteenth.
        EXPECT_EQ(frame->playWindow(), 393 + k);
        EXPECT_EQ(frame->getStrID(), QString("90_%1").arg(k));
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->geometry(), QRect(corner + QPoint((k / 4) * 320, (k % 4) * 210), QSize(320, 210))) << k;
        if (k < 6)
            EXPECT_EQ(frame->pos(), corner + places[k]) << k;
        EXPECT_FALSE(frame->windowStatusDisapley()) << "no such device: no video";
    }
    CMapPreviewFrame *first = preview(0);
    EXPECT_TRUE(first->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(first->minimumSize(), QSize(320, 210));
    EXPECT_EQ(first->titleBar()->height(), 30);
    EXPECT_EQ(first->titleBar()->title(), "") << "an unknown device keeps the empty title";
    EXPECT_EQ(first->videoGrid()->GetWndCount(), 1);
    EXPECT_EQ(first->videoGrid()->gridType(), int(WND_TYPE_MAP));

    // Sixteen frames: a new camera closes frame 0 and takes its number and play window.
    ASSERT_EQ(view()->on_emapAlarm("90_16", kMotion, 1, 0, true), 0);
    EXPECT_EQ(view()->previews().size(), 16);
    ASSERT_TRUE(preview(0));
    EXPECT_EQ(preview(0)->getStrID(), "90_16");
    EXPECT_EQ(preview(0)->playWindow(), 393);
    EXPECT_EQ(preview(0)->pos(), corner);
    EXPECT_EQ(view()->findPreviewWnd("90_0"), nullptr);
    // With no number free the answer is 0, which is also the entry that the seventeenth camera has
    // just taken over.
    EXPECT_EQ(view()->getUnuseWndID(), 0) << "all sixteen taken";

    // A main window by the screen's far corner: every frame still opens whole on the screen.
    view()->onRightALLClose();
    const QRect area = tarvik::availableArea(&main);
    // The corner now has only about 400 pixels to its right and 300 below. Placed as before, the
    // second column would end 640 to the right and the second row 420 down, both off the screen,
    // so the frames have to be moved back into the area.
    main.move(area.right() - 400, area.bottom() - 300);
    for (int k = 0; k < 16; ++k) {
        ASSERT_EQ(view()->on_emapAlarm(QString("90_%1").arg(k), kMotion, 1, 0, true), 0) << k;
        ASSERT_TRUE(preview(k));
        EXPECT_TRUE(area.contains(preview(k)->geometry())) << k;
    }
    // The registered main window is a local of this test, so the pointer is cleared before the
    // window is destroyed.
    tarvik::setMainWindow(nullptr);
}

TEST_F(MapAlarmTest, AnAlarmedCameraPlaysItsChannelInItsFrameOnce)
{
    writeMaps({{"1", {camera(0) + "@100:100", camera(1) + "@300:200"}}});
    CEMapWidget *p = shownPage();
    onClick(mapTree()->item(0));
    CMapLabelItem *second = item("1", camera(1));

    ASSERT_EQ(raise(kMotion, 1, 0), "OK");
    ASSERT_TRUE(waitFor([&] { return preview(0) != nullptr; }));
    CMapPreviewFrame *frame = preview(0);
    EXPECT_TRUE(blinking(second));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->windowStatusDisapley());
    EXPECT_EQ(frame->titleBar()->title(), "sim 1 Channel2");
    REAL_PLAY_INFO entry;
    // The table of running videos is keyed by play window; 393 belongs to the first frame. The
    // same lookup must fail once that frame is closed.
    ASSERT_TRUE(CGlobalData::Instance()->GetRealPlayingDeviceInfoByWndNo(393, &entry));
    EXPECT_EQ(entry.lDeviceID, m_device);
    EXPECT_EQ(entry.nChannel, 1);
    EXPECT_EQ(entry.nStream, 1) << "the sub stream";
    ASSERT_TRUE(drawsPictures(frame));
    const QImage shown = surface(frame)->grabFramebuffer();
    // More than eight colours rules out an empty or evenly filled surface.
    EXPECT_GT(tarvik::test::distinctColours(shown), 8) << "the recorder's picture";

    // A second start for the playing frame opens nothing new.
    ASSERT_EQ(raise(kMotion, 1, 0), "OK");
    // The repeated alarm is counted although its camera is already alarmed. Waiting for the count
    // of 2 proves that the second alarm has been handled; only then does the unchanged number of
    // frames mean anything.
    ASSERT_TRUE(waitFor([&] { return view()->currentScene()->alarmCount() == 2; }));
    EXPECT_EQ(view()->previews().size(), 1);
    EXPECT_EQ(preview(0), frame);

    // Closed by its title bar, the frame stays in the table and comes back under its number.
    frame->titleBar()->closeButton()->click();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(frame->windowStatusDisapley());
    EXPECT_EQ(preview(0), frame);
    EXPECT_FALSE(CGlobalData::Instance()->GetRealPlayingDeviceInfoByWndNo(393, &entry)) << "its video stopped";
    ASSERT_EQ(raise(kMotion, 1, 0), "OK");
    // Both conditions are needed: closing hid the frame and stopped its video, and the next alarm
    // has to undo both on the same object.
    ASSERT_TRUE(waitFor([&] { return frame->isVisible() && frame->windowStatusDisapley(); }));
    EXPECT_EQ(preview(0), frame);
    EXPECT_EQ(view()->previews().size(), 1);

    // Channel 0 is channel 1 in the title, the word and the number together.
    ASSERT_EQ(raise(kMotion, 0, 0), "OK");
    ASSERT_TRUE(waitFor([&] { return preview(1) != nullptr; }));
    EXPECT_TRUE(preview(1)->titleBar()->title().endsWith("Channel1")) << qPrintable(preview(1)->titleBar()->title());

    // Showing the same map again keeps them; another map closes them all.
    view()->setMapScene(QString("1"));
    EXPECT_EQ(view()->previews().size(), 2);
    Q_UNUSED(p);
}

TEST_F(MapAlarmTest, AStartTheClientRefusesIsAskedAgainOnceTheRecorderIsBack)
{
    writeMaps({{"1", {camera(0) + "@100:100"}}});
    shownPage();
    onClick(mapTree()->item(0));
    // Cut, and kept from logging in again while frozen.
    ASSERT_EQ(m_devsim.control("freeze 1"), "OK");
    // Frozen first and cut second, so that there is no moment in which the client could log in
    // again.
    ASSERT_EQ(m_devsim.control("cut 1"), "OK");
    ASSERT_TRUE(waitOnline(m_device, false, 20000));
    // The cut recorder cannot deliver an alarm, so the message is posted straight into the client.
    // The status travels as a number inside the pointer argument and is never a real address; 0 is
    // a motion alarm's start.
    const auto post = [&](int status) {
        return TulmoTest_PostMessage(8, kMotion, m_device, 0, int(QDateTime::currentSecsSinceEpoch()),
                                     reinterpret_cast<const char *>(quintptr(status)), -1, nullptr, -1, 0);
    };
    ASSERT_EQ(post(0), 1);
    ASSERT_TRUE(waitFor([&] { return preview(0) != nullptr; }));
    CMapPreviewFrame *frame = preview(0);
    EXPECT_TRUE(frame->isVisible()) << "shown without video";
    EXPECT_FALSE(frame->windowStatusDisapley()) << "the start answered an error";
    EXPECT_TRUE(blinking(item("1", camera(0))));

    ASSERT_EQ(m_devsim.control("thaw 1"), "OK");
    ASSERT_TRUE(waitOnline(m_device, true, 30000));
    // The test waits for the device to be online before it posts, since a start sent earlier would
    // be refused again. The alarm then has to ask for video in the frame that already exists.
    ASSERT_EQ(post(0), 1);
    ASSERT_TRUE(waitFor([&] { return frame->windowStatusDisapley(); })) << "asked for video again";
    EXPECT_EQ(preview(0), frame);
    EXPECT_TRUE(drawsPictures(frame));
}

// Drives on_emapAlarm() directly. After the camera id come the alarm kind, 1 for a start or 0 for
// an end, the vendor, and whether previews are wanted. It answers -1 when the shown map's counted
// alarm holds back the switch, and 0 in the other cases tried here. The steps build on each other,
// since counts and the shown map carry over.
TEST_F(MapAlarmTest, ACountedAlarmHoldsTheShownMapAndMapIdsCompareAsText)
{
    // Camera 0 stands on maps 10 and 2, so the map that opens tells which one is searched first.
    // As numbers, 2 would come before 10.
    writeMaps({{"10", {camera(0) + "@100:100"}},
               {"2", {camera(0) + "@200:200", camera(1) + "@250:250"}},
               {"3", {camera(2) + "@300:300", camera(3) + "@350:350"}}});
    CEMapWidget *p = shownPage();
    ASSERT_EQ(view()->currentScene(), nullptr);

    // "10" sorts before "2": the alarm shows map 10, centred on the camera; vendor 3 opens nothing.
    ASSERT_EQ(view()->on_emapAlarm(camera(0), kMotion, 1, 3, true), 0);
    EXPECT_EQ(view()->currentMapId(), "10");
    EXPECT_EQ(view()->mapScene("10")->alarmCount(), 1);
    EXPECT_TRUE(blinking(item("10", camera(0))));
    EXPECT_FALSE(blinking(item("2", camera(0))));
    // Allows two scene units for rounding between the viewport's whole pixels and the scene.
    EXPECT_LE((view()->mapToScene(view()->viewport()->rect().center()) - QPointF(100, 100)).manhattanLength(), 2);
    EXPECT_TRUE(view()->previews().isEmpty());

    // While it counts an alarm, a camera elsewhere neither switches nor blinks.
    EXPECT_EQ(view()->on_emapAlarm(camera(2), kMotion, 1, 0, true), -1);
    EXPECT_EQ(view()->currentMapId(), "10");
    EXPECT_FALSE(blinking(item("3", camera(2))));
    EXPECT_TRUE(view()->previews().isEmpty());

    // Its end frees the map; the next start switches and, vendor 0 with the option on, previews.
    EXPECT_EQ(view()->on_emapAlarm(camera(0), kMotion, 0, 3, true), 0);
    // An end marks the item as stopping, a state of its own beside blinking, while the count drops
    // at once and releases the map.
    EXPECT_TRUE(item("10", camera(0))->isStopping());
    EXPECT_EQ(view()->mapScene("10")->alarmCount(), 0);
    EXPECT_EQ(view()->on_emapAlarm(camera(2), kMotion, 1, 0, true), 0);
    EXPECT_EQ(view()->currentMapId(), "3");
    EXPECT_TRUE(blinking(item("3", camera(2))));
    EXPECT_EQ(view()->previews().size(), 1);

    // Without the option, or hidden: blinking alone.
    EXPECT_EQ(view()->on_emapAlarm(camera(3), kMotion, 1, 0, false), 0);
    EXPECT_TRUE(blinking(item("3", camera(3))));
    // The count of map 3 still rises for this alarm; only the frame is left out.
    EXPECT_EQ(view()->previews().size(), 1);

    // An end found on another map lowers that map's count, not the shown one's.
    view()->on_emapAlarm(camera(2), kMotion, 0, 0, true);
    view()->on_emapAlarm(camera(3), kMotion, 0, 0, true);
    // Map 3 had counted two starts, those of cameras 2 and 3, so it takes both ends to reach 0.
    // Without that the next alarm, for a camera found only on map 2, could not switch.
    ASSERT_EQ(view()->mapScene("3")->alarmCount(), 0);
    ASSERT_EQ(view()->on_emapAlarm(camera(1), kMotion, 1, 8, false), 0);
    EXPECT_EQ(view()->currentMapId(), "2");
    EXPECT_EQ(view()->mapScene("2")->alarmCount(), 1);
    // The shown map is changed by hand while map 2 still counts an alarm, so that the end arrives
    // for a map that is not on view.
    view()->switchMapScene("3", QPointF());
    EXPECT_EQ(view()->on_emapAlarm(camera(1), kMotion, 0, 8, false), 0);
    EXPECT_TRUE(item("2", camera(1))->isStopping());
    EXPECT_EQ(view()->mapScene("2")->alarmCount(), 0);
    EXPECT_EQ(view()->mapScene("3")->alarmCount(), 0) << "never below 0";
    EXPECT_EQ(view()->on_emapAlarm("77_0", kMotion, 0, 0, true), 0) << "an end nowhere";
    EXPECT_EQ(view()->on_emapAlarm(QString(), kMotion, 1, 0, true), 0);
    EXPECT_EQ(view()->on_emapAlarm(camera(3), -1, 1, 0, true), 0) << "every alarm of the device over";

    // Edit mode ignores alarms.
    view()->setEditble(true);
    EXPECT_EQ(view()->on_emapAlarm(camera(0), kMotion, 1, 0, true), 0);
    EXPECT_EQ(view()->currentMapId(), "3") << "no switch";
    // Camera 0 was ended earlier and may still be in its stopping phase, so blinking alone proves
    // nothing. Only blinking without stopping would show that edit mode let a new start through.
    EXPECT_FALSE(blinking(item("10", camera(0))) && !item("10", camera(0))->isStopping());
    EXPECT_EQ(view()->mapScene("10")->alarmCount(), 0);
    view()->setEditble(false);

    // Showing another map closes every preview.
    view()->setMapScene(QString("10"));
    EXPECT_TRUE(view()->previews().isEmpty());

    // A hidden page opens none.
    p->hide();
    // The alarm is still accepted with 0 while the page is hidden; what is missing is the preview.
    EXPECT_EQ(view()->on_emapAlarm(camera(0), kMotion, 1, 0, true), 0);
    EXPECT_TRUE(view()->previews().isEmpty());
}

TEST_F(MapAlarmTest, AnInputAlarmBlinksOnItsStartFromTheRecorder)
{
    writeMaps({{"1", {camera(2) + "@100:100"}}});
    shownPage();
    onClick(mapTree()->item(0));
    CMapLabelItem *input = item("1", camera(2));
    // For an input, status 1 is the start; the 0 sent below ends it, whereas a 0 would start a
    // motion alarm.
    ASSERT_EQ(raise(kInput, 2, 1), "OK");
    ASSERT_TRUE(waitFor([&] { return blinking(input); }));
    EXPECT_FALSE(input->isStopping());
    ASSERT_EQ(raise(kInput, 2, 0), "OK");
    ASSERT_TRUE(waitFor([&] { return input->isStopping(); }));
}

TEST_F(MapAlarmTest, AnAlarmDuringAChannelDragIsDropped)
{
    writeMaps({{"1", {camera(0) + "@100:100"}}});
    CEMapWidget *p = shownPage();
    onClick(mapTree()->item(0));
    // The channel rows appear some time after login. The second one is used next, so at least two
    // must be there.
    ASSERT_TRUE(waitFor([&] { return deviceItem(ModelDeviceTree, m_device)
                                     && deviceItem(ModelDeviceTree, m_device)->rowCount() >= 2; }));
    p->onChannelItemLClicked(deviceItem(ModelDeviceTree, m_device)->child(1)->index());

    // The same record is sent during the drag and again after it, so the second sending proves
    // that it is a valid alarm and that only the drag held back the first.
    Tulmo_LogInfo record{};
    record.logType = 1;
    record.subType = kMotion;
    record.deviceId = m_device;
    record.channel = 0;
    record.status = 0;
    // Both flags start with the value that fails the test, so a timer that never ran cannot pass
    // unnoticed.
    bool draggingThen = false;
    bool blinkedThen = true;
    // onChannelDraged() blocks for as long as the drag lasts, so the alarm has to come from a
    // timer that fires inside the drag's own event loop.
    QTimer::singleShot(200, p, [&] {
        draggingThen = p->isDragging();
        emit m_facade->alarmInfo(record);
        // The signal is delivered directly, so the item's state can be read right after the emit,
        // while the drag still runs.
        blinkedThen = blinking(item("1", camera(0)));
        // Escape ends the drag and lets the blocked call below return.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(p, &escape);
    });
    p->onChannelDraged(m_device, 1, 0);
    EXPECT_TRUE(draggingThen) << "the alarm came while the drag ran";
    EXPECT_FALSE(blinkedThen) << "and was dropped";
    EXPECT_FALSE(p->isDragging());
    emit m_facade->alarmInfo(record);
    EXPECT_TRUE(blinking(item("1", camera(0)))) << "after the drag it counts";
}

TEST_F(MapAlarmTest, AFrameLeftAtExitDoesNotStartTheFacadeAgain)
{
    writeMaps({{"1", {camera(0) + "@100:100"}}});
    shownPage();
    onClick(mapTree()->item(0));
    ASSERT_EQ(raise(kMotion, 0, 0), "OK");
    // The frame must really be playing, so that its destruction has a video to stop.
    ASSERT_TRUE(waitFor([&] { return preview(0) && preview(0)->windowStatusDisapley(); }));
    // The program ends the facade before its pages.
    CGlobalLogic::Uninstance();
    // Destroying the page also ends the playing frame. If that cleanup reached for the facade
    // through Instance(), it would create a new one, which the check below would notice.
    m_page.reset();
    EXPECT_FALSE(CGlobalLogic::exists());
    // The old facade is gone, so the fixture's pointer is set to a new one for the teardown.
    m_facade = CGlobalLogic::Instance();
}

TEST_F(MapAlarmTest, Screenshot)
{
    RealSkin skin(m_folder);
    writeMaps({{"1", {camera(0) + "@120:140", camera(1) + "@420:260", camera(2) + "@600:380"}}});
    CEMapWidget *p = shownPage();
    p->mapTree()->expandAll();
    onClick(mapTree()->item(0));
    ASSERT_EQ(raise(kMotion, 1, 0), "OK");
    ASSERT_TRUE(waitFor([&] { return preview(0) && preview(0)->windowStatusDisapley(); }));
    ASSERT_TRUE(drawsPictures(preview(0)));
    QTest::qWait(500); // a blink step and a few pictures more, for the eye only
    // The previews are windows of their own, so grabbing the page alone would miss them. The
    // rectangle takes in the screen from its left edge across the free strip to the end of the
    // page.
    const QRect both(0, 0, 340 + p->width(), p->height());
    saveShot(QGuiApplication::primaryScreen()->grabWindow(0, both.x(), both.y(), both.width(), both.height()),
             "map-alarm-preview.png");
    view()->setEditble(true);
    QTest::qWait(100);
    saveShot(QGuiApplication::primaryScreen()->grabWindow(0, both.x(), both.y(), both.width(), both.height()),
             "map-alarm-edit.png");
}
