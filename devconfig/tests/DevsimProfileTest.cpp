// Simulated devices that differ by their profiles: what they report at login and in their
// records, the home panel they make, their own accounts, and kept records served as kept.
#include <QSignalSpy>
#include <QVector>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "SimEncodeRecord.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "facade/CModelManager.h"
#include "facade/RecordDefaults.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/ConfigTypes.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::waitFor;

namespace {

// Makes recognisable bytes: since 13 is odd, the values repeat only after 256 bytes. Different
// seeds give different records; seed 3 starts with 3, 16, 29, seed 4 with 4, 17, 30.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + seed) & 0xff);
    return bytes;
}

// Copies the four bytes out, because an offset within a byte array need not be aligned for an int.
// The value is in the host's byte order, and the caller makes sure that four bytes exist at the
// offset.
qint32 intAt(const QByteArray &record, int offset)
{
    qint32 v = 0;
    std::memcpy(&v, record.constData() + offset, 4);
    return v;
}

} // namespace

// Shared ways to start devices by profile, read their login info and bind the frame to them.
// Profiles are numbered from 1 while m_devices counts from 0, so device 1 is m_devices[0].
class DevsimProfileTest : public ConfigTest
{
protected:
    // Device 1 a recorder of four analog channels, device 2 a hybrid recorder whose digital
    // channels log into devices 1 and 3, device 3 an IP camera, device 4 without a profile.
    void startFour()
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = 4;
        // Counts only for a device without a profile, here device 4; the others take their channel
        // counts from their profiles.
        options.channels = 2;
        options.profiles[1] = Devsim::Profile::recorder(4, 0, 1, 4);
        options.profiles[1].alarmInputs = 2;
        options.profiles[1].alarmOutputs = 3;
        // Turns one ability on and another off against the profile's defaults, so that both
        // directions are tested. setAbility can be chained.
        options.profiles[1].setAbility(35).setAbility(101, false);
        options.profiles[2] = Devsim::Profile::recorder(2, 2, 2, 4);
        options.profiles[2].setAbility(Tulmo_Ability_CameraParam);
        options.profiles[3] = Devsim::Profile::camera();
        startWith(options);
    }
    void startWith(const Devsim::Options &options)
    {
        // The models list the devices, hear their logins and ask for their channels' status.
        CModelManager::Instance();
        // Both this and the model manager come before the devices start; a login that arrived
        // earlier would find no model to hear it.
        m_facade->updateDeviceList();
        startDevsim(options);
    }
    // Begins with the default record, so after a failed query the caller still gets defined
    // values, and the failure itself is reported by the expectation.
    Tulmo_DeviceInfo info(long device)
    {
        Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
        EXPECT_GT(m_facade->getDeviceInfo(device, &record), 0);
        return record;
    }
    // Binds the frame and the panel as a click in the tree does, and waits for the ability record.
    void bind(long device, int channel)
    {
        // Pending reads and the panel are awaited together, as the panel is enabled only with the
        // ability record at hand. A timeout ends this helper but not the calling test, which goes
        // on and reports its own failures.
        emit frame()->bindDeviceChannel(device, channel);
        ASSERT_TRUE(waitFor([&] { return frame()->pendingReadCount() == 0 && frame()->panel()->isEnabled(); }));
    }
};

