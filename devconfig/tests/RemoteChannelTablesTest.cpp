// The digital channel record's rules and the device search's conversions, without a device: Base64,
// the address dialog's parse, "Auto", the vendor names and its text path, the answer-to-rows
// conversion of both searches, decode priority levels and time modes.
#include <QApplication>
#include <QLineEdit>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "TempAppFolder.h"
#include "devconfig/channels/CRemoteNetSetDlg.h"
#include "devconfig/channels/DigitalChannelRecord.h"
#include "devconfig/channels/RemoteDeviceSearch.h"

using namespace tarvik::remote;
using tarvik::test::TempAppFolder;

namespace {

// The casts keep the low eight bits of a number, so arguments are expected to be within 0 to 255.
Tulmo_IPAddress ip(int a, int b, int c, int d)
{
    return Tulmo_IPAddress{{static_cast<unsigned char>(a), static_cast<unsigned char>(b),
                            static_cast<unsigned char>(c), static_cast<unsigned char>(d)}};
}

QString dotted(const Tulmo_IPAddress &a)
{
    return dottedAddress(a);
}

} // namespace

TEST(RemoteChannelTablesTest, Base64FollowsTheStandardVectors)
{
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},           {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        unsigned char out[16];
        // The 0x7E fill makes a write past the end visible. The longest result, eight characters
        // and a NUL, ends at index 8, so the byte checked behind it is still inside the buffer.
        std::memset(out, 0x7E, sizeof out);
        Base64Encode(reinterpret_cast<const unsigned char *>(c.in), int(std::strlen(c.in)), out);
        EXPECT_STREQ(reinterpret_cast<const char *>(out), c.out);
        EXPECT_EQ(out[std::strlen(c.out) + 1], 0x7E) << "nothing written past the text and its NUL";
    }
    // Filled with ones, so the expected 0 can come from the call alone.
    unsigned char out[4] = {1, 1, 1, 1};
    Base64Encode(reinterpret_cast<const unsigned char *>("abc"), -3, out);
    EXPECT_EQ(out[0], 0) << "a negative length gives the empty text";
}

