// The small widgets of the live page: tool button panel, system state bar, view name dialog
// and monitor tool bar.
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <cmath>
#include <cstring>
#include <unistd.h>

#include "TempAppFolder.h"
#include "VideoWnd/CAddViewProjectDlg.h"
#include "VideoWnd/CMonitorToolBar.h"
#include "VideoWnd/CSystemState.h"
#include <QTest>
#include "VideoWnd/CVToolBtnPanel.h"
#include "core/CMainIni.h"
#include "facade/CGlobalLogic.h"
#include "widgets/FancyMessageBox.h"

#include <gtest/gtest.h>

using namespace tarvik::test;

namespace {

QString notice() { return FancyMessageBox::Instance()->text(); }
void clearNotice() { FancyMessageBox::Instance()->setText(QString()); }

TEST(ToolBtnPanelTest, SplitButtonsAskForTheirCountUnlessTheModeIsLocked)
{
    TempAppFolder folder;
    int counts[] = {1, 4, 6, 8, 9, 16, 25};
    CVToolBtnPanel panel(counts, 7, nullptr, 0);
    QSignalSpy changed(&panel, &CVToolBtnPanel::changeWindowMode);
    CMainIni::SetForbidChange(false);
    panel.splitGroup()->button(9)->click();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 9);

    CMainIni::SetForbidChange(true);
    clearNotice();
    panel.splitGroup()->button(16)->click();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(notice(), "Cannot change window mode");
    CMainIni::SetForbidChange(false);
}

TEST(ToolBtnPanelTest, OnlyLivePanelsHaveFunctionsAndTheTourSelector)
{
    TempAppFolder folder;
    int decoder[] = {1, 4, 6, 8, 9, 16, 25, 36, 64};
    CVToolBtnPanel wall(decoder, 9, nullptr, 2);
    wall.show();
    EXPECT_EQ(wall.functionGroup(), nullptr);
    EXPECT_EQ(wall.tourButton(), nullptr);
    EXPECT_FALSE(wall.tourGroupSelector()->isVisible());
    EXPECT_NE(wall.splitGroup()->button(64), nullptr);

    int live[] = {1, 4, 25};
    CVToolBtnPanel page(live, 3, nullptr, 0);
    page.show();
    EXPECT_TRUE(page.tourGroupSelector()->isVisible());
    QSignalSpy functions(&page, &CVToolBtnPanel::triggerFunction);
    page.functionGroup()->button(1)->click();
    page.tourButton()->click();
    ASSERT_EQ(functions.count(), 2);
    EXPECT_EQ(functions[0][0].toInt(), 1);
    EXPECT_EQ(functions[1][0].toInt(), 2);

    // A running tour locks its group.
    emit page.updateTourStatus(true);
    EXPECT_FALSE(page.tourGroupSelector()->isEnabled());
    emit page.updateTourStatus(false);
    EXPECT_TRUE(page.tourGroupSelector()->isEnabled());
}

TEST(ToolBtnPanelTest, TourGroupReloadKeepsTheIndexWhileItFits)
{
    TempAppFolder folder;
    CGlobalLogic *facade = CGlobalLogic::Instance();
    ASSERT_GT(facade->userLogin("admin", "", 0, ""), 0);
    int counts[] = {1, 4};
    {
        CVToolBtnPanel panel(counts, 2, nullptr, 0);
        const auto addGroup = [&](const char *name) {
            Tulmo_TourGroupInfo group{};
            std::strcpy(group.name, name);
            return facade->appendTourGroup(&group);
        };
        panel.updateTourTask();
        EXPECT_EQ(panel.tourGroupSelector()->count(), 1);
        EXPECT_EQ(panel.getTourGroupID(), -1);
        const int first = addGroup("Gates");
        const int second = addGroup("Yard");
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        panel.updateTourTask();
        ASSERT_EQ(panel.tourGroupSelector()->count(), 3);
        EXPECT_EQ(panel.tourGroupSelector()->itemText(1), "Gates");
        panel.tourGroupSelector()->setCurrentIndex(2);
        EXPECT_EQ(panel.getTourGroupID(), second);

        facade->removeTourGroup(first);
        panel.updateTourTask();
        EXPECT_EQ(panel.tourGroupSelector()->currentIndex(), 0) << "index 2 is gone: ALL";
        panel.tourGroupSelector()->setCurrentIndex(1);
        addGroup("Roof");
        facade->removeTourGroup(second);
        panel.updateTourTask();
        EXPECT_EQ(panel.tourGroupSelector()->currentIndex(), 1) << "kept, though another group stands there";
        EXPECT_EQ(panel.tourGroupSelector()->currentText(), "Roof");
    }
    CGlobalLogic::Uninstance();
}

