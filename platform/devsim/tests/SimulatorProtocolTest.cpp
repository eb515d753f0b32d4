// devsim as a peer: its command line, and what it does with frames that break the link's rules.
#include <QDateTime>
#include <QFile>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtEndian>
#include <QTest>
#include <csignal>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <memory>
#include <gtest/gtest.h>
#include <sys/types.h>

#include "CClientLogin.h"
#include "CFrameDecoder.h"
#include "CFrameSeal.h"
#include "LinkAnswers.h"
#include "CPayload.h"
#include "DeviceAccountRecords.h"
#include "DeviceConfigRecords.h"
#include "Devsim.h"
#include "LinkAuth.h"
#include "TempAppFolder.h"
#include "TulmoClient.h"

using tarvik::test::Devsim;

namespace {

// A raw client of the link, to send what TulmoClient never would. It logs in and seals as
// TulmoClient does; frames it makes may be altered before they go.
class RawClient
{
public:
    // Does not report a failed connection: the first answer() then returns false, because the
    // socket is not connected.
    explicit RawClient(quint16 port)
    {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        m_socket.waitForConnected(10000);
    }

    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        // No event loop runs between the steps of a test, so the bytes are pushed out at once.
        m_socket.flush();
    }

    // The next request's frame: sealed once logged in.
    QByteArray frame(quint16 command, const QByteArray &payload) { return frame(command, payload, m_session, ++m_sequence); }
    // Takes any session and sequence, so a test can make a frame that is properly sealed and still
    // breaks the rules.
    QByteArray frame(quint16 command, const QByteArray &payload, quint32 session, quint32 sequence)
    {
        // Sealing uses up a frame number. A sealed frame that is made but never sent leaves a gap
        // that the device will notice.
        return m_seal ? m_seal->seal(command, session, sequence, payload) : encodeFrame(command, session, sequence, payload);
    }
    void request(quint16 command, const QByteArray &payload) { send(frame(command, payload)); }

    // The next frame, opened; false when the device closed the connection, said nothing or sent
    // a frame that does not open.
    bool answer(LinkFrame *frame, int timeoutMs = 10000, QByteArray *raw = nullptr)
    {
        // Counts passes of up to 50 ms each, so 10000 allows 200 reads at most. The decoder is
        // asked before the socket, because one read may bring several frames, and those already
        // buffered are still handed out after the device has closed.
        for (int waited = 0; waited < timeoutMs; waited += 50) {
            if (m_decoder.next(frame) == CFrameDecoder::Ready) {
                // Encoded before open(), which replaces the sealed payload with the plain one.
                if (raw)   // the frame as it came
                    *raw = encodeFrame(frame->command, frame->session, frame->sequence, frame->payload);
                return !m_seal || m_seal->open(frame) == CFrameSeal::Opened;
            }
            if (m_socket.state() != QAbstractSocket::ConnectedState)
                return false;
            m_socket.waitForReadyRead(50);
            m_decoder.append(m_socket.readAll());
        }
        return false;
    }

    // Waiting for data is what lets the socket notice the disconnection; anything that arrives
    // meanwhile is left unread.
    bool closedByPeer(int timeoutMs = 3000)
    {
        for (int waited = 0; waited < timeoutMs && m_socket.state() == QAbstractSocket::ConnectedState; waited += 50)
            m_socket.waitForReadyRead(50);
        return m_socket.state() != QAbstractSocket::ConnectedState;
    }

    // Runs both halves of the login and returns the device's result: 1 or more on success, its
    // error code when it refuses. 0 means that no usable answer came or that the device failed a
    // check on this side. Only a full success sets the session.
    int login(const QByteArray &user, const QByteArray &password)
    {
        CClientLogin login(user, password);
        request(tlink::LoginStart, login.startPayload());
        LinkFrame frame;
        if (!answer(&frame))
            return 0;
        CPayloadReader challenge(frame.payload);
        // A refusal carries nothing after its code, so the reader goes no further.
        const int started = challenge.i32();
        if (started <= 0)
            return started;
        if (login.challenge(challenge) != CClientLogin::Accepted)
            return 0;
        // Must be in place before the proof is sent: the proof goes out under this seal and its
        // answer is opened with it.
        m_seal = login.takeProofSeal();
        request(tlink::LoginProof, login.proofPayload());
        if (!answer(&frame))
            return 0;
        CPayloadReader accepted(frame.payload);
        const int result = accepted.i32();
        if (result <= 0)
            return result;
        // The session number in the frame's header is part of what is confirmed, so it is stored
        // only afterwards.
        if (!login.confirm(accepted, frame.session))
            return 0;
        // Replaces the proof's seal; every later frame in either direction uses this one.
        m_seal = login.takeSeal();
        m_session = frame.session;
        return result;
    }

    // A reference, so that a test building its own frame can advance the counter and stay in step
    // with frame().
    quint32 &sequence() { return m_sequence; }
    quint32 session() const { return m_session; }
    CFrameSeal *seal() const { return m_seal.get(); }
    // devsim's log names a client by address and port, and this is how a test finds its own line.
    quint16 localPort() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
    CFrameDecoder m_decoder;
    // Null until the login reaches its proof; frame() and answer() work in the clear as long as it
    // is.
    std::unique_ptr<CFrameSeal> m_seal;
    // Stays 0 during the login, so the login's own frames carry session 0.
    quint32 m_session = 0;
    // The last number used. It is raised before use, so the first request carries 1.
    quint32 m_sequence = 0;
};

int resultOf(const LinkFrame &frame)
{
    // An answer's payload starts with its result, whatever follows.
    return CPayloadReader(frame.payload).i32();
}

// One request and the result of its answer (0 when none came); `rest` gets what follows it.
// Events of an open stream that come first are passed over.
int call(RawClient &client, quint16 command, const QByteArray &payload, QByteArray *rest = nullptr)
{
    client.request(command, payload);
    LinkFrame frame;
    do {
        // Gives up on the first frame that is missing or does not open, so the loop cannot spin on
        // a dead link.
        if (!client.answer(&frame))
            return 0;
    } while (!(frame.command & tlink::AnswerBit));
    CPayloadReader reader(frame.payload);
    const int result = reader.i32();
    if (rest)
        *rest = reader.rest();
    return result;
}

