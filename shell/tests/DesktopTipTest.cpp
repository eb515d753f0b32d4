#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "MouseDrive.h"
#include "TempAppFolder.h"
#include "shell/CCaptureDialog.h"
#include "shell/CDesktopInfoTipWidget.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CMyCloudWidget.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/WindowPlacement.h"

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

// A box that opens where the tip stands moves the tip aside: off the box where the desktop has
// room, else off its title bar and buttons, over as little of it as it can, nearest its place.
TEST(DesktopTipTest, StandsAsideFromABoxUnderIt)
{
    const QSize tip(141, 64);
    const struct
    {
        const char *what;
        QRect desktop;
        QPoint home;
        QVector<QRect> boxes, keepClear;
        QPoint at;
    } cases[] = {
        {"a box away from the tip", QRect(0, 0, 1920, 1080), QPoint(1739, 70), {QRect(560, 290, 800, 500)},
         {QRect(560, 290, 800, 38)}, QPoint(1739, 70)},
        {"a box under the tip's corner: just above it", QRect(0, 0, 1920, 1080), QPoint(1739, 70),
         {QRect(1500, 100, 300, 200)}, {QRect(1500, 100, 300, 38)}, QPoint(1739, 36)},
        // The snapshot box at 1024 x 600 leaves no room beside it: the tip takes the screen's
        // corner that covers least of it, below its title bar and clear of Save and Cancel.
        {"the snapshot box at 1024 x 600", QRect(0, 0, 1024, 600), QPoint(870, 8), {QRect(112, 50, 800, 500)},
         {QRect(112, 50, 800, 38), QRect(632, 465, 75, 30), QRect(717, 465, 75, 30)}, QPoint(883, 536)},
        {"a box over the whole desktop: under its title bar", QRect(0, 0, 1024, 600), QPoint(870, 8),
         {QRect(0, 0, 1024, 600)}, {QRect(0, 0, 1024, 43), QRect(900, 550, 100, 30)}, QPoint(870, 43)},
    };
    for (const auto &c : cases) {
        const QPoint at = CDesktopInfoTipWidget::clearOfBoxes(c.home, tip, c.desktop, c.boxes, c.keepClear);
        EXPECT_EQ(at, c.at) << c.what << ": " << at.x() << "," << at.y();
        EXPECT_TRUE(c.desktop.contains(QRect(at, tip))) << c.what;
        for (const QRect &r : c.keepClear)
            EXPECT_FALSE(r.intersects(QRect(at, tip))) << c.what;
    }
}

