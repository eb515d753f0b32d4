// Configuration records and status requests against a real simulated recorder: every type
// round-trips at its size, answers fill only the caller's buffer and reach it before their message.
#include <QDateTime>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "CTulmoSession.h"
#include "ConfigTypes.h"
#include "DeviceConfigRecords.h"
#include "Devsim.h"

using tarvik::test::Devsim;

namespace {


QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) & 0xff);
    return bytes;
}

class DeviceConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
        ASSERT_EQ(session.loginAdmin(), 1);
        int result = 0;
        device = session.addDevice(devsim.address(), devsim.port(), "", &result);
        ASSERT_EQ(result, 1);
        session.clearMessages();
    }

    int read(int type, int channel, QByteArray *record, int extra = -1)
    {
        *record = QByteArray(Tulmo_ConfigRecordSize(type, extra), '\0');
        return Tulmo_Client_GetDeviceConfig_V2(device, channel, type, record->data(), record->size(), extra);
    }

    int save(int type, int channel, QByteArray record)
    {
        return Tulmo_Client_SetDeviceConfig_V2(device, channel, type, record.data(), record.size());
    }

    Devsim devsim{Devsim::withoutVideo()};
    CTulmoSession session{CTulmoSession::fastLinkConfig()};
    long device = 0;
};

TEST_F(DeviceConfigTest, EveryTypeRoundTripsAtItsSize)
{
    // Types the device interprets: their own tests below (40, the factory-default restore, with
    // its page; 37, whose ability bytes are the device's, 45, whose camera ability block is the
    // device's, and 252, of which one channel's part travels, with their pages; 2 and 12, one
    // network record of which each type's save changes only its own fields, with theirs; 46 to
    // 51 and 71, whose heads are the device's and whose output states follow the modes, with the
    // video detect, alarm and channel mode pages; 55 to 61, changes of the device's accounts, and
    // 75, whose questions are the device's, in the account tests; 6, 347 and 10, the mail and FTP
    // server tests and the DDNS registration, which answer with their outcome, with their pages;
    // 66, the address change of a device in the recorder's network, with the remote channel dialog;
    // 72, 73, 74, 302 and 344, whose heads are the device's and of which 302 takes the channel's
    // entry only, with the detection pages and tabs; 63, whose header and priority levels are the
    // recorder's, with the digital channel page).
    const QList<int> interpreted{2,  6,  10, 12, 36, 37, 39, 40, 41, 42, 43, 45, 46, 47, 48, 49,
                                 50, 51, 55, 56, 57, 58, 59, 60, 61, 63, 66, 69, 71, 72, 73, 74, 75, 252, 302,
                                 344, 347};
    for (const Tulmo_ConfigType &entry : Tulmo_ConfigTypes) {
        SCOPED_TRACE(entry.type);
        QByteArray record;
        if (entry.directions & Tulmo_Config_Get) {
            ASSERT_EQ(read(entry.type, -1, &record), 1);
            EXPECT_EQ(record.size(), entry.size);
        } else {
            EXPECT_EQ(read(entry.type, -1, &record), Tulmo_Err_NotSupported) << "a save-only type";
        }
        if (!(entry.directions & Tulmo_Config_Save)) {
            EXPECT_EQ(save(entry.type, -1, QByteArray(entry.size, '\0')), Tulmo_Err_NotSupported);
            continue;
        }
        EXPECT_EQ(save(entry.type, -1, QByteArray(entry.size + 1, '\0')), Tulmo_Err_InvalidParam)
            << "a record of another size is refused";
        if (interpreted.contains(entry.type))
            continue;
        const QByteArray written = pattern(entry.size, entry.type);
        ASSERT_EQ(save(entry.type, -1, written), 1);
        if (entry.directions & Tulmo_Config_Get) {
            ASSERT_EQ(read(entry.type, -1, &record), 1);
            EXPECT_EQ(record, written);
        }
    }
    EXPECT_LE(Tulmo_Client_GetDeviceConfig_V2(device, -1, 14, QByteArray(16, '\0').data(), 16, -1), 0)
        << "a type nobody uses";
    QByteArray list;
    ASSERT_EQ(read(65, -1, &list, 0x81), 1);
    EXPECT_EQ(list.size(), Tulmo_RemoteSearchListSize) << "type 65 with a protocol code is the larger list";
}