TEST(SimulatorProtocolTest, CommandLineIsChecked)
{
    struct Case
    {
        QStringList arguments;
        int exitCode;
    };
    // In order: no port, a port above 65535, too few channels, a count that is no number, a size
    // below 64x64 and a size without an x. All are found before devsim takes a port.
    const Case cases[] = {
        {{}, 2},
        {{QStringLiteral("--port"), QStringLiteral("70000")}, 2},
        {{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--channels"), QStringLiteral("0")}, 2},
        {{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--devices"), QStringLiteral("x")}, 2},
        {{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--main-size"), QStringLiteral("10x10")}, 2},
        {{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--sub-size"), QStringLiteral("wide")}, 2},
    };
    for (const Case &c : cases) {
        QProcess process;
        process.start(tarvik::test::binDir() + QStringLiteral("/devsim"), c.arguments);
        // A command line accepted by mistake would leave devsim running, and the test would fail
        // here after ten seconds.
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), c.exitCode) << qPrintable(c.arguments.join(QLatin1Char(' ')));
    }
}

// Started by a test that then crashes, devsim must not live on holding the test's output open
// (CTest would wait for it until its time-out).
TEST(SimulatorProtocolTest, ItEndsWithTheProcessThatStartedIt)
{
    QProcess shell;
    // The path after the script becomes $0, $$ is the shell's own pid and $! the pid of the devsim
    // it started. The shell ends right after the echo, which orphans devsim; devsim's own output
    // goes to /dev/null, so the pid is all there is to read.
    shell.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("\"$0\" --port 0 --no-video --parent-pid $$ >/dev/null & echo $!"),
                 tarvik::test::binDir() + QStringLiteral("/devsim")});
    ASSERT_TRUE(shell.waitForFinished(10000));
    bool valid = false;
    const pid_t orphan = pid_t(shell.readAllStandardOutput().trimmed().toInt(&valid));
    // Checked before use, since kill() takes 0 and negative numbers for whole groups of processes.
    ASSERT_TRUE(valid && orphan > 0);
    // Whoever adopted it may not reap it at once: a zombie has ended too.
    const auto gone = [orphan] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(orphan));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        // The state letter follows the command name, which stands in parentheses and may hold some
        // itself; so the last one is searched for and the space after it skipped.
        return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
    };
    // devsim looks for its parent twice a second; the long limit is only for a busy machine.
    const bool ended = QTest::qWaitFor(gone, 30000);
    // A devsim that failed the test must not stay behind.
    if (!ended)
        ::kill(orphan, SIGKILL);
    EXPECT_TRUE(ended) << "devsim outlived its parent";
}

TEST(SimulatorProtocolTest, LoginIsChallengeResponseAndSessionsAreChecked)
{
    Devsim::Options options;
    options.password = QStringLiteral("secret");
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());

    RawClient wrong(devsim.port());
    // A wrong password and an unknown account give the same code, so the answer does not tell
    // which accounts exist.
    EXPECT_EQ(wrong.login("admin", "guess"), Tulmo_Err_InvalidPassword);
    RawClient stranger(devsim.port());
    EXPECT_EQ(stranger.login("root", "secret"), Tulmo_Err_InvalidPassword);

    RawClient noSession(devsim.port());
    noSession.request(tlink::ChannelNames, QByteArray());
    LinkFrame frame;
    ASSERT_TRUE(noSession.answer(&frame));
    EXPECT_EQ(resultOf(frame), Tulmo_Err_NoPower) << "nothing before a login";

    RawClient good(devsim.port());
    ASSERT_EQ(good.login("admin", "secret"), 1);
    good.request(tlink::ChannelNames, QByteArray());
    ASSERT_TRUE(good.answer(&frame));
    EXPECT_EQ(resultOf(frame), 1);
    EXPECT_EQ(frame.command, tlink::ChannelNames | tlink::AnswerBit);
    // The same request with another session is refused.
    good.send(good.frame(tlink::ChannelNames, QByteArray(), 12345, ++good.sequence()));
    // The frame itself is properly sealed, so the device answers with a refusal and keeps the
    // connection; only a frame that breaks the link's rules closes it.
    ASSERT_TRUE(good.answer(&frame));
    EXPECT_EQ(resultOf(frame), Tulmo_Err_NoPower);
}

// As a recorder's accounts do, each holds rights: a configuration write, an address change, a
// reset to factory defaults and a reboot ask theirs, and the accounts without them (the guest,
// whose password is empty) are refused and change nothing.
TEST(SimulatorProtocolTest, WritesResetAndRebootAskTheAccountsRights)
{
    // Nothing here streams, so the encoding at the start is left out.
    Devsim::Options options = Devsim::withoutVideo();
    options.password = QStringLiteral("secret");
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    RawClient admin(devsim.port());
    ASSERT_EQ(admin.login("admin", "secret"), 1);
    _USER_INFO keeper;
    // Zeroed first: rightCount must start at 0, and the copied names must be followed by zero
    // bytes.
    std::memset(&keeper, 0, sizeof keeper);
    // Three rights are enough for the four requests below.
    for (const char *right : {"NetConfig", "DefaultConfig", "ShutDown"})
        std::strcpy(keeper.rights[keeper.rightCount++], right);
    std::strcpy(keeper.groupName, "user");
    std::strcpy(keeper.userName, "keeper");
    std::strcpy(keeper.password, "keeper-pw");
    ASSERT_EQ(call(admin, tlink::SetConfig,
                   CPayloadWriter().i32(55).i32(-1).bytes(QByteArray(reinterpret_cast<const char *>(&keeper), sizeof keeper)).data()),
              1);

    // Reads through the administrator's connection, so the check does not depend on the rights of
    // the account under test.
    const auto httpPort = [&] {
        QByteArray rest;
        EXPECT_EQ(call(admin, tlink::GetConfig, CPayloadWriter().i32(2).i32(-1).i32(-1).data(), &rest), 1);
        const QByteArray record = CPayloadReader(rest).bytes(tlink::MaxPayload);
        NET_CONFIG_INFO network;
        std::memset(&network, 0, sizeof network);
        // Copies no more than the record holds; whatever a short record lacks stays 0.
        std::memcpy(&network, record.constData(), qMin(size_t(record.size()), sizeof network));
        return network.httpPort;
    };
    QByteArray rest;
    ASSERT_EQ(call(admin, tlink::GetConfig, CPayloadWriter().i32(2).i32(-1).i32(-1).data(), &rest), 1);
    QByteArray network = CPayloadReader(rest).bytes(tlink::MaxPayload);
    // The next lines write into these bytes through the record's type, so the size has to be
    // exact.
    ASSERT_EQ(network.size(), int(sizeof(NET_CONFIG_INFO)));
    const int before = httpPort();
    // One field differs from what the device has. The address change below uses before + 2, so the
    // port also tells which of the two requests went through.
    reinterpret_cast<NET_CONFIG_INFO *>(network.data())->httpPort = before + 1;
    const QByteArray resetAll(int(sizeof(RESUME_DEFAULT_INFO)), '\1');

    struct Request
    {
        const char *what;
        quint16 command;
        QByteArray payload;
    };
    // The reboot comes last, since it ends the connection the others need. The list is used twice:
    // each request must be refused to the accounts without rights and accepted from keeper.
    const Request requests[] = {
        {"the network settings saved", tlink::SetConfig, CPayloadWriter().i32(2).i32(-1).bytes(network).data()},
        {"the address changed", tlink::ModifyAddress,
         CPayloadWriter().bytes("127.0.0.1").bytes("255.0.0.0").bytes("127.0.0.1").i32(devsim.port()).i32(before + 2).data()},
        {"the factory defaults restored", tlink::SetConfig, CPayloadWriter().i32(40).i32(-1).bytes(resetAll).data()},
        {"a reboot", tlink::Reboot, QByteArray()},
    };
    // Both accounts have an empty password, whatever --password says.
    for (const char *user : {"guest", "operator"}) {
        RawClient client(devsim.port());
        ASSERT_EQ(client.login(user, ""), 1) << user;
        for (const Request &r : requests)
            EXPECT_EQ(call(client, r.command, r.payload), Tulmo_Err_NoPower) << user << ": " << r.what;
        EXPECT_EQ(httpPort(), before) << user << ": nothing changed";
        // An answer on the same connection proves that the refused reboot did not happen.
        client.request(tlink::ChannelNames, QByteArray());
        LinkFrame frame;
        EXPECT_TRUE(client.answer(&frame)) << user << ": the device did not reboot";
    }

    // An account given the rights may do each.
    RawClient client(devsim.port());
    ASSERT_EQ(client.login("keeper", "keeper-pw"), 1);
    // Sent alone first, so that the new port can be read back before the address change and the
    // reset alter it again.
    ASSERT_EQ(call(client, requests[0].command, requests[0].payload), 1);
    EXPECT_EQ(httpPort(), before + 1);
    for (const Request &r : requests)
        EXPECT_EQ(call(client, r.command, r.payload), 1) << r.what;
    EXPECT_TRUE(client.closedByPeer(10000)) << "the device rebooted";
}

// An account added by the device's own one, with the rights named.
void addUser(RawClient &admin, const char *name, std::initializer_list<const char *> rights)
{
    _USER_INFO user;
    std::memset(&user, 0, sizeof user);
    for (const char *right : rights)
        std::strcpy(user.rights[user.rightCount++], right);
    std::strcpy(user.groupName, "user");
    std::strcpy(user.userName, name);
    // The password is the name itself, which is how the tests log in with the account.
    std::strcpy(user.password, name);
    ASSERT_EQ(call(admin, tlink::SetConfig,
                   CPayloadWriter().i32(55).i32(-1).bytes(QByteArray(reinterpret_cast<const char *>(&user), sizeof user)).data()),
              1);
}

// Live video and recordings ask the channel's own right (the guest holds "Monitor_01" and
// "Monitor_02", the operator these and "Replay_01", "Replay_02"); a firmware upgrade, clearing the
// log, setting the clock, PTZ and talk ask theirs. A refused request changes nothing: the log keeps
// its rows, the clock its time, the camera its place, and nothing streams, talks or reboots.
TEST(SimulatorProtocolTest, MediaAndMaintenanceAskTheAccountsRights)
{
    // With video this time: live streams and recordings are among the things asked for.
    Devsim::Options options;
    options.password = QStringLiteral("secret");
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    RawClient admin(devsim.port());
    ASSERT_EQ(admin.login("admin", "secret"), 1);
    addUser(admin, "keeper", {"SysUpgrade", "DelLog", "GeneralConfig", "PTZControl", "Talk_01", "Monitor_03", "Replay_03"});
    // An ASSERT inside addUser() returns from that function only, so the test has to stop itself.
    if (::testing::Test::HasFatalFailure())
        return;

    const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
    // The first hour of today, 00:00:00 to 00:59:59, for a channel counted from 0.
    const auto search = [&](int channel) {
        return CPayloadWriter().i32(channel).i64(midnight.toSecsSinceEpoch()).i64(midnight.addSecs(3599).toSecsSinceEpoch()).i32(0).data();
    };
    // Turns the first file of the hour into the payload that opens it. The administrator searches,
    // as the accounts under test may not.
    const auto firstRecording = [&](int channel) {
        QByteArray rest;
        EXPECT_EQ(call(admin, tlink::RecordSearch, search(channel), &rest), 1);
        CPayloadReader reader(rest);
        QList<tlink::RecordEntry> entries;
        EXPECT_TRUE(tlink::readRecordEntries(reader, &entries) && !entries.isEmpty());
        // value() gives an empty entry when the search found nothing, where an index would be out
        // of range.
        const tlink::RecordEntry e = entries.value(0);
        return CPayloadWriter().i32(channel).bytes(e.name).i64(e.begin).i64(e.end).data();
    };
    // The time range takes in every entry, and the first number after the result is the count.
    const auto logRows = [&] {
        QByteArray rest;
        EXPECT_EQ(call(admin, tlink::LogQuery, CPayloadWriter().i32(0).i64(0).i64(Q_INT64_C(4102444800)).i32(0).i32(1).data(), &rest), 1);
        return CPayloadReader(rest).i32();
    };
    const auto clockYear = [&] {
        QByteArray rest;
        EXPECT_EQ(call(admin, tlink::GetConfig, CPayloadWriter().i32(39).i32(-1).i32(-1).data(), &rest), 1);
        const QByteArray record = CPayloadReader(rest).bytes(tlink::MaxPayload);
        GENERAL_CONFIG_INFO general;
        std::memset(&general, 0, sizeof general);
        std::memcpy(&general, record.constData(), qMin(size_t(record.size()), sizeof general));
        return general.year;
    };
    // The device's own account of where the camera stands, asked on the control port and compared
    // as text.
    const auto ptz = [&](int channel) { return devsim.control(QStringLiteral("ptz 1 %1").arg(channel)); };
    const QByteArray first = firstRecording(0), third = firstRecording(2);
    const QByteArray image(4096, 'x');
    const QByteArray online(144, '\0');

    struct Request
    {
        const char *what;
        quint16 command;
        QByteArray payload;
        // What each of the two accounts must get for this request.
        int guest;
        int operatorResult;
    };
    constexpr int Refused = Tulmo_Err_NoPower;
    // Channels count from 0 on the link, so channel 3 is sent as 2. The list of what keeper may do
    // picks rows by index, so a new row belongs at the end.
    const Request requests[] = {
        {"live video of channel 1", tlink::StreamOpen, CPayloadWriter().i32(0).i32(1).data(), 1, 1},
        {"live video of channel 3", tlink::StreamOpen, CPayloadWriter().i32(2).i32(1).data(), Refused, Refused},
        {"a search of channel 1", tlink::RecordSearch, search(0), Refused, 1},
        {"a search of channel 3", tlink::RecordSearch, search(2), Refused, Refused},
        {"a recording of channel 1 opened", tlink::RecordOpen, first, Refused, 1},
        {"a recording of channel 3 opened", tlink::RecordOpen, third, Refused, Refused},
        {"PTZ of channel 3", tlink::Ptz, CPayloadWriter().i32(2).i32(3).i32(4).i32(0).data(), Refused, Refused},
        {"talk", tlink::TalkOpen, QByteArray(), Refused, Refused},
        {"the clock set", tlink::SetTime, CPayloadWriter().i32(2031).i32(5).i32(6).i32(7).i32(8).i32(9).data(), Refused, Refused},
        {"the log cleared", tlink::LogClear, QByteArray(), Refused, Refused},
        {"a firmware file begun", tlink::UpgradeBegin, CPayloadWriter().i32(0).i64(image.size()).bytes(QByteArray()).data(), Refused,
         Refused},
        {"an online upgrade begun", tlink::UpgradeBegin, CPayloadWriter().i32(1).i64(0).bytes(online).data(), Refused, Refused},
    };
    const int rows = logRows();
    ASSERT_GT(rows, 2);
    const int year = clockYear();
    const QString still = ptz(2);
    // The streams of a client gone are closed once the device notices.
    const auto idle = [&] { return devsim.control(QStringLiteral("media 1")).startsWith(QStringLiteral("OK streams=0 ")); };
    for (const char *user : {"guest", "operator"}) {
        // A stream left from the account before would be counted along with this one's and make
        // two.
        ASSERT_TRUE(QTest::qWaitFor(idle, 20000));
        RawClient client(devsim.port());
        ASSERT_EQ(client.login(user, ""), 1) << user;
        for (const Request &r : requests) {
            const int expected = std::string_view(user) == "guest" ? r.guest : r.operatorResult;
            EXPECT_EQ(call(client, r.command, r.payload), expected) << user << ": " << r.what;
        }
        // The data and the end of an upload that was never begun.
        EXPECT_EQ(call(client, tlink::UpgradeData, CPayloadWriter().bytes(image).data()), Tulmo_Err_InvalidParam) << user;
        // InvalidParam and not a refusal of rights: the begin was turned down, so there is no
        // upload to go on with.
        EXPECT_EQ(call(client, tlink::UpgradeEnd, QByteArray()), Tulmo_Err_InvalidParam) << user;
        // Both accounts may watch channel 1, so exactly one stream is open after the whole list.
        EXPECT_EQ(devsim.control(QStringLiteral("media 1")), QStringLiteral("OK streams=1 talking=0 talkbytes=0"))
            << user << ": channel 1 alone streams, nothing talks";
        // Not an exact count, because the requests themselves may add entries.
        EXPECT_GE(logRows(), rows) << user << ": the log kept its rows";
        EXPECT_EQ(clockYear(), year) << user;
        EXPECT_EQ(ptz(2), still) << user;
        EXPECT_EQ(call(client, tlink::ChannelNames, QByteArray()), 1) << user << ": the device did not reboot";
    }

    // An account given the rights may do each.
    ASSERT_TRUE(QTest::qWaitFor(idle, 20000));
    RawClient keeper(devsim.port());
    ASSERT_EQ(keeper.login("keeper", "keeper"), 1);
    // Leaves out the rows of channel 1 (0, 2 and 4), which keeper has no right for, and the online
    // upgrade. The six other kinds of request each match one of the rights given above.
    const Request allowed[] = {requests[1], requests[3], requests[5], requests[6], requests[7], requests[8], requests[9],
                               requests[10]};
    for (const Request &r : allowed)
        EXPECT_EQ(call(keeper, r.command, r.payload), 1) << "keeper: " << r.what;
    // A right for channel 3 opens no other channel.
    EXPECT_EQ(call(keeper, tlink::StreamOpen, CPayloadWriter().i32(0).i32(1).data()), Refused) << "no right of channel 1";
    EXPECT_EQ(call(keeper, tlink::RecordSearch, search(0)), Refused) << "no right of channel 1";
    EXPECT_EQ(devsim.control(QStringLiteral("media 1")), QStringLiteral("OK streams=1 talking=1 talkbytes=0"));
    // The log need not be empty, as what happens after the clearing may be logged again.
    EXPECT_LE(logRows(), 3) << "the log was cleared";
    EXPECT_EQ(clockYear(), 2031);
    EXPECT_NE(ptz(2), still) << "the camera moved";
}

TEST(SimulatorProtocolTest, BrokenFramesCloseOnlyTheirConnection)
{
    Devsim devsim;
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    // Starts from a valid empty frame and rewrites the payload length, which is little-endian at
    // bytes 16 to 19: ff ff ff 7f claims 2147483647 bytes.
    QByteArray oversized = encodeFrame(tlink::KeepAlive, 0, 1, QByteArray());
    oversized[16] = '\xff';
    oversized[17] = '\xff';
    oversized[18] = '\xff';
    oversized[19] = '\x7f';
    QByteArray badVersion = encodeFrame(tlink::KeepAlive, 0, 1, QByteArray());
    // Byte 4 of the header is the version.
    badVersion[4] = 9;
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"bad magic", QByteArray("GET / HTTP/1.0\r\nHost: devsim\r\n\r\n")},
        {"oversized", oversized},
        {"unknown version", badVersion},
        {"an answer from a client", encodeFrame(tlink::LoginStart | tlink::AnswerBit, 0, 1, QByteArray())},
        {"a malformed login", encodeFrame(tlink::LoginStart, 0, 1, QByteArray("\x05"))},
    };
    // Logged in before any broken frame is sent, so it has something to lose if one connection's
    // fault reaches another.
    RawClient bystander(devsim.port());
    ASSERT_EQ(bystander.login("admin", ""), 1);
    for (const Case &c : cases) {
        RawClient client(devsim.port());
        client.send(c.bytes);
        EXPECT_TRUE(client.closedByPeer()) << c.what;
    }
    RawClient replay(devsim.port());
    ASSERT_EQ(replay.login("admin", ""), 1);
    // Sequence 1 was spent on the start of the login and 2 on the proof. The seal's own frame
    // number is fresh here, so the old sequence is the only thing wrong.
    replay.send(replay.frame(tlink::KeepAlive, QByteArray(), replay.session(), 1));
    EXPECT_TRUE(replay.closedByPeer()) << "an old sequence number";

    bystander.request(tlink::KeepAlive, QByteArray());
    LinkFrame frame;
    ASSERT_TRUE(bystander.answer(&frame)) << "the other connection is untouched";
    EXPECT_EQ(resultOf(frame), 1);
    // Also shows that the device let go of every connection it closed.
    EXPECT_EQ(devsim.control(QStringLiteral("status 1")), QStringLiteral("OK connections=1 sessions=1"));
}

