// Search, addresses, firmware upgrades, alarms, the device's own log and PTZ against real
// simulated recorders.
#include <QDateTime>
#include <cstring>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "CTulmoSession.h"
#include "DeviceConfigRecords.h"
#include "Devsim.h"
#include "LinkLog.h"
#include "LocalLog.h"
#include "TempAppFolder.h"
#include "TulmoTest.h"

using tarvik::test::Devsim;

namespace {

// Drives the client library against simulated recorders on loopback addresses, checking what its
// calls return and the messages it delivers afterwards. Most tests share a fixture that starts two
// recorders, opens a session logged in as admin and adds devices as needed; the two search-answer
// tests build their own set of recorders. Many calls only accept a request, with the outcome
// following as a message, so a test usually clears the recorded messages, makes the call, then
// runs the event loop until the expected message is there. Where the library must react to a
// recorder, the simulator is steered by text commands whose reply is compared with OK.
Devsim::Options twoDevices()
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    // Must stay the same as the password addOnline passes and the one the address and upgrade
    // tests rely on, or the logins fail.
    options.password = QStringLiteral("pw");
    return options;
}

// Every test gets fresh recorders, a fresh session and a fresh temporary directory, since gtest
// builds a new fixture object for each one.
class DeviceMaintenanceTest : public ::testing::Test
{
protected:
    // The recorders have to run first, because the port they listen on is written into the
    // configuration the session starts with. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override
    {
        ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
        session = std::make_unique<CTulmoSession>(CTulmoSession::fastLinkConfig(
            "[Search]\nTargets=127.0.0.1, 127.0.0.2\nPort=" + QByteArray::number(devsim.port()) + "\n"));
        ASSERT_EQ(session->loginAdmin(), 1);
    }

    // Adds recorder number index (from 1) with the right password and expects its login to
    // succeed. The check is an EXPECT because a function that returns a value cannot use ASSERT;
    // the id comes back even after a failure.
    long addOnline(int index)
    {
        int result = 0;
        const long id = session->addDevice(devsim.address(index), devsim.port(), "pw", &result);
        EXPECT_EQ(result, 1);
        return id;
    }

    // Runs one blocking search of 700 ms. Type 0 is the plain search; 1 is the one expected to
    // fill the IPv6 fields.
    QVector<Tulmo_LanDeviceInfo> search(bool includeAdded, int type = 0)
    {
        QVector<Tulmo_LanDeviceInfo> found(16);
        // Goes in as the room in the array, 16 entries, and comes out as the number of devices
        // found, which is what the resize below cuts the array to.
        int count = found.size();
        EXPECT_EQ(Tulmo_Client_SearchDevice(found.data(), &count, includeAdded, 700,
                                            static_cast<tagTulmo_SearchDeviceType>(type)),
                  1);
        found.resize(count);
        return found;
    }

