// The operation log entries the facade writes, log retention and the reconnect log.
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <cstring>

#include "facade/tests/FacadeFixture.h"
#include "core/LogRecord.h"
#include "core/CSqlLogManager.h"

using namespace tarvik::test;

namespace {

// Names the parameters these tests use. The entries below carry the channel in p4, and in playback
// messages p5 tells device (0) from local (1) playback while p8 is 1 for playing and 0 for
// stopped.
TestMessage msg(int kind, int sub, long device, int p4 = 0, int p5 = 0, unsigned long p8 = 0)
{
    return TestMessage(kind, sub, device, p4, p5, p8);
}

class LogRecordTest : public FacadeTest
{
};

// What each message or slot leaves in the client log.
TEST_F(LogRecordTest, EntriesCarryTheirSubTypeDeviceChannelAndText)
{
    ASSERT_TRUE(loginAdmin());
    struct Entry
    {
        const char *what;
        // Some entries arrive as a posted message and others as a direct call on the facade, so
        // both ways into the log are covered.
        std::function<void()> trigger;
        int subType;
        int device;
        int channel;
        const char *text;
    };
    // Values outside the known ones are still logged, with sub type 0. Audio state 1 gives 12 and
    // state 0 gives 13, but state 2 gives 0. An unlisted playback kind also stores the text
    // exactly as spelled here.
    const Entry entries[] = {
        {"login", [] { postMessage(msg(3, 21, -1)); }, 1, -1, -1, ""},
        {"preview on the main stream", [this] { m_facade->onUpdateRealPlayStatus(4, 1, 0); }, 5, 4, 1,
         "Stream Type:Main Stream"},
        {"preview on the sub stream", [this] { m_facade->onUpdateRealPlayStatus(4, 1, 1); }, 5, 4, 1,
         "Stream Type:Sub Stream"},
        {"preview stopped", [this] { m_facade->onUpdateRealPlayStatus(4, 1, 2); }, 6, 4, 1, ""},
        {"local recording started", [] { postMessage(msg(1, 13, 4, 2)); }, 7, 4, 2, ""},
        {"local recording stopped", [] { postMessage(msg(1, 14, 4, 2)); }, 8, 4, 2, ""},
        {"device playback playing", [] { postMessage(msg(3, 15, 4, 3, 0, 1)); }, 9, 4, 3, "Device Playback"},
        {"local playback stopped", [] { postMessage(msg(3, 15, 4, 3, 1, 0)); }, 10, 4, 3, "Local Playback"},
        {"playback of another kind", [this] { m_facade->updatePlaybackState(4, 3, 5, 7); }, 0, 4, 3, "Unknow"},
        {"audio opened", [] { postMessage(msg(3, 19, 4, 1, 1)); }, 12, 4, 1, ""},
        {"audio closed", [] { postMessage(msg(3, 19, 4, 1, 0)); }, 13, 4, 1, ""},
        {"audio of another state", [] { postMessage(msg(3, 19, 4, 1, 2)); }, 0, 4, 1, ""},
        {"talk opened", [] { postMessage(msg(1, 5, 4, 0)); }, 14, 4, 0, ""},
        {"talk closed", [this] { m_facade->onUpdateTalkStatus(4, 0); }, 15, 4, 0, ""},
        {"PTZ", [] { postMessage(msg(3, 18, 4, 2, 1)); }, 16, 4, 2, ""},
        {"colour", [] { postMessage(msg(3, 20, 4, 2)); }, 17, 4, 2, ""},
    };
    for (const Entry &entry : entries)
        entry.trigger();
    processEvents();

    const QList<LogRow> rows = storedLogs("operateLogInfo", int(std::size(entries)));
    ASSERT_EQ(rows.size(), int(std::size(entries)));
    // Rows are matched to entries by position, so each new entry must leave exactly one row, in
    // its turn.
    for (int i = 0; i < rows.size(); ++i) {
        const Entry &entry = entries[i];
        EXPECT_EQ(rows[i]["LogType"].toInt(), 0) << entry.what;
        EXPECT_EQ(rows[i]["SubLogType"].toInt(), entry.subType) << entry.what;
        EXPECT_EQ(rows[i]["DeviceID"].toInt(), entry.device) << entry.what;
        EXPECT_EQ(rows[i]["ChannelID"].toInt(), entry.channel) << entry.what;
        EXPECT_EQ(rows[i]["Info"].toString().toStdString(), entry.text) << entry.what;
        EXPECT_EQ(rows[i]["Status"].toInt(), 0) << entry.what;
        // Ten minutes either way allow for a slow run but still catch a time that is off by a
        // whole hour, as a mixed-up time zone would give.
        EXPECT_LE(qAbs(rows[i]["time"].toDateTime().secsTo(QDateTime::currentDateTime())), 600) << entry.what;
    }
}

TEST_F(LogRecordTest, NothingIsWrittenForNoDeviceOrAnUnknownTalkState)
{
    ASSERT_TRUE(loginAdmin());
    // This call is logged and makes device 9, channel 1 the last playback. The next one names
    // device 0, so it must neither write a row nor replace that pair.
    m_facade->updatePlaybackState(9, 1, 0, 1);
    ASSERT_EQ(m_facade->lastPlaybackDevice(), 9);
    m_facade->updatePlaybackState(0, 4, 0, 1);
    EXPECT_EQ(m_facade->lastPlaybackDevice(), 9);
    EXPECT_EQ(m_facade->lastPlaybackChannel(), 1);
    m_facade->onUpdateTalkStatus(4, 2);
    m_facade->updatePtzControlResult(4, 7, 0, 0); // a marker written last
    // That nothing was written can only be seen against a later row. Row 0 is the playback of
    // device 9 and row 1 already the marker, so the calls with device 0 and talk state 2 left
    // none.
    const QList<LogRow> rows = storedLogs("operateLogInfo", 2);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["DeviceID"].toInt(), 9);
    EXPECT_EQ(rows[1]["SubLogType"].toInt(), 16);
}

