// The PTZ panel and its parts: the direction pad, command buttons, the shared button painter,
// the panel's commands and the point tour dialog.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "VideoWnd/CCommandButton.h"
#include "VideoWnd/CPTZButtons.h"
#include "VideoWnd/CPointTourDialog.h"
#include "VideoWnd/CPtzCtrlPanel.h"
#include "VideoWnd/CToolButtonPainter.h"
#include "VideoWnd/PtzCommandTable.h"
#include "VideoWnd/VideoWndTypes.h"
#include "facade/CGlobalLogic.h"
#include "widgets/FancyMessageBox.h"

namespace {

using tarvik::test::TempAppFolder;

// Flattens the recorded signals into one string for comparison: arguments are joined by commas and
// emissions by semicolons, in the order sent. A press and a release of command 9 read "9,1;9,0",
// and an empty spy gives "".
QString pairs(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy) {
        QStringList values;
        for (const QVariant &a : args)
            values << a.toString();
        out << values.join(",");
    }
    return out.join(";");
}

// ---- Direction pad ----

TEST(PtzPadTest, RingsAreSymmetricAroundTheCentre)
{
    // The points run clockwise from the top in steps of 22.5 degrees, rounded to the nearest
    // pixel. Point 1 of the outer ring is 46 + 46 * sin 22.5 = 63.6 and 46 - 46 * cos 22.5 = 3.5,
    // so (64, 4). The first argument is only the radius: the ring of radius 20 is centred on (46,
    // 46) too.
    QPoint outer[16], inner[16];
    CPTZButtons::getPointFormCircle(46, 16, outer);
    CPTZButtons::getPointFormCircle(20, 16, inner);
    const QPoint expectedOuter[16] = {{46, 0},  {64, 4},  {79, 13}, {88, 28}, {92, 46}, {88, 64}, {79, 79}, {64, 88},
                                      {46, 92}, {28, 88}, {13, 79}, {4, 64},  {0, 46},  {4, 28},  {13, 13}, {28, 4}};
    const QPoint expectedInner[16] = {{46, 26}, {54, 28}, {60, 32}, {64, 38}, {66, 46}, {64, 54}, {60, 60}, {54, 64},
                                      {46, 66}, {38, 64}, {32, 60}, {28, 54}, {26, 46}, {28, 38}, {32, 32}, {38, 28}};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(outer[i], expectedOuter[i]) << "outer " << i;
        EXPECT_EQ(inner[i], expectedInner[i]) << "inner " << i;
    }
}

TEST(PtzPadTest, EachSectorSendsItsDirectionWhileHeld)
{
    CPTZButtons pad(nullptr);
    EXPECT_EQ(pad.size(), QSize(94, 91));
    QSignalSpy clicked(&pad, &CPTZButtons::clicked);
    struct
    {
        QPoint at;
        int command;
    } sectors[] = {{{46, 10}, PTZ_UP},    {{80, 46}, PTZ_RIGHT},      {{46, 82}, PTZ_DOWN},     {{10, 46}, PTZ_LEFT},
                   {{70, 22}, PTZ_UP_RIGHT}, {{70, 70}, PTZ_DOWN_RIGHT}, {{22, 70}, PTZ_DOWN_LEFT}, {{22, 22}, PTZ_UP_LEFT}};
    for (const auto &sector : sectors) {
        auto *button = qobject_cast<CCommandButton *>(pad.childAt(sector.at));
        ASSERT_TRUE(button) << sector.at.x() << "," << sector.at.y();
        // The same coordinates serve for finding the sector on the pad and for pressing inside the
        // button that was found.
        QTest::mousePress(button, Qt::LeftButton, {}, sector.at);
        QTest::mouseRelease(button, Qt::LeftButton, {}, sector.at);
        EXPECT_EQ(pairs(clicked), QString("%1,1;%1,0").arg(sector.command));
        clicked.clear();
    }

    auto *right = qobject_cast<CCommandButton *>(pad.childAt(80, 46));
    QTest::mousePress(right, Qt::RightButton, {}, QPoint(80, 46));
    QTest::mouseRelease(right, Qt::RightButton, {}, QPoint(80, 46));
    EXPECT_EQ(clicked.size(), 0) << "other mouse buttons send nothing";

    QWidget *centre = pad.childAt(46, 46);
    EXPECT_EQ(centre, pad.centreButton());
    QTest::mouseClick(centre, Qt::LeftButton, {}, QPoint(46, 46));
    EXPECT_EQ(clicked.size(), 0) << "the centre is disabled";
    // (2, 2) is about 62 pixels from the centre, well beyond the outer radius of 46.
    EXPECT_EQ(pad.childAt(2, 2), nullptr) << "corners outside the ring hit no sector";

    // Qt enables the children along with their parent unless they were disabled explicitly. The
    // centre has to stay off through such a round.
    pad.setEnabled(false);
    pad.setEnabled(true);
    EXPECT_FALSE(pad.centreButton()->isEnabled());
}