    // Each call overwrites the same image.bin, so an image must no longer be needed when the next
    // one is written. The QFile closes on return, which flushes the content before the library
    // opens the path.
    QString imageFile(const QByteArray &content)
    {
        const QString path = files.filePath(QStringLiteral("image.bin"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }

    // The (stage, result) of the upgrade reports of a device, in order.
    QVector<QPair<int, int>> upgradeStages(long device) const
    {
        // The stage and result are plain integers carried in the pointer-sized fields p6 and p7,
        // hence the casts. Matching on the device keeps out reports of other devices and the end
        // of a batch, which carries device -1.
        QVector<QPair<int, int>> stages;
        for (const CDeliveredMessage &m : session->messages(Tulmo_Msg_Config, Tulmo_Cfg_UpgradeProgress)) {
            if (m.device == device)
                stages.append({int(reinterpret_cast<long>(m.p6)), int(reinterpret_cast<long>(m.p7))});
        }
        return stages;
    }

    // Members are destroyed in reverse order, so the session closes while the recorders it talks
    // to still exist. Keep devsim declared before session.
    Devsim devsim{twoDevices()};
    // A pointer, because the session can only be built in SetUp, once the recorders' port is
    // known.
    std::unique_ptr<CTulmoSession> session;
    QTemporaryDir files;
};

TEST_F(DeviceMaintenanceTest, SearchFindsBothDevicesOnTheListedAddressesOnly)
{
    QVector<Tulmo_LanDeviceInfo> found = search(true);
    ASSERT_EQ(found.size(), 2);
    // The test does not count on the order of the answers. Comparing as text is enough here, as
    // the two addresses differ only in their last digit.
    std::sort(found.begin(), found.end(),
              [](const Tulmo_LanDeviceInfo &a, const Tulmo_LanDeviceInfo &b) { return std::strcmp(a.ip, b.ip) < 0; });
    EXPECT_STREQ(found[0].ip, "127.0.0.1");
    EXPECT_STREQ(found[1].ip, "127.0.0.2");
    EXPECT_STREQ(found[1].serial, "TVRK51A002");
    EXPECT_EQ(found[1].tcpPort, devsim.port());

    Tulmo_LanDeviceInfo byKey;
    // A found device can be looked up again by its serial and MAC joined with an underscore; a key
    // that no search result has gives 0.
    ASSERT_EQ(Tulmo_Client_GetLanDeviceInfo(QString::fromLatin1(found[1].serial) + QLatin1Char('_')
                                                + QString::fromLatin1(found[1].mac),
                                            &byKey),
              1);
    EXPECT_STREQ(byKey.ip, "127.0.0.2");
    EXPECT_EQ(Tulmo_Client_GetLanDeviceInfo(QStringLiteral("nope_00"), &byKey), 0);

    addOnline(1);
    found = search(false);
    ASSERT_EQ(found.size(), 1) << "an added device is left out unless asked for";
    EXPECT_STREQ(found[0].ip, "127.0.0.2");
    found = search(true, 1);
    ASSERT_EQ(found.size(), 2);
    EXPECT_STRNE(found[0].ipv6Address, "") << "the IPv6 search fills the IPv6 fields";

    session->folder().writeFile(QStringLiteral("config.ini"),
                                "[Search]\nTargets=127.0.0.3\nPort=" + QByteArray::number(devsim.port()) + "\n");
    session->restart();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(search(true).isEmpty()) << "nothing answers at an address no device has";
    // 100 ms below the 700 ms asked for, as slack for timer precision; a search that gave up early
    // on silence would still fail.
    EXPECT_GE(clock.elapsed(), 600) << "the search waits out its time";
}

TEST_F(DeviceMaintenanceTest, AddressesChangeWithAndWithoutLogin)
{
    const QVector<Tulmo_LanDeviceInfo> found = search(true);
    ASSERT_EQ(found.size(), 2);
    const Tulmo_LanDeviceInfo &second = found[0].ip[8] == '2' ? found[0] : found[1];
    const QByteArray key = QByteArray(second.serial) + '_' + second.mac;
    // The device listens where it is told: a free port.
    const int newPort = tarvik::test::unusedPort();
    ASSERT_NE(newPort, 0);
    // The two refusals are told apart: a known key with a wrong password fails on the password, an
    // unknown key with the right password fails as a missing device. Both run before the real
    // change, while the recorder still has its first settings.
    EXPECT_EQ(Tulmo_Client_ModifyIPWithoutLogin(key.constData(), "127.0.0.2", newPort, "255.255.0.0", "127.0.0.1",
                                                "admin", "bad"),
              Tulmo_Err_InvalidPassword);
    EXPECT_EQ(Tulmo_Client_ModifyIPWithoutLogin("missing_key", "127.0.0.2", newPort, "255.0.0.0", "127.0.0.1",
                                                "admin", "pw"),
              Tulmo_Err_DeviceNotExist);
    // Address and gateway are loopback ones, so the recorder stays reachable; what changes is the
    // port and the netmask, and those are what the next search checks.
    ASSERT_EQ(Tulmo_Client_ModifyIPWithoutLogin(key.constData(), "127.0.0.2", newPort, "255.255.0.0", "127.0.0.1",
                                                "admin", "pw"),
              1);
    // The search itself still goes to the port in the configuration. Only the TCP port reported in
    // the answer is expected to be the new one.
    const QVector<Tulmo_LanDeviceInfo> again = search(true);
    bool seen = false;
    for (const Tulmo_LanDeviceInfo &d : again) {
        // Matched by serial, which the change leaves alone. Without the seen flag the test would
        // pass even if the recorder had vanished from the results.
        if (QByteArray(d.serial) == QByteArray(second.serial)) {
            seen = true;
            EXPECT_STREQ(d.netmask, "255.255.0.0");
            EXPECT_EQ(d.tcpPort, newPort);
        }
    }
    EXPECT_TRUE(seen);

    // Recorder 1 was not touched above, so it still listens on the port addOnline uses.
    const long device = addOnline(1);
    session->clearMessages();
    Tulmo_LanDeviceInfo automatic;
    std::memset(&automatic, 0, sizeof(automatic));
    // The call returns before the address is known and the library fills this structure later, so
    // it has to stay alive until the message has arrived.
    ASSERT_EQ(Tulmo_Client_GetAutoGetAddress(device, reinterpret_cast<char *>(&automatic)), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_AutoAddress, device));
    EXPECT_EQ(session->messages(Tulmo_Msg_Device, Tulmo_Dev_AutoAddress).first().p5, 1);
    EXPECT_STREQ(automatic.ip, "127.0.0.1") << "filled before 1/15 arrived";

    Tulmo_ModifyIPInfo change;
    std::memset(&change, 0, sizeof(change));
    change.device = automatic;
    std::strcpy(change.device.netmask, "255.255.255.0");
    std::strcpy(change.user, "admin");
    ASSERT_EQ(Tulmo_Client_ModifyDeviceIP(device, reinterpret_cast<char *>(&change)), 1);
    // The same buffer is changed before any result has come back, yet the first request is still
    // expected to succeed. So a request must not depend on the buffer after its call has returned.
    std::strcpy(change.device.ip, "not an address");
    ASSERT_EQ(Tulmo_Client_ModifyDeviceIP(device, reinterpret_cast<char *>(&change)), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_ModifyIPResult, device));
    // waitFor is satisfied by the first result; this gives the second one time to arrive before
    // the count is checked.
    session->processEvents(300);
    const QVector<CDeliveredMessage> results = session->messages(Tulmo_Msg_Device, Tulmo_Dev_ModifyIPResult);
    ASSERT_EQ(results.size(), 2);
    // Both calls returned 1, which only means accepted. The verdicts come as messages in the order
    // of the calls: the valid address first, then the text that is not an address.
    EXPECT_EQ(results[0].p5, 1);
    EXPECT_EQ(results[1].p5, Tulmo_Err_InvalidParam);
}

TEST_F(DeviceMaintenanceTest, AutomaticCorrectionMovesAKnownDeviceToWhereTheSearchFoundIt)
{
    // Added by serial alone, with no address, so the first login has nowhere to go and reports a
    // result of 0 or less.
    const long device = Tulmo_Client_AddDeviceByID("TVRK51A002", "admin", "pw", 0, "by serial", 0);
    ASSERT_GT(device, 0);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, device));
    EXPECT_LE(session->loginResults(device).last(), 0) << "no address to reach it at yet";
    search(true);
    Tulmo_DeviceInfo info;
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(device, &info), 1);
    EXPECT_STREQ(info.address, "") << "nothing moves while the correction is off";

    ASSERT_EQ(Tulmo_Client_EnableAutoModDeviceIP(1), 1);
    // Drops the result of the failed first login, so that the waits below look only at what
    // follows the second search.
    session->clearMessages();
    search(true);
    // It moves once a trial login there passed.
    EXPECT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_RecordChanged, device));
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(device, &info), 1);
    EXPECT_STREQ(info.address, "127.0.0.2");
    EXPECT_EQ(info.port, devsim.port());
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, device));
    EXPECT_EQ(session->loginResults(device).last(), 1);
}

