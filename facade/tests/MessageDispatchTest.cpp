// Every message kind and sub-kind of TulmoClient leads to exactly the facade signals it stands for.
#include <QObject>
#include <cstring>
#include <QStringList>

#include "FacadeFixture.h"
#include "core/OperatorNotice.h"
#include "widgets/FancyMessageBox.h"

using namespace tarvik::test;

namespace {

constexpr long kDevice = 7; // not known to TulmoClient: no device record is found for it

// The client-log record TulmoClient sends with a message of kDevice: a move, done or refused, by
// default.
QByteArray moveRecord(const char *text, int subType = 26)
{
    // Zeroing first leaves the fields not set below at 0 and keeps the text terminated, since
    // strncpy copies at most one byte less than the array holds. The returned byte array has its
    // own copy of the struct and so outlives this local.
    Tulmo_LogInfo entry;
    std::memset(&entry, 0, sizeof entry);
    entry.subType = subType;
    entry.deviceId = kDevice;
    entry.channel = -1;
    entry.year = 2026;
    entry.month = entry.day = 1;
    std::strcpy(entry.deviceName, "sim 1");
    std::strncpy(entry.text, text, sizeof entry.text - 1);
    return QByteArray(reinterpret_cast<const char *>(&entry), sizeof entry);
}

// The notices told while it lives, kept in place of the notice box.
struct KeptNotices
{
    // The list is static and outlives an instance, so it is emptied here; otherwise notices of an
    // earlier test would be counted again. Both display hooks lead to the same function, so the
    // notices are kept in the order they are told, whichever hook is used.
    KeptNotices()
    {
        texts().clear();
        tarvik::setNoticeDisplay(keep, keep);
    }
    // Puts the message box functions back, so that later tests do not write into the kept list. It
    // restores these fixed functions and not whatever was set before, so instances must not be
    // nested.
    ~KeptNotices() { tarvik::setNoticeDisplay(&FancyMessageBox::showMessage, &FancyMessageBox::showMessageQueued); }
    // The list is a function-local static because keep() is a static function and has no instance
    // to store into.
    static QStringList &texts()
    {
        static QStringList kept;
        return kept;
    }
    static void keep(const QString &text) { texts().append(text); }
};

// One posted message and the signals it must lead to, in order and written as describe() renders
// them. An empty list means that the message must stay silent.
struct DispatchCase
{
    const char *what;
    TestMessage message;
    std::vector<std::string> expected;
};

// Defaults to the unknown device and zero parameters, so a case spells out just what matters to
// it. In the window messages p4 carries the channel and p5 the window: msg(3, 0, kDevice, 5, 12)
// shows channel 5 in window 12.
TestMessage msg(int kind, int sub, long device = kDevice, int p4 = 0, int p5 = 0, unsigned long p8 = 0)
{
    return TestMessage(kind, sub, device, p4, p5, p8);
}

// The channel sits in bits 24 to 31 above the device id, which must stay below 2^24 or the two
// overlap. Channel 5 of device 7 gives 83886080 + 7 = 83886087. From channel 128 on the top bit is
// set, so the shift runs in unsigned and the cast back to int makes the value negative: channel
// 200 gives -939524089.
long packed(long device, int channel)
{
    return device | long(int(uint(channel) << 24));
}

std::string n(long value)
{
    return std::to_string(value);
}

class MessageDispatchTest : public FacadeTest
{
};

// Runs the whole table through one facade: post the message, process the events, compare what the
// recorder holds. The comparison is exact, so a missing, additional or reordered signal fails the
// case.
TEST_F(MessageDispatchTest, EachMessageEmitsExactlyItsSignals)
{
    // Longer than the signal can carry: the long-name case expects the first 255 of these 300
    // characters.
    const QByteArray longName(300, 'f');
    // Must live until the loop below has run, as the plate message carries the address of these
    // characters and not a copy of them.
    const QByteArray plateText("XY123");
    // The expected texts show how raw results are mapped. A login result of 5 becomes status 1,
    // while 0 and negative results pass through and count as disconnected: -3 gives
    // updateDeviceStatus(7,-3). For live play, ulong(-1) in p8 comes out as -1, and
    // realPlayStarted is not emitted.
    const DispatchCase cases[] = {
        // Kind 1: devices
        {"record changed, device unknown", msg(1, 1), {}},
        {"login result above 0", msg(1, 3, kDevice, 0, 5),
         {"updateDeviceStatus(7,1)", "deviceConnected(7)", "updateDeviceDisconnectStatus(7,1)"}},
        {"login result -3", msg(1, 3, kDevice, 0, -3),
         {"updateDeviceStatus(7,-3)", "deviceDisconected(7)", "updateDeviceDisconnectStatus(7,-3)"}},
        {"login result 0", msg(1, 3, kDevice, 0, 0),
         {"updateDeviceStatus(7,0)", "deviceDisconected(7)", "updateDeviceDisconnectStatus(7,0)"}},
        {"another key answers for the UUID", msg(1, 3, kDevice, 0, -53),
         {"updateDeviceStatus(7,-53)", "deviceDisconected(7)", "updateDeviceDisconnectStatus(7,-53)"}},
        {"connection lost", msg(1, 4),
         {"updateDeviceStatus(7,0)", "deviceDisconected(7)", "updateDeviceDisconnectStatus(7,0)"}},
        {"talk opened", msg(1, 5, kDevice, 0), {}},
        {"talk failed", msg(1, 5, kDevice, -1), {"openTalkFail(7)"}},
        {"reboot result", msg(1, 7, kDevice, 0, -4), {"notifyRebootResult(7,-4)"}},
        {"log paging", msg(1, 11, kDevice, 1, 0), {"emitLoginfoDeviceBtnState(7,1,0)"}},
        {"local recording started", msg(1, 13, kDevice, 2), {}},
        {"local recording stopped", msg(1, 14, kDevice, 2), {}},
        {"automatic address", msg(1, 15, kDevice, 0, 1), {"updateGetAutoGetAddressInfo(7,1)"}},
        {"address change", msg(1, 16, kDevice, 0, -2),
         {"updateModifyDeviceIPResult(7,-2)", "updateModifyDeviceIPResultOnTableView(7,-2)"}},
        {"log cleared", msg(1, 17, kDevice, 0, 1), {"notifyClearLogResult(7,1)"}},
        {"unused device sub-kinds", msg(1, 2), {}},
        {"unused device sub-kinds", msg(1, 6), {}},
        {"unused device sub-kinds", msg(1, 18), {}},
        {"a move without its record", msg(1, 19), {}},

        // Kind 2: live play
        {"live opened on the sub stream", msg(2, 0, kDevice, 2, 1, 1),
         {"updateRealPlayStatus(7,2,1)", "realPlayStarted(7,2,1)"}},
        {"live open failed", msg(2, 0, kDevice, 2, 1, ulong(-1)), {"updateRealPlayStatus(7,2,-1)"}},
        {"live stopped", msg(2, 1, kDevice, 2), {"updateRealPlayStatus(7,2,2)", "realPlayStoped(7,2)"}},
        {"sub-connection dropped", msg(2, 4, kDevice, 3), {"deviceSubDisconnect(7,3)"}},
        {"device dropped while playing", msg(2, 3, kDevice, 1, 4, 0), {"closeVideoByDeviceDisConnect(7,1,4,0)"}},
        {"stream stalled", msg(2, 5, kDevice, 2, 6), {"realPlayStalled(7,2,6)"}},
        {"stream flows again", msg(2, 6, kDevice, 2, 6, 1), {"realPlayResumed(7,2,6)", "realPlayStarted(7,2,1)"}},
        {"unused live sub-kind", msg(2, 2), {}},

        // Kind 3: windows, playback, download, captures
        {"window shows video", msg(3, 0, kDevice, 5, 12),
         {std::string("showVideoRsp(12,") + n(packed(kDevice, 5)) + ")", "showFishEyeEnable(12,7,5)"}},
        {"window shows channel 200", msg(3, 0, kDevice, 200, 1),
         {std::string("showVideoRsp(1,") + n(packed(kDevice, 200)) + ")", "showFishEyeEnable(1,7,200)"}},
        {"window closed", msg(3, 1, kDevice, 5, 12), {"closeVideoRsp(12)", "showFishEyeEnable(12,7,5)"}},
        {"snapshot without file", msg(3, 2, kDevice, 1, 3), {}},
        {"snapshot of a window", msg(3, 2, kDevice, 1, 3).text6("/snap/a.bmp"),
         {"capturePicture(7,1,3,\"/snap/a.bmp\")"}},
        {"snapshot for the configuration", msg(3, 2, kDevice, 1, -1, 0).text6("/snap/b.bmp"),
         {"capturePictureByDeviceConfig(7,1,-1,\"/snap/b.bmp\")"}},
        {"snapshot for a plate", msg(3, 2, kDevice, 1, -1, 1).text6("/snap/c.bmp"), {}},
        {"snapshot for the configuration failed", msg(3, 2, kDevice, 1, -1, 0),
         {"capturePictureByDeviceConfigFailed(7,1)"}},
        {"snapshot for a plate failed", msg(3, 2, kDevice, 1, -1, 1), {}},
        {"recording on", msg(3, 3, kDevice, 1, 4).text6("x"), {"updateRecordStatus(7,1,4,true)"}},
        {"recording off", msg(3, 3, kDevice, 1, 4), {"updateRecordStatus(7,1,4,false)"}},
        {"recording inverse form", msg(3, 4, kDevice, 1, 4), {"updateRecordStatus(7,1,4,true)"}},
        {"picture size", msg(3, 7, 9, 704, 576), {"resolutionChanged(9,704,576)"}},
        {"playback opened", msg(3, 8, kDevice, 2, 260),
         {std::string("openPlaybackRsp(260,") + n(packed(kDevice, 2)) + ")"}},
        {"playback closed", msg(3, 9, kDevice, 2, 260), {"closePlayBackRsp(260)"}},
        {"download by file", msg(3, 10, kDevice, 1, 3, 42).text6("rec.h264").text7("/downloads"),
         {"updateDownloadFilesPos(7,1,3,'rec.h264','/downloads',42)"}},
        {"download by file, long name", msg(3, 10, kDevice, 1, 3, 42).text6(longName).text7("/d"),
         {"updateDownloadFilesPos(7,1,3,'" + std::string(255, 'f') + "','/d',42)"}},
        {"download by time", msg(3, 11, kDevice, 1, 3, 9).text6("name").text7("/local"),
         {"downloadByTimePosChanged(7,1,3,\"/local\",\"name\",9)"}},
        {"download file state", msg(3, 12, kDevice, 1, 2).text6("rec.h264"),
         {"updateDownloadFileState(7,1,'rec.h264',2)"}},
        {"download time state", msg(3, 13, kDevice, 1, 2).text6("t.h264"), {"downloadByTimeState(7,1,\"t.h264\",2)"}},
        {"playback opened note", msg(3, 14, kDevice, 0, 0, 1), {}},
        {"playback state playing", msg(3, 15, kDevice, 2, 0, 1).number7(9),
         {"playbackStoped(false,7,2,9)", "emitChangedPausedStyle(true)"}},
        {"playback state stopped", msg(3, 15, kDevice, 2, 1, 0).number7(9),
         {"playbackStoped(true,7,2,9)", "emitChangedPausedStyle(false)"}},
        {"playback speed", msg(3, 16, kDevice, 0, 2), {"playbackFastedSpeed(2)", "playbackSlowedSpeed(2)"}},
        {"tour mode without touring page", msg(3, 17, kDevice, 0, 9), {}},
        {"PTZ result", msg(3, 18, kDevice, 1, 1), {}},
        {"audio opened", msg(3, 19, kDevice, 1, 1), {}},
        {"colour changed", msg(3, 20, kDevice, 1), {}},
        {"user logged in", msg(3, 21, -1), {}},
        {"view removed", msg(3, 22, -1).bytes6(QByteArray(sizeof(tagTulmo_ViewProjectInfo), '\0')), {}},
        {"picture data", msg(3, 23, 3, 1, 4, 3).text6("pic").number7(2), {"showVideoPicture(3,'pic',3,1,2,4)"}},
        {"plate picture", [&] {
             // Built in a lambda because p8 is assigned after construction, here with a pointer to
             // the plate text, while the other cases fit into one chained expression.
             TestMessage m = msg(3, 24, kDevice, 2, 0);
             m.text6("plate.jpg").text7("abc");
             m.p8 = reinterpret_cast<quintptr>(plateText.constData());
             return m;
         }(),
         {"showPlatePicture(7,2,0,\"plate.jpg\",'abc',\"XY123\")"}},
        {"conversion without file", msg(3, 26).text6(""), {"emitConverSuccess()"}},
        {"conversion with file", msg(3, 26).text6("/d/a.h264"),
         {"emitRemoveConverFile(\"/d/a.h264\")", "emitConverSuccess()"}},
        {"proportion", msg(3, 27, kDevice, 1, 6), {"changeVideoProportion(6,true)"}},
        {"unused window sub-kinds", msg(3, 5), {}},
        {"unused window sub-kinds", msg(3, 25), {}},
        {"unused window sub-kinds", msg(3, 28), {}},

        // Kind 4: configuration
        {"configuration read", msg(4, 0, kDevice, 0, 39, 1).text6("rec").number7(8),
         {"deviceConfigUpdated(7,0,39,'rec',8,1)"}},
        {"configuration saved", msg(4, 1, kDevice, 1, 39).number6(1), {"deviceConfigSaved(7,1,39,1)"}},
        {"output mode saved", msg(4, 1, kDevice, 1, 42).number6(1),
         {"outputModeConfigChanged(7,1)", "deviceConfigSaved(7,1,42,1)"}},
        {"alarm output saved", msg(4, 1, kDevice, -1, 343).number6(-3), {"devAlarmOutResult(-3)"}},
        {"qualified rate", msg(4, 2, kDevice, 1, 0, 1).text6("6144"), {"getQualifiedRate(7,1,1,'6144')"}},
        {"bit rates", msg(4, 3, kDevice, 1, 0, 1).text6("v"), {"deviceConfigGetEncodeBitRateValue(7,1,0,'v',1)"}},
        {"channel names", msg(4, 4, kDevice, 0, 1).text6("Gate"), {"updateChannelNames(7,'Gate',1)"}},
        {"decoder status", msg(4, 5, kDevice, 0, 1).text6("s"), {"updateDecoderStatus(7,'s',1)"}},
        {"fisheye", msg(4, 6, kDevice, 2, 3, 1), {"updateFishEyeEnable(7,true,2,3)"}},
        {"OEM status", msg(4, 7), {"updateOemDeviceStatusInfo(7)"}},
        {"function answers are not consumed", msg(4, 8), {}},
        {"function answers are not consumed", msg(4, 9), {}},
        {"batch upgrade", msg(4, 10, kDevice, 2, 50, 7).number6(1).number7(2),
         {"updateDeviceBatchUpgradeProgress(7,7,2,50,1,2)"}},
        {"single upgrade", msg(4, 10, kDevice, 0, 50, 7).number6(1).number7(2),
         {"updateDeviceUpgradeProgress(7,7,0,50,1,2)"}},

        // Kinds without signals
        {"text notice", msg(7, 1).text6("hello"), {}},
        {"other text", msg(7, 2).text6("hello"), {}},
        {"kind 0", msg(0, 1), {}},
        {"kind 5", msg(5, 0), {}},
        {"kind 6", msg(6, 1), {}},
        {"kind 9", msg(9, 1), {}},
    };
    for (const DispatchCase &c : cases) {
        // Drops what the previous case recorded, so that its signals are not counted for this one.
        m_recorder->clear();
        postMessage(c.message);
        // The recorder is read after the events have been processed, so that signals emitted on
        // delivery are already in the list.
        processEvents();
        EXPECT_EQ(describe(m_recorder->signalList()), c.expected)
            << c.what << " (" << c.message.kind << "/" << c.message.sub << ")";
    }
}

TEST_F(MessageDispatchTest, TourModeReachesOnlyARunningTour)
{
    QObject page;
    // The page pointer is the one difference between the two halves of this test: the same message
    // gives tourChangeWindowMode(9) while it is set and nothing once it is null. A plain QObject
    // is enough for that.
    m_facade->m_pTouringPage = &page;
    postMessage(msg(3, 17, kDevice, 0, 9));
    processEvents();
    EXPECT_EQ(describe(m_recorder->take()), std::vector<std::string>{"tourChangeWindowMode(9)"});

    m_facade->m_pTouringPage = nullptr;
    postMessage(msg(3, 17, kDevice, 0, 9));
    processEvents();
    // take() has emptied the recorder above, so this list holds the signals of the second message
    // alone.
    EXPECT_TRUE(m_recorder->signalList().isEmpty());
}

TEST_F(MessageDispatchTest, RowsAreCopiedIntoTheirRecords)
{
    // Zeroed so that the fields left unset have known content. The struct is sent as its raw
    // bytes, which must arrive as a record with the same field values.
    Tulmo_LogInfo row;
    std::memset(&row, 0, sizeof row);
    row.logType = 0;
    row.subType = 12;
    row.deviceId = kDevice;
    std::strcpy(row.text, "a device log row");
    postMessage(msg(1, 10, kDevice, 0, 3).bytes6(QByteArray(reinterpret_cast<const char *>(&row), sizeof row)));

    Tulmo_RecordInfo recording;
    std::memset(&recording, 0, sizeof recording);
    recording.deviceId = kDevice;
    recording.channel = 2;
    recording.beginTime = 1588320000;
    postMessage(msg(1, 12, kDevice, 2, 1)
                    .bytes6(QByteArray(reinterpret_cast<const char *>(&recording), sizeof recording)));
    postMessage(msg(1, 12, kDevice, 2, -1)); // no row: an all-zero record
    processEvents();

    // The records travel as values inside the signal arguments, so they are unpacked and compared
    // field by field, where the table test compares rendered text.
    const QList<RecordedSignal> logs = m_recorder->named("deviceLogInfoSearch");
    ASSERT_EQ(logs.size(), 1);
    const auto log = logs[0].args[0].value<Tulmo_LogInfo>();
    EXPECT_EQ(log.subType, 12);
    EXPECT_STREQ(log.text, "a device log row");
    EXPECT_EQ(logs[0].args[1].toInt(), 3);

    const QList<RecordedSignal> found = m_recorder->named("recordSearched");
    // The message without a row gives a signal too. The size is asserted because the lines below
    // index both entries.
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].args[0].value<long>(), kDevice);
    EXPECT_EQ(found[0].args[1].value<long>(), 2);
    EXPECT_EQ(found[0].args[2].value<Tulmo_RecordInfo>().beginTime, 1588320000);
    EXPECT_EQ(found[0].args[3].toInt(), 1);
    // Without bytes in the message the record is zero-filled, while the count of -1 still arrives
    // unchanged as the last argument. A receiver can tell this record from a real row by that
    // count.
    const auto empty = found[1].args[2].value<Tulmo_RecordInfo>();
    EXPECT_EQ(empty.deviceId, 0);
    EXPECT_EQ(empty.beginTime, 0);
    EXPECT_EQ(found[1].args[3].toInt(), -1);
}

