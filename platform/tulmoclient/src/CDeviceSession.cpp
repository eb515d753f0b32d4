#include "CDeviceSession.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtDebug>
#include <algorithm>
#include <atomic>

#include "CClock.h"
#include "CLanSearch.h"
#include "RecordText.h"
#include "TulmoClient.h"

namespace {

constexpr int TickMs = 100;
constexpr int MaxExpired = 4096;
// One device's share of a link thread turn.
constexpr int TurnBytes = 256 * 1024;
constexpr int TurnFrames = 512;

std::atomic<quint64> nextTicket{0};

// Retrying these would only lock the account, or log in to a device nobody trusts.
bool isRefusedLogin(int result)
{
    return result == Tulmo_Err_InvalidPassword || result == Tulmo_Err_UserNotExist || result == Tulmo_Err_UserLocked
        || result == Tulmo_Err_BlackList || result == Tulmo_Err_DeviceKeyChanged;
}

} // namespace

CDeviceSession::CDeviceSession(const Target &target, const CLibrarySettings &settings, CSessionHost *host,
                               QObject *parent)
    : QObject(parent)
    , m_target(target)
    , m_settings(settings)
    , m_host(host)
    , m_lastAt{target.lastAddress, target.lastPort}
    , m_pin(target.pin)
{
    m_tick.setInterval(TickMs);
    connect(&m_tick, &QTimer::timeout, this, &CDeviceSession::onTick);
    m_nextTurn.setSingleShot(true);
    m_nextTurn.setInterval(0);
    connect(&m_nextTurn, &QTimer::timeout, this, &CDeviceSession::onReadyRead);
}

CDeviceSession::~CDeviceSession()
{
    m_wanted = false;
    m_ticket->store(0);
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        delete m_socket;
    }
    failPending(Tulmo_Err_Offline);
}

QString CDeviceSession::peer() const
{
    return m_socket ? QStringLiteral("%1:%2").arg(m_socket->peerAddress().toString()).arg(m_socket->peerPort())
                    : QString();
}

qint64 CDeviceSession::now() const
{
    return CClock::get().steadyMs();
}

void CDeviceSession::start()
{
    m_wanted = true;
    m_report = true;
    m_tick.start();
    m_lastTick = now();
    if (m_state == Online)
        return;
    connectNow();
}

void CDeviceSession::stop()
{
    m_wanted = false;
    m_report = false;
    if (m_socket) {
        if (m_state == Online)
            send(tlink::Logout, QByteArray());
        m_socket->disconnect(this);
        m_socket->disconnectFromHost();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_atAnswer = false;
    closeLocator();
    m_seal.reset();
    m_login.reset();
    failPending(Tulmo_Err_Offline);
    m_state = Idle;
    m_ticket->store(0);
    m_tick.stop();
}

void CDeviceSession::connectNow()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_decoder = CFrameDecoder();
    m_seal.reset();
    m_login.reset();
    m_session = 0;
    m_sequence = 0;
    m_expired.clear();
    m_socket = nullptr;
    m_atAnswer = false;
    if (m_target.address.isEmpty() && !m_target.uuid.isEmpty()) {
        locate();
        return;
    }
    if (m_target.address.isEmpty()) {
        // Devices known only by a cloud identifier need the cloud service.
        m_state = Connecting;
        drop(QStringLiteral("no address to connect to"), Tulmo_Err_ConnectServer);
        return;
    }
    connectTo(m_target.address, m_target.port);
}

void CDeviceSession::connectTo(const QString &address, quint16 port)
{
    m_socket = new QTcpSocket(this);
    // A device sending faster than its share is read waits in its own socket, not in our memory.
    m_socket->setReadBufferSize(4 * TurnBytes);
    connect(m_socket, &QTcpSocket::connected, this, &CDeviceSession::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &CDeviceSession::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &CDeviceSession::onSocketError);
    m_state = Connecting;
    m_deadline = now() + m_settings.connectTimeoutMs;
    m_socketError = QAbstractSocket::UnknownSocketError;
    m_socket->connectToHost(address, port);
}

