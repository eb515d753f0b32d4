// TulmoClient facing a device that breaks the link's rules: the connection closes, the device is
// reported offline and tried again later; nothing crashes or hangs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "CDeviceLogin.h"
#include "Devsim.h"
#include "CFrameDecoder.h"
#include "CFrameSeal.h"
#include "CPayload.h"
#include "CTulmoSession.h"
#include "LinkLog.h"
#include "LinkAnswers.h"

namespace {

constexpr quint32 Session = 77;

// What a row may use on a connection that is logged in.
struct Link
{
    quint32 sequence = 0;            // of the request being answered
    CFrameSeal *seal = nullptr;      // the device's own
    CFrameSeal *asClient = nullptr;  // sealing as the client does, with the client's key
    QByteArray lastAnswer;           // the device's last sealed answer, as it went out
};
using Broken = QByteArray (*)(Link &link);

QByteArray alarm(int kind)
{
    return CPayloadWriter().i32(kind).i32(0).i64(1700000000).i32(1).data();
}

// Hands each whole frame that reaches `socket` to `onFrame`, for as long as the socket is open.
template <typename OnFrame>
void readFrames(QObject *context, QTcpSocket *socket, CFrameDecoder *decoder, OnFrame onFrame)
{
    QObject::connect(socket, &QTcpSocket::readyRead, context, [socket, decoder, onFrame] {
        decoder->append(socket->readAll());
        LinkFrame frame;
        while (socket->isOpen() && decoder->next(&frame) == CFrameDecoder::Ready)
            onFrame(frame);
    });
}

// A device that logs the client in through the link's own code, with the password the test
// gives, and then sends what a test tells it. On its second connection it replays a frame of the
// first, which the fresh keys of the new login must refuse.
class FakeDevice : public QObject
{
public:
    // What the device sends: at the challenge, once the client is logged in, or a success for
    // any proof, without the confirmation only the password allows; or, once logged in, an
    // endless flood of tiny frames; or nothing wrong at all.
    enum When { AtChallenge, AfterLogin, AcceptAnyProof, Flood, Honest };

