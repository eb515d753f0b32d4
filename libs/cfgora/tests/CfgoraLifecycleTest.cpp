// Logins: registration, the records fetched at init, refresh and removal.
#include "CConfigManager.h"
#include "CUserDataManager.h"
#include "CfgoraTest.h"

using namespace cfgora_test;

namespace {

class CfgoraLifecycleTest : public CfgoraTest
{
protected:
    CConfigBase *area(unsigned long loginId = kLogin)
    {
        return GetConfigManager(loginId)->GetRecordManager()->GetRecordConfig();
    }
    int systemFunction(unsigned long loginId = kLogin)
    {
        HeapRecord out(sizeof(SDK_SystemFunction));
        return Cfgora_GetSystemFunction(out.as<SDK_SystemFunction>(), loginId, -1);
    }
};

TEST_F(CfgoraLifecycleTest, InitFetchesSystemInfoFunctionAndNormalConfigInOrder)
{
    ASSERT_TRUE(login());
    const auto &calls = device.calls();
    ASSERT_EQ(calls.size(), 3u);
    const unsigned long expected[3][2] = {{17, 832}, {9, 219}, {18, 192}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].callback, Callback::Get);
        EXPECT_EQ(calls[i].command, expected[i][0]);
        EXPECT_EQ(calls[i].size, expected[i][1]);
        EXPECT_EQ(calls[i].channel, -1);
        EXPECT_EQ(calls[i].channelArgument, 4294967295UL);
        EXPECT_FALSE(calls[i].outLength);
        EXPECT_EQ(calls[i].userValue, device.userValue());
    }
    // Fetched once: the system function is served from the cache.
    device.clearCalls();
    EXPECT_EQ(systemFunction(), 0);
    EXPECT_TRUE(device.calls().empty());
}

TEST_F(CfgoraLifecycleTest, SecondInitOfOneLoginIsRefusedAndTheFirstCallbacksStay)
{
    ASSERT_TRUE(login());
    FakeDevice other;
    EXPECT_FALSE(initLogin(other, kLogin));
    EXPECT_TRUE(other.calls().empty());

    device.clearCalls();
    ASSERT_TRUE(Cfgora_Refresh(kLogin));
    EXPECT_EQ(systemFunction(), 0);
    EXPECT_EQ(device.calls(Callback::Get, 9).size(), 1u);
    EXPECT_TRUE(other.calls().empty());
}

TEST_F(CfgoraLifecycleTest, FailingInitialFetchesStillRegisterTheLogin)
{
    for (unsigned long command : {9ul, 17ul, 18ul})
        device.setResult(Callback::Get, command, -4);
    ASSERT_TRUE(login());
    EXPECT_EQ(systemFunction(), -1);
    EXPECT_FALSE(area()->IsSupportBeep());
    EXPECT_FALSE(area()->IsSupportSetAllChannel());
    EXPECT_EQ(area()->GetByChannelCount(), 0);

    // A failed record is fetched again at its next use.
    device.clearCalls();
    device.setResult(Callback::Get, 9, 1);
    EXPECT_EQ(systemFunction(), 0);
    EXPECT_EQ(device.calls(Callback::Get, 9).size(), 1u);
    EXPECT_TRUE(area()->IsSupportBeep());
    EXPECT_EQ(device.calls(Callback::Get, 9).size(), 1u);
}

TEST_F(CfgoraLifecycleTest, AnInitialAnswerOfZeroCountsAsFetched)
{
    device.setResult(Callback::Get, 9, 0);
    ASSERT_TRUE(login());
    device.clearCalls();
    EXPECT_EQ(systemFunction(), 0);
    EXPECT_TRUE(device.calls().empty());
}

TEST_F(CfgoraLifecycleTest, InitWithoutCallbacksAsksNothing)
{
    ASSERT_TRUE(login(kLogin, 0));
    EXPECT_TRUE(device.calls().empty());
    EXPECT_EQ(systemFunction(), -1);
    EXPECT_FALSE(area()->IsSupportBeep());
    EXPECT_EQ(area()->SaveConfigInfo(39, nullptr, 0, -1, nullptr), 0);
    EXPECT_TRUE(device.calls().empty());
}

TEST_F(CfgoraLifecycleTest, UnknownLoginsAreRefused)
{
    EXPECT_FALSE(Cfgora_UnInit(kLogin));
    EXPECT_FALSE(Cfgora_Refresh(kLogin));
    EXPECT_EQ(systemFunction(), -1);
    EXPECT_EQ(GetConfigManager(kLogin), nullptr);

    ASSERT_TRUE(login());
    EXPECT_TRUE(Cfgora_UnInit(kLogin));
    EXPECT_EQ(GetConfigManager(kLogin), nullptr);
    EXPECT_EQ(systemFunction(), -1);
    EXPECT_EQ(Cfgora_Reboot(kLogin), -1);
    EXPECT_FALSE(Cfgora_UnInit(kLogin));
}