// A move that a search asked for and the device's pinned key refused stays in the client log.
TEST_F(MessageDispatchTest, ARefusedMoveIsKeptInTheClientLog)
{
    ASSERT_TRUE(loginAdmin());
    // Sub-kind 18 carries a refusal. It has to end in the log without any signal.
    postMessage(msg(1, 18).bytes6(moveRecord("refused: 127.0.0.3:34567 did not pass the device's pinned key")));
    processEvents();
    EXPECT_TRUE(m_recorder->signalList().isEmpty());

    const QList<LogRow> rows = storedLogs("operateLogInfo", 1);
    ASSERT_EQ(rows.size(), 1);
    // 26 is the sub type moveRecord() fills in by default; it must reach the SubLogType column
    // unchanged.
    EXPECT_EQ(rows[0]["SubLogType"].toInt(), 26);
    EXPECT_EQ(rows[0]["DeviceID"].toInt(), kDevice);
    EXPECT_TRUE(rows[0]["Info"].toString().contains("127.0.0.3:34567")) << rows[0]["Info"].toString().toStdString();
}

// A move TulmoClient made is kept in the client log, and the operator is told of it once.
TEST_F(MessageDispatchTest, AMoveIsKeptInTheClientLogAndToldOnce)
{
    ASSERT_TRUE(loginAdmin());
    // Created before the messages are posted, so that the notices land in the list and not in a
    // message box during the test.
    const KeptNotices notices;
    // text7 holds the old and the new address with a line feed between them, and the notice names
    // these two. An empty part before the line feed, as in the second message, is told as "no
    // address". The longer text inside the record is what the log row keeps.
    postMessage(
        msg(1, 19)
            .bytes6(moveRecord("moved: 127.0.0.1:34567 -> 127.0.0.2:34567, a login there passed the device's pinned key"))
            .text7("127.0.0.1:34567\n127.0.0.2:34567"));
    postMessage(
        msg(1, 19)
            .bytes6(moveRecord("moved: no address -> 127.0.0.3:34567, a first login there passed; its key is pinned"))
            .text7("\n127.0.0.3:34567"));
    processEvents();
    EXPECT_TRUE(m_recorder->signalList().isEmpty());
    EXPECT_EQ(notices.texts(), QStringList({"sim 1 moved from 127.0.0.1:34567 to 127.0.0.2:34567",
                                            "sim 1 moved from no address to 127.0.0.3:34567"}));

    const QList<LogRow> rows = storedLogs("operateLogInfo", 2);
    ASSERT_EQ(rows.size(), 2);
    // The rows come back in posting order, so index 0 is the move between two addresses and index
    // 1 the first login of a device without one.
    EXPECT_EQ(rows[0]["SubLogType"].toInt(), 26);
    EXPECT_EQ(rows[0]["DeviceID"].toInt(), kDevice);
    EXPECT_TRUE(rows[0]["Info"].toString().contains("127.0.0.1:34567 -> 127.0.0.2:34567"))
        << rows[0]["Info"].toString().toStdString();
    EXPECT_TRUE(rows[1]["Info"].toString().contains("no address -> 127.0.0.3:34567"))
        << rows[1]["Info"].toString().toStdString();
}

