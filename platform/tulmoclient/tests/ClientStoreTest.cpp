// The client store through the exported calls: round trips, persistence, ids and refused input.
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <sys/stat.h>
#include <thread>

#include "CTulmoSession.h"
#include "TulmoTest.h"

namespace {

// Wraps a char field so that comparisons look at its contents up to the terminator and not at
// pointers.
QByteArray text(const char *field) { return QByteArray(field); }

// Each test gets a new session in a new folder, with admin logged in. The store therefore starts
// without devices, which is why tests can expect exact ids such as 1, 2 and 3.
class ClientStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.started());
        ASSERT_EQ(session.loginAdmin(), 1);
    }

    // Returns the new id or the library's error code, so callers compare the result with either.
    // Name and address must differ between calls that are meant to succeed, as the port is the
    // same by default.
    long addDevice(const char *name, const char *address, int port = 34567, long group = 0)
    {
        return Tulmo_Client_AddDeviceByIP(address, port, "admin", "pw", 0, name, group, 4, 0, 1);
    }

    // Runs `change` on the database file while the library is shut down.
    void withDatabase(const std::function<void(QSqlDatabase &)> &change)
    {
        // The library is stopped before the edit and reads the changed file when it starts again.
        // restart calls stop once more, which does nothing by then.
        session.stop();
        {
            // The inner block ends the handle's life before removeDatabase, since Qt requires that
            // no open handle or query still uses a connection when it is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
            db.setDatabaseName(session.folder().filePath(QStringLiteral("data/client.db")));
            ASSERT_TRUE(db.open());
            change(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
        session.restart();
        ASSERT_TRUE(session.started());
        // The restart ended the earlier login, so admin logs in again to leave the fixture as
        // SetUp made it.
        ASSERT_EQ(session.loginAdmin(), 1);
    }

    CTulmoSession session;
};

// Another process (the record-plan runner) holds the database's write lock for a moment: a write
// of the library waits for it instead of failing.
TEST_F(ClientStoreTest, AWriteWaitsForAnotherConnectionsWrite)
{
    // BEGIN IMMEDIATE reserves the right to write while others may still read. BEGIN EXCLUSIVE
    // also keeps readers out unless the database is in WAL mode, so the second round can hold up
    // the read part of the transaction too.
    const char *locks[] = {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"};
    int round = 0;
    for (const char *begin : locks) {
        SCOPED_TRACE(begin);
        std::atomic<bool> holding{false};
        std::atomic<bool> released{false};
        std::atomic<bool> finished{false};
        const QString file = session.folder().filePath(QStringLiteral("data/client.db"));
        std::thread other([&] {
            // The connection is made inside the thread because Qt allows a connection to be used
            // only by the thread that created it. The round number keeps the names apart.
            const QString name = QStringLiteral("other-%1").arg(round);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(file);
                if (db.open()) {
                    QSqlQuery query(db);
                    // WHERE 0 matches no row, so the statement takes part in the write transaction
                    // without changing a user.
                    holding = query.exec(QLatin1String(begin))
                        && query.exec(QStringLiteral("UPDATE users SET name = name WHERE 0"));
                    std::this_thread::sleep_for(std::chrono::milliseconds(800));
                    // The flag is set before COMMIT lets go of the lock. Set afterwards, it could
                    // still be false when the waiting write has already returned, and the test
                    // would fail by chance.
                    released = true;
                    query.exec(QStringLiteral("COMMIT"));
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
            finished = true;
        });
        // The second condition ends the loop when the other thread gives up without the lock;
        // waiting for holding alone would then never end.
        while (!holding && !finished)
            std::this_thread::yield();
        if (!holding) {
            // FAIL returns from the test, and destroying a std::thread that has not been joined
            // terminates the program, so the join comes first.
            other.join();
            FAIL() << "the other connection could not take the lock";
        }
        // Adding a device reads and writes in one transaction.
        const long device = addDevice(round == 0 ? "After immediate" : "After exclusive",
                                      round == 0 ? "127.0.0.21" : "127.0.0.22");
        // Read before join: the other thread has always set the flag by the time it ends, so a
        // later look would prove nothing about the wait.
        const bool waited = released.load();
        other.join();
        EXPECT_GT(device, 0) << "the write failed instead of waiting";
        EXPECT_TRUE(waited);
        ++round;
    }
}

TEST_F(ClientStoreTest, GroupsRoundTripAndRefuseDuplicates)
{
    const int cameras = Tulmo_Client_AddGroup("Cameras");
    const int hall = Tulmo_Client_AddGroup("Hall");
    ASSERT_GT(cameras, 0);
    ASSERT_GT(hall, cameras);
    EXPECT_EQ(Tulmo_Client_AddGroup("Cameras"), Tulmo_Err_GroupExist);
    EXPECT_GT(Tulmo_Client_AddGroup("cameras"), 0) << "names compare case-sensitively";

    Tulmo_DeviceGroupInfo groups[8] = {};
    // The count is the array's capacity on the way in and the number of entries written on the way
    // out.
    int count = 8;
    ASSERT_EQ(Tulmo_Client_GetGroupList(groups, &count), 1);
    // The default group, Cameras, Hall and the lower-case cameras make four; the refused duplicate
    // adds none.
    ASSERT_EQ(count, 4);
    EXPECT_EQ(groups[0].groupId, 0) << "the default group comes first";
    EXPECT_EQ(groups[1].groupId, cameras);
    EXPECT_EQ(text(groups[2].name), "Hall");

    count = 2;
    ASSERT_EQ(Tulmo_Client_GetGroupList(groups, &count), 1);
    EXPECT_EQ(count, 2) << "never more than the capacity";

    Tulmo_DeviceGroupInfo group = {};
    ASSERT_EQ(Tulmo_Client_GetGroupInfoByName("Hall", &group), 1);
    EXPECT_EQ(group.groupId, hall);
    ASSERT_EQ(Tulmo_Client_GetGroupInfo(cameras, &group), 1);
    EXPECT_EQ(text(group.name), "Cameras");

    EXPECT_EQ(Tulmo_Client_RemoveGroup(hall), 1);
    EXPECT_EQ(Tulmo_Client_RemoveGroup(hall), Tulmo_Err_GroupNotExist);
    EXPECT_EQ(Tulmo_Client_GetGroupInfo(hall, &group), Tulmo_Err_GroupNotExist);
    // Only a result of 0 or below is asked for, not a particular error code.
    EXPECT_LE(Tulmo_Client_RemoveGroup(0), 0) << "the default group stays";
}

TEST_F(ClientStoreTest, DevicesRoundTripEveryField)
{
    const long group = Tulmo_Client_AddGroup("Yard");
    // The password holds both kinds of quote, which would break a statement put together from
    // plain text. The other values differ from what the fixture's addDevice passes, so each can be
    // recognised when read back.
    const long byIp = Tulmo_Client_AddDeviceByIP("127.0.0.1", 4000, "viewer", "s\"e'cret", 0, "Gate", group, 8, 1, 1);
    const long byId = Tulmo_Client_AddDeviceByID("ABCDEF012345", "admin", "", 0, "Cloud cam", 0);
    const long byUuid = Tulmo_Client_AddDeviceByUUID("uuid-1", "admin", "x", 0, "Uuid cam", 0);
    ASSERT_EQ(byIp, 1) << "ids start at 1";
    ASSERT_EQ(byId, 2);
    ASSERT_EQ(byUuid, 3);

    Tulmo_DeviceInfo info;
    Tulmo_DefaultDeviceInfo(&info);
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(byIp, &info), 1);
    EXPECT_EQ(info.deviceId, byIp);
    EXPECT_EQ(info.groupId, group);
    EXPECT_EQ(text(info.name), "Gate");
    EXPECT_EQ(text(info.address), "127.0.0.1");
    EXPECT_EQ(text(info.user), "viewer");
    EXPECT_EQ(text(info.password), "s\"e'cret");
    EXPECT_EQ(info.port, 4000);
    EXPECT_EQ(info.analogChannels, 8);
    EXPECT_EQ(info.deviceType, 1);
    EXPECT_EQ(info.loginType, 0);
    EXPECT_EQ(info.online, 0);
    EXPECT_EQ(info.reserved520, 1);
    ASSERT_NE(info.oemStatus, nullptr) << "every record points to its status record";

    ASSERT_EQ(Tulmo_Client_GetDeviceByID("ABCDEF012345", &info), 1);
    EXPECT_EQ(info.deviceId, byId);
    // The way a device was added decides its login type: 0 by address, 2 by serial and 4 by UUID.
    EXPECT_EQ(info.loginType, 2);
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(byUuid, &info), 1);
    EXPECT_EQ(info.loginType, 4);
    EXPECT_EQ(Tulmo_Client_GetDeviceInfo(99, &info), Tulmo_Err_DeviceNotExist);

    // The edit starts from the record as stored, so fields the test does not touch go back
    // unchanged.
    Tulmo_DeviceInfo edited;
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(byIp, &edited), 1);
    std::strcpy(edited.name, "Front gate");
    std::strcpy(edited.password, "new");
    edited.groupId = 0;
    ASSERT_EQ(Tulmo_Client_EditDevice(byIp, &edited), 1);
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(byIp, &info), 1);
    EXPECT_EQ(text(info.name), "Front gate");
    EXPECT_EQ(text(info.password), "new");
    EXPECT_EQ(info.groupId, 0);

    EXPECT_EQ(Tulmo_Client_RemoveDevice(byUuid), 1);
    // The second removal must report a missing device, which shows that the first one really took
    // it out.
    EXPECT_EQ(Tulmo_Client_RemoveDevice(byUuid), Tulmo_Err_DeviceNotExist);
}