    FakeDevice(When when, Broken broken, const QByteArray &password = QByteArray())
        : m_when(when)
        , m_broken(broken)
        , m_password(password)
        , m_account(tlink::Verifier::fromPassword(password, tlink::MinWork))
    {
        QByteArray open;
        tlink::hostKeyPair(&m_hostKey, &open);
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            m_sockets.append(socket);
            auto *link = new Connection;
            link->index = ++m_connections;
            connect(socket, &QObject::destroyed, [link] { delete link; });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            readFrames(this, socket, &link->decoder, [this, socket, link](const LinkFrame &frame) {
                onFrame(socket, *link, frame);
            });
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    int connections() const { return m_connections; }
    int challenges() const { return m_challenges; }
    qint64 flooded() const { return m_flooded; }
    // The account's salt and rounds, as the device's own key signs them from now on.
    void setAccount(const QByteArray &salt, int work)
    {
        m_account = tlink::Verifier::fromPassword(m_password, salt, work);
    }
    // Another device answering at the same address, as after a swap or a device in between.
    void renewKey()
    {
        QByteArray open;
        tlink::hostKeyPair(&m_hostKey, &open);
    }
    void cut()
    {
        for (QTcpSocket *socket : qAsConst(m_sockets)) {
            if (socket)
                socket->abort();
        }
    }

private:
    struct Connection
    {
        int index = 0;
        CFrameDecoder decoder;
        CDeviceLogin login;
        std::unique_ptr<CFrameSeal> seal;
        std::unique_ptr<CFrameSeal> asClient;
        QByteArray lastAnswer;
    };

    void answer(QTcpSocket *socket, Connection &link, const LinkFrame &request, const QByteArray &payload)
    {
        const quint16 command = quint16(request.command | tlink::AnswerBit);
        if (!link.seal) {
            socket->write(encodeFrame(command, 0, request.sequence, payload));
            return;
        }
        link.lastAnswer = link.seal->seal(command, Session, request.sequence, payload);
        socket->write(link.lastAnswer);
    }

    void onFrame(QTcpSocket *socket, Connection &link, LinkFrame frame)
    {
        if (link.seal && link.seal->open(&frame) != CFrameSeal::Opened) {
            socket->abort();
            return;
        }
        switch (frame.command) {
        case tlink::LoginStart: {
            if (m_when == AtChallenge) {
                Link row{frame.sequence};
                socket->write(m_broken(row));
                return;
            }
            CPayloadReader in(frame.payload);
            CDeviceLogin::Start start;
            if (!CDeviceLogin::readStart(in, &start)) {
                socket->abort();
                return;
            }
            answer(socket, link, frame, CPayloadWriter().i32(1).data() + link.login.challenge(start, m_account, m_hostKey));
            link.seal = link.login.takeProofSeal();
            ++m_challenges;
            return;
        }
        case tlink::LoginProof: {
            if (m_when == AcceptAnyProof) {
                answer(socket, link, frame, CPayloadWriter().i32(1).bytes(tlink::randomBytes(32)).data());
                return;
            }
            CPayloadReader in(frame.payload);
            if (!link.login.accept(in)) {
                answer(socket, link, frame, CPayloadWriter().i32(Tulmo_Err_InvalidPassword).data());
                return;
            }
            answer(socket, link, frame, CPayloadWriter().i32(1).data() + link.login.confirmation(Session));
            link.seal = link.login.takeSeal();
            link.asClient = std::make_unique<CFrameSeal>(CFrameSeal::Client, link.login.keys());
            return;
        }
        case tlink::DeviceFacts: {
            CPayloadWriter facts;
            facts.i32(1);
            CDeviceFacts{4, 0, 0, 0, 0, "FAKE", "", "fake", "V1"}.write(facts);
            answer(socket, link, frame, facts.data());
            if (m_when == Honest)
                return;
            if (m_when == Flood) {
                flood(socket, link);
                return;
            }
            if (link.index == 1) {
                // A valid frame first: the next connection replays it.
                m_earlier = link.seal->seal(tlink::AlarmEvent, Session, 0, alarm(1));
                socket->write(m_earlier);
                Link row{frame.sequence, link.seal.get(), link.asClient.get(), link.lastAnswer};
                socket->write(m_broken(row));
            } else if (link.index == 2) {
                socket->write(m_earlier);
            }
            return;
        }
        default:
            answer(socket, link, frame, CPayloadWriter().i32(1).data());
        }
    }

    // Frames for a stream nobody opened: the client reads and drops each, as fast as they come.
    void flood(QTcpSocket *socket, Connection &link)
    {
        auto *pump = new QTimer(socket);
        connect(pump, &QTimer::timeout, socket, [this, socket, &link] {
            if (socket->bytesToWrite() > 4 * 1024 * 1024)
                return;
            QByteArray burst;
            for (int i = 0; i < 20000; ++i)
                burst += link.seal->seal(tlink::StreamData, Session, 0, CPayloadWriter().i32(77).bytes(QByteArray()).data());
            m_flooded += burst.size();
            socket->write(burst);
        });
        pump->start(1);
    }

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_sockets;
    qint64 m_flooded = 0;
    When m_when;
    Broken m_broken;
    QByteArray m_password;
    tlink::Verifier m_account;
    QByteArray m_hostKey;
    QByteArray m_earlier;
    int m_connections = 0;
    int m_challenges = 0;
};

QByteArray header(quint32 magic, quint16 version, quint32 length)
{
    QByteArray frame = encodeFrame(tlink::KeepAlive | tlink::AnswerBit, Session, 1, QByteArray());
    std::memcpy(frame.data(), &magic, 4);
    std::memcpy(frame.data() + 4, &version, 2);
    std::memcpy(frame.data() + 16, &length, 4);
    return frame;
}

bool waitUntil(CTulmoSession &session, const std::function<bool()> &done, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        session.processEvents(20);
    }
    return true;
}

struct Case
{
    const char *what;
    FakeDevice::When when;
    Broken broken;
};

const Case Cases[] = {
    {"garbage instead of a challenge", FakeDevice::AtChallenge, [](Link &) { return QByteArray(64, '\x13'); }},
    {"an oversized challenge", FakeDevice::AtChallenge,
     [](Link &) { return header(tlink::Magic, tlink::Version, 0x7fffffff); }},
    {"a challenge to another request", FakeDevice::AtChallenge,
     [](Link &l) { return encodeFrame(tlink::LoginStart | tlink::AnswerBit, 0, l.sequence + 5, QByteArray()); }},
    {"a challenge without its nonce", FakeDevice::AtChallenge,
     [](Link &l) { return encodeFrame(tlink::LoginStart | tlink::AnswerBit, 0, l.sequence, CPayloadWriter().i32(1).data()); }},
    {"a challenge of the first version", FakeDevice::AtChallenge, [](Link &) { return header(tlink::Magic, 1, 0); }},
    {"an answer to no request", FakeDevice::AfterLogin,
     [](Link &l) { return l.seal->seal(tlink::GetConfig | tlink::AnswerBit, Session, 999, CPayloadWriter().i32(1).data()); }},
    {"an event with a sequence", FakeDevice::AfterLogin,
     [](Link &l) { return l.seal->seal(tlink::AlarmEvent, Session, 3, alarm(1)); }},
    {"a frame of the first version", FakeDevice::AfterLogin, [](Link &) { return header(tlink::Magic, 1, 0); }},
    {"a frame above the limit", FakeDevice::AfterLogin,
     [](Link &) { return header(tlink::Magic, tlink::Version, quint32(tlink::MaxPayload) + 1); }},
};

TEST(MalformedDeviceTest, BrokenFramesCloseTheConnection)
{
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.what);
        FakeDevice device(c.when, c.broken);
        CTulmoSession session(CTulmoSession::fastLinkConfig());
        ASSERT_EQ(session.loginAdmin(), 1);
        const long id = Tulmo_Client_AddDeviceByIP("127.0.0.1", device.port(), "admin", "", 0, "fake", 0, 1, 0, 1);
        ASSERT_GT(id, 0);
        if (c.when == FakeDevice::AtChallenge) {
            ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id, 5000));
            EXPECT_EQ(session.loginResults(id), QVector<int>{Tulmo_Err_LinkProtocol});
        } else {
            ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, id, 5000));
            EXPECT_EQ(session.loginResults(id), QVector<int>{1});
        }
        // Tried again later, as any dropped device.
        EXPECT_TRUE(waitUntil(session, [&] { return device.connections() >= 2; }));
        Tulmo_DeviceInfo info;
        ASSERT_EQ(Tulmo_Client_GetDeviceInfo(id, &info), 1);
    }
}

