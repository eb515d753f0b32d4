// PTZ panel commands travel grid -> display area -> (the page's part) -> facade -> TulmoClient
// and reach a simulated recorder, whose camera position, presets and tours change.
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "facade/tests/ModelFixture.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "widgets/FancyMessageBox.h"
#include "VideoWnd/CCommandButton.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CPTZButtons.h"
#include "VideoWnd/CPointTourDialog.h"
#include "VideoWnd/CPtzCtrlPanel.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/PtzCommandTable.h"

namespace {

using namespace tarvik::test;

constexpr int kChannel = 1;
constexpr int kWindow = 2;

// The panel is taken from a real display area, and two lambdas stand in for the live page. The
// display's ptzControl and cruiseControl signals are translated by toClientPtzCommand and passed
// to the facade. The tests press panel widgets and then read the outcome back from the simulated
// recorder through camera(), so what they check is the camera's state and not the signals sent on
// the way.
class PtzDevsimTest : public DevsimModelTest
{
protected:
    void SetUp() override
    {
        DevsimModelTest::SetUp();
        m_device = addSimulated(1);
        // A fatal failure here skips the test body, but gtest still runs TearDown, which copes
        // because resetting an empty m_display does nothing.
        ASSERT_GT(m_device, 0);
        // Window 2 shows channel 1, as live video would have it.
        TulmoTest_BindWindow(kWindow, m_device, kChannel, 0);
        m_display = std::make_unique<CDisplayWidget>(nullptr, WND_TYPE_REALPLAY, 0, 4);
        // Device and channel travel in one number, with the channel from bit 24 upwards. Device 1
        // with channel 1 gives 1 | 1 << 24 = 16777217, so the device id has to stay below 2^24.
        m_display->onOpenVideo(kWindow, m_device | (long(kChannel) << 24));
        m_display->setActionWnd(kWindow);
        // What the live page does with the panel's commands.
        QObject::connect(m_display.get(), &CDisplayWidget::ptzControl, [this](int command, int value) {
            // A speed change sends nothing by itself. It is remembered and goes out with each
            // later command.
            if (command == PTZ_SET_SPEED) {
                m_speed = value;
                return;
            }
            PtzClientCommand out;
            if (toClientPtzCommand(command, value, &out))
                m_facade->ptzControl(m_display->ptzWindow(), out.command, m_speed, out.param);
        });
        // Tour, preset and stay are packed into one parameter: tour 7, preset 4 and 12 seconds
        // give 7 | 4 << 8 | 12 << 16 = 787463. The connection is direct, so the answer is back in
        // the display, and its notice set, before the click returns.
        QObject::connect(m_display.get(), &CDisplayWidget::cruiseControl, [this](int command, int tour, int preset, int stay) {
            PtzClientCommand out;
            if (toClientPtzCommand(command, packTourPoint(tour, preset, stay), &out))
                m_display->onCruiseResult(command, m_facade->ptzControl(m_display->ptzWindow(), out.command, m_speed, out.param));
        });
        m_panel = m_display->grid()->ptzPanel();
        m_panel->show();
    }
    void TearDown() override
    {
        TulmoTest_BindWindow(kWindow, 0, 0, 0);
        // The lambdas use m_facade and end with their sender, so the display goes before the base
        // fixture is torn down. m_panel must not be used after this.
        m_display.reset();
        DevsimModelTest::TearDown();
    }
    // The simulated camera's state, e.g. "pan=8 tilt=0 zoom=0 presets=3 tours=7:3/5 running=0".
    QString camera() { return m_devsim.control(QString("ptz 1 %1").arg(kChannel)); }
    // Polls for up to 10 seconds, because a command shows in the camera's state only after a
    // delay. The match is on a substring, so a part that could be the start of a longer value
    // needs its trailing space: "presets=3 " does not match "presets=35".
    bool cameraShows(const QString &part) { return waitFor([&] { return camera().contains(part); }, 10000); }
    void hold(CCommandButton *button, const QPoint &at)
    {
        QTest::mousePress(button, Qt::LeftButton, {}, at);
        QTest::mouseRelease(button, Qt::LeftButton, {}, at);
    }

