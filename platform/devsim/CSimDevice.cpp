/*
 * Plays one video recorder or decoder of a simulated network: a connection hands its requests to
 * handle(), which checks arguments and, where one is asked for, the account's right, then acts or
 * passes the work on to media(), ptz(), logQuery(), getConfig() or setConfig(). A read is served
 * from the kept record, else from one built out of identity and profile; most saves start from
 * what a read would serve, so that fields the device owns survive. Records, names, PTZ positions,
 * clock offset and log live in memory and are mirrored to the state folder if one is given.
 * Devices of one process see each other through liveDevices() and m_peers, which lets them find,
 * log into and readdress one another. A TCP port moves in two steps, claimPort() before the save
 * and applyPortChange() later, and reboot() ends with listen() followed by
 * followReportedAddress().
 */
#include "CSimDevice.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QHostAddress>
#include <QMap>
#include <QNetworkDatagram>
#include <QPointer>
#include <QSaveFile>
#include <QSettings>
#include <QTcpSocket>
#include <QTimer>
#include <QtDebug>
#include <algorithm>
#include <cstring>

#include "CFrameDecoder.h"
#include "CSimConnection.h"
#include "ConfigTypes.h"
#include "LinkAnswers.h"
#include "LinkAuth.h"
#include "LinkProtocol.h"
#include "OwnerOnlyFile.h"
#include "RecordText.h"
#include "EncodeChannelKind.h"
#include "SimAlarmRecords.h"
#include "SimAnalyseRecord.h"
#include "SimBlurRecord.h"
#include "SimDetectionRecords.h"
#include "SimFaceRecord.h"
#include "SimChannelMode.h"
#include "SimEncodeRecord.h"
#include "SimPlateRecord.h"
#include "SimPlatformRecords.h"
#include "SimDecoderRecord.h"
#include "TulmoClient.h"
#include "SaveFileWrite.h"

using namespace tulmo;

namespace {

// A reboot waits this long after it was asked for, so that the answer or the last upgrade event
// can leave before reboot() closes the connections.
constexpr int RebootAnswerMs = 100;
// A mail or FTP test waits this long for its server (only ever one on the loopback network).
constexpr int ServerTestMs = 2000;
// The codes of the DDNS registration service.
constexpr int DdnsCreated = -910;
// applyDdns() returns these as the result of saving type 10, and handle() passes them on. They are
// negative even where the service did its work (created, updated, removed), and handle() writes a
// ConfigLog entry only for a result above zero.
constexpr int DdnsUpdated = -908;
constexpr int DdnsTaken = -907;
constexpr int DdnsBadName = -901;
constexpr int DdnsNoRecord = -701;
constexpr int DdnsRemoved = -601;
const QByteArray DdnsSuffix = ".ddns.lan";

// The state holds account digests, login keys and the device key: owner-only, folders too.
constexpr QFile::Permissions OwnerFile = QFile::ReadOwner | QFile::WriteOwner;
// A folder needs the execute bit as well: without it even the owner could not enter it or open the
// files inside.
constexpr QFile::Permissions OwnerFolder = OwnerFile | QFile::ExeOwner;

// mkpath() also succeeds for a folder that exists already, so the permissions are set on each call
// and not just when the folder is made.
bool makeOwnerFolder(const QString &path)
{
    return QDir().mkpath(path) && QFile::setPermissions(path, OwnerFolder);
}

// QSaveFile writes to a temporary file beside the target, and commit() renames it into place. The
// permissions are set between open() and the first write: earlier there is no file to set them on,
// later the bytes would already lie there under the default ones. If a step fails, the chain stops
// before commit() and a former file of that name stays as it was.
bool writeOwnerOnly(const QString &path, const QByteArray &bytes)
{
    if (!makeOwnerFolder(QFileInfo(path).path()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.setPermissions(OwnerFile)
        && tarvik::writeAll(file, bytes) && file.commit();
}

// For the .ini files: QSettings opens and writes its path by itself and cannot go through
// writeOwnerOnly(), so the file is made ready before QSettings touches it.
bool prepareOwnerOnly(const QString &path)
{
    return makeOwnerFolder(QFileInfo(path).path()) && tarvik::prepareOwnerOnlyFile(path);
}

// What an earlier run left readable to others is made owner-only before it is read.
void tightenFolder(const QString &path)
{
    // On a first run there is no folder yet and nothing to tighten.
    if (!QFileInfo(path).isDir())
        return;
    // The top folder goes first: once it is closed to others, they cannot reach the entries below
    // while the loop still works through them.
    QFile::setPermissions(path, OwnerFolder);
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        // Folders keep their execute bit. With OwnerFile on the records folder, loadState() could
        // not open the files in it.
        QFile::setPermissions(entry, it.fileInfo().isDir() ? OwnerFolder : OwnerFile);
    }
}

// Every device of this process: one DDNS registration service serves them all.
QList<const CSimDevice *> &liveDevices()
{
    // Made on first use, so it exists before the first constructor appends to it. It holds bare
    // pointers that the constructor adds and the destructor removes, and no lock guards it, so the
    // devices must live in one thread.
    static QList<const CSimDevice *> devices;
    return devices;
}
// The spacing of the progress events in runUpgrade(). An uploaded image sends five steps and the
// final event, the last one after 600 ms; an online upgrade sends three more and ends after 900
// ms.
constexpr int UpgradeStepMs = 100;
// 256 MiB is 2^28, so the product still fits the int it is computed in before it is widened. A
// limit of 2 GiB or more would need a qint64 factor.
constexpr qint64 MaxImage = 256 * 1024 * 1024;
constexpr int OnlineUpgradeRecord = 144;
// addLog() drops the oldest rows beyond this number, which also bounds the log file, since
// saveState() writes the log whole.
constexpr int MaxLogRows = 10000;
constexpr int InvalidFormat = -11805;
// The split is kept under the negated number, as type -13, which keeps it apart from configuration
// type 13, the IP filter.
constexpr int SplitFunction = 13;
// What the right table asks of a reboot, a decoder's split, a firmware upgrade, clearing the log,
// PTZ and talk. The clock belongs to the general settings (type 39): setting it asks their right.
const char RebootRight[] = "ShutDown";
const char OutputRight[] = "OutputConfig";
const char UpgradeRight[] = "SysUpgrade";
const char ClearLogRight[] = "DelLog";
const char PtzControlRight[] = "PTZControl";
const char TalkRight[] = "Talk_01";
constexpr int ClockType = 39;

// A channel's own right of the table, "Monitor_01" for live video of the first channel,
// "Replay_01" for its recordings.
QByteArray channelRight(const char *kind, int channel)
{
    // Channels count from 0, the names from 1 with at least two digits: channel 0 gives "_01",
    // channel 9 "_10". rightJustified() only pads here, so channel 99 gives "_100" uncut.
    return QByteArray(kind) + '_' + QByteArray::number(channel + 1).rightJustified(2, '0');
}
constexpr int DecoderDevice = 3;
constexpr int ChannelSwitchAbility = 10;      // analog and digital channels switch
const QByteArray ImageSignature = "TVRKFW";

// These values are stored in a row's subType and compared with the type a log query asks for. In a
// query 0 stands for every type, so no type may take the value 0.
enum LogType { SystemLog = 1, ConfigLog = 2, StorageLog = 3, AlarmLog = 4, RecordLog = 5, UserLog = 6, FileLog = 7 };
// Sub-types of the entries the device writes itself.
enum SystemLogEntry { ShutDownEntry = 0, TimeChangedEntry = 1, NtpEntry = 4, ClearLogEntry = 5, RebootEntry = 6,
                      UpgradeEntry = 7, SetTimeEntry = 9 };
// An alarm entry's sub-type: event (0 start, 1 stop) x 15 + alarm kind.
constexpr int AlarmEventStride = 15;

// The name a device writes for a saved configuration type.
QByteArray configLogName(int type)
{
    // Types that share one record share a name, as 2 and 12 or 41 and 43 do. A type without an
    // entry is logged as "Param", for instance the motion settings (47).
    static const QMap<int, QByteArray> names{{2, "NetCommon"},     {12, "NetCommon"}, {37, "Record"},
                                             {38, "Snapshot"},     {39, "General"},   {41, "Encode"},
                                             {43, "Encode"},       {44, "PTZAlarmProtocol"},
                                             {67, "RS485"},        {68, "Guide"}};
    return names.value(type, "Param");
}

// Device-wide records, whatever channel a request names.
bool isDeviceWide(int type)
{
    // recordKey() turns the channel of these types into -1. A type missing here is kept once per
    // channel, so a save naming channel 3 would not be seen by a read naming channel 0 or the
    // whole device.
    return type == 0 || type == 1 || type == 2 || type == 12 || type == 36 || type == 39 || type == 44 || type == 42
        || type == 40 || type == 67 || type == 68 || type == 69 || type == 45
        || simrecords::isPlatformRecord(type)
        // the alarm outputs and the exception events
        || type == 51 || type == 46
        // the channel mode
        || type == 71
        // the safe questions
        || type == 75
        // human detection: one entry per channel in one record
        || type == 302
        // the digital channels and their states
        || type == 63 || type == 70
        // parking detection, an entry per channel
        || type == 345;
}

QString recordKey(int type, int channel)
{
    // Type 37 of channel 2 gives "37_2", type 39 of channel 2 gives "39_-1". The key is also the
    // file name under records/, and forgetRecords() looks for its "37_" part, so another form
    // would leave files written earlier unread.
    return QStringLiteral("%1_%2").arg(type).arg(isDeviceWide(type) ? -1 : channel);
}

template <typename Record>
QByteArray bytesOf(const Record &record)
{
    // Takes the struct's memory as it is, padding included. Record must therefore be a plain
    // struct without pointers or Qt members, and its layout is what travels and what is kept on
    // disk.
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(Record)));
}

template <typename Record>
Record recordOf(const QByteArray &bytes, const Record &fallback)
{
    Record record = fallback;
    // Bytes of any other size, an empty array for a record never kept among them, leave the
    // fallback in place. The copy also spares the caller from reading a struct through a pointer
    // that may not be aligned for it.
    if (bytes.size() == int(sizeof(Record)))
        std::memcpy(&record, bytes.constData(), sizeof(Record));
    return record;
}

// PTZ commands of the link.
enum PtzCommand {
    // Commands 0 to 9 are looked up in PtzMoves. 10 to 13 work the lens, which ptz() accepts
    // without changing anything; the rest are handled one by one in its switch.
    PtzUp = 0, PtzDown = 1, PtzLeft = 2, PtzRight = 3, PtzUpLeft = 4, PtzDownLeft = 5, PtzUpRight = 6,
    PtzDownRight = 7, PtzZoomOut = 8, PtzZoomIn = 9, PtzLastLens = 13,
    PtzSetPreset = 17, PtzDeletePreset = 18, PtzGotoPreset = 19,
    PtzAddTourPoint = 26, PtzRemoveTourPoint = 27, PtzStartTour = 28, PtzStopTour = 29, PtzClearTour = 30,
};

// One row per moving command. pan, tilt and zoom are directions (-1, 0 or 1) that ptz() multiplies
// by the step it takes from the speed.
struct PtzMove
{
    int command;
    int pan;
    int tilt;
    int zoom;
};
// A diagonal moves both axes in one press: PtzUpLeft at step 8 takes pan 0, tilt 0 to pan 352,
// tilt 8.
const PtzMove PtzMoves[] = {
    {PtzUp, 0, 1, 0},       {PtzDown, 0, -1, 0},     {PtzLeft, -1, 0, 0},     {PtzRight, 1, 0, 0},
    {PtzUpLeft, -1, 1, 0},  {PtzDownLeft, -1, -1, 0}, {PtzUpRight, 1, 1, 0},  {PtzDownRight, 1, -1, 0},
    {PtzZoomOut, 0, 0, -1}, {PtzZoomIn, 0, 0, 1},
};

} // namespace