TEST_F(DeviceConfigTest, RecordsAreKeptPerChannelAndAcrossARestart)
{
    // The channel's motion settings and human-detection entries; the rest is the device's.
    const auto settings = [](const QByteArray &record) {
        const int human = int(offsetof(MOTION_ALARM_CONFIG_INFO, human));
        return record.mid(int(offsetof(MOTION_ALARM_CONFIG_INFO, motion)), int(sizeof(MOTION_ALARM_CONFIG_INFO::motion)))
            + record.mid(human, int(offsetof(MOTION_ALARM_CONFIG_INFO, humanAbility)) - human);
    };
    ASSERT_EQ(save(47, 1, pattern(90024, 1)), 1);
    ASSERT_EQ(save(47, 2, pattern(90024, 2)), 1);
    QByteArray record;
    ASSERT_EQ(read(47, 1, &record), 1);
    EXPECT_EQ(settings(record), settings(pattern(90024, 1)));
    EXPECT_EQ(read(47, 9, &record), Tulmo_Err_InvalidParam) << "a channel the device does not have";

    session.clearMessages();
    ASSERT_TRUE(devsim.restart());
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, device, 10000));
    ASSERT_EQ(read(47, 2, &record), 1);
    EXPECT_EQ(settings(record), settings(pattern(90024, 2)));
}

TEST_F(DeviceConfigTest, AnswerFillsTheCallersBufferOnlyUpToItsLength)
{
    struct Case
    {
        int length;
        int expectedSize;
    };
    for (const Case c : {Case{219, 219}, Case{100, 100}}) {
        std::vector<char> buffer(size_t(c.length) + 16, '\x5a');
        session.clearMessages();
        session.copyPayload(Tulmo_Msg_Config, Tulmo_Cfg_Read, c.length);
        ASSERT_EQ(Tulmo_Client_GetDeviceConfig(device, -1, 0, buffer.data(), c.length, -1), 1);
        EXPECT_EQ(buffer[0], '\x5a') << "nothing is written before the Init thread delivers";
        ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_Read, device));
        const CDeliveredMessage m = session.messages(Tulmo_Msg_Config, Tulmo_Cfg_Read).first();
        EXPECT_EQ(m.p4, -1);
        EXPECT_EQ(m.p5, 0);
        EXPECT_EQ(m.p6, buffer.data());
        EXPECT_EQ(int(reinterpret_cast<long>(m.p7)), c.expectedSize);
        EXPECT_EQ(int(m.p8), 1);
        EXPECT_EQ(m.payload6, QByteArray(buffer.data(), c.length)) << "filled when the callback ran";
        EXPECT_EQ(buffer[Tulmo_Ability_Snap], 1);
        for (int i = c.length; i < c.length + 16; ++i)
            ASSERT_EQ(buffer[size_t(i)], '\x5a') << "byte " << i;
    }
}

TEST_F(DeviceConfigTest, RecorderSearchesReportAsTheDeviceWithTheirKindInTheLength)
{
    struct Case
    {
        const char *name;
        int channel;
        int extra;
        int length;
        int reported;
    };
    const Case cases[] = {
        {"a channel's search", 3, -1, 72000, -1},
        {"a protocol search", -1, 129, Tulmo_RemoteSearchListSize, Tulmo_RemoteSearchListSize},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> buffer(size_t(c.length) + 16, '\x5a');
        session.clearMessages();
        ASSERT_EQ(Tulmo_Client_GetDeviceConfig(device, c.channel, 65, buffer.data(), c.length, c.extra), 1);
        ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_Read, device));
        const CDeliveredMessage m = session.messages(Tulmo_Msg_Config, Tulmo_Cfg_Read).first();
        EXPECT_EQ(m.p4, -1);
        EXPECT_EQ(m.p5, 65);
        EXPECT_EQ(m.p6, buffer.data());
        EXPECT_EQ(int(reinterpret_cast<long>(m.p7)), c.reported);
        EXPECT_EQ(int(m.p8), 1);
        EXPECT_EQ(std::count(buffer.begin(), buffer.begin() + c.length, '\0'), c.length) << "the device's answer";
        EXPECT_EQ(std::count(buffer.begin() + c.length, buffer.end(), '\x5a'), 16) << "nothing past the length";
    }
}

