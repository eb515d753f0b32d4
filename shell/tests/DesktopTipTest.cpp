#include <QAction>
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
