// The surface inside a cell and the four cell kinds: layout of the render target, status,
// mouse and fisheye input, title-strip controls and their signals.
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "SkinShots.h"
#include "StyleSheetCheck.h"
#include "TempAppFolder.h"
#include "VideoWnd/CMonitorWidget.h"
#include "VideoWnd/CPlayBackViewWidget.h"
#include "VideoWnd/CPlayViewWidget.h"
#include "VideoWnd/CTourViewWidget.h"
#include "VideoWnd/CVRToolWidget.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/QSubWidget.h"

namespace {

using tarvik::test::TempAppFolder;

// Joins a signal's arguments with commas, so that one string comparison checks their number, order
// and values, as in "0,100,50,0". An argument that QVariant cannot turn into text leaves an empty
// piece.
QString describe(const QList<QVariant> &args)
{
    QStringList parts;
    for (const QVariant &a : args)
        parts << a.toString();
    return parts.join(",");
}

// One layout to check on a surface of 400 x 300. The ratio is width divided by height, and
// expected is the render target's rectangle in surface coordinates.
struct LayoutCase
{
    int status;
    bool proportion;
    double ratio;
    QRect expected;
};

TEST(VideoSurfaceTest, RenderTargetKeepsItsRatioBelowTheTitle)
{
    // Status 1 keeps a title band of 20 pixels, which leaves 400 x 280. At 16:9 the picture is 400
    // / (16/9) = 225 high, the spare 55 halves to 27, and y is 20 + 27 = 47. At 4:3 the height
    // limits it: 280 * 4/3 = 373 wide, x = 27 / 2 = 13. Status 2 has no band, so 16:9 starts at 75
    // / 2 = 37. A ratio of 0, or the proportion switched off, fills the area.
    const LayoutCase cases[] = {
        {1, true, 16.0 / 9.0, {0, 47, 400, 225}}, {1, true, 0.0, {0, 20, 400, 280}},
        {1, false, 16.0 / 9.0, {0, 20, 400, 280}}, {1, true, 4.0 / 3.0, {13, 20, 373, 280}},
        {2, true, 16.0 / 9.0, {0, 37, 400, 225}}, {2, false, 1.0, {0, 0, 400, 300}},
        {2, true, 1.0, {50, 0, 300, 300}},
    };
    for (const LayoutCase &c : cases) {
        QSubWidget surface(nullptr, 0);
        surface.resize(400, 300);
        surface.setWndProportionEnable(c.proportion);
        surface.setWndProportion(c.ratio);
        surface.SetWndStatus(c.status);
        // The surface is not shown, and Qt holds back the resize event of a hidden widget until it
        // is. The setters must therefore lay out the render target themselves, at once.
        EXPECT_EQ(surface.frame()->geometry(), c.expected) << "status " << c.status << " ratio " << c.ratio;
    }
}

// A real ratio set while its switch is off is stored without effect. Turning the switch on applies
// the stored value, and later values then apply directly.
TEST(VideoSurfaceTest, RealRatioIsRememberedUntilEnabled)
{
    QSubWidget surface(nullptr, 0);
    surface.resize(400, 300);
    surface.setWndProportionEnable(true);
    surface.setWndRealProportion(1.0);
    EXPECT_DOUBLE_EQ(surface.wndProportion(), 0.0);
    surface.setWndRealProportionEnable(true);
    EXPECT_DOUBLE_EQ(surface.wndProportion(), 1.0);
    surface.setWndRealProportion(2.0);
    // Ratio 2.0 makes the picture 400 / 2 = 200 high. It is centred in the 280 pixels below the
    // title, so y is 20 + 40 = 60.
    EXPECT_EQ(surface.frame()->geometry(), QRect(0, 20 + (280 - 200) / 2, 400, 200));
}

TEST(VideoSurfaceTest, StatusDecidesTitleAndMode)
{
    QSubWidget surface(nullptr, 0);
    surface.resize(400, 300);
    // isVisible is true only when the ancestors are shown too, so without this call the check on
    // the title bar under status 1 would fail.
    surface.show();
    surface.SetWndStatus(1);
    EXPECT_TRUE(surface.isPlaying());
    EXPECT_TRUE(surface.titleBar()->isVisible());
    surface.SetWndStatus(3);
    EXPECT_FALSE(surface.titleBar()->isVisible());
    // Status 3 switches the render target to mode 1, and status 0 must bring it back to 0.
    EXPECT_EQ(surface.frame()->mode(), 1);
    surface.SetWndStatus(0);
    EXPECT_FALSE(surface.isPlaying());
    EXPECT_FALSE(surface.titleBar()->isVisible());
    EXPECT_EQ(surface.frame()->mode(), 0);
    // With status 0 the title is hidden, yet its 20 pixels stay reserved: the target keeps y = 20
    // and a height of 280.
    EXPECT_EQ(surface.frame()->geometry(), QRect(0, 20, 400, 280));
}

TEST(VideoSurfaceTest, OnlyTourCellsHideTheirRenderTarget)
{
    for (_WND_TYPE kind : {WND_TYPE_REALPLAY, WND_TYPE_PLAYBACK, WND_TYPE_DECODER, WND_TYPE_MAP, WND_TYPE_TOUR}) {
        QSubWidget surface(nullptr, 0);
        surface.initWndType(kind);
        // isHidden speaks of the render target itself. isVisible would be false for every kind
        // here, because the surface is not shown.
        EXPECT_EQ(surface.frame()->isHidden(), kind == WND_TYPE_TOUR) << "kind " << kind;
    }
}

TEST(VideoSurfaceTest, PressesMovesAndDragsBecomeSignals)
{
    // The index 3 given here is what the double-click signal has to carry at the end of the test.
    QSubWidget surface(nullptr, 3);
    surface.resize(400, 300);
    QSignalSpy action(&surface, &QSubWidget::action);
    QSignalSpy right(&surface, &QSubWidget::sig_rightBtnClick);
    QSignalSpy drag(&surface, &QSubWidget::sig_startDrag);
    QSignalSpy dbl(&surface, &QSubWidget::DoubleClickVideoWidget);

    // A right press is reported twice over, as the general action and as a right click.
    QTest::mousePress(&surface, Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_EQ(action.size(), 1);
    EXPECT_EQ(right.size(), 1);

    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(50, 50));
    // The event is built by hand so that it carries the left button as held. A move of one pixel
    // from the press must not count as a drag.
    QMouseEvent nearby(QEvent::MouseMove, QPoint(51, 50), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &nearby);
    EXPECT_EQ(drag.size(), 0);
    // These moves lie 30 and 70 pixels from the press point. Together they may give a single drag
    // signal, so a drag already reported has to be remembered until the button is released.
    for (int x : {80, 120}) {
        QMouseEvent far(QEvent::MouseMove, QPoint(x, 50), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&surface, &far);
    }
    EXPECT_EQ(drag.size(), 1) << "one drag per press";
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(120, 50));
    QTest::mouseDClick(&surface, Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_EQ(dbl.size(), 1);
    EXPECT_EQ(dbl.at(0).at(0).toInt(), 3);
}

TEST(VideoSurfaceTest, FisheyeInputIsRelativeToThePicture)
{
    TempAppFolder folder;
    QSubWidget surface(nullptr, 0);
    surface.resize(400, 300);
    surface.show();
    // The surface listens to this signal of its render target. Emitting it with a type other than
    // 0 switches the mouse handling to fisheye input.
    emit surface.frame()->sig_setVRFishType(1, 0, 0);
    // The first argument names the input: 0 press, 1 release, 2 move, 3 swipe, 4 wheel. Positions
    // follow in picture coordinates, which here means the surface's y less the 20 pixels of the
    // title band.
    QSignalSpy vr(surface.frame(), &CVideoFrame::sig_vrMouseEventType);

    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(5, 5)); // in the title band: outside
    EXPECT_EQ(vr.size(), 0);
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(5, 5));

    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(100, 70)); // (100, 50) in the picture
    ASSERT_EQ(vr.size(), 1);
    EXPECT_EQ(describe(vr.takeFirst()), "0,100,50,0");
    QMouseEvent move(QEvent::MouseMove, QPoint(110, 80), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &move);
    EXPECT_EQ(describe(vr.takeFirst()), "2,110,60,0");
    // Releasing sends two signals in a fixed order, first the swipe and then the release. The
    // swipe carries the distance from the press at (100, 70) to (120, 90), that is 20 and 20, and
    // not a position.
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(120, 90));
    ASSERT_EQ(vr.size(), 2);
    const QList<QVariant> swipe = vr.takeFirst();
    EXPECT_EQ(swipe.at(0).toInt(), 3);
    EXPECT_EQ(swipe.at(1).toInt(), 20);
    EXPECT_EQ(swipe.at(2).toInt(), 20);
    // The input positions do not determine this argument, so the test asks just that it is not
    // negative.
    EXPECT_GE(swipe.at(3).toInt(), 0);
    EXPECT_EQ(describe(vr.takeFirst()), "1,120,70,0");

    // The angle delta of 120 is passed on unchanged as the last argument, with the position turned
    // into (100, 50). Accepting the event keeps Qt from offering it to a parent widget as well.
    QWheelEvent wheel(QPointF(100, 70), QPointF(100, 70), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&surface, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(describe(vr.takeFirst()), "4,100,50,120");
}