// After the login every frame must open under the client's key with the next frame number; any
// other closes that connection, and devsim logs which it was and from whom.
TEST(SimulatorProtocolTest, FramesThatFailTheSealCloseTheConnection)
{
    // The causes are checked in devsim's log, so it has to be kept.
    Devsim::Options options = Devsim::withoutVideo();
    options.keepLog = true;
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    // Gives a function that makes a valid request and flips a single bit of it. A negative
    // position counts from the end: -1 is the last byte, part of the tag.
    const auto flipped = [](int at, int bit) {
        return [at, bit](RawClient &client) {
            QByteArray bytes = client.frame(tlink::ChannelNames, CPayloadWriter().i32(0).data());
            const int i = at < 0 ? bytes.size() + at : at;
            bytes[i] = char(bytes[i] ^ (1 << bit));
            return bytes;
        };
    };
    // A sealed payload starts with its frame number; the ciphertext follows, and the tag is at the
    // end.
    const int body = tlink::HeaderSize + CFrameSeal::NumberSize;
    struct Case
    {
        const char *what;
        const char *cause;
        // Called only after the login, because it needs the client's seal and may first exchange
        // frames of its own.
        std::function<QByteArray(RawClient &)> make;
    };
    // Command, session and sequence travel in the clear in the header, at bytes 6, 8 and 12. The
    // first three cases show that the seal covers them all the same.
    const Case cases[] = {
        {"a changed command", "failed authentication", flipped(6, 1)},
        {"a changed session", "failed authentication", flipped(9, 0)},
        {"a changed sequence", "failed authentication", flipped(12, 4)},
        {"a changed frame number", "failed authentication", flipped(tlink::HeaderSize, 1)},
        {"a changed ciphertext", "failed authentication", flipped(body, 0)},
        {"a changed tag", "failed authentication", flipped(-1, 7)},
        {"a truncated payload", "failed authentication",
         [](RawClient &client) {
             QByteArray bytes = client.frame(tlink::ChannelNames, CPayloadWriter().i32(0).data());
             bytes.chop(1);
             // The length is set to match the shorter payload. Otherwise the device would keep
             // waiting for the missing byte and the seal would never be tried.
             qToLittleEndian(quint32(bytes.size() - tlink::HeaderSize), bytes.data() + 16);
             return bytes;
         }},
        {"a replayed request", "a replayed frame number",
         [](RawClient &client) {
             // The first copy is sent and answered here, so it was valid; the caller then sends
             // the very same bytes.
             const QByteArray bytes = client.frame(tlink::KeepAlive, QByteArray());
             client.send(bytes);
             LinkFrame answer;
             client.answer(&answer);
             return bytes;
         }},
        {"a skipped frame number", "a skip to frame number",
         [](RawClient &client) {
             // Sealing this frame uses up a number, so the next one arrives one ahead of what the
             // device expects.
             client.frame(tlink::KeepAlive, QByteArray());   // never sent
             return client.frame(tlink::KeepAlive, QByteArray());
         }},
        {"a frame of devsim's sent back", "sealed under the other direction's key",
         [](RawClient &client) {
             // Takes the answer as it came, still sealed. Each direction has its own key, so the
             // device can tell its own frame from a client's.
             client.request(tlink::KeepAlive, QByteArray());
             LinkFrame answer;
             QByteArray raw;
             client.answer(&answer, 10000, &raw);
             return raw;
         }},
        {"a request in the clear", "a frame in the clear",
         [](RawClient &client) { return encodeFrame(tlink::ChannelNames, client.session(), ++client.sequence(), QByteArray()); }},
        {"a longer request in the clear", "failed authentication",
         [](RawClient &client) {
             // Unlike the empty request above, this payload is long enough to pass for a sealed
             // one, so it is refused when the tag is checked and not for its length.
             return encodeFrame(tlink::SetConfig, client.session(), ++client.sequence(),
                                CPayloadWriter().i32(3).i32(-1).bytes(QByteArray(264, 'x')).data());
         }},
    };
    RawClient bystander(devsim.port());
    ASSERT_EQ(bystander.login("admin", ""), 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(devsim.port());
        ASSERT_EQ(client.login("admin", ""), 1);
        // Each client has its own port, so this prefix picks out the lines of one case.
        const QString peer = QStringLiteral("from 127.0.0.1:%1: ").arg(client.localPort());
        client.send(c.make(client));
        EXPECT_TRUE(client.closedByPeer());
        // One line, naming the peer, the command and the cause.
        const auto logged = [&] { return devsim.log().count(peer + QLatin1String(c.cause)) == 1; };
        // The connection may be seen to close before the log line has reached the test, hence the
        // wait.
        EXPECT_TRUE(QTest::qWaitFor(logged, 10000)) << qPrintable(devsim.log());
        // Whatever the cause, nothing else may have been logged about this client.
        EXPECT_EQ(devsim.log().count(peer), 1);
    }
    EXPECT_TRUE(devsim.log().contains(QLatin1String("refused command 14 from"))) << "the command is named";
    bystander.request(tlink::ChannelNames, QByteArray());
    LinkFrame frame;
    ASSERT_TRUE(bystander.answer(&frame)) << "the other connection is untouched";
    EXPECT_EQ(resultOf(frame), 1);
    // The bystander's valid frames must not be logged as refused.
    EXPECT_FALSE(devsim.log().contains(QStringLiteral("127.0.0.1:%1:").arg(bystander.localPort()))) << qPrintable(devsim.log());
}

