// Where a device is looked for and when it moves: a device found by its UUID, the automatic
// address correction of the LAN search for devices with and without a pinned key, and hosts that
// answer the search for a device that is not theirs (impostors with a key of their own, relays
// to the device); a device that took another TCP port from the client.
#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "CFrameDecoder.h"
#include "CPayload.h"
#include "CTulmoSession.h"
#include "DeviceConfigRecords.h"
#include "Devsim.h"
#include "LinkAuth.h"
#include "LinkLog.h"
#include "LinkProtocol.h"
#include "LocalLog.h"
#include "LoopbackRelay.h"
#include "SearchAnswerer.h"
#include "TempAppFolder.h"
#include "TulmoTest.h"

using tarvik::test::Devsim;
using tarvik::test::LoopbackRelay;

namespace {

constexpr char Serial[] = "TVRK51A002";   // devsim's device 2

QByteArray linkConfig(const QByteArray &targets, quint16 searchPort, int connectMs = 1000)
{
    return "[DeviceLink]\nConnectTimeoutMs=" + QByteArray::number(connectMs)
           + "\nAnswerTimeoutMs=4000\nKeepAliveMs=5000\nReconnectMs=300\n[Search]\nTargets=" + targets
           + "\nPort=" + QByteArray::number(searchPort) + "\n";
}

QVector<Tulmo_LanDeviceInfo> searchAll()
{
    QVector<Tulmo_LanDeviceInfo> found(16);
    int count = found.size();
    EXPECT_EQ(Tulmo_Client_SearchDevice(found.data(), &count, 1, 700, Tulmo_Search_IPv4), 1);
    found.resize(count);
    return found;
}

QString storedPlace(long id)
{
    Tulmo_DeviceInfo info;
    if (Tulmo_Client_GetDeviceInfo(id, &info) != 1)
        return QStringLiteral("missing");
    return QStringLiteral("%1:%2 online %3").arg(QLatin1String(info.address)).arg(info.port).arg(info.online > 0);
}

// The text after p7 of every 1/19 message, and of every 1/18 that carries one (a refused move
// the operator is told of), kept as it is delivered.
struct MovesTold
{
    explicit MovesTold(CTulmoSession &session)
    {
        session.copyPayload(Tulmo_Msg_Device, Tulmo_Dev_Moved, int(sizeof(Tulmo_LogInfo)));
        session.onDelivery([this](const CDeliveredMessage &m) {
            if (m.kind == Tulmo_Msg_Device && m.sub == Tulmo_Dev_Moved)
                places.append(m.p7 ? QString::fromLatin1(m.p7) : QStringLiteral("(none)"));
            if (m.kind == Tulmo_Msg_Device && m.sub == Tulmo_Dev_MoveRefused && m.p7)
                stays.append(QString::fromLatin1(m.p7));
        });
    }
    QStringList places;
    QStringList stays;
};

// What the library said of another key answering for a device's UUID: its -53 login results
// and the client-log records of its own copy that say so.
struct OtherKeyTold
{
    OtherKeyTold(CTulmoSession &session, long device)
        : session(session)
        , device(device)
    {
        session.copyPayload(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, int(sizeof(Tulmo_LogInfo)));
    }
    QVector<CDeliveredMessage> results() const
    {
        QVector<CDeliveredMessage> found;
        for (const CDeliveredMessage &m : session.messages(Tulmo_Msg_Device, Tulmo_Dev_LoginResult)) {
            if (m.device == device && m.p5 == Tulmo_Err_OtherKeyForUuid)
                found.append(m);
        }
        return found;
    }
    QVector<Tulmo_LogInfo> records() const
    {
        QVector<Tulmo_LogInfo> found;
        for (const Tulmo_LogInfo &entry : localLog(session.folder().path())) {
            if (entry.deviceId == device && QByteArray(entry.text).startsWith("another key answers for its UUID"))
                found.append(entry);
        }
        return found;
    }
    CTulmoSession &session;
    const long device;
};

} // namespace

// A device found by its UUID is taken to be where an answer names its serial only once its pinned
// key passed there. An impostor that answers while the device is off gets no proof, and nobody is
// asked to trust its key; the program hears once that another key answers for the UUID. The device
// is looked for again at each reconnect and found on its return.
TEST(DeviceLocateTest, AnImpostorAnsweringForTheUuidIsNeverLoggedInAndTheDeviceComesBack)
{
    Devsim devsim(deviceAndImpostor());
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    ASSERT_EQ(devsim.control(QStringLiteral("freeze 3")), QStringLiteral("OK"));   // the first login meets the device
    CTulmoSession session(linkConfig("127.0.0.2, 127.0.0.3", devsim.port()));
    ASSERT_EQ(session.loginAdmin(), 1);
    MovesTold moves(session);
    LinkLog log;
    const long id = Tulmo_Client_AddDeviceByUUID(Serial, "admin", "pw", 0, "by UUID", 0);
    ASSERT_GT(id, 0);
    OtherKeyTold told(session, id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).contains(1); }, 10000));
    EXPECT_EQ(devsim.control(QStringLiteral("status 2")), QStringLiteral("OK connections=1 sessions=1"));

    // The device goes off; only the impostor answers.
    ASSERT_EQ(devsim.control(QStringLiteral("thaw 3")), QStringLiteral("OK"));
    ASSERT_EQ(devsim.control(QStringLiteral("freeze 2")), QStringLiteral("OK"));
    ASSERT_EQ(devsim.control(QStringLiteral("cut 2")), QStringLiteral("OK"));
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, id));
    const QString impostor = QStringLiteral("127.0.0.3:%1").arg(devsim.port());
    const QString tried = QStringLiteral("device %1: the device key of %2 has changed").arg(id).arg(impostor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines(tried).size() >= 3; }, 30000))
        << "looked for again at each reconnect\n" << qPrintable(log.lines(id).join('\n'));
    EXPECT_EQ(log.lines(tried).filter(QStringLiteral("the device is not taken to be there")).size(),
              log.lines(tried).size());
    EXPECT_TRUE(log.lines(QStringLiteral("Trust the new key")).isEmpty());
    EXPECT_TRUE(log.lines(QStringLiteral("device %1: login refused").arg(id)).isEmpty()) << "no proof was sent";
    EXPECT_FALSE(session.loginResults(id).contains(Tulmo_Err_DeviceKeyChanged));
    char pinned[64] = {};
    char shown[64] = {};
    EXPECT_EQ(Tulmo_Client_GetChangedDeviceKey(id, pinned, shown, sizeof pinned), Tulmo_Err_DeviceNotExist)
        << "nobody is asked to trust the impostor's key";
    EXPECT_EQ(session.loginResults(id).count(1), 1);
    ASSERT_EQ(told.results().size(), 1) << "told once, whatever the rounds";
    ASSERT_EQ(told.records().size(), 1);
    EXPECT_TRUE(
        QByteArray(told.records()[0].text).startsWith("another key answers for its UUID at " + impostor.toLatin1()))
        << told.records()[0].text;

    // The device is back; the impostor still answers too.
    ASSERT_EQ(devsim.control(QStringLiteral("thaw 2")), QStringLiteral("OK"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).count(1) == 2; }, 20000));
    EXPECT_EQ(devsim.control(QStringLiteral("status 2")), QStringLiteral("OK connections=1 sessions=1"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return devsim.control(QStringLiteral("status 3")) == QStringLiteral("OK connections=0 sessions=0"); }, 5000));
    EXPECT_TRUE(moves.places.isEmpty()) << "it is where it was";
}