// For the tests outside the fixture, which need other targets: the fast link settings plus a
// search section. Targets is a comma-separated list.
QByteArray searchConfig(const QByteArray &targets, quint16 port)
{
    return CTulmoSession::fastLinkConfig("[Search]\nTargets=" + targets + "\nPort=" + QByteArray::number(port) + "\n");
}

// The counterpart of the fixture's search for tests without it: IPv4, added devices included, 700
// ms, at most 16 results.
QVector<Tulmo_LanDeviceInfo> searchAll()
{
    QVector<Tulmo_LanDeviceInfo> found(16);
    int count = found.size();
    EXPECT_EQ(Tulmo_Client_SearchDevice(found.data(), &count, 1, 700, Tulmo_Search_IPv4), 1);
    found.resize(count);
    return found;
}

// An answer to the search speaks for the host that sent it: one that gives another address (here
// device 2 reports the address of device 1, as anyone could) is left out, with a line.
TEST(SearchAnswerTest, AnAnswerForAnotherAddressIsLeftOut)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    QByteArray network(int(sizeof(NET_CONFIG_INFO)), '\0');
    const char elsewhere[] = {127, 0, 0, 1};
    std::memcpy(network.data() + offsetof(NET_CONFIG_INFO, ip), elsewhere, 4);
    options.kept.append({2, 2, -1, network});
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    CTulmoSession session(searchConfig("127.0.0.1, 127.0.0.2", devsim.port()));
    // Has to exist before the search, since the line it is asked for below is written while the
    // answers come in.
    LinkLog log;
    const QVector<Tulmo_LanDeviceInfo> found = searchAll();
    ASSERT_EQ(found.size(), 1);
    EXPECT_STREQ(found[0].ip, "127.0.0.1");
    EXPECT_EQ(log.lines(QStringLiteral("a search answer from 127.0.0.2 gives the address 127.0.0.1: ignored")).size(), 1);
}

// With the automatic correction on, a device whose key is pinned moves only where a login passes
// that pin: a host that answers the search with its serial and an address of its own gets no move,
// no login and no question to trust its key; the device itself, found elsewhere, does move.
TEST(SearchAnswerTest, APinnedDeviceMovesOnlyWhereItsKeyIs)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 3;
    options.password = QStringLiteral("pw");
    // Devices 2 and 3 answer as device 1; device 2 shows device 1's key as well (device 1 moved).
    options.profiles[2].serial = options.profiles[3].serial = QStringLiteral("TVRK51A001");
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    // The host keys are files in the state directory, which survives the kill. The recorders are
    // stopped while the file is swapped, so that recorder 2 comes back with the other key.
    devsim.kill();
    const QString state = devsim.stateDir();
    // QFile::copy does not overwrite an existing file, so recorder 2's own key has to go first.
    ASSERT_TRUE(QFile::remove(state + QStringLiteral("/device-2/host.key")));
    ASSERT_TRUE(QFile::copy(state + QStringLiteral("/device-1/host.key"), state + QStringLiteral("/device-2/host.key")));
    ASSERT_TRUE(devsim.restart()) << qPrintable(devsim.error());
    // Frozen, recorder 2 stays silent in the first half. That leaves recorder 3, with the right
    // serial but a different key, as the only one to suggest a move.
    ASSERT_EQ(devsim.control(QStringLiteral("freeze 2")), QStringLiteral("OK"));   // not moved yet

    CTulmoSession session(searchConfig("127.0.0.1, 127.0.0.2, 127.0.0.3", devsim.port()));
    ASSERT_EQ(session.loginAdmin(), 1);
    int result = 0;
    // This first login is what pins the key of recorder 1; the trial logins later are measured
    // against it.
    const long id = session.addDevice(devsim.address(1), devsim.port(), "pw", &result);
    ASSERT_EQ(result, 1) << "its key is pinned";
    ASSERT_EQ(Tulmo_Client_EnableAutoModDeviceIP(1), 1);
    LinkLog log;
    session.clearMessages();
    // Asked for before the message can arrive, so that the record behind p6 is kept as bytes when
    // it is delivered and can be compared later.
    session.copyPayload(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused, int(sizeof(Tulmo_LogInfo)));
    Tulmo_DeviceInfo info;
    const auto stored = [&] {
        EXPECT_EQ(Tulmo_Client_GetDeviceInfo(id, &info), 1);
        return QStringLiteral("%1:%2 online %3").arg(QLatin1String(info.address)).arg(info.port).arg(info.online);
    };
    const QString port = QString::number(devsim.port());

    searchAll();
    const QString refused = QStringLiteral("device %1 stays at 127.0.0.1:%2: a search answer placed it at 127.0.0.3:%2")
                                .arg(id)
                                .arg(port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines(refused).size() == 1; }, 10000))
        << qPrintable(log.lines(id).join('\n'));
    // The checks below are about things that must not happen, so they first get a moment in which
    // they could.
    session.processEvents(300);
    EXPECT_EQ(stored(), QStringLiteral("127.0.0.1:%1 online 1").arg(port));
    EXPECT_TRUE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_Disconnected).isEmpty());
    EXPECT_TRUE(session.loginResults(id).isEmpty()) << "no login was reported";
    char pinned[64] = {};
    char shown[64] = {};
    // DeviceNotExist is the answer when no changed key is waiting for a decision on this device,
    // although the id itself is valid.
    EXPECT_EQ(Tulmo_Client_GetChangedDeviceKey(id, pinned, shown, sizeof pinned), Tulmo_Err_DeviceNotExist)
        << "nobody is asked to trust the other key";
    EXPECT_EQ(log.lines(QStringLiteral("Trust the new key")).size(), 0);
    // Exactly one entry so far, the refusal. The second half counts on this: there the move has to
    // be entry number two.
    const QVector<Tulmo_LogInfo> entries = localLog(session.folder().path());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].subType, 26);
    EXPECT_EQ(entries[0].deviceId, id);
    EXPECT_TRUE(QByteArray(entries[0].text).contains("127.0.0.3:" + port.toLatin1())) << entries[0].text;
    // The message is waited for separately, because the log entry may be there before the event
    // loop has delivered it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.messages(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused).isEmpty(); }, 5000))
        << "the program is told, for its client log";
    const auto told = session.messages(Tulmo_Msg_Device, Tulmo_Dev_MoveRefused);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().device, id);
    ASSERT_EQ(told.first().payload6.size(), int(sizeof(Tulmo_LogInfo)));
    // Compares every byte of the structure, so the delivered record and the logged one must agree
    // in all fields, unused space included.
    EXPECT_EQ(std::memcmp(told.first().payload6.constData(), &entries[0], sizeof(Tulmo_LogInfo)), 0)
        << "the same record as the library's own log";

    // Now the device itself left its address and answers from another: the login there passes
    // the pin, once its own session found the old address silent.
    ASSERT_EQ(devsim.control(QStringLiteral("freeze 1")), QStringLiteral("OK"));
    // The roles are swapped: recorder 1 is silent, recorder 2, holding the pinned key, answers,
    // and recorder 3 is silenced so that no second refusal mixes in.
    ASSERT_EQ(devsim.control(QStringLiteral("thaw 2")), QStringLiteral("OK"));
    ASSERT_EQ(devsim.control(QStringLiteral("freeze 3")), QStringLiteral("OK"));
    searchAll();
    // The messages were not cleared since loginResults was found empty, so a 1 can only come from
    // the login at the new address. The long limit leaves time for the session to notice that the
    // old address is silent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.loginResults(id).contains(1); }, 20000));
    EXPECT_EQ(stored(), QStringLiteral("127.0.0.2:%1 online 1").arg(port));
    EXPECT_FALSE(session.messages(Tulmo_Msg_Device, Tulmo_Dev_RecordChanged).isEmpty());
    const QVector<Tulmo_LogInfo> after = localLog(session.folder().path());
    ASSERT_EQ(after.size(), 2) << "no refusal this time, the move itself";
    EXPECT_TRUE(QByteArray(after[1].text).startsWith("moved: 127.0.0.1:" + port.toLatin1() + " -> 127.0.0.2:" + port.toLatin1()))
        << after[1].text;
}