TEST(SystemStateTest, ReadsItsOwnProcessAndRefusesAMissingOne)
{
    float cpu = -1;
    unsigned long memory = 12345;
    ASSERT_TRUE(GetCpuMem(cpu, memory, int(getpid())));
    EXPECT_GT(memory, 0u);
    EXPECT_LT(memory, 100000u);
    EXPECT_GE(cpu, 0.0f);
    EXPECT_EQ(CSystemState::getMemoryStatus() / 64, memory / 64) << "the same measurement, give or take";

    cpu = -1;
    memory = 12345;
    EXPECT_FALSE(GetCpuMem(cpu, memory, 0x7ffffff0));
    EXPECT_EQ(cpu, -1.0f) << "outputs untouched on failure";
    EXPECT_EQ(memory, 12345u);
}

// The bar shows what the last interval cost: a process that worked hard at start-up and is
// quiet now shows little, whatever its average since start-up.
TEST(SystemStateTest, TheLoadIsThatOfTheLastInterval)
{
    const struct
    {
        double before, now, seconds;
        float load;
    } cases[] = {
        {100.0, 100.05, 1.0, 5.0f},  // 50 ms of processor time in a second
        {10.0, 12.5, 1.0, 250.0f},   // three threads busy for most of the second
        {10.0, 10.5, 2.0, 25.0f},    // a late timer: the real interval counts
        {-1.0, 12.0, 1.0, -1.0f},    // no earlier reading yet
        {5.0, 6.0, 0.0, -1.0f},      // no time passed
        {5.0, 4.0, 1.0, -1.0f},      // a reading of another process
    };
    for (const auto &c : cases)
        EXPECT_NEAR(CSystemState::intervalLoad(c.before, c.now, c.seconds), c.load, 1e-3) << c.before << " " << c.now;

    double first = -1, second = -1;
    unsigned long kb = 0;
    ASSERT_TRUE(GetProcessUsage(first, kb, int(getpid())));
    EXPECT_GT(kb, 1024u);
    volatile double sink = 0;
    for (int i = 0; i < 20000000; ++i)
        sink = sink + i * 0.5;
    ASSERT_TRUE(GetProcessUsage(second, kb, int(getpid())));
    EXPECT_GT(second, first) << "the work was counted";

    // The bar itself fills in once it has two readings to compare.
    CSystemState state(nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (int i = 0; i < 200000; ++i)
            sink = sink + i; // keeps the load above nothing
        return !state.cpuValue()->text().isEmpty();
    }, 20000)) << "the load is shown";
    EXPECT_FALSE(state.memoryValue()->text().isEmpty());
}

TEST(SystemStateTest, ShowsLoadAndMemoryWithTheLimitColour)
{
    CSystemState state(nullptr);
    const struct
    {
        float cpu;
        unsigned long memory;
        const char *cpuText;
        const char *memoryText;
        QColor colour;
    } steps[] = {
        {12.5f, 899, "12.50 %", "899 Mb", Qt::black},
        {3.0f, 900, "3.00 %", "900 Mb", QColor(255, 0, 0)},
        {0.0f, 500, "3.00 %", "900 Mb", QColor(255, 0, 0)}, // a load of 0 changes nothing
        {7.0f, 0, "3.00 %", "900 Mb", QColor(255, 0, 0)},   // below 1 MB: nothing
        {std::nanf(""), 400, "nan %", "400 Mb", Qt::black},
    };
    for (const auto &s : steps) {
        state.showState(s.cpu, s.memory);
        EXPECT_EQ(state.cpuValue()->text(), s.cpuText) << s.memory;
        EXPECT_EQ(state.memoryValue()->text(), s.memoryText) << s.memory;
        EXPECT_EQ(state.memoryValue()->palette().color(QPalette::WindowText), s.colour) << s.memory;
    }
}

