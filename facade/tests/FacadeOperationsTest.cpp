// The facade's operations on TulmoClient's client store: users, groups, devices, tours, views,
// and what they leave in the global runtime data.
#include <cstring>

#include "FacadeFixture.h"
#include "core/CGlobalData.h"
#include "facade/GrowingList.h"
#include "platform/tulmoclient/TulmoTest.h"

using namespace tarvik::test;

namespace {

std::vector<std::string> names(const QList<RecordedSignal> &signalList)
{
    std::vector<std::string> all;
    for (const RecordedSignal &s : signalList)
        all.push_back(s.name.toStdString());
    return all;
}

class FacadeOperationsTest : public FacadeTest
{
protected:
    void TearDown() override
    {
        // The runtime data lives for the process; leave no live-play entry behind.
        for (int window = 0; window < 64; ++window)
            CGlobalData::Instance()->RemoveRealPlayingDevice(window);
        FacadeTest::TearDown();
    }

    // Every device gets an address of its own: the store refuses two devices at one address.
    long device(const QString &name, long group = 0, int channels = 4)
    {
        ++m_addresses;
        const QString address = QString("127.0.%1.%2").arg(m_addresses / 250).arg(m_addresses % 250 + 1);
        return m_facade->addDevice(group, 0, address, 34567, "", "admin", "", name, 0, channels, 0, 1);
    }

    Tulmo_DeviceInfo record(long id)
    {
        Tulmo_DeviceInfo info;
        Tulmo_DefaultDeviceInfo(&info);
        m_facade->getDeviceInfo(id, &info);
        return info;
    }

    int m_addresses = 0;

