/*
 * Runs the devices' sessions on one link thread and turns what callers ask and what sessions
 * report into messages for the program. Calls such as login, logout and request queue their work
 * to that thread, where the maps of sessions, moves and waiting moves are used without a lock; the
 * online set and the refused pins are shared with other threads under m_onlineLock. Sessions
 * report back through loginFinished, connectionLost and deviceEvent. When a device seems to have a
 * new address or port, a separate trial session logs in first and the stored record changes after
 * it passes; a device's moves run one after another. Queued work waits until start has run, and
 * stop ends sessions, key workers and thread in that order.
 */
#include "CDeviceLink.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QTimer>
#include <QWaitCondition>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

#include "CLibrary.h"
#include "DeviceConfigRecords.h"
#include "LinkProtocol.h"
#include "CUpgradeJob.h"
#include "RecordText.h"

using namespace tulmo;

namespace {

// The login type whose target also carries a UUID, taken from the record's serial field, and the
// place where the device was last found.
constexpr int UuidLogin = 4;
// Operation sub-types of the client log.
constexpr int LoginLog = 1;
constexpr int AddressChangeLog = 26;
// Key derivations run off the link thread, two at a time, so that one of them does not hold up the
// sessions' traffic.
constexpr int KeyWorkers = 2;
constexpr int NetworkType = 2;
// Hosts a device's search moves remember; a search asks only the listed addresses, so more
// are a host playing with them, and what was remembered starts afresh.
constexpr int MaxHostsTried = 64;

// Nothing answered at the place tried (yet); anything else is an answer.
bool nobodyAnswered(int result)
{
    // portMoveTried goes on trying after these two results; any other failure ends the move.
    return result == Tulmo_Err_Offline || result == Tulmo_Err_Timeout;
}

// What a failed trial met, for the log line and the client log: short, since the program shows
// a record's first 64 bytes, the places before it. A refused connection and one closed before
// the login are both -3: the socket tells them apart.
struct TrialCause
{
    int result;
    QAbstractSocket::SocketError socket;   // UnknownSocketError: whatever the socket said
    const char *text;
};
// Searched from the top, so a row for one socket error has to stand before the catch-all row of
// the same result. With the catch-all first, a refused connection would read "no connection".
const TrialCause TrialCauses[] = {
    {Tulmo_Err_Offline, QAbstractSocket::ConnectionRefusedError, "connection refused"},
    {Tulmo_Err_Offline, QAbstractSocket::RemoteHostClosedError, "closed before a login"},
    {Tulmo_Err_Offline, QAbstractSocket::UnknownSocketError, "no connection"},
    {Tulmo_Err_Timeout, QAbstractSocket::UnknownSocketError, "no answer in time"},
    {Tulmo_Err_DeviceKeyChanged, QAbstractSocket::UnknownSocketError, "not the pinned key"},
    {Tulmo_Err_InvalidPassword, QAbstractSocket::UnknownSocketError, "password refused"},
    {Tulmo_Err_UserNotExist, QAbstractSocket::UnknownSocketError, "user unknown"},
    {Tulmo_Err_UserLocked, QAbstractSocket::UnknownSocketError, "user locked"},
    {Tulmo_Err_LoginNotConfirmed, QAbstractSocket::UnknownSocketError, "login not confirmed"},
};

// An offline result with HostNotFoundError passes the first two rows and takes "no connection"
// from the third. A result without a row is given by its number.
QByteArray trialCause(int result, QAbstractSocket::SocketError socket)
{
    for (const TrialCause &cause : TrialCauses) {
        if (cause.result == result && (cause.socket == socket || cause.socket == QAbstractSocket::UnknownSocketError))
            return cause.text;
    }
    return "login failed (" + QByteArray::number(result) + ")";
}

// Where a synchronous caller waits for its answer.
struct CSyncAnswer
{
    // Guards the fields below, which the link thread writes and the caller reads. Caller and
    // completion share ownership of the whole, so an answer that comes after the caller gave up
    // still has a place to go.
    QMutex lock;
    QWaitCondition arrived;
    bool done = false;
    int result = Tulmo_Err_Timeout;
    QByteArray rest;
};

} // namespace

CDeviceLink::CDeviceLink(CLibrary &library)
    : m_library(library)
    , m_context(new QObject)
{
    m_thread.setObjectName(QStringLiteral("TulmoClientLink"));
    // Its thread affinity is the object's whole purpose: work queued to it runs on the link
    // thread. Work queued before start waits until the thread's event loop runs.
    m_context->moveToThread(&m_thread);
    m_keyWorkers.setMaxThreadCount(KeyWorkers);
}

CDeviceLink::~CDeviceLink()
{
    stop();
}

template <typename F>
void CDeviceLink::onLinkThread(F &&work)
{
    // Queued even when the caller is on the link thread already: the work runs after the current
    // handler has returned, and calls from one thread run in the order they were made.
    QMetaObject::invokeMethod(m_context.get(), std::forward<F>(work), Qt::QueuedConnection);
}

void CDeviceLink::start()
{
    m_thread.start();
}

void CDeviceLink::holdThread(int ms)
{
    onLinkThread([ms] { QThread::msleep(ms); });
}