TEST_F(DeviceMaintenanceTest, UpgradeReportsItsStagesThenTheDeviceComesBack)
{
    const long device = addOnline(1);
    QByteArray image = "TVRKFW";
    image.append(QByteArray(1200 * 1024, '\x42'));   // more than two chunks
    // Not const, because the library takes the path as a plain char pointer together with its
    // length.
    QByteArray path = imageFile(image).toLocal8Bit();
    session->clearMessages();
    ASSERT_EQ(Tulmo_Client_StartDeviceUpgrade(device, path.data(), path.size(), 0), 1);
    // Recorder 1 was already logged in and the messages were cleared, so this login result is the
    // one after its reboot, and the whole upgrade lies before it.
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, device, 15000));
    const QVector<QPair<int, int>> stages = upgradeStages(device);
    ASSERT_GE(stages.size(), 5);
    // The first number of a pair is the stage: 2 started, 4 sending, 5 upgrading, 1 succeeded, 0
    // failed. The second holds 1 on success or the error code on failure.
    EXPECT_EQ(stages.first().first, 2) << "started";
    EXPECT_EQ(stages.last(), qMakePair(1, 1)) << "succeeded";
    EXPECT_TRUE(stages.contains(qMakePair(4, 0))) << "sending data";
    EXPECT_TRUE(stages.contains(qMakePair(5, 0))) << "upgrading";
    EXPECT_FALSE(session->messages(Tulmo_Msg_Device, Tulmo_Dev_Disconnected).isEmpty()) << "then it rebooted";
    for (const CDeliveredMessage &m : session->messages(Tulmo_Msg_Config, Tulmo_Cfg_UpgradeProgress))
        EXPECT_EQ(m.p4, 0) << "a single upgrade";

    struct Case
    {
        const char *what;
        QByteArray path;
        int result;
    };
    // imageFile replaces the good image while this array is built, which is fine because the first
    // upgrade is over. missing.bin is never created.
    const Case failures[] = {
        {"no such file", files.filePath(QStringLiteral("missing.bin")).toLocal8Bit(), -10008},
        {"not an image", imageFile("garbage").toLocal8Bit(), -11805},
    };
    for (const Case &c : failures) {
        session->clearMessages();
        QByteArray p = c.path;
        // Even a path that does not exist is accepted with 1; the error comes only as a stage 0
        // report with its code.
        ASSERT_EQ(Tulmo_Client_StartDeviceUpgrade(device, p.data(), p.size(), 0), 1);
        QElapsedTimer clock;
        clock.start();
        // Stages of 2 and up are progress, 0 and 1 are final, so the loop ends at the first final
        // report or after five seconds.
        while (clock.elapsed() < 5000 && (upgradeStages(device).isEmpty() || upgradeStages(device).last().first >= 2))
            session->processEvents(50);
        ASSERT_FALSE(upgradeStages(device).isEmpty()) << c.what;
        EXPECT_EQ(upgradeStages(device).last(), qMakePair(0, c.result)) << c.what;
    }
}

