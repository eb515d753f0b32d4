// Device alarms: the client's alarm gates, the alarm record, the log store and the alarm sounds.
#include <QDateTime>
#include <QElapsedTimer>
#include <QSound>

#include "FacadeFixture.h"
#include "core/CGlobalData.h"
#include "core/CMainIni.h"
#include "core/LogRecord.h"
#include "core/CSqlLogManager.h"

using namespace tarvik::test;

namespace {

constexpr long kDevice = 5;
constexpr int kAlarmTime = 1588327200; // 2020-05-01 10:00:00 UTC

// Ties an alarm kind's number to its two settings, so that tests can loop over kinds instead of
// naming each setter. The setters are plain function pointers to static members, so the settings
// belong to no object and stay as set from one test to the next.
struct AlarmSwitch
{
    int kind;
    void (*accept)(bool);
    void (*sound)(bool);
};

// Kinds 7, 10 and 11 have no entry, so an index here is not a kind: entry 7 holds kind 8. Look an
// entry up by its kind, as the sound test does.
const AlarmSwitch kSwitches[] = {
    {0, &CMainIni::EnableVideoLoss, &CMainIni::EnableSoundVL},
    {1, &CMainIni::EnableIOAlarm, &CMainIni::EnableSoundIOAlarm},
    {2, &CMainIni::EnableMotionDetect, &CMainIni::EnableSoundMD},
    {3, &CMainIni::EnableVAalarm, &CMainIni::EnableSoundVAalarm},
    {4, &CMainIni::EnableBlindDetect, &CMainIni::EnableSoundBD},
    {5, &CMainIni::EnableDFalarm, &CMainIni::EnableSoundDF},
    {6, &CMainIni::EnableDEalarm, &CMainIni::EnableSoundDE},
    {8, &CMainIni::EnableHumanDetect, &CMainIni::EnableSoundHumanDetect},
    {9, &CMainIni::EnableFDalarm, &CMainIni::EnableSoundFD},
};

void setAll(bool accept, bool sound)
{
    for (const AlarmSwitch &s : kSwitches) {
        s.accept(accept);
        s.sound(sound);
    }
}

// Packs an alarm the way the facade receives it: the message kind is 8 and the alarm's own kind
// goes into sub. For example alarm(2, 0, 1, 1234) is kind 2 with status 0 on channel 1, with 1234
// alarms dropped before it.
TestMessage alarm(int kind, int status, int channel = 2, long dropped = 0)
{
    TestMessage m;
    m.kind = 8;
    m.sub = kind;
    m.device = kDevice;
    m.p4 = channel;
    m.p5 = kAlarmTime;
    m.raw6 = quintptr(status);
    m.raw7 = quintptr(dropped);
    return m;
}

// The alarm list's batches as the facade hands them over, with when each came.
struct Batches
{
    explicit Batches(CGlobalLogic *facade)
    {
        // The clock starts before the connection is made, so no batch can be stamped by a clock
        // that is not running. The context object ends the connection when this collector goes,
        // which the lambda needs because it holds this.
        clock.start();
        QObject::connect(facade, &CGlobalLogic::alarmBatch, &context, [this](const QVector<Tulmo_LogInfo> &records) {
            // One entry goes into each list per batch, so the same index means the same batch; a
            // test that compares times has to clear both lists together.
            batches << records;
            atMs << clock.elapsed();
        });
    }
    QObject context;
    QElapsedTimer clock;
    QList<QVector<Tulmo_LogInfo>> batches;
    QList<qint64> atMs;
};

class AlarmReceptionTest : public FacadeTest
{
protected:
    void SetUp() override
    {
        FacadeTest::SetUp();
        CGlobalData::Instance()->SetSoundPath(m_folder.filePath("sound/en/"));
    }
    void TearDown() override
    {
        // The switches are static and would otherwise stay on for the next test; some tests turn a
        // single one on and leave it to this.
        setAll(false, false);
        FacadeTest::TearDown();
    }
};

TEST_F(AlarmReceptionTest, AlarmsOfKindsSwitchedOffAreDropped)
{
    setAll(false, false);
    for (int kind = 0; kind <= 11; ++kind)
        postMessage(alarm(kind, 0));
    processEvents();
    EXPECT_TRUE(m_recorder->named("alarmInfo").isEmpty());

    // Switched on, only the client's alarm kinds pass: 7 and 10 are no alarms it takes in.
    setAll(true, false);
    for (int kind = 0; kind <= 11; ++kind)
        postMessage(alarm(kind, 0));
    processEvents();
    // The kinds are collected in the order of the signals, so the comparison checks that the order
    // of posting is kept as well as which kinds pass.
    QList<int> kinds;
    for (const RecordedSignal &s : m_recorder->named("alarmInfo"))
        kinds << s.args[0].value<Tulmo_LogInfo>().subType;
    EXPECT_EQ(kinds, (QList<int>{0, 1, 2, 3, 4, 5, 6, 8, 9}));

    // Each kind has its own switch.
    setAll(false, false);
    CMainIni::EnableHumanDetect(true);
    // The nine records of the round before are still held and would be counted with the new one.
    m_recorder->clear();
    for (int kind = 0; kind <= 9; ++kind)
        postMessage(alarm(kind, 0));
    processEvents();
    ASSERT_EQ(m_recorder->named("alarmInfo").size(), 1);
    EXPECT_EQ(m_recorder->named("alarmInfo")[0].args[0].value<Tulmo_LogInfo>().subType, 8);
}

TEST_F(AlarmReceptionTest, AnAcceptedAlarmBecomesAnAlarmRecord)
{
    CMainIni::EnableVAalarm(true);
    postMessage(alarm(3, 1, 6));
    processEvents();
    const QList<RecordedSignal> alarms = m_recorder->named("alarmInfo");
    ASSERT_EQ(alarms.size(), 1);
    const auto record = alarms[0].args[0].value<Tulmo_LogInfo>();
    // The record holds local calendar fields, so the expected values go through the same local
    // conversion and the test does not depend on the machine's time zone.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(kAlarmTime);
    EXPECT_EQ(record.logType, 1);
    EXPECT_EQ(record.subType, 3);
    EXPECT_EQ(record.year, local.date().year());
    EXPECT_EQ(record.month, local.date().month());
    EXPECT_EQ(record.day, local.date().day());
    EXPECT_EQ(record.hour, local.time().hour());
    EXPECT_EQ(record.minute, local.time().minute());
    EXPECT_EQ(record.second, local.time().second());
    EXPECT_EQ(record.deviceId, kDevice);
    EXPECT_EQ(record.channel, 6);
    EXPECT_EQ(record.deviceNumber, -1);
    EXPECT_EQ(record.status, 1);
    EXPECT_STREQ(record.text, "");
}

// Which alarms sound: each kind's slot is made on the first alarm that should sound.
TEST_F(AlarmReceptionTest, SoundsFollowTheStatusGateAndTheSoundSwitch)
{
    struct SoundCase
    {
        const char *what;
        int kind;
        int status;
        bool soundOn;
        bool sounds;
        const char *file;
    };
    // The status that means a start depends on the kind: an alarm input sounds on 1, while motion,
    // video loss and face detection sound on 0. A case without a sound names no file.
    const SoundCase cases[] = {
        {"motion starts", 2, 0, true, true, "motion.wav"},
        {"alarm input ends", 1, 0, true, false, nullptr},
        {"alarm input starts", 1, 1, true, true, "outAlarm.wav"},
        {"video loss ends", 0, 1, true, false, nullptr},
        {"video loss starts", 0, 0, true, true, "lost.wav"},
        {"disk error with its sound off", 6, 0, false, false, nullptr},
        {"face detection", 9, 0, true, true, "facedetect.wav"},
    };
    for (const SoundCase &c : cases) {
        // Slots made for an earlier case would stay in the facade and hide a missing sound, so
        // each case gets a new one. m_facade must be set again at once, since it points to the
        // instance just removed.
        CGlobalLogic::Uninstance();
        m_recorder.reset();
        m_facade = CGlobalLogic::Instance();
        setAll(true, false);
        for (const AlarmSwitch &s : kSwitches) {
            if (s.kind == c.kind)
                s.sound(c.soundOn);
        }
        postMessage(alarm(c.kind, c.status));
        processEvents();
        const QSound *sound = m_facade->alarmSound(c.kind);
        EXPECT_EQ(sound != nullptr, c.sounds) << c.what;
        if (sound && c.file)
            EXPECT_EQ(sound->fileName(), m_folder.filePath(QString("sound/en/") + c.file)) << c.what;
    }
    EXPECT_EQ(m_facade->alarmSound(7), nullptr);
    EXPECT_EQ(m_facade->alarmSound(10), nullptr);
    EXPECT_EQ(m_facade->alarmSound(11), nullptr);
}

TEST_F(AlarmReceptionTest, AlarmsAreStoredExceptMotion)
{
    ASSERT_TRUE(loginAdmin());
    setAll(true, false);
    postMessage(alarm(2, 0));    // motion: not stored
    postMessage(alarm(1, 0, 3)); // alarm input ending: stored, silent
    postMessage(alarm(4, 1, 0)); // camera masking ending: stored, silent
    processEvents();

    const QList<LogRow> rows = storedLogs("alarmLogInfo", 2);
    ASSERT_EQ(rows.size(), 2);
    const struct
    {
        int kind, status, channel;
    } expected[] = {{1, 0, 3}, {4, 1, 0}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i]["SubLogType"].toInt(), expected[i].kind);
        EXPECT_EQ(rows[i]["Status"].toInt(), expected[i].status);
        EXPECT_EQ(rows[i]["ChannelID"].toInt(), expected[i].channel);
        EXPECT_EQ(rows[i]["DeviceID"].toInt(), kDevice);
        EXPECT_EQ(rows[i]["LogType"].toInt(), 1);
        EXPECT_EQ(rows[i]["time"].toDateTime(), QDateTime::fromSecsSinceEpoch(kAlarmTime));
    }
    EXPECT_EQ(m_facade->alarmSound(1), nullptr);
    EXPECT_EQ(m_facade->alarmSound(4), nullptr);
}

