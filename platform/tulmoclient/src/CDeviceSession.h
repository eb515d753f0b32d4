#pragma once
// One logged-in device: the TCP connection, the challenge-response login, the sealed frames after
// it, requests with their answer timeouts, the keep-alive and the background reconnect. Lives on
// the link thread.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "CClientLogin.h"
#include "CFrameDecoder.h"
#include "CFrameSeal.h"
#include "CLibrarySettings.h"
#include "CPayload.h"
#include "LinkAnswers.h"


// Called with the request's result (-3 offline, -4 timeout, else the device's) and a reader
// positioned after it.
using CLinkCompletion = std::function<void(int result, CPayloadReader &answer)>;

class CDeviceSession;
class QUdpSocket;

class CSessionHost
{
public:
    virtual ~CSessionHost() = default;
    virtual void loginFinished(CDeviceSession *session, int result, const CDeviceFacts &facts, bool report) = 0;
    // The device reads offline from here on; its pending requests fail right after.
    virtual void connectionLost(CDeviceSession *session) = 0;
    // The requests of the lost connection have had their failure.
    virtual void requestsFailed(CDeviceSession *session) = 0;
    virtual void deviceEvent(CDeviceSession *session, const LinkFrame &frame) = 0;
    // Derives the password key away from the link thread; the key comes back to the session's
    // keyDerived() with the ticket, on the link thread.
    virtual void deriveKey(CDeviceSession *session, quint64 ticket, const QByteArray &password, const QByteArray &salt,
                           int work) = 0;
};

class CDeviceSession : public QObject
{
    Q_OBJECT
public:
    // What a login is for: the device's own session, or a single trial at an address (the one a
    // search answer gave, or the stored one while a move is tried) that never retries.
    enum class Trial { None, NewAddress, StoredAddress };
    struct Target
    {
        long device = 0;
        QString address;
        quint16 port = 0;
        QByteArray user;
        QByteArray password;
        QByteArray uuid;   // a device added by its UUID has no address: the LAN search finds it
        // Where a device found by its UUID last logged in: tried before any other answer.
        QString lastAddress;
        quint16 lastPort = 0;
        tlink::DevicePin pin;   // what the store pinned of the device; empty until the first login
        Trial trial = Trial::None;
    };

    CDeviceSession(const Target &target, const CLibrarySettings &settings, CSessionHost *host,
                   QObject *parent = nullptr);
    ~CDeviceSession() override;

    long device() const { return m_target.device; }
    const Target &target() const { return m_target; }
    bool isOnline() const { return m_state == Online; }
    // Whether it goes on (re)connecting: not once stopped, or refused for good.
    bool isWanted() const { return m_wanted; }
    // What the socket said when it ended the last connection (UnknownSocketError when it did not).
    QAbstractSocket::SocketError socketError() const { return m_socketError; }
    // What the last login pinned: the target's pin, completed or raised by the logins since.
    const tlink::DevicePin &pin() const { return m_pin; }
    // What the device showed at the last login refused as a changed key; empty otherwise.
    const tlink::DevicePin &refusedPin() const { return m_refusedPin; }
    // Whether the last login changed the pin (the first login, a completed or raised one).
    bool takePinChanged() { return std::exchange(m_pinChanged, false); }
    // Where the last login of a device found by its UUID took place; empty for the others.
    const QString &locatedAddress() const { return m_lastAt.address; }
    quint16 locatedPort() const { return m_lastAt.port; }
    // Of the last search for the UUID: the first host that answered for it showing another key
    // than the pinned one (its place and that key); empty when none did.
    const QString &otherKeyAddress() const { return m_otherKeyAt.address; }
    quint16 otherKeyPort() const { return m_otherKeyAt.port; }
    const QByteArray &otherKey() const { return m_otherKey; }

