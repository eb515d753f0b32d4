// Connection events: live windows closed by a disconnection or saved at the last exit are
// reopened when their device connects; results are shown as notices.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "ModelFixture.h"
#include "core/CGlobalData.h"
#include "widgets/FancyMessageBox.h"

using namespace tarvik::test;

namespace {

// Playing windows, reconnect entries and saved previews live in the CGlobalData singleton and
// outlast a test, so each recorder's id is kept for TearDown to clear what belongs to it.
class ConnectionEventsTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_group = addGroup("Site");
    }
    void TearDown() override
    {
        CGlobalData *data = CGlobalData::Instance();
        for (int window = 0; window < 64; ++window)
            data->RemoveRealPlayingDevice(window);
        for (long device : m_devices) {
            for (int c = 0; c < 4; ++c) {
                data->RemoveRealPlayReconnectItem(device, c);
                int window = 0, stream = 0;
                // The call is the clean-up: each success uses up one saved preview, so the empty
                // loop runs until none is left for this channel.
                while (data->NeedResumePreview(device, c, window, stream)) {
                }
            }
            data->RemoveDevice(device);
        }
        data->SetResumePreviewState(false);
        ModelTest::TearDown();
    }

    // Names count from the recorders made in this test, so the first is dvr0, the name the
    // expected log lines carry. Digital channels are numbered after the analog ones: recorder(1,
    // 1) has its digital channel at 1.
    long recorder(int analog, int digital = 0)
    {
        const long id = addDevice(m_group, QString("dvr%1").arg(m_devices.size()), analog, digital);
        m_devices << id;
        return id;
    }
    bool plays(int window, long device, int channel, int stream)
    {
        REAL_PLAY_INFO entry;
        // The entry is read only after the lookup has succeeded; an empty window gives false
        // before its fields are looked at.
        return CGlobalData::Instance()->GetRealPlayingDeviceInfoByWndNo(window, &entry) && entry.lDeviceID == device
               && entry.nChannel == channel && entry.nStream == stream;
    }
    // Gives the messages without the first 17 characters of each line, so they can be compared as
    // fixed texts. A log that does not exist yet gives an empty list, and the empty piece after
    // the last line break is skipped.
    QStringList reconnectLog() const
    {
        QFile file(m_folder.filePath("ErrorLog/cgloballog.txt"));
        QStringList lines;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n')) {
                if (!line.isEmpty())
                    lines << QString::fromLocal8Bit(line.mid(17));
            }
        }
        return lines;
    }
    QString notice() const { return FancyMessageBox::Instance()->text(); }

    long m_group = 0;
    QList<long> m_devices;
};

TEST_F(ConnectionEventsTest, StatusChangesAnnounceConnectionsAndEveryStatus)
{
    const long id = recorder(1);
    // Takes the signals recorded since the last call and keeps those whose text begins with one of
    // the two prefixes; rfind with position 0 is a test of the beginning only.
    auto statusSignals = [this] {
        std::vector<std::string> found;
        for (const std::string &s : describe(m_recorder->take())) {
            if (s.rfind("device", 0) == 0 || s.rfind("updateDeviceDisconnectStatus", 0) == 0)
                found.push_back(s);
        }
        return found;
    };
    m_recorder->clear();
    m_facade->onUpdateDeviceStatus(id, 1);
    const std::string d = std::to_string(id);
    EXPECT_EQ(statusSignals(),
              (std::vector<std::string>{"deviceConnected(" + d + ")", "updateDeviceDisconnectStatus(" + d + ",1)"}));
    m_facade->onUpdateDeviceStatus(id, -7);
    EXPECT_EQ(statusSignals(),
              (std::vector<std::string>{"deviceDisconected(" + d + ")", "updateDeviceDisconnectStatus(" + d + ",-7)"}));
    m_recorder->clear();
    m_facade->onUpdateRealPlayStatus(id, 0, -1); // a failed start: nothing
    EXPECT_TRUE(m_recorder->signalList().isEmpty());
}