TEST_F(DeviceMaintenanceTest, BatchUpgradeGoesThroughEveryDevice)
{
    // The braces are evaluated from left to right, so recorder 1 is added before recorder 2. The
    // id 999 belongs to no device and stands last.
    long devices[] = {addOnline(1), addOnline(2), 999};
    QByteArray path = imageFile("TVRKFW small image").toLocal8Bit();
    session->clearMessages();
    ASSERT_EQ(Tulmo_Client_StartDeviceBatchUpgrade(path.data(), path.size(), devices, 3), 1);
    // A report with device -1 closes the batch, after the reports of the single devices.
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Config, Tulmo_Cfg_UpgradeProgress, -1, 20000)) << "the end of the batch";
    EXPECT_EQ(upgradeStages(devices[0]).last(), qMakePair(1, 1));
    EXPECT_EQ(upgradeStages(devices[1]).last(), qMakePair(1, 1));
    EXPECT_EQ(upgradeStages(999).last(), qMakePair(0, -1)) << "an unknown device fails alone";
    const CDeliveredMessage end = session->messages(Tulmo_Msg_Config, Tulmo_Cfg_UpgradeProgress).last();
    EXPECT_EQ(end.device, -1);
    // In the closing report p7 is the number of successes: three devices were listed, 999 failed,
    // so 2.
    EXPECT_EQ(int(reinterpret_cast<long>(end.p7)), 2) << "two devices upgraded";
    // p4 tells batch reports (2) from those of a single upgrade (0), and the closing report
    // carries it as well.
    for (const CDeliveredMessage &m : session->messages(Tulmo_Msg_Config, Tulmo_Cfg_UpgradeProgress))
        EXPECT_EQ(m.p4, 2);
    // An empty list is refused by the return value at once, so there is no report to wait for.
    EXPECT_EQ(Tulmo_Client_StartDeviceBatchUpgrade(path.data(), path.size(), devices, 0), Tulmo_Err_InvalidParam);
}

TEST_F(DeviceMaintenanceTest, AlarmsArriveAsKindEight)
{
    const long device = addOnline(2);
    session->clearMessages();
    // A motion alarm starts (0) and a video loss ends (1), as the device sends them.
    ASSERT_EQ(devsim.control(QStringLiteral("alarm 2 2 3 0")), QStringLiteral("OK"));
    ASSERT_EQ(devsim.control(QStringLiteral("alarm 2 0 1 1")), QStringLiteral("OK"));
    // Waits for the video loss, which was raised second; the motion alarm has then been delivered
    // already and can be read without a wait of its own.
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Alarm, 0, device));
    const QVector<CDeliveredMessage> motion = session->messages(Tulmo_Msg_Alarm, 2);
    ASSERT_EQ(motion.size(), 1);
    EXPECT_EQ(motion[0].device, device);
    EXPECT_EQ(motion[0].p4, 3);
    // p5 is the time of the alarm in seconds since the epoch. A minute of difference to this
    // machine's clock is allowed.
    EXPECT_LT(qAbs(qint64(motion[0].p5) - QDateTime::currentSecsSinceEpoch()), 60);
    EXPECT_EQ(int(reinterpret_cast<long>(motion[0].p6)), 0);
    EXPECT_EQ(int(reinterpret_cast<long>(session->messages(Tulmo_Msg_Alarm, 0).first().p6)), 1);
}

// Alarms that come faster than the interface takes them: while one waits for delivery its exact
// repeats are merged into it and counted; any other alarm, however alike, keeps its own message.
TEST_F(DeviceMaintenanceTest, RepeatsOfAWaitingAlarmAreMergedIntoItAndCounted)
{
    const long device = addOnline(1);
    session->clearMessages();
    struct Raised
    {
        const char *command;   // kind channel status
        int times;
    };
    // 74 alarms in all, but only four distinct ones. The last group repeats the first, which is
    // still waiting, so the five join the 40 and no fifth message appears.
    const Raised raised[] = {
        {"alarm 1 1 0 1", 40}, {"alarm 1 1 1 1", 25}, {"alarm 1 1 0 0", 1}, {"alarm 1 2 0 0", 3}, {"alarm 1 1 0 1", 5},
    };
    // Nothing is delivered meanwhile: this thread neither runs its event loop here nor below,
    // where a slow answer keeps it until every alarm has reached the library.
    for (const Raised &r : raised) {
        for (int i = 0; i < r.times; ++i)
            ASSERT_EQ(devsim.control(QString::fromLatin1(r.command)), QStringLiteral("OK"));
    }
    // The recorder now answers a second late, and the configuration call below blocks this thread
    // for that time. What the call reads does not matter.
    ASSERT_EQ(devsim.control(QStringLiteral("delay 1 1000")), QStringLiteral("OK"));
    char record[219] = {};
    ASSERT_EQ(Tulmo_Client_GetDeviceConfig_V2(device, -1, 0, record, sizeof(record), -1), 1);

    struct Delivered
    {
        int kind, channel, status;
        unsigned long count;
    };
    // Merged alarms keep the place of their first occurrence: 40 + 5 = 45 for channel 0 leads,
    // although its last five were raised at the very end.
    const Delivered expected[] = {{1, 0, 1, 45}, {1, 1, 1, 25}, {1, 0, 0, 1}, {2, 0, 0, 3}};
    // Takes alarms of every kind in delivery order; asking for one kind at a time would lose the
    // order between kinds 1 and 2.
    const auto alarms = [&] {
        QVector<CDeliveredMessage> all;
        for (const CDeliveredMessage &m : session->messages())
            if (m.kind == Tulmo_Msg_Alarm)
                all.append(m);
        return all;
    };
    session->processEvents(200);
    // Kind 2 is the last message expected, so the other three are in by then; the short run after
    // it would show any surplus message.
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Alarm, 2, device, 5000));
    session->processEvents(200);
    const QVector<CDeliveredMessage> got = alarms();
    ASSERT_EQ(got.size(), int(std::size(expected)));
    for (int i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].sub, expected[i].kind);
        EXPECT_EQ(got[i].p4, expected[i].channel);
        EXPECT_EQ(int(reinterpret_cast<long>(got[i].p6)), expected[i].status);
        EXPECT_EQ(got[i].p8, expected[i].count) << "in the order each first came, counting its repeats";
    }

    // Once delivered, the next repeat is an alarm of its own again.
    session->clearMessages();
    // The waiting entry ended with its delivery, so the count starts at 1 again instead of going
    // on from 45.
    ASSERT_EQ(devsim.control(QStringLiteral("alarm 1 1 0 1")), QStringLiteral("OK"));
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Alarm, 1, device, 5000));
    EXPECT_EQ(alarms().first().p8, 1u);
}