TEST(SimulatorProtocolTest, SearchAnswersProbesAndIgnoresNoise)
{
    Devsim devsim;
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    QUdpSocket socket;
    // Port 0 lets the system choose; the device answers to the sender's port.
    ASSERT_TRUE(socket.bind(QHostAddress(QHostAddress::LocalHost), 0));
    // Goes out before the probe, so that an answer to it would be in the queue by the time the
    // test looks for a second one.
    socket.writeDatagram(QByteArray("noise"), QHostAddress::LocalHost, devsim.port());
    // The sequence 7 comes back in the answer, which ties it to this probe.
    socket.writeDatagram(encodeFrame(tlink::SearchProbe, 0, 7, CPayloadWriter().i32(0).data()), QHostAddress::LocalHost,
                         devsim.port());
    ASSERT_TRUE(socket.waitForReadyRead(3000));
    LinkFrame frame;
    QString error;
    ASSERT_TRUE(CFrameDecoder::decodeDatagram(socket.receiveDatagram().data(), &frame, &error)) << qPrintable(error);
    EXPECT_EQ(frame.sequence, 7u);
    CPayloadReader reader(frame.payload);
    const QByteArray record = reader.bytes(int(sizeof(Tulmo_LanDeviceInfo)));
    // Has to hold before the bytes are read as the record's type.
    ASSERT_EQ(record.size(), int(sizeof(Tulmo_LanDeviceInfo)));
    const auto *device = reinterpret_cast<const Tulmo_LanDeviceInfo *>(record.constData());
    EXPECT_STREQ(device->ip, "127.0.0.1");
    // Silence can only be shown by waiting: 300 ms without another datagram.
    EXPECT_FALSE(socket.waitForReadyRead(300)) << "one answer, none to the noise";
}