// A device found by its UUID that shows another key at its last place (restarted with a new one)
// is not logged in and is looked for again at every reconnect, as one that is off. The program
// hears it once (-53, not -4) with the record the library's client log keeps, whatever the number
// of rounds; nobody is asked to trust the key. Its own key logs it in again and ends that, so a new
// key after it is told again; so it is at the start of a program that finds another key.
TEST(DeviceLocateTest, AnotherKeyAnsweringForTheUuidIsToldOnceUntilTheDeviceLogsInAgain)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.password = QStringLiteral("pw");
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    CTulmoSession session(linkConfig("127.0.0.2", devsim.port()));
    ASSERT_EQ(session.loginAdmin(), 1);
    LinkLog log;
    const long id = Tulmo_Client_AddDeviceByUUID(Serial, "admin", "pw", 0, "by UUID", 0);
    ASSERT_GT(id, 0);
    OtherKeyTold told(session, id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).contains(1); }, 10000));
    const QByteArray key = devsim.hostKey(2);
    ASSERT_FALSE(key.isEmpty());
    const QString pinned = tlink::keyFingerprint(tlink::hostPublicKey(key));
    const QString place = QStringLiteral("127.0.0.2:%1").arg(devsim.port());
    const QString refusal = QStringLiteral("device %1: the device key of %2 has changed").arg(id).arg(place);

    struct Step
    {
        const char *what;
        bool newKey;      // else the device's own key comes back
        bool whileOff;    // the program is off meanwhile, and starts again after it
        int told;         // -53 results and records so far
    };
    const Step steps[] = {
        {"logged in, then restarted with a new key", true, false, 1},
        {"its own key back", false, false, 1},
        {"a new key again", true, false, 2},
        {"another new key while the program is off", true, true, 3},
        {"its own key back at last", false, false, 3},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const int logins = session.loginResults(id).count(1);
        const int refusals = log.lines(refusal).size();
        if (step.whileOff)
            session.stop();
        ASSERT_TRUE(devsim.restartWithKey(2, step.newKey ? QByteArray() : key)) << qPrintable(devsim.error());
        if (step.whileOff) {
            session.restart();
            ASSERT_EQ(session.loginAdmin(), 1);
        }
        if (!step.newKey) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).count(1) == logins + 1; }, 20000));
            EXPECT_EQ(devsim.control(QStringLiteral("status 2")), QStringLiteral("OK connections=1 sessions=1"));
            continue;
        }
        // Several rounds meet the other key.
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines(refusal).size() >= refusals + 3; }, 30000))
            << qPrintable(log.lines(id).join('\n'));
        session.processEvents(300);
        const QVector<CDeliveredMessage> results = told.results();
        const QVector<Tulmo_LogInfo> records = told.records();
        ASSERT_EQ(results.size(), step.told);
        ASSERT_EQ(records.size(), step.told);
        const Tulmo_LogInfo &record = records.last();
        EXPECT_EQ(record.subType, 1);
        EXPECT_STREQ(record.deviceName, "by UUID");
        const QString shown = tlink::keyFingerprint(tlink::hostPublicKey(devsim.hostKey(2)));
        EXPECT_EQ(QString::fromLatin1(record.text),
                  QStringLiteral("another key answers for its UUID at %1: %2, not the pinned %3; not logged in")
                      .arg(place, shown, pinned));
        ASSERT_EQ(results.last().payload6.size(), int(sizeof record));
        EXPECT_EQ(std::memcmp(results.last().payload6.constData(), &record, sizeof record), 0)
            << "the program gets the record the library wrote";
        EXPECT_EQ(session.loginResults(id).count(1), logins);
        EXPECT_FALSE(session.loginResults(id).contains(Tulmo_Err_DeviceKeyChanged));
        char was[64] = {};
        char now[64] = {};
        EXPECT_EQ(Tulmo_Client_GetChangedDeviceKey(id, was, now, sizeof was), Tulmo_Err_DeviceNotExist)
            << "nobody is asked to trust it";
        EXPECT_TRUE(log.lines(QStringLiteral("Trust the new key")).isEmpty());
    }
}

// A device found by its UUID somewhere else with its pinned key moved there: the move goes to the
// client log with both addresses and is told once; its new place is kept across a restart.
TEST(DeviceLocateTest, AUuidDeviceFoundElsewhereWithItsKeyMovesAndSaysSoOnce)
{
    Devsim::Options options = linkDevices(3);
    options.profiles[3].serial = QString::fromLatin1(Serial);   // device 2, moved to 127.0.0.3
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    devsim.kill();
    const QString state = devsim.stateDir();
    ASSERT_TRUE(QFile::remove(state + QStringLiteral("/device-3/host.key")));
    ASSERT_TRUE(QFile::copy(state + QStringLiteral("/device-2/host.key"), state + QStringLiteral("/device-3/host.key")));
    ASSERT_TRUE(devsim.restart()) << qPrintable(devsim.error());
    ASSERT_EQ(devsim.control(QStringLiteral("freeze 3")), QStringLiteral("OK"));

    CTulmoSession session(linkConfig("127.0.0.2, 127.0.0.3", devsim.port()));
    ASSERT_EQ(session.loginAdmin(), 1);
    MovesTold moves(session);
    const long id = Tulmo_Client_AddDeviceByUUID(Serial, "admin", "pw", 0, "by UUID", 0);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).contains(1); }, 10000));
    EXPECT_TRUE(moves.places.isEmpty()) << "where it was added is no move";

    ASSERT_EQ(devsim.control(QStringLiteral("freeze 2")), QStringLiteral("OK"));
    ASSERT_EQ(devsim.control(QStringLiteral("thaw 3")), QStringLiteral("OK"));
    ASSERT_EQ(devsim.control(QStringLiteral("cut 2")), QStringLiteral("OK"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).count(1) == 2; }, 20000));
    EXPECT_EQ(devsim.control(QStringLiteral("status 3")), QStringLiteral("OK connections=1 sessions=1"));
    const QString port = QString::number(devsim.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !moves.places.isEmpty(); }, 5000));
    session.processEvents(300);
    EXPECT_EQ(moves.places, QStringList{QStringLiteral("127.0.0.2:%1\n127.0.0.3:%1").arg(port)});
    const QVector<Tulmo_LogInfo> entries = localLog(session.folder().path());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].subType, 26);
    EXPECT_EQ(entries[0].deviceId, id);
    EXPECT_TRUE(QByteArray(entries[0].text).startsWith(
        QStringLiteral("moved: 127.0.0.2:%1 -> 127.0.0.3:%1").arg(port).toLatin1()))
        << entries[0].text;
    const auto told = session.messages(Tulmo_Msg_Device, Tulmo_Dev_Moved);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(std::memcmp(told[0].payload6.constData(), &entries[0], sizeof(Tulmo_LogInfo)), 0);

    // Another connection at the same place, and a restart, are no moves.
    ASSERT_EQ(devsim.control(QStringLiteral("cut 3")), QStringLiteral("OK"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).count(1) == 3; }, 20000));
    session.restart();
    ASSERT_EQ(session.loginAdmin(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).count(1) == 4; }, 20000));
    session.processEvents(300);
    EXPECT_EQ(moves.places.size(), 1);
    EXPECT_EQ(localLog(session.folder().path()).size(), 1);
}