TEST(RemoteChannelTablesTest, AddressTextsParseAsTheDialogReadsThem)
{
    const struct
    {
        const char *text;
        Tulmo_IPAddress want;
    } cases[] = {
        {"192.168.1.20", ip(192, 168, 1, 20)}, {"10.1.2", ip(10, 1, 2, 2)},  {"abc", ip(0, 0, 0, 0)},
        {"300.1.1.1", ip(44, 1, 1, 1)},        {"", ip(0, 0, 0, 0)},         {"10", ip(10, 10, 10, 10)},
        {"1.2.3.4.5", ip(1, 2, 3, 0)},         {"127.0.0.x", ip(127, 0, 0, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dotted(parseAddress(QString::fromLatin1(c.text))), dotted(c.want));
    }
}

TEST(RemoteChannelTablesTest, AutoProposesTheNextAddress)
{
    const struct
    {
        Tulmo_IPAddress recorder;
        const char *want;
    } cases[] = {{ip(192, 168, 1, 7), "192.168.1.8"},
                 {ip(192, 168, 1, 255), "192.168.2.0"},
                 {ip(10, 0, 255, 255), "10.0.0.0"},
                 {ip(127, 0, 0, 1), "127.0.0.2"}};
    for (const auto &c : cases)
        EXPECT_EQ(dotted(nextAddress(c.recorder)), QLatin1String(c.want));
}

TEST(RemoteChannelTablesTest, OnlyThreeVendorNamesTakeABase64Password)
{
    // The match is exact: another case, a trailing blank or an added character makes the name an
    // ordinary one, whose password is sent as plain text.
    const struct
    {
        const char *name;
        bool base64;
    } cases[] = {{"Dahua", true},       {"Jovision", true}, {"Hikvision", true}, {"dahua", false},
                 {"Dahua ", false},     {"DAHUA", false},   {"Dahua2", false},   {"", false},
                 {"Simulated recorder 2", false}};
    for (const auto &c : cases)
        EXPECT_EQ(takesBase64Password(c.name), c.base64) << c.name;
}

class AddressDialogTest : public ::testing::Test
{
protected:
    TempAppFolder m_folder;
};

// The record the dialog's OK makes, for a device name and password.
TEST_F(AddressDialogTest, OkFillsTheAddressChangeRecord)
{
    // Form 2 marks a Base64 password and form 1 a plain one; the name decides, so Jovision gets 2
    // even with an empty password. The 24-byte password encodes to 24 / 3 * 4 = 32 characters and
    // fills the field with no room for a NUL. The last user name is longer than its 32-byte field
    // and is cut there, also without a NUL.
    const struct
    {
        const char *name;
        const char *user;
        const char *password;
        const char *field;   // what the password field holds
        int form;
    } cases[] = {
        {"Hikvision", "admin", "12345", "MTIzNDU=", 2},
        {"Jovision", "admin", "", "", 2},
        {"Dahua ", "admin", "12345", "12345", 1},
        {"dahua", "admin", "secret", "secret", 1},
        {"Dahua", "admin", "abcdefghijklmnopqrstuvwx", "YWJjZGVmZ2hpamtsbW5vcHFyc3R1dnd4", 2},
        {"Other", "a-user-name-that-is-forty-bytes-long-xx", "p", "p", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CRemoteNetSetDlg dialog;
        tagTulmo_NetworkCommon record{};
        std::strcpy(record.Name, c.name);
        std::strcpy(record.Mac, "00:12:34:56:78:9a");
        record.Address = ip(127, 0, 0, 2);
        record.HttpPort = 81;
        record.TcpPort = 34599;
        record.DeviceProtocol = 1;
        dialog.setNetworkRecord(record);
        dialog.setSearchedRecord(true);
        dialog.setUserName(QString::fromLatin1(c.user));
        dialog.setPassword(QString::fromLatin1(c.password));
        dialog.setChannel(5);
        dialog.setDeviceType(1);
        // iniDlg fills the edits from the values handed over, so it has to follow the setters and
        // come before the address is typed, which it would otherwise overwrite.
        dialog.iniDlg();
        dialog.findChild<QLineEdit *>(QStringLiteral("lineEditIPAddress"))->setText(QStringLiteral("192.168.1.20"));
        dialog.onbtnOK();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        const SDK_IPSetCfg &r = dialog.ipSetRecord();
        const auto *bytes = reinterpret_cast<const unsigned char *>(&r);
        // The network record starts at offset 8 of the whole record and its address at 64 within
        // that, so bytes 72 to 75 are the four parts in reading order.
        EXPECT_EQ(bytes[72], 192);
        EXPECT_EQ(bytes[75], 20);
        EXPECT_EQ(r.Channel, 5);
        EXPECT_EQ(r.DevType, 1);
        EXPECT_EQ(r.PasswordForm, c.form);
        EXPECT_EQ(QByteArray(r.Password, int(strnlen(r.Password, 32))), QByteArray(c.field));
        // Bytes behind the text must be zero, so nothing undefined goes out with the record. For
        // the password that fills the field the loop has nothing to check.
        for (size_t i = std::strlen(c.field); i < sizeof r.Password; ++i)
            EXPECT_EQ(r.Password[i], 0) << "password byte " << i;
        const QByteArray user(c.user);
        EXPECT_EQ(QByteArray(r.UserName, int(strnlen(r.UserName, 32))), user.left(32));
        EXPECT_EQ(r.NetCommon.TcpPort, 34599) << "the record path keeps the handed-over ports";
        EXPECT_EQ(r.NetCommon.DeviceProtocol, 1);
        EXPECT_STREQ(r.NetCommon.Mac, "00:12:34:56:78:9a");
    }
}

TEST_F(AddressDialogTest, ALongBase64PasswordIsRefusedAndTheDialogStaysOpen)
{
    CRemoteNetSetDlg dialog;
    tagTulmo_NetworkCommon record{};
    std::strcpy(record.Name, "Hikvision");
    dialog.setNetworkRecord(record);
    dialog.setSearchedRecord(true);
    // 25 bytes need nine groups of four characters, 36 in all, which is more than the 32 bytes of
    // the password field. One byte less would just fit.
    dialog.setPassword(QStringLiteral("abcdefghijklmnopqrstuvwxy"));   // 25 bytes
    dialog.show();
    dialog.onbtnOK();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ipSetRecord().PasswordForm, 0) << "no record was made";
}

// The same dialog first serves a found Hikvision device and then a plain address text. Nothing of
// the first use may carry over: name and MAC are empty, port 1234 and transfer policy 2 give way
// to defaults, and the password goes out plain as form 1, although the earlier record's name asked
// for Base64.
TEST_F(AddressDialogTest, TheTextPathSendsDefaultsAfterASearchedDevice)
{
    CRemoteNetSetDlg dialog;
    tagTulmo_NetworkCommon found{};
    std::strcpy(found.Name, "Hikvision");
    std::strcpy(found.Mac, "00:12:34:56:78:9a");
    found.TcpPort = 1234;
    found.TransferPolicy = 2;
    dialog.setNetworkRecord(found);
    dialog.setSearchedRecord(true);
    dialog.setPassword(QStringLiteral("pw"));
    dialog.iniDlg();
    dialog.onbtnOK();
    ASSERT_EQ(dialog.ipSetRecord().PasswordForm, 2);

    dialog.setSearchedRecord(false);
    dialog.setAddressText(QStringLiteral("10.0.0.9"));
    dialog.setMask(ip(255, 255, 255, 0));
    dialog.setGateway(ip(10, 0, 0, 1));
    dialog.iniDlg();
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditIPAddress"))->text(), "10.0.0.9");
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditNetMask"))->text(), "255.255.255.0");
    dialog.onbtnOK();
    const SDK_IPSetCfg &r = dialog.ipSetRecord();
    EXPECT_EQ(r.NetCommon.Name[0], 0);
    EXPECT_EQ(r.NetCommon.Mac[0], 0);
    EXPECT_EQ(QByteArray(r.Password), "pw");
    EXPECT_EQ(r.PasswordForm, 1);
    // Eight consecutive integers from offset 76 of the network record, which itself starts 8 bytes
    // into the whole record. In order they are the HTTP, TCP, HTTPS and extra ports, the extra
    // value, the device protocol, a reserved field and the transfer policy.
    const int want[] = {80, 34567, 8443, 34562, 10, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        int value;
        std::memcpy(&value, reinterpret_cast<const char *>(&r) + 8 + 76 + 4 * i, 4);
        EXPECT_EQ(value, want[i]) << "offset " << 76 + 4 * i;
    }
    EXPECT_EQ(dotted(r.NetCommon.Gateway), "10.0.0.1");
}

TEST_F(AddressDialogTest, AutoTakesTheRecorderAndCancelKeepsTheRecord)
{
    CRemoteNetSetDlg dialog;
    dialog.setRecorder(ip(192, 168, 1, 7), ip(255, 255, 255, 0), ip(192, 168, 1, 1));
    auto *user = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditUserName"));
    user->setText(QStringLiteral("typed"));
    // Pressed twice because the proposal starts from the recorder's address and not from the edit:
    // the second press gives .8 again, not .9.
    for (int press = 0; press < 2; ++press) {
        dialog.onBtnAuto();
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditIPAddress"))->text(), "192.168.1.8");
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditNetMask"))->text(), "255.255.255.0");
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditDefaultGateWay"))->text(), "192.168.1.1");
    }
    EXPECT_EQ(user->text(), "typed");
    dialog.show();
    dialog.onbtnCancel();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cancel makes no record, so the fields still hold their initial zeros.
    EXPECT_EQ(dialog.ipSetRecord().Channel, 0);
    EXPECT_EQ(dialog.ipSetRecord().PasswordForm, 0);
}

// ---- the answers of both searches

namespace {

std::unique_ptr<SDK_CONFIG_NET_COMMON> channelAnswer()
{
    auto answer = std::make_unique<SDK_CONFIG_NET_COMMON>();
    std::memset(answer.get(), 0, sizeof(*answer));
    return answer;
}

// The entries are filled up to the list's capacity whatever count is claimed, so a reader that
// ignores the count returns believable rows and is caught by their number. Name, port and serial
// number carry the index.
std::unique_ptr<SDK_NetDevList> deviceList(int count)
{
    auto list = std::make_unique<SDK_NetDevList>();
    std::memset(list.get(), 0, sizeof(*list));
    list->Count = count;
    for (int i = 0; i < Tulmo_DeviceListEntries; ++i) {
        std::snprintf(list->List[i].Name, sizeof list->List[i].Name, "camera %d", i);
        list->List[i].Address = ip(127, 0, 1, i);
        list->List[i].TcpPort = 30000 + i;
        std::snprintf(list->List[i].SerialNumber, sizeof list->List[i].SerialNumber, "SN%03d", i);
    }
    return list;
}

QStringList addresses(const QVector<SearchRow> &rows)
{
    QStringList out;
    for (const SearchRow &r : rows)
        out << dottedAddress(r.address());
    return out;
}

} // namespace

TEST(RemoteChannelTablesTest, AChannelAnswerGivesOneRowPerAddressInStoredOrder)
{
    auto answer = channelAnswer();
    std::strcpy(answer->devices[3].Name, "twenty");
    answer->devices[3].Address = ip(192, 168, 1, 20);
    std::strcpy(answer->devices[7].Name, "five, first");
    answer->devices[7].Address = ip(192, 168, 1, 5);
    std::strcpy(answer->devices[9].Name, "five, later");
    answer->devices[9].Address = ip(192, 168, 1, 5);
    answer->devices[9].TcpPort = 34568;
    std::strcpy(answer->devices[9].Mac, "00:12:34:56:78:9a");
    const QVector<SearchRow> rows = channelSearchRows(reinterpret_cast<const char *>(answer.get()), sizeof(*answer));
    EXPECT_EQ(addresses(rows), QStringList({"0.0.0.0", "192.168.1.5", "192.168.1.20"}));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].name(), QString());
    EXPECT_EQ(rows[1].name(), "five, later");
    EXPECT_EQ(rows[1].tcpPort(), 34568);
    EXPECT_EQ(rows[1].mac(), "00:12:34:56:78:9a");
    EXPECT_FALSE(rows[1].fromList);
    EXPECT_TRUE(channelSearchRows(reinterpret_cast<const char *>(answer.get()), 144388).isEmpty())
        << "only a whole channel answer is read";
}