TEST(SimulatorProtocolTest, ControlPortRefusesNonsense)
{
    Devsim devsim;
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    // Each line has something wrong, such as a missing number, a sign that does not fit or a
    // command that does not exist. All of them must be refused without ending devsim.
    for (const char *command : {"cut 9", "refuse 1 5", "refuse 1 -5 later", "delay 1 -3", "name 1 0", "name 1 7 x", "alarm 1 2 0 2", "bogus 1", ""})
        EXPECT_TRUE(devsim.control(QString::fromLatin1(command)).startsWith(QLatin1String("ERR"))) << command;
    // Still the state of a fresh device after all the refused commands.
    EXPECT_EQ(devsim.control(QStringLiteral("ptz 1 0")), QStringLiteral("OK pan=0 tilt=0 zoom=0 presets= tours= running=0"));
    // The help tells which alarm status is a start.
    EXPECT_TRUE(devsim.control(QString()).contains(QLatin1String("0 the alarm happened and 1 it stopped; for kind 1")));
}

// A flood of control commands is worked off in turns: a logged-in client's keep-alive is answered
// long before the flood is, so its link never looks dead.
TEST(SimulatorProtocolTest, AFloodOfCommandsLeavesTheLinkAnswering)
{
    Devsim devsim;
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    RawClient client(devsim.port());
    ASSERT_EQ(client.login("admin", ""), 1);

    // Enough lines that devsim cannot have worked through half of them by the time the keep-alive
    // is answered.
    constexpr int Lines = 200000;
    QByteArray commands;
    // The status alternates between 0 and 1, so alarms start and stop in turn.
    for (int i = 0; i < Lines; ++i)
        commands += "alarm 1 1 0 " + QByteArray::number(i % 2) + '\n';
    QTcpSocket flood;
    flood.connectToHost(QStringLiteral("127.0.0.1"), devsim.controlPort());
    ASSERT_TRUE(flood.waitForConnected(10000));
    flood.write(commands);
    // Pushes the whole flood out before the request goes; the loop also ends if nothing could be
    // written for ten seconds.
    while (flood.bytesToWrite() > 0 && flood.waitForBytesWritten(10000)) {
    }

    client.request(tlink::KeepAlive, QByteArray());
    LinkFrame frame;
    bool answered = false;
    // The client is logged in and receives the alarms as events, so it has to read past them to
    // reach its answer.
    while (!answered && client.answer(&frame))
        answered = frame.isAnswer();   // the flood's alarms come first
    ASSERT_TRUE(answered);
    EXPECT_EQ(resultOf(frame), 1);
    // Nothing was read from this socket before, so the replies counted here, one line per command,
    // are all that devsim had sent by then.
    flood.waitForReadyRead(100);
    EXPECT_LT(flood.readAll().count('\n'), Lines / 2) << "the keep-alive waited for the whole flood";
}