// A removed device's last place goes with it: a device added later that gets its id (once every id
// was handed out, the lowest free one is taken) has no last place, and its first login is no move.
TEST(DeviceLocateTest, ARemovedDevicesLastPlaceGoesWithIt)
{
    Devsim devsim(linkDevices(3));
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    CTulmoSession session(linkConfig("127.0.0.2, 127.0.0.3", devsim.port()));
    ASSERT_EQ(session.loginAdmin(), 1);
    MovesTold moves(session);
    const long first = Tulmo_Client_AddDeviceByUUID(Serial, "admin", "pw", 0, "first", 0);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(first).contains(1); }, 10000));
    ASSERT_EQ(Tulmo_Client_RemoveDevice(first), 1);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ids"));
        db.setDatabaseName(session.folder().path() + QStringLiteral("/data/client.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE meta SET value = 16777216 WHERE key = 'next_device'")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ids"));

    const long second = Tulmo_Client_AddDeviceByUUID("TVRK51A003", "admin", "pw", 0, "second", 0);
    ASSERT_EQ(second, first) << "the removed device's id";
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(second).count(1) == 2; }, 10000));
    EXPECT_EQ(devsim.control(QStringLiteral("status 3")), QStringLiteral("OK connections=1 sessions=1"));
    session.processEvents(500);
    EXPECT_TRUE(moves.places.isEmpty()) << "where it was added is no move";
    EXPECT_TRUE(localLog(session.folder().path()).isEmpty());
}

// A host that answers the search with its own address and relays to the device passes the device's
// key. A device found by its UUID stays where it last logged in while that place answers, however
// quickly the relay answers, before and after a restart.
TEST(DeviceLocateTest, AUuidDeviceStaysWhereItWasWhileARelayAnswersFirst)
{
    Devsim devsim(linkDevices(2));
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    // The search goes to a port of its own, where the test answers for the device and the relay.
    SearchAnswerer device(QStringLiteral("127.0.0.2"), 0, searchRecord(Serial, QStringLiteral("127.0.0.2"), devsim.port()),
                          300);
    ASSERT_NE(device.port(), 0);
    // A generous time for answers: the device's comes after the relay's, however loaded the machine.
    CTulmoSession session(linkConfig("127.0.0.4, 127.0.0.2", device.port(), 10000));
    ASSERT_EQ(session.loginAdmin(), 1);
    const long id = Tulmo_Client_AddDeviceByUUID(Serial, "admin", "pw", 0, "by UUID", 0);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).contains(1); }, 20000));

    auto relay = std::make_unique<LoopbackRelay>(QStringLiteral("127.0.0.2"), devsim.port(), QStringLiteral("127.0.0.4"));
    ASSERT_TRUE(relay->start());
    SearchAnswerer relayed(QStringLiteral("127.0.0.4"), device.port(),
                           searchRecord(Serial, QStringLiteral("127.0.0.4"), relay->port()));
    ASSERT_EQ(relayed.port(), device.port());
    for (int round = 0; round < 2; ++round) {
        const int logins = session.loginResults(id).count(1);
        if (round == 0) {
            ASSERT_EQ(devsim.control(QStringLiteral("cut 2")), QStringLiteral("OK"));
        } else {
            session.restart();
            ASSERT_EQ(session.loginAdmin(), 1);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).count(1) == logins + 1; }, 30000))
            << "round " << round;
        EXPECT_TRUE(relay->connections().isEmpty()) << "round " << round;
    }
    session.clearMessages();
    relay.reset();
    session.processEvents(1000);
    EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_Disconnected).isEmpty()) << "the relay carried nothing";
    EXPECT_EQ(devsim.control(QStringLiteral("status 2")), QStringLiteral("OK connections=1 sessions=1"));
}

// The automatic correction moves a device without a pinned key (added by its cloud ID, here) only
// once a first login at the new address passes: an impostor's answer costs one login attempt, no
// move, and is written to the client log; the device's own answer moves it, and that is logged
// and told too.
TEST(AddressCorrectionTest, ADeviceWithoutAPinMovesOnlyWhereAFirstLoginPasses)
{
    Devsim devsim(deviceAndImpostor());
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    ASSERT_EQ(devsim.control(QStringLiteral("freeze 2")), QStringLiteral("OK"));
    CTulmoSession session(linkConfig("127.0.0.1, 127.0.0.2, 127.0.0.3", devsim.port()));
    ASSERT_EQ(session.loginAdmin(), 1);
    MovesTold moves(session);
    session.copyPayload(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused, int(sizeof(Tulmo_LogInfo)));
    LinkLog log;
    const long id = Tulmo_Client_AddDeviceByID(Serial, "admin", "pw", 0, "by serial", 0);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id));
    const QVector<int> first = session.loginResults(id);
    ASSERT_EQ(Tulmo_Client_EnableAutoModDeviceIP(1), 1);
    const QString port = QString::number(devsim.port());

    searchAll();
    const QString refused = QStringLiteral("device %1 stays at no address: a search answer placed it at 127.0.0.3:%2: "
                                           "password refused (%3)")
                                .arg(id)
                                .arg(port)
                                .arg(Tulmo_Err_InvalidPassword);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines(refused).size() == 1; }, 10000))
        << qPrintable(log.lines(id).join('\n'));
    session.processEvents(2000);
    EXPECT_EQ(storedPlace(id), QStringLiteral(":%1 online 0").arg(34567));
    EXPECT_EQ(session.loginResults(id), first) << "no login of the device itself";
    EXPECT_EQ(log.lines(QStringLiteral("device %1: login refused").arg(id)).size(), 1) << "one proof, no retries";
    ASSERT_EQ(session.messages(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused).size(), 1);
    QVector<Tulmo_LogInfo> entries = localLog(session.folder().path());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].subType, 26);
    EXPECT_TRUE(QByteArray(entries[0].text).startsWith("refused: no address -> 127.0.0.3:" + port.toLatin1()))
        << entries[0].text;
    EXPECT_TRUE(moves.places.isEmpty());

    ASSERT_EQ(devsim.control(QStringLiteral("thaw 2")), QStringLiteral("OK"));
    ASSERT_EQ(devsim.control(QStringLiteral("freeze 3")), QStringLiteral("OK"));
    searchAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).contains(1); }, 10000));
    EXPECT_EQ(storedPlace(id), QStringLiteral("127.0.0.2:%1 online 1").arg(port));
    session.processEvents(300);
    EXPECT_EQ(moves.places, QStringList{QStringLiteral("\n127.0.0.2:%1").arg(port)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return (entries = localLog(session.folder().path())).size() >= 2; }, 5000));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(QByteArray(entries[1].text).startsWith("moved: no address -> 127.0.0.2:" + port.toLatin1()))
        << entries[1].text;

    // Logged in once, it is pinned: the impostor's next answer does not pass.
    ASSERT_EQ(devsim.control(QStringLiteral("thaw 3")), QStringLiteral("OK"));
    ASSERT_EQ(devsim.control(QStringLiteral("freeze 2")), QStringLiteral("OK"));
    ASSERT_EQ(devsim.control(QStringLiteral("cut 2")), QStringLiteral("OK"));
    searchAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return localLog(session.folder().path()).size() == 3; }, 20000));
    EXPECT_TRUE(QByteArray(localLog(session.folder().path())[2].text)
                    .endsWith(", not the pinned key"));
    EXPECT_EQ(log.lines(QStringLiteral("device %1: login refused").arg(id)).size(), 1) << "no further proof";
    EXPECT_TRUE(storedPlace(id).startsWith(QStringLiteral("127.0.0.2:%1 ").arg(port))) << qPrintable(storedPlace(id));
}