// The device's address is wherever the LAN search finds its UUID as a serial, looked up again
// on every reconnect, since such a device may move. Anyone may answer with that serial, so an
// answer is only a place to try, as a move is: the pinned key has to pass there, and where it
// does not, the next answer is tried.
void CDeviceSession::locate()
{
    closeLocator();
    m_answers.clear();
    m_answered.clear();
    m_searchResult = Tulmo_Err_Timeout;
    m_otherKeyAt = Place();
    m_otherKey.clear();
    m_state = Connecting;
    m_answersUntil = now() + m_settings.connectTimeoutMs;
    m_locator = new QUdpSocket(this);
    if (!m_locator->bind(QHostAddress(QHostAddress::AnyIPv4), 0)) {
        drop(QStringLiteral("the search for the UUID cannot open its socket: %1").arg(m_locator->errorString()),
             Tulmo_Err_Offline);
        return;
    }
    connect(m_locator, &QUdpSocket::readyRead, this, &CDeviceSession::onLocatorAnswer);
    m_asked = CLanSearch::sendProbe(*m_locator, m_settings.searchTargets, quint16(m_settings.searchPort), 0);
}

void CDeviceSession::onLocatorAnswer()
{
    while (m_locator && m_locator->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = CLanSearch::receive(*m_locator);
        Tulmo_LanDeviceInfo found;
        if (!CLanSearch::readAnswer(datagram, m_asked, &found) || tulmo::fieldText(found.serial) != m_target.uuid)
            continue;
        const QString address = QString::fromLatin1(tulmo::fieldText(found.ip));
        if (QHostAddress(address).isNull() || found.tcpPort < 1 || found.tcpPort > 65535 || m_answered.contains(address))
            continue;
        m_answered.insert(address);
        const Place place{address, quint16(found.tcpPort)};
        if (address == m_lastAt.address)
            m_answers.prepend(place);
        else
            m_answers.append(place);
    }
    tryNextAnswer();
}

void CDeviceSession::tryNextAnswer()
{
    if (!m_locator || m_socket)
        return;
    const bool open = now() <= m_answersUntil;
    // Where the device was is waited for while answers may come: a host that relays to the
    // device passes its key too, and would otherwise take it over.
    const bool lastToCome = !m_lastAt.address.isEmpty() && !m_answered.contains(m_lastAt.address);
    if (open && (m_answers.isEmpty() || lastToCome))
        return;
    if (m_answers.isEmpty()) {
        endSearch(m_searchResult);
        return;
    }
    m_at = m_answers.takeFirst();
    m_atAnswer = true;
    connectTo(m_at.address, m_at.port);
}

void CDeviceSession::leaveAnswer(const QString &reason, int result, State was)
{
    qWarning("TulmoClient: device %ld: %s", m_target.device, qPrintable(reason));
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_atAnswer = false;
    m_state = Connecting;
    m_ticket->store(0);
    m_seal.reset();
    m_login.reset();
    m_decoder = CFrameDecoder();
    m_session = 0;
    m_sequence = 0;
    const bool refusal = isRefusedLogin(result) && result != Tulmo_Err_DeviceKeyChanged;
    if (refusal && !m_pin.hostKey.isEmpty()) {
        // Only the device itself, past its pinned key, speaks for the account; a refusal before
        // that is anyone's.
        if (was == Proof) {
            endSearch(result);
            return;
        }
    } else if (refusal) {
        // A first login cannot tell the device from another: its refusal stands unless another
        // answer logs the device in.
        m_searchResult = result;
    } else if (result != Tulmo_Err_DeviceKeyChanged && !isRefusedLogin(m_searchResult)) {
        m_searchResult = result;
    }
    tryNextAnswer();
}