// A private-format key frame starts 00 00 01 FC.
bool startsWithKey(const QByteArray &frames)
{
    // The length is given because the first byte is zero: without it the text would end there and
    // every input would match.
    return frames.startsWith(QByteArray("\x00\x00\x01\xFC", 4));
}

TEST(SimulatorProtocolTest, LiveStreamsComeInRealTimeFromAKeyFrame)
{
    Devsim devsim;
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    RawClient client(devsim.port());
    ASSERT_EQ(client.login("admin", ""), 1);
    // Channel index 2, stream 1. The answer holds the result, the stream's id, and its width and
    // height.
    client.request(tlink::StreamOpen, CPayloadWriter().i32(2).i32(1).data());
    LinkFrame frame;
    ASSERT_TRUE(client.answer(&frame));
    CPayloadReader opened(frame.payload);
    ASSERT_EQ(opened.i32(), 1);
    const int id = opened.i32();
    // 352x288 is the size devsim gives its sub streams by default.
    EXPECT_EQ(opened.i32(), 352);
    EXPECT_EQ(opened.i32(), 288);
    QElapsedTimer clock;
    clock.start();
    int pictures = 0;
    // Runs for two seconds of real time; an answer() that fails ends the loop early, and the count
    // below then falls short.
    while (clock.elapsed() < 2000 && client.answer(&frame)) {
        ASSERT_EQ(frame.command, tlink::StreamData);
        // An answer repeats the number of its request, while an event belongs to none and carries
        // 0.
        EXPECT_EQ(frame.sequence, 0u) << "an event";
        CPayloadReader data(frame.payload);
        EXPECT_EQ(data.i32(), id);
        const QByteArray frames = data.bytes(tlink::MaxPayload);
        // A viewer can start decoding only at a key frame, so the first picture sent has to be
        // one.
        if (pictures++ == 0)
            EXPECT_TRUE(startsWithKey(frames));
    }
    // 25 pictures a second, with room for a busy machine.
    EXPECT_GE(pictures, 35);
    // Two seconds at 25 pictures make 50. The upper limit shows that the device paces the stream
    // and does not send as fast as it can.
    EXPECT_LE(pictures, 60);
    EXPECT_EQ(devsim.control(QStringLiteral("media 1")), QStringLiteral("OK streams=1 talking=0 talkbytes=0"));

    // Four channels have the indices 0 to 3 and the two streams 0 and 1, so each payload is one
    // past the end.
    for (const QByteArray &bad : {CPayloadWriter().i32(4).i32(0).data(), CPayloadWriter().i32(0).i32(2).data()}) {
        client.request(tlink::StreamOpen, bad);
        // The first stream is still open, so its pictures may arrive ahead of the answer.
        do
            ASSERT_TRUE(client.answer(&frame));
        while (frame.command == tlink::StreamData);
        EXPECT_EQ(resultOf(frame), Tulmo_Err_InvalidParam) << "channel 4 of four, stream 2";
    }
}