// A host at an asked address that answers with its own address and relays to the device passes
// the device's pinned key. While the device still answers at its stored address, logged in there
// or not, it stays there and no login goes through the relay; the refused move is logged. With the
// correction off nothing is tried at all.
TEST(AddressCorrectionTest, ARelayDoesNotTakeTheAddressOfADeviceThatStillAnswers)
{
    Devsim devsim(linkDevices(2));
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    CTulmoSession session(linkConfig("127.0.0.1, 127.0.0.4", devsim.port()));
    ASSERT_EQ(session.loginAdmin(), 1);
    int result = 0;
    const long id = session.addDevice(devsim.address(1), devsim.port(), "pw", &result);
    ASSERT_EQ(result, 1) << "its key is pinned";
    auto relay = std::make_unique<LoopbackRelay>(devsim.address(1), devsim.port(), QStringLiteral("127.0.0.4"));
    ASSERT_TRUE(relay->start());
    SearchAnswerer relayed(QStringLiteral("127.0.0.4"), devsim.port(),
                           searchRecord("TVRK51A001", QStringLiteral("127.0.0.4"), relay->port()));
    ASSERT_NE(relayed.port(), 0);
    session.copyPayload(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused, int(sizeof(Tulmo_LogInfo)));
    MovesTold moves(session);
    LinkLog log;
    const QString home = QStringLiteral("127.0.0.1:%1").arg(devsim.port());
    const QString there = QStringLiteral("127.0.0.4:%1").arg(relay->port());

    ASSERT_EQ(searchAll().size(), 2);
    session.processEvents(1000);
    EXPECT_TRUE(relay->connections().isEmpty()) << "the correction is off";

    ASSERT_EQ(Tulmo_Client_EnableAutoModDeviceIP(1), 1);
    const struct
    {
        const char *what;
        bool loggedIn;
    } cases[] = {{"logged in at its stored address", true}, {"logged out", false}};
    int refusals = 0;
    for (const auto &c : cases) {
        if (!c.loggedIn) {
            ASSERT_EQ(Tulmo_Client_DeviceLoginOrLogout(id, 0), 1);
            ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, id)) << c.what;
        }
        searchAll();
        ++refusals;
        const QString stays = QStringLiteral("device %1 stays at %2: a search answer placed it at %3, but the device "
                                             "still answers where it is stored")
                                  .arg(id)
                                  .arg(home, there);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines(stays).size() == refusals; }, 15000))
            << c.what << "\n" << qPrintable(log.lines(id).join('\n'));
        EXPECT_EQ(storedPlace(id).left(home.size()), home) << c.what;
        EXPECT_TRUE(relay->connections().isEmpty()) << c.what;
        // The line is printed before the entry is written, on the link's thread. The same refusal
        // by the same host is written once.
        QVector<Tulmo_LogInfo> entries;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !(entries = localLog(session.folder().path())).isEmpty(); }, 5000))
            << c.what;
        session.processEvents(300);
        entries = localLog(session.folder().path());
        ASSERT_EQ(entries.size(), 1) << c.what;
        EXPECT_EQ(QByteArray(entries.last().text),
                  "refused: " + home.toLatin1() + " -> " + there.toLatin1() + ", the device still answers at "
                      + home.toLatin1() + " with its pinned key")
            << c.what;
    }
    EXPECT_EQ(session.messages(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused).size(), 1)
        << "the program is told of it once, for its client log";
    EXPECT_TRUE(moves.places.isEmpty());

    // Once the relay is gone the device is where it always was.
    ASSERT_EQ(Tulmo_Client_DeviceLoginOrLogout(id, 1), 1);
    relay.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedPlace(id) == home + QStringLiteral(" online 1"); }, 10000));
}

namespace {

// The lines that end a search move of the device, one a trial.
QString trialEnds(long id)
{
    return QStringLiteral("device %1 stays at ").arg(id);
}

// A UDP port for the search's answerers, free on loopback a moment ago.
quint16 unusedSearchPort()
{
    QUdpSocket probe;
    return probe.bind(QHostAddress(QHostAddress::LocalHost), 0) ? probe.localPort() : quint16(0);
}

} // namespace

// A host that answers the search for a device from many UDP source ports, each answer placing the
// device at a port of its own there (relayed to an impostor with its own key and account), is one
// entry of the search's list and one move trial a search, whatever the device: without a pin,
// pinned and logged in or out at its stored place, pinned and not answering there. The refusal,
// the same at every search, is written to the client log and handed to the program once.
TEST(AddressCorrectionTest, AHostAnsweringFromManyPortsIsOneAnswerAndOneTrialASearch)
{
    Devsim devsim(deviceAndImpostor());
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    constexpr int Ports = 50;
    constexpr int Searches = 3;
    enum class Device { WithoutPin, LoggedIn, LoggedOut, Away };
    const struct
    {
        const char *what;
        Device device;
        int connects;   // to the hostile host
        int proofs;
    } cases[] = {
        {"without a pin", Device::WithoutPin, Searches, Searches},
        {"pinned, logged in at its stored place", Device::LoggedIn, 0, 0},
        {"pinned, logged out", Device::LoggedOut, 0, 0},
        {"pinned, not answering at its stored place", Device::Away, Searches, 0},
    };
    for (const auto &c : cases) {
        HostileHost hostile(QStringLiteral("127.0.0.9"), Serial, Ports, devsim.address(3), devsim.port());
        ASSERT_TRUE(hostile.ok()) << c.what;
        auto home = std::make_unique<LoopbackRelay>(devsim.address(2), devsim.port(), QStringLiteral("127.0.0.5"));
        ASSERT_TRUE(home->start()) << c.what;
        CTulmoSession session(linkConfig("127.0.0.9", hostile.searchPort()));
        ASSERT_EQ(session.loginAdmin(), 1);
        long id = 0;
        if (c.device == Device::WithoutPin) {
            id = Tulmo_Client_AddDeviceByID(Serial, "admin", "pw", 0, "by serial", 0);
            ASSERT_GT(id, 0) << c.what;
            ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id)) << c.what;
        } else {
            int login = 0;
            id = session.addDevice(home->address(), home->port(), "pw", &login);
            ASSERT_EQ(login, 1) << c.what;
        }
        if (c.device == Device::LoggedOut) {
            ASSERT_EQ(Tulmo_Client_DeviceLoginOrLogout(id, 0), 1);
            ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, id)) << c.what;
        }
        if (c.device == Device::Away)
            home.reset();
        const QString stored = storedPlace(id).section(QLatin1Char(' '), 0, 0);
        ASSERT_EQ(Tulmo_Client_EnableAutoModDeviceIP(1), 1);
        LinkLog log;

        for (int search = 0; search < Searches; ++search) {
            const QVector<Tulmo_LanDeviceInfo> found = searchAll();
            EXPECT_EQ(found.size(), 1) << c.what << ": one entry for the host in the search's list";
            EXPECT_STREQ(found.value(0).ip, "127.0.0.9") << c.what;
            ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines(trialEnds(id)).size() > search; }, 15000))
                << c.what << "\n" << qPrintable(log.lines(id).join('\n'));
        }
        session.processEvents(1500);
        EXPECT_EQ(log.lines(trialEnds(id)).size(), Searches) << c.what << ": one trial a search";
        EXPECT_EQ(hostile.connections(), c.connects) << c.what;
        EXPECT_EQ(hostile.proofs(), c.proofs) << c.what;
        EXPECT_EQ(localLog(session.folder().path()).size(), 1) << c.what << ": the same refusal is written once";
        EXPECT_EQ(session.messages(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused).size(), 1) << c.what;
        EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_Moved).isEmpty()) << c.what;
        EXPECT_EQ(storedPlace(id).section(QLatin1Char(' '), 0, 0), stored) << c.what;
    }
}