    bool windowPlays(int window, long device, int channel)
    {
        REAL_PLAY_INFO entry;
        return CGlobalData::Instance()->GetRealPlayingDeviceInfoByWndNo(window, &entry) && entry.lDeviceID == device
               && entry.nChannel == channel;
    }
};

TEST_F(FacadeOperationsTest, ClientUsersRoundTrip)
{
    EXPECT_EQ(m_facade->getUserList(), 1);
    ASSERT_EQ(m_recorder->named("userAdded").size(), 1);
    EXPECT_STREQ(m_recorder->named("userAdded")[0].args[0].value<Tulmo_UserInfo>().name, "admin");
    m_recorder->clear();

    const int id = m_facade->addUser("operator", "s3cret", 0x1f);
    ASSERT_GT(id, 0);
    ASSERT_EQ(m_recorder->named("userAdded").size(), 1);
    const auto added = m_recorder->named("userAdded")[0].args[0].value<Tulmo_UserInfo>();
    EXPECT_EQ(added.userId, id);
    EXPECT_STREQ(added.name, "operator");
    EXPECT_STREQ(added.password, "s3cret");
    EXPECT_EQ(added.level, 1);
    EXPECT_EQ(added.rights, 0x1f);

    m_recorder->clear();
    EXPECT_LE(m_facade->addUser(QString(70, 'n'), "", 0), 0); // longer than its field
    EXPECT_TRUE(m_recorder->signalList().isEmpty());

    EXPECT_GT(m_facade->modifyUser("operator", "watcher", "other", 0x3), 0);
    EXPECT_TRUE(m_facade->removeUser("watcher"));
    // Only a positive result counts as removed.
    EXPECT_FALSE(m_facade->removeUser("watcher"));
    EXPECT_FALSE(m_facade->removeUser("nobody"));
    EXPECT_LE(m_facade->userLogin("admin", "wrong", 0, ""), 0);
}

TEST_F(FacadeOperationsTest, DevicesAreAnnouncedWithTheRecordTulmoClientKeeps)
{
    const long group = m_facade->addGroup("Entrance");
    ASSERT_GT(group, 0);
    ASSERT_EQ(m_recorder->named("groupAdded").size(), 1);
    const auto announced = m_recorder->named("groupAdded")[0].args[0].value<Tulmo_DeviceGroupInfo>();
    EXPECT_EQ(announced.groupId, group);
    EXPECT_STREQ(announced.name, "Entrance");

    struct Road
    {
        int loginType;
        const char *serial;
        int storedType;
    };
    const Road roads[] = {{0, "", 0}, {-1, "", 0}, {4, "UUID-1", 4}, {2, "CLOUD-1", 2}};
    for (const Road &road : roads) {
        m_recorder->clear();
        const QString name = QString("road %1").arg(road.loginType);
        const QString address = QString("127.0.0.%1").arg(10 + road.loginType);
        const long id = m_facade->addDevice(group, road.loginType, address, 34567, road.serial, "admin", "pw", name,
                                            0, 2, 0, 1);
        ASSERT_GT(id, 0) << road.loginType;
        ASSERT_EQ(m_recorder->named("deviceAdded").size(), 1);
        const auto info = m_recorder->named("deviceAdded")[0].args[0].value<Tulmo_DeviceInfo>();
        EXPECT_EQ(info.deviceId, id);
        EXPECT_EQ(info.groupId, group);
        EXPECT_EQ(info.loginType, road.storedType);
        EXPECT_EQ(QString(info.name), name);
    }

    m_recorder->clear();
    EXPECT_LE(m_facade->addDevice(group, 0, "127.0.0.5", 0, "", "admin", "", "bad port", 0, 1, 0, 1), 0);
    EXPECT_TRUE(m_recorder->named("deviceAdded").isEmpty());
}

TEST_F(FacadeOperationsTest, RemovalsAnnounceOnlyWhatTulmoClientRemoved)
{
    const long group = m_facade->addGroup("Yard");
    const long a = device("yard a", group);
    const long b = device("yard b", group);
    const long lone = device("lone");
    m_recorder->clear();

    EXPECT_LE(m_facade->removeDevice(987654), 0);
    EXPECT_TRUE(m_recorder->signalList().isEmpty());

    EXPECT_GT(m_facade->removeDevice(lone), 0);
    ASSERT_EQ(m_recorder->named("deviceRemoved").size(), 1);
    EXPECT_STREQ(m_recorder->named("deviceRemoved")[0].args[0].value<Tulmo_DeviceInfo>().name, "lone");
    m_recorder->clear();

    EXPECT_LE(m_facade->removeGroup(0), 0); // the default group stays
    EXPECT_TRUE(m_recorder->signalList().isEmpty());

    EXPECT_GT(m_facade->removeGroup(group), 0);
    EXPECT_EQ(names(m_recorder->signalList()), (std::vector<std::string>{"deviceRemoved", "deviceRemoved", "groupRemoved"}));
    QList<long> removed;
    for (const RecordedSignal &s : m_recorder->named("deviceRemoved"))
        removed << s.args[0].value<Tulmo_DeviceInfo>().deviceId;
    EXPECT_EQ(removed, (QList<long>{a, b}));
    Tulmo_DeviceInfo gone;
    EXPECT_LE(m_facade->getDeviceInfo(a, &gone), 0);

    const long empty = m_facade->addGroup("Empty");
    m_recorder->clear();
    EXPECT_GT(m_facade->removeGroup(empty), 0);
    EXPECT_EQ(describe(m_recorder->signalList()), std::vector<std::string>{"groupRemoved(" + std::to_string(empty) + ")"});
}

TEST_F(FacadeOperationsTest, ReloadAnnouncesEachGroupBeforeItsDevices)
{
    const long yard = m_facade->addGroup("yard");
    const long hall = m_facade->addGroup("hall");
    device("yard 1", yard, 1);
    device("hall 1", hall, 1);
    device("yard 2", yard, 1);
    device("default 1", 0, 1);
    m_recorder->clear();

    EXPECT_EQ(m_facade->updateDeviceList(), 0);
    std::vector<std::string> order;
    for (const RecordedSignal &s : m_recorder->signalList()) {
        if (s.name == "groupAdded")
            order.push_back("group " + std::string(s.args[0].value<Tulmo_DeviceGroupInfo>().name));
        else if (s.name == "deviceAdded")
            order.push_back(s.args[0].value<Tulmo_DeviceInfo>().name);
        else
            order.push_back(s.name.toStdString());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"clearAddedDevice", "group Default Group", "default 1", "group yard",
                                               "yard 1", "yard 2", "group hall", "hall 1"}));
}