void CDeviceLink::stop()
{
    // Makes a second stop harmless, such as the destructor's after an explicit one. It also keeps
    // the blocking call below from waiting for a thread that would not answer.
    if (!m_thread.isRunning())
        return;
    // Sessions and jobs are used on the link thread and so are deleted there, while the caller
    // waits. A call of stop from the link thread itself would deadlock here.
    QMetaObject::invokeMethod(
        m_context.get(),
        [this] {
            // Each container is emptied before its objects are deleted, so a call back into this
            // class during the deletion does not find the object that is going away.
            const QList<CUpgradeJob *> jobs = std::exchange(m_jobs, {});
            qDeleteAll(jobs);
            QList<CDeviceSession *> sessions = std::exchange(m_sessions, {}).values();
            // Trial sessions are held by their moves and not by m_sessions, so they are collected
            // here to be ended with the rest.
            for (const MoveJob &job : std::exchange(m_moves, {})) {
                if (job.trial)
                    sessions.append(job.trial);
            }
            m_waitingMoves.clear();
            m_hostsTried.clear();
            for (CDeviceSession *session : sessions) {
                session->stop();
                delete session;
            }
        },
        Qt::BlockingQueuedConnection);
    // No session is left to ask for a key; what the workers still derive finds none.
    m_keyWorkers.clear();
    // A worker that already runs still uses this object and queues its result to the context, so
    // the thread may not be taken down before the last one has returned.
    m_keyWorkers.waitForDone();
    m_thread.quit();
    m_thread.wait();
    QMutexLocker lock(&m_onlineLock);
    m_online.clear();
}

// The sessions' own state belongs to the link thread; this set is the copy that other threads can
// ask through isOnline without queuing anything.
void CDeviceLink::setOnline(long device, bool online)
{
    QMutexLocker lock(&m_onlineLock);
    if (online)
        m_online.insert(device);
    else
        m_online.remove(device);
}

bool CDeviceLink::isOnline(long device) const
{
    QMutexLocker lock(&m_onlineLock);
    return m_online.contains(device);
}

// Tells the program that the device's status no longer holds: the message carries as many zero
// bytes as the record has, and the record's address to put them at.
void CDeviceLink::resetOemStatus(long device)
{
    CMessage m;
    m.kind = Tulmo_Msg_Config;
    m.sub = Tulmo_Cfg_OemStatus;
    m.device = device;
    m.p5 = Tulmo_Err_Offline;
    // The program reads the record on its own thread: it is cleared there, in order.
    m.fillTarget = reinterpret_cast<char *>(m_library.oemStatus(device));
    m.fillData = QByteArray(int(sizeof(Tulmo_OemDeviceStatusInfo)), '\0');
    m_library.post(std::move(m));
}

// Returns a copy, since the entry may change once the lock is released. A device without a refusal
// gives a default pin, which trustShownKey recognises by its empty host key.
tlink::DevicePin CDeviceLink::refusedPin(long device) const
{
    QMutexLocker lock(&m_onlineLock);
    return m_refused.value(device);
}

int CDeviceLink::trustShownKey(const Tulmo_DeviceInfo &device, const QString &shown)
{
    // Only the key the operator saw: a refusal since then showed one nobody has looked at.
    const tlink::DevicePin refused = refusedPin(device.deviceId);
    if (refused.hostKey.isEmpty())
        return Tulmo_Err_DeviceNotExist;
    if (tlink::keyFingerprint(refused.hostKey) != shown)
        return Tulmo_Err_DeviceKeyChanged;
    // Written with m_onlineLock released, so the link thread does not wait for the store when it
    // sets a device online.
    if (m_library.store().replaceDevicePin(device.deviceId, refused) <= 0)
        return Tulmo_Err_DeviceNotExist;
    // Another refusal may have come in while the store was written. The entry is removed only if
    // it is still the pin just accepted; a newer key stays for the operator to look at.
    QMutexLocker lock(&m_onlineLock);
    if (m_refused.value(device.deviceId) == refused)
        m_refused.remove(device.deviceId);
    return Tulmo_Success;
}

void CDeviceLink::postDeviceMessage(int sub, long device, int p5)
{
    CMessage m;
    m.kind = Tulmo_Msg_Device;
    m.sub = sub;
    m.device = device;
    m.p5 = p5;
    m_library.post(std::move(m));
}

// Builds a login target from a device record. The pin, and for a UUID login the last known place,
// are read from the store at this moment, which is why endMove reads the pin again for a move that
// had to wait.
CDeviceSession::Target CDeviceLink::targetOf(const Tulmo_DeviceInfo &device)
{
    CDeviceSession::Target target;
    target.device = device.deviceId;
    target.address = QString::fromLocal8Bit(fieldText(device.address));
    target.port = quint16(device.port);
    target.user = fieldText(device.user);
    target.password = fieldText(device.password);
    if (device.loginType == UuidLogin) {
        target.uuid = fieldText(device.serial);
        const QPair<QByteArray, int> place = m_library.store().devicePlace(target.device);
        target.lastAddress = QString::fromLatin1(place.first);
        target.lastPort = quint16(place.second);
    }
    target.pin = m_library.store().devicePin(target.device);
    return target;
}

void CDeviceLink::login(const Tulmo_DeviceInfo &device)
{
    // Built on the caller's thread and captured by value, so the caller's record may go away as
    // soon as login returns.
    const CDeviceSession::Target target = targetOf(device);
    onLinkThread([this, target] {
        // A reference into the map: an unknown device gets a null entry here, which the new
        // session fills at the end. Nothing in between may insert into m_sessions, since a rehash
        // would leave the reference dangling.
        CDeviceSession *&session = m_sessions[target.device];
        // A login with an unchanged target on a session that is online is answered at once,
        // without dropping the connection. A session that is not online is replaced even when the
        // target is the same, and its login starts anew.
        if (session && session->isOnline() && session->target().address == target.address
            && session->target().port == target.port && session->target().user == target.user
            && session->target().password == target.password && session->target().uuid == target.uuid) {
            postDeviceMessage(Tulmo_Dev_LoginResult, target.device, Tulmo_Success);
            return;
        }
        if (session) {
            // Asked before stop, after which the session can no longer tell. A device that was not
            // online gets no message about a disconnection.
            const bool wasOnline = session->isOnline();
            session->stop();
            session->deleteLater();
            if (wasOnline) {
                setOnline(target.device, false);
                m_library.media().sessionEnded(target.device);
                resetOemStatus(target.device);
                postDeviceMessage(Tulmo_Dev_Disconnected, target.device, 0);
            }
        }
        session = new CDeviceSession(target, m_library.settings(), this);
        session->start();
    });
}

