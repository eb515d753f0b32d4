// The device link against a real simulated recorder: logins, refusals, time-outs, keep-alive
// and the reconnect after drops.
#include <QDateTime>
#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

#include "CTulmoSession.h"
#include "ConfigTypes.h"
#include "DeviceConfigRecords.h"
#include "Devsim.h"
#include "LoopbackRelay.h"
#include "TulmoTest.h"

using tarvik::test::Devsim;

namespace {

// Gives each test its own simulated recorder and its own client session with short time-outs, so
// ids, messages and connection counts start afresh. Tests that look for a later event clear the
// collected messages first; those that check what the login itself reported leave them in place.
class DeviceLinkTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests may take a running
    // simulator and a logged-in admin for granted.
    void SetUp() override
    {
        ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
        ASSERT_TRUE(session.started());
        ASSERT_EQ(session.loginAdmin(), 1);
    }

    long addOnline()
    {
        // Zero differs from the success value 1, so a result that was not filled in also fails the
        // check. That check is an EXPECT because the ASSERT macros return without a value and do
        // not compile in a function that returns a long.
        int result = 0;
        const long id = session.addDevice(devsim.address(), devsim.port(), "", &result);
        EXPECT_EQ(result, 1);
        return id;
    }

    bool waitForLogin(long device, int timeoutMs = 10000)
    {
        session.clearMessages();
        return session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, device, timeoutMs);
    }

    // Declared before the session on purpose: members are destroyed in reverse order, so the
    // session shuts down while its recorder still exists.
    Devsim devsim{Devsim::withoutVideo()};
    // The time-outs these tests measure: answers within 2.5 s, a silent link noticed after 1.5 s.
    CTulmoSession session{CTulmoSession::fastLinkConfig(QByteArray(), 2500, 1500)};
};

TEST_F(DeviceLinkTest, GoodLoginBringsTheDeviceOnlineWithItsFacts)
{
    const long id = addOnline();
    ASSERT_GT(id, 0);
    // The messages are not cleared after addOnline(), because the record change arrives as part of
    // the login that has just ended.
    EXPECT_FALSE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_RecordChanged).isEmpty())
        << "the channel count the device reported changed the record";
    Tulmo_DeviceInfo info;
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(id, &info), 1);
    EXPECT_GT(info.online, 0);
    EXPECT_EQ(info.analogChannels, 4);
    EXPECT_EQ(info.alarmInputs, 4);
    EXPECT_EQ(QByteArray(info.serial), "TVRK51A001");
    // Asks the simulator instead of the client: one login must leave exactly one connection with
    // one session, with no second connection lingering from it.
    EXPECT_EQ(devsim.control(QStringLiteral("status 1")), QStringLiteral("OK connections=1 sessions=1"));
}

TEST_F(DeviceLinkTest, RefusedAndUnreachableLoginsReportTheirResult)
{
    // A listening socket lets the TCP connection come about, so the client gets as far as waiting
    // for an answer. That is what separates this case, a time-out, from a refused connection.
    QTcpServer silent;   // accepts and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // Listening briefly makes the system hand out a free port, and closing it leaves a port where
    // connections are refused. The number has to be read before close(), as a closed QTcpServer
    // reports port 0.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 nothing = closed.serverPort();
    closed.close();

    struct Case
    {
        const char *what;
        quint16 port;
        const char *password;
        int expected;
    };
    const Case cases[] = {
        {"wrong password", devsim.port(), "guess", Tulmo_Err_InvalidPassword},
        {"nothing listening", nothing, "", Tulmo_Err_Offline},
        {"no answer", silent.serverPort(), "", Tulmo_Err_Timeout},
    };
    for (const Case &c : cases) {
        QElapsedTimer clock;
        clock.start();
        int result = 0;
        const long id = session.addDevice(QStringLiteral("127.0.0.1"), c.port, c.password, &result);
        // The id is positive although the login fails: the device stays stored, so its record can
        // still be read below and must show it offline.
        ASSERT_GT(id, 0) << c.what;
        EXPECT_EQ(result, c.expected) << c.what;
        // A loose upper bound: the silent server should cost about the 2500 ms answer time-out,
        // which leaves 5500 ms for a slow machine.
        EXPECT_LT(clock.elapsed(), 8000) << c.what << ": within the time-out";
        Tulmo_DeviceInfo info;
        ASSERT_EQ(Tulmo_Client_GetDeviceInfo(id, &info), 1);
        EXPECT_EQ(info.online, 0) << c.what;
    }
    // A refused password is not tried again and again.
    session.processEvents(1500);
    // Relies on the first device added, the one with the wrong password, having id 1. Messages
    // were not cleared, so the one result is the refusal itself, and a retry within the loop or
    // the extra 1500 ms would make it two.
    EXPECT_EQ(session.loginResults(1).size(), 1);
    EXPECT_EQ(devsim.control(QStringLiteral("status 1")), QStringLiteral("OK connections=0 sessions=0"));
}