TEST_F(ClientStoreTest, DeviceClashesAreRefused)
{
    // The ids are checked exactly because the edits further down address the second device as 2.
    ASSERT_EQ(addDevice("One", "127.0.0.1"), 1);
    ASSERT_EQ(addDevice("Two", "127.0.0.2"), 2);
    struct Case
    {
        const char *what;
        const char *name;
        const char *address;
        int port;
        long group;
        int expected;
    };
    // The last row is the one that succeeds, and its id of 3 shows that the three refusals used up
    // no id. It has to stay last: it stores a device called Three, and the rows before it would
    // then clash on that name.
    const Case cases[] = {
        {"same name", "One", "127.0.0.9", 34567, 0, Tulmo_Err_DeviceNameExist},
        {"same address and port", "Three", "127.0.0.1", 34567, 0, Tulmo_Err_DeviceIPExist},
        {"unknown group", "Three", "127.0.0.3", 34567, 42, Tulmo_Err_GroupNotExist},
        {"same address, other port", "Three", "127.0.0.1", 34568, 0, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(addDevice(c.name, c.address, c.port, c.group), c.expected) << c.what;

    Tulmo_DeviceInfo two;
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(2, &two), 1);
    std::strcpy(two.name, "One");
    EXPECT_EQ(Tulmo_Client_EditDevice(2, &two), Tulmo_Err_DeviceNameExist) << "a rename onto another device's name";
    // The name goes back to its own value so that only the address is in conflict. The port is
    // still 34567, the same as the first device's.
    std::strcpy(two.name, "Two");
    std::strcpy(two.address, "127.0.0.1");
    EXPECT_EQ(Tulmo_Client_EditDevice(2, &two), Tulmo_Err_DeviceIPExist);
    // The record still carries the clashing address, so this also fixes the order of the checks:
    // an unknown id is reported ahead of a clash.
    EXPECT_EQ(Tulmo_Client_EditDevice(77, &two), Tulmo_Err_DeviceNotExist);
}

TEST_F(ClientStoreTest, DeviceListsByGroup)
{
    const long group = Tulmo_Client_AddGroup("Lot");
    // Devices d0 to d2 go into the new group, d3 and d4 into the default one.
    for (int i = 0; i < 5; ++i)
        ASSERT_GT(addDevice(QByteArray("d").append(char('0' + i)).constData(),
                            QByteArray("127.0.1.").append(char('0' + i)).constData(), 34567, i < 3 ? group : 0),
                  0);
    Tulmo_DeviceInfo devices[8];
    int count = 8;
    ASSERT_EQ(Tulmo_Client_GetLocalDeviceList(group, devices, &count), 1);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(text(devices[2].name), "d2");
    // The capacity is now smaller than the group, and the list must stop at 2 instead of failing.
    count = 2;
    ASSERT_EQ(Tulmo_Client_GetLocalDeviceList(group, devices, &count), 1);
    EXPECT_EQ(count, 2);

    QByteArrayList walked;
    Tulmo_DeviceInfo info;
    // The walk covers group 0 alone and ends at the first result that is not positive.
    for (int r = Tulmo_Client_GetFirstDevice(&info, 0); r > 0; r = Tulmo_Client_GetNextDevice(&info, 0))
        walked << text(info.name);
    EXPECT_EQ(walked, (QByteArrayList{"d3", "d4"}));

    // A removed group's devices stay listed under its id until they are removed one by one.
    ASSERT_EQ(Tulmo_Client_RemoveGroup(group), 1);
    // The call before left 2 in count, so the capacity has to be set again.
    count = 8;
    ASSERT_EQ(Tulmo_Client_GetLocalDeviceList(group, devices, &count), 1);
    EXPECT_EQ(count, 3);
}

TEST_F(ClientStoreTest, DeviceIdsStayBelowTwoToThe24)
{
    // Ids 1 and 2 are handed out and 1 is freed, which leaves a gap below the highest id for the
    // search later on.
    ASSERT_EQ(addDevice("a", "127.0.2.1"), 1);
    ASSERT_EQ(addDevice("b", "127.0.2.2"), 2);
    ASSERT_EQ(Tulmo_Client_RemoveDevice(1), 1);
    withDatabase([](QSqlDatabase &db) {
        QSqlQuery q(db);
        // 16777215 is 2^24 - 1. Writing it as the next id reaches the limit without adding
        // millions of devices.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE meta SET value = 16777215 WHERE key = 'next_device'")));
    });
    EXPECT_EQ(addDevice("c", "127.0.2.3"), 16777215) << "the highest id";
    EXPECT_EQ(addDevice("d", "127.0.2.4"), 1) << "then the lowest free one";
    // After the counter has run out, 1 fills the gap and 2 is still in use, so 3 is the lowest
    // free id.
    EXPECT_EQ(addDevice("e", "127.0.2.5"), 3);
}

TEST_F(ClientStoreTest, ToursRoundTrip)
{
    Tulmo_TourGroupInfo group = {};
    std::strcpy(group.name, "Night");
    const int night = Tulmo_Client_AppendTourGroup(&group);
    ASSERT_GT(night, 0);
    EXPECT_EQ(group.groupId, night) << "the new id is written into the record";
    Tulmo_TourGroupInfo day = {};
    std::strcpy(day.name, "Day");
    ASSERT_GT(Tulmo_Client_AppendTourGroup(&day), 0);
    EXPECT_EQ(Tulmo_Client_GetTourGroupCount(), 2);

    std::strcpy(group.name, "Late night");
    ASSERT_EQ(Tulmo_Client_EditTourGroup(night, &group), 1);
    Tulmo_TourGroupInfo read = {};
    ASSERT_EQ(Tulmo_Client_GetTourGroup(night, &read), 1);
    EXPECT_EQ(text(read.name), "Late night");

    tagTulmo_ProjectInfo project = {};
    project.groupId = night;
    std::strcpy(project.name, "Entrance");
    project.stayTime = 20;
    project.windowCount = 4;
    project.windows[1] = {1, {}, 7, 2, 1};
    const int entrance = Tulmo_Client_AppendTourProject(&project);
    ASSERT_GT(entrance, 0);
    EXPECT_EQ(project.projectId, entrance);
    // The copy also takes over entrance's projectId. Appending must replace it with a new one, as
    // the removal at the end of the test relies on the two being different.
    tagTulmo_ProjectInfo other = project;
    other.groupId = int(day.groupId);
    ASSERT_GT(Tulmo_Client_AppendTourProject(&other), 0);
    tagTulmo_ProjectInfo orphan = project;
    orphan.groupId = 999;
    EXPECT_EQ(Tulmo_Client_AppendTourProject(&orphan), Tulmo_Err_GroupNotExist);
    // The copy went to the other group and the orphan was refused, so one project counts here.
    EXPECT_EQ(Tulmo_Client_GetTourProjectsCountByGroupID(night), 1);

    tagTulmo_ProjectInfo readProject = {};
    ASSERT_EQ(Tulmo_Client_GetTourProject(entrance, &readProject), 1);
    // The comparison covers the unused windows and the bytes after the name as well, and it
    // includes the projectId that the append wrote into the record.
    EXPECT_EQ(std::memcmp(&readProject, &project, sizeof(project)), 0) << "the whole record comes back";
    project.stayTime = 45;
    ASSERT_EQ(Tulmo_Client_EditTourProject(entrance, &project), 1);
    ASSERT_EQ(Tulmo_Client_GetTourProject(entrance, &readProject), 1);
    EXPECT_EQ(readProject.stayTime, 45);

    int walked = 0;
    // The walk is not bound to a group: it meets the project of each of the two groups.
    for (int r = Tulmo_Client_GetFirstTourProject(&readProject); r > 0; r = Tulmo_Client_GetNextTourProject(&readProject))
        ++walked;
    EXPECT_EQ(walked, 2);

    ASSERT_EQ(Tulmo_Client_RemoveTourGroup(night), 1);
    EXPECT_EQ(Tulmo_Client_GetTourProject(entrance, &readProject), Tulmo_Err_InvalidParam)
        << "a group's projects go with it";
    EXPECT_EQ(Tulmo_Client_GetTourGroupCount(), 1);
    // The other group's project is still there to be removed, so removing the first group took
    // only its own. Device groups behave differently: their devices stay.
    EXPECT_EQ(Tulmo_Client_RemoveTourProject(other.projectId), 1);
    EXPECT_EQ(Tulmo_Client_RemoveTourProject(other.projectId), Tulmo_Err_InvalidParam);
}

TEST_F(ClientStoreTest, ViewProjectsSaveWhatTheWindowsShow)
{
    // No window is bound yet, so there is nothing to save and the view is refused.
    EXPECT_EQ(Tulmo_Client_CreateViewProject("Empty", 0, 4), Tulmo_Err_NoVideoWindow);
    // The arguments are window, device, channel and stream, as the reads below confirm. Devices 3
    // and 4 are not in the store, so a view keeps the ids without asking for the devices to exist.
    TulmoTest_BindWindow(65, 3, 1, 0);
    TulmoTest_BindWindow(67, 4, 0, 1);
    // The view covers four windows from 64 on, and its entries count from that first window: 65
    // becomes windows[1] and 67 becomes windows[3].
    const int view = Tulmo_Client_CreateViewProject("Lobby", 64, 4);
    ASSERT_GT(view, 0);
    EXPECT_EQ(Tulmo_Client_CreateViewProject("Lobby", 64, 4), Tulmo_Err_NameInUse);

    tagTulmo_ViewProjectInfo read = {};
    ASSERT_EQ(Tulmo_Client_GetViewProject(view, &read), 1);
    EXPECT_EQ(read.viewId, view);
    EXPECT_EQ(text(read.name), "Lobby");
    EXPECT_EQ(read.windowCount, 4);
    EXPECT_EQ(read.windows[0].bound, 0);
    EXPECT_EQ(read.windows[1].bound, 1);
    EXPECT_EQ(read.windows[1].deviceId, 3);
    EXPECT_EQ(read.windows[1].channel, 1);
    EXPECT_EQ(read.windows[3].stream, 1);

    // Windows 64 and 65 are covered here, and the binding of 65 is enough for the view to be
    // accepted.
    ASSERT_GT(Tulmo_Client_CreateViewProject("Yard", 64, 2), 0);
    QByteArrayList names;
    for (int r = Tulmo_Client_GetFirstViewProject(&read); r > 0; r = Tulmo_Client_GetNextViewProject(&read))
        names << text(read.name);
    EXPECT_EQ(names, (QByteArrayList{"Lobby", "Yard"}));

    session.clearMessages();
    // The payload is copied at delivery, so the rule must be in place before the view is removed.
    // Without it payload6 would stay empty and the memcpy below would read past its end.
    session.copyPayload(Tulmo_Msg_Window, Tulmo_Wnd_ViewRemoved, int(sizeof(tagTulmo_ViewProjectInfo)));
    ASSERT_EQ(Tulmo_Client_RemoveViewProject(view), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Window, Tulmo_Wnd_ViewRemoved));
    tagTulmo_ViewProjectInfo removed;
    std::memcpy(&removed, session.messages(Tulmo_Msg_Window, Tulmo_Wnd_ViewRemoved).first().payload6.constData(),
                sizeof(removed));
    EXPECT_EQ(text(removed.name), "Lobby") << "3/22 carries the removed view";
    EXPECT_EQ(Tulmo_Client_GetViewProject(view, &read), Tulmo_Err_InvalidParam);
    EXPECT_EQ(Tulmo_Client_RemoveViewProject(view), Tulmo_Err_InvalidParam);
}