// Several hosts answering for one device get one trial a search between them, in turn: each is
// tried as often as the other, and each refusal is written and handed on once, not at every search.
TEST(AddressCorrectionTest, HostsAnsweringForOneDeviceAreTriedInTurnOneASearch)
{
    Devsim devsim(deviceAndImpostor());
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    const quint16 searchPort = unusedSearchPort();
    ASSERT_NE(searchPort, 0);
    auto home = std::make_unique<LoopbackRelay>(devsim.address(2), devsim.port(), QStringLiteral("127.0.0.5"));
    ASSERT_TRUE(home->start());
    LoopbackRelay first(devsim.address(3), devsim.port(), QStringLiteral("127.0.0.8"));
    LoopbackRelay second(devsim.address(3), devsim.port(), QStringLiteral("127.0.0.9"));
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    SearchAnswerer firstAnswers(first.address(), searchPort, searchRecord(Serial, first.address(), first.port()));
    SearchAnswerer secondAnswers(second.address(), searchPort, searchRecord(Serial, second.address(), second.port()));
    ASSERT_EQ(firstAnswers.port(), searchPort);
    ASSERT_EQ(secondAnswers.port(), searchPort);
    CTulmoSession session(linkConfig("127.0.0.8, 127.0.0.9", searchPort));
    ASSERT_EQ(session.loginAdmin(), 1);
    int login = 0;
    const long id = session.addDevice(home->address(), home->port(), "pw", &login);
    ASSERT_EQ(login, 1);
    home.reset();
    ASSERT_EQ(Tulmo_Client_EnableAutoModDeviceIP(1), 1);
    LinkLog log;

    constexpr int Searches = 4;
    for (int search = 0; search < Searches; ++search) {
        ASSERT_EQ(searchAll().size(), 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines(trialEnds(id)).size() > search; }, 15000))
            << qPrintable(log.lines(id).join('\n'));
    }
    session.processEvents(1500);
    EXPECT_EQ(log.lines(trialEnds(id)).size(), Searches);
    EXPECT_EQ(first.connections().size(), Searches / 2);
    EXPECT_EQ(second.connections().size(), Searches / 2);
    QStringList refused;
    for (const Tulmo_LogInfo &entry : localLog(session.folder().path()))
        refused.append(QString::fromLatin1(entry.text).section(QStringLiteral(" -> "), 1).section(QLatin1Char(':'), 0, 0));
    refused.sort();
    EXPECT_EQ(refused.join(QLatin1Char(' ')).toStdString(), "127.0.0.8 127.0.0.9");
    EXPECT_EQ(session.messages(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused).size(), 2);
}

// A refused move names what its trial met at the place a search answer gave: nothing listening
// there, a host that never answers, another key than the pinned one, a refused password.
TEST(AddressCorrectionTest, ARefusedMoveNamesWhatTheTrialMet)
{
    Devsim devsim(linkDevices(3));
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    QTcpServer silent;   // takes connections and never says a word
    ASSERT_TRUE(silent.listen(QHostAddress(QStringLiteral("127.0.0.7")), 0));
    const quint16 searchPort = unusedSearchPort();
    ASSERT_NE(searchPort, 0);
    auto home = std::make_unique<LoopbackRelay>(devsim.address(2), devsim.port(), QStringLiteral("127.0.0.5"));
    ASSERT_TRUE(home->start());
    CTulmoSession session(linkConfig("127.0.0.3, 127.0.0.6, 127.0.0.7", searchPort));
    ASSERT_EQ(session.loginAdmin(), 1);
    // A pinned device away from its stored place, and device 3 added by its serial, with a
    // password it does not have.
    int login = 0;
    const long pinned = session.addDevice(home->address(), home->port(), "pw", &login);
    ASSERT_EQ(login, 1);
    const QString from = QStringLiteral("%1:%2").arg(home->address()).arg(home->port());
    home.reset();
    const long unpinned = Tulmo_Client_AddDeviceByID("TVRK51A003", "admin", "wrong", 0, "by serial", 0);
    ASSERT_GT(unpinned, 0);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, unpinned));
    ASSERT_EQ(Tulmo_Client_EnableAutoModDeviceIP(1), 1);
    LinkLog log;
    const struct
    {
        const char *what;
        bool pinned;
        QString host;
        quint16 port;
        int result;
        const char *cause;
    } cases[] = {
        {"nothing listens there", true, QStringLiteral("127.0.0.6"), tarvik::test::unusedPort(), Tulmo_Err_Offline,
         "connection refused"},
        {"a host there never answers", true, QStringLiteral("127.0.0.7"), silent.serverPort(), Tulmo_Err_Timeout,
         "no answer in time"},
        {"another key answers there", true, devsim.address(3), devsim.port(), Tulmo_Err_DeviceKeyChanged,
         "not the pinned key"},
        {"the password is refused there", false, devsim.address(3), devsim.port(), Tulmo_Err_InvalidPassword,
         "password refused"},
    };
    int refusals = 0;
    for (const auto &c : cases) {
        const long id = c.pinned ? pinned : unpinned;
        SearchAnswerer answerer(c.host, searchPort,
                                searchRecord(c.pinned ? Serial : "TVRK51A003", c.host, c.port));
        ASSERT_EQ(answerer.port(), searchPort) << c.what;
        searchAll();
        ++refusals;
        const QString to = QStringLiteral("%1:%2").arg(c.host).arg(c.port);
        const QString line = QStringLiteral("device %1 stays at %2: a search answer placed it at %3: %4 (%5)")
                                 .arg(id)
                                 .arg(c.pinned ? from : QStringLiteral("no address"), to, QLatin1String(c.cause))
                                 .arg(c.result);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines(line).size() == 1; }, 15000))
            << c.what << "\n" << qPrintable(log.lines(QStringLiteral("device %1 stays at").arg(id)).join('\n'));
        QVector<Tulmo_LogInfo> entries;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (entries = localLog(session.folder().path())).size() >= refusals; }, 5000))
            << c.what;
        ASSERT_EQ(entries.size(), refusals) << c.what;
        EXPECT_EQ(QString::fromLatin1(entries.last().text),
                  QStringLiteral("refused: %1 -> %2, %3")
                      .arg(c.pinned ? from : QStringLiteral("no address"), to, QLatin1String(c.cause)))
            << c.what;
    }
}

