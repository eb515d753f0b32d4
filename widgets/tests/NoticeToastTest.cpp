/*
 * Shows notices in FancyMessageBox, a single box shared by all callers, and steps a TestClock to
 * compare its opacity and visibility at chosen times. A notice fades in, stays, fades out and
 * hides within about 3 seconds, and a new one starts that cycle again. A call from a worker thread
 * only queues the notice; the box changes when the interface thread processes events.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QPropertyAnimation>
#include <QThread>
#include <gtest/gtest.h>

#include "TempAppFolder.h"
#include "TestClock.h"
#include "core/CMainIni.h"
#include "widgets/FancyMessageBox.h"

namespace {

// The box outlives each test, so TearDown() stops a running fade and hides it for the next one.
// The folder and the clock exist before SetUp() asks for the box.
class NoticeToastTest : public ::testing::Test
{
protected:
    void SetUp() override { box = FancyMessageBox::Instance(); }
    void TearDown() override
    {
        box->fadeAnimation()->stop();
        box->hide();
    }
    tarvik::test::TempAppFolder folder;
    TestClock clock;
    FancyMessageBox *box = nullptr;
};

} // namespace

TEST_F(NoticeToastTest, FadesInStaysFadesOutAndHides)
{
    FancyMessageBox::showMessage("View is added success");
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "View is added success");
    EXPECT_DOUBLE_EQ(box->opacity(), 0.0);
    // The opacity passes 0.5 twice, at 600 ms on the way in and at 2850 ms on the way out; by 3050
    // ms the box is hidden.
    clock.step(600);
    EXPECT_NEAR(box->opacity(), 0.5, 0.02);
    clock.step(1000); // 1600 ms
    EXPECT_DOUBLE_EQ(box->opacity(), 1.0);
    clock.step(1250); // 2850 ms: half way out
    EXPECT_NEAR(box->opacity(), 0.5, 0.02);
    EXPECT_TRUE(box->isVisible());
    clock.step(200);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(NoticeToastTest, ANewNoticeReplacesTheShownOneAndRestartsItsTime)
{
    FancyMessageBox::showMessage("first");
    clock.step(1000);
    FancyMessageBox::showMessage("second, a longer text");
    EXPECT_EQ(box->text(), "second, a longer text");
    EXPECT_DOUBLE_EQ(box->opacity(), 0.0);
    clock.step(2100); // 3100 ms after the first: it would have hidden by now
    EXPECT_TRUE(box->isVisible());
    clock.step(1000);
    EXPECT_FALSE(box->isVisible());

    // A notice during the fade-out keeps the box up past the end of the first cycle.
    FancyMessageBox::showMessage("a");
    clock.step(2800);
    // At 2800 ms the first notice is fading out; 300 ms later its cycle would be over, but b is
    // then only 300 ms old.
    FancyMessageBox::showMessage("b");
    clock.step(300);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "b");
}

TEST_F(NoticeToastTest, WidthFollowsTheTextInTheBoldInterfaceFont)
{
    // Has to match the box's own bold font and point size, or the widths differ. The box adds 20
    // to the text's width and sets no upper limit, even for 400 letters.
    QFont font;
    font.setBold(true);
    font.setPointSize(CMainIni::currentGUIFontSize());
    const QFontMetrics metrics(font);
    for (const QString &text : {QString(), QString("Memory Not Enough !"), QString(400, QChar('W'))}) {
        FancyMessageBox::showMessage(text);
        EXPECT_EQ(box->width(), metrics.horizontalAdvance(text) + 20) << text.size();
        EXPECT_EQ(box->height(), 50);
    }
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(box->parentWidget(), nullptr);
}

TEST_F(NoticeToastTest, QueuedNoticesAreShownOnTheInterfaceThread)
{
    FancyMessageBox::showMessageQueued("on the interface thread");
    EXPECT_EQ(box->text(), "on the interface thread"); // shown before the call returned
    EXPECT_TRUE(box->isVisible());
    box->hide();

    QThread *shownOn = nullptr;
    QObject::connect(box->fadeAnimation(), &QAbstractAnimation::stateChanged, box,
                     [&shownOn] { shownOn = QThread::currentThread(); });
    for (auto send : {&FancyMessageBox::showMessageQueued, &FancyMessageBox::showMessage}) {
        shownOn = nullptr;
        QThread *worker = QThread::create([send] { send("Capture Failed!"); });
        worker->start();
        // The worker has ended before any event is processed, so the box is still hidden here and
        // appears only through processEvents().
        worker->wait();
        delete worker;
        EXPECT_FALSE(box->isVisible()); // not touched from the worker
        QCoreApplication::processEvents();
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), "Capture Failed!");
        EXPECT_EQ(shownOn, QApplication::instance()->thread());
        box->hide();
    }
}

TEST(NoticeToastFirstUseTest, AFirstNoticeFromAWorkerMakesTheBoxOnTheInterfaceThread)
{
    // Removes the box so that the worker's call is the first use. This test does without the
    // fixture, whose SetUp() would already ask for the box on this thread.
    FancyMessageBox::UnInstance();
    QThread *worker = QThread::create([] { FancyMessageBox::showMessageQueued("from a worker"); });
    worker->start();
    worker->wait();
    delete worker;
    QCoreApplication::processEvents();
    FancyMessageBox *box = FancyMessageBox::Instance();
    EXPECT_EQ(box->thread(), QApplication::instance()->thread());
    EXPECT_EQ(box->text(), "from a worker");
    EXPECT_TRUE(box->isVisible());
    box->hide();
}