namespace {

// Without an address the text is empty and not ":8000", so callers can test it to learn that no
// place is known.
QByteArray placeText(const QString &address, int port)
{
    return address.isEmpty() ? QByteArray() : address.toLocal8Bit() + ':' + QByteArray::number(port);
}

// Addresses are compared as text, so a host name and the numeric address it stands for count as
// two places.
bool samePlace(const CDeviceSession::Target &a, const CDeviceSession::Target &b)
{
    return a.address == b.address && a.port == b.port;
}

} // namespace

// Takes the places one search reported for a device and tries one of them. The stored record stays
// as it is until a login there has passed and moveDone runs.
void CDeviceLink::tryMove(const Tulmo_DeviceInfo &device, const QVector<Place> &places)
{
    if (places.isEmpty())
        return;
    CDeviceSession::Target target = targetOf(device);
    target.trial = CDeviceSession::Trial::NewAddress;
    onLinkThread([this, target, places]() mutable {
        const Place place = placeToTry(target.device, places);
        target.address = place.address;
        target.port = place.port;
        const auto job = m_moves.constFind(target.device);
        if (job == m_moves.cend()) {
            beginMove(target);
            return;
        }
        if (samePlace(job->to, target))
            return;
        // One trial a search: what this one found waits in place of what an earlier one found.
        QVector<MoveJob> &waiting = m_waitingMoves[target.device];
        // Drops the finds of earlier searches but keeps a port that the device itself took. With a
        // known port and find A waiting, a new find B leaves the known port and B, in that order.
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [](const MoveJob &j) { return !j.known; }),
                      waiting.end());
        MoveJob next;
        next.to = target;
        waiting.append(next);
    });
}

// Picks the first place whose host has not been tried, or else the host tried longest ago, so that
// one host answering at every search cannot keep the others from their turn. With A tried at
// serial 3 and B at 5, the list A, B, C gives C; the list A, B gives A, which beginMove then
// stamps with a newer serial, so B comes next. Hosts are remembered by address alone: another port
// on a tried host counts as tried.
CDeviceLink::Place CDeviceLink::placeToTry(long device, const QVector<Place> &places) const
{
    const QHash<QString, HostTried> tried = m_hostsTried.value(device);
    // The list may not be empty, as first() would have nothing to refer to; tryMove returns
    // earlier in that case.
    const Place *oldest = &places.first();
    quint64 oldestSerial = std::numeric_limits<quint64>::max();
    for (const Place &place : places) {
        const auto host = tried.constFind(place.address);
        if (host == tried.cend())
            return place;
        if (host->serial < oldestSerial) {
            oldestSerial = host->serial;
            oldest = &place;
        }
    }
    return *oldest;
}

// Asks the device for its present port before sending the change, because afterwards the old port
// could no longer be read. Both steps complete on the link thread.
void CDeviceLink::requestPortChange(long device, int newPort, quint16 command, const QByteArray &payload,
                                    const CLinkCompletion &done)
{
    request(device, tlink::GetConfig, CPayloadWriter().i32(NetworkType).i32(-1).i32(-1).data(),
            [this, device, newPort, command, payload, done](int result, CPayloadReader &reader) {
                int oldPort = 0;
                // If the read fails or the record is too short, oldPort stays 0 and the change is
                // sent all the same. No accepted new port equals 0, so the comparison with the
                // stored port then decides whether there is a move.
                if (result > 0) {
                    const QByteArray record = reader.bytes(tlink::MaxPayload);
                    // The port is copied out at the field's offset, and only when the record
                    // reaches its last byte; the bytes received need not be aligned for an int.
                    constexpr int at = int(offsetof(NET_CONFIG_INFO, tcpPort));
                    if (reader.ok() && record.size() >= at + int(sizeof oldPort))
                        std::memcpy(&oldPort, record.constData() + at, sizeof oldPort);
                }
                request(device, command, payload, [this, device, oldPort, newPort, done](int result, CPayloadReader &answer) {
                    // The caller hears the device's answer before any move begins. A refused
                    // change, with a result of 0 or less, starts none.
                    done(result, answer);
                    if (result > 0)
                        followPortNow(device, oldPort, newPort);
                });
            });
}

// The queued form of followPortNow, which works on m_moves directly and so has to run on the link
// thread.
void CDeviceLink::followPort(long device, int oldPort, int newPort)
{
    onLinkThread([this, device, oldPort, newPort] { followPortNow(device, oldPort, newPort); });
}

void CDeviceLink::followPortNow(long device, int oldPort, int newPort)
{
    // Port 0, a port such as 70000 and a change from 8000 to 8000 all end here: there is no other
    // place to look at.
    if (newPort < 1 || newPort > 65535 || oldPort == newPort)
        return;
    Tulmo_DeviceInfo stored;
    // A device found by its UUID is looked for at every connect, and the search reports its port.
    if (m_library.store().device(device, &stored) <= 0 || stored.loginType == UuidLogin
        || fieldText(stored.address).isEmpty() || stored.port == newPort)
        return;
    qInfo("TulmoClient: device %ld took TCP port %d in place of %d: it is looked for there", device, newPort,
          oldPort > 0 ? oldPort : stored.port);
    // Changed in this local copy alone, to build the target from it. The store keeps the old port
    // until a login at the new one has passed.
    stored.port = newPort;
    CDeviceSession::Target target = targetOf(stored);
    target.trial = CDeviceSession::Trial::NewAddress;
    if (!m_moves.contains(device)) {
        beginMove(target, true);
        return;
    }
    MoveJob next;
    next.to = target;
    next.known = true;
    // Appended behind whatever waits already. Unlike a search's find it replaces nothing, and a
    // later search does not remove it.
    m_waitingMoves[device].append(next);
}

// Trials and a device's own session report through the same callbacks. This check keeps a trial's
// login from being taken for the device's own, which would set the device online.
bool CDeviceLink::isTrial(long device, const CDeviceSession *session) const
{
    const auto job = m_moves.constFind(device);
    return job != m_moves.cend() && job->trial == session;
}

