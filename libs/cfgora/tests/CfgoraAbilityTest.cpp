// What the areas learn of a device: the ability tests, the camera rule, the per-channel
// ability record, and the counts that bound per-channel loops.
#include <algorithm>

#include "CConfigManager.h"
#include "CUserDataManager.h"
#include "CfgoraTest.h"

using namespace cfgora_test;

namespace {

using A = CfgoraAbility;

class CfgoraAbilityTest : public CfgoraTest
{
protected:
    CConfigBase *area() { return GetConfigManager(kLogin)->GetSystemConfigManager()->GetEncodeConfig(); }

    void loginWith(const SystemInfoSeed &seed, std::initializer_list<std::pair<int, int>> bytes = {})
    {
        device.seedSystemInfo(seed);
        for (const auto &b : bytes)
            device.setFunctionByte(b.first, static_cast<unsigned char>(b.second));
        ASSERT_TRUE(login());
    }
};

struct ByteTest {
    A test;
    int byte;
    bool trueWhenZero;
};

const ByteTest kByteTests[] = {
    {A::IsSupportDoubleStream, 0, false}, {A::IsSupportWaterMark, 3, false}, {A::IsSupportLowBitrate, 5, false},
    {A::IsSupportSmartH264, 6, false}, {A::IsSupportSmartH264V2, 9, false}, {A::IsSupportCHnDAMode, 10, false},
    {A::IsSupportSmartEncodeDigital, 11, false}, {A::IsSupportMultiChannel, 12, false},
    {A::IsSupportLocalAlarm, 16, false}, {A::IsSupportIPCAlarm, 25, false}, {A::IsSupportHumanDetection, 34, false},
    {A::IsSupportNvrHumanDetection, 36, false}, {A::IsSupportNvrNewHumanDetection, 38, false},
    {A::IsSupportPeaInHumanPed, 39, false}, {A::IsSupportDHCP, 43, false}, {A::IsSupportNTP, 47, false},
    {A::IsSupportDNS, 49, false}, {A::IsSupportPhoneMsg, 62, false}, {A::IsSupportPhoneMultiMsg, 63, false},
    {A::IsSupportPhoneAlarm, 71, false}, {A::IsSupportProtocol_Mac, 73, false}, {A::IsSupportProtocol_Nat, 82, false},
    {A::IsSupportADAP, 92, false}, {A::IsSupportOnvifPwdCheckOut, 93, false}, {A::IsSupportBeep, 104, true},
    {A::IsSupportFTPTip, 105, true}, {A::IsSupportAlarmInEmail, 106, true}, {A::IsSupportCar, 108, false},
    {A::IsSupportCarPlateSet, 110, false}, {A::IsSupportUSB, 114, false}, {A::IsSupportSD, 115, false},
    {A::IsSupportOnvifClient, 116, false}, {A::IsSupportLocalSeach, 117, false},
    {A::IsSupportShowPlaybackMaxNum, 118, false}, {A::IsSupportNVR, 119, false}, {A::IsSupportOSDInfo, 122, false},
    {A::IsSupportBroadTrends, 126, false}, {A::IsSupportModifyDigChannelName, 128, false},
    {A::IsSupportHDDRecord, 132, true}, {A::IsSupportSetIP, 134, false}, {A::IsSupportVersionProduct, 135, false},
    {A::IsSupportImgStyle, 136, false}, {A::IsShieidTimeSync, 140, false}, {A::IsSupportTimeZone, 141, false},
    {A::IsSupportDecodeTimeZone, 141, false}, {A::IsSupportDigitEncode, 146, false},
    {A::IsSupportResumePtzState, 147, false}, {A::IsSupportSnapConfig, 148, false},
    {A::IsSupportAbnormalSendEmail, 149, false}, {A::IsSupportWriteLog, 151, false},
    {A::IsSupportModifyOnvif, 152, false}, {A::IsSupportFisheyeBitrate, 163, false},
    {A::IsSupportCloudUpgradeConfig, 166, false}, {A::IsSupportBreviary, 178, false},
    {A::IsSupportSoftPhotoSensitive, 191, false}, {A::IsSupportAlarmVoiceTipsType, 202, false},
};

TEST_F(CfgoraAbilityTest, ByteTestsReadTheirOwnByte)
{
    ASSERT_TRUE(login());
    CUserDataManager *data = CUserDataManager::instance(kLogin);
    ASSERT_NE(data->GetSystemFunction(), nullptr);
    unsigned char *bytes = data->GetSystemFunction()->ability;
    for (const ByteTest &t : kByteTests) {
        SCOPED_TRACE(kCfgoraAbilityRules[static_cast<int>(t.test)].name);
        // Only its byte set, then every byte but its own.
        std::memset(bytes, 0, 219);
        bytes[t.byte] = 0x80;
        EXPECT_EQ(area()->Ability(t.test), !t.trueWhenZero);
        std::memset(bytes, 0xFF, 219);
        bytes[t.byte] = 0;
        EXPECT_EQ(area()->Ability(t.test), t.trueWhenZero);
    }
    std::memset(bytes, 0, 219);
    bytes[175] = 1;
    EXPECT_TRUE(area()->IsSupportSnap());
    bytes[175] = 0;
    EXPECT_FALSE(area()->IsSupportSnap());
    bytes[2] = 1;
    EXPECT_TRUE(area()->IsSupportSnap());
}

TEST_F(CfgoraAbilityTest, WithoutAnAbilityRecordEveryByteTestIsFalse)
{
    device.setResult(Callback::Get, 9, -1);
    SystemInfoSeed seed = builtAt(2010, 1, 1);
    seed.version = "V9.99.R99";
    loginWith(seed);
    for (const ByteTest &t : kByteTests) {
        SCOPED_TRACE(kCfgoraAbilityRules[static_cast<int>(t.test)].name);
        EXPECT_FALSE(area()->Ability(t.test));
    }
    EXPECT_FALSE(area()->IsSupportSnap());
    EXPECT_FALSE(area()->IsSupportPtz());
    EXPECT_FALSE(area()->IsSupportCombDecoderConfig());
    // The version tests need no ability record.
    EXPECT_TRUE(area()->IsSupportSetAllChannel());
}

struct VersionCase {
    const char *version;
    bool setAll;          // IsSupportSetAllChannel and IsSupportSimpleEncodeCfg: V2.62.R07
    bool hardDisk;        // IsSupportHardDiskOpertion: V2.40.R06
    bool combSet;         // IsSupportCombDecoderSet: V1.24.R03
    bool combConfig;      // IsSupportCombDecoderConfig: V1.22.R03 and byte 1
};

TEST_F(CfgoraAbilityTest, VersionTestsCompareTheTextByteForByte)
{
    const VersionCase cases[] = {
        {"V2.62.R07", true, true, true, true},
        {"V2.62.R06", false, true, true, true},
        {"V2.62.R07.1", true, true, true, true},
        {"V10.00.R01", false, false, true, true},   // "V1" sorts before "V2"
        {"V2.40.R06", false, true, true, true},
        {"V1.24.R03", false, false, true, true},
        {"V1.22.R03", false, false, false, true},
        {"V1.22.R02", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const VersionCase &c : cases) {
        SCOPED_TRACE(c.version);
        SystemInfoSeed seed;
        seed.version = c.version;
        loginWith(seed, {{1, 1}});
        EXPECT_EQ(area()->IsSupportSetAllChannel(), c.setAll);
        EXPECT_EQ(area()->IsSupportSimpleEncodeCfg(), c.setAll);
        EXPECT_EQ(area()->IsSupportHardDiskOpertion(), c.hardDisk);
        EXPECT_EQ(area()->IsSupportCombDecoderSet(), c.combSet);
        EXPECT_EQ(area()->IsSupportCombDecoderConfig(), c.combConfig);
        device.setFunctionByte(1, 0);
        ASSERT_TRUE(Cfgora_Refresh(kLogin));
        EXPECT_FALSE(area()->IsSupportCombDecoderConfig());
        Cfgora_UnInit(kLogin);
    }
}

struct PtzCase {
    const char *what;
    SystemInfoSeed seed;
    int byte101;
    bool expected;
};

TEST_F(CfgoraAbilityTest, PtzFollowsTheBuildTimeThenBitZeroOfByte101)
{
    SystemInfoSeed noChannels = builtAt(2011, 11, 14, 13, 53, 32);
    noChannels.analog = 0;
    SystemInfoSeed digitalOnly = noChannels;
    digitalOnly.digital = 2;
    const PtzCase cases[] = {
        {"built 13:53:31, byte clear", builtAt(2011, 11, 14, 13, 53, 31), 0, true},
        {"built 13:53:32, bit 0 set", builtAt(2011, 11, 14, 13, 53, 32), 1, true},
        {"built 13:53:32, byte clear", builtAt(2011, 11, 14, 13, 53, 32), 0, false},
        {"built 13:53:32, bit 1 only", builtAt(2011, 11, 14, 13, 53, 32), 2, false},
        {"built later, bit 0 set", builtAt(2016, 2, 1), 0x81, true},
        {"no channels", noChannels, 1, false},
        {"digital channels count", digitalOnly, 1, true},
    };
    for (const PtzCase &c : cases) {
        SCOPED_TRACE(c.what);
        loginWith(c.seed, {{101, c.byte101}});
        EXPECT_EQ(area()->IsSupportPtz(), c.expected);
        Cfgora_UnInit(kLogin);
    }
}

TEST_F(CfgoraAbilityTest, StaticEncoderParametersNeedABuildAfterTenthJuly2012)
{
    const std::pair<SystemInfoSeed, bool> cases[] = {
        {builtAt(2012, 7, 10, 23, 59, 59), false},
        {builtAt(2012, 7, 11), true},
        {builtAt(2013, 1, 1), true},
        {builtAt(0, 0, 0), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.year * 10000 + c.first.month * 100 + c.first.day);
        loginWith(c.first);
        EXPECT_EQ(area()->IsSupportStaticEncorderParam(), c.second);
        Cfgora_UnInit(kLogin);
    }
}

struct CameraCase {
    const char *what;
    SystemInfoSeed seed;
    bool camera;
};

SystemInfoSeed deviceBuilt(int year, int month, int day, int analog, int type)
{
    SystemInfoSeed seed = builtAt(year, month, day);
    seed.analog = analog;
    seed.deviceType = type;
    return seed;
}

TEST_F(CfgoraAbilityTest, CameraRuleDependsOnTheBuildDate)
{
    const CameraCase cases[] = {
        {"2012-05-30, one channel, type 0", deviceBuilt(2012, 5, 30, 1, 0), true},
        {"2012-05-30, four channels, type 2", deviceBuilt(2012, 5, 30, 4, 2), false},
        {"2012-06-01, one channel, type 0", deviceBuilt(2012, 6, 1, 1, 0), false},
        {"2012-06-01, four channels, type 2", deviceBuilt(2012, 6, 1, 4, 2), true},
        {"2013-01-01, one channel, type 1", deviceBuilt(2013, 1, 1, 1, 1), false},
        {"2011-12-31, one channel, type 2", deviceBuilt(2011, 12, 31, 1, 2), true},
    };
    for (const CameraCase &c : cases) {
        SCOPED_TRACE(c.what);
        loginWith(c.seed);
        EXPECT_EQ(area()->IsIPC(), c.camera);
        Cfgora_UnInit(kLogin);
    }
}

TEST_F(CfgoraAbilityTest, NeverFetchedSystemInformationGivesZeroesAndNoCamera)
{
    device.setResult(Callback::Get, 17, -1);
    ASSERT_TRUE(login());
    EXPECT_EQ(area()->GetChannelCount(), 0);
    EXPECT_FALSE(area()->IsIPC());
    EXPECT_FALSE(area()->IsSupportSetAllChannel());
    EXPECT_FALSE(area()->IsSupportStaticEncorderParam());
}

TEST_F(CfgoraAbilityTest, CountHelperBoundsDeviceCountsByTheArray)
{
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {4, 4}, {64, 64}, {80, 64}, {INT_MIN, 0}, {INT_MAX, 64}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(CConfigBase::BoundedCount(c.first), c.second);
    }
    EXPECT_EQ(CConfigBase::BoundedCount(80, 132), 80);
    EXPECT_EQ(CConfigBase::BoundedCount(200, 60), 60);
}

TEST_F(CfgoraAbilityTest, CountsReportWhatTheDeviceSaid)
{
    SystemInfoSeed seed;
    seed.analog = 80;
    seed.digital = 16;
    seed.alarmIn = 300;
    seed.alarmOut = -2;
    seed.extra = 3;
    seed.audioIn = 5;
    seed.runTime = 12345;
    seed.deviceType = 1;
    loginWith(seed);
    CConfigBase *a = area();
    EXPECT_EQ(a->GetByChannelCount(), 80);
    EXPECT_EQ(a->GetDigChannelCount(), 16);
    EXPECT_EQ(a->GetChannelCount(), 96);
    EXPECT_EQ(a->GetAlarmInCount(), 300);
    EXPECT_EQ(a->GetAlarmOutCount(), -2);
    EXPECT_EQ(a->GetExtraChannelCount(), 3);
    EXPECT_EQ(a->GetAudioInCount(), 5);
    EXPECT_EQ(a->GetDevRunTime(), 12345);
    EXPECT_EQ(a->GetDeviceType(), 1);
    EXPECT_EQ(CConfigBase::BoundedCount(a->GetByChannelCount()), 64);
    EXPECT_STREQ(a->GetSoftVirsion(), seed.version.c_str());
    EXPECT_EQ(a->GetSoftReleaseTime()->year, seed.year);
    EXPECT_EQ(a->GetSoftReleaseTime()->second, seed.second);
}

TEST_F(CfgoraAbilityTest, ChannelCountSumDoesNotOverflow)
{
    SystemInfoSeed seed;
    seed.analog = INT_MAX;
    seed.digital = 5;
    loginWith(seed);
    EXPECT_EQ(area()->GetChannelCount(), INT_MAX);
}

TEST_F(CfgoraAbilityTest, BuildTimeInCalendarSecondsIsLocalTimeWithoutDaylightSaving)
{
    loginWith(builtAt(2016, 2, 29, 13, 5, 9));
    std::tm t{};
    t.tm_year = 116;
    t.tm_mon = 1;
    t.tm_mday = 29;
    t.tm_hour = 13;
    t.tm_min = 5;
    t.tm_sec = 9;
    t.tm_isdst = 0;
    EXPECT_EQ(area()->GetSoftBuildingTime(), std::mktime(&t));
}

TEST_F(CfgoraAbilityTest, DigitalChannelMarkIsALibraryOwnedOne)
{
    loginWith(SystemInfoSeed());   // four analog channels
    EXPECT_EQ(area()->DigitalChannelMark(3), nullptr);
    unsigned long *mark = area()->DigitalChannelMark(4);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(*mark, 1u);
    *mark = 7;   // a callback writing a length back
    EXPECT_EQ(*area()->DigitalChannelMark(63), 1u);
}

class CfgoraSystemFunctionTest : public CfgoraTest
{
protected:
    static constexpr int kChannel = 3;