// With the correction on, a search that finds a device added by its UUID leaves it as it is
// stored: it is looked for at every connect, and no trial moves it to an address, nor is a refusal
// written for a host that claims it.
TEST(AddressCorrectionTest, ADeviceAddedByItsUuidIsLeftAsItIsStored)
{
    Devsim devsim(deviceAndImpostor());
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    ASSERT_EQ(devsim.control(QStringLiteral("freeze 3")), QStringLiteral("OK"));
    CTulmoSession session(linkConfig("127.0.0.2, 127.0.0.3", devsim.port()));
    ASSERT_EQ(session.loginAdmin(), 1);
    MovesTold moves(session);
    const long id = Tulmo_Client_AddDeviceByUUID(Serial, "admin", "pw", 0, "by UUID", 0);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).contains(1); }, 10000));
    ASSERT_EQ(devsim.control(QStringLiteral("thaw 3")), QStringLiteral("OK"));
    ASSERT_EQ(Tulmo_Client_EnableAutoModDeviceIP(1), 1);
    LinkLog log;

    ASSERT_EQ(searchAll().size(), 2) << "the device and the host claiming it";
    session.processEvents(3000);
    EXPECT_TRUE(storedPlace(id).startsWith(QLatin1Char(':'))) << "no address of its own: " << qPrintable(storedPlace(id));
    EXPECT_TRUE(storedPlace(id).endsWith(QStringLiteral(" online 1")));
    EXPECT_TRUE(log.lines(QStringLiteral("device %1 stays at").arg(id)).isEmpty());
    EXPECT_TRUE(log.lines(QStringLiteral("device %1 moves from").arg(id)).isEmpty());
    EXPECT_TRUE(localLog(session.folder().path()).isEmpty());
    EXPECT_TRUE(moves.places.isEmpty());
    EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused).isEmpty());
    EXPECT_EQ(session.loginResults(id).count(1), 1) << "its session went on as it was";
}

// The key a first login passed at the device's new place is its pin from then on: a host that
// takes that place later with another key (here a relay that now leads to an impostor who knows
// the password) is refused before any proof, also when the device logs in only later.
TEST(AddressCorrectionTest, TheKeyAFirstTrialPassedIsTheDevicesPin)
{
    Devsim::Options options = linkDevices(3);
    options.profiles[3].serial = QString::fromLatin1(Serial);   // its own key, the device's password
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    auto place = std::make_unique<LoopbackRelay>(devsim.address(2), devsim.port(), QStringLiteral("127.0.0.9"));
    ASSERT_TRUE(place->start());
    const quint16 port = place->port();
    const quint16 searchPort = unusedSearchPort();
    SearchAnswerer answerer(place->address(), searchPort, searchRecord(Serial, place->address(), port));
    ASSERT_EQ(answerer.port(), searchPort);
    // The device is logged in by the operator, not on its own once it moved.
    CTulmoSession session(linkConfig("127.0.0.9", searchPort).replace("[DeviceLink]\n", "[DeviceLink]\nAutoLogin=false\n"));
    ASSERT_EQ(session.loginAdmin(), 1);
    MovesTold moves(session);
    const long id = Tulmo_Client_AddDeviceByID(Serial, "admin", "pw", 0, "by serial", 0);
    ASSERT_GT(id, 0);
    ASSERT_EQ(Tulmo_Client_EnableAutoModDeviceIP(1), 1);
    searchAll();
    const QString to = QStringLiteral("127.0.0.9:%1").arg(port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !moves.places.isEmpty(); }, 10000));
    EXPECT_EQ(moves.places, QStringList{QLatin1Char('\n') + to});
    EXPECT_EQ(storedPlace(id), to + QStringLiteral(" online 0"));
    ASSERT_EQ(Tulmo_Client_EnableAutoModDeviceIP(0), 1);

    // The place now leads to the impostor.
    place.reset();
    LoopbackRelay taken(devsim.address(3), devsim.port(), QStringLiteral("127.0.0.9"));
    ASSERT_TRUE(taken.start(port));
    session.clearMessages();
    ASSERT_EQ(Tulmo_Client_DeviceLoginOrLogout(id, 1), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id));
    EXPECT_EQ(session.loginResults(id), QVector<int>{Tulmo_Err_DeviceKeyChanged});
    EXPECT_EQ(taken.connections().size(), 1);
    EXPECT_EQ(loginProofs(taken), 0);
    EXPECT_EQ(storedPlace(id), to + QStringLiteral(" online 0"));
}

namespace {

// The search record of the device at `address`, as the address dialogs take it.
Tulmo_LanDeviceInfo searched(const QString &address)
{
    for (const Tulmo_LanDeviceInfo &found : searchAll()) {
        if (QLatin1String(found.ip) == address)
            return found;
    }
    Tulmo_LanDeviceInfo none;
    std::memset(&none, 0, sizeof none);
    return none;
}

// The three ways the client gives a device another TCP port: the TCP/IP page's save of the network
// record, the device list's address change and the search list's change without a login. Each
// returns the device's answer.
struct PortPath
{
    const char *what;
    std::function<int(CTulmoSession &, long id, const QString &address, const char *user, int port)> change;
};
const PortPath PortPaths[] = {
    {"the network record saved",
     [](CTulmoSession &session, long id, const QString &, const char *, int port) {
         NET_CONFIG_INFO net;
         std::memset(&net, 0, sizeof net);
         if (Tulmo_Client_GetDeviceConfig_V2(id, -1, 2, reinterpret_cast<char *>(&net), sizeof net, -1) != 1)
             return 0;
         net.tcpPort = port;
         const int before = session.messages(Tulmo_Msg_Config, Tulmo_Cfg_Saved).size();
         if (Tulmo_Client_SetDeviceConfig(id, -1, 2, reinterpret_cast<char *>(&net), sizeof net) != 1)
             return 0;
         if (!QTest::qWaitFor([&] { return session.messages(Tulmo_Msg_Config, Tulmo_Cfg_Saved).size() > before; },
                              10000))
             return 0;
         return int(reinterpret_cast<intptr_t>(session.messages(Tulmo_Msg_Config, Tulmo_Cfg_Saved).last().p6));
     }},
    {"the address changed",
     [](CTulmoSession &session, long id, const QString &address, const char *user, int port) {
         Tulmo_ModifyIPInfo change;
         std::memset(&change, 0, sizeof change);
         change.device = searched(address);
         change.device.tcpPort = port;
         qstrncpy(change.user, user, sizeof change.user);
         const int before = session.messages(Tulmo_Msg_Device, Tulmo_Dev_ModifyIPResult).size();
         if (Tulmo_Client_ModifyDeviceIP(id, reinterpret_cast<char *>(&change)) != 1)
             return 0;
         if (!QTest::qWaitFor(
                 [&] { return session.messages(Tulmo_Msg_Device, Tulmo_Dev_ModifyIPResult).size() > before; }, 10000))
             return 0;
         return session.messages(Tulmo_Msg_Device, Tulmo_Dev_ModifyIPResult).last().p5;
     }},
    {"the address changed without a login",
     [](CTulmoSession &, long, const QString &address, const char *user, int port) {
         const Tulmo_LanDeviceInfo found = searched(address);
         const QByteArray key = QByteArray(found.serial) + '_' + found.mac;
         return Tulmo_Client_ModifyIPWithoutLogin(key.constData(), found.ip, port, found.netmask, found.gateway, user,
                                                  "");
     }},
};

QString logText(const Tulmo_LogInfo &entry)
{
    return QString::fromLatin1(entry.text);
}

} // namespace