// A refused move goes to the client log; only one that names both places (a device that took a
// new port and was not reached there) is told to the operator too.
TEST_F(MessageDispatchTest, ARefusedMoveIsToldWhenTheDeviceWasNotReachedAtItsNewPort)
{
    ASSERT_TRUE(loginAdmin());
    const KeptNotices notices;
    // The text of this record names both addresses, yet no notice is expected: the message has no
    // text7, and that field, not the log text, decides whether the operator is told.
    postMessage(msg(1, 18).bytes6(moveRecord("refused: 127.0.0.1:34567 -> 127.0.0.4:34567, the device still answers "
                                             "at 127.0.0.1:34567 with its pinned key")));
    postMessage(msg(1, 18)
                    .bytes6(moveRecord("refused: 127.0.0.1:34567 -> 127.0.0.1:40000, the device took this TCP port, "
                                       "but 127.0.0.1:40000 did not pass its pinned key"))
                    .text7("127.0.0.1:34567\n127.0.0.1:40000"));
    processEvents();
    EXPECT_TRUE(m_recorder->signalList().isEmpty());
    // One notice for two refusals. It names the new port first and the kept address second, the
    // reverse of their order in text7.
    EXPECT_EQ(notices.texts(), QStringList{"sim 1 was not reached at 127.0.0.1:40000; it stays at 127.0.0.1:34567"});
    const QList<LogRow> rows = storedLogs("operateLogInfo", 2);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0]["Info"].toString().contains("still answers")) << rows[0]["Info"].toString().toStdString();
    EXPECT_TRUE(rows[1]["Info"].toString().contains("did not pass its pinned key"))
        << rows[1]["Info"].toString().toStdString();
}