// Frames that fail their seal after a good login: each closes the connection with one log line
// that names the cause, and the reconnect's fresh keys refuse a frame of the first connection.
TEST(MalformedDeviceTest, FramesThatFailTheSealCloseTheConnection)
{
    struct SealCase
    {
        const char *what;
        const char *cause;
        Broken broken;
        quint16 command = tlink::AlarmEvent;   // of the refused frame
    };
    const SealCase cases[] = {
        {"an altered frame", "failed authentication",
         [](Link &l) {
             QByteArray frame = l.seal->seal(tlink::AlarmEvent, Session, 0, alarm(2));
             const int at = tlink::HeaderSize + CFrameSeal::NumberSize + 3;
             frame[at] = char(frame[at] ^ 0x20);
             return frame;
         }},
        {"a replayed answer", "a replayed frame number", [](Link &l) { return l.lastAnswer; },
         quint16(tlink::DeviceFacts | tlink::AnswerBit)},
        {"a skipped frame number", "a skip to frame number",
         [](Link &l) {
             l.seal->seal(tlink::AlarmEvent, Session, 0, alarm(2));   // never sent
             return l.seal->seal(tlink::AlarmEvent, Session, 0, alarm(3));
         }},
        {"a frame in the clear", "a frame in the clear",
         [](Link &) { return encodeFrame(tlink::AlarmEvent, Session, 0, alarm(2)); }},
        {"a frame sealed with the client's key", "sealed under the other direction's key",
         [](Link &l) { return l.asClient->seal(tlink::AlarmEvent, Session, 0, alarm(2)); }},
    };
    for (const SealCase &c : cases) {
        SCOPED_TRACE(c.what);
        LinkLog log;
        FakeDevice device(FakeDevice::AfterLogin, c.broken, "s3cret");
        CTulmoSession session(CTulmoSession::fastLinkConfig());
        ASSERT_EQ(session.loginAdmin(), 1);
        const long id = Tulmo_Client_AddDeviceByIP("127.0.0.1", device.port(), "admin", "s3cret", 0, "fake", 0, 1, 0, 1);
        ASSERT_GT(id, 0);
        const auto drops = [&] { return session.messages(Tulmo_Msg_Device, Tulmo_Dev_Disconnected).size(); };
        ASSERT_TRUE(waitUntil(session, [&] { return drops() >= 1; }));
        EXPECT_EQ(session.loginResults(id), QVector<int>{1});
        QStringList lines = log.lines(id);
        ASSERT_EQ(lines.size(), 1) << qPrintable(lines.join('\n'));
        EXPECT_TRUE(lines[0].contains(QLatin1String(c.cause))) << qPrintable(lines[0]);
        EXPECT_TRUE(lines[0].contains(QStringLiteral("127.0.0.1:%1").arg(device.port()))) << "names the peer";
        EXPECT_TRUE(lines[0].contains(QStringLiteral("command %1 ").arg(c.command))) << qPrintable(lines[0]);

        // The background reconnect logs in again, with new keys.
        ASSERT_TRUE(waitUntil(session, [&] { return drops() >= 2; }));
        EXPECT_EQ(session.loginResults(id), (QVector<int>{1, 1}));
        lines = log.lines(id);
        ASSERT_EQ(lines.size(), 2) << qPrintable(lines.join('\n'));
        EXPECT_TRUE(lines[1].contains(QLatin1String("failed authentication"))) << qPrintable(lines[1]);
        Tulmo_DeviceInfo info;
        ASSERT_EQ(Tulmo_Client_GetDeviceInfo(id, &info), 1);
    }
}