TEST(ViewProjectDialogTest, NamesAreCheckedInOrderAndByteLength)
{
    const QString letters64(64, 'a');
    const struct
    {
        QString name;
        const char *notice; // null: accepted
    } cases[] = {
        {"", "Input view name!"},
        {letters64 + "a", "View name Maximum character limit is 64"},
        {letters64 + "'", "View name Maximum character limit is 64"},
        {"Gate's", "View name can't contains American single quotes!"},
        {QString(33, QChar(0x00e9)), "View name Maximum character limit is 64"}, // 66 bytes
        {letters64, nullptr},
        {"  ", nullptr},
    };
    for (const auto &c : cases) {
        CAddViewProjectDlg dialog(nullptr);
        QSignalSpy saved(&dialog, &CAddViewProjectDlg::viewSaved);
        dialog.show();
        dialog.nameField()->setText(c.name);
        clearNotice();
        dialog.saveButton()->click();
        if (c.notice) {
            EXPECT_EQ(notice(), c.notice) << c.name.toStdString();
            EXPECT_EQ(saved.count(), 0);
            EXPECT_TRUE(dialog.isVisible());
        } else {
            ASSERT_EQ(saved.count(), 1) << c.name.toStdString();
            EXPECT_EQ(saved[0][0].toString(), c.name) << "kept as typed";
            EXPECT_FALSE(dialog.isVisible());
        }
    }
    CAddViewProjectDlg dialog(nullptr);
    QSignalSpy saved(&dialog, &CAddViewProjectDlg::viewSaved);
    dialog.show();
    dialog.nameField()->setText("North");
    dialog.cancelButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(dialog.objectName(), "BoxDialog_CAddViewProjectDlg");
}

TEST(MonitorToolBarTest, WindowCountsAndButtonStates)
{
    CMonitorToolBar bar(nullptr);
    QSignalSpy pages(&bar, &CMonitorToolBar::changePageNum), buttons(&bar, &CMonitorToolBar::wndBtnClicked);
    bar.windowAction(36)->trigger();
    bar.splitButton(8)->click();
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(pages[0][0].toInt(), 36);
    EXPECT_EQ(pages[1][0].toInt(), 8);

    for (Btn_Type_EX code : {BTN_CLOSE, BTN_CAPTURE, BTN_RECORD, BTN_AUDIO})
        bar.button(code)->click();
    ASSERT_EQ(buttons.count(), 4);
    EXPECT_EQ(buttons[0][0].value<Btn_Type_EX>(), BTN_CLOSE);
    EXPECT_EQ(buttons[1][0].value<Btn_Type_EX>(), BTN_CAPTURE);
    EXPECT_EQ(buttons[2][0].value<Btn_Type_EX>(), BTN_RECORD);
    EXPECT_EQ(buttons[3][0].value<Btn_Type_EX>(), BTN_AUDIO);
    bar.OnWndBtnClicked(); // no sender
    EXPECT_EQ(buttons.count(), 4);

    bar.setWndBtnState(BTN_AUDIO, 0);
    bar.setWndBtnState(BTN_AUDIO, 5);
    EXPECT_TRUE(bar.button(BTN_AUDIO)->isChecked());
    const bool recording = bar.button(BTN_RECORD)->isChecked();
    bar.setWndBtnState(BTN_CAPTURE, 1);
    EXPECT_EQ(bar.button(BTN_RECORD)->isChecked(), recording);

    bar.SetShowWndNo(4);
    EXPECT_TRUE(bar.splitButton(4)->isChecked());
    bar.SetShowWndNo(25);
    EXPECT_TRUE(bar.windowAction(25)->isChecked());
    EXPECT_FALSE(bar.splitButton(4)->isChecked());
    EXPECT_EQ(bar.checkedSplitButton(), bar.splitButton(4)) << "stays remembered";
    bar.SetShowWndNo(9);
    bar.SetShowWndNo(5);
    EXPECT_FALSE(bar.splitButton(9)->isChecked());

    bar.setWndToolBtnEnable(false);
    for (Btn_Type_EX code : {BTN_CLOSE, BTN_CAPTURE, BTN_RECORD, BTN_AUDIO})
        EXPECT_FALSE(bar.button(code)->isEnabled());
    EXPECT_FALSE(bar.soundButton()->isEnabled());
    EXPECT_TRUE(bar.moreButton()->isEnabled());
    EXPECT_TRUE(bar.splitButton(16)->isEnabled());
}

} // namespace
