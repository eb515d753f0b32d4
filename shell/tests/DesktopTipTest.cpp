#include <QAction>
#include <QScreen>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "MouseDrive.h"
#include "TempAppFolder.h"
#include "shell/CDesktopInfoTipWidget.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CMyCloudWidget.h"

namespace {

// Stands in for the models' unprocessed-alarm signal.
class AlarmCounter : public QObject
{
    Q_OBJECT
signals:
    void updateUnprocessedAlarmNum(int rows, int unprocessed);
};

} // namespace

TEST(DesktopTipTest, CountsUnprocessedAlarmsFromTheModels)
{
    tarvik::test::TempAppFolder folder;
    CDesktopInfoTipWidget tip;
    AlarmCounter models;
    QObject::connect(&models, &AlarmCounter::updateUnprocessedAlarmNum, &tip,
                     &CDesktopInfoTipWidget::onUpdateUnprocessedInfoNum);
    EXPECT_EQ(tip.objectName(), "DesktopInfoTipWidget");
    EXPECT_EQ(tip.countText(), "0");

    struct Step { int rows; int unprocessed; const char *text; QColor colour; bool running; };
    const Step steps[] = {
        {1, 1, "1", Qt::red, true},
        {5, 3, "3", Qt::red, true},
        {5, 0, "0", Qt::black, false},  // all marked processed
        {7, 2, "2", Qt::red, true},
        {0, 0, "0", Qt::black, false},  // list cleared
        {4, -1, "0", Qt::black, false},
    };
    for (const Step &s : steps) {
        emit models.updateUnprocessedAlarmNum(s.rows, s.unprocessed);
        EXPECT_EQ(tip.countText(), QString(s.text)) << s.unprocessed;
        EXPECT_EQ(tip.countColour(), s.colour) << s.unprocessed;
        // Without the skin's picture the movie is invalid and never runs; with it, it follows the count.
        if (tip.movie()->isValid())
            EXPECT_EQ(tip.movie()->state() == QMovie::Running, s.running) << s.unprocessed;
    }
}

TEST(DesktopTipTest, HideAndShowFromTheMenuAndTheTrayEntry)
{
    tarvik::test::TempAppFolder folder;
    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    QAction *entry = manager->alarmTipAction();
    ASSERT_NE(entry, nullptr); // the alarm tip is on by default
    CDesktopInfoTipWidget tip;
    tip.show();
    mouse::send(&tip, QEvent::MouseButtonPress, QPoint(5, 5), tip.mapToGlobal(QPoint(5, 5)), Qt::RightButton,
                Qt::RightButton);
    ASSERT_NE(tip.contextMenu(), nullptr);
    tip.contextMenu()->actions().first()->trigger();
    tip.contextMenu()->close();
    EXPECT_FALSE(tip.isVisible());
    EXPECT_FALSE(tip.isShown());
    EXPECT_EQ(entry->text(), "Show alarm tip");
    entry->trigger();
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(entry->text(), "Hide alarm tip");
}

TEST(DesktopTipTest, DoubleClickOpensTheAlarmListAndDraggingMovesTheTip)
{
    tarvik::test::TempAppFolder folder;
    CDesktopInfoTipWidget tip;
    tip.setFixedHeight(45);
    tip.move(200, 200);
    tip.show();
    QSignalSpy opened(&tip, &CDesktopInfoTipWidget::showFunction);
    mouse::send(&tip, QEvent::MouseButtonDblClick, QPoint(5, 5), tip.mapToGlobal(QPoint(5, 5)), Qt::RightButton,
                Qt::RightButton);
    EXPECT_EQ(opened.count(), 0);
    mouse::send(&tip, QEvent::MouseButtonDblClick, QPoint(5, 5), tip.mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                Qt::LeftButton);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toInt(), 12);

    const QPoint before = tip.pos();
    mouse::drag(&tip, QPoint(10, 10), {QPoint(30, -20)});
    EXPECT_EQ(tip.pos(), before + QPoint(30, -20));
}