// One device flooding tiny frames gets its share of the link thread, not all of it: the answers
// of another device keep coming within the answer time-out.
TEST(MalformedDeviceTest, AFloodingDeviceDoesNotStarveAnother)
{
    tarvik::test::Devsim devsim{tarvik::test::Devsim::withoutVideo()};
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    FakeDevice flooder(FakeDevice::Flood, nullptr, "s3cret");
    CTulmoSession session(CTulmoSession::fastLinkConfig(QByteArray(), 2500, 1500));
    ASSERT_EQ(session.loginAdmin(), 1);
    int result = 0;
    const long healthy = session.addDevice(devsim.address(), devsim.port(), "", &result);
    ASSERT_EQ(result, 1);
    const long id = Tulmo_Client_AddDeviceByIP("127.0.0.1", flooder.port(), "admin", "s3cret", 0, "fake", 0, 1, 0, 1);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(waitUntil(session, [&] { return flooder.flooded() > 32 * 1024 * 1024; }, 60000))
        << "the flood got going";
    char record[219] = {};
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(Tulmo_Client_GetDeviceConfig_V2(healthy, -1, 0, record, sizeof(record), -1), 1) << "round " << round;
        session.processEvents(20);
    }
    for (const CDeliveredMessage &m : session.messages(Tulmo_Msg_Device, Tulmo_Dev_Disconnected))
        EXPECT_NE(m.device, healthy) << "the healthy device was dropped";
    EXPECT_GT(flooder.flooded(), 40 * 1024 * 1024) << "the flood went on meanwhile";
}