TEST_F(DeviceLinkTest, LogoutAndLoginAgain)
{
    const long id = addOnline();
    // Without this, the successful result of the first login would still be in the list and break
    // the check that no reconnect follows the logout.
    session.clearMessages();
    ASSERT_EQ(Tulmo_Client_DeviceLoginOrLogout(id, 0), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, id));
    // A background reconnect would need time to show up, so events are processed for a full second
    // before its absence is checked.
    session.processEvents(1000);
    EXPECT_TRUE(session.loginResults(id).isEmpty()) << "no reconnect after a logout";
    ASSERT_EQ(Tulmo_Client_DeviceLoginOrLogout(id, 1), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id));
    EXPECT_EQ(session.loginResults(id).last(), 1);
    EXPECT_EQ(Tulmo_Client_DeviceLoginOrLogout(999, 1), Tulmo_Err_DeviceNotExist);
}

TEST_F(DeviceLinkTest, KilledDeviceIsLostThenFoundAgain)
{
    const long id = addOnline();
    session.clearMessages();
    devsim.kill();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, id, 15000));
    EXPECT_LT(clock.elapsed(), 15000);
    Tulmo_DeviceInfo info;
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(id, &info), 1);
    EXPECT_EQ(info.online, 0);
    // This differs from a device's first login, whose failure is reported. After a loss only the
    // successful reconnect produces a login result, so the list must still be empty while the
    // recorder is down.
    EXPECT_TRUE(session.loginResults(id).isEmpty()) << "failed retries are not reported";

    // No login call follows, so the result awaited below can only come from the session's own
    // retries.
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    clock.restart();
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id, 15000));
    EXPECT_EQ(session.loginResults(id).last(), 1);
    EXPECT_LT(clock.elapsed(), 15000);
}