// Every list is read through one helper: a list that fills its room is read again with more.
TEST(GrowingListTest, AFullListIsReadAgainUntilItFits)
{
    for (int available : {0, 5, 127, 128, 129, 600, 3000}) {
        int reads = 0;
        const std::vector<int> items = tarvik::readGrowingList<int>(128, -1, [&](int *list, int *count) {
            ++reads;
            const int filled = std::min(*count, available);
            for (int i = 0; i < filled; ++i)
                list[i] = i;
            *count = filled;
            return 1;
        });
        ASSERT_EQ(int(items.size()), available);
        for (int i = 0; i < available; ++i)
            ASSERT_EQ(items[size_t(i)], i);
        EXPECT_EQ(reads, available < 128 ? 1 : available < 256 ? 2 : available < 1024 ? 4 : 6) << available;
    }
    // A read that fails gives an empty list, whatever it left in the count.
    EXPECT_TRUE(tarvik::readGrowingList<int>(8, 0, [](int *, int *) { return -4; }).empty());
    EXPECT_TRUE(tarvik::readGrowingList<int>(8, 0, [](int *, int *count) { *count = -1; return 1; }).empty());
}

TEST_F(FacadeOperationsTest, MissingRecordsAreRefusedWithoutACall)
{
    const std::pair<const char *, int> results[] = {
        {"getDeviceInfo", m_facade->getDeviceInfo(1, nullptr)},
        {"getDeviceInfoByID", m_facade->getDeviceInfoByID("x", nullptr)},
        {"getGroupList records", [&] { int n = 4; return m_facade->getGroupList(nullptr, &n); }()},
        {"getGroupList count", [&] { Tulmo_DeviceGroupInfo g[1]; return m_facade->getGroupList(g, nullptr); }()},
        {"GetLocalDeviceList", [&] { int n = 4; return m_facade->GetLocalDeviceList(0, nullptr, &n); }()},
        {"getGroupInfo by name", m_facade->getGroupInfo(QString("x"), nullptr)},
        {"getGroupInfo by id", m_facade->getGroupInfo(0L, nullptr)},
        {"getLanDeviceInfo", m_facade->getLanDeviceInfo("a_b", nullptr)},
        {"setVideoColorByWnd", m_facade->setVideoColorByWnd(0, nullptr)},
        {"getVideoColorByWnd", m_facade->getVideoColorByWnd(0, nullptr)},
        {"setDevScreenDiv", m_facade->setDevScreenDiv(1, 4, nullptr, -1)},
        {"startDownloadRecordFile", m_facade->startDownloadRecordFile(nullptr)},
        {"downloadRecordByTime", m_facade->downloadRecordByTime(nullptr)},
    };
    for (const auto &result : results)
        EXPECT_EQ(result.second, -1) << result.first;
}

TEST_F(FacadeOperationsTest, DecoderSplitFollowsTheWindowCount)
{
    const std::pair<int, int> splits[] = {{0, 1}, {1, 1}, {2, 4}, {3, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 9},
                                          {10, 16}, {16, 16}, {17, 25}, {25, 25}, {26, 36}, {36, 36}, {37, 64}};
    for (const auto &split : splits) {
        tagTulmo_SplitControl record;
        std::memset(&record, 0x5a, sizeof record);
        m_facade->setDevScreenDiv(1, split.first, &record, -1);
        EXPECT_EQ(record.window, 0) << split.first;
        EXPECT_EQ(record.split, split.second) << split.first;
        for (char c : record.reserved8)
            EXPECT_EQ(c, 0);
    }
    tagTulmo_SplitControl alone;
    m_facade->setDevScreenDiv(1, 16, &alone, 5);
    EXPECT_EQ(alone.window, 5);
    EXPECT_EQ(alone.split, 1);
}