// Another key answering for a device's UUID: the record TulmoClient sends with the first of its
// results goes to the client log and the operator is told then; a result without it (a new
// login's, while that lasts) and the time-outs of the rounds add nothing.
TEST_F(MessageDispatchTest, AnotherKeyForAUuidIsKeptInTheClientLogAndToldWithItsRecordOnly)
{
    ASSERT_TRUE(loginAdmin());
    const KeptNotices notices;
    // This record has sub type 1 in place of the default 26, which the first row below must show.
    postMessage(msg(1, 3, kDevice, 0, -53)
                    .bytes6(moveRecord("another key answers for its UUID at 127.0.0.2:34567: SHA256:new, not the "
                                       "pinned SHA256:old; not logged in",
                                       1)));
    postMessage(msg(1, 3, kDevice, 0, -53));
    postMessage(msg(1, 3, kDevice, 0, -4));
    // Serves as an end mark. This record is posted last, so finding it in row 1, directly after
    // the row of the other key, shows that the two results between them wrote no row.
    postMessage(msg(1, 18).bytes6(moveRecord("refused: a later record")));
    processEvents();
    EXPECT_EQ(notices.texts(), QStringList{"sim 1: a device answering for its UUID shows a different key. If the "
                                           "device was replaced, remove it and add it again"});
    const QList<LogRow> rows = storedLogs("operateLogInfo", 2);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["SubLogType"].toInt(), 1);
    EXPECT_EQ(rows[0]["DeviceID"].toInt(), kDevice);
    EXPECT_TRUE(rows[0]["Info"].toString().contains("another key answers for its UUID at 127.0.0.2:34567"))
        << rows[0]["Info"].toString().toStdString();
    EXPECT_TRUE(rows[1]["Info"].toString().contains("a later record")) << rows[1]["Info"].toString().toStdString();
}