// What a search promises, reading delivers: the bytes of every file, from a key frame; a seek
// lands on a key frame too.
TEST(SimulatorProtocolTest, RecordingsReadAsTheSearchDescribesThem)
{
    Devsim devsim;
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    RawClient client(devsim.port());
    ASSERT_EQ(client.login("admin", ""), 1);
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
    client.request(tlink::RecordSearch, CPayloadWriter()
                                            .i32(0)
                                            .i64(midnight.toSecsSinceEpoch())
                                            .i64(midnight.addSecs(3599).toSecsSinceEpoch())
                                            .i32(0)
                                            .data());
    LinkFrame frame;
    ASSERT_TRUE(client.answer(&frame));
    CPayloadReader found(frame.payload);
    ASSERT_EQ(found.i32(), 1);
    QList<tlink::RecordEntry> entries;
    ASSERT_TRUE(tlink::readRecordEntries(found, &entries));
    ASSERT_EQ(entries.size(), 3) << "the first hour: two regular files and a motion file";
    // Files are listed by time, and the motion file lies between the two regular ones.
    const tlink::RecordEntry alarm = entries[1];
    EXPECT_EQ(alarm.type, 2);
    EXPECT_EQ(alarm.end - alarm.begin, 120);

    client.request(tlink::RecordOpen, CPayloadWriter().i32(0).bytes(alarm.name).i64(alarm.begin).i64(alarm.end).data());
    ASSERT_TRUE(client.answer(&frame));
    CPayloadReader opened(frame.payload);
    ASSERT_EQ(opened.i32(), 1);
    const int handle = opened.i32();
    const qint64 total = opened.i64();
    // The search gives the size in KB, rounded up: 2049 bytes count as 3.
    EXPECT_EQ((total + 1023) / 1024, alarm.sizeKB);
    qint64 read = 0;
    bool atEnd = false;
    // Bounded, so that a device that never reports the end fails the test instead of hanging it.
    for (int n = 0; !atEnd && n < 1000; ++n) {
        client.request(tlink::RecordRead, CPayloadWriter().i32(handle).i32(256 * 1024).data());
        ASSERT_TRUE(client.answer(&frame));
        CPayloadReader chunk(frame.payload);
        ASSERT_EQ(chunk.i32(), 1);
        // A chunk is the bytes and then a flag that is not 0 once the file is done.
        const QByteArray frames = chunk.bytes(tlink::MaxRecordRead);
        if (read == 0)
            EXPECT_TRUE(startsWithKey(frames));
        EXPECT_LE(frames.size(), 256 * 1024);
        read += frames.size();
        atEnd = chunk.i32() != 0;
    }
    EXPECT_TRUE(atEnd);
    // The size promised when the file was opened must match what was delivered, byte for byte.
    EXPECT_EQ(read, total);

    // The reading had reached the end, so this also shows that a handle can go back. The answer
    // tells the time actually landed on.
    client.request(tlink::RecordSeek, CPayloadWriter().i32(handle).i64(alarm.begin + 61).data());
    ASSERT_TRUE(client.answer(&frame));
    CPayloadReader seeked(frame.payload);
    ASSERT_EQ(seeked.i32(), 1);
    EXPECT_EQ(seeked.i64(), alarm.begin + 61);
    client.request(tlink::RecordRead, CPayloadWriter().i32(handle).i32(4096).data());
    ASSERT_TRUE(client.answer(&frame));
    CPayloadReader again(frame.payload);
    ASSERT_EQ(again.i32(), 1);
    EXPECT_TRUE(startsWithKey(again.bytes(tlink::MaxRecordRead)));

    struct Case
    {
        const char *what;
        quint16 command;
        QByteArray payload;
    };
    // All are refused with an answer; the connection and the open handle stay usable.
    const Case refused[] = {
        {"a file that does not exist", tlink::RecordOpen,
         CPayloadWriter().i32(0).bytes("/idea0/none.h264").i64(alarm.begin).i64(alarm.end).data()},
        {"a read beyond the limit", tlink::RecordRead, CPayloadWriter().i32(handle).i32(tlink::MaxRecordRead + 1).data()},
        {"a handle never opened", tlink::RecordRead, CPayloadWriter().i32(handle + 7).i32(1024).data()},
        {"a closed handle", tlink::RecordClose, CPayloadWriter().i32(handle + 7).data()},
    };
    for (const Case &c : refused) {
        client.request(c.command, c.payload);
        ASSERT_TRUE(client.answer(&frame));
        EXPECT_EQ(resultOf(frame), Tulmo_Err_InvalidParam) << c.what;
    }

    // A refusal kept for the next recording opened lets other requests by.
    ASSERT_EQ(devsim.control(QStringLiteral("refuse 1 -9 open")), QStringLiteral("OK"));
    client.request(tlink::ChannelNames, QByteArray());
    ASSERT_TRUE(client.answer(&frame));
    EXPECT_EQ(resultOf(frame), 1);
    // The same payload is sent twice: the first meets the refusal and the second must go through.
    const QByteArray open = CPayloadWriter().i32(0).bytes(alarm.name).i64(alarm.begin).i64(alarm.end).data();
    client.request(tlink::RecordOpen, open);
    ASSERT_TRUE(client.answer(&frame));
    EXPECT_EQ(resultOf(frame), -9);
    client.request(tlink::RecordOpen, open);
    ASSERT_TRUE(client.answer(&frame));
    EXPECT_EQ(resultOf(frame), 1) << "once";
}

// Only connects and sends nothing. False covers both a refusal and five seconds without an answer.
bool listensAt(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    return socket.waitForConnected(5000);
}

// Uses EXPECT, as an ASSERT cannot leave a function that returns a value. If the read fails, the
// record is all zeros, and its port 0 then fails the caller's comparison.
NET_CONFIG_INFO networkOf(RawClient &client)
{
    NET_CONFIG_INFO network;
    std::memset(&network, 0, sizeof network);
    QByteArray rest;
    EXPECT_EQ(call(client, tlink::GetConfig, CPayloadWriter().i32(2).i32(-1).i32(-1).data(), &rest), 1);
    const QByteArray record = CPayloadReader(rest).bytes(tlink::MaxPayload);
    std::memcpy(&network, record.constData(), qMin(size_t(record.size()), sizeof network));
    return network;
}