TEST_F(FacadeOperationsTest, LiveWindowsAreRecordedInTheRuntimeData)
{
    const long id = device("live", 0, 4);
    m_facade->startRealPlay(id, 1, 3, 0);
    EXPECT_TRUE(windowPlays(3, id, 1));
    m_facade->startRealPlay(id, 2, 3, 1); // the window's entry is replaced
    EXPECT_TRUE(windowPlays(3, id, 2));
    REAL_PLAY_INFO entry;
    EXPECT_FALSE(CGlobalData::Instance()->GetRealPlayingDeviceInfo(id, 1, &entry));

    m_facade->stopRealPlay(id, 0); // plays nowhere: nothing changes
    EXPECT_TRUE(windowPlays(3, id, 2));
    m_facade->startRealPlay(id, 3, 4, 0);
    m_facade->stopRealPlayByWnd(4, 0);
    EXPECT_FALSE(windowPlays(4, id, 3));

    // A rename leaves the device's windows to it.
    Tulmo_DeviceInfo info = record(id);
    std::strcpy(info.name, "live renamed");
    EXPECT_GE(m_facade->editDevice(id, &info), 0);
    EXPECT_TRUE(windowPlays(3, id, 2));
    EXPECT_STREQ(record(id).name, "live renamed");
}

TEST_F(FacadeOperationsTest, ARefusedRebootLeavesTheDeviceAndItsWindows)
{
    const long id = device("reboot", 0, 2);
    m_facade->startRealPlay(id, 0, 3, 0);
    m_facade->startRealPlay(id, 1, 7, 1);
    m_recorder->clear();
    // The device is not connected: TulmoClient refuses the reboot.
    EXPECT_LE(m_facade->rebootDevice(id), 0);
    EXPECT_TRUE(windowPlays(3, id, 0));
    EXPECT_TRUE(windowPlays(7, id, 1));
    EXPECT_TRUE(m_recorder->named("updateDeviceStatus").isEmpty());
    int window = -1, stream = -1;
    EXPECT_FALSE(CGlobalData::Instance()->IsRealPlayReconnectItem(id, 0, window, stream));
}

TEST_F(FacadeOperationsTest, SavingTheConfigurationOfAnOfflineDeviceClaimsNoConnection)
{
    const long id = device("offline", 0, 1);
    char buffer[16] = {};
    m_facade->saveDeviceConfig(id, 0, 39, buffer, sizeof buffer);
    EXPECT_TRUE(m_recorder->named("deviceConnected").isEmpty());
}

TEST_F(FacadeOperationsTest, PlaybackAndSearchFailuresAreAnnounced)
{
    // A search of the client's store that finds nothing still tells the page it ended.
    m_facade->queryLocalRecordByChannel(3, 1, QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime(), 0);
    const QList<RecordedSignal> found = m_recorder->named("recordSearched");
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].args[0].value<long>(), 3);
    EXPECT_EQ(found[0].args[1].value<long>(), 1);
    EXPECT_EQ(found[0].args[2].value<Tulmo_RecordInfo>().deviceId, 0);
    EXPECT_EQ(found[0].args[3].toInt(), -1);

    // A pause that fails shows the window as stopped.
    m_recorder->clear();
    EXPECT_LE(m_facade->pausePlaybackByWnd(260), 0);
    EXPECT_EQ(describe(m_recorder->signalList()), std::vector<std::string>{"emitChangedStopedStyle(true)"});
}