TEST_F(ClientStoreTest, RecordSettingsAndPlans)
{
    RecordSettings settings;
    // A value that can be recognised afterwards shows whether the call wrote to the record
    // although it had nothing to return.
    settings.reserveSpace = 1234;
    EXPECT_EQ(Tulmo_Client_GetRecordSettings(&settings), 0) << "nothing stored yet";
    EXPECT_EQ(settings.reserveSpace, 1234) << "and the record is left as it was";
    settings.packetTime = 30;
    settings.overwrite = true;
    settings.disks = {"/media/disk1/", "/media/disk 2/"};
    ASSERT_EQ(Tulmo_Client_SetRecordSettings(&settings), 1);
    RecordSettings read;
    ASSERT_EQ(Tulmo_Client_GetRecordSettings(&read), 1);
    EXPECT_EQ(read.reserveSpace, 1234);
    EXPECT_EQ(read.packetTime, 30);
    EXPECT_TRUE(read.overwrite);
    EXPECT_EQ(read.disks, settings.disks);

    RecordPlanUnit plan;
    Tulmo_DefaultRecordPlanUnit(&plan);
    // A plan that was never stored gives 0, as with the settings, and not an error code.
    EXPECT_EQ(Tulmo_Client_GetRecordPlan(5, &plan), 0);
    plan.window = 5;
    plan.enabled = 1;
    plan.start = 3600;
    plan.days[6] = 0;
    ASSERT_EQ(Tulmo_Client_SetRecordPlan(&plan), 1);
    RecordPlanUnit readPlan;
    // The record is filled with defaults first, so the comparison below succeeds only if the read
    // brings back the values changed above.
    Tulmo_DefaultRecordPlanUnit(&readPlan);
    ASSERT_EQ(Tulmo_Client_GetRecordPlan(5, &readPlan), 1);
    EXPECT_EQ(std::memcmp(&readPlan, &plan, sizeof(plan)), 0);
    plan.window = -1;
    EXPECT_EQ(Tulmo_Client_SetRecordPlan(&plan), Tulmo_Err_InvalidParam);

    tagTulmo_RecordPlanDevice slot = {};
    slot.slot = 2;
    slot.deviceId = 7;
    slot.channel = 3;
    std::strcpy(slot.password, "slotpw");
    std::strcpy(slot.channelName, "Door");
    ASSERT_GT(Tulmo_Client_AddRecordPlanDevice(slot), 0);
    // A slot with -1 for both device and channel is accepted and stored, yet it is left out when
    // the planned devices are listed.
    tagTulmo_RecordPlanDevice empty = {};
    empty.slot = 1;
    empty.deviceId = -1;
    empty.channel = -1;
    ASSERT_GT(Tulmo_Client_AddRecordPlanDevice(empty), 0);
    tagTulmo_RecordPlanDevice outOfRange = slot;
    // The list below has room for 36 slots; 37 lies beyond that and is refused.
    outOfRange.slot = 37;
    EXPECT_EQ(Tulmo_Client_AddRecordPlanDevice(outOfRange), Tulmo_Err_InvalidParam);
    tagTulmo_RecordPlanDevice planned[36] = {};
    ASSERT_EQ(Tulmo_Client_GetAllRecordPlanDevices(planned, 0), 1) << "empty planned are no plans";
    // Slot 2 is found at index 0: the result is packed in order, not placed by slot number.
    EXPECT_EQ(std::memcmp(&planned[0], &slot, sizeof(slot)), 0);

    tagTulmo_RecordPlanTime week = {};
    week.deviceId = 7;
    week.channel = 3;
    week.days[2].periods[0] = {4, 0, 86399};
    // The lookup finds nothing and must leave the record as it is, because the same record is
    // stored next.
    EXPECT_EQ(Tulmo_Client_GetRecordPlanTimeByIDandChannel(&week, 7, 3), 0);
    ASSERT_EQ(Tulmo_Client_AddRecordPlanTime(&week), 1);
    tagTulmo_RecordPlanTime readWeek = {};
    // Any result other than 0 counts as found here, unlike the calls that are held to exactly 1.
    ASSERT_NE(Tulmo_Client_GetRecordPlanTimeByIDandChannel(&readWeek, 7, 3), 0);
    EXPECT_EQ(std::memcmp(&readWeek, &week, sizeof(week)), 0);
    EXPECT_EQ(Tulmo_Client_RemoveRecordPlanTime(7, 3), 1);
    EXPECT_EQ(Tulmo_Client_GetRecordPlanTimeByIDandChannel(&readWeek, 7, 3), 0);
}

