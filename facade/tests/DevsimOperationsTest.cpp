// Facade operations against a real simulated recorder: login, configuration, reboot, upgrade,
// manual alarm output and the device's own log.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>

#include "ModelFixture.h"
#include "core/CGlobalData.h"
#include "core/OperatorNotice.h"
#include "platform/tulmoclient/ConfigTypes.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"

using namespace tarvik::test;

namespace {

// The expected signal text in the configuration test spells this value out as 39, so the two must
// change together.
constexpr int kGeneralType = 39; // a configuration record every device has

// The general record without the device clock it carries: two reads may fall in other seconds.
QByteArray withoutClock(QByteArray general)
{
    // A shorter block does not hold the whole structure, and writing the clock fields could run
    // past its end; it is returned unchanged.
    if (general.size() < int(sizeof(GENERAL_CONFIG_INFO)))
        return general;
    // The array was taken by value and data() detaches it, so zeroing the fields leaves the
    // caller's bytes alone.
    auto *record = reinterpret_cast<GENERAL_CONFIG_INFO *>(general.data());
    record->year = record->month = record->day = record->weekDay = 0;
    record->hour = record->minute = record->second = 0;
    return general;
}

// A firmware image devsim takes: its mark and `size` bytes behind it. Returns the path in the
// local encoding, as the upgrade asks for it.
QByteArray writeImage(const QTemporaryDir &files, int size)
{
    // The image lies inside the temporary directory, which is deleted with its QTemporaryDir
    // object. The caller must keep that object alive until the upgrade has finished reading.
    const QString path = files.filePath("image.bin");
    QFile image(path);
    // An empty path is the sign of failure; callers assert on it before they start an upgrade.
    if (!image.open(QIODevice::WriteOnly))
        return QByteArray();
    image.write("TVRKFW");
    // The mark adds 6 bytes, so a size of 200 * 1024 makes a file of 204806 bytes. The file is
    // flushed and closed when `image` goes out of scope on return.
    image.write(QByteArray(size, '\x42'));
    return path.toLocal8Bit();
}

// Keeps the id of the device under test, so that TearDown can clear what the test left in the
// process-wide CGlobalData.
class DevsimOperationsTest : public DevsimModelTest
{
protected:
    // CGlobalData is a singleton and outlives the test, so leftover windows or reconnect entries
    // would show up in the next one. The ranges cover the windows 3, 5 and 7 and the channels 0 to
    // 2 used here. This runs before the base class takes its own part down.
    void TearDown() override
    {
        for (int window = 0; window < 64; ++window)
            CGlobalData::Instance()->RemoveRealPlayingDevice(window);
        for (int c = 0; c < 4; ++c)
            CGlobalData::Instance()->RemoveRealPlayReconnectItem(m_device, c);
        DevsimModelTest::TearDown();
    }
    long online()
    {
        m_device = addSimulated(1, addGroup("Site"));
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_GT(m_device, 0);
        return m_device;
    }
    // Reads the text the shared box holds at the moment, which is why tests poll it inside waitFor
    // when the device's answer comes later.
    QString notice() const { return FancyMessageBox::Instance()->text(); }