// Starts a move and overwrites any entry the device has, so it may be called only when no move is
// running: tryMove and followPortNow look first, and endMove has just removed the old one.
void CDeviceLink::beginMove(const CDeviceSession::Target &to, bool known)
{
    MoveJob &job = m_moves[to.device];
    job = MoveJob();
    job.to = to;
    // The serial names this one move. A timer or keep-alive answer that carries an older serial is
    // dropped, and placeToTry uses the same number to tell which host was tried last.
    job.serial = ++m_moveSerial;
    job.known = known;
    Tulmo_DeviceInfo stored;
    if (m_library.store().device(to.device, &stored) <= 0) {
        endMove(to.device);
        return;
    }
    if (!known) {
        // With 64 hosts remembered, a 65th clears the table and stands alone in it, while a host
        // already listed just gets its new serial. Clearing also forgets the refusals, so a host's
        // next refusal is written down again.
        QHash<QString, HostTried> &tried = m_hostsTried[to.device];
        if (tried.size() >= MaxHostsTried && !tried.contains(to.address))
            tried.clear();
        tried[to.address].serial = job.serial;
    }
    const QString home = QString::fromLocal8Bit(fieldText(stored.address));
    // The device itself said it leaves its stored port: only its key has to pass at the new one.
    if (known || to.pin.hostKey.isEmpty() || home.isEmpty()) {
        // Without a pinned key there is nothing to recognise the device by, and without a stored
        // address nowhere to ask, so the check at home is left out in those cases too.
        startTrial(to.device, to);
        return;
    }
    // A host that relays to the device passes its key as the device does: while the device still
    // answers where it is stored, that host is not where it moved.
    job.atHome = true;
    CDeviceSession *session = m_sessions.value(to.device);
    if (session && session->isOnline() && session->target().address == home
        && session->target().port == stored.port) {
        // An online session at the stored place makes a second login there needless: one
        // keep-alive shows whether the device still answers. The move has no trial meanwhile, so
        // the answer finds its way back by device and serial.
        const long device = to.device;
        const quint64 serial = job.serial;
        session->request(tlink::KeepAlive, QByteArray(), [this, device, serial](int result, CPayloadReader &) {
            homeAnswered(device, serial, result);
        });
        return;
    }
    // With no online session at the stored place, a trial login there has to find out.
    startTrial(to.device, storedPlace(to, stored));
}

// Takes user, password, UUID and pin from the move's target and replaces the place and the kind of
// trial, so the check at home asks for the same key as the login at the new place.
CDeviceSession::Target CDeviceLink::storedPlace(const CDeviceSession::Target &to, const Tulmo_DeviceInfo &stored)
{
    CDeviceSession::Target check = to;
    check.address = QString::fromLocal8Bit(fieldText(stored.address));
    check.port = quint16(stored.port);
    check.trial = CDeviceSession::Trial::StoredAddress;
    return check;
}

void CDeviceLink::startTrial(long device, const CDeviceSession::Target &target)
{
    auto *trial = new CDeviceSession(target, m_library.settings(), this);
    // Entered before start, so that a login which ends within start is already recognised by
    // isTrial. The device has to have a move by now, or this line would create an empty one.
    m_moves[device].trial = trial;
    trial->start();
}

void CDeviceLink::homeAnswered(long device, quint64 serial, int result)
{
    const auto job = m_moves.find(device);
    // By the time the keep-alive is answered the move may have ended, made way for another, gone
    // on to the new place or started a trial. Such an answer no longer decides anything.
    if (job == m_moves.end() || job->serial != serial || !job->atHome || job->trial)
        return;
    moveTried(device, nullptr, result);
}

// Takes a move one step further after a trial, or after the keep-alive at home, for which trial is
// null. A known port goes to portMoveTried. For a search's find, an answer at home refuses the new
// place, a failure at home starts the trial there, and the result of that trial ends the move
// either way.
void CDeviceLink::moveTried(long device, CDeviceSession *trial, int result)
{
    // Read before the trial is stopped, while the socket still holds the error that ended the
    // login; trialCause needs it to tell a refused connection from a closed one.
    const QAbstractSocket::SocketError socket = trial ? trial->socketError() : QAbstractSocket::UnknownSocketError;
    if (trial) {
        // Called from within the trial's own login: it ends once that has returned.
        trial->stop();
        trial->deleteLater();
    }
    const auto it = m_moves.find(device);
    if (it == m_moves.end())
        return;
    // The session is about to be deleted, so the move may not go on pointing at it.
    it->trial = nullptr;
    // A copy, because endMove removes the entry while the code here and in the methods it calls
    // still works with the move.
    const MoveJob job = *it;
    Tulmo_DeviceInfo stored;
    if (m_library.store().device(device, &stored) <= 0) {
        endMove(device);
        return;
    }
    const QByteArray from = fieldText(stored.address).isEmpty()
        ? QByteArray()
        : fieldText(stored.address) + ':' + QByteArray::number(stored.port);
    const QByteArray to = placeText(job.to.address, job.to.port);
    const char *const fromText = from.isEmpty() ? "no address" : from.constData();
    if (job.known) {
        portMoveTried(device, trial, result, socket, stored);
        return;
    }
    if (job.atHome) {
        // Any failure counts as not at home, a wrong key or a refused password as much as silence.
        // Only a login or keep-alive that succeeds holds the device at its stored place.
        if (result <= 0) {
            it->atHome = false;
            startTrial(device, job.to);
            return;
        }
        qWarning("TulmoClient: device %ld stays at %s: a search answer placed it at %s, but the device still "
                 "answers where it is stored, with its pinned key",
                 device, fromText, to.constData());
        refuseSearchMove(device, job, from, to, "the device still answers at " + from + " with its pinned key");
        endMove(device);
        return;
    }
    if (result > 0) {
        moveDone(device, trial, job, stored, from);
        return;
    }
    const QByteArray cause = trialCause(result, socket);
    qWarning("TulmoClient: device %ld stays at %s: a search answer placed it at %s: %s (%d)", device, fromText,
             to.constData(), cause.constData(), result);
    refuseSearchMove(device, job, from, to, cause);
    endMove(device);
}