TEST_F(ClientStoreTest, ClientFolders)
{
    char folder[512] = {};
    ASSERT_EQ(Tulmo_Client_GetCapturePath(folder, sizeof(folder)), 1);
    EXPECT_EQ(QString::fromLocal8Bit(folder), session.folder().path() + QStringLiteral("/data/users/admin/pictures"))
        << "the default lies in the logged-in user's folder";
    // One call serves both directions: 0 as second argument reads the folder into the buffer, and
    // 1 stores the one given.
    ASSERT_EQ(Tulmo_Client_AlarmRecordPath(folder, 0), 1);
    EXPECT_TRUE(QByteArray(folder).endsWith("/data/users/admin/AlarmRecord"));

    ASSERT_EQ(Tulmo_Client_SetCapturePath("/tmp/shots"), 1);
    ASSERT_EQ(Tulmo_Client_SetDownloadPath("/tmp/down loads"), 1);
    char alarm[] = "/tmp/alarm";
    ASSERT_EQ(Tulmo_Client_AlarmRecordPath(alarm, 1), 1);
    ASSERT_EQ(Tulmo_Client_GetCapturePath(folder, sizeof(folder)), 1);
    EXPECT_STREQ(folder, "/tmp/shots");
    ASSERT_EQ(Tulmo_Client_GetDownloadPath(folder, sizeof(folder)), 1);
    EXPECT_STREQ(folder, "/tmp/down loads");
    ASSERT_EQ(Tulmo_Client_AlarmRecordPath(folder, 0), 1);
    EXPECT_STREQ(folder, "/tmp/alarm");

    // The stored path needs 11 bytes with its terminator, so six cannot hold it. The fill of x
    // shows that not even a shortened path was written.
    char small[6];
    std::memset(small, 'x', sizeof(small));
    EXPECT_EQ(Tulmo_Client_GetCapturePath(small, sizeof(small)), Tulmo_Err_InvalidParam);
    EXPECT_EQ(small[0], 'x') << "a buffer too small is left alone";
}