TEST(VideoSurfaceTest, FisheyeControlsComeWithTheTypeAndGoWithoutIt)
{
    TempAppFolder folder;
    QSubWidget surface(nullptr, 0);
    surface.resize(400, 300);
    surface.show();
    emit surface.frame()->sig_setVRFishType(1, 0, 2);
    ASSERT_TRUE(surface.vrButton());
    ASSERT_TRUE(surface.vrTool());
    EXPECT_TRUE(surface.vrButton()->isVisible());
    // The tool bar exists as soon as the type is known but stays hidden until the button is
    // clicked.
    EXPECT_FALSE(surface.vrTool()->isVisible());
    EXPECT_EQ(surface.vrButton()->size(), QSize(20, 20));
    EXPECT_EQ(surface.vrButton()->geometry().bottomLeft(), surface.frame()->geometry().bottomLeft());

    CVRToolWidget *tool = surface.vrTool();
    // The second and third arguments are the mount and the shape that the bar has to mark.
    // Comparing the pointer shows that the bar is updated in place, not built anew.
    emit surface.frame()->sig_setVRFishType(3, 1, 5); // another type: the bar stays, marks move
    EXPECT_EQ(surface.vrTool(), tool);
    EXPECT_EQ(tool->mount(), 1);
    EXPECT_EQ(tool->shape(), 5);

    surface.vrButton()->click();
    EXPECT_TRUE(tool->isVisible());
    QSignalSpy choice(surface.frame(), &CVideoFrame::sig_setVRMountAndShapeType);
    tool->onBtnClicked(16);
    ASSERT_EQ(choice.size(), 1);
    // A choice is reported as a pair, mount first and shape second, even if just one of them was
    // clicked for. Here the pair equals the marks set by the last type signal.
    EXPECT_EQ(describe(choice.at(0)), "1,5");

    // The surface is visible, so its resize event arrives within this call and the sizes can be
    // checked straight away.
    surface.resize(200, 150);
    EXPECT_EQ(surface.vrButton()->size(), QSize(10, 10)) << "narrow pictures get small controls";
    EXPECT_EQ(tool->height(), 20);

    // Type 0 takes both controls away and the getters return null. The pointer in tool must not be
    // used after this line.
    emit surface.frame()->sig_setVRFishType(0, 0, 0);
    EXPECT_EQ(surface.vrButton(), nullptr);
    EXPECT_EQ(surface.vrTool(), nullptr);
    EXPECT_EQ(surface.fishType(), 0);
}