// Until one of its two places answers with its pinned key, a device that took another TCP port is
// looked for at both, as long as it takes (a recorder may reboot to apply the port): at the new one,
// and at the stored one through its own session, or by the move in turn while it has none that
// goes on trying. It follows whichever answers.
void CDeviceLink::portMoveTried(long device, CDeviceSession *trial, int result, QAbstractSocket::SocketError socket,
                                const Tulmo_DeviceInfo &stored)
{
    const MoveJob job = m_moves.value(device);
    const QByteArray from = fieldText(stored.address) + ':' + QByteArray::number(stored.port);
    const QByteArray to = placeText(job.to.address, job.to.port);
    // The trial just ended was the one at the stored port. A success there closes the move; a
    // failure passes the turn to the new port, so the two are tried alternately.
    if (job.atHome) {
        if (result > 0) {
            stayedAtStoredPort(device);
            return;
        }
        m_moves[device].atHome = false;
        startTrial(device, job.to);
        return;
    }
    if (result > 0) {
        moveDone(device, trial, job, stored, from);
        return;
    }
    if (nobodyAnswered(result)) {
        qInfo("TulmoClient: device %ld: nothing answers at %s yet, the TCP port it took; tried again, and at %s",
              device, to.constData(), from.constData());
        const quint64 serial = job.serial;
        // The timer is bound to the context, so it fires on the link thread and goes away with the
        // context. The move stays in m_moves during the pause, which lets loginFinished end it if
        // the device comes back at its stored port.
        QTimer::singleShot(m_library.settings().reconnectMs, m_context.get(), [this, device, serial] {
            const auto again = m_moves.find(device);
            if (again == m_moves.end() || again->serial != serial || again->trial)
                return;
            const CDeviceSession *own = m_sessions.value(device);
            Tulmo_DeviceInfo now;
            // While the device's own session is still wanted, it looks after the stored port and
            // the move asks at the new one alone. With the device's record gone there is no stored
            // place to build; moveTried then ends the move after this trial.
            if ((own && own->isWanted()) || m_library.store().device(device, &now) <= 0) {
                startTrial(device, again->to);
                return;
            }
            // Set before the trial starts, so that its result is read as the stored port's and not
            // as the new one's.
            again->atHome = true;
            startTrial(device, storedPlace(again->to, now));
        });
        return;
    }
    // Something answered at the new port and turned the login down, with another key or a refused
    // password for instance. The move ends and the stored port stays.
    const QByteArray cause = trialCause(result, socket);
    qWarning("TulmoClient: device %ld stays at %s: it took TCP port %d: %s (%d)", device, from.constData(),
             int(job.to.port), cause.constData(), result);
    noteMove(device, from, to, false, "the device took this TCP port: " + cause, true);
    endMove(device);
}

// Reached in two ways: from the move's own check at the stored port, and from loginFinished when
// the device's own session has logged in again. In the second case a trial at the new port may
// still be running.
void CDeviceLink::stayedAtStoredPort(long device)
{
    const auto job = m_moves.find(device);
    Tulmo_DeviceInfo stored;
    if (job == m_moves.end() || m_library.store().device(device, &stored) <= 0)
        return;
    // Stopped and detached here, because endMove only removes the entry and would leave the
    // session without an owner.
    if (job->trial) {
        job->trial->stop();
        job->trial->deleteLater();
        job->trial = nullptr;
    }
    const QByteArray from = fieldText(stored.address) + ':' + QByteArray::number(stored.port);
    const QByteArray to = placeText(job->to.address, job->to.port);
    qWarning("TulmoClient: device %ld stays at %s: it took TCP port %d, but answers at %s again with its pinned key",
             device, from.constData(), int(job->to.port), from.constData());
    noteMove(device, from, to, false, "the device took this TCP port: it answers at " + from + " again", true);
    endMove(device);
}

void CDeviceLink::moveDone(long device, CDeviceSession *trial, const MoveJob &job, Tulmo_DeviceInfo stored,
                           const QByteArray &from)
{
    // Taken from the target as it was before the login, so it tells whether the key was compared
    // with a pin or met for the first time; the log texts below differ accordingly.
    const bool pinned = !job.to.pin.hostKey.isEmpty();
    const QByteArray to = placeText(job.to.address, job.to.port);
    // What the trial logged in to is the device from now on, as its first login would pin it.
    if (trial && trial->takePinChanged())
        m_library.store().pinDevice(device, trial->pin());
    qWarning("TulmoClient: device %ld moves from %s to %s, %s: %s", device,
             from.isEmpty() ? "no address" : from.constData(), to.constData(),
             job.known ? "the TCP port it took" : "where a search answer placed it",
             pinned ? "a login there passed its pinned key" : "a first login there passed");
    putText(stored.address, job.to.address.toLocal8Bit());
    stored.port = job.to.port;
    // What was tried and refused belonged to the old place. After a move every host counts as
    // untried and may have its refusal noted again.
    m_hostsTried.remove(device);
    m_library.moveDevice(stored);
    const QByteArray passed = pinned ? QByteArray("a login there passed the device's pinned key")
                                     : QByteArray("a first login there passed; its key is pinned");
    noteMove(device, from, to, true, job.known ? "the device took this TCP port; " + passed : passed);
    // Comes last, since it may begin the next waiting move at once, and that one reads the stored
    // address and the pin afresh.
    endMove(device);
}