// Checks the same counts and abilities along several routes: the login info, the ability record,
// the common info the pages use, and the version record. A profile that reached only some of them
// would fail.
TEST_F(DevsimProfileTest, ADeviceReportsWhatItsProfileSays)
{
    startFour();
    struct Case
    {
        int device;
        int type;
        int analog;
        int digital;
        int alarmIn;
        int alarmOut;
        QList<int> set;
        QList<int> clear;
    };
    // Device 1 has its own alarm counts, 2 and 3, while the others keep 4 and 1. Device 4 shows
    // what comes without a profile: type 0 and the two channels of the options. Abilities 35 and
    // 101 have opposite values on devices 1 and 2.
    const Case cases[] = {
        {1, 0, 4, 0, 2, 3, {35, 146}, {101}},
        {2, 0, 2, 2, 4, 1, {101, 146, Tulmo_Ability_CameraParam}, {35}},
        {3, 2, 1, 0, 4, 1, {101}, {146}},
        {4, 0, 2, 0, 4, 1, {101, 146}, {35}},
    };
    frame()->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        const long id = m_devices[c.device - 1];
        const Tulmo_DeviceInfo record = info(id);
        EXPECT_EQ(record.deviceType, c.type);
        EXPECT_EQ(record.analogChannels, c.analog);
        EXPECT_EQ(record.digitalChannels, c.digital);
        EXPECT_EQ(record.alarmInputs, c.alarmIn);
        EXPECT_EQ(record.alarmOutputs, c.alarmOut);
        // Record type 0, asked for the whole device, holds one byte per ability, so an ability's
        // number is its index.
        const QByteArray ability = deviceRecord(id, 0, -1);
        for (int byte : c.set)
            EXPECT_EQ(ability[byte], 1) << "byte " << byte;
        for (int byte : c.clear)
            EXPECT_EQ(ability[byte], 0) << "byte " << byte;

        // Binding fills the shared common info, so it has to come before the checks below; until
        // then the info would still describe the previous device.
        bind(id, -1);
        const sCommonInfo &common = CConfigPageBase::_commonInfo;
        EXPECT_EQ(common.nDeviceType, c.type);
        EXPECT_EQ(common.nAnalogChnNum, c.analog);
        EXPECT_EQ(common.nDigitalChnNum, c.digital);
        EXPECT_EQ(common.nAlarmInNum, c.alarmIn);
        EXPECT_EQ(common.nAlarmOutNum, c.alarmOut);
        for (int byte : c.set)
            EXPECT_TRUE(common.ability(byte)) << "byte " << byte;
        for (int byte : c.clear)
            EXPECT_FALSE(common.ability(byte)) << "byte " << byte;

        // The version record counts the same channels; the channels served end with the last one.
        const auto version = deviceRecord(id, 1, -1);
        EXPECT_EQ(intAt(version, offsetof(SYSTEM_VIRSION_INFO, recordChannels)), c.analog);
        EXPECT_EQ(intAt(version, offsetof(SYSTEM_VIRSION_INFO, recordChannels2)), c.digital);
        // The buffer is sized by the record table, since the synchronous call is given both the
        // pointer and the size.
        QByteArray motion(Tulmo_ConfigRecordSize(47, -1), '\0');
        // Channels count from 0 with the analog ones first. For device 2, with two of each,
        // channel 3 is the last one served and channel 4 is refused as an invalid parameter.
        EXPECT_EQ(m_facade->getDeviceConfig_By_Sync(id, c.analog + c.digital - 1, 47, motion.data(), motion.size(), -1), 1);
        EXPECT_EQ(m_facade->getDeviceConfig_By_Sync(id, c.analog + c.digital, 47, motion.data(), motion.size(), -1),
                  Tulmo_Err_InvalidParam);
    }

    // A recorder's digital channels have their sources, so the panel counts them online.
    const long hybrid = m_devices[1];
    // Indexes 2 and 3 are the hybrid's two digital channels, following its two analog ones. Their
    // status arrives some time after the login, hence the wait.
    ASSERT_TRUE(waitFor([&] {
        return CModelManager::Instance()->getDecoderStatusByIDAndChannelNo(hybrid, 2) == 1
            && CModelManager::Instance()->getDecoderStatusByIDAndChannelNo(hybrid, 3) == 1;
    }));
}