// More different alarms than may wait: the oldest go, the newest are delivered in the order they
// came, eight a round at most, and the first delivered one counts the dropped in p7.
TEST_F(DeviceMaintenanceTest, AFloodOfDifferentAlarmsKeepsTheNewestAndCountsTheDropped)
{
    const long device = addOnline(1);
    session->clearMessages();
    // The flood command takes a rate per second and a length in ms: 300000 a second for 1 ms gives
    // 300 alarms. With room for 256, the oldest 44 have to go.
    constexpr int raised = 300;
    constexpr int kept = 256;
    constexpr int inputs = 4;
    // The device's own flood of distinct alarms, all in its first turn: the n-th on input n % 4
    // with status n / 4. Nothing is delivered meanwhile (see above).
    ASSERT_EQ(devsim.control(QStringLiteral("flood 1 %1 1 distinct").arg(raised * 1000)), QStringLiteral("OK"));
    ASSERT_EQ(devsim.control(QStringLiteral("delay 1 1000")), QStringLiteral("OK"));
    char record[219] = {};
    ASSERT_EQ(Tulmo_Client_GetDeviceConfig_V2(device, -1, 0, record, sizeof(record), -1), 1);

    QVector<CDeliveredMessage> got;
    QElapsedTimer waited;
    waited.start();
    // The 256 messages come in small rounds, so the loop collects until all are there or 20 s have
    // passed; the extra run afterwards would show one too many.
    while (got.size() < kept && waited.elapsed() < 20000) {
        session->processEvents(50);
        got = session->messages(Tulmo_Msg_Alarm, 1);
    }
    session->processEvents(200);
    got = session->messages(Tulmo_Msg_Alarm, 1);
    ASSERT_EQ(got.size(), kept);
    for (int i = 0; i < kept; ++i) {
        SCOPED_TRACE(i);
        // For i = 0 this is 300 - 256 = 44, so input 0 with status 11, and p7 holds the 44
        // dropped. For i = 255 it is 299, input 3 with status 74.
        const int n = raised - kept + i; // the newest, oldest first
        EXPECT_EQ(got[i].p4, n % inputs);
        EXPECT_EQ(int(reinterpret_cast<long>(got[i].p6)), n / inputs);
        EXPECT_EQ(got[i].p8, 1u);
        EXPECT_EQ(reinterpret_cast<long>(got[i].p7), i == 0 ? long(raised - kept) : 0L);
    }
    // Rounds at least 40 ms apart, eight alarms each at most. The stamps are taken at delivery,
    // after a round began: only a late first one could shorten the span, by a round at most.
    constexpr int rounds = kept / 8;
    // 256 / 8 gives 32 rounds with 31 gaps between them. One gap is allowed for a late first
    // stamp, which leaves 30 * 40 ms = 1.2 s as the least span.
    EXPECT_GE(got.last().atUs - got.first().atUs, qint64(rounds - 2) * 40000);
}

// Floods from the device's own flood: every alarm the device raised is either delivered (with its
// merged repeats) or counted as dropped, and the counts come once a second while the flood lasts.
TEST_F(DeviceMaintenanceTest, EveryAlarmOfAFloodIsDeliveredMergedOrCountedDropped)
{
    struct Flood
    {
        const char *kind;
        int rate;
        int ms;
        bool drops;
    };
    // Each flood raises 20000 * 2500 / 1000 = 50000 alarms. Distinct ones overflow the queue and
    // must show drops; repeats merge into a waiting alarm, so none may be dropped.
    const Flood floods[] = {{"distinct", 20000, 2500, true}, {"repeat", 20000, 2500, false}};
    addOnline(1);
    for (const Flood &f : floods) {
        SCOPED_TRACE(f.kind);
        session->clearMessages();
        ASSERT_EQ(devsim.control(QStringLiteral("flood 1 %1 %2 %3").arg(f.rate).arg(f.ms).arg(f.kind)),
                  QStringLiteral("OK"));
        const qint64 total = qint64(f.rate) * f.ms / 1000;
        qint64 delivered = 0, dropped = 0;
        QVector<qint64> reports; // when the dropped counts came
        QElapsedTimer waited;
        waited.start();
        while (delivered + dropped < total && waited.elapsed() < 30000) {
            session->processEvents(50);
            // messages() returns everything since the last clear, so the sums start from zero on
            // each pass; adding on would count earlier messages again.
            delivered = dropped = 0;
            reports.clear();
            for (const CDeliveredMessage &m : session->messages(Tulmo_Msg_Alarm, 1)) {
                delivered += qint64(m.p8);
                // p7 holds the alarms dropped since the last such report, and is 0 on messages
                // that report none.
                if (const long d = reinterpret_cast<long>(m.p7); d > 0) {
                    dropped += d;
                    reports << m.atUs;
                }
            }
        }
        // The loop ends once the total is reached, so this equality also catches alarms counted
        // twice.
        EXPECT_EQ(delivered + dropped, total) << delivered << " delivered, " << dropped << " dropped";
        EXPECT_EQ(dropped > 0, f.drops);
        // The last report comes when the queue runs empty; the others once a second at most, so
        // they span as many seconds, less a late delivery of the first (a round at most).
        if (reports.size() > 2)
            EXPECT_GE(reports[reports.size() - 2] - reports.first(), qint64(reports.size() - 2) * 1000000 - 40000)
                << reports.size() << " reports";
    }
}

