// CMyThread, the worker thread the program's status poll runs on.
#include <atomic>
#include <gtest/gtest.h>

#include "CMyThread.h"

namespace {

struct Job
{
    std::atomic<int> runs{0};
    std::atomic<bool> stop{false};
    // A plain pointer beside two atomics: the worker writes it, and the test reads it only after
    // wait() has returned true, when that run is over.
    QThread *thread = nullptr;
};

unsigned long runUntilStopped(void *argument)
{
    auto *job = static_cast<Job *>(argument);
    job->thread = QThread::currentThread();
    ++job->runs;
    while (!job->stop)
        QThread::msleep(5);
    return 0;
}

TEST(WorkerThreadTest, RunsItsProcessOnceOnItsOwnThreadAndCanBeAwaited)
{
    Job job;
    CMyThread thread;
    thread.SetThreadProcess(&runUntilStopped, &job);
    thread.start();
    EXPECT_FALSE(thread.wait(50)) << "still in the process function";
    job.stop = true;
    ASSERT_TRUE(thread.wait(5000));
    EXPECT_EQ(job.runs, 1);
    EXPECT_EQ(job.thread, &thread);

    job.stop = false;
    thread.start();
    // The worker may find stop already true at its first look; runs still goes from 1 to 2,
    // because the function counts itself before it enters the loop.
    job.stop = true;
    ASSERT_TRUE(thread.wait(5000));
    EXPECT_EQ(job.runs, 2) << "a new start runs the function again";

    CMyThread empty;
    empty.start();
    EXPECT_TRUE(empty.wait(5000)) << "without a process function the thread ends at once";
}

} // namespace
