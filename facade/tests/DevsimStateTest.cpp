// Device state in the models driven by a real simulated recorder: login, a cut connection and
// its reconnect, channel names, the status poll and alarms.
#include <QSignalSpy>

#include "ModelFixture.h"
#include "core/CMainIni.h"

using namespace tarvik::test;

namespace {

class DevsimStateTest : public DevsimModelTest
{
protected:
    void SetUp() override
    {
        DevsimModelTest::SetUp();
        m_group = addGroup("Site");
    }
    void TearDown() override
    {
        m_models->StopJudgeDeviceStatusThread();
        CModelManager::setPollPeriodMs(30000);
        CMainIni::EnableMotionDetect(false);
        CMainIni::EnableVideoLoss(false);
        CMainIni::EnableIOAlarm(false);
        DevsimModelTest::TearDown();
    }
    QString connectCell(long id) const
    {
        return rowTexts(ModelAddedDeviceList, deviceItem(ModelAddedDeviceList, id)->row())[6];
    }

    long m_group = 0;
};

TEST_F(DevsimStateTest, ALoggedInDeviceShowsItsChannelsNamesAndStatus)
{
    const long id = addSimulated(1, m_group, "yard");
    ASSERT_GT(id, 0);
    ASSERT_TRUE(waitFor([&] { return deviceItem(ModelDeviceTree, id)->rowCount() == 4; }));
    QStandardItem *device = deviceItem(ModelDeviceTree, id);
    EXPECT_EQ(device->data(RoleOnline).toInt(), 1);
    EXPECT_EQ(iconFile(device), "DVR_Connected.png");
    EXPECT_EQ(connectCell(id), "Connected");
    EXPECT_EQ(CModelManager::m_nOnlineNum, 1);

    // The device's own channel names replace the defaults once it answers.
    ASSERT_TRUE(waitFor([&] { return device->child(0)->text() != "Channel1"; }));
    EXPECT_EQ(deviceItem(ModelDeviceCheckTree, id)->child(0)->text(), device->child(0)->text());
    EXPECT_TRUE(waitFor([&] { return m_models->pendingRequestCount() == 0; }));

    // The status record gives the version text.
    const int row = deviceItem(ModelAddedDeviceList, id)->row();
    EXPECT_TRUE(waitFor([&] { return !rowTexts(ModelAddedDeviceList, row)[4].isEmpty(); }));
    EXPECT_EQ(rowTexts(ModelAddedDeviceList, row)[9], "1");
}

TEST_F(DevsimStateTest, ACutConnectionGoesOfflineAndComesBack)
{
    const long id = addSimulated(1, m_group);
    ASSERT_TRUE(waitFor([&] { return deviceItem(ModelDeviceTree, id)->rowCount() == 4; }));
    QSignalSpy told(m_facade, &CGlobalLogic::updateDeviceDisconnectStatus);
    ASSERT_EQ(m_devsim.control("cut 1"), "OK");
    ASSERT_TRUE(waitFor([&] { return deviceItem(ModelDeviceTree, id)->data(RoleOnline).toInt() == 0; }));
    EXPECT_EQ(deviceItem(ModelDeviceTree, id)->rowCount(), 0);
    EXPECT_EQ(iconFile(deviceItem(ModelDeviceTree, id)), "DVR_Disconnected.png");
    EXPECT_EQ(connectCell(id), "Offline");
    EXPECT_EQ(CModelManager::m_nOnlineNum, 0);
    EXPECT_EQ(deviceItem(ModelDeviceCheckTree, id)->rowCount(), 4) << "the checkable tree keeps its channels";

    ASSERT_TRUE(waitFor([&] { return deviceItem(ModelDeviceTree, id)->rowCount() == 4; }));
    EXPECT_EQ(connectCell(id), "Connected");
    EXPECT_EQ(CModelManager::m_nOnlineNum, 1);
    ASSERT_GE(told.count(), 2);
    EXPECT_EQ(told.first()[1].toInt(), 0);
    EXPECT_EQ(told.last()[1].toInt(), 1);
}

TEST_F(DevsimStateTest, ADeviceLoggedInBeforeTheListsWereBuiltShowsConnected)
{
    // As at start-up: TulmoClient logs the stored device in before the facade lists it.
    const long id = Tulmo_Client_AddDeviceByIP(m_devsim.address(1).toLocal8Bit().constData(), m_devsim.port(),
                                               "admin", "", 0, "early", m_group, 0, 0, 0);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(waitOnline(id));
    processEvents(200);
    ASSERT_EQ(deviceItem(ModelDeviceTree, id), nullptr);

    emit m_facade->deviceAdded(deviceRecord(id));
    QStandardItem *device = deviceItem(ModelDeviceTree, id);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->data(RoleOnline).toInt(), 1);
    EXPECT_EQ(device->rowCount(), 4);
    EXPECT_EQ(iconFile(device), "DVR_Connected.png");
    EXPECT_EQ(connectCell(id), "Connected");
    EXPECT_EQ(CModelManager::m_nOnlineNum, 1);
}