// An alarm for a channel the device does not have (it has four channels and four alarm inputs)
// is refused with a line; -1 stands for the whole device.
TEST_F(DeviceMaintenanceTest, AnAlarmForAChannelTheDeviceDoesNotHaveIsRefused)
{
    struct ChannelCase
    {
        int channel;
        bool delivered;
    };
    // Channels 0 to 3 and -1 pass. Of the three refused ones, 4 comes first, which decides the
    // line checked at the end.
    const ChannelCase cases[] = {{0, true}, {3, true}, {-1, true}, {4, false}, {325000, false}, {-2, false}};
    // Static, because a Qt message handler is a plain function pointer and its lambda cannot
    // capture. The lock is needed as Qt may call the handler from any thread that logs.
    static QMutex linesLock;
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        QMutexLocker lock(&linesLock);
        lines << text;
    });
    addOnline(1);
    session->clearMessages();
    // Motion alarms starting, then one of channel 0 ending, which comes last.
    for (const ChannelCase &c : cases)
        ASSERT_EQ(devsim.control(QStringLiteral("alarm 1 2 %1 0").arg(c.channel)), QStringLiteral("OK"));
    // Status 1 appears nowhere else here, so this alarm marks the end: once it is delivered, the
    // earlier ones have been delivered or refused.
    ASSERT_EQ(devsim.control(QStringLiteral("alarm 1 2 0 1")), QStringLiteral("OK"));
    bool last = false;
    for (int waited = 0; !last && waited < 100; ++waited) {
        session->processEvents(50);
        for (const CDeliveredMessage &m : session->messages(Tulmo_Msg_Alarm, 2))
            last = last || (m.p4 == 0 && reinterpret_cast<long>(m.p6) == 1);
    }
    // Put back before the ASSERT_TRUE below, since a failure there leaves the test at once.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(last);
    // Only starting alarms (status 0) count; otherwise the end marker would make channel 0 look
    // delivered even if its first alarm was lost.
    QSet<int> delivered;
    for (const CDeliveredMessage &m : session->messages(Tulmo_Msg_Alarm, 2))
        if (reinterpret_cast<long>(m.p6) == 0)
            delivered << int(m.p4);
    for (const ChannelCase &c : cases)
        EXPECT_EQ(delivered.contains(c.channel), c.delivered) << "channel " << c.channel;
    QMutexLocker lock(&linesLock);
    const QStringList refused = lines.filter(QStringLiteral("refused"));
    // Three alarms are refused within the same second, but only the first of them, for channel 4,
    // gets a line.
    ASSERT_EQ(refused.size(), 1) << "one line a second at most: " << qPrintable(lines.join('\n'));
    EXPECT_TRUE(refused[0].contains(QStringLiteral("channel 4 refused"))) << qPrintable(refused[0]);
}

TEST_F(DeviceMaintenanceTest, DeviceLogIsSearchedPagedAndCleared)
{
    const long device = addOnline(1);
    Tulmo_DeviceInfo info;
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(device, &info), 1);
    // The log calls take the device's name instead of its id.
    const QString name = QString::fromLocal8Bit(info.name);
    // Together with the login entry this makes 71 entries, which is one full page of 64 and one of
    // 7.
    for (int i = 0; i < 70; ++i)
        ASSERT_EQ(devsim.control(QStringLiteral("alarm 1 1 0 1")), QStringLiteral("OK"));
    session->copyPayload(Tulmo_Msg_Device, Tulmo_Dev_LogRow, int(sizeof(Tulmo_LogInfo)));
    // An hour to each side of now, so that small clock differences do not push entries out of the
    // range.
    const unsigned int from = unsigned(QDateTime::currentSecsSinceEpoch() - 3600);
    const unsigned int to = unsigned(QDateTime::currentSecsSinceEpoch() + 3600);

    struct Page
    {
        int step;
        int rows;
        int previous;
        int next;
    };
    // Step 0 asks for the first page, 2 for the next and 1 for the previous. Steps are relative to
    // the page before, so the order matters; previous and next tell whether there is a page on
    // that side.
    for (const Page page : {Page{0, 64, 0, 1}, Page{2, 7, 1, 0}, Page{1, 64, 0, 1}}) {
        session->clearMessages();
        ASSERT_EQ(Tulmo_Client_QueryDeviceLogInfo(name, 0, 0, from, to, page.step), 1);
        // The paging message closes a page: its rows have all been delivered by then and can be
        // counted right away.
        ASSERT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_LogPaging, device));
        EXPECT_EQ(session->messages(Tulmo_Msg_Device, Tulmo_Dev_LogRow).size(), page.rows) << page.step;
        const CDeliveredMessage paging = session->messages(Tulmo_Msg_Device, Tulmo_Dev_LogPaging).first();
        EXPECT_EQ(paging.p4, page.previous) << page.step;
        EXPECT_EQ(paging.p5, page.next) << page.step;
    }
    Tulmo_LogInfo row;
    // Reads from the last step, which went back to the first page, so its first row is the oldest
    // entry of the log.
    std::memcpy(&row, session->messages(Tulmo_Msg_Device, Tulmo_Dev_LogRow).first().payload6.constData(), sizeof(row));
    EXPECT_EQ(row.subType, 6) << "the login comes first";
    EXPECT_STREQ(row.deviceName, "admin") << "the user of the entry";

    session->clearMessages();
    ASSERT_EQ(Tulmo_Client_ClearDevLog(name), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_ClearLogResult, device));
    EXPECT_EQ(session->messages(Tulmo_Msg_Device, Tulmo_Dev_ClearLogResult).first().p5, 1);
    session->clearMessages();
    // The 4 narrows the query to alarm entries. Clearing removed them, and an empty result still
    // delivers one row, with p5 = 0.
    ASSERT_EQ(Tulmo_Client_QueryDeviceLogInfo(name, 0, 4, from, to, 0), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_LogPaging, device));
    const QVector<CDeliveredMessage> rows = session->messages(Tulmo_Msg_Device, Tulmo_Dev_LogRow);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].p5, 0) << "no alarm entries are left";
    EXPECT_EQ(Tulmo_Client_QueryDeviceLogInfo(QStringLiteral("no such device"), 0, 0, from, to, 0),
              Tulmo_Err_DeviceNotExist);
}