// The fisheye button is a light ring on a translucent black back, readable over any picture;
// its rules are read without a word, in every state they name.
TEST(VideoSurfaceTest, TheFisheyeButtonWearsItsTranslucentBack)
{
    TempAppFolder folder;
    // The skin is built on the folder and has to be in place before the surface is styled.
    // Destruction runs in reverse, so the folder outlives both.
    tarvik::test::RealSkin skin(folder);
    QSubWidget surface(nullptr, 0);
    surface.resize(400, 300);
    surface.show();
    QStringList warnings;
    QImage normal, checked;
    {
        // The catcher has to exist before the button does, because style rules are parsed while
        // the widget is styled and painted. The inner block ends it before the checks run.
        tarvik::test::WarningCatcher catcher;
        emit surface.frame()->sig_setVRFishType(1, 0, 2);
        ASSERT_TRUE(surface.vrButton());
        normal = surface.vrButton()->grab().toImage();
        surface.vrButton()->click();
        checked = surface.vrButton()->grab().toImage();
        warnings = catcher.warnings();
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_TRUE(tarvik::test::styleSheetWarnings(surface.styleSheet()).isEmpty());
    // The ring's picture leaves its corners clear: the back shows there, black and translucent.
    for (const QImage &look : {normal, checked}) {
        ASSERT_FALSE(look.isNull());
        const QColor corner = look.pixelColor(1, 1);
        EXPECT_GE(corner.alpha(), 200);
        EXPECT_LT(corner.alpha(), 255);
        // QColor::rgb() reports the top byte as 0xff whatever the alpha, so black reads
        // 0xff000000. The mask removes that byte before the comparison with 0.
        EXPECT_EQ(corner.rgb() & 0xffffff, 0u) << corner.name().toStdString();
    }
}

TEST(VideoSurfaceTest, HeldPictureIsACopyOfTheCallersPixels)
{
    QSubWidget surface(nullptr, 0);
    surface.initWndType(WND_TYPE_TOUR); // no render target over the picture
    surface.resize(40, 40);
    {
        // The picture is 6 x 6 pixels of three bytes, 108 bytes in all, with rows of 18 bytes and
        // no padding. Reading it with rows aligned to 4 bytes would need 120 bytes and run past
        // the end.
        QByteArray red(6 * 6 * 3, '\0');
        for (int i = 0; i < red.size(); i += 3)
            red[i] = char(255);
        surface.PaintOpen(reinterpret_cast<const uchar *>(red.constData()), 6, 6);
        // The pixels are blackened and then freed before the surface paints. Had it kept the
        // pointer, the grab below could not show red.
        red.fill('\0');
    }
    EXPECT_TRUE(surface.hasHeldPicture());
    const QImage shown = surface.grab().toImage();
    // The point (20, 20) is the middle of the surface and lies outside 6 x 6 pixels at the origin,
    // so the picture must also be scaled or centred to reach it.
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(255, 0, 0));
}