    long m_device = 0;
    // Must equal the slider's starting value of 5, since the panel reports the speed only when it
    // changes.
    int m_speed = 5;
    std::unique_ptr<CDisplayWidget> m_display;
    CPtzCtrlPanel *m_panel = nullptr;
};

TEST_F(PtzDevsimTest, DirectionsAndZoomMoveTheCameraAtThePanelsSpeed)
{
    ASSERT_TRUE(cameraShows("pan=0 tilt=0 zoom=0")) << camera().toStdString();
    m_panel->speedSlider()->setValue(8);
    auto *right = qobject_cast<CCommandButton *>(m_panel->directionPad()->childAt(80, 46));
    ASSERT_TRUE(right);
    hold(right, QPoint(80, 46));
    // One press and release moves the camera by the speed, so pan goes from 0 to 8.
    EXPECT_TRUE(cameraShows("pan=8 tilt=0")) << camera().toStdString();

    m_panel->speedSlider()->setValue(3);
    auto *up = qobject_cast<CCommandButton *>(m_panel->directionPad()->childAt(46, 10));
    hold(up, QPoint(46, 10));
    EXPECT_TRUE(cameraShows("pan=8 tilt=3")) << camera().toStdString();
    hold(m_panel->lensButton(PTZ_ZOOM_ADD), QPoint(5, 5));
    EXPECT_TRUE(cameraShows("zoom=3")) << camera().toStdString();
}

TEST_F(PtzDevsimTest, PresetsAreSetVisitedAndDeleted)
{
    m_panel->presetCombo()->setCurrentText("3");
    m_panel->presetButton(1)->click(); // Add Preset
    ASSERT_TRUE(cameraShows("presets=3 ")) << camera().toStdString();

    auto *left = qobject_cast<CCommandButton *>(m_panel->directionPad()->childAt(10, 46));
    hold(left, QPoint(10, 46));
    // The slider is untouched, so the speed is 5 and a step left from 0 wraps to 360 - 5 = 355.
    ASSERT_TRUE(cameraShows("pan=355")) << camera().toStdString();
    // Preset 3 was stored at pan 0, before the step left, so the jump has to undo that step.
    m_panel->presetButton(0)->click(); // Jump Preset
    EXPECT_TRUE(cameraShows("pan=0 ")) << camera().toStdString();

    m_panel->presetButton(2)->click(); // Reduce Preset
    EXPECT_TRUE(cameraShows("presets= ")) << camera().toStdString();
}

TEST_F(PtzDevsimTest, ToursAreEditedStartedAndStopped)
{
    m_panel->presetCombo()->setCurrentText("4");
    m_panel->presetButton(1)->click();
    ASSERT_TRUE(cameraShows("presets=4 "));

    CPointTourDialog *dialog = m_panel->pointTourDialog();
    // Sets the tour number directly, without opening the dialog through the panel's button.
    dialog->initDlg(7);
    dialog->presetCombo()->setCurrentText("4");
    dialog->stayEdit()->setText("12");
    dialog->addButton()->click();
    ASSERT_TRUE(cameraShows("tours=7:4/12")) << camera().toStdString();
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Add preset succeed");

    m_panel->cruiseCombo()->setCurrentText("7");
    m_panel->tourButton(0)->click();
    EXPECT_TRUE(cameraShows("running=7")) << camera().toStdString();
    m_panel->tourButton(1)->click();
    EXPECT_TRUE(cameraShows("running=0")) << camera().toStdString();

    dialog->clearButton()->click();
    EXPECT_TRUE(cameraShows("tours= ")) << camera().toStdString();
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Clear preset succeed");
}

// A device that is gone: the tour edit is not sent, and the notice says why.
TEST_F(PtzDevsimTest, TourNoticeShowsTheFailure)
{
    m_devsim.kill();
    // The loss is noticed only after a while. A click before the device counts as offline could
    // get an answer other than -3.
    ASSERT_TRUE(waitOnline(m_device, false, 20000));
    CPointTourDialog *dialog = m_panel->pointTourDialog();
    dialog->clearButton()->click();
    EXPECT_EQ(FancyMessageBox::Instance()->text(), CGlobalLogic::parseError(-3));
}

} // namespace