    void SetUp() override
    {
        device.setFunctionByte(0, 1);
        device.setFunctionByte(205, 0x11);
        std::vector<unsigned char> channels(208, 0);
        channels[144 + kChannel] = 0x42;   // byte 147
        channels[144 + kChannel + 1] = 0x24;
        device.setAbility(9, FakeDevice::kAnyChannel, channels);
    }
    int get(SDK_SystemFunction *out, int channel) { return Cfgora_GetSystemFunction(out, kLogin, channel); }
};

TEST_F(CfgoraSystemFunctionTest, ARecorderChannelTakesItsByteOfTheChannelAbilities)
{
    ASSERT_TRUE(login());
    device.clearCalls();
    HeapRecord out(219);
    EXPECT_EQ(get(out.as<SDK_SystemFunction>(), kChannel), 0);
    EXPECT_EQ(out.bytes()[0], 1);
    EXPECT_EQ(out.bytes()[205], 0x42);
    const auto remote = device.calls(Callback::Remote, 9);
    ASSERT_EQ(remote.size(), 1u);
    EXPECT_EQ(remote[0].channel, kChannel);
    EXPECT_EQ(remote[0].size, 208u);
    EXPECT_TRUE(device.calls(Callback::Get, 120).empty());   // no video analysis bytes set

    // The cached record keeps the device's own byte.
    EXPECT_EQ(get(out.as<SDK_SystemFunction>(), -1), 0);
    EXPECT_EQ(out.bytes()[205], 0x11);
}

TEST_F(CfgoraSystemFunctionTest, TheWholeDeviceAndCamerasGetTheRecordAsCached)
{
    SystemInfoSeed camera;
    camera.analog = 1;
    camera.year = 2011;
    device.seedSystemInfo(camera);
    device.setFunctionByte(23, 1);
    ASSERT_TRUE(login());
    device.clearCalls();
    HeapRecord out(219);
    EXPECT_EQ(get(out.as<SDK_SystemFunction>(), kChannel), 0);
    EXPECT_EQ(out.bytes()[205], 0x11);
    EXPECT_EQ(out.bytes()[23], 1);
    EXPECT_TRUE(device.calls().empty());
}

TEST_F(CfgoraSystemFunctionTest, WithoutRemoteCallbackTheChannelByteStaysAsCopied)
{
    ASSERT_TRUE(login(kLogin, kGet | kSave));
    HeapRecord out(219);
    EXPECT_EQ(get(out.as<SDK_SystemFunction>(), kChannel), 0);
    EXPECT_EQ(out.bytes()[205], 0x11);
}

struct AnalyseCase {
    const char *what;
    int deviceResult;
    int setAt;       // a byte of the command-120 record set to 1, or -1
    bool cleared;    // bytes 23 and 29 of the result are 0
};

TEST_F(CfgoraSystemFunctionTest, VideoAnalysisBytesAreClearedForAChannelWithoutAnalysis)
{
    const AnalyseCase cases[] = {
        {"no ability of the channel", 1, -1, true},
        {"another channel's ability", 1, kChannel + 1, true},
        {"first array", 1, kChannel, false},
        {"second array", 1, 132 + kChannel, false},
        {"third array", 1, 264 + kChannel, false},
        {"read answered 0", 0, -1, false},
        {"read failing", -4, -1, false},
    };
    for (const AnalyseCase &c : cases) {
        SCOPED_TRACE(c.what);
        FakeDevice recorder;
        recorder.setFunctionByte(23, 1);
        recorder.setFunctionByte(29, 1);
        std::vector<unsigned char> analyse(676, 0);
        if (c.setAt >= 0)
            analyse[static_cast<size_t>(c.setAt)] = 1;
        recorder.setRecord(120, FakeDevice::kAnyChannel, analyse);
        recorder.setResult(Callback::Get, 120, c.deviceResult);
        ASSERT_TRUE(loginOn(recorder, kLogin));
        recorder.clearCalls();
        HeapRecord out(219);
        EXPECT_EQ(get(out.as<SDK_SystemFunction>(), kChannel), 0);
        EXPECT_EQ(out.bytes()[23], c.cleared ? 0 : 1);
        EXPECT_EQ(out.bytes()[29], c.cleared ? 0 : 1);
        const auto reads = recorder.calls(Callback::Get, 120);
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0].channel, -1);
        EXPECT_EQ(reads[0].size, 676u);
        // The cache keeps the device's bytes.
        EXPECT_EQ(CUserDataManager::instance(kLogin)->GetsysFunc()->ability[23], 1);
        Cfgora_UnInit(kLogin);
    }
}