// A device that accepted another TCP port from the client moves there once its pinned key passed
// there: the stored device, the client log and the program say so, it is online at its new port
// alone, and a restart of the program finds it there.
TEST(TcpPortChangeTest, ADeviceThatTookAnotherPortIsFollowedThere)
{
    for (const PortPath &path : PortPaths) {
        Devsim devsim(Devsim::withoutVideo());
        ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
        CTulmoSession session(linkConfig("127.0.0.1", devsim.port()));
        ASSERT_EQ(session.loginAdmin(), 1);
        MovesTold moves(session);
        int login = 0;
        const long id = session.addDevice(devsim.address(1), devsim.port(), "", &login);
        ASSERT_EQ(login, 1) << path.what;
        const quint16 port = tarvik::test::unusedPort();
        ASSERT_NE(port, 0);
        const QString from = QStringLiteral("127.0.0.1:%1").arg(devsim.port());
        const QString to = QStringLiteral("127.0.0.1:%1").arg(port);

        EXPECT_EQ(path.change(session, id, devsim.address(1), "admin", port), 1) << path.what;
        ASSERT_TRUE(QTest::qWaitFor([&] { return storedPlace(id) == to + QStringLiteral(" online 1"); }, 20000))
            << path.what << ": " << qPrintable(storedPlace(id));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !moves.places.isEmpty(); }, 5000)) << path.what;
        session.processEvents(300);
        EXPECT_EQ(moves.places, QStringList{from + QLatin1Char('\n') + to}) << path.what;
        const QVector<Tulmo_LogInfo> entries = localLog(session.folder().path());
        ASSERT_EQ(entries.size(), 1) << path.what;
        EXPECT_EQ(entries[0].subType, 26);
        EXPECT_EQ(logText(entries[0]), QStringLiteral("moved: %1 -> %2, the device took this TCP port; a login there "
                                                      "passed the device's pinned key")
                                           .arg(from, to))
            << path.what;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return devsim.control(QStringLiteral("status 1")) == QStringLiteral("OK connections=1 sessions=1"); },
            5000))
            << path.what << ": " << qPrintable(devsim.control(QStringLiteral("status 1")));

        const int logins = session.loginResults(id).count(1);
        session.restart();
        ASSERT_EQ(session.loginAdmin(), 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).count(1) > logins; }, 10000)) << path.what;
        EXPECT_EQ(storedPlace(id), to + QStringLiteral(" online 1")) << path.what;
        EXPECT_EQ(localLog(session.folder().path()).size(), 1) << path.what << ": a restart is no move";
    }
}

// Nothing moves while the device keeps its port: a change that names the port it has, one the
// device refuses (an account without the right) and one to a port another program holds. The
// device stays online where it is, and no move is tried, logged or told.
TEST(TcpPortChangeTest, NothingMovesWhileTheDeviceKeepsItsPort)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    CTulmoSession session(linkConfig("127.0.0.1, 127.0.0.2", devsim.port()));
    ASSERT_EQ(session.loginAdmin(), 1);
    int login = 0;
    const long admin = session.addDevice(devsim.address(1), devsim.port(), "", &login);
    ASSERT_EQ(login, 1);
    // The guest may read the network record but not save it.
    const long guest =
        Tulmo_Client_AddDeviceByIP("127.0.0.2", devsim.port(), "guest", "", 0, "guest", 0, 1, 0, 1);
    ASSERT_GT(guest, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(guest).contains(1); }, 10000));
    LinkLog log;
    const struct
    {
        const char *what;
        long device;
        int port;
        int result;
    } cases[] = {
        {"the port it has", admin, devsim.port(), 1},
        {"refused by the device", guest, tarvik::test::unusedPort(), Tulmo_Err_NoPower},
        {"a port another program holds", admin, holder.serverPort(), Tulmo_Err_InvalidParam},
    };
    for (const PortPath &path : PortPaths) {
        for (const auto &c : cases) {
            const QString address = c.device == admin ? devsim.address(1) : devsim.address(2);
            session.clearMessages();
            EXPECT_EQ(path.change(session, c.device, address, c.device == admin ? "admin" : "guest", c.port), c.result)
                << path.what << ", " << c.what;
            session.processEvents(1000);
            EXPECT_EQ(storedPlace(c.device), QStringLiteral("%1:%2 online 1").arg(address).arg(devsim.port()))
                << path.what << ", " << c.what;
            EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_Disconnected).isEmpty()) << path.what << ", " << c.what;
            EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_Moved).isEmpty()) << path.what << ", " << c.what;
            EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused).isEmpty()) << path.what << ", " << c.what;
        }
    }
    EXPECT_TRUE(localLog(session.folder().path()).isEmpty());
    EXPECT_TRUE(log.lines(QStringLiteral("took TCP port")).isEmpty());
}

// The device's key must pass at its new port as anywhere else: a host there showing another key
// (here the store's pin of the device no longer matches it) gets no proof, the device is not
// moved, and the operator learns of it; nobody is asked to trust that key.
TEST(TcpPortChangeTest, TheNewPortMustShowTheDevicesPinnedKey)
{
    Devsim devsim(Devsim::withoutVideo());
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    CTulmoSession session(linkConfig("127.0.0.1", devsim.port()));
    ASSERT_EQ(session.loginAdmin(), 1);
    session.copyPayload(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused, int(sizeof(Tulmo_LogInfo)));
    QStringList told;
    session.onDelivery([&](const CDeliveredMessage &m) {
        if (m.kind == Tulmo_Msg_Device && m.sub == Tulmo_Dev_MoveRefused)
            told.append(m.p7 ? QString::fromLatin1(m.p7) : QStringLiteral("(none)"));
    });
    int login = 0;
    const long id = session.addDevice(devsim.address(1), devsim.port(), "", &login);
    ASSERT_EQ(login, 1);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pin"));
        db.setDatabaseName(session.folder().path() + QStringLiteral("/data/client.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.prepare(QStringLiteral("UPDATE device_keys SET public_key = ? WHERE device_id = ?")));
        query.addBindValue(QByteArray(32, '\x5a'));
        query.addBindValue(qlonglong(id));
        ASSERT_TRUE(query.exec());
        ASSERT_EQ(query.numRowsAffected(), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pin"));
    LinkLog log;
    const quint16 port = tarvik::test::unusedPort();
    const QString from = QStringLiteral("127.0.0.1:%1").arg(devsim.port());
    const QString to = QStringLiteral("127.0.0.1:%1").arg(port);

    EXPECT_EQ(PortPaths[0].change(session, id, devsim.address(1), "admin", port), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 20000)) << qPrintable(log.lines(id).join('\n'));
    session.processEvents(500);
    EXPECT_EQ(told, QStringList{from + QLatin1Char('\n') + to});
    EXPECT_TRUE(storedPlace(id).startsWith(from + QLatin1Char(' '))) << qPrintable(storedPlace(id));
    const QVector<Tulmo_LogInfo> entries = localLog(session.folder().path());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(logText(entries[0]),
              QStringLiteral("refused: %1 -> %2, the device took this TCP port: not the pinned key").arg(from, to));
    EXPECT_EQ(log.lines(QStringLiteral("device %1: the device key of %2 has changed").arg(id).arg(to)).size(), 1)
        << "one trial, not made again";
    EXPECT_TRUE(log.lines(QStringLiteral("device %1: login refused").arg(id)).isEmpty()) << "no proof was sent";
    EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_Moved).isEmpty());
    char pinned[64] = {};
    char shown[64] = {};
    EXPECT_EQ(Tulmo_Client_GetChangedDeviceKey(id, pinned, shown, sizeof pinned), Tulmo_Err_DeviceNotExist);
}