// Whoever learns that a request failed with the link (a playback window, say) asks at once
// whether the device is online: by then it reads offline.
TEST_F(DeviceLinkTest, RequestLostWithTheDeviceFailsOnceTheDeviceReadsOffline)
{
    // Through a relay, which shows when the request has gone out.
    tarvik::test::LoopbackRelay relay(devsim.address(), devsim.port());
    ASSERT_TRUE(relay.start());
    int result = 0;
    const long id = session.addDevice(relay.address(), relay.port(), "", &result);
    ASSERT_EQ(result, 1);
    // Bytes passed on towards the recorder over the newest connection, or 0 when there is none.
    // The test compares two readings and needs only growth, not a particular size.
    const auto sent = [&relay] {
        const QVector<tarvik::test::LoopbackRelay::Connection> connections = relay.connections();
        return connections.isEmpty() ? 0 : connections.last().toTarget.size();
    };
    // -1 means the failure was never delivered and -2 that the device's record could not be read,
    // so neither can be mistaken for the expected 0, offline.
    int onlineAtFailure = -1;
    // The state has to be read inside the delivery. Reading it after waitFor() returns would come
    // later and could hide a device that still read online when the failure was told.
    session.onDelivery([&](const CDeliveredMessage &m) {
        if (m.kind != Tulmo_Msg_Config || m.sub != Tulmo_Cfg_Read || m.device != id)
            return;
        Tulmo_DeviceInfo info;
        onlineAtFailure = Tulmo_Client_GetDeviceInfo(id, &info) == 1 ? info.online : -2;
    });
    // The 4000 ms delay keeps the request unanswered while the recorder is killed, so the failure
    // comes from the lost link and not from an ordinary answer.
    ASSERT_EQ(devsim.control(QStringLiteral("delay 1 4000")), QStringLiteral("OK"));
    session.clearMessages();
    char buffer[219] = {};
    const int before = sent();
    ASSERT_EQ(Tulmo_Client_GetDeviceConfig(id, -1, 0, buffer, sizeof(buffer), -1), 1);
    // The request goes out and waits for its delayed answer.
    QElapsedTimer clock;
    clock.start();
    // Events must keep running while waiting. The loop ends as soon as bytes go out, or after 5 s,
    // and the assertion after it tells the two apart.
    while (sent() == before && clock.elapsed() < 5000)
        session.processEvents(10);
    ASSERT_GT(sent(), before) << "the request went out";
    devsim.kill();
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_Read, id, 8000));
    // The handler refers to locals of this test, while the session belongs to the fixture and
    // outlives them.
    session.onDelivery(nullptr);
    // Offline, not time-out: the lost link ends the request itself instead of leaving it to run
    // out its 2500 ms.
    EXPECT_EQ(int(session.messages(Tulmo_Msg_Config, Tulmo_Cfg_Read).first().p8), Tulmo_Err_Offline);
    EXPECT_EQ(onlineAtFailure, 0);
    // Positions of the first loss and the first failure in the order of delivery, -1 if absent.
    // The check against 0 is needed because a missing loss would pass the comparison: -1 is less
    // than a failure at index 3.
    int disconnected = -1;
    int failed = -1;
    for (int i = 0; i < session.messages().size(); ++i) {
        const CDeliveredMessage &m = session.messages()[i];
        if (m.kind == Tulmo_Msg_Device && m.sub == Tulmo_Dev_Disconnected && disconnected < 0)
            disconnected = i;
        if (m.kind == Tulmo_Msg_Config && m.sub == Tulmo_Cfg_Read && failed < 0)
            failed = i;
    }
    EXPECT_GE(disconnected, 0);
    EXPECT_LT(disconnected, failed) << "the loss is told before the failures it causes";
}

TEST_F(DeviceLinkTest, SilentDeviceIsNoticedByTheKeepAlive)
{
    const long id = addOnline();
    session.clearMessages();
    ASSERT_EQ(devsim.control(QStringLiteral("freeze 1")), QStringLiteral("OK"));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, id, 10000));
    // The lower bound stays below the configured 1500 ms because the recorder may have been heard
    // shortly before the clock started. Last heard 300 ms earlier, the link may drop after 1500 -
    // 300 = 1200 ms.
    EXPECT_GE(clock.elapsed(), 1000) << "not before the keep-alive bound";
    EXPECT_LT(clock.elapsed(), 6000);
    // The recorder has to answer again before the reconnect can succeed.
    ASSERT_EQ(devsim.control(QStringLiteral("thaw 1")), QStringLiteral("OK"));
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id, 10000));
    EXPECT_EQ(session.loginResults(id).last(), 1);
}