// The program's own boxes as they open over a window that fills the screen: the snapshot box,
// whose title bar lies where the tip stands on the window's tab bar, and a question. The tip
// covers no title bar or button of either while it is shown, and goes back when it closes.
TEST(DesktopTipTest, CoversNoTitleBarOrButtonOfTheBoxesThatOpen)
{
    tarvik::test::TempAppFolder folder;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(screen);
    auto *free = new QWidget(&window);
    free->setGeometry(screen.width() / 2, 5, screen.width() / 2 - 40, 75);
    window.show();
    tarvik::setMainWindow(&window);
    CDesktopInfoTipWidget tip;
    tip.setFixedSize(141, 64);
    tip.show();
    tip.followWindow(&window, free);
    const QPoint home = tip.pos();
    ASSERT_TRUE(QRect(free->mapToGlobal(QPoint(0, 0)), free->size()).contains(QRect(home, tip.size())));

    // What the tip must not cover: the box's title band and its buttons, on the screen.
    const auto coveredParts = [&](QWidget *box) {
        QStringList covered;
        const QRect at(tip.pos(), tip.size());
        if (auto *boxDialog = qobject_cast<CBoxDialog *>(box)) {
            if (at.intersects(QRect(box->pos(), QSize(box->width(), boxDialog->bandHeight()))))
                covered << "title bar";
        }
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && at.intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                covered << button->text();
        }
        if (!screen.contains(at))
            covered << "off the screen";
        return covered.join(", ").toStdString();
    };

    CCaptureDialog capture;
    capture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&capture));
    ASSERT_TRUE(QRect(home, tip.size()).intersects(QRect(capture.pos(), QSize(capture.width(), capture.bandHeight()))))
        << "the box's title bar lies where the tip stood";
    QTest::qWait(0);
    EXPECT_EQ(coveredParts(&capture), "");
    capture.move(capture.pos() + QPoint(-20, 10)); // dragged a little: the tip keeps clear
    QTest::qWait(0);
    EXPECT_EQ(coveredParts(&capture), "");
    capture.hide();
    QTest::qWait(0);
    EXPECT_EQ(tip.pos(), home) << "back when the box is gone";

    // A question over a small window where the tip stands: the screen has room beside it, so
    // the tip covers none of it. It is answered once the tip has had its turn.
    QDialog owner(&window);
    owner.resize(200, 100);
    owner.move(home + QPoint(tip.width() / 2 - 100, tip.height() / 2 - 50));
    owner.show();
    // Both as they stand when the answer closes the box.
    struct AtTheAnswer : QObject
    {
        QWidget *tip = nullptr;
        QRect question, tipAt;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Hide && qobject_cast<QMessageBox *>(watched)) {
                question = static_cast<QWidget *>(watched)->frameGeometry();
                tipAt = tip->frameGeometry();
            }
            return false;
        }
    } answer;
    answer.tip = &tip;
    qApp->installEventFilter(&answer);
    // Answered on the second look, so the tip's turn, queued as the box showed, has come
    // whatever the load: an operator takes longer than that.
    tarvik::test::ModalAnswerer::instance().setLooksBeforeAnswer(2);
    CMessageBox::question(&owner, QStringLiteral("Prompt"), QStringLiteral("Are you sure to remove the devices?"),
                          QStringLiteral("Yes"), QStringLiteral("No"));
    tarvik::test::ModalAnswerer::instance().setLooksBeforeAnswer(1);
    qApp->removeEventFilter(&answer);
    ASSERT_FALSE(answer.question.isNull());
    ASSERT_TRUE(answer.question.intersects(QRect(home, tip.size()))) << "the question came where the tip stood";
    EXPECT_FALSE(answer.question.intersects(answer.tipAt));
    tarvik::setMainWindow(nullptr);
}

// The tip is no window a box belongs to: a box asked while it is the active window stands on
// the main window, as the notice does.
TEST(DesktopTipTest, ABoxAskedWhileTheTipIsActiveStandsOnTheMainWindow)
{
    tarvik::test::TempAppFolder folder;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(screen.adjusted(0, screen.height() / 3, -screen.width() / 4, 0));
    window.show();
    tarvik::setMainWindow(&window);
    CDesktopInfoTipWidget tip;
    tip.setFixedSize(141, 64);
    tip.move(screen.right() - 180, screen.top() + 10);
    tip.show();
    QApplication::setActiveWindow(&tip);
    ASSERT_EQ(QApplication::activeWindow(), &tip);

    QRect asked;
    QTimer::singleShot(0, [&] {
        if (QWidget *box = QApplication::activeModalWidget())
            asked = box->frameGeometry();
    });
    // As the pages ask: over the active window.
    CMessageBox::question(QApplication::activeWindow(), QStringLiteral("Prompt"),
                          QStringLiteral("Are you sure to delete this User?"), QStringLiteral("Yes"), QStringLiteral("No"));
    ASSERT_FALSE(asked.isNull());
    const QPoint off = asked.center() - window.frameGeometry().center();
    EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y() << " off the main window's centre";

    FancyMessageBox::showMessage(QStringLiteral("Save Config Success"));
    const QPoint noticeOff = FancyMessageBox::Instance()->frameGeometry().center() - window.frameGeometry().center();
    EXPECT_LE(noticeOff.manhattanLength(), 2) << "the notice too";
    FancyMessageBox::Instance()->hide();
    tarvik::setMainWindow(nullptr);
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