// Where nothing answers at the new port yet (a recorder restarting its network; here a forwarded
// address whose forward for the new port comes later), the device is looked for there again until
// it answers. A device reached through such an address keeps it and takes the new port.
TEST(TcpPortChangeTest, ADeviceNotAnsweringAtItsNewPortYetIsLookedForThereAgain)
{
    Devsim devsim(Devsim::withoutVideo());
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    LoopbackRelay forward(devsim.address(1), devsim.port(), QStringLiteral("127.0.0.4"));
    ASSERT_TRUE(forward.start());
    CTulmoSession session(linkConfig("127.0.0.1", devsim.port()));
    ASSERT_EQ(session.loginAdmin(), 1);
    MovesTold moves(session);
    int login = 0;
    const long id = session.addDevice(forward.address(), forward.port(), "", &login);
    ASSERT_EQ(login, 1);
    LinkLog log;
    const quint16 port = tarvik::test::unusedPort();
    const QString to = QStringLiteral("127.0.0.4:%1").arg(port);

    EXPECT_EQ(PortPaths[0].change(session, id, devsim.address(1), "admin", port), 1);
    const QString again = QStringLiteral("device %1: nothing answers at %2 yet").arg(id).arg(to);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines(again).size() >= 2; }, 20000))
        << qPrintable(log.lines(id).join('\n'));
    EXPECT_TRUE(storedPlace(id).startsWith(QStringLiteral("127.0.0.4:%1 ").arg(forward.port())));
    EXPECT_TRUE(moves.places.isEmpty());

    LoopbackRelay forwardNew(devsim.address(1), port, QStringLiteral("127.0.0.4"));
    ASSERT_TRUE(forwardNew.start(port));
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedPlace(id) == to + QStringLiteral(" online 1"); }, 20000))
        << qPrintable(storedPlace(id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !moves.places.isEmpty(); }, 5000));
    EXPECT_EQ(moves.places, QStringList{QStringLiteral("127.0.0.4:%1\n%2").arg(forward.port()).arg(to)});
    EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused).isEmpty());
}

// A recorder that reboots to apply a new TCP port may take minutes. While neither of its places
// answers, both are tried at the reconnect interval, however long that takes (here the library's
// clock moves two minutes ahead), and the device is followed to the one that answers with its
// pinned key: the new port once the forward for it comes, or the stored one where the device
// answers there again. The outcome is told once, and the other place is not tried any more;
// logged in or out.
TEST(TcpPortChangeTest, ADeviceIsFollowedToWhicheverOfItsPortsAnswersFirstHoweverLate)
{
    const struct
    {
        const char *what;
        bool loggedIn;
        bool atNewPort;
    } cases[] = {
        {"logged in, back at its new port", true, true},
        {"logged out, back at its new port", false, true},
        {"logged in, back at its stored port", true, false},
        {"logged out, back at its stored port", false, false},
    };
    for (const auto &c : cases) {
        Devsim devsim(Devsim::withoutVideo());
        ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
        auto forward = std::make_unique<LoopbackRelay>(devsim.address(1), devsim.port(), QStringLiteral("127.0.0.4"));
        ASSERT_TRUE(forward->start());
        const quint16 storedPort = forward->port();
        CTulmoSession session(linkConfig("127.0.0.1", devsim.port()));
        ASSERT_EQ(session.loginAdmin(), 1);
        MovesTold moves(session);
        int login = 0;
        const long id = session.addDevice(forward->address(), storedPort, "", &login);
        ASSERT_EQ(login, 1) << c.what;
        LinkLog log;
        const quint16 port = tarvik::test::unusedPort();
        const QString from = QStringLiteral("127.0.0.4:%1").arg(storedPort);
        const QString to = QStringLiteral("127.0.0.4:%1").arg(port);

        EXPECT_EQ(PortPaths[0].change(session, id, devsim.address(1), "admin", port), 1) << c.what;
        if (!c.loggedIn)
            ASSERT_EQ(Tulmo_Client_DeviceLoginOrLogout(id, 0), 1);
        const QString again = QStringLiteral("device %1: nothing answers at %2 yet").arg(id).arg(to);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines(again).size() >= 2; }, 20000))
            << c.what << "\n" << qPrintable(log.lines(id).join('\n'));
        ASSERT_EQ(TulmoTest_AdvanceSteadyClock(2 * 60 * 1000), 1);
        const int tried = log.lines(again).size();
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines(again).size() >= tried + 3; }, 20000))
            << c.what << ": still looked for at the new port\n" << qPrintable(log.lines(id).join('\n'));
        EXPECT_TRUE(moves.places.isEmpty()) << c.what;
        EXPECT_TRUE(moves.stays.isEmpty()) << c.what;
        EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused).isEmpty()) << c.what;
        EXPECT_TRUE(storedPlace(id).startsWith(from + QLatin1Char(' '))) << c.what;

        std::unique_ptr<LoopbackRelay> forwardNew;
        if (c.atNewPort) {
            forwardNew = std::make_unique<LoopbackRelay>(devsim.address(1), port, QStringLiteral("127.0.0.4"));
            ASSERT_TRUE(forwardNew->start(port)) << c.what;
            ASSERT_TRUE(QTest::qWaitFor([&] { return storedPlace(id) == to + QStringLiteral(" online 1"); }, 20000))
                << c.what << ": " << qPrintable(storedPlace(id));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !moves.places.isEmpty(); }, 5000)) << c.what;
        } else {
            // The forward of the stored port leads to the device again, at whatever port it listens.
            forward.reset();
            forward = std::make_unique<LoopbackRelay>(devsim.address(1), port, QStringLiteral("127.0.0.4"));
            ASSERT_TRUE(forward->start(storedPort)) << c.what;
            ASSERT_TRUE(QTest::qWaitFor([&] { return !moves.stays.isEmpty(); }, 20000))
                << c.what << "\n" << qPrintable(log.lines(id).join('\n'));
            EXPECT_EQ(localLog(session.folder().path()).value(0).text,
                      QStringLiteral("refused: %1 -> %2, the device took this TCP port: it answers at %1 again")
                          .arg(from, to))
                << c.what;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return storedPlace(id) == from + (c.loggedIn ? QStringLiteral(" online 1") : QStringLiteral(" online 0")); },
                10000))
                << c.what << ": " << qPrintable(storedPlace(id));
        }
        const int triedAtEnd = log.lines(again).size();
        session.processEvents(1500);
        EXPECT_EQ(log.lines(again).size(), triedAtEnd) << c.what << ": the other place is not tried any more";
        EXPECT_EQ(moves.places, c.atNewPort ? QStringList{from + QLatin1Char('\n') + to} : QStringList()) << c.what;
        EXPECT_EQ(moves.stays, c.atNewPort ? QStringList() : QStringList{from + QLatin1Char('\n') + to}) << c.what;
        EXPECT_EQ(localLog(session.folder().path()).size(), 1) << c.what;
    }
}