TEST(PtzPadTest, CheckableCommandButtonReportsItsNewState)
{
    CCommandButton button(nullptr);
    button.setCommand(9);
    button.setCheckable(true);
    button.resize(20, 20);
    // The two-number signal shares its name with the clicked(bool) of Qt's buttons, so the
    // overload has to be named.
    QSignalSpy clicked(&button, QOverload<int, int>::of(&CCommandButton::clicked));
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    // A press sends 1 whatever the state, while a release sends the state the button has just
    // taken. The first click checks the button and gives 9,1 and 9,1; the second unchecks it and
    // gives 9,1 and 9,0.
    EXPECT_EQ(pairs(clicked), "9,1;9,1;9,1;9,0");
}

TEST(PtzPadTest, PainterDrawsEveryButtonSunken)
{
    EXPECT_EQ(CToolButtonPainter::Instance(), CToolButtonPainter::Instance());
    QToolButton button;
    button.setCheckable(true);
    QStyleOptionToolButton option;
    // The button is neither pressed nor checked here, so Sunken comes from the painter and not
    // from the button's state.
    CToolButtonPainter::Instance()->initStyleOption(&button, &option);
    EXPECT_TRUE(option.state & QStyle::State_Sunken);
    EXPECT_TRUE(option.state & QStyle::State_Raised);
    EXPECT_FALSE(option.state & QStyle::State_On);
    EXPECT_EQ(option.activeSubControls, QStyle::SC_ToolButton);

    button.setChecked(true);
    // The same option is passed in again, so Raised has to be removed and not merely left unset.
    CToolButtonPainter::Instance()->initStyleOption(&button, &option);
    EXPECT_TRUE(option.state & QStyle::State_On);
    EXPECT_TRUE(option.state & QStyle::State_Selected);
    EXPECT_FALSE(option.state & QStyle::State_Raised);

    button.setText("Rec");
    CToolButtonPainter::Instance()->initStyleOption(&button, &option);
    EXPECT_EQ(option.toolButtonStyle, Qt::ToolButtonTextOnly) << "text without icon";
}

// ---- Panel ----

class PtzPanelTest : public ::testing::Test
{
protected:
    // Declared before the panel, so the folder exists when the panel is built and is removed only
    // after the panel is gone.
    TempAppFolder folder;
    CPtzCtrlPanel panel{nullptr};
};

TEST_F(PtzPanelTest, LensButtonsSendTheirCommandsOnPressAndRelease)
{
    QSignalSpy ptz(&panel, &CPtzCtrlPanel::ptzContral);
    // Lens commands follow the same rule as the direction pad: 1 while held, 0 on release.
    for (int command : {PTZ_ZOOM_REDUCE, PTZ_ZOOM_ADD, PTZ_FOCUS_REDUCE, PTZ_FOCUS_ADD, PTZ_IRIS_ADD, PTZ_IRIS_REDUCE}) {
        CCommandButton *button = panel.lensButton(command);
        ASSERT_TRUE(button) << command;
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        EXPECT_EQ(pairs(ptz), QString("%1,1;%1,0").arg(command));
        ptz.clear();
    }
    EXPECT_EQ(panel.lensButton(PTZ_IRIS_REDUCE)->toolTip(), "IrisReduce");
}

TEST_F(PtzPanelTest, SpeedPresetsAndToursCarryTheirNumbers)
{
    QSignalSpy ptz(&panel, &CPtzCtrlPanel::ptzContral);
    EXPECT_EQ(panel.speedSlider()->value(), 5);
    panel.speedSlider()->setValue(8);
    EXPECT_EQ(panel.speedValueLabel()->text(), "8");
    EXPECT_EQ(panel.presetCombo()->currentText(), "1");
    EXPECT_EQ(panel.presetCombo()->itemText(panel.presetCombo()->count() - 1), "255");
    EXPECT_EQ(panel.cruiseCombo()->itemText(panel.cruiseCombo()->count() - 1), "32");
    panel.presetCombo()->setCurrentText("255");
    panel.cruiseCombo()->setCurrentText("32");
    for (int i = 0; i < 3; ++i)
        panel.presetButton(i)->click();
    panel.tourButton(0)->click();
    panel.tourButton(1)->click();
    // The slider sends its command as soon as its value changes, but choosing a preset or a tour
    // sends nothing. The combo values go out only with the clicks: 14 to 16 carry preset 255, and
    // 17 and 18 carry tour 32.
    EXPECT_EQ(pairs(ptz), "24,8;14,255;15,255;16,255;17,32;18,32");
}