    // Set by online(), or by hand in a test that adds its device itself.
    long m_device = 0;
};

// The return value says whether the request was accepted; the change of state is awaited
// separately. The logout has to be seen first, or the wait for online could be satisfied by the
// old session.
TEST_F(DevsimOperationsTest, LoginAndLogoutAnswerOnlyForSuccess)
{
    const long id = online();
    EXPECT_TRUE(m_facade->logoutDevice(id));
    ASSERT_TRUE(waitOnline(id, false));
    EXPECT_TRUE(m_facade->loginDevice(id));
    ASSERT_TRUE(waitOnline(id, true));
    EXPECT_FALSE(m_facade->loginDevice(987654)) << "no such device";
}

TEST_F(DevsimOperationsTest, ConfigurationIsReadAndSavedThroughItsSignals)
{
    const long id = online();
    // Sized by the client library for this record type, since the answer is written into this
    // buffer.
    std::vector<char> record(size_t(Tulmo_ConfigRecordSize(kGeneralType, -1)), 0);
    QByteArray answered;
    int answeredType = -1;
    int answeredResult = 0;
    // Receivers read the record during the signal: it lives in the caller's buffer.
    QObject::connect(m_facade, &CGlobalLogic::deviceConfigUpdated, m_facade,
            [&](long device, int, int type, const char *data, int length, int result) {
                // The bytes are copied during the signal, because the pointer refers to a buffer
                // the receiver does not own.
                if (device == id && data && length > 0)
                    answered = QByteArray(data, length);
                answeredType = type;
                answeredResult = result;
            });
    ASSERT_GT(m_facade->getDeviceConfig(id, -1, kGeneralType, record.data(), int(record.size()), -1), 0);
    // The type starts at -1, so it can match only after the receiver has run; result and bytes are
    // set in that same call.
    ASSERT_TRUE(waitFor([&] { return answeredType == kGeneralType; }));
    EXPECT_GT(answeredResult, 0);
    ASSERT_FALSE(answered.isEmpty());
    EXPECT_EQ(QByteArray(record.data(), answered.size()), answered) << "the record is in the caller's buffer";

    // Saving an online device tells the models first that it is connected.
    m_recorder->clear();
    // Sends back just the length that was answered, not the full size of the buffer. The recorder
    // was cleared before, so the first signal in the list belongs to this save.
    ASSERT_GT(m_facade->saveDeviceConfig(id, -1, kGeneralType, record.data(), answered.size()), 0);
    ASSERT_TRUE(waitFor([&] { return !m_recorder->named("deviceConfigSaved").isEmpty(); }));
    const std::vector<std::string> order = describe(m_recorder->signalList());
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "deviceConnected(" + std::to_string(id) + ")");
    EXPECT_EQ(describe(m_recorder->named("deviceConfigSaved")),
              std::vector<std::string>{"deviceConfigSaved(" + std::to_string(id) + ",-1,39,1)"});

    // The synchronous forms return with the record in place.
    std::vector<char> again(answered.size(), 0);
    // This second read may come a second later than the first, so both records are compared with
    // their clock fields zeroed.
    EXPECT_GT(m_facade->getDeviceConfig_By_Sync(id, -1, kGeneralType, again.data(), int(again.size()), -1), 0);
    EXPECT_EQ(withoutClock(QByteArray(again.data(), int(again.size()))), withoutClock(answered));
}

// Two windows are opened: channel 0 in window 3 with stream 0, and channel 1 in window 7 with
// stream 1. The differing numbers show that each reconnect entry keeps its own window and stream.
TEST_F(DevsimOperationsTest, ARebootStopsTheDevicesWindowsAndReopensThemAfterwards)
{
    const long id = online();
    m_facade->startRealPlay(id, 0, 3, 0);
    m_facade->startRealPlay(id, 1, 7, 1);
    m_recorder->clear();
    ASSERT_GT(m_facade->rebootDevice(id), 0);
    int window = -1, stream = -1;
    // Checked without waiting: by the time rebootDevice returns, the windows have already moved
    // from the playing table to the reconnect entries. The call fills `window` and `stream`.
    EXPECT_TRUE(CGlobalData::Instance()->IsRealPlayReconnectItem(id, 0, window, stream));
    EXPECT_EQ(window, 3);
    EXPECT_TRUE(CGlobalData::Instance()->IsRealPlayReconnectItem(id, 1, window, stream));
    EXPECT_EQ(window, 7);
    EXPECT_EQ(stream, 1);
    REAL_PLAY_INFO entry;
    EXPECT_FALSE(CGlobalData::Instance()->GetRealPlayingDeviceInfoByWndNo(3, &entry));
    ASSERT_FALSE(m_recorder->named("updateDeviceStatus").isEmpty());
    EXPECT_EQ(describe(m_recorder->named("updateDeviceStatus")).front(),
              "updateDeviceStatus(" + std::to_string(id) + ",0)");

    ASSERT_TRUE(waitFor([&] { return notice() == "Reboot device success"; }));
    // When it is back its windows play again.
    ASSERT_TRUE(waitFor([&] { return CGlobalData::Instance()->GetRealPlayingDeviceInfoByWndNo(7, &entry); }, 15000));
    EXPECT_EQ(entry.lDeviceID, id);
    EXPECT_EQ(entry.nChannel, 1);
    EXPECT_FALSE(CGlobalData::Instance()->IsRealPlayReconnectItem(id, 1, window, stream));
}

