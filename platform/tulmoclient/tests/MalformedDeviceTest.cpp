// TulmoClient facing a device that breaks the link's rules: the connection closes, the device is
// reported offline and tried again later; nothing crashes or hangs.
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "CFrameDecoder.h"
#include "CPayload.h"
#include "CTulmoSession.h"
#include "LinkAnswers.h"

namespace {

// A device that logs anyone in and then sends what a test tells it.
class FakeDevice : public QObject
{
public:
    // What the device sends: at the challenge, or once the client is logged in.
    enum When { AtChallenge, AfterLogin };

    FakeDevice(When when, QByteArray (*broken)(quint32 sequence))
        : m_when(when)
        , m_broken(broken)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            auto *decoder = new CFrameDecoder;
            connect(socket, &QObject::destroyed, [decoder] { delete decoder; });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, decoder] {
                decoder->append(socket->readAll());
                LinkFrame frame;
                while (decoder->next(&frame) == CFrameDecoder::Ready)
                    onFrame(socket, frame);
            });
            ++m_connections;
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    int connections() const { return m_connections; }

private:
    void onFrame(QTcpSocket *socket, const LinkFrame &frame)
    {
        const quint16 answer = quint16(frame.command | tlink::AnswerBit);
        if (frame.command == tlink::LoginStart) {
            if (m_when == AtChallenge) {
                socket->write(m_broken(frame.sequence));
                return;
            }
            socket->write(encodeFrame(answer, 0, frame.sequence,
                                      CPayloadWriter().i32(1).bytes(QByteArray(tlink::NonceSize, 'n')).data()));
        } else if (frame.command == tlink::LoginProof) {
            CPayloadWriter facts;
            facts.i32(1);
            CDeviceFacts{4, 0, 0, 0, 0, "FAKE", "", "fake", "V1"}.write(facts);
            socket->write(encodeFrame(answer, 77, frame.sequence, facts.data()));
            socket->write(m_broken(frame.sequence));
        }
    }

    QTcpServer m_server;
    When m_when;
    QByteArray (*m_broken)(quint32);
    int m_connections = 0;
};

QByteArray header(quint32 magic, quint16 version, quint32 length)
{
    QByteArray frame = encodeFrame(tlink::KeepAlive | tlink::AnswerBit, 77, 1, QByteArray());
    std::memcpy(frame.data(), &magic, 4);
    std::memcpy(frame.data() + 4, &version, 2);
    std::memcpy(frame.data() + 16, &length, 4);
    return frame;
}

struct Case
{
    const char *what;
    FakeDevice::When when;
    QByteArray (*broken)(quint32 sequence);
};

const Case Cases[] = {
    {"garbage instead of a challenge", FakeDevice::AtChallenge,
     [](quint32) { return QByteArray(64, '\x13'); }},
    {"an oversized challenge", FakeDevice::AtChallenge,
     [](quint32) { return header(tlink::Magic, tlink::Version, 0x7fffffff); }},
    {"a challenge to another request", FakeDevice::AtChallenge,
     [](quint32 s) { return encodeFrame(tlink::LoginStart | tlink::AnswerBit, 0, s + 5, QByteArray()); }},
    {"a challenge without its nonce", FakeDevice::AtChallenge,
     [](quint32 s) { return encodeFrame(tlink::LoginStart | tlink::AnswerBit, 0, s, CPayloadWriter().i32(1).data()); }},
    {"an answer to no request", FakeDevice::AfterLogin,
     [](quint32) { return encodeFrame(tlink::GetConfig | tlink::AnswerBit, 77, 999, CPayloadWriter().i32(1).data()); }},
    {"an event with a sequence", FakeDevice::AfterLogin,
     [](quint32) { return encodeFrame(tlink::AlarmEvent, 77, 3, QByteArray()); }},
    {"an unknown version", FakeDevice::AfterLogin, [](quint32) { return header(tlink::Magic, 2, 0); }},
    {"a frame above the limit", FakeDevice::AfterLogin,
     [](quint32) { return header(tlink::Magic, tlink::Version, quint32(tlink::MaxPayload) + 1); }},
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
            EXPECT_EQ(session.loginResults(id), QVector<int>{Tulmo_Err_Offline});
        } else {
            ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, id, 5000));
            EXPECT_EQ(session.loginResults(id), QVector<int>{1});
        }
        // Tried again later, as any dropped device.
        session.processEvents(800);
        EXPECT_GE(device.connections(), 2);
        Tulmo_DeviceInfo info;
        ASSERT_EQ(Tulmo_Client_GetDeviceInfo(id, &info), 1);
    }
}

} // namespace