// ---- Cell kinds ----

class VideoCellTest : public ::testing::Test
{
protected:
    // As a fixture member, the folder exists before a test creates its cell and is removed after
    // the cell is gone.
    TempAppFolder folder;
};

TEST_F(VideoCellTest, FishModeListFollowsTheDevicesMode)
{
    CMonitorWidget cell(nullptr, 0, 6);
    QSignalSpy fish(&cell, &CVideoWidget::sig_ChangeFishMode);
    QComboBox *box = cell.fishModeBox();
    EXPECT_TRUE(box->isHidden());

    // The mode selects both the list and the entry in it. Mode 2 fills the box with four ceiling
    // modes and makes index 2 current, while mode 4 below gives a list with one wall mode.
    cell.SetFishEyeEnable(true, 2);
    EXPECT_FALSE(box->isHidden());
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->currentText(), "Ceil_2P");
    EXPECT_EQ(box->itemText(0), "Ceil_1O+3R");
    EXPECT_EQ(fish.size(), 0) << "refilling reports nothing";

    cell.SetFishEyeEnable(true, 4);
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->currentText(), "Wall_P180");
    // A mode of -1 hides the box even though the first argument is true. The unknown mode 7 shows
    // it, but empty.
    cell.SetFishEyeEnable(true, -1);
    EXPECT_TRUE(box->isHidden());
    cell.SetFishEyeEnable(true, 7);
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->count(), 0);

    // Mode 0 brings back the list of four, so that index 3 exists. The single signal counted
    // afterwards also shows that none of the refills above reported anything.
    cell.SetFishEyeEnable(true, 0);
    box->setCurrentIndex(3);
    ASSERT_EQ(fish.size(), 1);
    EXPECT_EQ(fish.at(0).at(1).toInt(), 3);
}