// The TCP/IP page's save of another TCP port: the device answers, takes the port and drops its
// connections; the client follows it there once its key passed, so the stored device, the device
// list and the client log name the new port, and the live window plays again where it was.
TEST_F(DevsimOperationsTest, ADeviceGivenAnotherTcpPortIsReachedThereAndPlaysAgain)
{
    const long id = online();
    m_recorder->clear();
    m_facade->startRealPlay(id, 0, 3, 0);
    ASSERT_TRUE(waitFor([&] { return !m_recorder->named("realPlayStarted").isEmpty(); }, 15000));
    // The simulator must confirm one running stream before the port changes; otherwise the later
    // replay would prove nothing about a window that was already live.
    ASSERT_TRUE(waitFor([&] { return m_devsim.control("media 1") == "OK streams=1 talking=0 talkbytes=0"; }, 15000));
    NET_CONFIG_INFO net;
    std::memset(&net, 0, sizeof net);
    // Reads the current record first, so that the save changes the port and sends the other
    // network settings back as they were.
    ASSERT_GT(m_facade->getDeviceConfig_By_Sync(id, -1, 2, reinterpret_cast<char *>(&net), sizeof net, -1), 0);
    const quint16 port = unusedPort();
    ASSERT_NE(port, 0);
    net.tcpPort = port;
    const std::string device = std::to_string(id);
    const QString place = QString("127.0.0.1:%1").arg(port);

    // Static, so the lambda can use it without a capture and still convert to a plain function
    // pointer. It is cleared because it would keep its content if the test ran again in the same
    // process.
    static QStringList notices;
    notices.clear();
    const auto keep = [](const QString &text) { notices.append(text); };
    tarvik::setNoticeDisplay(keep, keep);
    // A failed ASSERT leaves the test early; the destructor puts the normal notice display back on
    // that path too.
    const struct Restore
    {
        ~Restore() { tarvik::setNoticeDisplay(&FancyMessageBox::showMessage, &FancyMessageBox::showMessageQueued); }
    } restore;
    // Forgets the first realPlayStarted, so that the one awaited below can only come from playing
    // again.
    m_recorder->clear();
    ASSERT_GT(m_facade->saveDeviceConfig(id, -1, 2, reinterpret_cast<char *>(&net), sizeof net), 0);
    ASSERT_TRUE(waitFor([&] { return !m_recorder->named("deviceConfigSaved").isEmpty(); }));
    EXPECT_EQ(describe(m_recorder->named("deviceConfigSaved")).front(), "deviceConfigSaved(" + device + ",-1,2,1)");
    ASSERT_TRUE(waitFor([&] {
        const Tulmo_DeviceInfo record = deviceRecord(id);
        // Both conditions are needed: the record may name the new port before the login there has
        // finished.
        return record.port == port && record.online > 0;
    }, 20000));
    const QStandardItem *row = deviceItem(ModelAddedDeviceList, id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rowTexts(ModelAddedDeviceList, row->row()).value(3), place);

    // The window plays again, on the connection at the new port.
    ASSERT_TRUE(waitFor([&] { return !m_recorder->named("realPlayStarted").isEmpty(); }, 15000));
    // One stream on one connection with one session shows that the old connection is not still
    // held beside the new one.
    ASSERT_TRUE(waitFor([&] { return m_devsim.control("media 1") == "OK streams=1 talking=0 talkbytes=0"
                                  && m_devsim.control("status 1") == "OK connections=1 sessions=1"; }, 15000))
        << m_devsim.control("status 1").toStdString();
    REAL_PLAY_INFO entry;
    ASSERT_TRUE(CGlobalData::Instance()->GetRealPlayingDeviceInfoByWndNo(3, &entry));
    EXPECT_EQ(entry.lDeviceID, id);
    EXPECT_EQ(entry.nChannel, 0);
    const std::vector<std::string> order = describe(m_recorder->signalList());
    // Gives the index of the first match, or the size of the list if there is none. A missing
    // offline signal therefore gets the highest index and fails the comparison below. The replay
    // signal is known to be present from the wait above.
    const auto at = [&](const std::string &text) { return std::find(order.begin(), order.end(), text) - order.begin(); };
    EXPECT_LT(at("updateDeviceStatus(" + device + ",0)"), at("realPlayStarted(" + device + ",0,0)"))
        << "offline first, then playing again: " << ::testing::PrintToString(order);
    // Other notices may arrive as well; the filter keeps those about the move, and exactly one is
    // expected. m_devsim.port() supplies the port from before the change.
    EXPECT_EQ(notices.filter("moved"), QStringList{QString("sim 1 moved from 127.0.0.1:%1 to %2").arg(m_devsim.port()).arg(place)});

    const QString moved = QString("moved: 127.0.0.1:%1 -> %2").arg(m_devsim.port()).arg(place);
    // The log entry may be written after the window plays again, so the stored rows are read anew
    // on each poll. Only the start of the text is compared.
    EXPECT_TRUE(waitFor([&] {
        for (const LogRow &row : storedLogs("operateLogInfo", 1)) {
            if (row["SubLogType"].toInt() == 26 && row["Info"].toString().startsWith(moved))
                return true;
        }
        return false;
    })) << "the client log keeps the move";
}