TEST_F(DevsimProfileTest, TheHomePanelFollowsTheProfilesDevices)
{
    startFour();
    const long recorder = m_devices[0], hybrid = m_devices[1], camera = m_devices[2];
    // The digital channel must be online before the panel is looked at, or its buttons could still
    // be those of an offline channel. Only channel 2 is awaited because no case binds channel 3.
    ASSERT_TRUE(waitFor([&] { return CModelManager::Instance()->getDecoderStatusByIDAndChannelNo(hybrid, 2) == 1; }));
    frame()->show();
    // The buttons that are looked at, in ascending order. The lists are compared in order, so the
    // expected ones below must be ascending too, and a button missing here is not checked at all.
    const QList<int> ids{17, 18, 19, 20, 21, 23, 27, 28, 32, 36, 40, 41, 42, 43, 51, 54};
    struct Case
    {
        const char *name;
        long device;
        int channel;
        QList<int> shown;
    };
    // Device 1 lacks PTZ (byte 101) and has human detection (35); device 2 has camera
    // parameters on its digital channels (157); all have video detection (13), alarms (16, 17)
    // and UART (102); none has smart alerts.
    const Case cases[] = {
        {"recorder itself", recorder, -1, {17, 18, 21, 23, 28, 36, 41, 43, 54}},
        {"recorder's analog channel", recorder, 1, {18, 23, 27, 32, 43, 54}},
        {"hybrid recorder itself", hybrid, -1, {17, 21, 23, 28, 36, 40, 41, 42, 43}},
        {"hybrid recorder's digital channel", hybrid, 2, {18, 19, 20, 23, 27, 32, 40, 42, 43}},
        {"IP camera channel 0", camera, 0, {17, 18, 19, 20, 21, 23, 27, 28, 32, 36, 43}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bind(c.device, c.channel);
        QList<int> shown;
        for (int id : ids) {
            if (frame()->panel()->isButtonShown(id))
                shown << id;
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// Goes beyond the 64 entries some records hold, to show that neither the reported counts nor the
// range of valid channels is cut to 64.
TEST_F(DevsimProfileTest, ADecoderLogsInWithItsTypeAndCounts)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    options.profiles[1] = Devsim::Profile::decoder(2, 80);
    startWith(options);
    const Tulmo_DeviceInfo record = info(m_devices[0]);
    EXPECT_EQ(record.deviceType, 3);
    EXPECT_EQ(record.analogChannels, 2);
    EXPECT_EQ(record.digitalChannels, 80);
    // Records of 64 entries still hold 64: the output-mode record counts them all the same.
    const QByteArray mode = deviceRecord(m_devices[0], 42, -1);
    EXPECT_EQ(intAt(mode, Tulmo_OutputModeAnalogCount), 2);
    EXPECT_EQ(intAt(mode, Tulmo_OutputModeDigitalCount), 80);
    QByteArray motion(Tulmo_ConfigRecordSize(47, -1), '\0');
    // Two analog and 80 digital channels make 82, so index 81 is the last one and must still be
    // served.
    EXPECT_EQ(m_facade->getDeviceConfig_By_Sync(m_devices[0], 81, 47, motion.data(), motion.size(), -1), 1);
}

// Covers two ways to shape a record: values laid over the one the simulator builds, and whole kept
// records, which win over such values. The second device has no profile and serves for comparison.
TEST_F(DevsimProfileTest, ValuesGoOverBuiltInRecordsAndKeptRecordsAreServedAsKept)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.channels = 2;
    Devsim::Profile &profile = options.profiles[1];
    // Each call names a record type, a channel, a byte offset and a value. The calls mix one
    // channel, any channel and the whole device, so that each kind of addressing is used.
    profile.setText(1, -1, 0, "V9.8.7 build")
        .setInt(47, 0, 12, 0x12345678)
        .setByte(47, Devsim::Profile::AnyChannel, 100, 5)
        .setInt(41, Devsim::Profile::AnyChannel, int(offsetof(ENCODE_CONFIG_INFO, videoStandard)), 1)
        .setBytes(48, 1, 7, QByteArray::fromHex("a1b2c3"));
    // Three seeds, so that one kept record served in place of another would be noticed.
    const QByteArray keptMotion = pattern(Tulmo_ConfigRecordSize(47, -1), 3);
    const QByteArray keptVersion = pattern(Tulmo_ConfigRecordSize(1, -1), 4);
    const QByteArray keptNetwork = pattern(Tulmo_ConfigRecordSize(2, -1), 5);
    // Each row gives the device number from 1, the record type, the channel, with -1 for the whole
    // device, and the bytes.
    options.kept = {{1, 47, 1, keptMotion}, {1, 1, -1, keptVersion}, {2, 2, -1, keptNetwork}};
    startWith(options);
    const long first = m_devices[0], second = m_devices[1];

    // Device 1's kept version record wins over its profile's text, so the text shows nowhere;
    // the second device has neither and shows its own version.
    EXPECT_EQ(deviceRecord(first, 1, -1), keptVersion);
    const QByteArray plainVersion = deviceRecord(second, 1, -1);
    EXPECT_TRUE(plainVersion.startsWith("V4.03")) << plainVersion.left(32).constData();

    const QByteArray motion0 = deviceRecord(first, 47, 0);
    EXPECT_EQ(intAt(motion0, 12), 0x12345678);
    EXPECT_EQ(motion0[100], 5);
    // The second device builds the same record without the profile: only the values differ.
    const QByteArray plainMotion = deviceRecord(second, 47, 0);
    // Collects the positions where the two devices' records differ. The int at offset 12 covers
    // bytes 12 to 15 and the single value is at 100, so any other position would mean that laying
    // the values over disturbed the record.
    QVector<int> differing;
    for (int i = 0; i < motion0.size(); ++i) {
        if (motion0[i] != plainMotion[i])
            differing << i;
    }
    EXPECT_EQ(differing, QVector<int>({12, 13, 14, 15, 100})) << "only the values";
    // The value 5 for byte 100 was set for any channel, so it would fit channel 1 too. The kept
    // pattern has 23 there, which must stay.
    EXPECT_EQ(deviceRecord(first, 47, 1), keptMotion) << "no value goes over a kept record";
    EXPECT_NE(intAt(plainMotion, 12), 0x12345678) << "another device's profile";
    // The three bytes were laid at offset 7, and channel 1 is the one they were set for.
    EXPECT_EQ(deviceRecord(first, 48, 1).mid(7, 3), QByteArray::fromHex("a1b2c3"));
    const QByteArray encode = deviceRecord(first, 41, 0);
    EXPECT_EQ(reinterpret_cast<const ENCODE_CONFIG_INFO *>(encode.constData())->videoStandard, 1);
    EXPECT_EQ(deviceRecord(second, 2, -1), keptNetwork) << "a kept record of a device without a profile";
}

// First the account from the profile is shown to work, then the same device is given the other
// account and has to turn it down.
TEST_F(DevsimProfileTest, AProfilesOwnAccountLogsInWhereTheCommandLinesIsRefused)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.profiles[2].user = QStringLiteral("keeper");
    options.profiles[2].password = QStringLiteral("k33p");
    options.profiles[2].ownPassword = true;
    startWith(options);   // device 2 is added with its own account and logs in
    const long own = m_devices[1];
    EXPECT_EQ(info(own).online, 1);

    // Set up before the logout, so that no status change is missed. It also records the logout and
    // possibly other devices, which is why the wait looks for one particular signal.
    QSignalSpy status(m_facade, &CGlobalLogic::updateDeviceStatus);
    Tulmo_DeviceInfo record = info(own);
    // The account is changed while the device is logged out, so the login that follows is a new
    // one made with the edited record.
    m_facade->logoutDevice(own);
    std::strcpy(record.user, "admin");
    record.password[0] = '\0';
    ASSERT_GE(m_facade->editDevice(own, &record), 0);
    m_facade->loginDevice(own);
    ASSERT_TRUE(waitFor([&] {
        // Goes through the signals received so far, looking for this device's id together with the
        // wrong password status; the refusal need not be the first or the last of them.
        for (const QList<QVariant> &s : status) {
            if (s.at(0).toLongLong() == own && s.at(1).toInt() == Tulmo_Err_InvalidPassword)
                return true;
        }
        return false;
    })) << "the command line's account is refused";
    EXPECT_EQ(info(m_devices[0]).online, 1) << "the other device keeps the command line's account";
}

// Asks the builder for the same counts the profile has, three analog and two digital channels, and
// expects the served record to be identical.
TEST_F(DevsimProfileTest, TheEncodeRecordIsTheBuildersForTheProfilesCounts)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.profiles[1] = Devsim::Profile::recorder(3, 2, 1, 2);
    startWith(options);
    const QByteArray served = deviceRecord(m_devices[0], 41, 0);
    const std::vector<char> built = SimEncodeRecord::forDevice(0, 3, 2).bytes();
    // The sizes must match before the contents are compared: std::equal takes its length from the
    // built record alone and would read past the end of a shorter served one.
    ASSERT_EQ(served.size(), int(built.size()));
    EXPECT_TRUE(std::equal(built.begin(), built.end(), served.begin()));
}