// A link thread held up longer than the keep-alive bound (a loaded machine) finds the device's
// answers waiting when it runs again: the device did not fall silent.
TEST_F(DeviceLinkTest, HeldLinkThreadDoesNotTakeItsOwnDelayForSilence)
{
    const long id = addOnline();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        session.clearMessages();
        // 4000 ms is longer than both the 1500 ms keep-alive bound and the 2500 ms answer
        // time-out. Processing events for 5500 ms then covers the hold and one more keep-alive
        // bound, so a wrongly dropped link would show up.
        ASSERT_EQ(TulmoTest_HoldLinkThread(4000), 1);
        session.processEvents(5500);
        EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_Disconnected).isEmpty());
        char buffer[219] = {};
        // The absence of a disconnect message alone would not prove that the link still works, so
        // a real request has to succeed over it in each round.
        ASSERT_EQ(Tulmo_Client_GetDeviceConfig(id, -1, 0, buffer, sizeof(buffer), -1), 1);
        ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_Read, id, 8000));
        EXPECT_EQ(int(session.messages(Tulmo_Msg_Config, Tulmo_Cfg_Read).first().p8), 1);
    }
}

// An answer that came while the link thread was held longer than the answer time-out waits
// unread behind the device's other frames; it is still its request's answer.
TEST_F(DeviceLinkTest, AnswerWaitingBehindAHeldLinkThreadIsNotTimedOut)
{
    const long id = addOnline();
    session.clearMessages();
    // Alarms the device keeps sending fill more than one turn of the link thread before the answer.
    ASSERT_EQ(devsim.control(QStringLiteral("flood 1 5000 5000 repeat")), QStringLiteral("OK"));
    // The answer is due 1000 ms after the request, well inside the 2500 ms time-out, but the link
    // thread is held for 4000 ms. When it runs again the request is older than its limit although
    // its answer came in time.
    ASSERT_EQ(devsim.control(QStringLiteral("delay 1 1000")), QStringLiteral("OK"));
    char buffer[219] = {};
    ASSERT_EQ(Tulmo_Client_GetDeviceConfig(id, -1, 0, buffer, sizeof(buffer), -1), 1);
    // The hold comes after the request, so the request is already under way when the thread stops.
    ASSERT_EQ(TulmoTest_HoldLinkThread(4000), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_Read, id, 12000));
    EXPECT_EQ(int(session.messages(Tulmo_Msg_Config, Tulmo_Cfg_Read).first().p8), 1);
    EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_Disconnected).isEmpty());
}

