// Each operation's request as the cloud server receives it: message code, level base, body
// byte for byte, frame length.
#include "CloudClientFixture.h"

using namespace cumulet;
using namespace cumulet::test;

namespace {

using CloudRequestTest = CloudClientFixture;

// Every byte the printer must escape, and what it prints for them.
const char kTricky[] = "a<b&c>'d\"e\x01" "f\x7F";
const char kTrickyEscaped[] = "a&lt;b&amp;c&gt;&apos;d&quot;e&#x01;f&#x7F;";

std::string lines(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string &p : parts)
        text += p + "\n";
    return text;
}

std::string escaped() { return kTrickyEscaped; }

std::string rawCount(int32_t count)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = char((uint32_t(count) >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

TEST_F(CloudRequestTest, EachOperationSendsItsCodeLevelAndBody)
{
    DB_DevInfo_t record;
    std::memset(&record, 0, sizeof(record));
    std::strcpy(record.Devmac, "SN1");
    std::strcpy(record.Devname, kTricky);
    std::strcpy(record.Devip, "127.0.0.9");
    std::strcpy(record.devPort, "34567");
    std::strcpy(record.loginName, "admin");
    std::memset(record.loginPsw, 'p', sizeof(record.loginPsw)); // fills its field: no terminator

    UserInfo device;
    std::memset(&device, 0, sizeof(device));
    std::strcpy(device.DeviceID, "SN2");
    std::strcpy(device.LoginName, "admin");
    std::strcpy(device.LoginPsw, "x");

    APPUpdate application;
    std::memset(&application, 0, sizeof(application));
    std::strcpy(application.AppVision, "1.2&3");
    PicUpdate pictures[2];
    std::memset(pictures, 0, sizeof(pictures));
    std::strcpy(pictures[0].PicName, "logo");
    std::strcpy(pictures[0].PicTime, "2024-01-02 03:04:05");
    std::strcpy(pictures[1].PicTime, "t");

    UserInfo list[CUMULET_MAX_DEVICES];
    char states[2];
    const char *serials[] = {"SN6", "SN77"};
    char serial[] = "SN5";

    struct Case
    {
        const char *name;
        std::function<long()> call;
        int32_t code;
        int base;
        bool xml;
        std::string body;
    };
    const Case cases[] = {
        {"register", [] { return ZKCloudClient_UserRegister("anna", kTricky, ""); }, 5050, 3, true,
         lines({"<RegisterMessage>", "    <UserName>anna</UserName>", "    <Password>" + escaped() + "</Password>",
                "    <Email></Email>", "</RegisterMessage>"})},
        {"check user", [] { return ZKCloudClient_UserCheckValid(""); }, 5130, 0, true,
         lines({"<CheckUserMessage>", "    <UserName></UserName>", "</CheckUserMessage>"})},
        {"change password", [] { return ZKCloudClient_ChangePsw("anna", "old", kTricky); }, 5060, 2, true,
         lines({"<ChangePswMessage>", "    <UserName>anna</UserName>", "    <OldPassword>old</OldPassword>",
                "    <NewPassword>" + escaped() + "</NewPassword>", "</ChangePswMessage>"})},
        {"restore password", [] { return ZKCloudClient_RestorePsw("anna", "new"); }, 5120, 4, true,
         lines({"<RestorePswMessage>", "    <UserName>anna</UserName>", "    <NewPassword>new</NewPassword>",
                "</RestorePswMessage>"})},
        {"devices of an account",
         [&] { return ZKCloudClient_GetDeviceByUserName(reinterpret_cast<char *>(list), "anna", "pw"); }, 5030, 0,
         true,
         lines({"<LoginMessage>", "    <UserName>anna</UserName>", "    <Password>pw</Password>", "</LoginMessage>"})},
        {"add device", [&] { return ZKCloudClient_AddDevice("anna", "pw", record); }, 5070, 1, true,
         lines({"<AddDeviceMessage>", "    <UserName>anna</UserName>", "    <Password>pw</Password>",
                "    <Devmac>SN1</Devmac>", "    <Devname>" + escaped() + "</Devname>", "    <Devip>127.0.0.9</Devip>",
                "    <devPort>34567</devPort>", "    <loginName>admin</loginName>",
                "    <loginPsw>pppppppppppppppp</loginPsw>", "</AddDeviceMessage>"})},
        {"change device", [&] { return ZKCloudClient_ChangeDevInfo(&device, "anna", "pw"); }, 5090, 2, true,
         lines({"<ChangeDeviceMessage>", "    <UserName>anna</UserName>", "    <Password>pw</Password>",
                "    <Devmac>SN2</Devmac>", "    <Devname></Devname>", "    <loginName>admin</loginName>",
                "    <loginPsw>x</loginPsw>", "</ChangeDeviceMessage>"})},
        {"delete device: serial, user, password", [] { return ZKCloudClient_DeleteDevice("SN3", "anna", "pw"); },
         5100, 2, true,
         lines({"<DeleteDeviceMessage>", "    <UserName>anna</UserName>", "    <Password>pw</Password>",
                "    <Devmac>SN3</Devmac>", "</DeleteDeviceMessage>"})},
        {"copy device: serial, source, destination, name",
         [] { return ZKCloudClient_CopyDeviceInfo("SN4", "anna", "bert", "Hall"); }, 5140, 1, true,
         lines({"<CopyDevInfoMessage>", "    <SrcUser>anna</SrcUser>", "    <DestUser>bert</DestUser>",
                "    <Devmac>SN4</Devmac>", "    <DevName>Hall</DevName>", "</CopyDevInfoMessage>"})},
        {"state of one device", [&] { return ZKCloudClient_GetDeviceState(serial, nullptr, nullptr); }, 5020, 0,
         false, "SN5"},
        {"state of several devices",
         [&] { return ZKCloudClient_GetDevicesState(serials, 2, states, nullptr, nullptr); }, 5160, 0, false,
         rawCount(2) + "SN6**SN77**"},
        {"updates", [&] { return ZKCloudClient_TestUpdate(&application, pictures, 2); }, 5110, 0, true,
         lines({"<UpdateMessage>", "    <AppUpdate>", "        <AppVision>1.2&amp;3</AppVision>", "    </AppUpdate>",
                "    <PicUpdate PicCount=\"2\">", "        <Pic>", "            <PicName>logo</PicName>",
                "            <PicTime>2024-01-02 03:04:05</PicTime>", "        </Pic>", "        <Pic>",
                "            <PicName></PicName>", "            <PicTime>t</PicTime>", "        </Pic>",
                "    </PicUpdate>", "</UpdateMessage>"})},
        {"updates without pictures", [&] { return ZKCloudClient_TestUpdate(&application, nullptr, 0); }, 5110, 0,
         true,
         lines({"<UpdateMessage>", "    <AppUpdate>", "        <AppVision>1.2&amp;3</AppVision>", "    </AppUpdate>",
                "    <PicUpdate PicCount=\"0\" />", "</UpdateMessage>"})},
    };

    size_t seen = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        const auto all = requests();
        ASSERT_EQ(all.size(), seen + 1) << "one request per operation";
        const RecordedRequest &r = all[seen++];
        EXPECT_TRUE(r.packetChecked);
        EXPECT_EQ(r.header.Type, 102);
        EXPECT_EQ(r.header.MsgCode, c.code);
        EXPECT_EQ(r.header.BodyLength, c.xml ? int32_t(c.body.size()) : 0);
        EXPECT_EQ(r.header.Reserved, 0);
        EXPECT_EQ(r.body, c.body) << "the frame is 44 bytes and exactly this body";

        ENCRYPT_PACKET opening;
        readPacket(handshakeOf(r).opening.data(), &opening);
        EXPECT_EQ(opening.Level % 5, c.base);
    }
}

// The state request keeps to its 8192-byte frame: serials after the first that does not fit
// are left out, and the count stays the caller's.
TEST_F(CloudRequestTest, StateRequestLeavesOutWhatExceedsItsFrame)
{
    // Eight serials of 1016 characters fill the frame to the byte: 48 + 8 * 1018 = 8192.
    std::vector<std::string> texts;
    for (char c = 'A'; c < 'I'; ++c)
        texts.push_back(std::string(1016, c));
    texts.push_back("x");
    std::vector<const char *> serials;
    for (const std::string &t : texts)
        serials.push_back(t.c_str());
    std::vector<char> states(serials.size());

    ASSERT_EQ(ZKCloudClient_GetDevicesState(serials.data(), 9, states.data(), nullptr, nullptr), -1)
        << "the test server's empty reply has no Length";
    const auto all = requests();
    ASSERT_EQ(all.size(), 1u);
    std::string expected = rawCount(9);
    for (size_t i = 0; i < 8; ++i)
        expected += texts[i] + "**";
    EXPECT_EQ(all[0].body.size(), size_t(8192 - 44));
    EXPECT_EQ(all[0].body, expected) << "the short ninth serial is left out as well";

    // One character more, and the eighth serial no longer fits.
    texts[7] += "H";
    serials[7] = texts[7].c_str();
    ZKCloudClient_GetDevicesState(serials.data(), 8, states.data(), nullptr, nullptr);
    const auto again = requests();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].body.size(), size_t(4 + 7 * 1018));
    EXPECT_EQ(again[1].body.substr(0, 4), rawCount(8));

    ZKCloudClient_GetDevicesState(nullptr, 0, nullptr, nullptr, nullptr);
    const auto none = requests();
    ASSERT_EQ(none.size(), 3u);
    EXPECT_EQ(none[2].body, rawCount(0));
}

// A request that cannot fit its 1024-byte frame is refused before any connection.
TEST_F(CloudRequestTest, OversizedRequestsOpenNoConnection)
{
    const std::string longName(1000, 'u');
    std::string longSerial(1000, 's');
    std::vector<PicUpdate> pictures(40);
    for (PicUpdate &p : pictures) {
        std::memset(&p, 0, sizeof(p));
        std::strcpy(p.PicName, "picture");
    }
    APPUpdate application;
    std::memset(&application, 0, sizeof(application));
    OutArguments out;

    EXPECT_EQ(ZKCloudClient_UserCheckValid(longName.c_str()), -40);
    EXPECT_EQ(ZKCloudClient_GetDeviceByUserName(reinterpret_cast<char *>(out.devices), longName.c_str(), "pw"), -40)
        << "not the -22 of a failed exchange";
    EXPECT_EQ(ZKCloudClient_GetDeviceState(&longSerial[0], nullptr, nullptr), -40);
    EXPECT_EQ(ZKCloudClient_TestUpdate(&application, pictures.data(), int(pictures.size())), -40);
    EXPECT_TRUE(server.waitUntilIdle(10000));
    EXPECT_EQ(server.connections(), 0);
}