// The order of the steps counts. Names and PTZ states get their size before loadState() fills them
// by index; loadState() brings the records in which loadAccounts() looks for the account list;
// loadHostKey() gives the key that saltFor() needs for the device's own verifier. The start
// password is used for the verifier and the digest and is wiped after both. Nothing listens yet:
// that takes a call of listen().
CSimDevice::CSimDevice(const Options &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_server(new QTcpServer)
    , m_listenPort(quint16(options.identity.port))
{
    m_uptime.start();
    liveDevices().append(this);
    const int channels = m_options.identity.channels;
    for (int c = 0; c < channels; ++c)
        m_names.append(QByteArray("CAM") + QByteArray::number(c + 1).rightJustified(2, '0'));
    // One state per channel. loadState() and ptz() index this vector by channel without a size
    // check of their own.
    m_ptz = QVector<CSimPtz>(channels);
    loadState();
    // A tracking dome keeps watch on a preset it has from the start.
    if (hasAbility(Tulmo_Ability_DomeTracking)) {
        for (int c = 0; c < channels; ++c) {
            // Runs after loadState(), and only where the preset is missing, so a position someone
            // gave it in an earlier run is not overwritten.
            if (simrecords::isAnalyseDome(c) && !m_ptz[c].presets.contains(simrecords::DomeKeepWatchPreset))
                m_ptz[c].presets[simrecords::DomeKeepWatchPreset] = simrecords::domeKeepWatchPosition();
        }
    }
    loadHostKey();
    m_accounts.setSaltKey(m_hostKey);
    m_verifier = tlink::Verifier::fromPassword(m_options.password, m_accounts.saltFor(m_options.user));
    loadAccounts(SimAccounts::digest(m_options.password));
    tlink::wipe(m_options.password);
    // A log file that could be opened sets the flag, even an empty one, so a kept log is not mixed
    // with made-up rows again. A device without a state folder gets the made-up history at each
    // start.
    if (!m_logLoaded)
        seedLog();
    acceptConnections(m_server.get());
    connect(&m_search, &QUdpSocket::readyRead, this, &CSimDevice::onDatagram);
}

CSimDevice::~CSimDevice()
{
    // Other devices walk the list in followReportedAddress() and applyDdns(), so a pointer left
    // behind would be used after its device is gone.
    liveDevices().removeAll(this);
}

// Opens the TCP link and the UDP search, or neither: if the search port cannot be had, the server
// is closed again and a later call can start afresh. reboot() uses it to bring the device back.
bool CSimDevice::listen(QString *error)
{
    const QHostAddress address(QString::fromLatin1(m_options.identity.address));
    if (!m_server->listen(address, m_listenPort)) {
        *error = QStringLiteral("%1:%2: %3").arg(address.toString()).arg(m_listenPort).arg(m_server->errorString());
        return false;
    }
    // The search stays on the identity's port even when a saved network record has moved the link
    // to another one, so clients keep finding the device at the usual place.
    const quint16 searchPort = quint16(m_options.identity.port);
    if (!m_search.bind(address, searchPort)) {
        *error =
            QStringLiteral("%1:%2 (search): %3").arg(address.toString()).arg(searchPort).arg(m_search.errorString());
        m_server->close();
        return false;
    }
    if (m_listenPort != searchPort)
        qInfo("devsim: device %d: the link listens on %s:%d, the TCP port it was given", m_options.identity.index,
              qPrintable(address.toString()), m_listenPort);
    return true;
}

// Called for the first server and for each one claimPort() opens. A claimed server therefore takes
// connections at once, while the old port is still listening.
void CSimDevice::acceptConnections(QTcpServer *server)
{
    connect(server, &QTcpServer::newConnection, this, [this, server] {
        // One signal can stand for several waiting sockets, so the queue is emptied on each call.
        while (QTcpSocket *socket = server->nextPendingConnection()) {
            if (m_rebooting) {
                // cutConnections() has already run when this flag is seen here. A connection
                // accepted now would stay open through the reboot, so it is dropped instead.
                socket->abort();
                socket->deleteLater();
                continue;
            }
            m_connections.append(new CSimConnection(socket, this));
        }
    });
}

// Only the port moves: the device keeps listening on its own loopback address whatever address
// the record gives.
int CSimDevice::claimPort(int port)
{
    // The new port is bound before anything is saved, so a port that cannot be had refuses the
    // whole network record. saveNetwork() and the ModifyAddress request therefore call this before
    // they change a field.
    if (port < 1 || port > 65535)
        return Tulmo_Err_InvalidParam;
    if (port == m_listenPort && !m_nextServer)
        return Tulmo_Success;
    // The same change was already claimed. A second listen() on that port would fail against this
    // device's own waiting server.
    if (m_nextServer && m_nextServer->serverPort() == port)
        return Tulmo_Success;
    auto server = std::make_unique<QTcpServer>();
    const QHostAddress address(QString::fromLatin1(m_options.identity.address));
    // The port in use is not bound again, because m_server still holds it; that case is the way
    // back, handled below.
    if (port != m_listenPort && !server->listen(address, quint16(port))) {
        qInfo("devsim: device %d: the network record is refused, %s:%d cannot be had: %s", m_options.identity.index,
              qPrintable(address.toString()), port, qPrintable(server->errorString()));
        return Tulmo_Err_InvalidParam;
    }
    // Back to the port it listens on before the change took effect: nothing moves.
    if (port == m_listenPort) {
        // Example: the link is on 5000, a save claimed 5001, and the next one asks for 5000 again.
        // Dropping the waiting server frees 5001, and with the flag cleared no move follows.
        m_nextServer.reset();
        m_portChanged = false;
        return Tulmo_Success;
    }
    acceptConnections(server.get());
    // The assignment destroys a server claimed earlier: after 5001 and then 5002, port 5001 is
    // free again.
    m_nextServer = std::move(server);
    m_portChanged = true;
    return Tulmo_Success;
}

// Puts the claimed server in place of the old one. Connections that came in on the old port are
// closed once their data is sent, while those that already reached the new port stay.
void CSimDevice::applyPortChange()
{
    if (!m_nextServer)
        return;
    const quint16 old = m_listenPort;
    m_server->close();
    m_server = std::move(m_nextServer);
    m_listenPort = m_server->serverPort();
    // Comes after m_listenPort was set, because saveState() writes that value for the next start.
    saveState();
    qInfo("devsim: device %d: the link moved from port %d to %d", m_options.identity.index, old, m_listenPort);
    // The loop walks a copy, since a connection that closes can lead to connectionClosed(), which
    // takes it out of m_connections.
    const QList<CSimConnection *> all = m_connections;
    for (CSimConnection *c : all) {
        if (c->localPort() != m_listenPort)
            c->closeWhenSent(QStringLiteral("the device's TCP port changed"));
    }
}

// Moves the UDP search to the address the network record reports, as far as this machine can play
// it: the address must be a loopback one and not the own address of another device. Otherwise the
// search returns to the device's own address. Called whenever the type 2 record is saved or
// forgotten, and after a reboot.
void CSimDevice::followReportedAddress()
{
    // Before listen() and during a reboot there is no bound socket to move. The end of reboot()
    // calls this again once the device listens.
    if (m_search.state() != QAbstractSocket::BoundState)
        return;
    const QHostAddress own(QString::fromLatin1(m_options.identity.address));
    const QHostAddress reported(QString::fromLatin1(simrecords::dotted(currentNetwork().ip)));
    QHostAddress wanted = reported.isLoopback() ? reported : own;
    for (const CSimDevice *other : liveDevices()) {
        if (other != this && QHostAddress(QString::fromLatin1(other->identity().address)) == wanted)
            wanted = own;
    }
    // Already there. Closing and binding again would only lose datagrams that are waiting.
    if (m_search.localAddress() == wanted)
        return;
    const quint16 port = m_search.localPort();
    // A bound socket must be closed before it can be bound elsewhere. From here the search is off
    // until one of the two binds works: first the wanted address, then the device's own.
    m_search.close();
    // DontShareAddress makes the bind fail when another socket holds the address, instead of
    // letting two sockets compete for the same datagrams.
    if (wanted != own && m_search.bind(wanted, port, QAbstractSocket::DontShareAddress))
        return;
    if (!m_search.bind(own, port, QAbstractSocket::DontShareAddress))
        qWarning("devsim: device %d: the search cannot listen on %s:%d again: %s", m_options.identity.index,
                 qPrintable(own.toString()), port, qPrintable(m_search.errorString()));
}

// media() offers video only if both lists hold exactly one clip per channel, so lists of another
// length, empty ones included, turn live video and playback off.
void CSimDevice::setClips(const QVector<std::shared_ptr<const SimClip>> &mainClips,
                          const QVector<std::shared_ptr<const SimClip>> &subClips)
{
    m_options.mainClips = mainClips;
    m_options.subClips = subClips;
}

int CSimDevice::sessionCount() const
{
    int count = 0;
    for (const CSimConnection *c : m_connections)
        count += c->isLoggedIn() ? 1 : 0;
    return count;
}

// A name without a login still gets a full-looking answer: its salt is derived from the name and
// the device key, so the same name is given the same salt each time, and the work factor is that
// of the device's own account. The key stays empty.
tlink::Verifier CSimDevice::account(const QByteArray &user) const
{
    if (const tlink::Verifier *login = m_accounts.login(user))
        return *login;
    tlink::Verifier none;
    none.salt = QMessageAuthenticationCode::hash("salt " + user, m_hostKey, QCryptographicHash::Sha256)
                    .left(tlink::SaltSize);
    none.work = m_verifier.work;
    return none;
}

void CSimDevice::loadAccounts(const QByteArray &digest)
{
    // The key is what recordKey() makes of saveRecord(54, -1, ...) in saveAccounts(). If that list
    // loads, only the login of the device's own user is set anew from the start password;
    // otherwise a list is seeded with this user.
    if (m_accounts.load(m_records.value(QStringLiteral("54_-1"))))
        m_accounts.setLogin(m_options.user, m_verifier);
    else
        m_accounts.seed(m_options.user, m_verifier, digest);
    if (m_options.stateDir.isEmpty())
        return;
    const QSettings ini(statePath(QStringLiteral("logins.ini")), QSettings::IniFormat);
    for (const QString &key : ini.childKeys()) {
        // One line per account: the hex of the user name as the key, "salt:work:key" as the value,
        // with salt and key in hex. Written in hex, a name with a slash cannot be taken for a
        // settings group.
        const QStringList parts = ini.value(key).toString().split(QLatin1Char(':'));
        tlink::Verifier login;
        // An entry that does not have exactly three parts is passed over, and the remaining ones
        // are still read.
        if (parts.size() != 3)
            continue;
        login.salt = QByteArray::fromHex(parts[0].toLatin1());
        login.work = parts[1].toInt();
        login.key = QByteArray::fromHex(parts[2].toLatin1());
        m_accounts.setLogin(QByteArray::fromHex(key.toLatin1()), login);
    }
}

// Keeps the accounts in two places: the list that clients read as record 54, and the login keys in
// logins.ini, which no configuration type serves. setConfig() calls this after each account change
// that succeeded.
void CSimDevice::saveAccounts()
{
    saveRecord(54, -1, m_accounts.list());
    if (m_options.stateDir.isEmpty())
        return;
    const QString path = statePath(QStringLiteral("logins.ini"));
    // QSettings merges new values into an existing file. Starting from none makes sure that a
    // deleted or renamed account leaves no login behind.
    QFile::remove(path);
    if (!prepareOwnerOnly(path))
        return;
    QSettings ini(path, QSettings::IniFormat);
    for (auto it = m_accounts.logins().constBegin(); it != m_accounts.logins().constEnd(); ++it) {
        ini.setValue(QString::fromLatin1(it.key().toHex()),
                     QStringLiteral("%1:%2:%3").arg(QString::fromLatin1(it->salt.toHex())).arg(it->work)
                         .arg(QString::fromLatin1(it->key.toHex())));
    }
}

// Kept under the state folder, owner-only, so a restarted device shows the same key.
void CSimDevice::loadHostKey()
{
    const QString path = m_options.stateDir.isEmpty() ? QString() : statePath(QStringLiteral("host.key"));
    if (!path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            m_hostKey = file.readAll();
            // The public half can only be derived from a usable key. A damaged or empty file fails
            // here, and a new key is made and written over it.
            if (!tlink::hostPublicKey(m_hostKey).isEmpty())
                return;
            qWarning("devsim: device %d: %s is not a device key; a new one is made", m_options.identity.index,
                     qPrintable(path));
        }
    }
    QByteArray open;
    // The salts of the accounts depend on this key, so the process ends here instead of running
    // without one.
    if (!tlink::hostKeyPair(&m_hostKey, &open))
        qFatal("devsim: no device key");
    if (path.isEmpty())
        return;
    // A failed write is only reported: the device works with the new key in this run, but the next
    // start makes another one.
    if (!writeOwnerOnly(path, m_hostKey))
        qWarning("devsim: device %d: cannot keep the device key in %s", m_options.identity.index, qPrintable(path));
}

void CSimDevice::writeFacts(CPayloadWriter &out) const
{
    const CSimIdentity &id = m_options.identity;
    CDeviceFacts facts;
    facts.analogChannels = id.analogChannels();
    facts.digitalChannels = id.digitalChannels;
    facts.alarmInputs = id.alarmInputs;
    facts.alarmOutputs = id.alarmOutputs;
    facts.deviceType = id.deviceType;
    facts.serial = id.serial;
    facts.mac = id.mac;
    facts.name = id.name;
    facts.version = id.version;
    facts.write(out);
}

// ---- connections

void CSimDevice::connectionClosed(CSimConnection *connection)
{
    m_connections.removeAll(connection);
}

void CSimDevice::cutConnections()
{
    // close() can lead to connectionClosed(), which changes m_connections, so the loop walks a
    // copy.
    const QList<CSimConnection *> all = m_connections;
    for (CSimConnection *c : all)
        c->close(QStringLiteral("cut by the control port"));
}

// While frozen, onDatagram() reads search probes but leaves them unanswered. The end of the freeze
// has to wake each connection by resume().
void CSimDevice::setFrozen(bool frozen)
{
    m_frozen = frozen;
    if (!frozen) {
        const QList<CSimConnection *> all = m_connections;
        for (CSimConnection *c : all)
            c->resume();
    }
}

bool CSimDevice::cameraConnected(int channel) const
{
    // Digital channels follow the analog ones: with 4 analog channels, channel 5 is digital
    // channel 1. An analog channel is reported as not connected here, and a digital one counts as
    // soon as the profile gives it a login.
    const int analog = m_options.identity.analogChannels();
    return channel >= analog && m_options.profile.digitalLogins.contains(channel - analog);
}

// An alarm does three things: it updates the set of active alarms, from which the output states
// (type 51) are taken, sends the event to the connections, and writes a log row. The caller may
// pass the time; an invalid one means the device clock now.
void CSimDevice::raiseAlarm(int kind, int channel, int status, const QDateTime &at)
{
    const bool started = alarmStarts(kind, status);
    if (started)
        m_activeAlarms.insert(qMakePair(kind, channel));
    else
        m_activeAlarms.remove(qMakePair(kind, channel));
    const QDateTime when = at.isValid() ? at : deviceClock();
    const QByteArray payload = CPayloadWriter().i32(kind).i32(channel).i64(when.toSecsSinceEpoch()).i32(status).data();
    // The payload is built once, so each client gets the same time for one alarm.
    for (CSimConnection *c : m_connections)
        c->sendEvent(tlink::AlarmEvent, payload);
    const int event = started ? 0 : 1;
    // The start of kind 3 is logged as 3, its stop as 15 + 3 = 18. A kind outside 0 to 14 is
    // logged as kind 0, since it would otherwise read as another event. The text is the channel
    // counted from 1.
    addLog(AlarmLog, QByteArray(), QByteArray::number(channel + 1),
           event * AlarmEventStride + (kind >= 0 && kind < AlarmEventStride ? kind : 0), when);
}

void CSimDevice::floodAlarms(int rate, int ms, bool distinct)
{
    constexpr int AlarmInput = 1;
    constexpr int TurnMs = 5;
    AlarmFlood &f = m_flood;
    f.rate = rate;
    // Rate is alarms per second: 200 for 3000 ms makes 600. The cast comes first, so the product
    // cannot overflow an int.
    f.total = qint64(rate) * ms / 1000;
    f.raised = 0;
    f.distinct = distinct;
    f.clock.start();
    // A flood started while one is running only resets the counters above; the running timer picks
    // them up at its next turn.
    if (!f.turns.isActive()) {
        // The timer is reused from flood to flood. Without this, the handler of the last flood
        // would still be connected and each turn would run twice.
        f.turns.disconnect();
        connect(&f.turns, &QTimer::timeout, this, [this] {
            AlarmFlood &f = m_flood;
            // What is due follows from the time passed, not from the number of turns, so a late
            // timer catches up: at 1000 a second, 12 ms after the start, 12 alarms are due. The
            // total caps it at the end.
            const qint64 due = std::min(f.total, qint64(f.rate) * f.clock.elapsed() / 1000);
            // A device without alarm inputs counts as having one, which keeps the divisions below
            // from dividing by zero.
            const int inputs = std::max(1, m_options.identity.alarmInputs);
            // The clock is read once a turn, and kept at its offset from UTC: each look-up of the
            // local time zone costs more than an alarm.
            const QDateTime local = deviceClock();
            const QDateTime now = local.toOffsetFromUtc(local.offsetFromUtc());
            // Keeps addLog() from writing the whole state for each alarm. The flag must be cleared
            // again after the loop, or later entries would no longer reach the disk.
            m_saveLater = true;
            for (; f.raised < due; ++f.raised) {
                // The alarms go round the inputs. With 4 inputs, alarms 0 to 3 reach channels 0 to
                // 3 with status 0 and alarms 4 to 7 the same channels with status 1. Then the
                // status returns to 0, or counts on to 2, 3 and so on when distinct values are
                // asked for.
                const int channel = int(f.raised % inputs);
                raiseAlarm(AlarmInput, channel, f.distinct ? int(f.raised / inputs) : int((f.raised / inputs) % 2),
                           now);
            }
            m_saveLater = false;
            const bool over = f.raised >= f.total;
            // The state is written on the first turn, then at most once a second, and once more at
            // the end so that the last rows are on disk.
            if (over || !f.sinceSave.isValid() || f.sinceSave.elapsed() >= 1000) {
                saveState();
                f.sinceSave.start();
            }
            if (over)
                f.turns.stop();
        });
        f.turns.start(TurnMs);
    }
}