TEST_F(VideoCellTest, ProportionSetByTheProgramDoesNotActivateTheCell)
{
    CMonitorWidget cell(nullptr, 0, 6);
    QSignalSpy activate(&cell, &CVideoWidget::sig_activWnd);
    QSignalSpy proportion(&cell, &CVideoWidget::sig_ChangeProtortion);

    cell.OnChangeProportion(1);
    EXPECT_EQ(proportion.size(), 1);
    EXPECT_EQ(activate.size(), 0);

    // QComboBox sends the same change signal for a call as for a click, so the cell has to note
    // for itself when the program makes the change. Without such a note this counts as the
    // operator's.
    cell.proportionBox()->setCurrentIndex(2); // the operator's choice
    EXPECT_EQ(proportion.size(), 2);
    EXPECT_EQ(activate.size(), 1);

    // Already showing the item: nothing changes and the mark stays for the next change.
    cell.OnChangeProportion(2);
    cell.proportionBox()->setCurrentIndex(3);
    EXPECT_EQ(proportion.size(), 3);
    EXPECT_EQ(activate.size(), 1);
}

TEST_F(VideoCellTest, TitleButtonsActivateTheirCellFirst)
{
    CMonitorWidget cell(nullptr, 0, 6);
    // All handlers write into one list, because separate spies could count the signals but not
    // show their order across each other.
    QStringList order;
    QObject::connect(&cell, &CVideoWidget::sig_activWnd, [&](void *h) {
        order << (h == cell.GetFrameHWND() ? "active" : "other");
    });
    QObject::connect(&cell, &CVideoWidget::sig_OnBtnClick,
                     [&](void *, Btn_Type_EX b) { order << QString("button %1").arg(int(b)); });
    QObject::connect(&cell, &CMonitorWidget::sig_onPtzClicked, [&] { order << "ptz"; });
    QObject::connect(&cell, &CVideoWidget::sig_colorBtnClicked, [&] { order << "colour"; });
    // click() works on buttons that are not on screen, so the cell need not be shown.
    for (QToolButton *b : {cell.recordButton(), cell.captureButton(), cell.audioButton(), cell.ptzButton(),
                           cell.colorButton(), cell.closeButton()})
        b->click();
    // Record, capture, audio and close share one signal with the numbers 1, 2, 3 and 0. The ptz
    // and colour buttons have signals of their own, and activation precedes each of the six.
    EXPECT_EQ(order.join(";"), "active;button 1;active;button 2;active;button 3;active;ptz;active;colour;active;button 0");
    EXPECT_FALSE(cell.colorButton()->isHidden()) << "the colour panel is reached through it";
    EXPECT_FALSE(cell.proportionBox()->isHidden());
}

TEST_F(VideoCellTest, MessagesAndResetTouchOnlyWhatTheyName)
{
    CMonitorWidget cell(nullptr, 0, 6);
    cell.SetWndMessage(WND_MSG_TITLE, 0, "Lobby");
    EXPECT_EQ(cell.titleLabel()->text(), "Lobby");
    cell.SetWndMessage(WND_MSG_TEXT, 0, "No video");
    EXPECT_EQ(cell.surface()->message(), "No video");
    // These two message kinds must leave both the title and the surface text as they were.
    cell.SetWndMessage(WND_MSG_UNUSED, 5, "x");
    cell.SetWndMessage(WND_MSG_PROGRESS, 5, "y");
    EXPECT_EQ(cell.titleLabel()->text(), "Lobby");
    EXPECT_EQ(cell.surface()->message(), "No video");

    cell.SetBtnCheck(BTN_RECORD, true);
    cell.ResetWindow();
    EXPECT_EQ(cell.titleLabel()->text(), "");
    EXPECT_TRUE(cell.recordButton()->isChecked()) << "a live cell keeps its record state";
}