// The device key seen at the first login is pinned: a device with another key at that address is
// refused before the proof goes out, with a result of its own; an edit of the device keeps the
// pin, and only the operator's trust in the key shown takes that key.
TEST(MalformedDeviceTest, AnotherDeviceKeyIsRefusedUntilTheOperatorTrustsIt)
{
    LinkLog log;
    FakeDevice device(FakeDevice::Honest, nullptr, "s3cret");
    CTulmoSession session(CTulmoSession::fastLinkConfig());
    ASSERT_EQ(session.loginAdmin(), 1);
    const long id = Tulmo_Client_AddDeviceByIP("127.0.0.1", device.port(), "admin", "s3cret", 0, "fake", 0, 1, 0, 1);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(waitUntil(session, [&] { return session.loginResults(id).contains(1); }));
    char pinned[64] = {};
    char shown[64] = {};
    EXPECT_EQ(Tulmo_Client_GetChangedDeviceKey(id, pinned, shown, sizeof pinned), Tulmo_Err_DeviceNotExist);
    EXPECT_EQ(Tulmo_Client_TrustDeviceKey(id, "SHA256:"), Tulmo_Err_DeviceNotExist) << "nothing refused, nothing to trust";

    // The same key after a cut: the reconnect logs in.
    device.cut();
    Tulmo_DeviceInfo info;
    const auto online = [&] { return Tulmo_Client_GetDeviceInfo(id, &info) == 1 && info.online > 0; };
    ASSERT_TRUE(waitUntil(session, [&] { return device.connections() >= 2 && online(); }));

    device.renewKey();
    device.cut();
    ASSERT_TRUE(waitUntil(session, [&] { return device.connections() >= 3; }));
    ASSERT_TRUE(waitUntil(session, [&] { return log.lines(id).filter(QLatin1String("has changed")).size() == 1; }));
    ASSERT_TRUE(waitUntil(session, [&] { return session.loginResults(id).contains(Tulmo_Err_DeviceKeyChanged); }));
    session.processEvents(1500);   // five reconnect pauses
    EXPECT_EQ(device.connections(), 3) << "a changed key is not retried";
    const QString line = log.lines(id).filter(QLatin1String("has changed")).first();
    EXPECT_TRUE(line.contains(QLatin1String("SHA256:"))) << qPrintable(line);
    EXPECT_TRUE(line.contains(QLatin1String("Trust the new key"))) << qPrintable(line);
    EXPECT_FALSE(online());
    ASSERT_EQ(Tulmo_Client_GetChangedDeviceKey(id, pinned, shown, sizeof pinned), 1);
    EXPECT_TRUE(line.contains(QLatin1String(pinned)) && line.contains(QLatin1String(shown))) << qPrintable(line);
    EXPECT_NE(QByteArray(pinned), QByteArray(shown));
    EXPECT_EQ(Tulmo_Client_GetChangedDeviceKey(id, pinned, shown, 20), Tulmo_Err_InvalidParam) << "too small";

    // A rename logs in again, with the pin as it was: refused.
    std::strcpy(info.name, "renamed");
    ASSERT_EQ(Tulmo_Client_EditDevice(id, &info), 1);
    ASSERT_TRUE(waitUntil(session, [&] { return device.connections() >= 4; }));
    ASSERT_TRUE(waitUntil(session, [&] { return log.lines(id).filter(QLatin1String("has changed")).size() == 2; }));
    const auto refusals = [&] { return session.loginResults(id).count(Tulmo_Err_DeviceKeyChanged); };
    // The line is written on the link thread, the result comes as a message after it.
    EXPECT_TRUE(waitUntil(session, [&] { return refusals() == 2; }));
    EXPECT_FALSE(online());

    // A key refused after the operator was shown another: the trust in the key shown pins
    // nothing, and the operator is asked about the new one.
    ASSERT_EQ(Tulmo_Client_GetChangedDeviceKey(id, pinned, shown, sizeof pinned), 1);
    const QByteArray asked(shown);
    device.renewKey();
    std::strcpy(info.name, "renamed again");
    ASSERT_EQ(Tulmo_Client_EditDevice(id, &info), 1);
    ASSERT_TRUE(waitUntil(session, [&] { return refusals() == 3; }));
    EXPECT_EQ(Tulmo_Client_TrustDeviceKey(id, asked.constData()), Tulmo_Err_DeviceKeyChanged);
    EXPECT_EQ(Tulmo_Client_TrustDeviceKey(id, nullptr), Tulmo_Err_InvalidParam);
    session.processEvents(600);   // two reconnect pauses
    EXPECT_FALSE(online());
    ASSERT_EQ(Tulmo_Client_GetChangedDeviceKey(id, pinned, shown, sizeof pinned), 1);
    EXPECT_NE(QByteArray(shown), asked);

    // Trusting the key shown pins it: the device logs in, and again after a cut.
    ASSERT_EQ(Tulmo_Client_TrustDeviceKey(id, shown), 1);
    ASSERT_TRUE(waitUntil(session, online));
    EXPECT_EQ(Tulmo_Client_GetChangedDeviceKey(id, pinned, shown, sizeof pinned), Tulmo_Err_DeviceNotExist);
    const int connections = device.connections();
    device.cut();
    ASSERT_TRUE(waitUntil(session, [&] { return device.connections() > connections && online(); }));
    EXPECT_EQ(log.lines(id).filter(QLatin1String("has changed")).size(), 3);

    // A fourth key is refused again: the trust went to the key shown, not to whatever comes next.
    device.renewKey();
    device.cut();
    ASSERT_TRUE(waitUntil(session, [&] { return log.lines(id).filter(QLatin1String("has changed")).size() == 4; }));
    EXPECT_TRUE(waitUntil(session, [&] { return refusals() == 4; }));
}