    // Logs in now; a failure of this first attempt is reported, later retries only on success or
    // when another key first answers for the UUID.
    void start();
    // Sends Logout and closes; no reconnect follows.
    void stop();
    void request(quint16 command, const QByteArray &payload, const CLinkCompletion &done, int timeoutMs = 0);
    // The password key the host derived; ignored unless it is the one this login waits for.
    void keyDerived(quint64 ticket, QByteArray key);
    // The ticket of the derivation this login waits for, 0 when none; readable on any thread, so
    // that a derivation nobody waits for any more is not begun.
    std::shared_ptr<const std::atomic<quint64>> awaitedKey() const { return m_ticket; }

private:
    enum State { Idle, Connecting, Challenge, Deriving, Proof, Facts, Online, Waiting };
    struct Pending
    {
        quint16 command = 0;
        qint64 deadline = 0;
        CLinkCompletion done;
    };
    struct Place
    {
        QString address;
        quint16 port = 0;
    };

    void connectNow();
    void connectTo(const QString &address, quint16 port);
    void locate();
    void onLocatorAnswer();
    // Logs in at the next answer of the search for the UUID, once it is its turn.
    void tryNextAnswer();
    // A login at an answer failed: the next answer is tried, or the search ends with `result`.
    void leaveAnswer(const QString &reason, int result, State was);
    void endSearch(int result);
    void closeLocator();
    void onConnected();
    void onReadyRead();
    void onSocketError();
    void onTick();
    void handleFrame(const LinkFrame &frame);
    void handleLoginAnswer(const LinkFrame &frame);
    void refuseChallenge(CClientLogin::Challenge verdict);
    void sendProof(const QByteArray &passwordKey);
    quint32 send(quint16 command, const QByteArray &payload);
    // Ends the connection: pending requests fail, a reconnect follows unless stopped.
    void drop(const QString &reason, int loginResult);
    void failPending(int result);
    qint64 now() const;
    QString peer() const;   // the address and port connected to, for the log

    const Target m_target;
    const CLibrarySettings m_settings;
    CSessionHost *const m_host;
    QTcpSocket *m_socket = nullptr;
    QUdpSocket *m_locator = nullptr;
    QSet<QHostAddress> m_asked;
    // The search for the UUID: answers not tried yet (one per address), the addresses that
    // answered, until when answers are waited for, where the connection goes and what the
    // search ends with when no answer logs the device in.
    QVector<Place> m_answers;
    QSet<QString> m_answered;
    qint64 m_answersUntil = 0;
    bool m_atAnswer = false;
    Place m_at;
    Place m_lastAt;
    int m_searchResult = 0;
    Place m_otherKeyAt;
    QByteArray m_otherKey;
    // Tulmo_Err_OtherKeyForUuid was reported since the device was last online: the rounds after
    // it end the same way without a word.
    bool m_otherKeyReported = false;
    QTimer m_tick;
    QTimer m_nextTurn;   // the rest of what a turn left unread
    CFrameDecoder m_decoder;
    State m_state = Idle;
    bool m_wanted = false;
    QAbstractSocket::SocketError m_socketError = QAbstractSocket::UnknownSocketError;
    bool m_report = false;
    quint32 m_session = 0;
    quint32 m_sequence = 0;
    quint32 m_loginSequence = 0;
    std::unique_ptr<CClientLogin> m_login;
    CClientLogin::KeyCache m_keyCache;
    tlink::DevicePin m_pin;
    tlink::DevicePin m_refusedPin;
    bool m_pinChanged = false;
    // Of the derivation the login waits for, 0 when none; shared with the key workers.
    const std::shared_ptr<std::atomic<quint64>> m_ticket = std::make_shared<std::atomic<quint64>>(0);
    std::unique_ptr<CFrameSeal> m_seal;   // from the login's confirmation to the end of the connection
    QHash<quint32, Pending> m_pending;
    QSet<quint32> m_expired;   // answers that may still come after their timeout
    qint64 m_deadline = 0;
    qint64 m_lastReceive = 0;
    qint64 m_lastSend = 0;
    qint64 m_lastTick = 0;
    qint64 m_reconnectAt = 0;
};
