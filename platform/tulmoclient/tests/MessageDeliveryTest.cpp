// The message callback: on the Init thread, through its event loop, in order, with payloads that
// stay valid while it runs; nothing is delivered after UnInit.
#include <QThread>
#include <gtest/gtest.h>

#include "CTulmoSession.h"
#include "TulmoTest.h"

namespace {

TEST(MessageDeliveryTest, MessagesFromManyThreadsArriveOnTheInitThreadInOrder)
{
    CTulmoSession session;
    ASSERT_TRUE(session.started());
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    QVector<QThread *> posters;
    for (int t = 0; t < Threads; ++t) {
        posters << QThread::create([t] {
            for (int i = 0; i < PerThread; ++i)
                TulmoTest_PostMessage(Tulmo_Msg_Config, Tulmo_Cfg_Read, t, i, 0, nullptr, -1, nullptr, -1, 0);
        });
        posters.last()->start();
    }
    for (QThread *p : posters) {
        ASSERT_TRUE(p->wait(10000));
        delete p;
    }
    EXPECT_TRUE(session.messages().isEmpty()) << "nothing runs before the Init thread's event loop does";
    session.processEvents(200);
    ASSERT_EQ(session.messages().size(), Threads * PerThread);
    QVector<int> next(Threads, 0);
    for (const CDeliveredMessage &m : session.messages()) {
        EXPECT_EQ(m.thread, QThread::currentThread());
        ASSERT_GE(m.device, 0);
        ASSERT_LT(m.device, Threads);
        EXPECT_EQ(m.p4, next[int(m.device)]++) << "each thread's messages keep their order";
    }
}

TEST(MessageDeliveryTest, PayloadsAndNumbersTravelAsTheyWerePosted)
{
    CTulmoSession session;
    const QByteArray row(384, 'r');
    session.copyPayload(Tulmo_Msg_Device, Tulmo_Dev_LogRow, row.size());
    TulmoTest_PostMessage(Tulmo_Msg_Device, Tulmo_Dev_LogRow, 5, 1, 2, row.constData(), row.size(), nullptr, -1, 9);
    TulmoTest_PostMessage(Tulmo_Msg_Config, Tulmo_Cfg_Saved, 5, -1, 42, reinterpret_cast<const char *>(-3L), -1,
                          reinterpret_cast<const char *>(7L), -1, 0);
    TulmoTest_PostMessage(Tulmo_Msg_Window, Tulmo_Wnd_Captured, 5, 0, 1, nullptr, -1, nullptr, -1, 0);
    session.processEvents(100);
    ASSERT_EQ(session.messages().size(), 3);
    const CDeliveredMessage &log = session.messages()[0];
    EXPECT_EQ(log.payload6, row);
    EXPECT_NE(static_cast<const void *>(log.p6), static_cast<const void *>(row.constData())) << "a copy";
    EXPECT_EQ(log.p8, 9u);
    const CDeliveredMessage &saved = session.messages()[1];
    EXPECT_EQ(int(reinterpret_cast<long>(saved.p6)), -3);
    EXPECT_EQ(int(reinterpret_cast<long>(saved.p7)), 7);
    EXPECT_EQ(session.messages()[2].p6, nullptr);
}

TEST(MessageDeliveryTest, UnInitDropsWhatWasNotDelivered)
{
    CTulmoSession session;
    const QByteArray big(100000, 'b');
    for (int i = 0; i < 100; ++i)
        TulmoTest_PostMessage(Tulmo_Msg_Device, Tulmo_Dev_LogRow, 1, i, 0, big.constData(), big.size(), nullptr, -1, 0);
    session.stop();
    session.processEvents(100);
    EXPECT_TRUE(session.messages().isEmpty());
    EXPECT_EQ(TulmoTest_PostMessage(1, 1, 1, 0, 0, nullptr, -1, nullptr, -1, 0), 0) << "not initialised";
    EXPECT_EQ(Tulmo_Client_UnInit(), 0) << "a second UnInit is an error, not a crash";
}

TEST(MessageDeliveryTest, UnInitFromInsideTheCallbackIsSafe)
{
    static int delivered = 0;
    delivered = 0;
    tarvik::test::TempAppFolder folder;
    ASSERT_EQ(Tulmo_Client_Init(0,
                                [](tagTulmo_MsgType, int, long, int, int, char *, char *, unsigned long, void *) {
                                    ++delivered;
                                    Tulmo_Client_UnInit();
                                },
                                nullptr, 0),
              1);
    for (int i = 0; i < 3; ++i)
        TulmoTest_PostMessage(1, 1, 1, i, 0, "x", 2, nullptr, -1, 0);
    CTulmoSession idle;    // only for its event loop helper
    idle.stop();
    idle.processEvents(100);
    EXPECT_EQ(delivered, 1) << "the rest was dropped";
}

} // namespace