void CDeviceLink::refuseSearchMove(long device, const MoveJob &job, const QByteArray &from, const QByteArray &to,
                                   const QByteArray &why)
{
    // A host that keeps answering for the device is written down and told of once for each
    // thing it did, not at every search.
    QByteArray &last = m_hostsTried[device][job.to.address].refusal;
    // Just the latest reason is kept for each host address. Ten times "connection refused" gives
    // one entry, a following "no answer in time" a second, and a return to "connection refused" a
    // third.
    if (last == why)
        return;
    last = why;
    noteMove(device, from, to, false, why);
}

// Each way a running move comes to its end on its own leads through here, so that the next one
// waiting gets its turn. forget bypasses it and drops the waiting moves as well.
void CDeviceLink::endMove(long device)
{
    m_moves.remove(device);
    const auto waiting = m_waitingMoves.find(device);
    if (waiting == m_waitingMoves.end())
        return;
    // There is an entry to take: the lists are created just before something is appended and are
    // erased as soon as they are empty.
    const MoveJob next = waiting->takeFirst();
    if (waiting->isEmpty())
        m_waitingMoves.erase(waiting);
    // Asked afresh: an earlier move may have changed the stored address and the pin.
    Tulmo_DeviceInfo stored;
    if (m_library.store().device(device, &stored) <= 0)
        return;
    CDeviceSession::Target target = next.to;
    target.pin = m_library.store().devicePin(device);
    // The port a device took goes with wherever it is stored now.
    if (next.known)
        target.address = QString::fromLocal8Bit(fieldText(stored.address));
    // An earlier move has brought the device there already, for example to port 9000 while a known
    // port 9000 waited. The entry is dropped and the next one taken; each recursion shortens the
    // list by one, so it ends.
    if (fieldText(stored.address) == target.address.toLocal8Bit() && stored.port == target.port) {
        endMove(device);
        return;
    }
    beginMove(target, next.known);
}

// Fills entry and writes it to the local log. If the store has no such device, it returns false
// and leaves entry untouched, so callers may use entry only after true.
bool CDeviceLink::writeClientLog(long device, int subType, const QByteArray &text, Tulmo_LogInfo *entry)
{
    Tulmo_DeviceInfo stored;
    if (m_library.store().device(device, &stored) <= 0)
        return false;
    // The callers send the whole structure as raw bytes, so the unused ends of its text fields and
    // any padding have to be set as well.
    std::memset(entry, 0, sizeof *entry);
    const QDateTime now = QDateTime::currentDateTime();
    entry->logType = 0;
    entry->subType = subType;
    entry->year = now.date().year();
    entry->month = now.date().month();
    entry->day = now.date().day();
    entry->hour = now.time().hour();
    entry->minute = now.time().minute();
    entry->second = now.time().second();
    entry->deviceId = device;
    entry->channel = -1;
    entry->deviceNumber = -1;
    putText(entry->deviceName, fieldText(stored.name));
    putText(entry->text, text);
    m_library.store().writeLocalLog(*entry);
    return true;
}

// Writes a move or a refusal to the client log and passes the same record to the program. A
// refused port change reads "refused: host:8000 -> host:9000, " and then the reason; the places
// come first because the program shows just the beginning.
void CDeviceLink::noteMove(long device, const QByteArray &from, const QByteArray &to, bool moved,
                           const QByteArray &why, bool tell)
{
    Tulmo_LogInfo entry;
    if (!writeClientLog(device, AddressChangeLog,
                        (moved ? "moved: " : "refused: ") + (from.isEmpty() ? QByteArray("no address") : from) + " -> "
                            + to + ", " + why,
                        &entry))
        return;
    // The program's own client log keeps it too, and the operator learns of a done move.
    CMessage message;
    message.kind = Tulmo_Msg_Device;
    message.sub = moved ? Tulmo_Dev_Moved : Tulmo_Dev_MoveRefused;
    message.device = device;
    message.setPayload6(QByteArray(reinterpret_cast<const char *>(&entry), sizeof entry));
    // The two places, one to a line, go along for a done move or when tell is set, as it is for a
    // port change. A search's refusal is sent without them.
    if (moved || tell)
        message.setText7(from + '\n' + to);
    m_library.post(std::move(message));
}

void CDeviceLink::notePlace(CDeviceSession *session)
{
    const long device = session->device();
    const QByteArray at = placeText(session->locatedAddress(), session->locatedPort());
    // The session has no located place to report, so the stored one is left as it is.
    if (at.isEmpty())
        return;
    const QPair<QByteArray, int> place = m_library.store().devicePlace(device);
    const QByteArray was = placeText(QString::fromLatin1(place.first), place.second);
    if (at == was)
        return;
    // Stored before the test for a first place, so that a first find is kept too, just without a
    // log entry; the next login is compared with it.
    m_library.store().placeDevice(device, session->locatedAddress().toLatin1(), session->locatedPort());
    // Its first place is where it was added, no move.
    if (was.isEmpty())
        return;
    qWarning("TulmoClient: device %ld moves from %s to %s, where the search for its UUID found it and its pinned key "
             "passed",
             device, was.constData(), at.constData());
    noteMove(device, was, at, true, "the search for its UUID found it there and its pinned key passed");
}

void CDeviceLink::noteOtherKey(CDeviceSession *session)
{
    const long device = session->device();
    // This result reaches the program each time the other key is met. The log record attached to
    // it is what goes out once.
    CMessage message = CMessage::make(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, device, 0, Tulmo_Err_OtherKeyForUuid);
    // Once until the device logs in again, however many rounds and logins meet the other key.
    if (!m_otherKeyTold.contains(device)) {
        // What it means comes first: a narrow column shows no more.
        const QByteArray text = "another key answers for its UUID at "
            + placeText(session->otherKeyAddress(), session->otherKeyPort()) + ": "
            + tlink::keyFingerprint(session->otherKey()).toLatin1() + ", not the pinned "
            + tlink::keyFingerprint(session->pin().hostKey).toLatin1() + "; not logged in";
        qWarning("TulmoClient: device %ld: %s", device, text.constData());
        Tulmo_LogInfo entry;
        if (writeClientLog(device, LoginLog, text, &entry)) {
            // Marked after the record was written, so a failed write does not use up the one
            // notice. loginFinished clears the mark at the next successful login.
            m_otherKeyTold.insert(device);
            message.setPayload6(recordBytes(entry));
        }
    }
    m_library.post(std::move(message));
}