// A clock set forward must not make every link look silent, nor a clock set back hold the
// time-outs until it catches up.
TEST_F(DeviceLinkTest, MovedWallClockNeitherDropsLinksNorStopsTimeOuts)
{
    const long id = addOnline();
    // A failed ASSERT returns from the middle of the test. The destructor runs on those ways out
    // too, so the moved clock is not left behind for the tests that follow.
    struct PutBack
    {
        ~PutBack() { TulmoTest_MoveWallClock(0); }
    } putBack;
    const qint64 hour = 3600 * 1000;
    // Measured by wall clock, a request just sent would look 3,600,000 ms old after the step
    // forward, far past its 2500 ms. After the step back its age would be negative, and it would
    // wait about an hour to expire.
    for (const qint64 offset : {hour, -hour}) {
        SCOPED_TRACE(offset > 0 ? "forward" : "back");
        session.clearMessages();

        // The clock moves while an answer is awaited: it still ends in the time-out, once.
        ASSERT_EQ(devsim.control(QStringLiteral("delay 1 4000")), QStringLiteral("OK"));
        char buffer[219] = {};
        ASSERT_EQ(Tulmo_Client_GetDeviceConfig(id, -1, 0, buffer, sizeof(buffer), -1), 1);
        // The request is made before the move, so the jump falls between its start and its
        // time-out.
        ASSERT_EQ(TulmoTest_MoveWallClock(offset), 1);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_Read, id, 8000));
        // Catches the forward jump ending the request at once; the 8000 ms wait above catches the
        // backward jump holding it open.
        EXPECT_GE(clock.elapsed(), 1000) << "not before its time";
        EXPECT_EQ(int(session.messages(Tulmo_Msg_Config, Tulmo_Cfg_Read).first().p8), Tulmo_Err_Timeout);

        // Past the late answer and twice the keep-alive bound, the link is still up.
        session.processEvents(3000);
        // The request ended after about 2500 ms and 3000 ms more have passed, 5500 ms in all, so
        // the answer delayed by 4000 ms has arrived without costing the link.
        EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_Disconnected).isEmpty());

        // The moved clock is what the library takes as the time: the device is set to it.
        ASSERT_EQ(Tulmo_Client_SycDeviceTime(id), 1);
        // The library gives the record's size, so the buffer fits the structure it is read as
        // below. The bytes stay owned by this array, which has to outlive the pointer into it.
        QByteArray record(Tulmo_ConfigRecordSize(39, -1), '\0');
        ASSERT_EQ(Tulmo_Client_GetDeviceConfig_V2(id, -1, 39, record.data(), record.size(), -1), 1);
        const auto *general = reinterpret_cast<const GENERAL_CONFIG_INFO *>(record.constData());
        const QDateTime deviceClock(QDate(general->year, general->month, general->day),
                                    QTime(general->hour, general->minute, general->second));
        // The test's own clock has not moved, so the offset is added to it. A recorder set from
        // the unmoved time would be 3600 s off, far beyond the 60 s allowed for the round trip.
        EXPECT_LT(qAbs(QDateTime::currentDateTime().addMSecs(offset).secsTo(deviceClock)), 60);
    }

    // A peer that fell silent is still noticed when the clock goes back meanwhile.
    session.clearMessages();
    ASSERT_EQ(devsim.control(QStringLiteral("freeze 1")), QStringLiteral("OK"));
    // Offsets count from the real time, not from the last move. The loop left the clock one hour
    // back, so this is a further step of one hour backwards.
    ASSERT_EQ(TulmoTest_MoveWallClock(-2 * hour), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, id, 10000));
    ASSERT_EQ(devsim.control(QStringLiteral("thaw 1")), QStringLiteral("OK"));
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id, 10000));
    EXPECT_EQ(session.loginResults(id).last(), 1);
}

TEST_F(DeviceLinkTest, CutConnectionReconnectsInTheBackground)
{
    const long id = addOnline();
    session.clearMessages();
    ASSERT_EQ(devsim.control(QStringLiteral("cut 1")), QStringLiteral("OK"));
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, id, 5000));
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id, 5000));
    // Compares the whole list, not just the last entry: exactly one login result may arrive, and
    // it must be a success.
    EXPECT_EQ(session.loginResults(id), QVector<int>{1});
}

TEST_F(DeviceLinkTest, RefusedAndLateAnswers)
{
    const long id = addOnline();
    char buffer[219] = {};
    // The recorder refuses the next request with its own code -15, which the caller gets as
    // Tulmo_Err_NoPower. The repeated call then succeeds, showing that the refusal was used up and
    // left nothing behind on the link.
    ASSERT_EQ(devsim.control(QStringLiteral("refuse 1 -15")), QStringLiteral("OK"));
    EXPECT_EQ(Tulmo_Client_GetDeviceConfig_V2(id, -1, 0, buffer, sizeof(buffer), -1), Tulmo_Err_NoPower);
    EXPECT_EQ(Tulmo_Client_GetDeviceConfig_V2(id, -1, 0, buffer, sizeof(buffer), -1), 1) << "only the next one";
    // The device's own unknown error.
    ASSERT_EQ(devsim.control(QStringLiteral("refuse 1 0")), QStringLiteral("OK"));
    EXPECT_EQ(Tulmo_Client_GetDeviceConfig_V2(id, -1, 0, buffer, sizeof(buffer), -1), Tulmo_Err_Unknown);

    // An answer after the time-out ends in -4; the late answer is dropped and the link stays.
    ASSERT_EQ(devsim.control(QStringLiteral("delay 1 4000")), QStringLiteral("OK"));
    session.clearMessages();
    ASSERT_EQ(Tulmo_Client_GetDeviceConfig(id, -1, 0, buffer, sizeof(buffer), -1), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_Read, id, 8000));
    EXPECT_EQ(int(session.messages(Tulmo_Msg_Config, Tulmo_Cfg_Read).first().p8), Tulmo_Err_Timeout);
    // The time-out came after about 2500 ms of the 4000 ms delay, so some 1500 ms remain.
    // Processing events for 2500 ms makes sure the late answer has arrived before the link is
    // checked.
    session.processEvents(2500);
    EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_Disconnected).isEmpty());
    // A fresh request must get its own answer after the late one was dropped.
    EXPECT_EQ(Tulmo_Client_GetDeviceConfig_V2(id, -1, 0, buffer, sizeof(buffer), -1), 1);
}