TEST_F(DevsimStateTest, ThePollBringsRenamedChannels)
{
    const long id = addSimulated(1, m_group);
    QStandardItem *device = nullptr;
    ASSERT_TRUE(waitFor([&] {
        device = deviceItem(ModelDeviceTree, id);
        return device->rowCount() == 4 && device->child(0)->text() != "Channel1";
    }));
    ASSERT_EQ(m_devsim.control("name 1 2 Back door"), "OK");
    CModelManager::setPollPeriodMs(200);
    m_models->StartJudgeDeviceStatusThread();
    EXPECT_TRUE(waitFor([&] {
        for (int c = 0; c < device->rowCount(); ++c) {
            if (device->child(c)->text() == "Back door")
                return true;
        }
        return false;
    }));
    ASSERT_TRUE(m_models->StopJudgeDeviceStatusThread());
    EXPECT_TRUE(waitFor([&] { return m_models->pendingRequestCount() == 0; })) << "every answer released its buffer";
}

TEST_F(DevsimStateTest, AnAlarmOfTheDeviceReachesTheAlarmList)
{
    CMainIni::EnableMotionDetect(true);
    const long id = addSimulated(1, m_group, "gate");
    ASSERT_GT(id, 0);
    QSignalSpy counts(m_models, &CModelManager::updateUnprocessedAlarmNum);
    ASSERT_EQ(m_devsim.control("alarm 1 2 3 0"), "OK");
    ASSERT_TRUE(waitFor([&] { return model(ModelAlarmList)->rowCount() == 1; }));
    const QStringList cells = rowTexts(ModelAlarmList, 0);
    EXPECT_EQ(cells[2], "Motion Detect Happen ");
    EXPECT_EQ(cells[4], "gate");
    EXPECT_EQ(cells[5], "4");
    EXPECT_EQ(counts.last()[0].toInt(), 1);
    EXPECT_EQ(counts.last()[1].toInt(), 1);
}

// The device's alarm states, as the alarm list reads them: a start is status 0 for every kind but
// the external input, whose start is 1; a command without a status starts the alarm.
TEST_F(DevsimStateTest, AlarmStatesComeAsTheDeviceSendsThem)
{
    CMainIni::EnableMotionDetect(true);
    CMainIni::EnableVideoLoss(true);
    CMainIni::EnableIOAlarm(true);
    const long id = addSimulated(1, m_group, "gate");
    ASSERT_GT(id, 0);
    struct Case
    {
        const char *command;
        const char *shown;
    };
    const Case cases[] = {
        {"alarm 1 2 0", "Motion Detect Happen "},   {"alarm 1 2 0 1", "Motion Detect Stop"},
        {"alarm 1 0 1", "Video Loss Happen "},      {"alarm 1 0 1 1", "Video Loss Stop"},
        {"alarm 1 1 2", "Exteranl Happen"},         {"alarm 1 1 2 0", "Exteranl Stop"},
    };
    int rows = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(m_devsim.control(QLatin1String(c.command)), "OK");
        ++rows;
        ASSERT_TRUE(waitFor([&] { return model(ModelAlarmList)->rowCount() == rows; }));
        QString shown;
        for (int row = 0; row < rows; ++row) {
            const QStringList cells = rowTexts(ModelAlarmList, row);
            if (cells[0] == QString::number(rows))
                shown = cells[2];
        }
        EXPECT_EQ(shown, QLatin1String(c.shown));
    }
}

} // namespace