TEST_F(PtzPanelTest, DisablingLeavesPresetsAndToursUsable)
{
    // Qt treats the children of a disabled widget as disabled as well, so the panel has to switch
    // off its pad, lens buttons and slider one by one for the preset and tour controls to stay
    // usable.
    panel.setEnabled(false);
    EXPECT_FALSE(panel.directionPad()->isEnabled());
    EXPECT_FALSE(panel.lensButton(PTZ_ZOOM_ADD)->isEnabled());
    EXPECT_FALSE(panel.speedSlider()->isEnabled());
    EXPECT_TRUE(panel.presetCombo()->isEnabled());
    EXPECT_TRUE(panel.presetButton(0)->isEnabled());
    EXPECT_TRUE(panel.tourButton(2)->isEnabled());
}

// A hidden panel never sees the release of a held button; the camera must not keep moving.
TEST_F(PtzPanelTest, HidingThePanelStopsHeldCommands)
{
    panel.show();
    QSignalSpy ptz(&panel, &CPtzCtrlPanel::ptzContral);
    auto *left = qobject_cast<CCommandButton *>(panel.directionPad()->childAt(10, 46));
    ASSERT_TRUE(left);
    QTest::mousePress(left, Qt::LeftButton, {}, QPoint(10, 46));
    QTest::mousePress(panel.lensButton(PTZ_ZOOM_ADD), Qt::LeftButton);
    EXPECT_EQ(panel.heldCommands().size(), 2);
    panel.hide();
    EXPECT_TRUE(panel.heldCommands().isEmpty());
    // The first two entries are the presses, so skipping them leaves the stops. They are sorted
    // because their order is not part of the rule.
    QStringList stops = pairs(ptz).split(";").mid(2);
    std::sort(stops.begin(), stops.end());
    EXPECT_EQ(stops.join(";"), "2,0;9,0");
    // The button must come up too, or it would still look held when the panel is shown again.
    EXPECT_FALSE(left->isDown());

    ptz.clear();
    panel.show();
    // The held commands were forgotten at the first hide, so a second one must not repeat their
    // stops.
    panel.hide();
    EXPECT_EQ(ptz.size(), 0) << "nothing held, nothing sent";
}

TEST_F(PtzPanelTest, SetTourOpensTheDialogOnTheChosenTour)
{
    panel.cruiseCombo()->setCurrentText("7");
    QString shownTour;
    // The handler has to be in place before the click, because the dialog is opened and closed
    // again within it. It returns true only for the tour dialog.
    tarvik::test::ModalAnswerer::instance().setDialogHandler([&](QWidget *dialog) {
        if (auto *tour = qobject_cast<CPointTourDialog *>(dialog)) {
            shownTour = tour->cruiseEdit()->text();
            tour->close();
            return true;
        }
        return false;
    });
    panel.tourButton(2)->click();
    // The handler refers to the local shownTour, so it must be removed before this test ends.
    tarvik::test::ModalAnswerer::instance().setDialogHandler({});
    EXPECT_EQ(shownTour, "7");
}

TEST_F(PtzPanelTest, ExtensionWidgetFollowsThePanel)
{
    QWidget extension;
    extension.resize(100, 40);
    panel.resize(220, 100);
    panel.setExtendWidget(&extension);
    EXPECT_EQ(extension.width(), panel.width());
    EXPECT_TRUE(extension.isHidden()) << "the extend toggle is off";
    // The extension shows only while the toggle is on and the panel itself is visible; either one
    // alone is not enough.
    panel.extendToggle()->setChecked(true);
    panel.show();
    EXPECT_TRUE(extension.isVisible());
    panel.move(100, 100);
    QTest::qWait(1);
    // QRect's bottom() is the last row inside the rectangle: for a panel covering rows 100 to 199
    // it is 199, not 200.
    EXPECT_EQ(extension.pos(), QPoint(panel.geometry().left(), panel.geometry().bottom()));
    panel.hide();
    EXPECT_FALSE(extension.isVisible());
    // The extension dies at the end of this test while the panel, a fixture member, lives a little
    // longer, so the panel has to let go of it first.
    panel.setExtendWidget(nullptr);
    extension.setParent(nullptr);
}

// ---- Point tour dialog ----

class PointTourDialogTest : public ::testing::Test
{
protected:
    // The message box is shared by the whole program and keeps its last text, even one set by an
    // earlier test.
    QString lastNotice() { return FancyMessageBox::Instance()->text(); }

    TempAppFolder folder;
    CPointTourDialog dialog{nullptr};
};