// Calls the end callback directly, with the facade as its last argument, and follows the pending
// kind: 0 is nothing pending, 1 a device playback, 2 a local one.
TEST_F(MessageDispatchTest, PlaybackEndWritesItsStopEntryOnlyWhilePending)
{
    // Nothing pending: only the position is reported.
    PlayEndCallBack(260, -1, 1000, m_facade);
    EXPECT_EQ(describe(m_recorder->take()), std::vector<std::string>{"playbackTimePos(260,-1,1000)"});
    EXPECT_EQ(m_facade->pendingPlaybackKind(), 0);

    // A device playback opens, then a local one: local wins, and the end resets it.
    postMessage(msg(3, 14, kDevice, 0, 0, 1));
    processEvents();
    EXPECT_EQ(m_facade->pendingPlaybackKind(), 1);
    postMessage(msg(3, 14, kDevice, 0, 0, 0));
    processEvents();
    EXPECT_EQ(m_facade->pendingPlaybackKind(), 2);
    // A position of 50 is mere progress, so the pending kind stays 2; the -1 of the next call
    // marks the end and clears it.
    PlayEndCallBack(260, 50, 1000, m_facade);
    EXPECT_EQ(m_facade->pendingPlaybackKind(), 2);
    PlayEndCallBack(260, -1, 1001, m_facade);
    EXPECT_EQ(m_facade->pendingPlaybackKind(), 0);
    // The position is reported for both calls, whether or not the call ends the playback, and the
    // two opening messages have added no signal.
    EXPECT_EQ(describe(m_recorder->take()),
              (std::vector<std::string>{"playbackTimePos(260,50,1000)", "playbackTimePos(260,-1,1001)"}));
}

} // namespace