void CDeviceSession::endSearch(int result)
{
    // Whether the device was replaced or someone answers in its place cannot be told here: the
    // program hears that another key answers for the UUID. A refused password stays what it is.
    if (!m_otherKey.isEmpty() && !isRefusedLogin(result))
        result = Tulmo_Err_OtherKeyForUuid;
    const QString reason = m_answered.isEmpty()
        ? QStringLiteral("the UUID was not found on the LAN")
        : QStringLiteral("no host that answered the search for the UUID logged the device in");
    closeLocator();
    m_atAnswer = false;
    m_state = Connecting;
    drop(reason, result);
}

void CDeviceSession::closeLocator()
{
    m_answers.clear();
    if (!m_locator)
        return;
    m_locator->disconnect(this);
    m_locator->close();
    m_locator->deleteLater();
    m_locator = nullptr;
    m_asked.clear();
}

void CDeviceSession::onConnected()
{
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_state = Challenge;
    m_deadline = now() + m_settings.answerTimeoutMs;
    m_login = std::make_unique<CClientLogin>(m_target.user, m_target.password, m_pin, &m_keyCache);
    m_loginSequence = send(tlink::LoginStart, m_login->startPayload());
}

// All devices share the link thread: one turn reads and handles a bounded share, and what is
// left waits for the next turn, after the other devices had theirs.
void CDeviceSession::onReadyRead()
{
    if (!m_socket)
        return;
    bool read = false;
    for (int handled = 0; m_socket && handled < TurnFrames;) {
        LinkFrame frame;
        const CFrameDecoder::Status status = m_decoder.next(&frame);
        if (status == CFrameDecoder::NeedMore) {
            // At most one read a turn, so the decoder holds no more than a turn's bytes and a frame.
            if (read || m_socket->bytesAvailable() == 0)
                break;
            m_decoder.append(m_socket->read(TurnBytes));
            read = true;
            continue;
        }
        ++handled;
        if (status == CFrameDecoder::Malformed) {
            drop(QStringLiteral("malformed frame: %1").arg(m_decoder.error()), Tulmo_Err_LinkProtocol);
            return;
        }
        if (m_seal && m_seal->open(&frame) != CFrameSeal::Opened) {
            drop(QStringLiteral("refused command %1 from %2: %3").arg(frame.command).arg(peer(), m_seal->refusal()),
                 Tulmo_Err_LinkProtocol);
            return;
        }
        m_lastReceive = now();
        handleFrame(frame);
    }
    // More may wait in the decoder or the socket; readyRead comes only for new bytes.
    if (m_socket && (m_socket->bytesAvailable() > 0 || m_decoder.pending() >= tlink::HeaderSize))
        m_nextTurn.start();
}

void CDeviceSession::onSocketError()
{
    if (!m_socket)
        return;
    const QString reason = m_socket->errorString();
    m_socketError = m_socket->error();
    drop(reason, Tulmo_Err_Offline);
}

void CDeviceSession::onTick()
{
    const qint64 t = now();
    // A turn that comes long after the last one means this thread was held up (a loaded
    // machine): that time is nobody's silence, and what the peer sent meanwhile may still be
    // unread, so the peer's bound and the answers' deadlines move on by it.
    const qint64 held = t - m_lastTick - TickMs;
    m_lastTick = t;
    if (held > TickMs * 4) {
        m_lastReceive = std::min(m_lastReceive + held, t);
        m_deadline += held;
        m_answersUntil += held;
        for (Pending &pending : m_pending)
            pending.deadline += held;
    }
    switch (m_state) {
    case Connecting:
    case Challenge:
    case Proof:
    case Facts:
        if (!m_socket && m_locator)
            tryNextAnswer();
        else if (t > m_deadline)
            drop(m_atAnswer ? QStringLiteral("no answer from %1:%2 within the time-out").arg(m_at.address).arg(m_at.port)
                            : QStringLiteral("no answer within the time-out"),
                 Tulmo_Err_Timeout);
        break;
    case Online: {
        QList<quint32> late;
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
            if (it->deadline < t)
                late.append(it.key());
        }
        for (quint32 sequence : late) {
            const Pending pending = m_pending.take(sequence);
            if (m_expired.size() > MaxExpired)
                m_expired.clear();
            m_expired.insert(sequence);
            CPayloadReader none{QByteArray()};
            pending.done(Tulmo_Err_Timeout, none);
            if (m_state != Online)
                return;
        }
        if (t - m_lastReceive > m_settings.keepAliveMs)
            drop(QStringLiteral("the device fell silent"), Tulmo_Err_Offline);
        else if (t - m_lastSend >= m_settings.keepAliveMs / 3)
            request(tlink::KeepAlive, QByteArray(), [](int, CPayloadReader &) {});
        break;
    }
    case Deriving:
        break;   // our own work, bounded by the most rounds a challenge may ask
    case Waiting:
        if (t >= m_reconnectAt)
            connectNow();
        break;
    case Idle:
        break;
    }
}