TEST_F(DeviceConfigTest, AShortenedReadCarriesItsFirstBytesWithItsResult)
{
    ASSERT_EQ(devsim.control(QStringLiteral("short 1 100")), QStringLiteral("OK"));
    for (int expected : {100, 4696}) {
        std::vector<char> buffer(4696, '\x5a');
        session.clearMessages();
        ASSERT_EQ(Tulmo_Client_GetDeviceConfig(device, -1, 71, buffer.data(), int(buffer.size()), -1), 1);
        ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_Read, device));
        const CDeliveredMessage m = session.messages(Tulmo_Msg_Config, Tulmo_Cfg_Read).first();
        EXPECT_EQ(int(reinterpret_cast<long>(m.p7)), expected);
        EXPECT_EQ(int(m.p8), 1);
    }
    EXPECT_EQ(devsim.control(QStringLiteral("short 1 -3")).left(3), QStringLiteral("ERR"));
}

TEST_F(DeviceConfigTest, SaveAnswersCarryTheResult)
{
    QByteArray pms(232, '\x01');
    ASSERT_EQ(Tulmo_Client_SetDeviceConfig(device, -1, 24, pms.data(), pms.size()), 1);
    pms.fill('\0');   // the record was taken at the call
    QByteArray wrong(10, '\0');
    ASSERT_EQ(Tulmo_Client_SetDeviceConfig(device, -1, 24, wrong.data(), wrong.size()), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_Saved, device));
    session.processEvents(300);
    const QVector<CDeliveredMessage> saved = session.messages(Tulmo_Msg_Config, Tulmo_Cfg_Saved);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].p5, 24);
    EXPECT_EQ(int(reinterpret_cast<long>(saved[0].p6)), 1);
    EXPECT_EQ(int(reinterpret_cast<long>(saved[1].p6)), Tulmo_Err_InvalidParam);
    QByteArray record;
    ASSERT_EQ(read(24, -1, &record), 1);
    EXPECT_EQ(record, QByteArray(232, '\x01'));
}

TEST_F(DeviceConfigTest, EncodeReadIsFollowedByTheBitRatesOfBothStreams)
{
    QByteArray encode(int(sizeof(ENCODE_CONFIG_INFO)), '\0');
    session.copyPayload(Tulmo_Msg_Config, Tulmo_Cfg_QualifiedRate, 24);
    session.copyPayload(Tulmo_Msg_Config, Tulmo_Cfg_BitRates, 24);
    ASSERT_EQ(Tulmo_Client_GetDeviceConfig(device, 0, 41, encode.data(), encode.size(), -1), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_QualifiedRate, device));
    session.processEvents(300);
    ASSERT_EQ(session.messages().size(), 3);
    EXPECT_EQ(session.messages()[0].sub, Tulmo_Cfg_Read) << "the record first";
    const auto *record = reinterpret_cast<const ENCODE_CONFIG_INFO *>(encode.constData());
    EXPECT_EQ(record->analogChannels, 4);
    EXPECT_EQ(record->local[0].main[0].video.resolution, 14);
    for (int stream = 0; stream < 2; ++stream) {
        const CDeliveredMessage &rate = session.messages()[1 + stream];
        EXPECT_EQ(rate.sub, Tulmo_Cfg_QualifiedRate);
        EXPECT_EQ(int(rate.p8), stream);
        const auto *values = reinterpret_cast<const qint32 *>(rate.payload6.constData());
        for (int i = 1; i < 6; ++i)
            EXPECT_GT(values[i], values[i - 1]) << "ascending";
    }

    auto *editable = reinterpret_cast<ENCODE_CONFIG_INFO *>(encode.data());
    editable->local[0].main[0].video.resolution = 3;   // CIF
    editable->local[0].main[0].video.bitRate = 300;
    session.clearMessages();
    int values[32] = {};
    ASSERT_EQ(Tulmo_Client_GetDeviceEncodeConfigBitRateValue(device, 0, encode.data(), 0, 0, values), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_BitRates, device));
    const CDeliveredMessage answer = session.messages(Tulmo_Msg_Config, Tulmo_Cfg_BitRates).first();
    EXPECT_EQ(answer.p5, 0);
    const auto *choices = reinterpret_cast<const qint32 *>(answer.payload6.constData());
    EXPECT_EQ(choices[5], 1024) << "the choices of the edited resolution";
    EXPECT_EQ(int(answer.p8), 384) << "the first choice not below the current bit rate";

    // A save of the encode record changes what the next read shows.
    editable->local[1].extra[0].video.frameRate = 7;
    ASSERT_EQ(save(41, -1, encode), 1);
    QByteArray reread;
    ASSERT_EQ(read(41, 1, &reread), 1);
    EXPECT_EQ(reinterpret_cast<const ENCODE_CONFIG_INFO *>(reread.constData())->local[1].extra[0].video.frameRate, 7);
}