// Drops the connections, stops listening for rebootMs and comes back with the uptime at zero. What
// is in memory stays, so the device returns with the same records, accounts and log.
void CSimDevice::reboot()
{
    // Two requests within the answer delay would each have a timer waiting; the second finds the
    // reboot under way.
    if (m_rebooting)
        return;
    qInfo("devsim: device %d: rebooting", m_options.identity.index);
    addLog(SystemLog, QByteArray(), QByteArray(), RebootEntry);
    // Set before the connections are cut, so that acceptConnections() turns away a client that
    // comes back at once.
    m_rebooting = true;
    cutConnections();
    // A change whose answer never went out takes effect with the reboot.
    if (m_nextServer) {
        // The claimed server itself is given up and just its port taken over. listen() binds that
        // port anew after the pause, so it must be free by then.
        m_listenPort = m_nextServer->serverPort();
        m_nextServer.reset();
        m_portChanged = false;
        saveState();
    }
    m_server->close();
    m_search.close();
    QTimer::singleShot(m_options.rebootMs, this, [this] {
        m_rebooting = false;
        // The version record (type 1) reports its running time from this timer.
        m_uptime.start();
        QString error;
        if (!listen(&error))
            qWarning("devsim: device %d: cannot listen after the reboot: %s", m_options.identity.index,
                     qPrintable(error));
        // listen() has bound the search to the device's own address, so a reported loopback
        // address has to be taken up again.
        followReportedAddress();
    });
}