void CDeviceSession::handleFrame(const LinkFrame &frame)
{
    if (!frame.isAnswer()) {
        const bool event = frame.sequence == 0 && frame.command >= tlink::AlarmEvent;
        if (event && m_state == Online)
            m_host->deviceEvent(this, frame);
        else if (!(event && m_state == Facts))   // before the login is reported, nobody waits for events
            drop(QStringLiteral("unexpected frame %1").arg(frame.command), Tulmo_Err_LinkProtocol);
        return;
    }
    if (m_state == Deriving) {
        drop(QStringLiteral("out-of-order login answer"), Tulmo_Err_LinkProtocol);
        return;
    }
    if (m_state == Challenge || m_state == Proof || m_state == Facts) {
        const quint16 expected = m_state == Challenge ? tlink::LoginStart
            : m_state == Proof                        ? tlink::LoginProof
                                                      : tlink::DeviceFacts;
        if (frame.sequence != m_loginSequence || frame.request() != expected) {
            drop(QStringLiteral("out-of-order login answer"), Tulmo_Err_LinkProtocol);
            return;
        }
        handleLoginAnswer(frame);
        return;
    }
    if (m_state != Online)
        return;
    const auto it = m_pending.find(frame.sequence);
    if (it == m_pending.end()) {
        if (m_expired.remove(frame.sequence))
            return;   // its caller already had the time-out
        drop(QStringLiteral("answer %1 to no request").arg(frame.sequence), Tulmo_Err_LinkProtocol);
        return;
    }
    if (it->command != frame.request()) {
        drop(QStringLiteral("answer %1 to another request").arg(frame.sequence), Tulmo_Err_LinkProtocol);
        return;
    }
    const Pending pending = *it;
    m_pending.erase(it);
    CPayloadReader reader(frame.payload);
    const int result = reader.i32();
    if (!reader.ok()) {
        drop(QStringLiteral("answer without a result"), Tulmo_Err_LinkProtocol);
        return;
    }
    pending.done(result, reader);
}