TEST(RemoteChannelTablesTest, AProtocolAnswerReadsItsCountWithinTheList)
{
    // The count is held between 0 and the list's 256 entries: 300 gives 256 rows and -5 gives
    // none. With a count of 3 the last row is entry 2, so "camera 2", SN002 and port 30002.
    const struct
    {
        int count;
        int rows;
    } cases[] = {{0, 0}, {3, 3}, {256, 256}, {300, 256}, {-5, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        auto list = deviceList(c.count);
        const QVector<SearchRow> rows = deviceListRows(reinterpret_cast<const char *>(list.get()), sizeof(*list));
        ASSERT_EQ(rows.size(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(rows.last().name(), QStringLiteral("camera %1").arg(c.rows - 1));
            EXPECT_EQ(rows.last().serial(), QStringLiteral("SN%1").arg(c.rows - 1, 3, 10, QLatin1Char('0')));
            EXPECT_EQ(rows.last().tcpPort(), 30000 + c.rows - 1);
            EXPECT_TRUE(rows.last().fromList);
        }
    }
}

TEST(RemoteChannelTablesTest, ConvNetCommCutsTextsToTheShortRecord)
{
    tagTulmo_NetworkCommon_V2 in;
    // With no NUL in the source texts, the conversion has to stop at the size of the shorter
    // fields and write the NUL itself.
    std::memset(&in, 'x', sizeof in);   // no NUL in any text
    in.Address = ip(127, 0, 0, 3);
    in.HttpPort = 80;
    in.TcpPort = 34567;
    in.HttpsPort = 8443;
    in.ExtraPort = 34562;
    in.ExtraValue = 10;
    in.DeviceProtocol = 128;
    in.reserved260 = 77;
    in.TransferPolicy = 2;
    in.EnableHSD = 3;
    tagTulmo_NetworkCommon out;
    // A pattern unlike the source's, so a field the conversion leaves out shows up as a wrong
    // value.
    std::memset(&out, 0x55, sizeof out);
    ConvNetComm(out, in);
    EXPECT_EQ(strnlen(out.Name, sizeof out.Name), sizeof out.Name - 1);
    EXPECT_EQ(strnlen(out.Mac, sizeof out.Mac), sizeof out.Mac - 1);
    EXPECT_EQ(dotted(out.Address), "127.0.0.3");
    const int want[] = {80, 34567, 8443, 34562, 10, 128, 77, 2};
    const int got[] = {out.HttpPort,   out.TcpPort,        out.HttpsPort,   out.ExtraPort,
                       out.ExtraValue, out.DeviceProtocol, out.reserved100, out.TransferPolicy};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(got[i], want[i]) << i;
    // The flag is reduced to 0 or 1, so the 3 above becomes 1.
    EXPECT_EQ(out.EnableHSD, 1);
}

// ---- the digital channel record

TEST(RemoteChannelTablesTest, PriorityValuesMapToLevels)
{
    const unsigned int ascending[7] = {10, 20, 30, 40, 50, 60, 70};
    const unsigned int unordered[7] = {10, 50, 20, 40, 30, 60, 70};
    const unsigned int descending[7] = {70, 60, 50, 40, 30, 20, 10};
    const unsigned int wide[7] = {1, 2, 3, 4, 5, 6, 0xFFFFFFF0u};
    // The level is the first place in array order whose value is not below the one looked up, not
    // the nearest one. In the unordered table 25 gives level 1, because 50 stands there before 30
    // does, and 55 passes on to 60 at level 5. A value above the whole table gives -1. The last
    // table needs an unsigned comparison, as a signed one would read its top value as negative.
    const struct
    {
        const unsigned int *levels;
        unsigned int value;
        int level;
    } cases[] = {
        {ascending, 0, 0},  {ascending, 10, 0},     {ascending, 11, 1},  {ascending, 40, 3},
        {ascending, 70, 6}, {ascending, 71, -1},    {unordered, 25, 1},  {unordered, 45, 1},
        {unordered, 55, 5}, {descending, 75, -1}, {descending, 70, 0},     {wide, 0xFFFFFFF0u, 6}, {wide, 0xFFFFFFFFu, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        // The cases hold plain pointers, while the functions take a reference to an array of
        // seven, so a table added here must have exactly seven values.
        const unsigned int(&levels)[7] = *reinterpret_cast<const unsigned int(*)[7]>(c.levels);
        EXPECT_EQ(tarvik::digital::priorityLevel(c.value, levels), c.level);
        // The way back gives the level's own value, not the one looked up: 11 gives level 1, and
        // level 1 gives 20.
        if (c.level >= 0)
            EXPECT_EQ(tarvik::digital::priorityValue(c.level, levels), levels[c.level]);
    }
}

TEST(RemoteChannelTablesTest, TimeSyncFollowsTheTimeModeWhereTheRecorderKeepsOne)
{
    auto record = std::make_unique<DIGIT_CHANNEL_CONFIG_INFO>();
    std::memset(record.get(), 0, sizeof(*record));
    record->ChannelConfigs[2].TimeSync = 1;
    EXPECT_TRUE(tarvik::digital::timeSyncShown(*record, 2)) << "without time modes the flag counts";
    // The stored flag is still 1 here; once the recorder keeps time modes, the channel's mode 0
    // decides instead.
    record->DecodeTimeZoneSupported = 1;
    EXPECT_FALSE(tarvik::digital::timeSyncShown(*record, 2)) << "time mode 0 shows it off";
    const struct
    {
        int mode;
        unsigned char sync;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}};
    for (const auto &c : cases) {
        // Stores the mode and brings the old flag in line with it: 0 clears the flag, while 1, 2
        // and 3 set it to 1.
        tarvik::digital::storeTimeMode(*record, 2, c.mode);
        EXPECT_EQ(record->TimeMode[2], c.mode);
        EXPECT_EQ(record->ChannelConfigs[2].TimeSync, c.sync);
        EXPECT_EQ(tarvik::digital::timeSyncShown(*record, 2), c.mode > 0);
    }
    EXPECT_EQ(record->TimeMode[3], 0) << "only the channel's own mode changes";
}