// Both key workers busy with slow logins: the logins dropped while their keys waited for a worker
// are not derived after all, so a quick login queued after them is not held up by them.
TEST(MalformedDeviceTest, ADroppedLoginsKeyIsNotDerived)
{
    CTulmoSession session(CTulmoSession::fastLinkConfig(QByteArray(), 20000, 20000));
    ASSERT_EQ(session.loginAdmin(), 1);
    // Two that take the workers, one that waits for them, two dropped while they wait, one quick.
    const int works[] = {tlink::MaxWork, tlink::MaxWork, tlink::MaxWork, tlink::MaxWork, tlink::MaxWork, tlink::MinWork};
    std::vector<std::unique_ptr<FakeDevice>> devices;
    for (int work : works) {
        devices.push_back(std::make_unique<FakeDevice>(FakeDevice::Honest, nullptr, "s3cret"));
        devices.back()->setAccount(tlink::randomBytes(16), work);
    }
    std::vector<long> ids;
    for (const auto &device : devices) {
        const QByteArray name = "fake " + QByteArray::number(int(ids.size()));
        ids.push_back(Tulmo_Client_AddDeviceByIP("127.0.0.1", device->port(), "admin", "s3cret", 0, name.constData(),
                                                 0, 1, 0, 1));
        ASSERT_GT(ids.back(), 0);
        // The client queues the key once it has the challenge; the next login follows at once,
        // while the first two keys still take the workers.
        QElapsedTimer waited;
        waited.start();
        while (device->challenges() < 1 && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        ASSERT_GE(device->challenges(), 1);
        QThread::msleep(2);
        if (ids.size() == 5) {
            for (long id : {ids[3], ids[4]})
                ASSERT_EQ(Tulmo_Client_DeviceLoginOrLogout(id, 0), 1);
        }
    }
    const long slow = ids[2];
    const long quick = ids[5];
    ASSERT_TRUE(waitUntil(session, [&] { return session.loginResults(slow).contains(1); }, 60000));
    ASSERT_TRUE(waitUntil(session, [&] { return session.loginResults(quick).contains(1); }, 60000));
    int slowAt = -1;
    int quickAt = -1;
    for (int i = 0; i < session.messages().size(); ++i) {
        const CDeliveredMessage &m = session.messages()[i];
        if (m.kind == Tulmo_Msg_Device && m.sub == Tulmo_Dev_LoginResult && m.p5 == 1) {
            if (m.device == slow && slowAt < 0)
                slowAt = i;
            if (m.device == quick && quickAt < 0)
                quickAt = i;
        }
    }
    EXPECT_LT(quickAt, slowAt) << "the quick key shares the workers with the slow one only";
    for (long id : {ids[3], ids[4]})
        EXPECT_TRUE(session.loginResults(id).isEmpty());
}

// The salt and rounds seen at the first login are pinned with the device key: a device that shows
// another salt, or asks fewer rounds, is refused as a changed key is, even when signed with that
// key; more rounds are taken and pinned. A device asking rounds outside the floor and the ceiling
// is refused at first contact.
TEST(MalformedDeviceTest, TheSaltAndRoundsArePinnedWithTheDeviceKey)
{
    const QByteArray salt("0123456789abcdef");
    const QByteArray otherSalt("fedcba9876543210");
    struct Step
    {
        QByteArray salt;
        int work;
        bool logsIn;
        const char *logged;   // in the line of a refusal
    };
    struct Case
    {
        const char *what;
        int firstWork;
        QVector<Step> steps;
    };
    const Case cases[] = {
        {"the same salt and rounds", 2 * tlink::MinWork, {{salt, 2 * tlink::MinWork, true, nullptr}}},
        {"another salt", 2 * tlink::MinWork, {{otherSalt, 2 * tlink::MinWork, false, "another password salt"}}},
        {"fewer rounds", 2 * tlink::MinWork, {{salt, tlink::MinWork, false, "fewer than the 200000"}}},
        {"more rounds, then back to fewer", tlink::MinWork,
         {{salt, 2 * tlink::MinWork, true, nullptr}, {salt, tlink::MinWork, false, "fewer than the 200000"}}},
        {"rounds below the floor at first contact", 1000, {}},
        {"rounds above the ceiling at first contact", tlink::MaxWork + 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LinkLog log;
        FakeDevice device(FakeDevice::Honest, nullptr, "s3cret");
        device.setAccount(salt, c.firstWork);
        CTulmoSession session(CTulmoSession::fastLinkConfig());
        ASSERT_EQ(session.loginAdmin(), 1);
        const long id = Tulmo_Client_AddDeviceByIP("127.0.0.1", device.port(), "admin", "s3cret", 0, "fake", 0, 1, 0, 1);
        ASSERT_GT(id, 0);
        const auto results = [&] { return session.loginResults(id).size(); };
        ASSERT_TRUE(waitUntil(session, [&] { return results() >= 1; }));
        const bool inRange = c.firstWork >= tlink::MinWork && c.firstWork <= tlink::MaxWork;
        if (!inRange) {
            EXPECT_EQ(session.loginResults(id).first(), Tulmo_Err_LinkProtocol);
            const QStringList lines = log.lines(id).filter(QLatin1String("password rounds, outside"));
            ASSERT_FALSE(lines.isEmpty()) << qPrintable(log.lines(id).join('\n'));
            EXPECT_TRUE(lines[0].contains(QString::number(c.firstWork))) << qPrintable(lines[0]);
            continue;
        }
        ASSERT_EQ(session.loginResults(id).first(), 1);
        for (const Step &step : c.steps) {
            device.setAccount(step.salt, step.work);
            // A login of its own reads the pin from the store, as after a restart of the client.
            session.clearMessages();   // the wait below is for this logout's message
            ASSERT_EQ(Tulmo_Client_DeviceLoginOrLogout(id, 0), 1);
            ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, id, 5000));
            const int before = results();
            const int connections = device.connections();
            ASSERT_EQ(Tulmo_Client_DeviceLoginOrLogout(id, 1), 1);
            ASSERT_TRUE(waitUntil(session, [&] { return results() > before; }));
            if (step.logsIn) {
                EXPECT_EQ(session.loginResults(id).last(), 1) << step.work;
                continue;
            }
            EXPECT_EQ(session.loginResults(id).last(), Tulmo_Err_DeviceKeyChanged);
            const QStringList lines = log.lines(id).filter(QLatin1String(step.logged));
            ASSERT_EQ(lines.size(), 1) << qPrintable(log.lines(id).join('\n'));
            EXPECT_TRUE(lines[0].contains(QLatin1String("SHA256:"))) << qPrintable(lines[0]);
            session.processEvents(1500);   // five reconnect pauses
            EXPECT_EQ(device.connections(), connections + 1) << "a refused pin is not retried";
        }
    }
}