TEST_F(ConnectionEventsTest, WindowsClosedByADisconnectionReopenOnReconnect)
{
    const long id = recorder(2);
    m_facade->startRealPlay(id, 1, 9, 1);
    // Closing this way frees the window but notes its number and stream in the reconnect list,
    // which the next connect reads.
    m_facade->onCloseVideoByDeviceDisConnect(id, 1, 9, 1);
    EXPECT_FALSE(plays(9, id, 1, 1));
    int window = -1, stream = -1;
    ASSERT_TRUE(CGlobalData::Instance()->IsRealPlayReconnectItem(id, 1, window, stream));
    EXPECT_EQ(window, 9);
    EXPECT_EQ(stream, 1);

    m_facade->onUpdateDeviceStatus(id, 1);
    EXPECT_TRUE(plays(9, id, 1, 1));
    EXPECT_FALSE(CGlobalData::Instance()->IsRealPlayReconnectItem(id, 1, window, stream));
    const QString d = QString::number(id);
    // The connect looks up every channel of the recorder, so channel 0 has a line too although
    // only channel 1 was waiting.
    EXPECT_EQ(reconnectLog(), (QStringList{"AddRealPlayReconnectItem  id " + d + " nchannel 1 nWndNo 9",
                                           "Decive dvr0 id " + d + " need reconnect real play 0",
                                           "Decive dvr0 id " + d + " need reconnect real play 1"}));
}

TEST_F(ConnectionEventsTest, SavedWindowsReopenOnceWhenResumeIsOn)
{
    const long id = recorder(2);
    CGlobalData *data = CGlobalData::Instance();
    data->InsertNeedResumePreviewInfo(id, 0, 12, 1, false, false);
    data->InsertNeedResumePreviewInfo(id, 1, 13, 0, false, false);

    // Without resume the saved windows wait.
    m_facade->onUpdateDeviceStatus(id, 1);
    EXPECT_FALSE(plays(12, id, 0, 1));

    data->SetResumePreviewState(true);
    // Saying connected a second time is enough to start the resume; no disconnect has to come
    // between.
    m_facade->onUpdateDeviceStatus(id, 1);
    EXPECT_TRUE(plays(12, id, 0, 1));
    EXPECT_TRUE(plays(13, id, 1, 0));
    int window = -1, stream = -1;
    EXPECT_FALSE(data->NeedResumePreview(id, 0, window, stream)) << "consumed";

    // A resumed channel is not looked up in the reconnect list.
    const QStringList log = reconnectLog();
    EXPECT_EQ(log.size(), 2) << "only the first connect, without resume, looked there";
}

TEST_F(ConnectionEventsTest, ADigitalChannelWithoutSourceIsNotRestarted)
{
    // Requests are held back so that no status answer can overwrite the missing source set below.
    answerRequestsByHand();
    const long id = recorder(1, 1);
    emit m_facade->deviceConnected(id); // the rows of its channels
    deviceItem(ModelDeviceCheckTree, id)->child(1)->setData(0, RoleHasSource);
    m_facade->onCloseVideoByDeviceDisConnect(id, 1, 20, 0);
    // Closing wrote its own line to the log; removing the file leaves only what the connect
    // writes.
    QFile::remove(m_folder.filePath("ErrorLog/cgloballog.txt"));

    m_facade->onDeviceConnected(id);
    EXPECT_FALSE(plays(20, id, 1, 0));
    int window = -1, stream = -1;
    EXPECT_TRUE(CGlobalData::Instance()->IsRealPlayReconnectItem(id, 1, window, stream)) << "still waiting";
    // The digital channel is passed over before its lookup is logged, so only channel 0 has a
    // line.
    EXPECT_EQ(reconnectLog(),
              QStringList{"Decive dvr0 id " + QString::number(id) + " need reconnect real play 0"});
}