// What came meanwhile reaches the alarm list in one batch, in order, a display tick after the
// last batch at the soonest; the records of dropped alarms go with it, whatever kinds the client
// takes in, and into the client log.
TEST_F(AlarmReceptionTest, AlarmsReachTheListInBatchesWithTheRecordsOfDroppedOnes)
{
    ASSERT_TRUE(loginAdmin());
    setAll(false, false);
    CMainIni::EnableIOAlarm(true);
    CMainIni::EnableMotionDetect(true);
    Batches list(m_facade);
    constexpr int kDropped = tarvik::LogAlarmsDropped;
    struct Listed
    {
        int logType, subType, status, channel;
        qint64 dropped;
    };
    struct BatchCase
    {
        const char *what;
        QVector<TestMessage> posted;
        QVector<Listed> listed;
    };
    // A dropped count puts a record of its own before the alarm, with log type 0 and channel -1.
    // So alarm(2, 0, 1, 1234) lists two records, while alarm(9, 1, 0, 77) lists only the note,
    // because kind 9 is off.
    const BatchCase cases[] = {
        {"three alarms",
         {alarm(1, 1, 0), alarm(2, 0, 3), alarm(1, 0, 0)},
         {{1, 1, 1, 0, 0}, {1, 2, 0, 3, 0}, {1, 1, 0, 0, 0}}},
        {"a kind switched off lists nothing", {alarm(0, 0), alarm(2, 1, 1)}, {{1, 2, 1, 1, 0}}},
        {"dropped before an alarm", {alarm(2, 0, 1, 1234)}, {{0, kDropped, 0, -1, 1234}, {1, 2, 0, 1, 0}}},
        {"dropped before an alarm of a kind switched off", {alarm(9, 1, 0, 77)}, {{0, kDropped, 0, -1, 77}}},
    };
    for (const BatchCase &c : cases) {
        SCOPED_TRACE(c.what);
        list.batches.clear();
        for (const TestMessage &m : c.posted)
            postMessage(m);
        // The wait is longer than the gap between batches, so the batch arrives and the next case
        // does not run into the tick of this one.
        processEvents(100);
        ASSERT_EQ(list.batches.size(), 1);
        const QVector<Tulmo_LogInfo> &batch = list.batches[0];
        ASSERT_EQ(batch.size(), c.listed.size());
        for (int i = 0; i < batch.size(); ++i) {
            EXPECT_EQ(batch[i].logType, c.listed[i].logType) << i;
            EXPECT_EQ(batch[i].subType, c.listed[i].subType) << i;
            EXPECT_EQ(batch[i].status, c.listed[i].status) << i;
            EXPECT_EQ(batch[i].channel, c.listed[i].channel) << i;
            EXPECT_EQ(batch[i].deviceId, kDevice) << i;
            EXPECT_EQ(tarvik::droppedAlarmCount(batch[i]), c.listed[i].dropped) << i;
        }
    }
    // The client log keeps the counts (the alarm table holds the alarm inputs).
    const QList<LogRow> notes = storedLogs("operateLogInfo", 2);
    ASSERT_EQ(notes.size(), 2);
    const char *const texts[] = {"1234 alarms dropped", "77 alarms dropped"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(notes[i]["SubLogType"].toInt(), kDropped);
        EXPECT_EQ(notes[i]["DeviceID"].toInt(), kDevice);
        EXPECT_EQ(notes[i]["Info"].toString(), texts[i]);
    }
    // Only the two kind 1 alarms of the first case are stored: motion is left out, and kinds 0 and
    // 9 are switched off.
    EXPECT_EQ(storedLogs("alarmLogInfo", 2).size(), 2);

    // Alarms right after a batch wait for the next tick.
    list.batches.clear();
    list.atMs.clear();
    postMessage(alarm(1, 1, 0));
    // Five milliseconds let the first alarm go out by itself. If both were posted together they
    // would share one batch and there would be no gap to measure.
    processEvents(5);
    postMessage(alarm(1, 0, 0));
    processEvents(100);
    ASSERT_EQ(list.batches.size(), 2);
    // Only a lower bound is checked, since a busy machine can make the gap longer.
    EXPECT_GE(list.atMs[1] - list.atMs[0], 39);
}

} // namespace
