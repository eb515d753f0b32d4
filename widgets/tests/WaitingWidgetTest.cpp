#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "widgets/CWaitingWidget.h"

namespace {

// One tick of the count-down, delivered by the test instead of the clock.
void tick(CWaitingWidget &w)
{
    QTimerEvent event(w.timerId());
    QCoreApplication::sendEvent(&w, &event);
}

// Lets a modal count-down run untouched by the modal answerer.
struct LeaveCountDownsAlone
{
    LeaveCountDownsAlone()
    {
        tarvik::test::ModalAnswerer::instance().setDialogHandler(
            [](QWidget *w) { return qobject_cast<CWaitingWidget *>(w) != nullptr; });
    }
    ~LeaveCountDownsAlone() { tarvik::test::ModalAnswerer::instance().setDialogHandler(nullptr); }
};

} // namespace

TEST(WaitingWidgetTest, CountsDownWholeSecondsThenHidesAndSignalsOnce)
{
    tarvik::test::TempAppFolder folder;
    CWaitingWidget w(3, "Please wait", nullptr);
    EXPECT_EQ(w.objectName(), "CWaitingWidget");
    EXPECT_NE(w.findChild<QToolButton *>("NormalFunctionToolButton"), nullptr);
    EXPECT_EQ(w.timerText(), "3(Seconds)");
    QSignalSpy timeout(&w, &CWaitingWidget::sig_timeout);
    w.show();
    ASSERT_TRUE(w.start());
    EXPECT_EQ(w.timerText(), "3(Seconds)"); // the label waits for the first tick

    const char *const after[] = {"2(Seconds)", "1(Seconds)"};
    for (const char *text : after) {
        tick(w);
        EXPECT_EQ(w.timerText(), text);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(timeout.count(), 0);
    }
    tick(w);
    EXPECT_EQ(w.timerText(), "0(Seconds)");
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.isCounting());
    EXPECT_EQ(timeout.count(), 1);
}

TEST(WaitingWidgetTest, CancelAndEscapeStopWithoutTheSignal)
{
    tarvik::test::TempAppFolder folder;
    for (const bool escape : {false, true}) {
        CWaitingWidget w(5, "x", nullptr);
        QSignalSpy timeout(&w, &CWaitingWidget::sig_timeout);
        w.show();
        w.start();
        tick(w);
        if (escape)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            QTest::mouseClick(w.findChild<QToolButton *>("NormalFunctionToolButton"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << escape;
        EXPECT_FALSE(w.isCounting()) << escape;
        EXPECT_EQ(w.remainingSeconds(), 0);
        QTest::qWait(1300); // a stopped count-down never fires later
        EXPECT_EQ(timeout.count(), 0) << escape;
    }
}

TEST(WaitingWidgetTest, ALengthOfZeroEndsAtTheFirstTick)
{
    tarvik::test::TempAppFolder folder;
    CWaitingWidget w(0, "x", nullptr);
    QSignalSpy timeout(&w, &CWaitingWidget::sig_timeout);
    w.show();
    w.start();
    tick(w);
    EXPECT_EQ(timeout.count(), 1);
    EXPECT_FALSE(w.isVisible());
}

TEST(WaitingWidgetTest, AModalRunReturnsWhenTheTimeRunsOutOrOnCancel)
{
    tarvik::test::TempAppFolder folder;
    LeaveCountDownsAlone answerer;
    {
        CWaitingWidget w(1, "x", nullptr);
        QSignalSpy timeout(&w, &CWaitingWidget::sig_timeout);
        bool hiddenWhenSignalled = false;
        QObject::connect(&w, &CWaitingWidget::sig_timeout, [&] { hiddenWhenSignalled = !w.isVisible(); });
        w.start();
        QElapsedTimer clock;
        clock.start();
        w.exec();
        EXPECT_EQ(timeout.count(), 1);
        EXPECT_TRUE(hiddenWhenSignalled);
        EXPECT_LT(clock.elapsed(), 20000);
    }
    {
        CWaitingWidget w(60, "x", nullptr);
        QSignalSpy timeout(&w, &CWaitingWidget::sig_timeout);
        QTimer::singleShot(100, &w, &CWaitingWidget::onCancel);
        w.start();
        w.exec();
        EXPECT_EQ(timeout.count(), 0);
        EXPECT_FALSE(w.isCounting());
    }
}