TEST_F(CfgoraSystemFunctionTest, ChannelsOutsideTheArraysAndNullRecordsAreRefused)
{
    ASSERT_TRUE(login());
    device.clearCalls();
    HeapRecord out(219);
    for (int channel : {-2, 64, 255, INT_MIN}) {
        SCOPED_TRACE(channel);
        out.fill(0xEE);
        EXPECT_EQ(get(out.as<SDK_SystemFunction>(), channel), -1);
        EXPECT_EQ(out.bytes()[0], 0xEE);
        EXPECT_EQ(out.bytes()[218], 0xEE);
    }
    EXPECT_EQ(get(nullptr, 0), -1);
    EXPECT_TRUE(device.calls().empty());
    EXPECT_EQ(get(out.as<SDK_SystemFunction>(), 63), 0);
}

TEST_F(CfgoraSystemFunctionTest, AFailedFetchIsRetriedAndNoGetCallbackFails)
{
    device.scriptResults(Callback::Get, 9, {-3, -3});
    ASSERT_TRUE(login());
    HeapRecord out(219);
    EXPECT_EQ(get(out.as<SDK_SystemFunction>(), -1), -1);
    EXPECT_EQ(get(out.as<SDK_SystemFunction>(), -1), 0);
    EXPECT_EQ(out.bytes()[0], 1);
    Cfgora_UnInit(kLogin);

    ASSERT_TRUE(login(kLogin, kSave | kRemote));
    EXPECT_EQ(get(out.as<SDK_SystemFunction>(), -1), -1);
    EXPECT_TRUE(device.calls(Callback::Remote, 9).empty());
}

} // namespace

namespace {

TEST_F(CfgoraSystemFunctionTest, NetServerAbilityFillsExactlyItsRecord)
{
    for (int byte = 42; byte <= 98; ++byte)
        device.setFunctionByte(byte, 0x30);
    ASSERT_TRUE(login());
    HeapRecord ability(sizeof(NET_SERVER_ABILITY));
    EXPECT_EQ(Cfgora_GetNetServerAbility(ability.as<NET_SERVER_ABILITY>(), kLogin), 0);
    EXPECT_EQ(std::count(ability.bytes(), ability.bytes() + ability.size(), 0x30), 57);
    EXPECT_EQ(Cfgora_GetNetServerAbility(nullptr, kLogin), -1);
}

} // namespace
