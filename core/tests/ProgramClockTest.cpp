// The program's "today": the system's date unless a test sets one, from any thread.
#include <QThread>
#include <gtest/gtest.h>

#include "core/CProgramClock.h"

TEST(ProgramClockTest, TodayIsTheSystemsDateUnlessATestSetsOne)
{
    EXPECT_EQ(CProgramClock::today(), QDate::currentDate());
    const QDate tuesday(2024, 3, 5);
    CProgramClock::setToday(tuesday);
    EXPECT_EQ(CProgramClock::today(), tuesday);
    QDate seen;
    QThread *worker = QThread::create([&] { seen = CProgramClock::today(); });
    worker->start();
    // The date is read only after the worker has finished writing it; a worker that hangs ends the
    // test here.
    ASSERT_TRUE(worker->wait(10000));
    delete worker;
    EXPECT_EQ(seen, tuesday) << "one clock for every thread";
    CProgramClock::reset();
    EXPECT_EQ(CProgramClock::today(), QDate::currentDate());
    // The second way back to the system's date, which also leaves the clock unset for whatever
    // runs next.
    CProgramClock::setToday(QDate());
    EXPECT_EQ(CProgramClock::today(), QDate::currentDate()) << "an invalid date resets";
}