// The tip sits by the desktop's top right unless the main window is there; then it lies over
// the window's free area, never on a control.
TEST(DesktopTipTest, PlacedClearOfTheWindowsControls)
{
    const QRect desktop(0, 0, 1920, 1080);
    const QSize tip(141, 64);
    const struct
    {
        QRect window, free;
        QPoint at;
    } cases[] = {
        {QRect(100, 200, 1200, 800), QRect(400, 205, 700, 75), QPoint(1739, 70)},  // the corner is clear
        {QRect(96, 54, 1728, 972), QRect(720, 59, 1000, 75), QPoint(1579, 64)},    // 90 % of the screen
        {QRect(0, 0, 1920, 1080), QRect(720, 5, 1100, 75), QPoint(1679, 10)},      // maximised
        {QRect(96, 54, 1728, 972), QRect(720, 59, 100, 75), QPoint(1739, 70)},     // no room: the corner
        {QRect(96, 54, 1728, 972), QRect(), QPoint(1739, 70)},                     // no free area known
    };
    for (const auto &c : cases)
        EXPECT_EQ(CDesktopInfoTipWidget::placement(desktop, tip, c.window, c.free), c.at) << c.window.width();
}

// It goes and comes back with the minimised window, and follows it until the operator drags it.
TEST(DesktopTipTest, FollowsTheWindowAndHidesWhileItIsMinimised)
{
    tarvik::test::TempAppFolder folder;
    QWidget window;
    window.setGeometry(0, 0, 1700, 900);
    auto *free = new QWidget(&window);
    free->setGeometry(600, 5, 900, 75);
    window.show();
    CDesktopInfoTipWidget tip;
    tip.setFixedSize(141, 64);
    tip.show();
    tip.followWindow(&window, free);
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    const QRect freeOnScreen(free->mapToGlobal(QPoint(0, 0)), free->size());
    EXPECT_EQ(tip.pos(), CDesktopInfoTipWidget::placement(screen, tip.size(), window.frameGeometry(), freeOnScreen));

    window.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(tip.isHidden()) << "gone with the window";
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(tip.isVisible()) << "back with it";

    tip.onSetAlarmTipWidget(); // the operator hid it
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(tip.isHidden()) << "a tip the operator hid stays hidden";
    tip.onSetAlarmTipWidget();

    mouse::drag(&tip, QPoint(10, 10), {QPoint(30, 20)});
    const QPoint dragged = tip.pos();
    EXPECT_TRUE(tip.placedByHand());
    window.move(50, 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(tip.pos(), dragged) << "it stays where the operator put it";
}

TEST(FuncWidgetManagerTest, PagesAreMadeOnceAndLiveSlotsAreFreedByReset)
{
    tarvik::test::TempAppFolder folder;
    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    QWidget *cloud = manager->getFuncWidget(FW_Cloud);
    ASSERT_NE(qobject_cast<CMyCloudWidget *>(cloud), nullptr);
    EXPECT_EQ(manager->getFuncWidget(FW_Cloud), cloud);
    EXPECT_EQ(cloud->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QWidget *tip = manager->getFuncWidget(FW_DesktopTip);
    EXPECT_NE(qobject_cast<CDesktopInfoTipWidget *>(tip), nullptr);
    EXPECT_EQ(manager->getFuncWidget(FW_DesktopTip), tip);
    EXPECT_EQ(manager->getFuncWidget(FW_Home), nullptr);

    auto *password = cloud->findChild<QLineEdit *>("lineEditPassword");
    ASSERT_NE(password, nullptr);
    password->setText("secret");
    EXPECT_NE(password->displayText(), "secret");

    manager->SetRealPlayWidgetShowed(2, true);
    EXPECT_TRUE(manager->IsRealPlayWidgetShowed(2));
    manager->resetFuncWidget(FW_Playback);
    EXPECT_TRUE(manager->IsRealPlayWidgetShowed(2));
    manager->resetFuncWidget(FW_RealPlay3);
    EXPECT_FALSE(manager->IsRealPlayWidgetShowed(2));
    manager->SetRealPlayWidgetShowed(9, true); // out of range: ignored
    EXPECT_FALSE(manager->IsRealPlayWidgetShowed(9));
}

#include "DesktopTipTest.moc"