// Each client user's folders are that user's own: folders one user applies are not another's,
// whichever applies first, and stay so across a restart; a removed user's go with it. A folder
// kept from before folders were per user is its owner's when it lies in a user's own folder, and
// everyone's when it lies elsewhere.
TEST_F(ClientStoreTest, EachUserKeepsTheirOwnFolders)
{
    ASSERT_GT(Tulmo_Client_AddUser("op", "pw", 0x3), 0);
    const QString users = session.folder().path() + QStringLiteral("/data/users/");
    // Users added in this test share one password, while admin uses the first-run login.
    const auto login = [](const char *name) {
        return Tulmo_Client_UserLogin(name, qstrcmp(name, "admin") == 0 ? "" : "pw", 0, "");
    };
    // Reads the folders of whoever is logged in at that moment, so each use follows a login. The
    // buffers start zeroed: a call that writes nothing yields an empty string, which matches no
    // expected path.
    const auto folders = [] {
        char capture[512] = {}, download[512] = {}, alarm[512] = {};
        Tulmo_Client_GetCapturePath(capture, sizeof(capture));
        Tulmo_Client_GetDownloadPath(download, sizeof(download));
        Tulmo_Client_AlarmRecordPath(alarm, 0);
        return QStringList{QString::fromLocal8Bit(capture), QString::fromLocal8Bit(download),
                           QString::fromLocal8Bit(alarm)};
    };
    const auto defaults = [&](const char *name) {
        const QString own = users + QLatin1String(name);
        return QStringList{own + "/pictures", own + "/downloads", own + "/AlarmRecord"};
    };
    // What the System Config page's Apply hands over: the three folders it shows.
    const auto apply = [](const QStringList &fields) {
        char alarm[512] = {};
        qstrncpy(alarm, fields[2].toLocal8Bit().constData(), sizeof(alarm));
        // The chain stops at the first call that fails, and the folders after it are then not
        // applied.
        return Tulmo_Client_SetCapturePath(fields[0].toLocal8Bit().constData()) == 1
            && Tulmo_Client_SetDownloadPath(fields[1].toLocal8Bit().constData()) == 1
            && Tulmo_Client_AlarmRecordPath(alarm, 1) == 1;
    };
    // Joins the three paths into one string, so a failed comparison prints all of them in readable
    // form.
    const auto shown = [](const QStringList &list) { return list.join(QStringLiteral(" | ")).toStdString(); };
    // One of the three is left at its default, so applying a mix of chosen and default folders is
    // covered too.
    const QStringList opChose = {"/tmp/op shots", defaults("op")[1], "/tmp/op alarms"};

    // Applying stores admin's default paths as if they had been chosen. The next login checks that
    // they do not turn up for op.
    ASSERT_TRUE(apply(folders())) << "admin applies what the page shows";
    ASSERT_EQ(login("op"), 1);
    EXPECT_EQ(shown(folders()), shown(defaults("op"))) << "after admin applied";
    ASSERT_TRUE(apply(opChose));
    ASSERT_EQ(login("admin"), 1);
    EXPECT_EQ(shown(folders()), shown(defaults("admin"))) << "after op applied";
    ASSERT_EQ(login("op"), 1);
    EXPECT_EQ(shown(folders()), shown(opChose));

    session.restart();
    ASSERT_TRUE(session.started());
    // Both users log in again after the restart, since the folders in effect depend on the login.
    for (const char *name : {"admin", "op"}) {
        ASSERT_EQ(login(name), 1) << name;
        EXPECT_EQ(shown(folders()), shown(qstrcmp(name, "op") == 0 ? opChose : defaults(name))) << name << " after a restart";
    }

    // A user added in the place of a removed one starts from its own folders.
    ASSERT_EQ(login("admin"), 1);
    // The loop above ended with op logged in, so admin takes over before op is removed.
    ASSERT_EQ(Tulmo_Client_RemoveUser("op"), 1);
    ASSERT_GT(Tulmo_Client_AddUser("op2", "pw", 0x3), 0);
    ASSERT_EQ(login("op2"), 1);
    EXPECT_EQ(shown(folders()), shown(defaults("op2")));

    // Folders kept by a store of the time when they were shared.
    withDatabase([&](QSqlDatabase &db) {
        QSqlQuery query(db);
        // With no rows per user left, the library has only the shared table to go by, which is the
        // state this part needs.
        ASSERT_TRUE(query.exec(QStringLiteral("DELETE FROM user_folders")));
        for (const auto &row : {qMakePair(QStringLiteral("capture"), defaults("admin")[0]),
                                qMakePair(QStringLiteral("download"), QStringLiteral("/tmp/shared downloads"))}) {
            ASSERT_TRUE(query.prepare(QStringLiteral("INSERT OR REPLACE INTO folders(kind, path) VALUES(?, ?)")));
            query.addBindValue(row.first);
            query.addBindValue(row.second.toLocal8Bit());
            ASSERT_TRUE(query.exec());
        }
    });
    // The kept capture path lies in admin's own folder, so admin sees it and op2 gets a default.
    // The download path lies outside the users' folders and is seen by both. No alarm folder was
    // kept, so each user has their own default.
    const struct
    {
        const char *user;
        QStringList seen;
    } kept[] = {
        {"admin", {defaults("admin")[0], "/tmp/shared downloads", defaults("admin")[2]}},
        {"op2", {defaults("op2")[0], "/tmp/shared downloads", defaults("op2")[2]}},
    };
    for (const auto &k : kept) {
        ASSERT_EQ(login(k.user), 1) << k.user;
        EXPECT_EQ(shown(folders()), shown(k.seen)) << k.user;
    }
}