// Devices that make the client derive a password key at the most rounds it takes, with a new salt
// on every connection, and close once the proof came: the client derives again and again. On
// their own thread, so that they answer while the test waits for an answer.
class SlowLoginDevices : public QObject
{
public:
    explicit SlowLoginDevices(int count)
    {
        m_thread.setObjectName(QStringLiteral("SlowLoginDevices"));
        moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(this, [this, count] { open(count); }, Qt::BlockingQueuedConnection);
    }
    ~SlowLoginDevices() override
    {
        QMetaObject::invokeMethod(this, [this] { qDeleteAll(findChildren<QTcpServer *>()); },
                                  Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    const QVector<quint16> &ports() const { return m_ports; }
    int proofs() const { return m_proofs; }

private:
    struct Connection
    {
        CFrameDecoder decoder;
        CDeviceLogin login;
        std::unique_ptr<CFrameSeal> seal;
    };

    void open(int count)
    {
        QByteArray open;
        tlink::hostKeyPair(&m_hostKey, &open);
        for (int i = 0; i < count; ++i) {
            auto *server = new QTcpServer(this);
            server->listen(QHostAddress::LocalHost);
            m_ports.append(server->serverPort());
            connect(server, &QTcpServer::newConnection, this, [this, server] {
                QTcpSocket *socket = server->nextPendingConnection();
                auto link = std::make_shared<Connection>();
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                readFrames(this, socket, &link->decoder, [this, socket, link](const LinkFrame &frame) {
                    onFrame(socket, *link, frame);
                });
            });
        }
    }

    void onFrame(QTcpSocket *socket, Connection &link, LinkFrame frame)
    {
        CPayloadReader in(frame.payload);
        CDeviceLogin::Start start;
        if (frame.command != tlink::LoginStart || !CDeviceLogin::readStart(in, &start)) {
            ++m_proofs;
            socket->abort();
            return;
        }
        tlink::Verifier account;   // no key: the client's proof never passes
        account.salt = tlink::randomBytes(tlink::SaltSize);
        account.work = tlink::MaxWork;
        const QByteArray challenge = CPayloadWriter().i32(1).data() + link.login.challenge(start, account, m_hostKey);
        socket->write(encodeFrame(tlink::LoginStart | tlink::AnswerBit, 0, frame.sequence, challenge));
    }

    QThread m_thread;
    QByteArray m_hostKey;
    QVector<quint16> m_ports;
    std::atomic<int> m_proofs{0};
};

// A healthy device's answers keep within their time-out while eight others keep the client
// deriving keys at the most rounds it takes.
TEST(MalformedDeviceTest, SlowLoginsHoldNoOtherDevice)
{
    tarvik::test::Devsim devsim{tarvik::test::Devsim::withoutVideo()};
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    SlowLoginDevices slow(8);
    CTulmoSession session(CTulmoSession::fastLinkConfig(QByteArray(), 500, 2500));
    ASSERT_EQ(session.loginAdmin(), 1);
    for (quint16 port : slow.ports()) {
        const QByteArray name = "slow-" + QByteArray::number(port);
        ASSERT_GT(Tulmo_Client_AddDeviceByIP("127.0.0.1", port, "admin", "s3cret", 0, name.constData(), 0, 1, 0, 1), 0);
    }
    ASSERT_TRUE(waitUntil(session, [&] { return slow.proofs() >= 8; }, 30000)) << "the slow logins got going";
    int result = 0;
    // Its own key waits behind the slow ones' on the key workers, which on a slow (sanitized)
    // machine takes a while; its answers must not.
    const long healthy = session.addDevice(devsim.address(), devsim.port(), "", &result, 60000);
    ASSERT_EQ(result, 1);
    const int proofsBefore = slow.proofs();
    char record[219] = {};
    QElapsedTimer clock;
    clock.start();
    // At least four seconds, and as long as eight more slow logins take on a slow (sanitized,
    // loaded) machine, within a bound.
    const auto slowWorkGoesOn = [&] { return slow.proofs() - proofsBefore < 8 && clock.elapsed() < 60000; };
    for (int round = 0; clock.elapsed() < 4000 || slowWorkGoesOn(); ++round) {
        EXPECT_EQ(Tulmo_Client_GetDeviceConfig_V2(healthy, -1, 0, record, sizeof(record), -1), 1) << "round " << round;
        session.processEvents(20);
    }
    for (const CDeliveredMessage &m : session.messages(Tulmo_Msg_Device, Tulmo_Dev_Disconnected))
        EXPECT_NE(m.device, healthy) << "the healthy device was dropped";
    EXPECT_GE(slow.proofs() - proofsBefore, 8) << "the slow logins went on meanwhile";
}

TEST(MalformedDeviceTest, ADeviceThatCannotConfirmIsNeverLoggedIn)
{
    LinkLog log;
    FakeDevice device(FakeDevice::AcceptAnyProof, nullptr);
    CTulmoSession session(CTulmoSession::fastLinkConfig());
    ASSERT_EQ(session.loginAdmin(), 1);
    const long id = Tulmo_Client_AddDeviceByIP("127.0.0.1", device.port(), "admin", "whatever", 0, "fake", 0, 1, 0, 1);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id, 5000));
    EXPECT_TRUE(waitUntil(session, [&] { return device.connections() >= 3; })) << "retried as a malformed answer is";
    EXPECT_FALSE(session.loginResults(id).contains(1));
    EXPECT_EQ(session.loginResults(id).first(), Tulmo_Err_LoginNotConfirmed);
    EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_Disconnected).isEmpty());
    const QStringList lines = log.lines(id);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].contains(QLatin1String("the login was not confirmed"))) << qPrintable(lines[0]);
    Tulmo_DeviceInfo info;
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(id, &info), 1);
    EXPECT_EQ(info.online, 0);
}

} // namespace
