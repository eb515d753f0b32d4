#include "CDeviceLink.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QWaitCondition>

#include "CLibrary.h"
#include "CUpgradeJob.h"
#include "RecordText.h"

using namespace tulmo;

namespace {

constexpr int UuidLogin = 4;
constexpr int AddressChangeLog = 26;   // the operation sub-type of the client log
constexpr int KeyWorkers = 2;

// Where a synchronous caller waits for its answer.
struct CSyncAnswer
{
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
    if (!m_thread.isRunning())
        return;
    QMetaObject::invokeMethod(
        m_context.get(),
        [this] {
            const QList<CUpgradeJob *> jobs = std::exchange(m_jobs, {});
            qDeleteAll(jobs);
            const QList<CDeviceSession *> sessions =
                std::exchange(m_sessions, {}).values() + std::exchange(m_moves, {});
            for (CDeviceSession *session : sessions) {
                session->stop();
                delete session;
            }
        },
        Qt::BlockingQueuedConnection);
    // No session is left to ask for a key; what the workers still derive finds none.
    m_keyWorkers.clear();
    m_keyWorkers.waitForDone();
    m_thread.quit();
    m_thread.wait();
    QMutexLocker lock(&m_onlineLock);
    m_online.clear();
}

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
    if (m_library.store().replaceDevicePin(device.deviceId, refused) <= 0)
        return Tulmo_Err_DeviceNotExist;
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

CDeviceSession::Target CDeviceLink::targetOf(const Tulmo_DeviceInfo &device)
{
    CDeviceSession::Target target;
    target.device = device.deviceId;
    target.address = QString::fromLocal8Bit(fieldText(device.address));
    target.port = quint16(device.port);
    target.user = fieldText(device.user);
    target.password = fieldText(device.password);
    if (device.loginType == UuidLogin)
        target.uuid = fieldText(device.serial);
    target.pin = m_library.store().devicePin(target.device);
    return target;
}

void CDeviceLink::login(const Tulmo_DeviceInfo &device)
{
    const CDeviceSession::Target target = targetOf(device);
    onLinkThread([this, target] {
        CDeviceSession *&session = m_sessions[target.device];
        if (session && session->isOnline() && session->target().address == target.address
            && session->target().port == target.port && session->target().user == target.user
            && session->target().password == target.password && session->target().uuid == target.uuid) {
            postDeviceMessage(Tulmo_Dev_LoginResult, target.device, Tulmo_Success);
            return;
        }
        if (session) {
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

void CDeviceLink::tryMove(const Tulmo_DeviceInfo &moved)
{
    CDeviceSession::Target target = targetOf(moved);
    target.moveTrial = true;
    onLinkThread([this, target] {
        for (const CDeviceSession *trial : qAsConst(m_moves)) {
            if (trial->device() == target.device && trial->target().address == target.address
                && trial->target().port == target.port)
                return;
        }
        auto *trial = new CDeviceSession(target, m_library.settings(), this);
        m_moves.append(trial);
        trial->start();
    });
}

void CDeviceLink::moveTried(CDeviceSession *trial, int result)
{
    m_moves.removeOne(trial);
    const CDeviceSession::Target target = trial->target();
    // Called from within the trial's own login: it ends once that has returned.
    trial->stop();
    trial->deleteLater();
    Tulmo_DeviceInfo device;
    if (m_library.store().device(target.device, &device) <= 0)
        return;
    const QByteArray to = target.address.toLocal8Bit() + ':' + QByteArray::number(target.port);
    if (result > 0) {
        putText(device.address, target.address.toLocal8Bit());
        device.port = target.port;
        m_library.moveDevice(device);
        return;
    }
    qWarning("TulmoClient: device %ld stays at %s:%d: a search answer placed it at %s, where the login did not pass "
             "its pinned key (%d)",
             target.device, fieldText(device.address).constData(), device.port, to.constData(), result);
    Tulmo_LogInfo entry;
    std::memset(&entry, 0, sizeof entry);
    const QDateTime now = QDateTime::currentDateTime();
    entry.logType = 0;
    entry.subType = AddressChangeLog;
    entry.year = now.date().year();
    entry.month = now.date().month();
    entry.day = now.date().day();
    entry.hour = now.time().hour();
    entry.minute = now.time().minute();
    entry.second = now.time().second();
    entry.deviceId = target.device;
    entry.channel = -1;
    entry.deviceNumber = -1;
    putText(entry.deviceName, fieldText(device.name));
    putText(entry.text, "refused: " + to + " did not pass the device's pinned key");
    m_library.store().writeLocalLog(entry);
    // The program's own client log keeps it too.
    CMessage refused;
    refused.kind = Tulmo_Msg_Device;
    refused.sub = Tulmo_Dev_MoveRefused;
    refused.device = target.device;
    refused.payload6 = QByteArray(reinterpret_cast<const char *>(&entry), sizeof entry);
    refused.hasPayload6 = true;
    m_library.post(std::move(refused));
}

void CDeviceLink::logout(long device)
{
    onLinkThread([this, device] {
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

void CDeviceLink::forget(long device)
{
    // Offline at once: a request made right after the removal finds the device missing.
    setOnline(device, false);
    {
        QMutexLocker lock(&m_onlineLock);
        m_refused.remove(device);
    }
    onLinkThread([this, device] {
        for (CDeviceSession *trial : std::exchange(m_moves, {})) {
            if (trial->device() == device) {
                trial->stop();
                trial->deleteLater();
            } else {
                m_moves.append(trial);
            }
        }
        CDeviceSession *session = m_sessions.take(device);
        m_alarmChannels.remove(device);
        setOnline(device, false);
        m_library.media().sessionEnded(device);
        if (session) {
            session->stop();
            session->deleteLater();
        }
    });
}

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
    if (QThread::currentThread() == &m_thread || !m_thread.isRunning())
        return Tulmo_Err_Unknown;
    auto state = std::make_shared<CSyncAnswer>();
    request(device, command, payload, [state](int result, CPayloadReader &reader) {
        QMutexLocker lock(&state->lock);
        state->result = result;
        state->rest = reader.rest();
        state->done = true;
        state->arrived.wakeAll();
    });
    // The session times the request out; the extra second only covers the hand-over.
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = m_library.settings().answerTimeoutMs + 1000;
    QMutexLocker lock(&state->lock);
    while (!state->done && !m_library.isClosing() && clock.elapsed() < limit)
        state->arrived.wait(&state->lock, 50);
    if (!state->done)
        return m_library.isClosing() ? int(Tulmo_Err_Offline) : int(Tulmo_Err_Timeout);
    if (answer)
        *answer = state->rest;
    return state->result;
}

void CDeviceLink::upgrade(const QVector<long> &devices, const QByteArray &image, const QString &imagePath, int kind,
                          bool batch)
{
    onLinkThread([this, devices, image, imagePath, kind, batch] {
        auto *job = new CUpgradeJob(*this, devices, image, imagePath, kind, batch);
        m_jobs.append(job);
        job->start();
    });
}

void CDeviceLink::jobFinished(CUpgradeJob *job)
{
    m_jobs.removeAll(job);
    job->deleteLater();
}

void CDeviceLink::loginFinished(CDeviceSession *session, int result, const CDeviceFacts &facts, bool)
{
    if (m_moves.contains(session)) {
        moveTried(session, result);
        return;
    }
    const long device = session->device();
    {
        QMutexLocker lock(&m_onlineLock);
        if (result == Tulmo_Err_DeviceKeyChanged)
            m_refused.insert(device, session->refusedPin());
        else if (result > 0)
            m_refused.remove(device);
    }
    if (result <= 0) {
        resetOemStatus(device);
        postDeviceMessage(Tulmo_Dev_LoginResult, device, result);
        return;
    }
    // The first login pins the device; later ones complete the pin or raise its work.
    if (session->takePinChanged())
        m_library.store().pinDevice(device, session->pin());
    // The facts are in the store before anyone sees the device online.
    const int changed = m_library.store().updateDeviceFacts(device, facts.analogChannels, facts.digitalChannels,
                                                            facts.alarmInputs, facts.alarmOutputs, facts.serial,
                                                            facts.mac, facts.deviceType);
    m_alarmChannels[device].count =
        qMax(facts.analogChannels + facts.digitalChannels, facts.alarmInputs);
    setOnline(device, true);
    if (changed > 0)
        postDeviceMessage(Tulmo_Dev_RecordChanged, device, 0);
    postDeviceMessage(Tulmo_Dev_LoginResult, device, Tulmo_Success);
}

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

void CDeviceLink::deriveKey(CDeviceSession *session, quint64 ticket, const QByteArray &password,
                            const QByteArray &salt, int work)
{
    const long device = session->device();
    const auto awaited = session->awaitedKey();
    m_keyWorkers.start(QRunnable::create([this, session, device, ticket, awaited, password, salt, work] {
        // A login dropped while this waited for a worker would only hold up the others' keys.
        if (awaited->load() != ticket)
            return;
        QByteArray key = tlink::passwordKey(password, salt, work);
        onLinkThread([this, session, device, ticket, key]() mutable {
            // The session may be gone: only one still kept is told, and only the login that waits
            // for this ticket takes the key.
            if (m_sessions.value(device) == session || m_moves.contains(session))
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
        for (CUpgradeJob *job : m_jobs) {
            if (job->currentDevice() == device)
                job->progressEvent(frame);
        }
        return;
    }
    if (frame.command != tlink::AlarmEvent)
        return;
    CPayloadReader reader(frame.payload);
    const int kind = reader.i32();
    const int channel = reader.i32();
    const qint64 time = reader.i64();
    const int status = reader.i32();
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

bool CDeviceLink::alarmChannelExists(long device, int kind, int channel)
{
    AlarmChannels &channels = m_alarmChannels[device];
    // -1: an alarm of the whole device (a disk, say).
    if (channel == -1 || (channel >= 0 && channel < channels.count))
        return true;
    ++channels.refused;
    if (!channels.sinceLine.isValid() || channels.sinceLine.elapsed() >= 1000) {
        qWarning("TulmoClient: device %ld: alarm of kind %d for channel %d refused, the device has %d channels "
                 "(%lld refused since the last line)",
                 device, kind, channel, channels.count, static_cast<long long>(channels.refused));
        channels.refused = 0;
        channels.sinceLine.start();
    }
    return false;
}