TEST_F(LogRecordTest, PlaybackEndWritesTheStopEntryForTheLastPlayback)
{
    ASSERT_TRUE(loginAdmin());
    postMessage(msg(3, 15, 6, 2, 0, 1)); // a device playback plays: pending kind 1
    processEvents();
    // The stop entry takes device 6 and channel 2 from the playback remembered above: neither 300
    // nor -1 from this call appears in the row.
    PlayEndCallBack(300, -1, 0, m_facade);
    const QList<LogRow> rows = storedLogs("operateLogInfo", 2);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1]["SubLogType"].toInt(), 10);
    EXPECT_EQ(rows[1]["DeviceID"].toInt(), 6);
    EXPECT_EQ(rows[1]["ChannelID"].toInt(), 2);
    EXPECT_EQ(rows[1]["Info"].toString(), "Device Playback");
}

// A stored value can lengthen the period but not shorten it below 30 days: 10 becomes 30, 45 stays
// 45, and a missing key gives 30.
TEST_F(LogRecordTest, RetentionIsAtLeastThirtyDays)
{
    ASSERT_TRUE(loginAdmin());
    const QString settings = m_folder.filePath("data/users/admin/config.ini");
    struct RetentionCase
    {
        QVariant stored;
        int days;
    };
    const RetentionCase cases[] = {{QVariant(), 30}, {10, 30}, {45, 45}, {90, 90}};
    for (const RetentionCase &c : cases) {
        {
            // The inner block matters: QSettings writes its changes out when it is destroyed, and
            // the facade must find them in the file on the next call.
            QSettings file(settings, QSettings::IniFormat);
            // An invalid QVariant stands for no key at all, which is a different case from a
            // stored 0.
            if (c.stored.isValid())
                file.setValue("System/LogSavingdays", c.stored);
            else
                file.remove("System/LogSavingdays");
        }
        m_facade->updateLoginLogInfo();
        EXPECT_EQ(CSqlLogManager::Instance()->logMaxSaveDays(), c.days) << c.stored.toString().toStdString();
    }
}

TEST_F(LogRecordTest, ViewTextsAreCutAtTheirLimitOnACharacterBoundary)
{
    // 63 bytes and then a two-byte character: cutting at 64 bytes must not split it.
    Tulmo_LogInfo record = tarvik::makeOperationLog(tarvik::LogRemoveView);
    // The text has 65 bytes, and a plain cut at 64 would keep only the first byte of the last
    // character. The whole character goes, which leaves 63.
    tarvik::setLogText(record, QByteArray(63, 'v') + "\xc3\xa9");
    EXPECT_EQ(std::strlen(record.text), 63u);

    // Single-byte text may use all 64 bytes, and a closing zero must still follow them for the
    // comparison below to stop there.
    const QByteArray exact(64, 'x');
    tarvik::setLogText(record, exact + "yz");
    EXPECT_EQ(QByteArray(record.text), exact);
    EXPECT_EQ(record.deviceId, -1);
    EXPECT_EQ(record.channel, -1);
    EXPECT_EQ(record.deviceNumber, -1);

    // "View Name : " and 51 bytes reach byte 63, where a two-byte character starts.
    const QByteArray name = QByteArray(51, 'v') + "\xc3\xa9" + QByteArray(5, 'w');
    tagTulmo_ViewProjectInfo view;
    std::memset(&view, 0, sizeof view);
    // The name has 58 bytes and is copied without a closing zero; the zero fill above provides it.
    std::memcpy(view.name, name.constData(), size_t(name.size()));
    ASSERT_TRUE(loginAdmin());
    m_facade->updateRemoveViewLoginfo(&view);
    const QList<LogRow> rows = storedLogs("operateLogInfo", 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["SubLogType"].toInt(), 19);
    const QByteArray stored = rows[0]["Info"].toString().toUtf8();
    // The text ends at the cut: the five w bytes after the dropped character are lost too, not
    // moved up.
    EXPECT_EQ(stored, QByteArray("View Name : ") + QByteArray(51, 'v'));
}

TEST_F(LogRecordTest, ReconnectLogWritesOneLinePerEntryAndMakesItsFolder)
{
    char first[] = "first entry";
    char second[] = "second entry";
    write_reconnectlog(first);
    write_reconnectlog(second);
    QFile file(m_folder.filePath("ErrorLog/cgloballog.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Two lines that each end in a newline split into three parts, the last one empty.
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].isEmpty());
    const QRegularExpression stamp("^\\d{8} \\d{2}:\\d{2}:\\d{2}");
    EXPECT_TRUE(stamp.match(QString(lines[0])).hasMatch());
    // The stamp takes 17 characters, eight digits, a space and eight for the time, and the text
    // follows it with no separator.
    EXPECT_EQ(lines[0].mid(17), "first entry");
    EXPECT_EQ(lines[1].mid(17), "second entry");
}

} // namespace