TEST_F(DeviceConfigTest, DeviceInterpretsItsClockDisksAndChannelNames)
{
    ASSERT_EQ(Tulmo_Client_SycDeviceTime(device), 1);
    QByteArray record;
    ASSERT_EQ(read(39, -1, &record), 1);
    auto *general = reinterpret_cast<GENERAL_CONFIG_INFO *>(record.data());
    const QDateTime clock(QDate(general->year, general->month, general->day),
                          QTime(general->hour, general->minute, general->second));
    EXPECT_LT(qAbs(clock.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(general->languageCount, 2);
    general->year = 2031;
    ASSERT_EQ(save(39, -1, record), 1);
    ASSERT_EQ(read(39, -1, &record), 1);
    general = reinterpret_cast<GENERAL_CONFIG_INFO *>(record.data());
    EXPECT_EQ(general->year, 2031) << "the device clock follows the saved one";

    ASSERT_EQ(read(36, -1, &record), 1);
    auto *disks = reinterpret_cast<STORAGEDEVICEINFO_CONFIG *>(record.data());
    ASSERT_EQ(disks->diskCount, 2);
    EXPECT_LT(disks->disks[0].partitions[0].freeMB, disks->disks[0].partitions[0].totalMB);
    std::memset(&disks->control, 0, sizeof(disks->control));
    disks->control.operation = Tulmo_Disk_Format;
    ASSERT_EQ(save(36, -1, record), Tulmo_SuccessAfterReboot) << "a format takes effect after a restart";
    ASSERT_EQ(read(36, -1, &record), 1);
    disks = reinterpret_cast<STORAGEDEVICEINFO_CONFIG *>(record.data());
    EXPECT_EQ(disks->disks[0].partitions[0].freeMB, disks->disks[0].partitions[0].totalMB);
    disks->control.operation = Tulmo_Disk_Format;
    disks->control.disk = 5;
    EXPECT_EQ(save(36, -1, record), Tulmo_Err_InvalidParam);

    ASSERT_EQ(read(42, -1, &record), 1);
    char *second = record.data() + Tulmo_OutputModeChannelNames + Tulmo_ChannelNameSize;
    EXPECT_STREQ(second, "CAM02");
    std::strcpy(second, "Back door");
    ASSERT_EQ(save(42, -1, record), 1);
    std::memset(second, 'z', Tulmo_ChannelNameSize);
    EXPECT_EQ(save(42, -1, record), Tulmo_Err_TextTooLong) << "a name that does not end in its field";

    std::vector<char> names(Tulmo_ChannelNameBufferSize);
    ASSERT_EQ(Tulmo_Client_GetChannelName(device, names.data()), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_ChannelNames, device));
    EXPECT_STREQ(names.data(), "CAM01");
    EXPECT_STREQ(names.data() + Tulmo_ChannelNameSize, "Back door");
    EXPECT_EQ(names[4 * Tulmo_ChannelNameSize], '\0') << "four channels only";
}

TEST_F(DeviceConfigTest, DeviceTakesBackOnlyItsOwnExport)
{
    QByteArray general;
    ASSERT_EQ(read(39, -1, &general), 1);
    QByteArray exported;
    ASSERT_EQ(read(69, 0, &exported), 1) << "any channel: the export is the device's";
    auto *transfer = reinterpret_cast<DEVICEIMPORTANDEXPORT_CONFIG *>(exported.data());
    ASSERT_GT(transfer->dataLength, 0u);
    ASSERT_LE(transfer->dataLength, unsigned(Tulmo_ExportDataSize));
    EXPECT_STREQ(transfer->version, "V4.03.R11.00000117.10001.131900");

    reinterpret_cast<GENERAL_CONFIG_INFO *>(general.data())->standbyMinutes = 42;
    ASSERT_EQ(save(39, -1, general), 1);
    std::memset(transfer->version, 0, sizeof transfer->version);
    EXPECT_EQ(save(69, -1, exported), Tulmo_SuccessAfterReboot);
    ASSERT_EQ(read(39, -1, &general), 1);
    EXPECT_EQ(reinterpret_cast<GENERAL_CONFIG_INFO *>(general.data())->standbyMinutes, 10) << "restored";

    const QByteArray good = exported;
    transfer->data[100] = char(transfer->data[100] ^ 1);
    EXPECT_EQ(save(69, -1, exported), Tulmo_SuccessAfterReboot) << "the records' contents are the device's own business";
    for (long long length : {qint64(transfer->dataLength) - 1, 0LL, -1LL, Tulmo_ExportDataSize + 1LL}) {
        exported = good;
        reinterpret_cast<DEVICEIMPORTANDEXPORT_CONFIG *>(exported.data())->dataLength = static_cast<unsigned long>(length);
        EXPECT_EQ(save(69, -1, exported), Tulmo_Err_InvalidParam) << length;
    }
    exported = good;
    exported[72] = 'X';
    EXPECT_EQ(save(69, -1, exported), Tulmo_Err_InvalidParam) << "not this device's mark";
}

TEST_F(DeviceConfigTest, StatusRequestsFillTheirBuffers)
{
    ASSERT_EQ(devsim.control(QStringLiteral("name 1 2 Garage")), QStringLiteral("OK"));
    std::vector<char> names(Tulmo_ChannelNameBufferSize);
    std::vector<char> status(Tulmo_DecoderStatusBufferSize, '\x33');
    ASSERT_EQ(Tulmo_Client_GetChannelName(device, names.data()), 1);
    ASSERT_EQ(Tulmo_Client_GetDecoderStatus(device, status.data()), 1);
    ASSERT_EQ(Tulmo_Client_GetOemDeviceStatusInfo(device), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_OemStatus, device));
    const QVector<CDeliveredMessage> &all = session.messages();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].sub, Tulmo_Cfg_ChannelNames);
    EXPECT_EQ(all[0].p5, 1);
    EXPECT_STREQ(names.data() + 2 * Tulmo_ChannelNameSize, "Garage");
    EXPECT_EQ(all[1].sub, Tulmo_Cfg_DecoderStatus);
    EXPECT_EQ(all[1].p6, status.data());
    EXPECT_EQ(status[0], '\0') << "a recorder without digital channels reports none";

    Tulmo_DeviceInfo info;
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(device, &info), 1);
    ASSERT_NE(info.oemStatus, nullptr);
    EXPECT_EQ(info.oemStatus->connections, 1);
    EXPECT_STRNE(info.oemStatus->version, "");
}

TEST(DeviceConfigWideTest, ChannelNamesOfABigDeviceStayInTheBuffer)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.channels = 100;
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    CTulmoSession session(CTulmoSession::fastLinkConfig());
    ASSERT_EQ(session.loginAdmin(), 1);
    int result = 0;
    const long device = session.addDevice(devsim.address(), devsim.port(), "", &result);
    ASSERT_EQ(result, 1);
    std::vector<char> names(Tulmo_ChannelNameBufferSize + 64, '\x77');
    ASSERT_EQ(Tulmo_Client_GetChannelName(device, names.data()), 1);
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Config, Tulmo_Cfg_ChannelNames, device));
    EXPECT_STREQ(names.data() + 63 * Tulmo_ChannelNameSize, "CAM64");
    for (int i = Tulmo_ChannelNameBufferSize; i < int(names.size()); ++i)
        ASSERT_EQ(names[size_t(i)], '\x77') << "written past the 4096 bytes at " << i;
}

} // namespace