TEST_F(PointTourDialogTest, CommandsCarryTourPresetAndStay)
{
    QSignalSpy cruise(&dialog, &CPointTourDialog::cruiseControl);
    dialog.initDlg(32);
    dialog.presetCombo()->setCurrentText("255");
    dialog.stayEdit()->setText("99");
    dialog.addButton()->click();
    dialog.stayEdit()->setText("");
    // Only adding needs a stay time. Removing works with the field empty and sends 0 for it, and
    // clearing sends 0 for both preset and stay.
    dialog.removeButton()->click();
    dialog.clearButton()->click();
    EXPECT_EQ(pairs(cruise), "19,32,255,99;20,32,255,0;21,32,0,0");
    // Each value gets eight bits, which the largest preset, 255, just fills. The sum is 32 + 65280
    // + 6488064 = 6553376.
    EXPECT_EQ(packTourPoint(32, 255, 99), 32 | 255 << 8 | 99 << 16);
    EXPECT_FALSE(dialog.cruiseEdit()->isEnabled());
}

TEST_F(PointTourDialogTest, StayTimeBelowFiveIsRefused)
{
    QSignalSpy cruise(&dialog, &CPointTourDialog::cruiseControl);
    for (const char *stay : {"4", ""}) {
        dialog.stayEdit()->setText(stay);
        dialog.addButton()->click();
        EXPECT_EQ(lastNotice(), "Stay time must be more than 5 seconds");
    }
    dialog.stayEdit()->setText("5");
    dialog.addButton()->click();
    // One signal after three clicks: the two refused stay times sent nothing, and 5 is the lowest
    // value accepted.
    EXPECT_EQ(cruise.size(), 1);

    QLineEdit *stay = dialog.stayEdit();
    stay->clear();
    // Typed keys pass through the field's input check, which setText does not, so the typing rules
    // need real key events.
    QTest::keyClicks(stay, "0");
    EXPECT_EQ(stay->text(), "") << "no leading zero";
    QTest::keyClicks(stay, "995");
    EXPECT_EQ(stay->text(), "99") << "two digits at most";
}

// The notice tells what the device answered, not that a command was sent.
TEST_F(PointTourDialogTest, NoticesFollowTheResult)
{
    // Clears what an earlier test may have left, so that an empty text proves the click set no
    // notice.
    FancyMessageBox::Instance()->setText(QString());
    dialog.addButton()->click();
    EXPECT_EQ(lastNotice(), "") << "no notice before the answer";
    dialog.onCruiseResult(PTZ_TOUR_ADD_PRESET, 1);
    EXPECT_EQ(lastNotice(), "Add preset succeed");
    dialog.onCruiseResult(PTZ_TOUR_REMOVE_PRESET, 1);
    EXPECT_EQ(lastNotice(), "Delete preset succeed");
    // A result of 1 was reported as success above; a negative one is turned into its error text.
    dialog.onCruiseResult(PTZ_TOUR_CLEAR, -3);
    EXPECT_EQ(lastNotice(), CGlobalLogic::parseError(-3));
    EXPECT_NE(lastNotice(), "Clear preset succeed");
    dialog.onCruiseResult(PTZ_GOTO_PRESET, 1);
    EXPECT_EQ(lastNotice(), CGlobalLogic::parseError(-3)) << "other commands are not the dialog's";
}

// ---- The way out to TulmoClient ----

TEST(PtzCommandTableTest, PanelCommandsMapToClientCommands)
{
    struct
    {
        int panel, value;
        bool sent;
        int command, param;
    } rows[] = {
        {PTZ_UP, 1, true, 0, 0},          {PTZ_UP, 0, true, 0, 1},           {PTZ_IRIS_REDUCE, 1, true, 13, 0},
        {PTZ_GOTO_PRESET, 7, true, 19, 7}, {PTZ_SET_PRESET, 7, true, 17, 7},  {PTZ_DELETE_PRESET, 7, true, 18, 7},
        {PTZ_START_TOUR, 3, true, 28, 3},  {PTZ_STOP_TOUR, 3, true, 29, 3},   {PTZ_TOUR_ADD_PRESET, 5, true, 26, 5},
        {PTZ_TOUR_REMOVE_PRESET, 5, true, 27, 5}, {PTZ_TOUR_CLEAR, 5, true, 30, 5},
        {PTZ_SET_SPEED, 8, false, 0, 0},   {22, 1, false, 0, 0},              {-1, 1, false, 0, 0},
        {25, 1, false, 0, 0},
    };
    for (const auto &row : rows) {
        PtzClientCommand out;
        EXPECT_EQ(toClientPtzCommand(row.panel, row.value, &out), row.sent) << row.panel;
        // For a command that is not sent, only the return value counts; what out holds then is not
        // checked.
        if (row.sent) {
            EXPECT_EQ(out.command, row.command) << row.panel;
            EXPECT_EQ(out.param, row.param) << row.panel;
        }
    }
}

} // namespace