void CDeviceSession::handleLoginAnswer(const LinkFrame &frame)
{
    CPayloadReader reader(frame.payload);
    const int result = reader.i32();
    if (!reader.ok()) {
        drop(QStringLiteral("login answer without a result"), Tulmo_Err_LinkProtocol);
        return;
    }
    if (result <= 0) {
        drop(QStringLiteral("login refused (%1)").arg(result), result);
        return;
    }
    if (m_state == Challenge) {
        const CClientLogin::Challenge verdict = m_login->check(reader);
        if (verdict != CClientLogin::Accepted) {
            refuseChallenge(verdict);
            return;
        }
        const QByteArray cached = m_login->cachedKey();
        if (!cached.isEmpty()) {
            sendProof(cached);
            return;
        }
        // The slow derivation would hold every device's frames: it runs on a key worker, and
        // the link thread goes on meanwhile.
        m_state = Deriving;
        const quint64 ticket = ++nextTicket;
        m_ticket->store(ticket);
        m_host->deriveKey(this, ticket, m_target.password, m_login->salt(), m_login->work());
        return;
    }
    if (m_state == Proof) {
        if (frame.session == 0) {
            drop(QStringLiteral("malformed login answer"), Tulmo_Err_LinkProtocol);
            return;
        }
        // A peer that accepts any proof cannot make this: it does not hold the login key.
        if (!m_login->confirm(reader, frame.session) || !(m_seal = m_login->takeSeal())) {
            drop(QStringLiteral("the login was not confirmed by %1").arg(peer()), Tulmo_Err_LoginNotConfirmed);
            return;
        }
        const tlink::DevicePin shown = m_login->pin();
        m_refusedPin = tlink::DevicePin();
        m_pinChanged = shown != m_pin;
        m_pin = shown;
        m_login.reset();
        m_session = frame.session;
        m_state = Facts;
        m_deadline = now() + m_settings.answerTimeoutMs;
        m_loginSequence = send(tlink::DeviceFacts, QByteArray());
        return;
    }
    CDeviceFacts facts;
    if (!facts.read(reader)) {
        drop(QStringLiteral("malformed login answer"), Tulmo_Err_LinkProtocol);
        return;
    }
    m_state = Online;
    m_lastReceive = now();
    m_report = false;
    m_otherKeyReported = false;
    if (m_atAnswer) {
        m_atAnswer = false;
        m_lastAt = m_at;
        closeLocator();
    }
    m_host->loginFinished(this, Tulmo_Success, facts, true);
}

void CDeviceSession::refuseChallenge(CClientLogin::Challenge verdict)
{
    const QString was = tlink::keyFingerprint(m_pin.hostKey);
    const QString shown = tlink::keyFingerprint(m_login->hostKey());
    switch (verdict) {
    case CClientLogin::KeyChanged:
    case CClientLogin::SaltChanged:
    case CClientLogin::WorkLowered: {
        // As with a changed host key of a remote shell: someone may stand between us and the
        // device. Only the operator accepts what the device now shows, and only at an address
        // the operator gave: a search answer proves nothing.
        const bool given = !m_atAnswer && m_target.trial == Trial::None;
        if (given)
            m_refusedPin = m_login->pin();
        if (m_atAnswer && verdict == CClientLogin::KeyChanged && m_otherKey.isEmpty()) {
            m_otherKeyAt = m_at;
            m_otherKey = m_login->hostKey();
        }
        const QString what = verdict == CClientLogin::KeyChanged
            ? QStringLiteral("the device key of %1 has changed (%2, was %3)").arg(peer(), shown, was)
            : verdict == CClientLogin::SaltChanged
            ? QStringLiteral("the device %1 (key %2) shows another password salt for %3 than at its first login")
                  .arg(peer(), shown, QString::fromLatin1(m_target.user))
            : QStringLiteral("the device %1 (key %2) asks %3 password rounds for %4, fewer than the %5 it asked before")
                  .arg(peer(), shown)
                  .arg(m_login->work())
                  .arg(QString::fromLatin1(m_target.user))
                  .arg(m_pin.work);
        const QString outcome = m_target.trial == Trial::NewAddress ? QStringLiteral(": the device is not moved there")
            : m_target.trial == Trial::StoredAddress ? QStringLiteral(": the device is not at its stored address")
            : m_atAnswer ? QStringLiteral(": the device is not taken to be there")
                         : QStringLiteral(": the login is refused; choose \"Trust the new key\" in the device's edit "
                                          "dialog if the device was replaced");
        drop(what + outcome, Tulmo_Err_DeviceKeyChanged);
        return;
    }
    case CClientLogin::TooLittleWork:
    case CClientLogin::TooMuchWork:
        drop(QStringLiteral("the login challenge of %1 asks %2 password rounds, outside %3 to %4: the login is refused")
                 .arg(peer())
                 .arg(m_login->work())
                 .arg(tlink::MinWork)
                 .arg(tlink::MaxWork),
             Tulmo_Err_LinkProtocol);
        return;
    case CClientLogin::Unsigned:
        drop(QStringLiteral("the login challenge of %1 is not signed by its key").arg(peer()), Tulmo_Err_LinkProtocol);
        return;
    case CClientLogin::Malformed:
    case CClientLogin::Accepted:
        drop(QStringLiteral("malformed login challenge"), Tulmo_Err_LinkProtocol);
        return;
    }
}