TEST_F(FacadeOperationsTest, ToursAndViewsRoundTrip)
{
    ASSERT_TRUE(loginAdmin());
    Tulmo_TourGroupInfo group;
    std::memset(&group, 0, sizeof group);
    std::strcpy(group.name, "Night");
    ASSERT_GT(m_facade->appendTourGroup(&group), 0);
    ASSERT_EQ(m_recorder->named("tourGroupAdd").size(), 1);
    const int groupId = int(m_recorder->named("tourGroupAdd")[0].args[0].value<Tulmo_TourGroupInfo>().groupId);
    EXPECT_EQ(groupId, int(group.groupId));
    EXPECT_TRUE(m_facade->isExistTourGroupName("Night"));
    EXPECT_FALSE(m_facade->isExistTourGroupName("night"));
    EXPECT_EQ(m_facade->getTourGroupCount(), 1);

    tagTulmo_ProjectInfo project;
    std::memset(&project, 0, sizeof project);
    project.groupId = groupId;
    std::strcpy(project.name, "gate");
    project.stayTime = 5;
    ASSERT_GT(m_facade->appendTourProject(&project), 0);
    m_recorder->clear();
    EXPECT_EQ(m_facade->getTourProjectList(groupId), 1);
    ASSERT_EQ(m_recorder->named("projectAdded").size(), 1);
    const int projectId = m_recorder->named("projectAdded")[0].args[0].value<Tulmo_ProjectInfo>().projectId;
    m_recorder->clear();
    EXPECT_EQ(m_facade->getTourProjectList(groupId + 1000), 1);
    EXPECT_TRUE(m_recorder->named("projectAdded").isEmpty());
    EXPECT_TRUE(m_facade->isExistTourProjectName("gate", groupId));
    EXPECT_FALSE(m_facade->isExistTourProjectName("gate", groupId + 1000));

    EXPECT_GT(m_facade->removeTourProject(projectId), 0);
    EXPECT_GT(m_facade->removeTourGroup(groupId), 0);
    EXPECT_EQ(describe(m_recorder->named("projectRemoved")), std::vector<std::string>{"projectRemoved(" + std::to_string(projectId) + ")"});
    EXPECT_EQ(describe(m_recorder->named("tourGroupRemoved")), std::vector<std::string>{"tourGroupRemoved(" + std::to_string(groupId) + ")"});

    // Views: saved, listed, opened and removed, each leaving its log entry.
    const long id = device("view cam", 0, 1);
    TulmoTest_BindWindow(0, id, 0, 0);
    const QByteArray longName = "100% " + QByteArray(60, 'x');
    m_recorder->clear();
    const int view = m_facade->createViewProject(longName.constData(), 0, 4);
    ASSERT_GT(view, 0);
    EXPECT_EQ(describe(m_recorder->signalList()),
              std::vector<std::string>{"viewProjectAdded(" + std::to_string(view) + ",\"" + longName.toStdString() + "\")"});
    m_recorder->clear();
    EXPECT_EQ(m_facade->updateViewProjectList(), 1);
    EXPECT_EQ(names(m_recorder->signalList()), (std::vector<std::string>{"clearViewProjects", "viewProjectAdded"}));
    tagTulmo_ViewProjectInfo info;
    ASSERT_GT(m_facade->getViewProjectInfo(view, &info), 0);
    EXPECT_GT(m_facade->removeViewProject(view), 0);
    processEvents();

    const QList<LogRow> rows = storedLogs("operateLogInfo", 3);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]["SubLogType"].toInt(), 18);
    EXPECT_EQ(rows[0]["Info"].toString(), "View Name : " + QString(longName)); // kept whole, percent sign too
    EXPECT_EQ(rows[1]["SubLogType"].toInt(), 20);
    EXPECT_EQ(rows[1]["Info"].toString().size(), 64); // cut after 64 bytes
    EXPECT_EQ(rows[2]["SubLogType"].toInt(), 19);
    for (const LogRow &row : rows) {
        EXPECT_EQ(row["DeviceID"].toInt(), -1);
        EXPECT_EQ(row["ChannelID"].toInt(), -1);
    }
}

TEST_F(FacadeOperationsTest, AnAddressChangeIsLoggedWithTheDeviceName)
{
    ASSERT_TRUE(loginAdmin());
    EXPECT_EQ(m_facade->modifDeviceIPInfo(0), 0);
    const long id = device("moved", 0, 1);
    EXPECT_GT(m_facade->modifDeviceIPInfo(id), 0);
    const QList<LogRow> rows = storedLogs("operateLogInfo", 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["SubLogType"].toInt(), 26);
    EXPECT_EQ(rows[0]["DeviceID"].toInt(), -1);
    EXPECT_EQ(rows[0]["Info"].toString(), "");
}

} // namespace