TEST_F(DeviceLinkTest, RebootDropsAndComesBack)
{
    const long id = addOnline();
    session.clearMessages();
    // The return value 1 says only that the request was taken. The outcome follows as a message,
    // and the disconnect and the new login come after it.
    ASSERT_EQ(Tulmo_Client_RebootDevice(id), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_RebootResult, id));
    EXPECT_EQ(session.messages(Tulmo_Msg_Device, Tulmo_Dev_RebootResult).first().p5, 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, id));
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id, 10000));
    EXPECT_EQ(session.loginResults(id).last(), 1);
}

TEST_F(DeviceLinkTest, OfflineRequestsStillAnswer)
{
    int result = 0;
    // The wrong password leaves a device that is stored but offline, the state this test needs.
    const long id = session.addDevice(QStringLiteral("127.0.0.1"), devsim.port(), "wrong", &result);
    ASSERT_EQ(result, Tulmo_Err_InvalidPassword);
    session.clearMessages();
    // The fill with 'x' makes any write visible. The vector has to live until the answer arrives,
    // because the message hands the same pointer back in p6.
    std::vector<char> names(Tulmo_ChannelNameBufferSize, 'x');
    // The failure is told twice: at once as the return value and again as a message. A caller that
    // frees its buffer on the message therefore needs no separate path for offline devices.
    EXPECT_EQ(Tulmo_Client_GetChannelName(id, names.data()), Tulmo_Err_Offline);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_ChannelNames, id));
    const CDeliveredMessage answer = session.messages(Tulmo_Msg_Config, Tulmo_Cfg_ChannelNames).first();
    EXPECT_EQ(answer.p5, Tulmo_Err_Offline) << "the buffer's owner learns it can free it";
    EXPECT_EQ(answer.p6, names.data());
    EXPECT_EQ(names[0], 'x') << "and nothing was written into it";
    char record[219];
    EXPECT_EQ(Tulmo_Client_GetDeviceConfig_V2(id, -1, 0, record, sizeof(record), -1), Tulmo_Err_Offline);
    EXPECT_EQ(Tulmo_Client_GetDeviceConfig(77, -1, 0, record, sizeof(record), -1), Tulmo_Err_DeviceNotExist);
}