void CSimDevice::onDatagram()
{
    // Qt does not signal readyRead again while datagrams are left unread, so all that wait are
    // read in one go.
    while (m_search.hasPendingDatagrams()) {
        // A probe is a header and a small payload, so at most 256 payload bytes are taken. Reading
        // comes before the frozen test: a frozen device drops the probe and does not answer it
        // later.
        const QNetworkDatagram datagram = m_search.receiveDatagram(tlink::HeaderSize + 256);
        if (m_frozen)
            continue;
        LinkFrame frame;
        QString error;
        if (!CFrameDecoder::decodeDatagram(datagram.data(), &frame, &error) || frame.command != tlink::SearchProbe) {
            qInfo("devsim: device %d: a search datagram was dropped: %s", m_options.identity.index,
                  qPrintable(error.isEmpty() ? QStringLiteral("not a probe") : error));
            continue;
        }
        CPayloadReader in(frame.payload);
        const int type = in.i32();
        if (!in.ok())
            continue;
        // The answer reports the saved network record, so a changed address shows in searches even
        // where the link still listens on the old one.
        const NET_CONFIG_INFO net = recordOf(storedRecord(2, -1), simrecords::network(m_options.identity));
        const Tulmo_LanDeviceInfo record = simrecords::searchRecord(m_options.identity, net, type);
        // The answer repeats the probe's sequence number, so that the searching side can match the
        // two, and goes to the address and port the probe came from.
        m_search.writeDatagram(encodeFrame(quint16(tlink::SearchProbe | tlink::AnswerBit), 0, frame.sequence,
                                           CPayloadWriter().bytes(bytesOf(record)).data()),
                               datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

// ---- requests

int CSimDevice::handle(CSimConnection *from, quint16 command, CPayloadReader &in, CPayloadWriter &out)
{
    // Arguments are read first and in.ok() is tested once after them, before the values are used.
    // Results above zero mean success. Except for GetConfig, which asks for the account right
    // between the two, the payload in out is filled only on the way to a successful result.
    switch (command) {
    case tlink::GetConfig: {
        const int type = in.i32();
        const int channel = in.i32();
        const int extra = in.i32();
        if (!in.ok())
            return Tulmo_Err_InvalidParam;
        // Only an account holding the right sees the digests of the others.
        if (SimAccounts::isAccountType(type) && !holdsRight(from->user(), SimAccounts::manageRight()))
            return Tulmo_Err_NoPower;
        QByteArray record;
        const int result = getConfig(type, channel, extra, &record);
        // A one-time setting that shortens a single answer: 10 sends the first ten bytes of the
        // record, -1 the whole. exchange() puts it back to -1 even if this read failed, so it
        // cannot reach a later request.
        const int cut = std::exchange(m_shortNext, -1);
        if (result > 0)
            out.bytes(cut >= 0 ? record.left(cut) : record);
        return result;
    }
    case tlink::SetConfig: {
        const int type = in.i32();
        const int channel = in.i32();
        const QByteArray record = in.bytes(tlink::MaxPayload);
        if (!in.ok())
            return Tulmo_Err_InvalidParam;
        if (!holdsRight(from->user(), SimAccounts::saveRight(type)))
            return Tulmo_Err_NoPower;
        // setConfig() checks type, channel and size. Only a save that succeeded is logged, under
        // the user who sent it.
        const int result = setConfig(type, channel, record);
        if (result > 0)
            addLog(ConfigLog, from->user(), configLogName(type));
        return result;
    }
    case tlink::ConfigByFunction: {
        const int function = in.i32();
        const int channel = in.i32();
        // Read and dropped: the field is part of the request, and the data after it could not be
        // found without passing over it. The 1024 bytes read after the data are passed over in the
        // same way.
        in.i32();
        const QByteArray data = in.bytes(tlink::MaxPayload);
        in.bytes(1024);
        if (!in.ok() || !validChannel(channel, true))
            return Tulmo_Err_InvalidParam;
        if (!holdsRight(from->user(), OutputRight))
            return Tulmo_Err_NoPower;
        // Function 13 splits a decoder output; this recorder only keeps what it was told.
        if (function != SplitFunction)
            return Tulmo_Err_NotSupported;
        // The memcpy below takes the size of the struct, so the size must match exactly before it.
        if (data.size() != int(sizeof(tagTulmo_SplitControl)))
            return Tulmo_Err_InvalidParam;
        // A decoder shows no more windows than it has channels.
        if (m_options.identity.deviceType == DecoderDevice) {
            tagTulmo_SplitControl split;
            std::memcpy(&split, data.constData(), sizeof split);
            if (!simdecoder::holdsSplit(split, m_options.identity.channels))
                return Tulmo_Err_NotSupported;
        }
        saveRecord(-SplitFunction, channel, data);
        return Tulmo_Success;
    }
    case tlink::BitRates: {
        const int channel = in.i32();
        in.i32();
        const QByteArray format = in.bytes(int(sizeof(SDK_VIDEO_FORMAT)));
        // The device itself (-1) answers for its first channel.
        if (!in.ok() || format.size() != int(sizeof(SDK_VIDEO_FORMAT)) || !validChannel(channel, true))
            return Tulmo_Err_InvalidParam;
        SDK_VIDEO_FORMAT video;
        std::memcpy(&video, format.constData(), sizeof(video));
        int current = 0;
        // bitRates() sets current while the list is made, before the first value is written. The
        // client gets the offered rates and then the one in use.
        for (int value : simrecords::bitRates(video, encodeStandard(qMax(channel, 0)), &current))
            out.i32(value);
        out.i32(current);
        return Tulmo_Success;
    }
    case tlink::ChannelNames:
        out.i32(m_names.size());
        for (const QByteArray &name : m_names)
            out.bytes(name);
        return Tulmo_Success;
    case tlink::DecoderStatus: {
        // Each digital channel's state, as the channel status reports it.
        const int digital = qMin(m_options.identity.digitalChannels, int(Tulmo_DigitalChannelBlocks));
        const SDK_NetDecorderChnStatusAll states = digitalStates();
        // Each status goes out as the raw bytes of the struct, so its size is part of the
        // protocol. A change of the struct stops the build here.
        static_assert(sizeof(SDK_NetDecorderChnStatus) == Tulmo_DecoderStatusRecordSize, "one status each");
        out.i32(digital);
        for (int d = 0; d < digital; ++d)
            out.bytes(QByteArray(reinterpret_cast<const char *>(&states.entries[d]), int(sizeof(SDK_NetDecorderChnStatus))));
        return Tulmo_Success;
    }
    case tlink::OemStatus:
        out.i32(sessionCount()).bytes(m_options.identity.version);
        return Tulmo_Success;
    case tlink::Reboot:
        if (!holdsRight(from->user(), RebootRight))
            return Tulmo_Err_NoPower;
        // Only arranged here: the success answer has to leave before the connections are cut.
        QTimer::singleShot(RebootAnswerMs, this, &CSimDevice::reboot);
        return Tulmo_Success;
    case tlink::SetTime: {
        int v[6];
        // Sent in the order year, month, day, hour, minute, second, which the two constructors
        // below rely on.
        for (int &x : v)
            x = in.i32();
        const QDateTime target(QDate(v[0], v[1], v[2]), QTime(v[3], v[4], v[5]));
        if (!in.ok() || !target.isValid())
            return Tulmo_Err_InvalidParam;
        if (!holdsRight(from->user(), SimAccounts::saveRight(ClockType)))
            return Tulmo_Err_NoPower;
        // The machine's clock is left alone. Just the distance is kept: a target one hour ahead
        // stores 3600, and the device clock runs on from there.
        m_clockOffset = QDateTime::currentDateTime().secsTo(target);
        saveState();
        // Written after the offset changed, so the row carries the new time.
        addLog(SystemLog, from->user(), QByteArray(), SetTimeEntry);
        return Tulmo_Success;
    }
    case tlink::ModifyAddress: {
        // 15 characters are the longest dotted IPv4 text, four numbers of three digits and three
        // dots.
        const QByteArray ip = in.bytes(15);
        const QByteArray netmask = in.bytes(15);
        const QByteArray gateway = in.bytes(15);
        const int tcpPort = in.i32();
        const int httpPort = in.i32();
        const auto isAddress = [](const QByteArray &text) {
            return QHostAddress(QString::fromLatin1(text)).protocol() == QAbstractSocket::IPv4Protocol;
        };
        // The TCP port must be a real one, since the link will listen on it. The HTTP port may be
        // 0, as nothing here listens on it.
        if (!in.ok() || !isAddress(ip) || !isAddress(netmask) || !isAddress(gateway) || tcpPort < 1
            || tcpPort > 65535 || httpPort < 0 || httpPort > 65535)
            return Tulmo_Err_InvalidParam;
        if (!holdsRight(from->user(), SimAccounts::saveRight(2)))
            return Tulmo_Err_NoPower;
        QByteArray current;
        getConfig(2, -1, -1, &current);
        NET_CONFIG_INFO net = recordOf(current, simrecords::network(m_options.identity));
        // The port is claimed before a field changes, so a port that is taken leaves the network
        // record as it was.
        if (tcpPort != net.tcpPort) {
            const int claimed = claimPort(tcpPort);
            if (claimed <= 0)
                return claimed;
        }
        net.ip = simrecords::ipv4(ip);
        net.netmask = simrecords::ipv4(netmask);
        net.gateway = simrecords::ipv4(gateway);
        net.tcpPort = tcpPort;
        net.httpPort = httpPort;
        saveRecord(2, -1, bytesOf(net));
        addLog(ConfigLog, from->user(), "NetCommon");
        return Tulmo_Success;
    }
    case tlink::AutoAddress: {
        const NET_CONFIG_INFO net = recordOf(storedRecord(2, -1), simrecords::network(m_options.identity));
        out.bytes(bytesOf(simrecords::searchRecord(m_options.identity, net, 0)));
        return Tulmo_Success;
    }
    case tlink::UpgradeBegin: {
        const int kind = in.i32();
        const qint64 size = in.i64();
        const QByteArray online = in.bytes(OnlineUpgradeRecord);
        // Kind 0 is an upload of 1 byte up to MaxImage, kind 1 an online upgrade that must bring
        // its full record. Any other kind is refused.
        if (!in.ok() || (kind == 0 && (size <= 0 || size > MaxImage))
            || (kind == 1 && online.size() != OnlineUpgradeRecord) || (kind != 0 && kind != 1))
            return Tulmo_Err_InvalidParam;
        // The data and the end belong to a begun upload, which only this right begins.
        if (!holdsRight(from->user(), UpgradeRight))
            return Tulmo_Err_NoPower;
        // Replaces an upload begun earlier on the same connection, with the data it had received.
        // The declared size is what the data and the end are measured against.
        from->upload() = {kind, size, kind == 1 ? online : QByteArray()};
        return Tulmo_Success;
    }
    case tlink::UpgradeData: {
        const QByteArray chunk = in.bytes(tlink::UpgradeChunk);
        CSimConnection::Upload &upload = from->upload();
        // Refuses data when no upload was begun or when an online upgrade was. It also refuses a
        // chunk that would pass the declared size: with 100 bytes declared and 90 received, a
        // chunk of 11 fails and one of 10 completes the image.
        if (!in.ok() || upload.kind != 0 || upload.data.size() + chunk.size() > upload.size)
            return Tulmo_Err_InvalidParam;
        upload.data.append(chunk);
        return Tulmo_Success;
    }
    case tlink::UpgradeEnd: {
        // The connection's upload is emptied before the test, so an end that came too early cannot
        // be repeated: the client has to begin again.
        CSimConnection::Upload upload = std::exchange(from->upload(), CSimConnection::Upload());
        if (upload.kind < 0 || (upload.kind == 0 && upload.data.size() != upload.size))
            return Tulmo_Err_InvalidParam;
        runUpgrade(from, upload.kind, upload.data);
        return Tulmo_Success;
    }
    case tlink::LogQuery:
        return logQuery(in, out);
    case tlink::LogClear:
        if (!holdsRight(from->user(), ClearLogRight))
            return Tulmo_Err_NoPower;
        // Cleared before the entry is written, so the log afterwards begins with the row that
        // tells who cleared it.
        m_log.clear();
        saveState();
        addLog(SystemLog, from->user(), QByteArray(), ClearLogEntry);
        return Tulmo_Success;
    case tlink::Ptz: {
        const int channel = in.i32();
        const int ptzCommand = in.i32();
        const int speed = in.i32();
        const int param = in.i32();
        if (!in.ok())
            return Tulmo_Err_InvalidParam;
        if (!holdsRight(from->user(), PtzControlRight))
            return Tulmo_Err_NoPower;
        return ptz(channel, ptzCommand, speed, param);
    }
    case tlink::StreamOpen:
    case tlink::StreamClose:
    case tlink::RecordSearch:
    case tlink::RecordOpen:
    case tlink::RecordRead:
    case tlink::RecordSeek:
    case tlink::RecordClose:
    case tlink::TalkOpen:
    case tlink::TalkSend:
    case tlink::TalkClose:
        return media(from, command, in, out);
    default:
        return Tulmo_Err_NotSupported;
    }
}

int CSimDevice::media(CSimConnection *from, quint16 command, CPayloadReader &in, CPayloadWriter &out)
{
    // The cases below index both clip lists by channel, which is only possible when each list has
    // one clip per channel.
    const bool hasVideo = m_options.mainClips.size() == m_options.identity.channels
        && m_options.subClips.size() == m_options.identity.channels;
    switch (command) {
    case tlink::StreamOpen: {
        const int channel = in.i32();
        const int stream = in.i32();
        if (!in.ok() || !validChannel(channel, false) || stream < 0 || stream > 1)
            return Tulmo_Err_InvalidParam;
        if (!holdsRight(from->user(), channelRight("Monitor", channel).constData()))
            return Tulmo_Err_NoPower;
        if (!hasVideo)
            return Tulmo_Err_NotSupported;
        const auto &clip = stream == 0 ? m_options.mainClips[channel] : m_options.subClips[channel];
        // An id of zero or less means that the connection opened no stream, and the client is told
        // it has no power to.
        const int id = from->openStream(channel, clip);
        if (id <= 0)
            return Tulmo_Err_NoPower;
        out.i32(id).i32(clip->width).i32(clip->height);
        // A fisheye camera says so with its lens and where the circle lies in this stream.
        const SimFishEye lens = m_options.profile.fishEyes.value(channel, SimFishEye{0, 0, 0, 0, 0, 0});
        out.i32(lens.type).i32(lens.mount).i32(lens.shape).i32(clip->lensX).i32(clip->lensY).i32(clip->lensRadius);
        return Tulmo_Success;
    }
    case tlink::StreamClose: {
        const int id = in.i32();
        if (!in.ok())
            return Tulmo_Err_InvalidParam;
        return from->closeStream(id) ? Tulmo_Success : Tulmo_Err_InvalidParam;
    }
    case tlink::RecordSearch: {
        const int channel = in.i32();
        const qint64 begin = in.i64();
        const qint64 end = in.i64();
        const int type = in.i32();
        if (!in.ok() || !validChannel(channel, false) || end < begin || type < 0 || type > 14)
            return Tulmo_Err_InvalidParam;
        if (!holdsRight(from->user(), channelRight("Replay", channel).constData()))
            return Tulmo_Err_NoPower;
        if (!hasVideo)
            return Tulmo_Err_NotSupported;
        const SimClip &clip = *m_options.subClips[channel];
        // Types 7 to 14 may be asked for but find nothing: the answer is a success with a count of
        // 0. Only types outside 0 to 14 are an error.
        const QList<simrecordings::File> files =
            type > 6 ? QList<simrecordings::File>() : simrecordings::search(channel, begin, end, type, tlink::MaxRecordEntries);
        out.i32(files.size());
        for (const simrecordings::File &f : files) {
            tlink::RecordEntry e;
            e.type = f.type;
            e.begin = f.begin;
            e.end = f.end;
            // The size is reckoned from the channel's sub clip: a file of 60 seconds at 25 frames
            // a second counts 1500 frames. Adding 1023 rounds up, so 1 byte is 1 KB and 2048 bytes
            // stay 2 KB.
            e.sizeKB = int((clip.bytesOf(0, (f.end - f.begin) * clip.frameRate) + 1023) / 1024);
            e.name = f.name;
            e.write(out);
        }
        return Tulmo_Success;
    }
    case tlink::RecordOpen: {
        const int channel = in.i32();
        const QByteArray name = in.bytes(tlink::MaxRecordName);
        const qint64 begin = in.i64();
        const qint64 end = in.i64();
        if (!in.ok() || !validChannel(channel, false) || end < begin)
            return Tulmo_Err_InvalidParam;
        if (!holdsRight(from->user(), channelRight("Replay", channel).constData()))
            return Tulmo_Err_NoPower;
        if (!hasVideo)
            return Tulmo_Err_NotSupported;
        simrecordings::File file;
        // The asked range must touch the file. For a file from 100 to 200, a request for 150 to
        // 300 is taken and one for 250 to 300 refused.
        if (!simrecordings::findFile(channel, name, begin, &file) || end < file.begin || begin > file.end)
            return Tulmo_Err_InvalidParam;
        auto reader = std::make_unique<CSimRecordReader>(m_options.subClips[channel], file, begin, end);
        // Size and range are taken before the reader is handed over: after std::move the pointer
        // here is empty, and the connection owns the reader.
        const qint64 bytes = reader->totalBytes();
        const qint64 from_ = reader->begin(), to = reader->end();
        const int handle = from->openRecord(std::move(reader));
        if (handle <= 0)
            return Tulmo_Err_NoPower;
        out.i32(handle).i64(bytes).i64(from_).i64(to);
        return Tulmo_Success;
    }
    case tlink::RecordRead: {
        const int handle = in.i32();
        const int most = in.i32();
        CSimRecordReader *reader = in.ok() ? from->record(handle) : nullptr;
        if (!reader || most < 1 || most > tlink::MaxRecordRead)
            return Tulmo_Err_InvalidParam;
        // C++17 evaluates the inner call first, so the flag tells whether this very read reached
        // the end and the client needs no further request to learn it.
        out.bytes(reader->read(most)).i32(reader->atEnd() ? 1 : 0);
        return Tulmo_Success;
    }
    case tlink::RecordSeek: {
        const int handle = in.i32();
        const qint64 time = in.i64();
        CSimRecordReader *reader = in.ok() ? from->record(handle) : nullptr;
        if (!reader)
            return Tulmo_Err_InvalidParam;
        out.i64(reader->seek(time));
        return Tulmo_Success;
    }
    case tlink::RecordClose: {
        const int handle = in.i32();
        return in.ok() && from->closeRecord(handle) ? Tulmo_Success : Tulmo_Err_InvalidParam;
    }
    case tlink::TalkOpen:
        if (!holdsRight(from->user(), TalkRight))
            return Tulmo_Err_NoPower;
        // The right is asked for once, at the start. TalkSend only looks at this flag, so sound
        // sent without an open talk is refused.
        from->setTalking(true);
        return Tulmo_Success;
    case tlink::TalkSend: {
        const QByteArray samples = in.bytes(tlink::MaxRecordRead);
        if (!in.ok())
            return Tulmo_Err_InvalidParam;
        if (!from->isTalking())
            return Tulmo_Err_NoPower;
        // The sound is not played or kept; its size is counted for mediaReport().
        from->talkReceived(samples.size());
        return Tulmo_Success;
    }
    case tlink::TalkClose:
        from->setTalking(false);
        return Tulmo_Success;
    default:
        return Tulmo_Err_NotSupported;
    }
}

// The standard a channel encodes in: the device's, or a digital channel's own on a device without
// local channels.
int CSimDevice::encodeStandard(int channel)
{
    QByteArray served;
    // Asked through getConfig(), so a saved encode record counts as well as the built one. Without
    // a usable record the standard is 0.
    if (getConfig(41, channel, -1, &served) <= 0 || served.size() != int(sizeof(ENCODE_CONFIG_INFO)))
        return 0;
    const auto *record = reinterpret_cast<const ENCODE_CONFIG_INFO *>(served.constData());
    // A channel outside the encode slots must not index remoteAbilities, so it gets the standard
    // of the device.
    if (record->analogChannels > 0 || !tarvik::encode::isEncodeSlot(channel))
        return record->videoStandard;
    return record->remoteAbilities[channel].videoStandard;
}

bool CSimDevice::validChannel(int channel, bool deviceWide) const
{
    // -1 names the whole device and passes only where the caller allows it. Streams, recordings
    // and PTZ need a real channel, from 0 to one below the count.
    return (deviceWide && channel == -1) || (channel >= 0 && channel < m_options.identity.channels);
}

NET_CONFIG_INFO CSimDevice::currentNetwork() const
{
    return recordOf(storedRecord(2, -1), simrecords::network(m_options.identity));
}

int CSimDevice::searchProtocol() const
{
    // A profile value of 0 or more wins over the one that follows from the device type. Type 2
    // then searches with protocol 1 and the others with 0.
    if (m_options.profile.searchProtocol >= 0)
        return m_options.profile.searchProtocol;
    return m_options.identity.deviceType == 2 ? 1 : 0;
}

// The device's own account holds every right whatever a kept list gives it; any other needs the
// right in its entry.
bool CSimDevice::holdsRight(const QByteArray &user, const char *right) const
{
    return user == m_options.user || m_accounts.holds(user, right);
}

bool CSimDevice::acceptsLogin(const QByteArray &user, const QByteArray &password) const
{
    // Only the device's own account is accepted here, not those added later. The password is run
    // through the same salt and work factor as the kept key. The test for an empty key is needed
    // because an empty result would otherwise equal it.
    return user == m_options.user && !m_verifier.key.isEmpty()
        && tlink::passwordKey(password, m_verifier.salt, m_verifier.work) == m_verifier.key;
}

QVector<CSimDevice *> CSimDevice::networkDevices() const
{
    QVector<CSimDevice *> out;
    for (int k : m_options.profile.network) {
        // The profile numbers devices from 1, the list counts from 0. Numbers out of range and the
        // device itself are left out, so the result can be shorter than the profile's list.
        if (k >= 1 && k <= m_peers.size() && m_peers[k - 1] != this)
            out.append(m_peers[k - 1]);
    }
    return out;
}

tagTulmo_NetworkCommon_V2 CSimDevice::networkEntry(const CSimDevice *peer) const
{
    tagTulmo_NetworkCommon_V2 entry = simrecords::listEntry(peer->identity(), peer->currentNetwork(), peer->searchProtocol());
    const auto moved = m_moved.constFind(peer->identity().index);
    if (moved != m_moved.cend()) {
        // This recorder gave the peer a new address through changeRemoteAddress(). Only its own
        // view changes: the peer keeps its record, and another recorder still lists the former
        // address.
        entry.Address = moved->address;
        entry.Mask = moved->mask;
        entry.Gateway = moved->gateway;
    }
    return entry;
}

// One remote device a digital channel logs into, with the account that device takes.
tagTulmo_NetDecorderConfigV3 CSimDevice::digitalEntry(int device, int remoteChannel) const
{
    tagTulmo_NetDecorderConfigV3 entry;
    std::memset(&entry, 0, sizeof(entry));
    // value() gives null for a number outside the list. The entry then stays zeroed, which means
    // not enabled and without an address.
    const CSimDevice *peer = m_peers.value(device - 1);
    if (!peer)
        return entry;
    const QPair<QByteArray, QByteArray> account = m_peerAccounts.value(device - 1);
    entry.EntryEnable = 1;
    tulmo::putText(entry.LoginUser, account.first);
    tulmo::putText(entry.LoginPassword, account.second);
    tulmo::putText(entry.IPAddress, peer->identity().address);
    entry.Protocol = 0;
    // The port the peer listens on now, so a peer whose link has moved is still reached.
    entry.PortNum = peer->listenPort();
    entry.RemoteChannel = remoteChannel;
    tulmo::putText(entry.CfgName, "Remote " + QByteArray::number(device) + "-" + QByteArray::number(remoteChannel + 1));
    // The list's kinds: 0 a camera, 1 a DVR, 4 an NVR.
    const int kinds[] = {1, 4, 0, 1};
    // Indexed by the peer's device type: 0 gives a DVR, 1 an NVR, 2 a camera, and 3, a decoder, is
    // listed as a DVR. qBound() keeps an unknown type inside the table.
    entry.DevType = kinds[qBound(0, peer->identity().deviceType, 3)];
    entry.StreamIndex = 0;
    return entry;
}

// Every digital channel logs into the device its profile names, in single link; the second one
// tours through that device and the next of the network in multiple link. The recorder keeps a
// decode priority and a time mode per channel.
DIGIT_CHANNEL_CONFIG_INFO CSimDevice::digitalChannels() const
{
    DIGIT_CHANNEL_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    // The record has a fixed number of blocks. Digital channels beyond it are not described.
    const int digital = qMin(m_options.identity.digitalChannels, int(Tulmo_DigitalChannelBlocks));
    record.DecodeTimeZoneSupported = 1;
    record.TimeModeListValid = 1;
    record.DecodePrioritySupported = 1;
    record.DigitalChannelCount = digital;
    record.LocalChannelCount = m_options.identity.analogChannels();
    const unsigned int levels[] = {10, 20, 30, 40, 50, 60, 70};
    std::memcpy(record.PriorityLevels, levels, sizeof(levels));
    const QVector<int> &network = m_options.profile.network;
    const bool decoder = m_options.identity.deviceType == DecoderDevice;
    QSet<int> bound;
    for (int d = 0; d < digital; ++d) {
        tagTulmo_NetDecorderConfigAll_V3 &block = record.ChannelConfigs[d];
        // The first channel gets level 10, the others 30.
        record.DecodePriority[d] = levels[d == 0 ? 0 : 2];
        record.TimeMode[d] = d == 1 ? 1 : 2;
        block.TourTime = 30;
        block.TimeSync = 1;
        // Without a login in the profile, or with one to a device that does not exist, the block
        // keeps its tour time and time sync but stays disabled and empty.
        const auto login = m_options.profile.digitalLogins.constFind(d);
        if (login == m_options.profile.digitalLogins.cend() || !m_peers.value(login->first - 1))
            continue;
        block.ChannelEnable = 1;
        block.Entries[0] = digitalEntry(login->first, login->second);
        bound.insert(d);
        const int at = network.indexOf(login->first);
        if (d == 1 && network.size() >= 2 && at >= 0 && !decoder) {
            block.LinkMode = 1;
            block.TourTime = 20;
            // The second stop is the next device of the network list, round the end: in a list of
            // 3, 5, 7 a channel bound to 5 also tours 7, and one bound to 7 also tours 3.
            block.Entries[1] = digitalEntry(network[(at + 1) % network.size()], 0);
        } else {
            // Counted from 1: entry slot 0 is number 1, as digitalStates() compares it.
            block.ActiveEntry = 1;
        }
    }
    if (decoder)
        simdecoder::shapeChannels(&record, digital, bound);
    return record;
}

// Each digital channel as its record says: the entry in use logs into its device, which must be
// there, not cut, and take the entry's account.
SDK_NetDecorderChnStatusAll CSimDevice::digitalStates()
{
    SDK_NetDecorderChnStatusAll states;
    std::memset(&states, 0, sizeof(states));
    QByteArray bytes;
    // Read through getConfig(), so a record a client saved decides, and the profile's bindings
    // only as long as none was saved. If it cannot be read, the states stay zeroed.
    if (getConfig(63, -1, -1, &bytes) != Tulmo_Success || bytes.size() != int(sizeof(DIGIT_CHANNEL_CONFIG_INFO)))
        return states;
    const auto *record = reinterpret_cast<const DIGIT_CHANNEL_CONFIG_INFO *>(bytes.constData());
    const int digital = qMin(m_options.identity.digitalChannels, int(Tulmo_DigitalChannelBlocks));
    for (int d = 0; d < digital; ++d) {
        SDK_NetDecorderChnStatus &state = states.entries[d];
        tulmo::putText(state.channel, "D" + QByteArray::number(d + 1));
        tulmo::putText(state.maxResolution, "0x0");
        tulmo::putText(state.currentResolution, "0x0");
        const tagTulmo_NetDecorderConfigAll_V3 &block = record->ChannelConfigs[d];
        const tagTulmo_NetDecorderConfigV3 *entry = nullptr;
        for (int slot = 0; slot < Tulmo_DigitalEntrySlots && !entry; ++slot) {
            const tagTulmo_NetDecorderConfigV3 &e = block.Entries[slot];
            // In multiple link the first enabled entry counts, in single link the one ActiveEntry
            // names. The loop ends at the first match that also has an address.
            const bool inUse = block.LinkMode == 1 ? (e.EntryEnable & 1) : block.ActiveEntry == slot + 1;
            if (e.IPAddress[0] && inUse)
                entry = &e;
        }
        if (!entry) {
            tulmo::putText(state.connectState, "NoConfig");
            continue;
        }
        // These text fields have a fixed size and may be full without a closing zero, so the
        // length is measured within the field.
        const QByteArray address(entry->IPAddress, int(strnlen(entry->IPAddress, sizeof(entry->IPAddress))));
        const CSimDevice *peer = nullptr;
        for (const CSimDevice *p : m_peers) {
            // Found by address among the peers, not by the profile, so an entry typed in by a
            // client works too. A device never connects to itself.
            if (p != this && p->identity().address == address)
                peer = p;
        }
        const QByteArray user(entry->LoginUser, int(strnlen(entry->LoginUser, sizeof(entry->LoginUser))));
        const QByteArray password(entry->LoginPassword, int(strnlen(entry->LoginPassword, sizeof(entry->LoginPassword))));
        // The order of the tests decides what is reported: a device that is absent, then one that
        // is cut or rebooting, and only for one that can be reached whether its account takes the
        // login.
        const char *word = !peer ? "NoConnect"
            : peer->m_linkCut || peer->m_rebooting ? "Offline"
            : !peer->acceptsLogin(user, password) ? "LoginFailed"
                                                   : "Connected";
        tulmo::putText(state.connectState, word);
        if (std::strcmp(word, "Connected") == 0) {
            // value() gives an empty pointer when the peer has no clip for that channel, and a
            // fixed size is reported instead.
            const auto clip = peer->m_options.mainClips.value(entry->RemoteChannel);
            const QByteArray size = clip ? QByteArray::number(clip->width) + "x" + QByteArray::number(clip->height)
                                         : QByteArray("1920x1080");
            tulmo::putText(state.maxResolution, size);
            tulmo::putText(state.currentResolution, size);
        }
    }
    return states;
}

// A channel's search lists the whole network in 500 records; a protocol search the devices the
// selector finds.
QByteArray CSimDevice::remoteSearch(int, int extra) const
{
    const QVector<CSimDevice *> devices = networkDevices();
    if (extra == -1) {
        SDK_CONFIG_NET_COMMON answer;
        std::memset(&answer, 0, sizeof(answer));
        for (int i = 0; i < devices.size() && i < Tulmo_ChannelSearchRecords; ++i)
            answer.devices[i] = simrecords::networkCommon(networkEntry(devices[i]));
        return bytesOf(answer);
    }
    QByteArray bytes(int(sizeof(SDK_NetDevList)), '\0');
    auto *list = reinterpret_cast<SDK_NetDevList *>(bytes.data());
    for (const CSimDevice *peer : devices) {
        // Count is also the index of the next free slot, so the test against the table size has to
        // come before the entry is written. Further devices are left out.
        if (list->Count < Tulmo_DeviceListEntries && simrecords::searchFinds(extra, peer->searchProtocol()))
            list->List[list->Count++] = networkEntry(peer);
    }
    return bytes;
}

// The device is the one whose MAC the handed-over record names, else the one the channel logs
// into; its own account must accept the login sent.
int CSimDevice::changeRemoteAddress(int channel, const SDK_IPSetCfg &change)
{
    const QByteArray mac(change.NetCommon.Mac, int(strnlen(change.NetCommon.Mac, sizeof(change.NetCommon.Mac))));
    const CSimDevice *target = nullptr;
    for (const CSimDevice *peer : networkDevices()) {
        const tagTulmo_NetworkCommon_V2 entry = networkEntry(peer);
        if (!mac.isEmpty() && mac == QByteArray(entry.Mac, int(strnlen(entry.Mac, sizeof(entry.Mac)))))
            target = peer;
    }
    const int digital = channel - m_options.identity.analogChannels();
    // The channel decides only when no MAC was sent. A MAC that matches no listed device ends in
    // DeviceNotExist and does not fall back to the channel's device.
    if (!target && mac.isEmpty() && m_options.profile.digitalLogins.contains(digital)) {
        const int k = m_options.profile.digitalLogins.value(digital).first;
        for (const CSimDevice *peer : networkDevices()) {
            if (peer->identity().index == k)
                target = peer;
        }
    }
    if (!target)
        return Tulmo_Err_DeviceNotExist;
    const QByteArray user(change.UserName, int(strnlen(change.UserName, sizeof(change.UserName))));
    QByteArray password(change.Password, int(strnlen(change.Password, sizeof(change.Password))));
    // Form 2 carries the password in Base64. It must be decoded before acceptsLogin() derives the
    // key from it.
    if (change.PasswordForm == 2)
        password = QByteArray::fromBase64(password);
    if (!target->acceptsLogin(user, password))
        return Tulmo_Err_InvalidPassword;
    // Noted by the device's index and used by networkEntry(), so the next search of this recorder
    // shows the new address. A second change of the same device replaces the first.
    m_moved.insert(target->identity().index,
                   {change.NetCommon.Address, change.NetCommon.Mask, change.NetCommon.Gateway});
    return Tulmo_Success;
}

QDateTime CSimDevice::deviceClock() const
{
    // The time shown to clients, alarms without a time of their own and log rows take theirs from
    // here. A changed offset moves later times but not rows already written.
    return QDateTime::currentDateTime().addSecs(m_clockOffset);
}

// Builds an answer in layers: a kept record of the right size, else the built one with the
// profile's values over it, and for types 41 and 43 the saved encode settings over that. Last come
// the fields that are fresh on each read, such as the clock, output states and channel names. Save
// code calls this too, to learn which fields the device owns. Some types read others, so a new
// dependency must not form a circle.
int CSimDevice::getConfig(int type, int channel, int extra, QByteArray *record)
{
    const Tulmo_ConfigType *entry = Tulmo_FindConfigType(type);
    if (!entry || !validChannel(channel, true))
        return Tulmo_Err_InvalidParam;
    if (!(entry->directions & Tulmo_Config_Get))
        return Tulmo_Err_NotSupported;
    // The live account list is served, so neither kept records nor the profile have a say.
    if (type == 54 || type == 62) {
        *record = m_accounts.list();
        return Tulmo_Success;
    }
    // A channel's record and snapshot settings: the whole device reads as its first channel.
    if (channel == -1 && (type == 37 || type == 38))
        channel = 0;
    if (type == 252 && channel >= Tulmo_SnapScheduleChannels)
        return Tulmo_Err_InvalidParam;
    // The timed snapshots of every channel are one record of the device.
    const int keptChannel = type == 252 ? -1 : channel;
    // A kept record is served as it was kept; profile values go over built-in records only.
    const QByteArray kept = type == 12 ? storedRecord(2, -1) : storedRecord(type, keptChannel);
    // The size test also covers a record that was never kept, which is empty. One kept in another
    // size, say for another value of extra, is passed over and the built one is served.
    if (kept.size() == Tulmo_ConfigRecordSize(type, extra)) {
        *record = kept;
    } else {
        *record = builtRecord(type, channel, extra);
        // Types 2 and 12 are one record: its profile values count for both.
        if (type == 12)
            m_options.profile.apply(2, -1, record);
        m_options.profile.apply(type, isDeviceWide(type) ? -1 : keptChannel, record);
        // A saved encode record comes back whole, under what the device decides itself.
        if ((type == 41 || type == 43) && m_savedEncode.size() == record->size()) {
            // Device fields are laid over a copy, so m_savedEncode itself keeps what was last
            // saved.
            QByteArray saved = m_savedEncode;
            SimEncodeRecord::keepDeviceFields(*reinterpret_cast<const ENCODE_CONFIG_INFO *>(record->constData()),
                                              reinterpret_cast<ENCODE_CONFIG_INFO *>(saved.data()));
            *record = saved;
        }
    }
    // Only the asked channel's timed snapshots travel, and the Breviary part where the device has it.
    if (type == 252) {
        auto *schedule = reinterpret_cast<SNAPSCHDULE_CONFIG *>(record->data());
        // A read for the whole device gets the first channel's schedule. The record was read
        // whole, so the schedules of the others are blanked here.
        const int asked = qMax(channel, 0);
        for (int c = 0; c < Tulmo_SnapScheduleChannels; ++c) {
            if (c != asked)
                std::memset(&schedule->schedules[c], 0, sizeof(SNAP_SCHEDULE_CHANNEL));
        }
        // hasAbility() calls getConfig() again for type 0, which does not come through here, so
        // the nesting ends there.
        if (!hasAbility(Tulmo_Ability_Breviary))
            std::memset(schedule->breviary, 0, sizeof(schedule->breviary));
    }
    // What the device fills on every answer.
    if (type == 39) {
        auto *general = reinterpret_cast<GENERAL_CONFIG_INFO *>(record->data());
        const QDateTime clock = deviceClock();
        general->year = clock.date().year();
        general->month = clock.date().month();
        general->day = clock.date().day();
        // Qt counts Monday as 1 and Sunday as 7, the record Sunday as 0: 7 % 7 is 0, and the other
        // days keep their number.
        general->weekDay = clock.date().dayOfWeek() % 7;
        general->hour = clock.time().hour();
        general->minute = clock.time().minute();
        general->second = clock.time().second();
    } else if (type == 51) {
        // One active alarm on whatever channel is enough to pass true for the outputs.
        simrecords::alarmOutStates(record, !m_activeAlarms.isEmpty());
    } else if (type == 42) {
        const int analog = m_options.identity.analogChannels();
        // Copied byte by byte because the field is known by its offset, which need not suit a
        // direct int access. It overwrites a count that a client may have saved.
        std::memcpy(record->data() + Tulmo_OutputModeAnalogCount, &analog, 4);
        for (int c = 0; c < m_names.size() && c < Tulmo_MaxBufferChannels; ++c) {
            char *slot = record->data() + Tulmo_OutputModeChannelNames + c * Tulmo_ChannelNameSize;
            std::memset(slot, 0, Tulmo_ChannelNameSize);
            // The slot was cleared first and at most its size less one is copied, so a closing
            // zero is left.
            std::memcpy(slot, m_names[c].constData(), size_t(qMin(m_names[c].size(), Tulmo_ChannelNameSize - 1)));
            // The channel title the device draws is the channel's name.
            auto *block = reinterpret_cast<ChannelOverlayBlock *>(record->data() + Tulmo_OutputModeChannelBlocks) + c;
            std::memset(block->titleText, 0, sizeof(block->titleText));
            std::memcpy(block->titleText, m_names[c].constData(),
                        size_t(qMin(m_names[c].size(), int(sizeof(block->titleText)) - 1)));
        }
        // Its clock, and the date and time formats of its general settings.
        QByteArray generalBytes;
        // Reading type 39 already puts in the clock, so time and formats come from one answer.
        // Type 39 does not read type 42, so the two do not call each other without end.
        if (getConfig(39, -1, -1, &generalBytes) == Tulmo_Success && generalBytes.size() == int(sizeof(GENERAL_CONFIG_INFO))) {
            const auto *general = reinterpret_cast<const GENERAL_CONFIG_INFO *>(generalBytes.constData());
            auto *clock = reinterpret_cast<Tulmo_DeviceClockFormat *>(record->data() + Tulmo_OutputModeClock);
            clock->year = general->year;
            clock->month = general->month;
            clock->day = general->day;
            clock->hour = general->hour;
            clock->minute = general->minute;
            clock->second = general->second;
            clock->dateFormat = general->dateFormat;
            clock->dateSeparator = general->dateSeparator;
            clock->timeFormat = general->timeFormat;
        }
    }
    return Tulmo_Success;
}

// The records a device shows before anything was saved for the type. Some are derived on each call
// from other state: the DDNS status from the registration, the network list from the peers, the
// digital states from record 63.
QByteArray CSimDevice::builtRecord(int type, int channel, int extra)
{
    const CSimIdentity &id = m_options.identity;
    switch (type) {
    case 0: {
        SDK_SystemFunction ability = simrecords::ability(id);
        // Abilities are set first and cleared afterwards, so a byte named in both lists ends up
        // cleared.
        for (int byte : m_options.profile.abilitySet)
            ability.ability[byte] = 1;
        for (int byte : m_options.profile.abilityClear)
            ability.ability[byte] = 0;
        return bytesOf(ability);
    }
    case 1:
        return bytesOf(simrecords::version(id, int(m_uptime.elapsed() / 1000)));
    case 2:
    case 12:
        return bytesOf(simrecords::network(id));
    case 36:
        return bytesOf(simrecords::disks());
    case 5:
        return bytesOf(simrecords::email(id));
    case 7:
        return bytesOf(simrecords::ftp(id));
    case 8:
        return bytesOf(simrecords::ddns(id));
    case 9: {
        Tulmo_DDNSStatus status;
        std::memset(&status, 0, sizeof(status));
        // The registration kept under type 10 is the only source: the service counts as connected
        // as long as a domain is kept there.
        const QByteArray domain = ddnsDomain();
        if (!domain.isEmpty()) {
            status.connected = 1;
            tulmo::putText(status.statusText, domain + DdnsSuffix);
        }
        return bytesOf(status);
    }
    case 39:
        return bytesOf(simrecords::general(id));
    case 37:
        return bytesOf(simrecords::recordSettings(channel));
    case 38:
        return bytesOf(simrecords::snapshot(channel));
    case 47:
        return bytesOf(simrecords::motionAlarm(id, channel));
    case 48:
        return bytesOf(simrecords::shelterAlarm(id, channel));
    case 49:
        return bytesOf(simrecords::videoLossAlarm(id, channel));
    case 252:
        return simrecords::snapSchedule();
    case 75:
        return SimAccounts::safeQuestions();
    case 41:
    case 43:
        return simrecords::encode(id);
    case 340: {
        // Kept in memory, not in flash.
        Tulmo_LogStorage storage{1, 0};
        return bytesOf(storage);
    }
    case 42:
        return simrecords::outputMode(id);
    case 44:
        return bytesOf(simrecords::ptz(id));
    case 45:
        return simrecords::cameraParams(id);
    case 40:
        return bytesOf(simrecords::resumeDefault(id));
    case 64:
        return bytesOf(simrecords::remoteChannel(id, currentNetwork()));
    case 65:
        return remoteSearch(channel, extra);
    case 63:
        return bytesOf(digitalChannels());
    case 70:
        return bytesOf(digitalStates());
    case 67:
        return bytesOf(simrecords::uart(id));
    case 50:
        return simrecords::alarmIn(id, channel, extra, cameraConnected(channel));
    case 51:
        return simrecords::alarmOut(id);
    case 46:
        return simrecords::abnormal(id);
    case 302:
        return simrecords::humanDetect(id);
    case 344:
        return simrecords::faceMotion(id, channel);
    case 74:
        return simrecords::faceCheck(id, channel);
    case 73:
        return simrecords::blurCheck(id, channel);
    case 72:
        return simrecords::plateDetect(id, channel);
    case 345:
        return simrecords::parking(id);
    case 76:
        return simrecords::videoAnalyse(id, channel);
    case 71:
        return simrecords::channelMode(id, hasAbility(ChannelSwitchAbility));
    case 68:
        return bytesOf(simrecords::maintenance());
    case 19:
        return bytesOf(simrecords::mobile());
    case 20:
        return bytesOf(simrecords::upnp(id));
    case 21:
        return bytesOf(simrecords::wifi(id));
    case 22:
        return bytesOf(simrecords::wifiNetworks());
    case 34:
        return bytesOf(simrecords::ipv6());
    case 11:
        return bytesOf(simrecords::pppoe());
    case 13:
        return bytesOf(simrecords::ipFilter());
    case 16:
        return bytesOf(simrecords::ntp());
    case 18:
        return bytesOf(simrecords::wireless());
    case 69: {
        // The export: the records as the device serves them now, with its version text.
        QByteArray general, network, version;
        // Read through getConfig(), so the export holds what a client would see at this moment,
        // saved values and current clock included.
        getConfig(39, -1, -1, &general);
        getConfig(2, -1, -1, &network);
        getConfig(1, -1, -1, &version);
        const QByteArray data = simrecords::configExport(general, network);
        DEVICEIMPORTANDEXPORT_CONFIG transfer;
        std::memset(&transfer, 0, sizeof(transfer));
        transfer.dataLength = static_cast<unsigned long>(data.size());
        std::memcpy(transfer.version, reinterpret_cast<const SYSTEM_VIRSION_INFO *>(version.constData())->version,
                    sizeof(transfer.version));
        std::memcpy(transfer.data, data.constData(), size_t(data.size()));
        return bytesOf(transfer);
    }
    default:
        if (simrecords::isPlatformRecord(type))
            return simrecords::platformRecord(type);
        // A type without content of its own is served as zeros in its proper size, which the
        // client can still read.
        return QByteArray(Tulmo_ConfigRecordSize(type, extra), '\0');
    }
}

// Takes a client's record and keeps it. After the size test the record is exactly as long as its
// struct, which the casts in the cases below rely on. Where a record mixes settings with what the
// device says of itself, the case reads the served record first and takes only the settings from
// the client.
int CSimDevice::setConfig(int type, int channel, const QByteArray &record)
{
    const Tulmo_ConfigType *entry = Tulmo_FindConfigType(type);
    // Types 55 to 61 change the account list and are no records to keep. They reach apply() as
    // sent, without the size and direction tests below, and the list is written only after a
    // change that worked.
    if (type >= 55 && type <= 61 && entry && validChannel(channel, true)) {
        const int result = m_accounts.apply(type, record);
        if (result > 0)
            saveAccounts();
        return result;
    }
    if (!entry || !validChannel(channel, true) || record.size() != entry->size)
        return Tulmo_Err_InvalidParam;
    if (!(entry->directions & Tulmo_Config_Save))
        return Tulmo_Err_NotSupported;
    switch (type) {
    case 2:
    case 12:
        return saveNetwork(type, *reinterpret_cast<const NET_CONFIG_INFO *>(record.constData()));
    case 66:
        return changeRemoteAddress(channel, *reinterpret_cast<const SDK_IPSetCfg *>(record.constData()));
    case 63: {
        // The header and the priority levels describe the recorder; a save does not change them.
        QByteArray served;
        getConfig(63, -1, -1, &served);
        QByteArray kept = record;
        // The bytes in front of DecodePriority come from the served record, the rest from the
        // client. This relies on the order of the fields in the struct.
        const int deviceBytes = int(offsetof(DIGIT_CHANNEL_CONFIG_INFO, DecodePriority));
        if (served.size() == kept.size())
            std::memcpy(kept.data(), served.constData(), size_t(deviceBytes));
        saveRecord(63, -1, kept);
        return Tulmo_Success;
    }
    case 37:
    case 38:
        saveChannelSchedule(type, channel, record);
        return Tulmo_Success;
    case 252:
        return saveSnapSchedule(channel, record);
    case 75: {
        // The questions stay the device's, as a read would serve them.
        QByteArray current;
        getConfig(75, -1, -1, &current);
        saveRecord(75, -1, SimAccounts::savedSafeQuestions(current, record));
        return Tulmo_Success;
    }
    case 36: {
        // Starts from the disks as they were last kept. Of the client's record just the control
        // part is used, so the disk list it sends back changes nothing.
        STORAGEDEVICEINFO_CONFIG disks = recordOf(storedRecord(36, -1), simrecords::disks());
        const Tulmo_DiskControl control = reinterpret_cast<const STORAGEDEVICEINFO_CONFIG *>(record.constData())->control;
        if (control.disk < 0 || control.disk >= qMin(disks.diskCount, 8))
            return Tulmo_Err_InvalidParam;
        Tulmo_DiskEntry &disk = disks.disks[control.disk];
        // Worked out here but tested only by the operations on a single partition. Repartitioning
        // replaces the whole table and ignores the number.
        const bool onePartition = control.partition >= 0 && control.partition < qMin(disk.partitionCount, 4);
        switch (control.operation) {
        case Tulmo_Disk_SetUse:
            if (!onePartition)
                return Tulmo_Err_InvalidParam;
            disk.partitions[control.partition].use = control.newUse;
            break;
        case Tulmo_Disk_Format:
            if (!onePartition)
                return Tulmo_Err_InvalidParam;
            disk.partitions[control.partition].freeMB = disk.partitions[control.partition].totalMB;
            // Clears two time entries in one go: recordStart and the one that lies directly after
            // it. A field put between them would break this.
            std::memset(&disk.partitions[control.partition].recordStart, 0, 2 * sizeof(Tulmo_TimeEntry));
            break;
        case Tulmo_Disk_Recover:
            if (!onePartition)
                return Tulmo_Err_InvalidParam;
            disk.partitions[control.partition].state = 0;
            break;
        case Tulmo_Disk_Partition: {
            if (control.recordSizeMB < 0 || control.pictureSizeMB < 0)
                return Tulmo_Err_InvalidParam;
            // The old table is cleared first, so no partition of it survives. Sizes of 8000 and
            // 2000 give two empty partitions, the first of 8000 MB for recordings and the second
            // of 2000 MB for pictures.
            std::memset(disk.partitions, 0, sizeof(disk.partitions));
            disk.partitionCount = 2;
            disk.partitions[0].totalMB = disk.partitions[0].freeMB = control.recordSizeMB;
            disk.partitions[1].use = 4;
            disk.partitions[1].totalMB = disk.partitions[1].freeMB = control.pictureSizeMB;
            break;
        }
        default:
            return Tulmo_Err_InvalidParam;
        }
        saveRecord(36, -1, bytesOf(disks));
        // A recorder restarts after it formats or repartitions a disk.
        const bool restart = control.operation == Tulmo_Disk_Format || control.operation == Tulmo_Disk_Partition;
        return restart ? Tulmo_SuccessAfterReboot : Tulmo_Success;
    }
    case 39: {
        const auto *general = reinterpret_cast<const GENERAL_CONFIG_INFO *>(record.constData());
        const QDateTime clock(QDate(general->year, general->month, general->day),
                              QTime(general->hour, general->minute, general->second));
        // A date that does not exist leaves the clock as it is, while the other settings are still
        // kept. The date inside the kept record does no harm, as each read puts the current clock
        // over it.
        if (clock.isValid())
            m_clockOffset = QDateTime::currentDateTime().secsTo(clock);
        saveRecord(39, -1, record);
        return Tulmo_Success;
    }
    case 41:
    case 43: {
        // One record for the whole device: every channel's settings as sent, the device's own
        // abilities, counts and offered lists as they were.
        QByteArray served;
        getConfig(type, channel, -1, &served);
        QByteArray kept = record;
        SimEncodeRecord::keepDeviceFields(*reinterpret_cast<const ENCODE_CONFIG_INFO *>(served.constData()),
                                          reinterpret_cast<ENCODE_CONFIG_INFO *>(kept.data()));
        // A record a test kept follows its saves.
        if (m_records.contains(recordKey(type, channel))) {
            saveRecord(type, channel, kept);
        } else {
            // One copy serves both types, so a save of 41 is seen by a read of 43. saveState()
            // writes it to encode.bin.
            m_savedEncode = kept;
            saveState();
        }
        return Tulmo_Success;
    }
    case 42: {
        // The names are collected in a copy: if a later slot is refused, the names of the earlier
        // channels have not changed either.
        QVector<QByteArray> names = m_names;
        for (int c = 0; c < names.size() && c < Tulmo_MaxBufferChannels; ++c) {
            const char *slot = record.constData() + Tulmo_OutputModeChannelNames + c * Tulmo_ChannelNameSize;
            // Must come before the conversion below, which reads up to the first zero. A slot
            // without one would be read on into the next slot.
            if (!std::memchr(slot, 0, Tulmo_ChannelNameSize))
                return Tulmo_Err_TextTooLong;
            names[c] = QByteArray(slot);
        }
        // The names are kept apart from the record, in state.ini, and get there with the log row
        // handle() writes for the save. Reads take them from m_names, not from the kept record.
        m_names = names;
        saveRecord(42, -1, record);
        return Tulmo_Success;
    }
    case 40:
        // A restore is done, not kept: the device serves its built-in records again.
        restoreDefaults(*reinterpret_cast<const RESUME_DEFAULT_INFO *>(record.constData()));
        return Tulmo_Success;
    case 69: {
        // An import takes back only what this device exported, and takes effect after a restart.
        qint64 length = 0;
        std::memcpy(&length, record.constData() + offsetof(DEVICEIMPORTANDEXPORT_CONFIG, dataLength), sizeof(length));
        QByteArray general, network;
        if (length < 0 || length > Tulmo_ExportDataSize
            || !simrecords::configImport(record.mid(offsetof(DEVICEIMPORTANDEXPORT_CONFIG, data), int(length)),
                                         &general, &network))
            return Tulmo_Err_InvalidParam;
        saveRecord(39, -1, general);
        saveRecord(2, -1, network);
        return Tulmo_SuccessAfterReboot;
    }
    case 45: {
        // The camera's abilities are its own: a client's copy of them is not taken.
        QByteArray kept = record;
        QByteArray current;
        getConfig(45, -1, -1, &current);
        const int ability = int(offsetof(CAMERA_PARAM_INFO, cameraAbility));
        std::memcpy(kept.data() + ability, current.constData() + ability, sizeof(CAMERA_PARAM_INFO::cameraAbility));
        saveRecord(45, -1, kept);
        return Tulmo_Success;
    }
    case 47: {
        // What the device fills from its abilities stays; the channel's settings are kept.
        QByteArray kept;
        getConfig(type, channel, -1, &kept);
        // Ability bytes are told apart one by one. The rest is taken from the client, and the
        // ability bytes stay as getConfig() served them.
        for (int i = 0; i < kept.size(); ++i) {
            if (!simrecords::isMotionAbilityByte(i))
                kept[i] = record[i];
        }
        saveRecord(type, channel, kept);
        return Tulmo_Success;
    }
    case 302: {
        // Only the channel's own entry of what the save hands over is meant.
        QByteArray kept;
        getConfig(type, -1, -1, &kept);
        if (!simrecords::savedHumanDetect(record, channel, &kept))
            return Tulmo_Err_InvalidParam;
        saveRecord(type, -1, kept);
        return Tulmo_Success;
    }
    case 48:
    case 49:
    case 74:
    case 73:
    case 72:
    case 344: {
        // The channel's entry is kept; the head stays as the device fills it.
        QByteArray kept;
        getConfig(type, channel, -1, &kept);
        // The record is cut at the entry offset: the head in front of it comes from the served
        // record, the tail from the client.
        kept.replace(Tulmo_DetectionEntryOffset, record.size() - Tulmo_DetectionEntryOffset,
                     record.mid(Tulmo_DetectionEntryOffset));
        saveRecord(type, channel, kept);
        return Tulmo_Success;
    }
    case 25: {
        // The clear of the PMS subscriber count.
        QByteArray pms;
        if (getConfig(24, -1, -1, &pms) <= 0 || pms.size() != int(sizeof(NET_PMS_CONFIG_INFO)))
            return Tulmo_Err_Unknown;
        // A save of type 25 is a command: it changes the record of type 24 and keeps nothing of
        // its own.
        reinterpret_cast<NET_PMS_CONFIG_INFO *>(pms.data())->subscribers = 0;
        saveRecord(24, -1, pms);
        return Tulmo_Success;
    }
    case 6:
    case 347:
        // A test only: the server is tried, and the record is not kept.
        return tryServer(record);
    case 10:
        return applyDdns(record);
    case 46:
    case 50:
    case 51:
    case 76: {
        // What the device says of itself (flags, counts) is its own; the entries are as sent.
        // Output states follow the modes on every read.
        QByteArray served;
        getConfig(type, channel, type == 50 ? 0 : -1, &served);
        // The number of leading bytes that belong to the device. They come from the served record
        // and the rest from the client, so a new device field must stand in front of this offset.
        const int head = type == 46 ? int(offsetof(ABNORMAL_ALARM_CONFIG_INFO, storageMissing))
            : type == 50            ? int(offsetof(ALARM_IN_CONFIG_INFO, cameraAlarm))
            : type == 76            ? simrecords::AnalyseDeviceBytes
                                    : int(offsetof(ALARM_OUT_CONFIG_INFO, alarmOut));
        QByteArray kept = record;
        kept.replace(0, head, served.left(head));
        saveRecord(type, channel, kept);
        return Tulmo_Success;
    }
    case 71: {
        QByteArray served;
        getConfig(71, channel, -1, &served);
        saveRecord(71, channel, simrecords::savedChannelMode(served, record));
        return Tulmo_Success;
    }
    case 343:
        // Only the four bytes at offset 12 are taken. The value is kept with the state and not as
        // a record.
        std::memcpy(&m_alarmOutput, record.constData() + 12, 4);
        saveState();
        return Tulmo_Success;
    default:
        saveRecord(type, channel, record);
        return Tulmo_Success;
    }
}

int CSimDevice::ptz(int channel, int command, int speed, int param)
{
    if (!validChannel(channel, false))
        return Tulmo_Err_InvalidParam;
    CSimPtz &state = m_ptz[channel];
    // Speeds outside 1 to 8 are drawn to the nearest end: 0 moves by 1 and 20 by 8.
    const int step = qBound(1, speed, 8);
    for (const PtzMove &move : PtzMoves) {
        // The camera moves while a button is held: one step per press; the release stops it.
        if (move.command == command) {
            if (param == 0) {
                // Pan goes round the circle. The 360 is added before the remainder because % keeps
                // a negative sign in C++: from 3, a step of 8 to the left gives 355 and not -5.
                // Tilt and zoom stop at their ends.
                state.pan = (state.pan + move.pan * step + 360) % 360;
                state.tilt = qBound(-90, state.tilt + move.tilt * step, 90);
                state.zoom = qBound(0, state.zoom + move.zoom * step, 100);
            }
            saveState();
            return Tulmo_Success;
        }
    }
    // Tour commands pack three numbers into param: tour in the low byte, preset in the next, stay
    // above. 0x000A0302 is tour 2, preset 3, stay 10. The preset commands and the start and clear
    // of a tour use param whole instead.
    const int tour = param & 0xff;
    const int preset = (param >> 8) & 0xff;
    const int stay = (param >> 16) & 0xffff;
    switch (command) {
    case 10: case 11: case 12: case PtzLastLens:
        return Tulmo_Success;   // focus and iris have no state here
    case PtzSetPreset:
        // 255 is the limit because a tour point has eight bits for the preset.
        if (param < 1 || param > 255)
            return Tulmo_Err_InvalidParam;
        state.presets[param] = {state.pan, state.tilt, state.zoom};
        break;
    case PtzDeletePreset:
        if (!state.presets.remove(param))
            return Tulmo_Err_InvalidParam;
        break;
    case PtzGotoPreset: {
        const auto it = state.presets.constFind(param);
        if (it == state.presets.constEnd())
            return Tulmo_Err_InvalidParam;
        state.pan = (*it)[0];
        state.tilt = (*it)[1];
        state.zoom = (*it)[2];
        break;
    }
    case PtzAddTourPoint:
        // A point can only name a preset that exists at this moment, so presets have to be set
        // before a tour is put together.
        if (tour < 1 || tour > 32 || !state.presets.contains(preset))
            return Tulmo_Err_InvalidParam;
        state.tours[tour].append({preset, stay});
        break;
    case PtzRemoveTourPoint: {
        // Removes the first point with this preset. If the tour visits it twice, the later visit
        // stays.
        QVector<QPair<int, int>> &points = state.tours[tour];
        for (int i = 0; i < points.size(); ++i) {
            if (points[i].first == preset) {
                points.remove(i);
                break;
            }
        }
        break;
    }
    case PtzStartTour:
        // value() looks without creating the tour. One that is missing or has no points cannot be
        // started.
        if (state.tours.value(param).isEmpty())
            return Tulmo_Err_InvalidParam;
        state.runningTour = param;
        break;
    case PtzStopTour:
        state.runningTour = 0;
        break;
    case PtzClearTour:
        state.tours.remove(param);
        // 0 means that no tour runs. The number of a cleared tour must not stay behind, or the
        // report would name a running tour that is gone.
        if (state.runningTour == param)
            state.runningTour = 0;
        break;
    default:
        return Tulmo_Err_NotSupported;
    }
    saveState();
    return Tulmo_Success;
}

// One line of text that begins with OK or ERR. Tours are parted by semicolons and points written
// as preset/stay: tour 1 with preset 3 for 10 and preset 4 for 5 reads "1:3/10,4/5".
QString CSimDevice::ptzReport(int channel) const
{
    if (!validChannel(channel, false))
        return QStringLiteral("ERR no channel %1").arg(channel);
    const CSimPtz &state = m_ptz[channel];
    QStringList presets;
    for (auto it = state.presets.cbegin(); it != state.presets.cend(); ++it)
        presets << QString::number(it.key());
    QStringList tours;
    for (auto it = state.tours.cbegin(); it != state.tours.cend(); ++it) {
        QStringList points;
        for (const auto &p : *it)
            points << QStringLiteral("%1/%2").arg(p.first).arg(p.second);
        tours << QStringLiteral("%1:%2").arg(it.key()).arg(points.join(QLatin1Char(',')));
    }
    return QStringLiteral("OK pan=%1 tilt=%2 zoom=%3 presets=%4 tours=%5 running=%6")
        .arg(state.pan)
        .arg(state.tilt)
        .arg(state.zoom)
        .arg(presets.join(QLatin1Char(',')), tours.join(QLatin1Char(';')))
        .arg(state.runningTour);
}

QString CSimDevice::mediaReport() const
{
    int streams = 0, talking = 0;
    qint64 talkBytes = 0;
    for (const CSimConnection *c : m_connections) {
        streams += c->streamCount();
        talking += c->isTalking() ? 1 : 0;
        talkBytes += c->talkBytes();
    }
    return QStringLiteral("OK streams=%1 talking=%2 talkbytes=%3")
        .arg(streams)
        .arg(talking)
        .arg(talkBytes);
}

bool CSimDevice::setChannelName(int channel, const QByteArray &name)
{
    // The name must be shorter than the field, to leave room for the closing zero. loadState()
    // uses the same limits, so a name accepted here is also taken back after a restart.
    if (!validChannel(channel, false) || name.isEmpty() || name.size() >= Tulmo_ChannelNameSize)
        return false;
    m_names[channel] = name;
    saveState();
    return true;
}

void CSimDevice::runUpgrade(CSimConnection *from, int kind, const QByteArray &image)
{
    // The timers below can outlast the connection. The pointer turns null when it goes, the events
    // are then skipped, and the upgrade still runs on to its reboot.
    QPointer<CSimConnection> to(from);
    const auto event = [to](int stage, int progress, int result) {
        if (to)
            to->sendEvent(tlink::UpgradeProgress, CPayloadWriter().i32(stage).i32(progress).i32(result).data());
    };
    // An uploaded image is judged by its first bytes only. A wrong one is reported as an event,
    // since the request itself is answered with success, and no reboot follows.
    if (kind == 0 && !image.startsWith(ImageSignature)) {
        event(0, 0, InvalidFormat);
        return;
    }
    // Download (online upgrades only), then writing the image, then the reboot.
    QVector<QVector<int>> steps;
    // Each step is a stage and its progress in percent: 3 is the download, 5 the writing, and 1 in
    // the last event the finished upgrade.
    if (kind == 1)
        steps << QVector<int>{3, 0} << QVector<int>{3, 50} << QVector<int>{3, 100};
    for (int p : {0, 25, 50, 75, 100})
        steps << QVector<int>{5, p};
    int delay = 0;
    // delay grows with each timer, so the events come in order at 100 ms, 200 ms and so on. With
    // this as the context, a timer does not fire after the device is destroyed.
    for (const QVector<int> &s : steps)
        QTimer::singleShot(delay += UpgradeStepMs, this, [event, s] { event(s[0], s[1], 0); });
    // The upgrade is logged before the reboot writes its own row, and the reboot waits so that
    // this last event can still go out.
    QTimer::singleShot(delay += UpgradeStepMs, this, [this, event] {
        event(1, 100, Tulmo_Success);
        addLog(SystemLog, QByteArray(), QByteArray(), UpgradeEntry);
        QTimer::singleShot(RebootAnswerMs, this, &CSimDevice::reboot);
    });
}

// ---- the device log

void CSimDevice::addLog(int type, const QByteArray &user, const QByteArray &text, int subType, const QDateTime &at)
{
    Tulmo_LogInfo row;
    std::memset(&row, 0, sizeof(row));
    const QDateTime now = at.isValid() ? at : deviceClock();
    // The row's fields are shifted against the parameters: logType stays 0, the type goes into
    // subType and the sub-type into status. logQuery() filters on subType accordingly.
    row.logType = 0;
    row.subType = type;
    row.year = now.date().year();
    row.month = now.date().month();
    row.day = now.date().day();
    row.hour = now.time().hour();
    row.minute = now.time().minute();
    row.second = now.time().second();
    row.deviceId = -1;
    row.channel = -1;
    // Shortened to the field size less one, which leaves a closing zero in the cleared row.
    putText(row.deviceName, user.left(int(sizeof(row.deviceName)) - 1));
    row.deviceNumber = -1;
    putText(row.text, text.left(int(sizeof(row.text)) - 1));
    row.status = subType;
    m_log.append(bytesOf(row));
    // The oldest rows go first: the row after the 10000th pushes out the first.
    while (m_log.size() > MaxLogRows)
        m_log.removeFirst();
    // Normally each entry is written to disk at once. During an alarm flood the timer's handler
    // saves instead.
    if (!m_saveLater)
        saveState();
}

void CSimDevice::seedLog()
{
    struct Entry
    {
        int type;
        int subType;
        const char *user;
        const char *text;
    };
    // Oldest first; all of it lies days to hours back, before anything a session writes.
    static const Entry history[] = {
        {SystemLog, ShutDownEntry, "", ""},
        {SystemLog, RebootEntry, "", ""},
        {SystemLog, TimeChangedEntry, "", "TimeChanged"},
        {UserLog, 0, "admin", ""},
        {ConfigLog, 0, "admin", "Encode"},
        {ConfigLog, 0, "admin", "BlindDetect"},
        {ConfigLog, 0, "admin", "NetCommon"},
        {UserLog, 3, "admin", "operator"},
        {StorageLog, 3, "", "Disk 1"},
        {RecordLog, 1, "", ""},
        {AlarmLog, 0 * AlarmEventStride + 3, "", "2"},
        {AlarmLog, 1 * AlarmEventStride + 3, "", "2"},
        {AlarmLog, 3 * AlarmEventStride + 7, "", "1"},
        {SystemLog, NtpEntry, "", "ServerError"},
        {FileLog, 1, "admin", ""},
        {FileLog, 2, "admin", ""},
        {RecordLog, 0, "admin", ""},
        {StorageLog, 4, "", "Disk 2"},
        {SystemLog, 3, "", ""},
        {UserLog, 1, "admin", ""},
    };
    const int count = int(std::size(history));
    // Each device's history begins at another hour, so two logs are told apart.
    const QDateTime first = deviceClock().addDays(-2).addSecs(m_options.identity.index * 600);
    // Rows are appended in the order of the table and never sorted, so the times must rise with
    // the index. The 20 rows lie an hour apart from two days back, which puts the last one 29
    // hours before now for index 0.
    for (int i = 0; i < count; ++i) {
        const Entry &e = history[i];
        addLog(e.type, e.user, e.text, e.subType, first.addSecs(qint64(i) * 3600));
    }
}

// Answers with the number of matching rows, the number in this page and then the rows themselves,
// so a client can ask for the next page with a higher offset.
int CSimDevice::logQuery(CPayloadReader &in, CPayloadWriter &out)
{
    const int type = in.i32();
    const qint64 begin = in.i64();
    const qint64 end = in.i64();
    const int offset = in.i32();
    const int limit = in.i32();
    if (!in.ok() || offset < 0 || limit < 1 || limit > tlink::LogPageSize)
        return Tulmo_Err_InvalidParam;
    QList<QByteArray> matching;
    for (const QByteArray &bytes : m_log) {
        Tulmo_LogInfo row;
        std::memcpy(&row, bytes.constData(), sizeof(row));
        const QDateTime at(QDate(row.year, row.month, row.day), QTime(row.hour, row.minute, row.second));
        // A row holds local time without a zone, so it is read back as the machine's local time.
        // Both ends of the asked range are included.
        const qint64 seconds = at.toSecsSinceEpoch();
        if ((type == 0 || row.subType == type) && seconds >= begin && seconds <= end)
            matching.append(bytes);
    }
    out.i32(matching.size());
    // mid() gives an empty list for an offset past the end, so a client that pages too far gets a
    // success with no rows.
    const QList<QByteArray> page = matching.mid(offset, limit);
    out.i32(page.size());
    for (const QByteArray &row : page)
        out.bytes(row);
    return Tulmo_Success;
}

// ---- kept state

QString CSimDevice::statePath(const QString &name) const
{
    // The index in the path keeps devices that share a state folder apart. An empty name gives the
    // device's folder itself.
    return QStringLiteral("%1/device-%2/%3").arg(m_options.stateDir).arg(m_options.identity.index).arg(name);
}

void CSimDevice::saveChannelSchedule(int type, int channel, const QByteArray &record)
{
    // Of the record settings the device keeps its ability and state bytes; the storage switches
    // are the device's, whichever channel a save names.
    constexpr int settingsFrom = offsetof(RECORDSETTING_CONFIG, channelSettings);
    constexpr int settingsSize = sizeof(RECORDSETTING_CONFIG::channelSettings);
    constexpr int switchesFrom = offsetof(RECORDSETTING_CONFIG, storageSwitches);
    constexpr int switchesSize = sizeof(RECORDSETTING_CONFIG::storageSwitches);
    for (int c = 0; c < m_options.identity.channels; ++c) {
        // Example for type 37 on four channels: a save for channel 2 changes its settings and
        // switches, while channels 0, 1 and 3 take only the switches. For type 38 the others are
        // not touched, and -1 names them all.
        const bool named = channel == -1 || channel == c;
        if (!named && type != 37)
            continue;
        QByteArray mine;
        getConfig(type, c, -1, &mine);
        if (type == 38) {
            mine = record;
        } else {
            if (named)
                mine.replace(settingsFrom, settingsSize, record.mid(settingsFrom, settingsSize));
            mine.replace(switchesFrom, switchesSize, record.mid(switchesFrom, switchesSize));
        }
        saveRecord(type, c, mine);
    }
}

int CSimDevice::saveSnapSchedule(int channel, const QByteArray &record)
{
    if (channel >= Tulmo_SnapScheduleChannels)
        return Tulmo_Err_InvalidParam;
    // The kept record holds the schedules of all channels, but a client sends meaningful bytes
    // only for the channel it names. The save is therefore laid over the kept record, or over the
    // built one with the profile's values if none was kept.
    QByteArray stored = storedRecord(252, -1);
    if (stored.size() != record.size()) {
        stored = builtRecord(252, -1, -1);
        m_options.profile.apply(252, -1, &stored);
    }
    constexpr int element = sizeof(SNAP_SCHEDULE_CHANNEL);
    // A save for the device covers each channel that the device and the table both have. One for
    // channel 3 runs the loop just once.
    const int last = channel == -1 ? qMin(m_options.identity.channels, int(Tulmo_SnapScheduleChannels)) - 1 : channel;
    // The elements lie at the start of the record without a gap, so channel c begins at c times
    // the element size.
    for (int c = qMax(channel, 0); c <= last; ++c)
        stored.replace(c * element, element, record.mid(c * element, element));
    // Without the ability the part stays as it was, and getConfig() blanks it on reading as well.
    if (hasAbility(Tulmo_Ability_Breviary)) {
        constexpr int breviary = offsetof(SNAPSCHDULE_CONFIG, breviary);
        stored.replace(breviary, sizeof(SNAP_BREVIARY), record.mid(breviary, sizeof(SNAP_BREVIARY)));
    }
    saveRecord(252, -1, stored);
    return Tulmo_Success;
}

// Asks the record a client would read, so the profile's set and cleared abilities count. Only the
// lowest bit of the byte decides, and a byte beyond the record means no.
bool CSimDevice::hasAbility(int byte)
{
    QByteArray ability;
    return getConfig(0, -1, -1, &ability) == Tulmo_Success && byte < ability.size() && (ability[byte] & 1);
}

// Each page writes its own fields of the common network record; what the device decides itself
// (what it offers, its MAC) stays. A new address is kept and reported, and the search answered
// from there, but the link keeps listening on the device's own address; a new TCP port is taken.
int CSimDevice::saveNetwork(int type, const NET_CONFIG_INFO &in)
{
    QByteArray current;
    getConfig(2, -1, -1, &current);
    NET_CONFIG_INFO net = recordOf(current, simrecords::network(m_options.identity));
    // Just the type 2 page carries the port. It is claimed first, so a refused port leaves the
    // whole record unchanged; type 12 changes the RTSP fields alone.
    if (type == 2 && in.tcpPort != net.tcpPort) {
        const int claimed = claimPort(in.tcpPort);
        if (claimed <= 0)
            return claimed;
    }
    if (type == 12) {
        net.rtspEnabled = in.rtspEnabled;
        net.rtspPort = in.rtspPort;
    } else {
        net.ip = in.ip;
        net.netmask = in.netmask;
        net.gateway = in.gateway;
        net.httpPort = in.httpPort;
        net.tcpPort = in.tcpPort;
        net.transferPolicy = in.transferPolicy;
        net.highSpeedDownload = in.highSpeedDownload;
        net.dhcpEnabled = in.dhcpEnabled;
        net.adapEnabled = in.adapEnabled;
        net.dns1 = in.dns1;
        net.dns2 = in.dns2;
        // The support flag is the device's own, so a client's port is ignored on a device that
        // does not offer the function.
        if (net.onvifPortSupported & 1)
            net.onvifPort = in.onvifPort;
        net.onvifCheckEnabled = in.onvifCheckEnabled;
    }
    saveRecord(2, -1, bytesOf(net));
    return Tulmo_Success;
}

// The server of a mail or FTP record (they lie at the same offsets) is tried only when it is a
// loopback address: nothing outside this machine is ever contacted, nor any name looked up.
int CSimDevice::tryServer(const QByteArray &record) const
{
    const auto *mail = reinterpret_cast<const EMAIL_CONFIG_INFO *>(record.constData());
    const QHostAddress server(QString::fromLatin1(tulmo::fieldText(mail->server)));
    // A host name does not parse as an address and fails this test, so it ends in ConnectServer
    // like an address outside the loopback network.
    if (server.protocol() != QAbstractSocket::IPv4Protocol || !server.isLoopback())
        return Tulmo_Err_ConnectServer;
    if (mail->port < 1 || mail->port > 65535)
        return Tulmo_Err_InvalidParam;
    QTcpSocket socket;
    socket.connectToHost(server, quint16(mail->port));
    // This blocks the thread until the server answers or the time is up. Reaching the port is the
    // whole test: nothing is sent, and the socket is dropped at once.
    const bool reached = socket.waitForConnected(ServerTestMs);
    socket.abort();
    return reached ? Tulmo_Success : Tulmo_Err_ConnectServer;
}

// The registration service looks at the record's first DDNS entry: enabled, its domain is
// registered for this device; disabled, the device's registration is removed.
int CSimDevice::applyDdns(const QByteArray &record)
{
    const auto *ddns = reinterpret_cast<const DDNS_CONFIG_INFO *>(record.constData());
    const Tulmo_DDNSServer &entry = ddns->ddnsServer[0];
    const QByteArray registered = ddnsDomain();
    if (!(entry.enable & 1)) {
        if (registered.isEmpty())
            return DdnsNoRecord;
        // Forgetting the record is the removal itself: ddnsDomain() is then empty, the name is
        // free for others, and type 9 reports no connection.
        forgetRecords(10);
        return DdnsRemoved;
    }
    const QByteArray domain = tulmo::fieldText(entry.domain);
    if (!simrecords::ddnsNameValid(domain))
        return DdnsBadName;
    // The device itself is left out, so saving its own name again is no conflict and counts as an
    // update.
    for (const CSimDevice *other : liveDevices()) {
        if (other != this && other->ddnsDomain() == domain)
            return DdnsTaken;
    }
    saveRecord(10, -1, record);
    // registered was read before the save. Read afterwards, it would already hold the new name and
    // the result could never be "created".
    return registered.isEmpty() ? DdnsCreated : DdnsUpdated;
}

QByteArray CSimDevice::ddnsDomain() const
{
    // Without a registration there is no record of this size, and the empty result stands for "not
    // registered".
    const QByteArray kept = storedRecord(10, -1);
    if (kept.size() != int(sizeof(DDNS_CONFIG_INFO)))
        return QByteArray();
    return tulmo::fieldText(reinterpret_cast<const DDNS_CONFIG_INFO *>(kept.constData())->ddnsServer[0].domain);
}

QByteArray CSimDevice::storedRecord(int type, int channel) const
{
    return m_records.value(recordKey(type, channel));
}

// Memory is changed first and counts for this run. The file, for example records/37_2.bin, is for
// the next start; a failed write is reported but does not undo the save.
void CSimDevice::saveRecord(int type, int channel, const QByteArray &record)
{
    const QString key = recordKey(type, channel);
    m_records.insert(key, record);
    // Each way of changing the network record passes through here, so the search address needs no
    // care from the callers.
    if (type == 2)
        followReportedAddress();
    if (m_options.stateDir.isEmpty())
        return;
    if (!writeOwnerOnly(statePath(QStringLiteral("records/%1.bin").arg(key)), record))
        qWarning("devsim: cannot keep record %s", qPrintable(key));
}

void CSimDevice::forgetRecords(int type)
{
    // Covers the type on whichever channels it was kept. The underscore belongs to the prefix:
    // without it, type 3 would also take away "37_0".
    const QString prefix = QStringLiteral("%1_").arg(type);
    // keys() returns a list of its own, so records can be removed while the loop runs.
    for (const QString &key : m_records.keys()) {
        if (!key.startsWith(prefix))
            continue;
        m_records.remove(key);
        if (!m_options.stateDir.isEmpty())
            QFile::remove(statePath(QStringLiteral("records/%1.bin").arg(key)));
    }
    if (type == 2)
        followReportedAddress();
}

// Bit 0 of a group asks for it. A group is restored by forgetting its records, after which
// getConfig() builds them anew; groups other than these three have no effect.
void CSimDevice::restoreDefaults(const RESUME_DEFAULT_INFO &groups)
{
    if (groups.general & 1)
        forgetRecords(39);
    if (groups.record & 1)
        forgetRecords(37);
    if (groups.netCommon & 1)
        forgetRecords(2);
}

void CSimDevice::loadState()
{
    if (m_options.stateDir.isEmpty())
        return;
    // Comes before the first file is opened, so nothing is read while its permissions are still
    // wide.
    tightenFolder(statePath(QString()));
    const QDir records(statePath(QStringLiteral("records")));
    for (const QString &name : records.entryList({QStringLiteral("*.bin")}, QDir::Files)) {
        QFile file(records.filePath(name));
        // The last four characters are ".bin"; what is left is the key, such as "37_2".
        if (file.open(QIODevice::ReadOnly))
            m_records.insert(name.chopped(4), file.readAll());
    }
    const QSettings ini(statePath(QStringLiteral("state.ini")), QSettings::IniFormat);
    m_clockOffset = ini.value(QStringLiteral("Device/ClockOffset"), 0).toLongLong();
    // Where a saved network record moved the link; the start port otherwise.
    const int movedPort = ini.value(QStringLiteral("Device/TcpPort"), 0).toInt();
    // 0 stands for no saved port. A value outside the range is ignored, and the start port stays.
    if (movedPort >= 1 && movedPort <= 65535)
        m_listenPort = quint16(movedPort);
    m_alarmOutput = ini.value(QStringLiteral("Device/AlarmOutput"), 0).toInt();
    for (int c = 0; c < m_names.size(); ++c) {
        const QByteArray name = ini.value(QStringLiteral("Names/%1").arg(c)).toByteArray();
        // A missing or too long name leaves the "CAM01" kind of name from the constructor.
        if (!name.isEmpty() && name.size() < Tulmo_ChannelNameSize)
            m_names[c] = name;
        CSimPtz &p = m_ptz[c];
        const QString base = QStringLiteral("Ptz%1/").arg(c);
        p.pan = ini.value(base + QStringLiteral("Pan"), 0).toInt();
        p.tilt = ini.value(base + QStringLiteral("Tilt"), 0).toInt();
        p.zoom = ini.value(base + QStringLiteral("Zoom"), 0).toInt();
        p.runningTour = ini.value(base + QStringLiteral("RunningTour"), 0).toInt();
        // Presets are parted by semicolons, each being number, pan, tilt and zoom: "5,90,-10,20"
        // puts preset 5 at pan 90, tilt -10, zoom 20. An entry with another count of numbers is
        // skipped.
        for (const QString &preset : ini.value(base + QStringLiteral("Presets")).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList v = preset.split(QLatin1Char(','));
            if (v.size() == 4)
                p.presets[v[0].toInt()] = {v[1].toInt(), v[2].toInt(), v[3].toInt()};
        }
        for (const QString &tour : ini.value(base + QStringLiteral("Tours")).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // The tour number is followed by pairs of preset and stay: "1,3,10,4,5" is tour 1 with
            // the points 3 for 10 and 4 for 5. A last number without its partner is ignored.
            const QStringList v = tour.split(QLatin1Char(','));
            for (int i = 1; i + 1 < v.size(); i += 2)
                p.tours[v[0].toInt()].append({v[i].toInt(), v[i + 1].toInt()});
        }
    }
    QFile encode(statePath(QStringLiteral("encode.bin")));
    if (encode.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = encode.readAll();
        // getConfig() and the encode code read these bytes as the struct, so a file of another
        // size is left aside.
        if (bytes.size() == int(sizeof(ENCODE_CONFIG_INFO)))
            m_savedEncode = bytes;
    }
    QFile log(statePath(QStringLiteral("log.bin")));
    if (log.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = log.readAll();
        // Rows have a fixed size and no separator. A piece at the end that is shorter than a row
        // is dropped.
        for (int at = 0; at + int(sizeof(Tulmo_LogInfo)) <= bytes.size(); at += int(sizeof(Tulmo_LogInfo)))
            m_log.append(bytes.mid(at, int(sizeof(Tulmo_LogInfo))));
        m_logLoaded = true;
    }
}

// Writes the settings, the encode record and the whole log each time it is called, which is why an
// alarm flood saves at intervals. The single configuration records are not written here;
// saveRecord() does that.
void CSimDevice::saveState() const
{
    if (m_options.stateDir.isEmpty())
        return;
    if (!prepareOwnerOnly(statePath(QStringLiteral("state.ini"))))
        qWarning("devsim: cannot keep the state in %s", qPrintable(statePath(QString())));
    QSettings ini(statePath(QStringLiteral("state.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Device/ClockOffset"), m_clockOffset);
    ini.setValue(QStringLiteral("Device/AlarmOutput"), m_alarmOutput);
    // Only a moved port is written. Removing the key otherwise means that a device given another
    // start port next time is not held to an old one.
    if (m_listenPort != m_options.identity.port)
        ini.setValue(QStringLiteral("Device/TcpPort"), m_listenPort);
    else
        ini.remove(QStringLiteral("Device/TcpPort"));
    for (int c = 0; c < m_names.size(); ++c) {
        ini.setValue(QStringLiteral("Names/%1").arg(c), m_names[c]);
        const CSimPtz &p = m_ptz[c];
        const QString base = QStringLiteral("Ptz%1/").arg(c);
        ini.setValue(base + QStringLiteral("Pan"), p.pan);
        ini.setValue(base + QStringLiteral("Tilt"), p.tilt);
        ini.setValue(base + QStringLiteral("Zoom"), p.zoom);
        ini.setValue(base + QStringLiteral("RunningTour"), p.runningTour);
        QStringList presets;
        for (auto it = p.presets.cbegin(); it != p.presets.cend(); ++it)
            presets << QStringLiteral("%1,%2,%3,%4").arg(it.key()).arg((*it)[0]).arg((*it)[1]).arg((*it)[2]);
        ini.setValue(base + QStringLiteral("Presets"), presets.join(QLatin1Char(';')));
        QStringList tours;
        for (auto it = p.tours.cbegin(); it != p.tours.cend(); ++it) {
            QStringList v{QString::number(it.key())};
            for (const auto &point : *it)
                v << QString::number(point.first) << QString::number(point.second);
            tours << v.join(QLatin1Char(','));
        }
        ini.setValue(base + QStringLiteral("Tours"), tours.join(QLatin1Char(';')));
    }
    // Without a saved encode record no file is written, so the next start finds none and serves
    // the built record.
    if (!m_savedEncode.isEmpty())
        writeOwnerOnly(statePath(QStringLiteral("encode.bin")), m_savedEncode);
    // The rows are joined without a separator, and loadState() cuts them apart by their size. An
    // empty log still makes a file, which keeps seedLog() from filling it at the next start.
    writeOwnerOnly(statePath(QStringLiteral("log.bin")), m_log.join());
}
