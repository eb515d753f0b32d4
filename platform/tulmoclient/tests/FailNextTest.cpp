// TulmoTest_FailNext: the next call of an armed function returns the armed result and does
// nothing, on whatever thread it comes; later calls behave as before.
#include <QThread>
#include <gtest/gtest.h>

#include "CTulmoSession.h"
#include "TulmoTest.h"

namespace {

class FailNextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // When one of these fails, GoogleTest skips the test body, so no test runs without a
        // login.
        ASSERT_TRUE(session.started());
        ASSERT_EQ(session.loginAdmin(), 1);
    }
    // Disarms after each test, so that an arming which did not fire cannot hit a call in the next
    // one.
    void TearDown() override { TulmoTest_FailNext(nullptr, 0); }

    // Only the sign of the result matters; the struct is there because the call needs somewhere to
    // write.
    static bool groupExists(const char *name)
    {
        Tulmo_DeviceGroupInfo group;
        return Tulmo_Client_GetGroupInfoByName(name, &group) > 0;
    }

    CTulmoSession session;
};

TEST_F(FailNextTest, AnArmedCallStoresNothingAndTheNextOneStores)
{
    ASSERT_EQ(TulmoTest_FailNext("Tulmo_Client_AddGroup", Tulmo_Err_GroupExist), 1);
    EXPECT_EQ(Tulmo_Client_AddGroup("Lobby"), Tulmo_Err_GroupExist);
    EXPECT_FALSE(groupExists("Lobby")) << "the armed call did nothing";
    EXPECT_GT(Tulmo_Client_AddGroup("Lobby"), 0);
    EXPECT_TRUE(groupExists("Lobby"));
}

TEST_F(FailNextTest, ArmedOnAWorkerThreadFiresThere)
{
    int armed = 0, result = 0;
    // The two results are captured by reference. They may be read after wait() has returned, when
    // the thread no longer writes them.
    QThread *worker = QThread::create([&] {
        armed = TulmoTest_FailNext("Tulmo_Client_AddGroup", Tulmo_Err_Unknown);
        result = Tulmo_Client_AddGroup("Garage");
    });
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    delete worker;
    EXPECT_EQ(armed, 1);
    EXPECT_EQ(result, Tulmo_Err_Unknown);
    EXPECT_FALSE(groupExists("Garage"));
}

TEST_F(FailNextTest, ArmingAgainReplacesTheResultAndANullNameDisarms)
{
    TulmoTest_FailNext("Tulmo_Client_AddGroup", Tulmo_Err_GroupExist);
    // Replaces the first arming instead of queueing behind it: the next call gives NoPower, and
    // the one after it stores the group.
    TulmoTest_FailNext("Tulmo_Client_AddGroup", Tulmo_Err_NoPower);
    EXPECT_EQ(Tulmo_Client_AddGroup("Yard"), Tulmo_Err_NoPower);
    EXPECT_GT(Tulmo_Client_AddGroup("Yard"), 0) << "one arming fires once";

    TulmoTest_FailNext("Tulmo_Client_AddGroup", Tulmo_Err_NoPower);
    TulmoTest_FailNext("Tulmo_Client_RemoveGroup", Tulmo_Err_NoPower);
    // Two functions are armed at this point. One null name clears both, as the successful AddGroup
    // and RemoveGroup below show.
    EXPECT_EQ(TulmoTest_FailNext(nullptr, 0), 1);
    EXPECT_GT(Tulmo_Client_AddGroup("Hall"), 0);
    Tulmo_DeviceGroupInfo hall;
    ASSERT_GT(Tulmo_Client_GetGroupInfoByName("Hall", &hall), 0);
    EXPECT_GT(Tulmo_Client_RemoveGroup(hall.groupId), 0);
    EXPECT_FALSE(groupExists("Hall"));

    EXPECT_EQ(TulmoTest_FailNext("Tulmo_Client_AddGrup", 0), Tulmo_Err_InvalidParam) << "a name the library lacks";
    EXPECT_EQ(TulmoTest_FailNext("TulmoTest_PostMessage", 0), Tulmo_Err_InvalidParam) << "test entries are no switch";
}

} // namespace