TEST_F(DeviceMaintenanceTest, PtzCommandsReachTheChannelOfTheWindow)
{
    const long device = addOnline(1);
    // Has to run before the window is bound: window 5 shows nothing yet, so the command is refused
    // at once.
    EXPECT_EQ(Tulmo_Client_SendPTZCommand(5, 0, 5, 0), Tulmo_Err_InvalidParam) << "a window that shows nothing";
    TulmoTest_BindWindow(5, device, 2, 0);
    struct Step
    {
        int command;
        int speed;
        int param;
        int result;
    };
    // The tour parameter packs three numbers: tour 1 in the lowest byte, preset 7 in the next, 15
    // seconds above. Preset 7 is stored after the move right, so going back to it at the end also
    // undoes the move up.
    const Step steps[] = {
        {3, 4, 0, 1},                  // right, press
        {3, 4, 1, 1},                  // right, release
        {17, 5, 7, 1},                 // set preset 7 here
        {0, 6, 0, 1},                  // up
        {19, 5, 8, -1},                // go to a preset that does not exist
        {26, 5, 1 | 7 << 8 | 15 << 16, 1},   // tour 1 visits preset 7 for 15 s
        {28, 5, 1, 1},                 // start tour 1
        {19, 5, 7, 1},                 // back to preset 7
        {99, 5, 0, Tulmo_Err_NotSupported},
    };
    session->clearMessages();
    // Each call returns 1, even for the missing preset and the unknown command 99; their errors
    // come only in the result messages, one per command and in order.
    for (const Step &s : steps)
        ASSERT_EQ(Tulmo_Client_SendPTZCommand(5, s.command, s.speed, s.param), 1);
    QElapsedTimer clock;
    clock.start();
    while (session->messages(Tulmo_Msg_Window, Tulmo_Wnd_PtzResult).size() < int(std::size(steps))
           && clock.elapsed() < 5000)
        session->processEvents(20);
    const QVector<CDeliveredMessage> results = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_PtzResult);
    ASSERT_EQ(results.size(), int(std::size(steps)));
    for (int i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].p4, 2);
        EXPECT_EQ(results[i].p5, steps[i].result) << "step " << i;
    }
    // The pan of 4 comes from the one press at speed 4, and tilt is 0 again because the return to
    // preset 7 undid the upward move.
    EXPECT_EQ(devsim.control(QStringLiteral("ptz 1 2")),
              QStringLiteral("OK pan=4 tilt=0 zoom=0 presets=7 tours=1:7/15 running=1"));
}

TEST_F(DeviceMaintenanceTest, PtzByChannelSteersThatChannelWhateverTheWindowsShow)
{
    const long first = addOnline(1);
    const long second = addOnline(2);
    // The window of the same number shows another device: the command must not go there.
    TulmoTest_BindWindow(1, first, 1, 0);
    session->clearMessages();
    // Here 1 is the channel number on the second device, not the window bound to the first device
    // above.
    ASSERT_EQ(Tulmo_Client_SendPTZCommandByChannel(second, 1, 3, 4, 0), 1);   // right, press
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_PtzResult, second));
    const CDeliveredMessage answer = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_PtzResult).first();
    EXPECT_EQ(answer.device, second);
    EXPECT_EQ(answer.p4, 1);
    EXPECT_EQ(answer.p5, 1);
    EXPECT_EQ(devsim.control(QStringLiteral("ptz 2 1")), QStringLiteral("OK pan=4 tilt=0 zoom=0 presets= tours= running=0"));
    // Recorder 1 has to be unmoved, which shows that the binding of window 1 played no part.
    EXPECT_EQ(devsim.control(QStringLiteral("ptz 1 1")), QStringLiteral("OK pan=0 tilt=0 zoom=0 presets= tours= running=0"));

    // A channel the device lacks is refused by the device; unknown and unreachable devices at once.
    session->clearMessages();
    // Channel 9 is accepted here and refused by the recorder's answer, while a negative channel
    // below fails at once by the return value.
    ASSERT_EQ(Tulmo_Client_SendPTZCommandByChannel(second, 9, 3, 4, 0), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_PtzResult, second));
    EXPECT_EQ(session->messages(Tulmo_Msg_Window, Tulmo_Wnd_PtzResult).first().p5, Tulmo_Err_InvalidParam);
    EXPECT_EQ(Tulmo_Client_SendPTZCommandByChannel(second, -1, 3, 4, 0), Tulmo_Err_InvalidParam);
    EXPECT_EQ(Tulmo_Client_SendPTZCommandByChannel(second + 100, 0, 3, 4, 0), Tulmo_Err_DeviceNotExist);
    // Port 1 at an address without a recorder: the device is stored and gets an id, but it never
    // comes online.
    const long unreachable = Tulmo_Client_AddDeviceByIP("127.0.0.250", 1, "admin", "pw", 0, "gone", 0, 4, 0, 1);
    ASSERT_GT(unreachable, 0);
    session->clearMessages();
    EXPECT_EQ(Tulmo_Client_SendPTZCommandByChannel(unreachable, 0, 3, 4, 0), Tulmo_Err_Offline);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_PtzResult, unreachable));
    EXPECT_EQ(session->messages(Tulmo_Msg_Window, Tulmo_Wnd_PtzResult).first().p5, Tulmo_Err_Offline)
        << "an offline device still answers, so a caller can free what it holds";
}

} // namespace