// Ends the device's own session. A move under way goes on, with its trial and its waiting
// successors; forget is the call that drops those too.
void CDeviceLink::logout(long device)
{
    onLinkThread([this, device] {
        // Taken out of the map before it is stopped, so a key that a worker still derives for it
        // finds the session no longer kept and is not delivered.
        CDeviceSession *session = m_sessions.take(device);
        if (!session)
            return;
        const bool wasOnline = session->isOnline();
        session->stop();
        session->deleteLater();
        setOnline(device, false);
        m_library.media().sessionEnded(device);
        if (wasOnline) {
            resetOemStatus(device);
            postDeviceMessage(Tulmo_Dev_Disconnected, device, 0);
        }
    });
}

// Removes whatever the link holds on a device: its moves with their trial, the hosts tried, the
// refused pin, the alarm count and the session. No disconnection is reported to the program,
// unlike after logout.
void CDeviceLink::forget(long device)
{
    // Offline at once: a request made right after the removal finds the device missing.
    setOnline(device, false);
    {
        QMutexLocker lock(&m_onlineLock);
        m_refused.remove(device);
    }
    onLinkThread([this, device] {
        m_waitingMoves.remove(device);
        m_hostsTried.remove(device);
        const MoveJob job = m_moves.take(device);
        if (job.trial) {
            job.trial->stop();
            job.trial->deleteLater();
        }
        CDeviceSession *session = m_sessions.take(device);
        m_alarmChannels.remove(device);
        m_otherKeyTold.remove(device);
        // Repeated, because a login that finished between the first call and this work may have
        // set the device online again.
        setOnline(device, false);
        m_library.media().sessionEnded(device);
        if (session) {
            session->stop();
            session->deleteLater();
        }
    });
}

// Returns before anything is sent. For a device without a session, done gets Tulmo_Err_Offline and
// an empty payload, and it does so on the link thread, not within this call.
void CDeviceLink::request(long device, quint16 command, const QByteArray &payload, const CLinkCompletion &done,
                          int timeoutMs)
{
    onLinkThread([this, device, command, payload, done, timeoutMs] {
        CDeviceSession *session = m_sessions.value(device);
        if (!session) {
            CPayloadReader none{QByteArray()};
            done(Tulmo_Err_Offline, none);
            return;
        }
        session->request(command, payload, done, timeoutMs);
    });
}

int CDeviceLink::requestSync(long device, quint16 command, const QByteArray &payload, QByteArray *answer)
{
    // The answer is delivered on the link thread, so waiting on that thread would block the very
    // work it waits for. With the thread not running, nothing would deliver an answer at all.
    if (QThread::currentThread() == &m_thread || !m_thread.isRunning())
        return Tulmo_Err_Unknown;
    auto state = std::make_shared<CSyncAnswer>();
    request(device, command, payload, [state](int result, CPayloadReader &reader) {
        QMutexLocker lock(&state->lock);
        state->result = result;
        // The reader is lent for the duration of the completion, so the payload is taken out of it
        // here.
        state->rest = reader.rest();
        state->done = true;
        state->arrived.wakeAll();
    });
    // The session times the request out; the extra second only covers the hand-over.
    QElapsedTimer clock;
    clock.start();
    // With an answer time-out of 5000 ms the caller gives up after about 6000, late enough for the
    // session's own time-out to arrive as the result.
    const qint64 limit = m_library.settings().answerTimeoutMs + 1000;
    QMutexLocker lock(&state->lock);
    // The answer wakes the wait at once. The closing of the library does not signal this
    // condition, so the wait also ends every 50 ms to look at it.
    while (!state->done && !m_library.isClosing() && clock.elapsed() < limit)
        state->arrived.wait(&state->lock, 50);
    if (!state->done)
        return m_library.isClosing() ? int(Tulmo_Err_Offline) : int(Tulmo_Err_Timeout);
    // Handed over for a failed request too, so the returned result, not the presence of a payload,
    // tells whether it succeeded.
    if (answer)
        *answer = state->rest;
    return state->result;
}

void CDeviceLink::upgrade(const QVector<long> &devices, const QByteArray &image, const QString &imagePath, int kind,
                          bool batch)
{
    onLinkThread([this, devices, image, imagePath, kind, batch] {
        auto *job = new CUpgradeJob(*this, devices, image, imagePath, kind, batch);
        // Listed before it starts, so a job that finishes within start is found and removed by
        // jobFinished, and stop can delete it from then on.
        m_jobs.append(job);
        job->start();
    });
}

void CDeviceLink::jobFinished(CUpgradeJob *job)
{
    m_jobs.removeAll(job);
    // Deferred, so that a job can call this from its own code and still return through it.
    job->deleteLater();
}