TEST_F(ClientStoreTest, EverythingSurvivesARestart)
{
    const int group = Tulmo_Client_AddGroup("Kept");
    const long device = addDevice("Kept cam", "127.0.0.5", 34567, group);
    ASSERT_GT(Tulmo_Client_AddUser("keeper", "pw", 0x3), 0);
    Tulmo_TourGroupInfo tour = {};
    std::strcpy(tour.name, "Kept tour");
    ASSERT_GT(Tulmo_Client_AppendTourGroup(&tour), 0);
    // A view is refused when none of its windows is bound, so this has to come before the view is
    // created.
    TulmoTest_BindWindow(0, device, 0, 0);
    const int view = Tulmo_Client_CreateViewProject("Kept view", 0, 1);
    ASSERT_GT(view, 0);
    // Folders belong to the user who is logged in, so keeper logs in before the path is set and
    // again after the restart before it is read.
    ASSERT_EQ(Tulmo_Client_UserLogin("keeper", "pw", 0, ""), 1);
    ASSERT_EQ(Tulmo_Client_SetDownloadPath("/tmp/kept"), 1);

    session.restart();
    ASSERT_TRUE(session.started());
    ASSERT_EQ(Tulmo_Client_UserLogin("keeper", "pw", 0, ""), 1);
    Tulmo_DeviceInfo info;
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(device, &info), 1);
    EXPECT_EQ(text(info.name), "Kept cam");
    EXPECT_EQ(text(info.password), "pw");
    EXPECT_EQ(info.groupId, group);
    Tulmo_DeviceGroupInfo g;
    EXPECT_EQ(Tulmo_Client_GetGroupInfoByName("Kept", &g), 1);
    Tulmo_TourGroupInfo t;
    ASSERT_EQ(Tulmo_Client_GetFirstTourGroup(&t), 1);
    EXPECT_EQ(text(t.name), "Kept tour");
    tagTulmo_ViewProjectInfo v;
    EXPECT_EQ(Tulmo_Client_GetViewProject(view, &v), 1);
    char folder[512];
    ASSERT_EQ(Tulmo_Client_GetDownloadPath(folder, sizeof(folder)), 1);
    EXPECT_STREQ(folder, "/tmp/kept");
    // The next id follows on from the last one, which shows that the counter was kept along with
    // the devices.
    EXPECT_EQ(addDevice("next", "127.0.0.6"), device + 1) << "ids are not handed out twice";
}