// Every request first asks whether its device can be reached; the answer follows the device's
// state from the moment it changes.
TEST_F(DeviceLinkTest, RequestsTellOnlineOfflineAndMissingDevicesApart)
{
    // Puts two different requests to the same device, so that both are held to the same verdict in
    // each state.
    const auto ask = [](long id) {
        char record[219];
        return std::vector<int>{Tulmo_Client_GetOemDeviceStatusInfo(id),
                                Tulmo_Client_GetDeviceConfig_V2(id, -1, 0, record, sizeof(record), -1)};
    };
    const long id = addOnline();
    ASSERT_GT(id, 0);
    const std::vector<int> online = ask(id);
    // No events are processed between the removal and the next questions, so the answer must
    // change with the call itself and not with some later message.
    ASSERT_EQ(Tulmo_Client_RemoveDevice(id), 1);
    const std::vector<int> removed = ask(id);
    int result = 0;
    // Added after the removal, so the refused device is the only one of the two still stored when
    // the table below asks about it.
    const long refused = session.addDevice(devsim.address(), devsim.port(), "wrong", &result);
    ASSERT_EQ(result, Tulmo_Err_InvalidPassword);
    const struct
    {
        const char *what;
        std::vector<int> answers;
        int expected;
    } cases[] = {
        {"logged in", online, Tulmo_Success},
        {"removed a moment ago while logged in", removed, Tulmo_Err_DeviceNotExist},
        {"stored, not logged in", ask(refused), Tulmo_Err_Offline},
        {"never stored", ask(refused + 100), Tulmo_Err_DeviceNotExist},
    };
    for (const auto &c : cases) {
        for (int answer : c.answers)
            EXPECT_EQ(answer, c.expected) << c.what;
    }
}

} // namespace

// A device added by its UUID has no address: it is logged in wherever the LAN search finds its
// UUID among the serials, and looked for again after a drop.
TEST(DeviceLinkUuidTest, LogsInWhereTheSearchFindsTheUuid)
{
    // Needs its own setup instead of the fixture: two recorders, so that the search has a wrong
    // one to pass over, and a session configured with search targets.
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    // The simulator has to be running first, because its port is written into the search settings.
    CTulmoSession session(CTulmoSession::fastLinkConfig(
        "[Search]\nTargets=127.0.0.1,127.0.0.2\nPort=" + QByteArray::number(devsim.port()) + "\n"));
    ASSERT_TRUE(session.started());
    ASSERT_EQ(session.loginAdmin(), 1);

    const long found = Tulmo_Client_AddDeviceByUUID("TVRK51A002", "admin", "", 0, "by UUID", 0);
    // A positive id says only that the device was stored. Whether the search found it comes later,
    // as the login result.
    ASSERT_GT(found, 0);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, found));
    EXPECT_EQ(session.loginResults(found).last(), 1);
    // Seen from the recorders, only the second, whose serial matches, holds a connection; the
    // first must not be left with one from the search.
    EXPECT_EQ(devsim.control(QStringLiteral("status 2")), QStringLiteral("OK connections=1 sessions=1"));
    EXPECT_EQ(devsim.control(QStringLiteral("status 1")), QStringLiteral("OK connections=0 sessions=0"));
    Tulmo_DeviceInfo info;
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(found, &info), 1);
    EXPECT_GT(info.online, 0);
    EXPECT_EQ(info.loginType, 4);
    EXPECT_EQ(info.analogChannels, 4) << "the login's facts";
    QByteArray record(Tulmo_ConfigRecordSize(1, -1), '\0');
    EXPECT_EQ(Tulmo_Client_GetDeviceConfig_V2(found, -1, 1, record.data(), record.size(), -1), 1);

    session.clearMessages();
    // Only the start of the reply is compared, so the check accepts further text after OK.
    ASSERT_EQ(devsim.control(QStringLiteral("cut 2")).left(2), QStringLiteral("OK"));
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, found));
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, found)) << "found again";
    EXPECT_EQ(session.loginResults(found).last(), 1);

    QElapsedTimer clock;
    clock.start();
    // No recorder has this serial. The device is stored all the same, and the fruitless search has
    // to end in a time-out result instead of leaving the caller waiting.
    const long lost = Tulmo_Client_AddDeviceByUUID("TVRK000000", "admin", "", 0, "nowhere", 0);
    ASSERT_GT(lost, 0);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, lost));
    EXPECT_EQ(session.loginResults(lost).last(), Tulmo_Err_Timeout);
    EXPECT_LT(clock.elapsed(), 8000) << "within the connect time-out";
}