void CDeviceSession::keyDerived(quint64 ticket, QByteArray key)
{
    if (m_state == Deriving && ticket == m_ticket->load() && m_login) {
        m_ticket->store(0);
        if (key.isEmpty())
            drop(QStringLiteral("no password key for the login challenge"), Tulmo_Err_LinkProtocol);
        else
            sendProof(key);
    }
    tlink::wipe(key);
}

void CDeviceSession::sendProof(const QByteArray &passwordKey)
{
    if (!m_login->prove(passwordKey)) {
        drop(QStringLiteral("malformed login challenge"), Tulmo_Err_LinkProtocol);
        return;
    }
    m_state = Proof;
    m_deadline = now() + m_settings.answerTimeoutMs;
    m_seal = m_login->takeProofSeal();
    if (!m_seal) {
        drop(QStringLiteral("no seal for the login proof"), Tulmo_Err_LinkProtocol);
        return;
    }
    m_loginSequence = send(tlink::LoginProof, m_login->proofPayload());
}

quint32 CDeviceSession::send(quint16 command, const QByteArray &payload)
{
    if (++m_sequence == 0)
        m_sequence = 1;
    m_socket->write(m_seal ? m_seal->seal(command, m_session, m_sequence, payload)
                           : encodeFrame(command, m_session, m_sequence, payload));
    m_lastSend = now();
    return m_sequence;
}

void CDeviceSession::request(quint16 command, const QByteArray &payload, const CLinkCompletion &done, int timeoutMs)
{
    if (m_state != Online || !m_socket) {
        CPayloadReader none{QByteArray()};
        done(Tulmo_Err_Offline, none);
        return;
    }
    const quint32 sequence = send(command, payload);
    m_pending.insert(sequence, {command, now() + (timeoutMs > 0 ? timeoutMs : m_settings.answerTimeoutMs), done});
}

void CDeviceSession::failPending(int result)
{
    const QHash<quint32, Pending> pending = std::exchange(m_pending, {});
    for (const Pending &p : pending) {
        CPayloadReader none{QByteArray()};
        p.done(result, none);
    }
}

void CDeviceSession::drop(const QString &reason, int loginResult)
{
    const State was = m_state;
    if (m_atAnswer && was != Online) {
        leaveAnswer(reason, loginResult, was);
        return;
    }
    qWarning("TulmoClient: device %ld: %s", m_target.device, qPrintable(reason));
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    closeLocator();
    m_state = Idle;
    m_ticket->store(0);
    m_seal.reset();
    m_login.reset();
    // Whoever learns that a request failed may ask at once whether the device is online.
    if (was == Online)
        m_host->connectionLost(this);
    failPending(Tulmo_Err_Offline);
    if (was == Online) {
        m_host->requestsFailed(this);
    } else if (was == Connecting || was == Challenge || was == Deriving || was == Proof || was == Facts) {
        const bool refused = isRefusedLogin(loginResult);
        const bool otherKey = loginResult == Tulmo_Err_OtherKeyForUuid;
        if (m_report || refused || (otherKey && !m_otherKeyReported)) {
            m_host->loginFinished(this, loginResult, CDeviceFacts(), true);
            m_otherKeyReported = m_otherKeyReported || otherKey;
        }
        m_report = false;
        // A refused login stays refused: retrying would only lock the account.
        if (refused || loginResult == Tulmo_Err_ConnectServer)
            m_wanted = false;
    }
    if (m_wanted) {
        m_state = Waiting;
        m_reconnectAt = now() + m_settings.reconnectMs;
    }
}