TEST_F(ClientStoreTest, PasswordsAreSealedWithAnOwnerOnlyKey)
{
    ASSERT_GT(Tulmo_Client_AddDeviceByIP("127.0.0.1", 1, "u", "DevicePassword42", 0, "n", 0, 1, 0, 1), 0);
    ASSERT_GT(Tulmo_Client_AddUser("op", "UserPassword42", 1), 0);
    tagTulmo_RecordPlanDevice slot = {};
    slot.slot = 1;
    slot.deviceId = 1;
    std::strcpy(slot.password, "SlotPassword42");
    ASSERT_GT(Tulmo_Client_AddRecordPlanDevice(slot), 0);
    // The library is shut down first, so the file is read after its last writes and not in the
    // middle of them.
    session.stop();

    QFile db(session.folder().filePath(QStringLiteral("data/client.db")));
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    // The search runs over the raw bytes of the whole file and would find a password in any table
    // or in leftover pages.
    const QByteArray raw = db.readAll();
    EXPECT_FALSE(raw.contains("DevicePassword42"));
    EXPECT_FALSE(raw.contains("UserPassword42"));
    EXPECT_FALSE(raw.contains("SlotPassword42"));

    const QString key = session.folder().filePath(QStringLiteral("data/client.key"));
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(key).constData(), &st), 0);
    // The mask keeps just the permission bits of the mode, and 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A key that others could read is narrowed again; a lost key leaves the passwords unreadable.
    ::chmod(QFile::encodeName(key).constData(), 0644);
    session.restart();
    ASSERT_EQ(::stat(QFile::encodeName(key).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    Tulmo_DeviceInfo info;
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(1, &info), 1);
    // The password still opens, so the permissions were corrected on the same key and no new key
    // was made.
    EXPECT_EQ(text(info.password), "DevicePassword42");

    session.stop();
    ASSERT_TRUE(QFile::remove(key));
    session.restart();
    ASSERT_TRUE(session.started());
    // Losing the key does not lose the device: its record is still read, with the password field
    // left blank.
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(1, &info), 1);
    EXPECT_EQ(text(info.password), "");
    EXPECT_EQ(session.loginAdmin(), Tulmo_Err_InvalidPassword) << "an unreadable password matches nothing";
}

// A store written before the passwords were sealed with AES-256-GCM: each value opens once and
// is written again in the current form, under the same key file.
TEST_F(ClientStoreTest, PasswordsOfTheEarlierFormOpenAndAreSealedAgain)
{
    ASSERT_GT(Tulmo_Client_AddDeviceByIP("127.0.0.1", 1, "u", "x", 0, "n", 0, 1, 0, 1), 0);
    ASSERT_GT(Tulmo_Client_AddUser("op", "y", 1), 0);
    session.stop();
    // The key file and values as the earlier form made them.
    QFile key(session.folder().filePath(QStringLiteral("data/client.key")));
    // The key made at the first start is replaced by a fixed one that belongs to the fixed values
    // below. The library is stopped, so it picks up this key when it starts again.
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write(QByteArray::fromHex("0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20"));
    key.close();
    struct Earlier
    {
        const char *sql;
        const char *sealed;
    };
    // Names are stored as bytes, and SQLite never treats text and a blob as equal, so the
    // conditions cast the name before comparing.
    const Earlier values[] = {
        {"UPDATE devices SET password = ? WHERE id = 1",
         "a5a5bcb94a61061fe28431bd1b62a06be9bd26de414c696e50ce1f947743f7927db5021828d69965ed02fde039d8866c"},   // DevicePassword42
        {"UPDATE users SET password = ? WHERE name = CAST('op' AS BLOB)",
         "5a5ac9d3391176882c41190f3d0ea7996204555730780f9db71c523f4fc19338ce2bceabefacb64675df218a7a9f"},   // UserPassword42
        {"UPDATE users SET password = ? WHERE name = CAST('admin' AS BLOB)",
         "11111111111111111111111111111111f72e9a8c9cae344e9d5b040ba3b3da24"},   // empty
    };
    // Reads the sealed values straight from the file. The connection stays registered on return,
    // and the caller removes it once the lambda's handle and query are gone; a second round could
    // not reuse the name cleanly otherwise.
    const auto rawPasswords = [&] {
        QByteArrayList raw;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(session.folder().filePath(QStringLiteral("data/client.db")));
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT password FROM devices UNION ALL SELECT password FROM users")));
        while (query.next())
            raw << query.value(0).toByteArray();
        return raw;
    };
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(session.folder().filePath(QStringLiteral("data/client.db")));
        ASSERT_TRUE(db.open());
        for (const Earlier &v : values) {
            QSqlQuery query(db);
            ASSERT_TRUE(query.prepare(QString::fromLatin1(v.sql)));
            query.addBindValue(QByteArray::fromHex(v.sealed));
            ASSERT_TRUE(query.exec()) << v.sql;
            // An UPDATE that matches no row still succeeds, so the count is what proves that the
            // value was replaced.
            EXPECT_EQ(query.numRowsAffected(), 1) << v.sql;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));

    // The first opening reads the earlier form and writes it again; the second shows that the
    // rewritten values open as well.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        session.restart();
        ASSERT_TRUE(session.started());
        EXPECT_EQ(session.loginAdmin(), 1);
        Tulmo_DeviceInfo info;
        ASSERT_EQ(Tulmo_Client_GetDeviceInfo(1, &info), 1);
        EXPECT_EQ(text(info.password), "DevicePassword42");
        EXPECT_EQ(Tulmo_Client_UserLogin("op", "UserPassword42", 0, ""), 1);
        session.stop();
        const QByteArrayList raw = rawPasswords();
        QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
        // One device and two users, admin and op, make three values. UNION ALL keeps them all even
        // if two were equal.
        ASSERT_EQ(raw.size(), 3);
        for (const QByteArray &value : raw)
            EXPECT_TRUE(value.startsWith("TS2")) << "written again in the current form: " << value.toHex().constData();
    }
}