TEST_F(ConnectionEventsTest, ALostSubConnectionRestartsTheChannelWhereItPlays)
{
    const long id = recorder(2);
    m_facade->startRealPlay(id, 1, 30, 1);
    m_facade->onDevSubDisconnect(id, 1);
    EXPECT_TRUE(plays(30, id, 1, 1));
    m_facade->onDevSubDisconnect(id, 0); // plays nowhere: nothing
    REAL_PLAY_INFO entry;
    EXPECT_FALSE(CGlobalData::Instance()->GetRealPlayingDeviceInfo(id, 0, &entry));
}

TEST_F(ConnectionEventsTest, ResultsAreShownAsNotices)
{
    // Results above zero count as success and the others as errors, with the code choosing the
    // reason: -4 gives Timeout, -15 No power, and 0 the unknown error.
    const struct
    {
        std::function<void()> report;
        const char *text;
    } notices[] = {
        {[this] { m_facade->onNotifyRebootResult(1, 0); }, "Reboot error,Unknow Error"},
        {[this] { m_facade->onNotifyRebootResult(1, 1); }, "Reboot device success"},
        {[this] { m_facade->onNotifyClearLogResult(1, -4); }, "Clear device log error,Timeout"},
        {[this] { m_facade->onNotifyClearLogResult(1, 2); }, "Clear device log success"},
        {[this] { m_facade->onDevAlarmOutResult(-15); }, "Manual alarm failed,No power"},
        {[this] { m_facade->onDevAlarmOutResult(1); }, "Manual alarm success"},
    };
    for (const auto &n : notices) {
        n.report();
        EXPECT_EQ(notice().toStdString(), n.text);
    }
}

TEST_F(ConnectionEventsTest, AFailedTalkClearsTheTalkingDevice)
{
    FancyMessageBox::showMessage("before");
    m_facade->onOpenTalkFail(55555); // no runtime record: nothing
    EXPECT_EQ(notice(), "before");

    const long id = recorder(1); // the models gave it its runtime record
    DEVICE_INFO *runtime = CGlobalData::Instance()->GetDevice(id);
    ASSERT_NE(runtime, nullptr);
    runtime->bTalking = true;
    CGlobalData::Instance()->SetTalkingDeviceID(int(id));
    // The failure comes in as a message here instead of a direct call, and its effects are
    // expected as soon as postMessage returns.
    postMessage([&] {
        TestMessage m;
        m.kind = 1;
        m.sub = 5;
        m.device = id;
        m.p4 = -1;
        return m;
    }());
    EXPECT_FALSE(runtime->bTalking);
    EXPECT_EQ(CGlobalData::Instance()->GetTalkingDeviceID(), -1);
    EXPECT_EQ(notice(), "Open Talk Failed");
}

TEST_F(ConnectionEventsTest, AConversionLeftoverIsRemovedLaterAndOnlyInsideTheDownloadFolder)
{
    const QString downloads = m_folder.filePath("downloads");
    QDir().mkpath(downloads);
    ASSERT_GT(m_facade->setDownloadPath(downloads), 0);
    const QString inside = downloads + "/cam1.h264";
    const QString outside = m_folder.filePath("mine.h264");
    const QString link = downloads + "/link.h264";
    for (const QString &path : {inside, outside}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("stream");
    }
    ASSERT_TRUE(QFile::link(outside, link));

    QElapsedTimer timer;
    timer.start();
    // Only the first path may be deleted. The link lies in the folder but leads out, and the last
    // path begins with the folder's name yet resolves outside it, so comparing the start of the
    // text would not be enough.
    for (const QString &path : {inside, outside, link, downloads + "/../mine.h264"})
        emit m_facade->emitRemoveConverFile(path);
    processEvents();
    EXPECT_LT(timer.elapsed(), 1500) << "the interface thread does not wait";
    EXPECT_TRUE(QFile::exists(inside)) << "not before TulmoClient let go of it";
    EXPECT_TRUE(waitFor([&] { return !QFile::exists(inside); }, 10000));
    // Extra time for the other three requests; without it the files might remain only because
    // their turn had not come.
    processEvents(300);
    EXPECT_TRUE(QFile::exists(outside));
    // isSymLink looks at the link itself, so this shows that the link stayed as well as its
    // target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

} // namespace