// Argument 4 of a progress report turns 1 at the end and argument 5 then holds the result. An
// upgrade of one device must report through its own signal and not through the batch one.
TEST_F(DevsimOperationsTest, UpgradeProgressAndManualAlarmOutput)
{
    const long id = online();
    QTemporaryDir files;
    QByteArray file = writeImage(files, 200 * 1024);
    ASSERT_FALSE(file.isEmpty());
    ASSERT_GT(m_facade->startDeviceUpgrade(id, file.data(), file.size(), 0), 0);
    ASSERT_TRUE(waitFor([&] {
        const QList<RecordedSignal> reports = m_recorder->named("updateDeviceUpgradeProgress");
        return !reports.isEmpty() && reports.last().args[4].toInt() == 1;
    }, 20000));
    const QList<RecordedSignal> reports = m_recorder->named("updateDeviceUpgradeProgress");
    EXPECT_EQ(reports.last().args[5].toInt(), 1) << "succeeded";
    for (const RecordedSignal &r : reports)
        EXPECT_EQ(r.args[0].value<long>(), id);
    EXPECT_TRUE(m_recorder->named("updateDeviceBatchUpgradeProgress").isEmpty());
    // The alarm output needs a logged-in device, so the test waits for it to be online after the
    // upgrade.
    ASSERT_TRUE(waitOnline(id, true, 15000));

    ASSERT_GT(m_facade->deviceAlarmOut(id, 1), 0);
    EXPECT_TRUE(waitFor([&] { return notice() == "Manual alarm success"; }));
    EXPECT_TRUE(m_recorder->named("deviceConfigSaved").isEmpty()) << "an alarm output is no configuration save";
}

// The log calls find the device by its stored name, not by its id, so the name is read from the
// record first.
TEST_F(DevsimOperationsTest, TheDeviceLogIsQueriedAndCleared)
{
    const long id = online();
    const QString name = QString::fromLocal8Bit(deviceRecord(id).name);
    // An hour on either side of now keeps the login entry inside the range even if the clocks
    // differ a little.
    const QDateTime from = QDateTime::currentDateTime().addSecs(-3600);
    const QDateTime to = QDateTime::currentDateTime().addSecs(3600);
    ASSERT_GT(m_facade->queryDeviceLogInfo(name, 0, 0, from, to, 0), 0);
    // The button-state signal is taken as the end of the query; the rows are looked at only after
    // it.
    ASSERT_TRUE(waitFor([&] { return !m_recorder->named("emitLoginfoDeviceBtnState").isEmpty(); }));
    const QList<RecordedSignal> rows = m_recorder->named("deviceLogInfoSearch");
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().args[0].value<Tulmo_LogInfo>().subType, 6) << "the login of the session";

    ASSERT_GT(m_facade->clearDevLog(name), 0);
    EXPECT_TRUE(waitFor([&] { return notice() == "Clear device log success"; }));
}