TEST_F(ClientStoreTest, QuotesAndSqlAreStoredVerbatim)
{
    // The last entry is not valid UTF-8, so it comes back unchanged only if names are handled as
    // bytes and never converted as text.
    const char *nasty[] = {"x'); DROP TABLE devices;--", "\"quoted\" and 'single'", "50% \\ back_slash",
                           "\xC3\xA9t\xC3\xA9", "\xff\xfe raw bytes"};
    for (const char *name : nasty) {
        const int group = Tulmo_Client_AddGroup(name);
        ASSERT_GT(group, 0) << name;
        Tulmo_DeviceGroupInfo read;
        ASSERT_EQ(Tulmo_Client_GetGroupInfo(group, &read), 1);
        EXPECT_EQ(text(read.name), QByteArray(name));
        // The name is also used as the search key here, a second place where quotes could change a
        // statement.
        ASSERT_EQ(Tulmo_Client_GetGroupInfoByName(name, &read), 1);
        EXPECT_EQ(read.groupId, group);
    }
    EXPECT_GT(addDevice("still", "127.0.0.7"), 0) << "the devices table is still there";
}

TEST_F(ClientStoreTest, OverlongAndMissingInputIsRefused)
{
    // The limit of 64 bytes includes the terminator: 63 characters fit and 64 do not.
    const QByteArray fits(63, 'n');
    const QByteArray tooLong(64, 'n');
    const QByteArray longPath(512, 'p');
    Tulmo_DeviceInfo unterminated;
    Tulmo_DefaultDeviceInfo(&unterminated);
    // The whole field is filled without a terminator, so the library has to notice that the text
    // does not end within the field.
    std::memset(unterminated.name, 'z', sizeof(unterminated.name));
    Tulmo_TourGroupInfo tour;
    std::memset(tour.name, 'z', sizeof(tour.name));
    tagTulmo_ProjectInfo project = {};
    // One more than the 64 windows that are allowed; the view case in the table uses the same
    // limit.
    project.windowCount = 65;
    int count = 4;

    struct Case
    {
        const char *what;
        // The calls are stored and run later in the loop, so each failure is reported with the
        // name of its case.
        std::function<int()> call;
    };
    // The store holds no device, yet the edits of device 1 must report invalid input and not a
    // missing device, so the record is checked before the id is looked up.
    const Case cases[] = {
        {"group name of 64 bytes", [&] { return Tulmo_Client_AddGroup(tooLong.constData()); }},
        {"empty group name", [] { return Tulmo_Client_AddGroup(""); }},
        {"null group name", [] { return Tulmo_Client_AddGroup(nullptr); }},
        {"device name of 64 bytes",
         [&] { return Tulmo_Client_AddDeviceByIP("127.0.0.1", 1, "u", "p", 0, tooLong.constData(), 0, 1, 0, 1); }},
        {"device password of 64 bytes",
         [&] { return Tulmo_Client_AddDeviceByIP("127.0.0.1", 1, "u", tooLong.constData(), 0, "n", 0, 1, 0, 1); }},
        {"port 0", [] { return Tulmo_Client_AddDeviceByIP("127.0.0.1", 0, "u", "p", 0, "n", 0, 1, 0, 1); }},
        {"no address", [] { return Tulmo_Client_AddDeviceByIP("", 1, "u", "p", 0, "n", 0, 1, 0, 1); }},
        {"empty serial", [] { return Tulmo_Client_AddDeviceByID("", "u", "p", 0, "n", 0); }},
        {"unterminated device name", [&] { return Tulmo_Client_EditDevice(1, &unterminated); }},
        {"null device record", [] { return Tulmo_Client_EditDevice(1, nullptr); }},
        {"user name of 64 bytes", [&] { return Tulmo_Client_AddUser(tooLong.constData(), "", 1); }},
        {"view name of 68 bytes", [&] { return Tulmo_Client_CreateViewProject(QByteArray(68, 'v').constData(), 0, 1); }},
        {"65 view windows", [] { return Tulmo_Client_CreateViewProject("v", 0, 65); }},
        {"unterminated tour group", [&] { return Tulmo_Client_AppendTourGroup(&tour); }},
        {"65 tour windows", [&] { return Tulmo_Client_AppendTourProject(&project); }},
        {"folder of 512 bytes", [&] { return Tulmo_Client_SetCapturePath(longPath.constData()); }},
        {"null group list", [&] { return Tulmo_Client_GetGroupList(nullptr, &count); }},
        {"null device list count", [] {
             Tulmo_DeviceInfo d[1];
             return Tulmo_Client_GetLocalDeviceList(0, d, nullptr);
         }},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.call(), Tulmo_Err_InvalidParam) << c.what;
    EXPECT_GT(Tulmo_Client_AddGroup(fits.constData()), 0) << "63 bytes still fit";

    Tulmo_DeviceGroupInfo groups[4];
    count = 4;
    ASSERT_EQ(Tulmo_Client_GetGroupList(groups, &count), 1);
    // The default group and the 63-byte name make two. The capacity of 4 leaves room for a wrongly
    // stored group to show up.
    EXPECT_EQ(count, 2) << "nothing refused was stored";
}

} // namespace