void CDeviceLink::loginFinished(CDeviceSession *session, int result, const CDeviceFacts &facts, bool)
{
    // Comes first: nothing below may run for a trial, which would otherwise overwrite the refused
    // pin, post a login result and set the device online.
    if (isTrial(session->device(), session)) {
        moveTried(session->device(), session, result);
        return;
    }
    const long device = session->device();
    {
        // A changed key is kept for the operator to look at and for trustShownKey to accept. Other
        // failures leave an earlier refusal standing; a successful login removes it.
        QMutexLocker lock(&m_onlineLock);
        if (result == Tulmo_Err_DeviceKeyChanged)
            m_refused.insert(device, session->refusedPin());
        else if (result > 0)
            m_refused.remove(device);
    }
    if (result <= 0) {
        resetOemStatus(device);
        if (result == Tulmo_Err_OtherKeyForUuid)
            noteOtherKey(session);
        else
            postDeviceMessage(Tulmo_Dev_LoginResult, device, result);
        return;
    }
    // After a successful login, meeting another key for the UUID is news again and gets its log
    // entry.
    m_otherKeyTold.remove(device);
    // The first login pins the device; later ones complete the pin or raise its work.
    if (session->takePinChanged())
        m_library.store().pinDevice(device, session->pin());
    notePlace(session);
    // Logged in again where it is stored, the device did not take the port it accepted.
    const auto move = m_moves.constFind(device);
    if (move != m_moves.cend() && move->known)
        stayedAtStoredPort(device);
    // The facts are in the store before anyone sees the device online.
    const int changed = m_library.store().updateDeviceFacts(device, facts.analogChannels, facts.digitalChannels,
                                                            facts.alarmInputs, facts.alarmOutputs, facts.serial,
                                                            facts.mac, facts.deviceType);
    // The larger of video channels and alarm inputs, since alarms may come from either: 4 analog
    // and 8 digital channels with 16 inputs give 16, so alarmChannelExists accepts 0 to 15.
    m_alarmChannels[device].count =
        qMax(facts.analogChannels + facts.digitalChannels, facts.alarmInputs);
    // Set before the messages are posted, so a program that sends a request on receiving the login
    // result does not find the device still marked offline.
    setOnline(device, true);
    if (changed > 0)
        postDeviceMessage(Tulmo_Dev_RecordChanged, device, 0);
    postDeviceMessage(Tulmo_Dev_LoginResult, device, Tulmo_Success);
}

// The session stays in m_sessions, unlike after logout, so requests still reach it and a later
// login of the same session comes in through loginFinished.
void CDeviceLink::connectionLost(CDeviceSession *session)
{
    const long device = session->device();
    setOnline(device, false);
    resetOemStatus(device);
    postDeviceMessage(Tulmo_Dev_Disconnected, device, 0);
}

// Media and upgrades whose own requests failed end with those results; the rest end here.
void CDeviceLink::requestsFailed(CDeviceSession *session)
{
    const long device = session->device();
    for (CUpgradeJob *job : m_jobs)
        job->deviceLost(device);
    m_library.media().sessionEnded(device);
}

// Derives the password's key on a worker thread and brings it back to the link thread, where the
// login that asked for it takes it. The ticket tells one login's request from the next.
void CDeviceLink::deriveKey(CDeviceSession *session, quint64 ticket, const QByteArray &password,
                            const QByteArray &salt, int work)
{
    const long device = session->device();
    // Captured on its own, so the worker can read the awaited ticket without touching the session,
    // which may be deleted meanwhile. If ticket 7 waits for a worker while the login starts over
    // with ticket 8, the work for 7 is skipped.
    const auto awaited = session->awaitedKey();
    m_keyWorkers.start(QRunnable::create([this, session, device, ticket, awaited, password, salt, work] {
        // A login dropped while this waited for a worker would only hold up the others' keys.
        if (awaited->load() != ticket)
            return;
        QByteArray key = tlink::passwordKey(password, salt, work);
        onLinkThread([this, session, device, ticket, key]() mutable {
            // The session may be gone: only one still kept is told, and only the login that waits
            // for this ticket takes the key.
            if (m_sessions.value(device) == session || isTrial(device, session))
                session->keyDerived(ticket, std::move(key));
            tlink::wipe(key);
        });
    }));
}

void CDeviceLink::deviceEvent(CDeviceSession *session, const LinkFrame &frame)
{
    const long device = session->device();
    if (frame.command == tlink::StreamData) {
        m_library.media().streamData(device, frame);
        return;
    }
    if (frame.command == tlink::TalkAudio) {
        m_library.media().talkAudio(device, frame);
        return;
    }
    if (frame.command == tlink::UpgradeProgress) {
        // More than one job may be listed, and a job goes through several devices; the progress
        // goes to the ones that have this device in hand now.
        for (CUpgradeJob *job : m_jobs) {
            if (job->currentDevice() == device)
                job->progressEvent(frame);
        }
        return;
    }
    if (frame.command != tlink::AlarmEvent)
        return;
    // The payload is a plain sequence, so the order of these reads is its layout: kind, channel,
    // time, status. One ok() after the last read covers all four.
    CPayloadReader reader(frame.payload);
    const int kind = reader.i32();
    const int channel = reader.i32();
    const qint64 time = reader.i64();
    const int status = reader.i32();
    // The payload is judged first, so that a truncated event does not count as a refused channel
    // and leaves no log line about a channel number that was not read.
    if (!reader.ok() || !alarmChannelExists(device, kind, channel))
        return;
    CMessage m;
    m.kind = Tulmo_Msg_Alarm;
    m.sub = kind;
    m.device = device;
    m.p4 = channel;
    m.p5 = int(time);
    m.p6 = CMessage::number(status);
    m_library.postAlarm(std::move(m));
}

// Accepts -1 and 0 up to count - 1: with 16 channels, 15 passes and 16 is refused. The count comes
// from the last successful login.
bool CDeviceLink::alarmChannelExists(long device, int kind, int channel)
{
    AlarmChannels &channels = m_alarmChannels[device];
    // -1: an alarm of the whole device (a disk, say).
    if (channel == -1 || (channel >= 0 && channel < channels.count))
        return true;
    ++channels.refused;
    // Limits the log to one line a second for each device. The first refusal is logged at once; if
    // 50 more follow within the second they are counted, and the next one after it writes a line
    // that reports 51.
    if (!channels.sinceLine.isValid() || channels.sinceLine.elapsed() >= 1000) {
        qWarning("TulmoClient: device %ld: alarm of kind %d for channel %d refused, the device has %d channels "
                 "(%lld refused since the last line)",
                 device, kind, channel, channels.count, static_cast<long long>(channels.refused));
        channels.refused = 0;
        channels.sinceLine.start();
    }
    return false;
}
