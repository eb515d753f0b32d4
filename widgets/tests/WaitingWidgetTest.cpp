/*
 * Drives a CWaitingWidget through its count-down and checks label text, visibility, counting state
 * and sig_timeout along the way. Most tests send the timer events themselves, so seconds pass
 * without waiting; the modal test lets exec() run the real timer and keeps the modal answerer away
 * from it. The last test grabs the shown widget under a skin and checks its pixels and label
 * sizes.
 */
#include <QElapsedTimer>
#include <QLabel>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "SkinShots.h"
#include "TempAppFolder.h"
#include "core/CStyleManager.h"
#include "widgets/CWaitingWidget.h"

namespace {

// One tick of the count-down, delivered by the test instead of the clock.
void tick(CWaitingWidget &w)
{
    // The event carries the widget's current timer id, so start() has to come before a tick.
    QTimerEvent event(w.timerId());
    // sendEvent delivers synchronously: the effects of the tick can be checked as soon as this
    // returns.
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
    // The answerer is a shared instance, so a handler left in place would carry over into later
    // tests.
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
    // The third tick of three takes 1 to 0, and that same tick hides the widget, stops the count
    // and signals.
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
        // One tick leaves 4 of the 5 seconds, so the 0 expected below can come only from the
        // cancel, not from the count running out.
        tick(w);
        if (escape)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            QTest::mouseClick(w.findChild<QToolButton *>("NormalFunctionToolButton"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << escape;
        EXPECT_FALSE(w.isCounting()) << escape;
        EXPECT_EQ(w.remainingSeconds(), 0);
        // qWait runs the event loop for longer than a second, so a timer still alive would get its
        // chance to tick.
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
    // With no second to take off, one tick still ends the count, just as it does for a length of
    // 1.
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
        // The visibility is recorded during the signal itself; after exec() the widget is hidden
        // either way, which would say nothing about the order.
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
        // Queued before exec() blocks, this fires inside its event loop, long before the 60
        // seconds are over.
        QTimer::singleShot(100, &w, &CWaitingWidget::onCancel);
        w.start();
        w.exec();
        EXPECT_EQ(timeout.count(), 0);
        EXPECT_FALSE(w.isCounting());
    }
}

// The count-down is a window of its own: under the skin it draws its own back, so that its text
// reads on the screen whatever lies behind it.
TEST(WaitingWidgetTest, UnderTheSkinItDrawsItsOwnBackAndItsTextReads)
{
    tarvik::test::TempAppFolder folder;
    // Built on the folder, so it is declared after it and destroyed before it.
    tarvik::test::RealSkin skin(folder);
    CWaitingWidget w(30, "Please wait for the program to automatically add nearby devices", nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QImage shot = w.grab().toImage();
    tarvik::test::saveShot(QPixmap::fromImage(shot), QStringLiteral("waiting-widget.png"));
    // Two pixels in from the left edge at half height, a spot meant to show background and no
    // text.
    const QColor back = shot.pixelColor(2, shot.height() / 2);
    // Checked separately because rgb() in the comparison below ignores transparency.
    EXPECT_EQ(back.alpha(), 255) << "a back of its own";
    const QColor boxBack(CStyleManager::m_styleMap.value("#BoxDialogBack"));
    ASSERT_TRUE(boxBack.isValid());
    EXPECT_EQ(back.rgb(), boxBack.rgb()) << "the boxes' back";
    // Its text whole, in a colour of its own on that back.
    for (const char *name : {"labelContent", "labelTimer"}) {
        auto *label = w.findChild<QLabel *>(name);
        ASSERT_NE(label, nullptr) << name;
        const QColor text = label->palette().color(label->foregroundRole());
        // Grey levels run from 0 to 255: text at 230 on a back at 40 differs by 190 and passes,
        // text at 130 differs by 90 and fails.
        EXPECT_GT(qAbs(qGray(text.rgb()) - qGray(back.rgb())), 100) << name;
        // A wrapped label needs more height the narrower it is, so its need is asked for at the
        // actual width.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        EXPECT_LE(needed, label->height()) << name << " cut";
        EXPECT_FALSE(!label->wordWrap() && label->sizeHint().width() > label->width()) << name << " cut";
    }
}