// A device logged in with an account short of rights ("guest") refuses (-15): the live video of a
// channel without its right, a search of its recordings, the clock, clearing the log and a
// firmware upgrade. Each refusal reaches the facade with the device's result and the window or
// channel it was asked for, and the facade's own notice says it; the device does not reboot.
TEST_F(DevsimOperationsTest, RefusalsOfTheDevicesAccountComeWithTheirReason)
{
    // Added through the facade directly in order to give the account name. The id is then stored
    // in m_device by hand, because TearDown relies on it.
    const long id = m_facade->addDevice(addGroup("Site"), 0, m_devsim.address(1), m_devsim.port(), "", "guest", "",
                                        "yard", 0, 1, 0, 1);
    ASSERT_GT(id, 0);
    m_device = id;
    ASSERT_TRUE(waitOnline(id));
    m_recorder->clear();
    // Returns the arguments of the latest signal of that name, or an empty list if none came. With
    // value(n), a missing argument reads as an invalid variant instead of going out of bounds.
    const auto last = [&](const QByteArray &name) {
        const QList<RecordedSignal> seen = m_recorder->named(name);
        return seen.isEmpty() ? QVariantList() : seen.last().args;
    };

    ASSERT_GT(m_facade->clearDevLog("yard"), 0);
    EXPECT_TRUE(waitFor([&] { return notice() == "Clear device log error,No power"; })) << notice().toStdString();
    // Setting the clock answers with the refusal as its return value, while clearing the log is
    // accepted first and refused later through the notice.
    EXPECT_EQ(m_facade->synDeviceTime(id), Tulmo_Err_NoPower);

    // The start itself is accepted with a positive value; the refusal follows as a signal carrying
    // channel 2, window 5 and -15, and no start may be reported.
    ASSERT_GT(m_facade->startRealPlay(id, 2, 5, 0), 0);
    ASSERT_TRUE(waitFor([&] { return !last("realPlayRefused").isEmpty(); }));
    EXPECT_EQ(describe(m_recorder->named("realPlayRefused")),
              std::vector<std::string>{"realPlayRefused(" + std::to_string(id) + ",2,5,-15)"});
    EXPECT_TRUE(m_recorder->named("realPlayStarted").isEmpty());

    const QDate today = QDate::currentDate();
    ASSERT_GT(m_facade->queryDeviceRecordByChannel(id, 0, QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 59)),
                                                   0, 0),
              0);
    // The search is accepted too, and its refusal arrives as the result in argument 3 of the
    // ordinary search signal.
    ASSERT_TRUE(waitFor([&] { return !last("recordSearched").isEmpty(); }));
    EXPECT_EQ(last("recordSearched").value(3).toInt(), Tulmo_Err_NoPower);

    QTemporaryDir files;
    QByteArray file = writeImage(files, 64 * 1024);
    ASSERT_FALSE(file.isEmpty());
    ASSERT_GT(m_facade->startDeviceUpgrade(id, file.data(), file.size(), 0), 0);
    ASSERT_TRUE(waitFor([&] {
        const QVariantList report = last("updateDeviceUpgradeProgress");
        // Here the last report has 0 in argument 4, where the successful upgrade ends with 1, and
        // argument 5 carries the error instead of 1.
        return !report.isEmpty() && report.value(4).toInt() == 0;
    }, 20000));
    EXPECT_EQ(last("updateDeviceUpgradeProgress").value(5).toInt(), Tulmo_Err_NoPower);
    EXPECT_EQ(CGlobalLogic::getUpgradeError(Tulmo_Err_NoPower), "No power");
    // An absence cannot be waited for, so events run for 1.5 seconds to give a disconnection the
    // time to show up before the check.
    processEvents(1500);
    EXPECT_TRUE(m_recorder->named("deviceDisconected").isEmpty()) << "the device did not reboot";
    EXPECT_GT(deviceRecord(id).online, 0);
}

} // namespace