TEST_F(VideoCellTest, DropsAskForActivationOnlyForChannels)
{
    CMonitorWidget cell(nullptr, 0, 6);
    QStringList order;
    QObject::connect(&cell, &CVideoWidget::sig_activWnd, [&](void *) { order << "active"; });
    QObject::connect(&cell, &CVideoWidget::sig_openVideoByDrag,
                     [&](void *h, long d, int c) { order << QString("open %1 %2 %3").arg(h == cell.GetFrameHWND()).arg(d).arg(c); });
    QObject::connect(&cell, &CVideoWidget::sig_changeWndByDrag,
                     [&](void *, int w) { order << QString("change %1").arg(w); });
    // Dropping a channel activates the cell before asking to open device 12, channel 0. Exchanging
    // windows sends its request without activation.
    emit cell.surface()->frame()->sig_openVideoByDrag(12, 0);
    emit cell.surface()->frame()->sig_changeWndByDrag(7);
    EXPECT_EQ(order.join(";"), "active;open 1 12 0;change 7");
}

TEST_F(VideoCellTest, ActivationRepaintsOnlyOnChange)
{
    CMonitorWidget cell(nullptr, 0, 6);
    cell.OnActive(true, false);
    EXPECT_TRUE(cell.isActive());
    EXPECT_TRUE(cell.surface()->isActive());
    // The surface is switched off behind the cell's back. If the repeated call reached it, it
    // would turn active again, so its staying off proves that the cell stopped early.
    cell.surface()->setActive(false, false);
    cell.OnActive(true, true); // already active: nothing reaches the surface
    EXPECT_FALSE(cell.surface()->isActive());
}

TEST_F(VideoCellTest, PlaybackCellsOfferSnapshotAndAudioOnly)
{
    CPlayBackViewWidget cell(nullptr, 0, 6, WND_TYPE_PLAYBACK);
    cell.show();
    cell.SetWndStatus(1);
    EXPECT_FALSE(cell.captureButton()->isHidden());
    EXPECT_FALSE(cell.audioButton()->isHidden());
    EXPECT_TRUE(cell.closeButton()->isHidden());
    cell.SetBtnCheck(BTN_AUDIO, true);
    EXPECT_TRUE(cell.audioButton()->isChecked());
    // Resetting a playback cell releases the audio button, whereas a live cell keeps its record
    // button checked.
    cell.ResetWindow();
    EXPECT_FALSE(cell.audioButton()->isChecked());

    CPlayBackViewWidget other(nullptr, 0, 6, WND_TYPE_DECODER);
    EXPECT_TRUE(other.captureButton()->isHidden());
    EXPECT_TRUE(other.audioButton()->isHidden());
}

TEST_F(VideoCellTest, DecoderAndMapCellsGiveTheWholeSurfaceToThePicture)
{
    for (_WND_TYPE kind : {WND_TYPE_DECODER, WND_TYPE_MAP}) {
        CPlayViewWidget cell(nullptr, 0, 6, kind);
        cell.resize(300, 200);
        cell.show();
        // Events are processed once so that the layout can give the surface its size before the
        // status places the picture.
        QTest::qWait(1);
        cell.SetWndStatus(1);
        const QSize surface = cell.surface()->size();
        // The target starts at y = 0 even with status 1, where a plain surface would keep 20
        // pixels for the title.
        EXPECT_EQ(cell.surface()->frame()->geometry(), QRect(QPoint(0, 0), surface)) << "kind " << kind;
        EXPECT_FALSE(cell.surface()->frame()->isHidden());
        cell.SetWndMessage(WND_MSG_SPEED, 2, "fast");
        EXPECT_EQ(cell.surface()->message(), "");
    }
}

TEST_F(VideoCellTest, TourCellsShowCloseOnlyWhileActive)
{
    CTourViewWidget cell(nullptr, 0, 5, WND_TYPE_TOUR);
    cell.OnActive(true, false);
    EXPECT_FALSE(cell.titleStrip()->isHidden());
    cell.OnActive(false, false);
    EXPECT_TRUE(cell.titleStrip()->isHidden());
    QSignalSpy clicked(&cell, &CVideoWidget::sig_OnBtnClick);
    // The strip is hidden by now, but click() depends on the button being enabled and not on its
    // being visible, so the signal still comes.
    cell.closeButton()->click();
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).at(1).value<Btn_Type_EX>(), BTN_CLOSE);
}

} // namespace