// The two ways a client changes the device's TCP port: the TCP/IP page's save of the network
// record and the address change of the device list.
struct PortChange
{
    const char *what;
    // A function and not fixed bytes, because saving the network record means reading the present
    // one first and changing only its port.
    std::function<QByteArray(RawClient &, int port)> request;
    quint16 command;
};
const PortChange PortChanges[] = {
    {"the network record saved",
     [](RawClient &client, int port) {
         // May send a request of its own, so it has to run before anything is set up that the next
         // request would trigger.
         NET_CONFIG_INFO network = networkOf(client);
         network.tcpPort = port;
         return CPayloadWriter().i32(2).i32(-1).bytes(QByteArray(reinterpret_cast<const char *>(&network), sizeof network)).data();
     },
     tlink::SetConfig},
    {"the address changed",
     [](RawClient &, int port) {
         return CPayloadWriter().bytes("127.0.0.1").bytes("255.0.0.0").bytes("127.0.0.1").i32(port).i32(80).data();
     },
     tlink::ModifyAddress},
};

// Asks the search for the TCP port the device reports. 0 stands for every failure, as no device
// listens at port 0.
int searchedPort(quint16 searchPort)
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QHostAddress::LocalHost), 0))
        return 0;
    socket.writeDatagram(encodeFrame(tlink::SearchProbe, 0, 1, CPayloadWriter().i32(0).data()), QHostAddress::LocalHost,
                         searchPort);
    if (!socket.waitForReadyRead(5000))
        return 0;
    LinkFrame frame;
    QString error;
    if (!CFrameDecoder::decodeDatagram(socket.receiveDatagram().data(), &frame, &error))
        return 0;
    const QByteArray record = CPayloadReader(frame.payload).bytes(int(sizeof(Tulmo_LanDeviceInfo)));
    return record.size() == int(sizeof(Tulmo_LanDeviceInfo))
        ? reinterpret_cast<const Tulmo_LanDeviceInfo *>(record.constData())->tcpPort
        : 0;
}

// Once the device accepted another TCP port, and its answer is out, the link listens there and
// not at the old port, whose connections end as a recorder's do when it restarts its network; the
// search stays where it was and reports the new port. A restart listens there again.
TEST(SimulatorProtocolTest, AnAcceptedTcpPortIsWhereTheLinkListensFromThenOn)
{
    // Each way gets a fresh devsim, since an accepted port outlives even a restart.
    for (const PortChange &change : PortChanges) {
        Devsim devsim(Devsim::withoutVideo());
        ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
        const quint16 start = devsim.port();
        RawClient admin(start);
        ASSERT_EQ(admin.login("admin", ""), 1) << change.what;
        // Did not ask for the change and must lose its connection all the same.
        RawClient bystander(start);
        ASSERT_EQ(bystander.login("admin", ""), 1) << change.what;
        const quint16 moved = tarvik::test::unusedPort();
        ASSERT_NE(moved, 0);

        // The device has to send its answer before it closes the old port, or the client could not
        // tell success from a broken link.
        EXPECT_EQ(call(admin, change.command, change.request(admin, moved)), 1) << change.what << ": answered first";
        EXPECT_TRUE(admin.closedByPeer(10000)) << change.what;
        EXPECT_TRUE(bystander.closedByPeer(10000)) << change.what;
        EXPECT_FALSE(listensAt(start)) << change.what;
        // A full login and not just a connection, so it is certain that the device itself listens
        // there.
        RawClient there(moved);
        ASSERT_EQ(there.login("admin", ""), 1) << change.what;
        EXPECT_EQ(networkOf(there).tcpPort, moved) << change.what;
        EXPECT_EQ(searchedPort(start), moved) << change.what << ": the search stays at the start port";

        ASSERT_TRUE(devsim.restart()) << change.what << ": " << qPrintable(devsim.error());
        // port() is the one devsim was started with; where the link listens now comes from the
        // saved state.
        ASSERT_EQ(devsim.port(), start);
        RawClient afterRestart(moved);
        EXPECT_EQ(afterRestart.login("admin", ""), 1) << change.what;
        EXPECT_FALSE(listensAt(start)) << change.what;
        EXPECT_EQ(searchedPort(start), moved) << change.what;
    }
}

// A record that keeps the TCP port, a change the device refuses and a port that another program
// holds leave the link where it is and its connections open; nothing of the refused record is kept.
TEST(SimulatorProtocolTest, ALinkStaysWhereItListensUnlessItTookAnotherPort)
{
    // Holds its port until the end of the test, so no device can bind it.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    struct Case
    {
        const char *what;
        const char *control;   // sent before the change
        bool samePort;
        bool taken;
        int result;
    } cases[] = {
        {"the port kept", nullptr, true, false, 1},
        {"refused by the device", "refuse 1 -15", false, false, Tulmo_Err_NoPower},
        {"held by another program", nullptr, false, true, Tulmo_Err_InvalidParam},
    };
    // The three cases share one devsim and one connection, so the connection must survive every
    // one of them.
    for (const PortChange &change : PortChanges) {
        Devsim devsim(Devsim::withoutVideo());
        ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
        const quint16 start = devsim.port();
        RawClient admin(start);
        ASSERT_EQ(admin.login("admin", ""), 1);
        for (const Case &c : cases) {
            // The device's own port, the one the holder has, or one that nobody uses, in that
            // order of choice.
            const quint16 port = c.samePort ? start : c.taken ? holder.serverPort() : tarvik::test::unusedPort();
            // Built before the refusal is set up: the network record's variant reads the
            // configuration first, and that request would use the refusal up.
            const QByteArray request = change.request(admin, port);
            if (c.control)
                ASSERT_EQ(devsim.control(QString::fromLatin1(c.control)), QStringLiteral("OK"));
            EXPECT_EQ(call(admin, change.command, request), c.result) << change.what << ", " << c.what;
            EXPECT_EQ(networkOf(admin).tcpPort, start) << change.what << ", " << c.what << ": the connection stays";
            EXPECT_TRUE(listensAt(start)) << change.what << ", " << c.what;
            // Only the unused port can be tested for silence; the other two have a listener by
            // design.
            if (!c.samePort && !c.taken)
                EXPECT_FALSE(listensAt(port)) << change.what << ", " << c.what;
        }
        // Shows that a refused port was not written to the saved state either, where it would take
        // effect at the next start.
        ASSERT_TRUE(devsim.restart()) << qPrintable(devsim.error());
        EXPECT_TRUE(listensAt(start)) << change.what << ": after a restart";
    }
}

} // namespace