TEST_F(CfgoraLifecycleTest, RefreshFetchesEveryCachedRecordAgainAtItsNextUse)
{
    ASSERT_TRUE(login());
    CConfigBase *a = area();
    char buffer[64];
    ASSERT_EQ(a->GetConfigInfo(19, buffer, sizeof(buffer), 0, nullptr), 1);   // pre-fetches 10
    ASSERT_EQ(a->GetConfigInfo(18, buffer, sizeof(buffer), 0, nullptr), 1);   // pre-fetches 48, 64
    ASSERT_NE(a->GetCameraAbility(), nullptr);                                 // 95
    device.clearCalls();

    ASSERT_TRUE(Cfgora_Refresh(kLogin));
    EXPECT_TRUE(device.calls().empty());
    // Contents stay until the records are fetched again.
    EXPECT_EQ(a->GetEncodeAbility()->encodePower, 8u * 1920 * 1080 * 25);

    EXPECT_EQ(systemFunction(), 0);
    EXPECT_NE(a->GetSystemNormal(), nullptr);
    EXPECT_NE(a->GetCameraAbility(), nullptr);
    a->GetConfigInfo(19, buffer, sizeof(buffer), 0, nullptr);
    a->GetConfigInfo(18, buffer, sizeof(buffer), 0, nullptr);
    for (unsigned long command : {9ul, 18ul, 95ul, 10ul, 48ul, 64ul}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(device.calls(Callback::Get, command).empty());
    }
}

TEST_F(CfgoraLifecycleTest, LoginZeroIsAnOrdinaryLogin)
{
    EXPECT_EQ(systemFunction(0), -1);
    ASSERT_TRUE(login(0));
    EXPECT_EQ(systemFunction(0), 0);
    EXPECT_EQ(GetConfigManager(0)->GetID(), 0u);
    EXPECT_TRUE(Cfgora_UnInit(0));
}

TEST_F(CfgoraLifecycleTest, LoginsKeepTheirOwnCachesAndCallbacks)
{
    SystemInfoSeed recorder;
    recorder.version = "V2.40.R06";
    device.seedSystemInfo(recorder);
    FakeDevice camera;
    SystemInfoSeed seed;
    seed.analog = 1;
    seed.version = "V2.62.R07";
    camera.seedSystemInfo(seed);
    ASSERT_TRUE(login(1));
    ASSERT_TRUE(loginOn(camera, 2));
    EXPECT_EQ(area(1)->GetByChannelCount(), 4);
    EXPECT_EQ(area(2)->GetByChannelCount(), 1);
    EXPECT_FALSE(area(1)->IsSupportSetAllChannel());
    EXPECT_TRUE(area(2)->IsSupportSetAllChannel());
    EXPECT_EQ(area(2)->GetParent(), GetConfigManager(2));
    Cfgora_UnInit(2);
    EXPECT_EQ(area(1)->GetByChannelCount(), 4);
}

TEST_F(CfgoraLifecycleTest, ALaterInitStartsFromEmptyCaches)
{
    ASSERT_TRUE(login());
    ASSERT_TRUE(Cfgora_UnInit(kLogin));
    SystemInfoSeed seed;
    seed.analog = 16;
    device.seedSystemInfo(seed);
    device.clearCalls();
    ASSERT_TRUE(login());
    EXPECT_EQ(device.calls().size(), 3u);
    EXPECT_EQ(area()->GetByChannelCount(), 16);
}

TEST_F(CfgoraLifecycleTest, EveryAreaHasTheLoginsManagerAsParent)
{
    ASSERT_TRUE(login());
    CConfigManager *m = GetConfigManager(kLogin);
    const std::vector<CConfigBase *> areas = {
        m->GetRecordManager()->GetRecordConfig(), m->GetRecordManager()->GetSnapSchedule(),
        m->GetAlarmManager()->GetMotionDetect(), m->GetAlarmManager()->GetHumanMotionDetect(),
        m->GetSystemConfigManager()->GetGeneralConfig(), m->GetSystemConfigManager()->GetChannelManager(),
        m->GetToolsManager()->GetHDDManager(), m->GetToolsManager()->GetSystemUpgrade(),
        m->GetSystemInfoManager()->GetHDDInfo(), m->GetSystemInfoManager()->GetVersion(),
    };
    for (CConfigBase *a : areas) {
        EXPECT_EQ(a->GetParent(), m);
        EXPECT_EQ(a->GetID(), kLogin);
    }
}

} // namespace
