// What the operations make of the cloud server's replies: the device list, the device
// states, the update check and the common check of the other eight.
#include "CloudClientFixture.h"

using namespace cumulet;
using namespace cumulet::test;

namespace {

using CloudReplyTest = CloudClientFixture;

// The number goes into every text, so a test can tell which element an entry came from: 7 gives
// SN7, Hall 7, admin7 and pw7. Without its LoginName the element makes the whole list unreadable.
std::string deviceElement(int i, bool withLoginName = true)
{
    const std::string n = std::to_string(i);
    return "<Device><DeviceID>SN" + n + "</DeviceID><Alias>Hall " + n + "</Alias>" +
           (withLoginName ? "<LoginName>admin" + n + "</LoginName>" : std::string()) + "<LoginPsw>pw" + n +
           "</LoginPsw></Device>";
}

// The operation takes the list as a char pointer but fills it with UserInfo entries, hence the
// cast.
long deviceList(OutArguments &out)
{
    return ZKCloudClient_GetDeviceByUserName(reinterpret_cast<char *>(out.devices), "anna", "pw");
}

} // namespace

TEST_F(CloudReplyTest, DeviceListServerResultsLeaveTheListAlone)
{
    struct Case { int32_t result; long expected; };
    // The body holds one good device each time, so the 0 for result 3 is not a count: a list that
    // had been read would answer 1. The list is read only in the tests that script result 0.
    for (const Case c : {Case {1, -21}, Case {2, -22}, Case {3, 0}}) {
        SCOPED_TRACE(c.result);
        reply(5030, "<List>" + deviceElement(0) + "</List>", c.result);
        OutArguments out;
        EXPECT_EQ(deviceList(out), c.expected);
        EXPECT_TRUE(out.untouched());
    }
}

TEST_F(CloudReplyTest, DeviceListFillsAtMostAHundredEntries)
{
    std::string body = "<AnyRoot>";
    // Twenty more than the list can take. Entries 0 to 99 are filled in the reply's order, and the
    // spare entry at index 100 shows whether the reading stopped there.
    for (int i = 0; i < 120; ++i)
        body += deviceElement(i);
    // The result must be given as 0 here; the helper's default of 1 would be answered with -21.
    reply(5030, body + "</AnyRoot>", 0);
    OutArguments out;
    ASSERT_EQ(deviceList(out), 100);
    EXPECT_STREQ(out.devices[0].DeviceID, "SN0");
    EXPECT_STREQ(out.devices[0].Alias, "Hall 0");
    EXPECT_STREQ(out.devices[0].LoginName, "admin0");
    EXPECT_STREQ(out.devices[0].LoginPsw, "pw0");
    EXPECT_STREQ(out.devices[99].DeviceID, "SN99");
    EXPECT_EQ(out.devices[100].DeviceID[0], char(OutArguments::kPattern)) << "no 101st entry";

    // Only Device children count, a missing element is an empty field, long texts are cut.
    reply(5030,
          "<r><Other/><Device><DeviceID>" + std::string(30, 'D') + "</DeviceID><LoginName>" + std::string(20, 'L') +
              "</LoginName></Device></r>",
          0);
    OutArguments cut;
    ASSERT_EQ(deviceList(cut), 1);
    // Of 30 characters 19 are kept, and of 20 in the login name 15.
    EXPECT_EQ(std::string(cut.devices[0].DeviceID), std::string(19, 'D'));
    EXPECT_EQ(std::string(cut.devices[0].LoginName), std::string(15, 'L'));
    // An empty text proves that the field was written: left alone, it would start with the pattern
    // byte.
    EXPECT_STREQ(cut.devices[0].Alias, "");
    EXPECT_STREQ(cut.devices[0].LoginPsw, "");
    EXPECT_EQ(cut.devices[1].DeviceID[0], char(OutArguments::kPattern));

    // A readable document without devices is a success with count 0, unlike the unreadable bodies
    // of the next test, which answer -1.
    reply(5030, "<r/>", 0);
    OutArguments empty;
    EXPECT_EQ(deviceList(empty), 0);
    EXPECT_TRUE(empty.untouched());
}

// The list is all or nothing. In the first body two complete devices precede the faulty one, and
// still no entry reaches the caller.
TEST_F(CloudReplyTest, DeviceListRefusesAnUnreadableBody)
{
    const std::string cases[] = {
        "<r>" + deviceElement(0) + deviceElement(1) + deviceElement(2, false) + "</r>", // no LoginName
        "",
        "no markup at all",
    };
    for (const std::string &body : cases) {
        SCOPED_TRACE(body);
        reply(5030, body, 0);
        OutArguments out;
        EXPECT_EQ(deviceList(out), -1);
        EXPECT_TRUE(out.untouched()) << "earlier complete entries are not written either";
    }
}

TEST_F(CloudReplyTest, OneDeviceStateIsTheCharacterAfterTheFirstMark)
{
    struct Case { const char *body; long expected; };
    // The mark is two stars in a row. In "a*0**0**1" the single star is passed over, the first
    // mark is at index 3 and the character at index 5 is '0', so the answer is 0. Any other
    // character tried after a mark answers 1, even 'x', and a text without a mark answers -1.
    const Case cases[] = {
        {"**0", 0}, {"**x", 1}, {"SN1**1", 1}, {"a*0**0**1", 0}, {"no mark here", -1}, {"*0", -1}, {"", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        ReplyScript script;
        script.body = c.body;
        script.msgCode = 9999; // the header is not examined
        script.result = -5;
        server.setReply(5020, script);
        char serial[] = "SN1";
        EXPECT_EQ(ZKCloudClient_GetDeviceState(serial, nullptr, nullptr), c.expected);
    }
}

TEST_F(CloudReplyTest, DeviceStatesFillTheBytesOfTheSerialsAnswered)
{
    // The two sides of the longest serial that can be matched, 31 characters.
    const std::string s31(31, 'L'), s32(32, 'M');
    struct Case
    {
        const char *name;
        std::vector<const char *> asked;
        std::string body;
        int32_t type;
        int32_t length; // -1: the body's
        long expected;
        std::string states;
    };
    // The byte a serial keeps when the reply has no state for it. Such gaps are no error: the
    // operation still returns 0, even if no serial was answered.
    const std::string ff(1, '\xFF');
    // Entries are matched by serial, not by position: for SN1 and SN2 the body "SN2**1 " leaves
    // the first byte at 0xFF and sets the second to '1'. The number of entries read is bounded by
    // the number asked, so when only SN2 is asked, the entry for SN1 uses up the one reading. In
    // the last two cases the header is refused with -1, and the bytes are 0xFF all the same.
    const Case cases[] = {
        {"only the second answered", {"SN1", "SN2"}, "SN2**1 ", 101, -1, 0, ff + "1"},
        {"in any order", {"SN1", "SN2"}, "SN2**0 SN1**1 ", 101, -1, 0, "10"},
        {"no more entries than asked", {"SN2"}, "SN1**1 SN2**1 ", 101, -1, 0, ff},
        {"the serial ends at its first star", {"SN1", "SN2"}, "SN1*x**1 ", 101, -1, 0, "1" + ff},
        {"31 characters match", {s31.c_str()}, s31 + "**1 ", 101, -1, 0, "1"},
        {"32 characters match nothing", {s32.c_str()}, s32 + "**1 ", 101, -1, 0, ff},
        {"the text before the mark is one serial", {"SN1", "SN2"}, "SN1 SN2**1 ", 101, -1, 0, ff + ff},
        {"an entry without its mark ends the reading", {"SN1", "SN2"}, "SN1**1 SN2", 101, -1, 0, "1" + ff},
        {"the text ends before the state", {"SN1"}, "SN1**", 101, -1, 0, ff},
        {"last entry without its separator", {"SN1", "SN2"}, "SN1**0 SN2**1", 101, -1, 0, "01"},
        {"not a reply", {"SN1"}, "SN1**1 ", 100, -1, -1, ff},
        {"Length 0", {"SN1"}, "SN1**1 ", 101, 0, -1, ff},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReplyScript script;
        script.body = c.body;
        script.type = c.type;
        script.length = c.length;
        script.result = -3; // neither the result nor the reply code is examined
        script.msgCode = 42;
        server.setReply(5160, script);
        std::vector<const char *> asked = c.asked;
        // One byte more than the count, to catch a write past the end. The 'z' also shows that
        // each 0xFF was really written by the operation.
        std::string states(asked.size() + 1, 'z');
        EXPECT_EQ(ZKCloudClient_GetDevicesState(asked.data(), int(asked.size()), &states[0], nullptr, nullptr),
                  c.expected);
        EXPECT_EQ(states.substr(0, c.asked.size()), c.states);
        EXPECT_EQ(states.back(), 'z') << "nothing past the count";
    }
}

TEST_F(CloudReplyTest, UpdateCheckFillsTheRecordsTheCallerGave)
{
    // Three pictures are listed but the caller has room for two, so the third is dropped. The sign
    // 2 has to come out as 1, and the semicolon in the tip as a line break.
    reply(5110,
          "<UpdateMessage><AppUpdate><AppSignUpdate>2</AppSignUpdate><AppVision>2.0</AppVision>"
          "<AppDownPath>/pub/app.pkg</AppDownPath><AppUpdateTip>Faster;Fewer faults</AppUpdateTip></AppUpdate>"
          "<PicUpdate Count=\"3\">"
          "<Pic><PicName>logo</PicName><PicSignUpdate>1</PicSignUpdate><PicTime>2025-01-01</PicTime>"
          "<PicDownPath>/pub/logo.png</PicDownPath></Pic>"
          "<Pic><PicName>splash</PicName><PicSignUpdate>0</PicSignUpdate><PicTime>2099</PicTime></Pic>"
          "<Pic><PicName>third</PicName><PicSignUpdate>1</PicSignUpdate></Pic>"
          "</PicUpdate></UpdateMessage>");
    OutArguments out;
    // Stands for the time of the picture the caller already has; the rest of the record keeps the
    // pattern, which marks the fields the operation leaves alone.
    std::strcpy(out.pictures[1].PicTime, "2020");
    ASSERT_EQ(ZKCloudClient_TestUpdate(&out.application, out.pictures, 2), 0);
    EXPECT_EQ(out.application.AppSignUpdate, 1);
    EXPECT_STREQ(out.application.AppVision, "2.0");
    EXPECT_STREQ(out.application.AppDownPath, "/pub/app.pkg");
    EXPECT_STREQ(out.application.AppUpdateTip, "Faster\nFewer faults");
    EXPECT_EQ(out.pictures[0].PicSignUpdate, 1);
    EXPECT_STREQ(out.pictures[0].PicName, "logo");
    EXPECT_STREQ(out.pictures[0].PicTime, "2025-01-01");
    EXPECT_STREQ(out.pictures[0].PicDownPath, "/pub/logo.png");
    // For a picture with sign 0 the sign and the name are written, while time and path stay the
    // caller's.
    EXPECT_EQ(out.pictures[1].PicSignUpdate, 0);
    EXPECT_STREQ(out.pictures[1].PicName, "splash");
    EXPECT_STREQ(out.pictures[1].PicTime, "2020") << "kept when the picture is not newer";
    EXPECT_EQ(out.pictures[1].PicDownPath[0], char(OutArguments::kPattern));

    // The listed count bounds the pictures as well.
    reply(5110, "<UpdateMessage><PicUpdate PicCount=\"1\"><Pic><PicName>a</PicName></Pic>"
                "<Pic><PicName>b</PicName></Pic></PicUpdate></UpdateMessage>");
    OutArguments listed;
    // The smaller bound wins: the reply says 1 and the caller has room for 2, so the second
    // picture is not read although its element is there.
    ASSERT_EQ(ZKCloudClient_TestUpdate(&listed.application, listed.pictures, 2), 0);
    EXPECT_STREQ(listed.pictures[0].PicName, "a");
    EXPECT_EQ(listed.pictures[1].PicName[0], char(OutArguments::kPattern));
}

TEST_F(CloudReplyTest, NoNewerApplicationKeepsTheCallersVersion)
{
    // None of these texts reads as a number other than zero, so each means that there is no newer
    // version. The 9.9 in the reply must then not replace the caller's 1.0.
    for (const char *sign : {"0", "", "none", "00"}) {
        SCOPED_TRACE(sign);
        reply(5110, std::string("<UpdateMessage><AppUpdate><AppSignUpdate>") + sign +
                        "</AppSignUpdate><AppVision>9.9</AppVision></AppUpdate></UpdateMessage>");
        OutArguments out;
        std::strcpy(out.application.AppVision, "1.0");
        ASSERT_EQ(ZKCloudClient_TestUpdate(&out.application, out.pictures, 2), 0);
        EXPECT_EQ(out.application.AppSignUpdate, 0);
        EXPECT_STREQ(out.application.AppVision, "1.0");
        EXPECT_EQ(out.application.AppDownPath[0], char(OutArguments::kPattern));
    }
}

TEST_F(CloudReplyTest, UpdateTextsAreCutToTheirFields)
{
    std::string tip(5000, 't');
    // The two semicolons sit on either side of the cut. The field has 1024 bytes, so index 1022 is
    // the last character kept and becomes the line break, while the one at index 1023 falls away.
    tip[1022] = ';';
    tip[1023] = ';';
    reply(5110, "<UpdateMessage><AppUpdate><AppSignUpdate>1</AppSignUpdate><AppVision>" + std::string(40, 'v') +
                    "</AppVision><AppUpdateTip>" + tip + "</AppUpdateTip></AppUpdate></UpdateMessage>");
    OutArguments out;
    ASSERT_EQ(ZKCloudClient_TestUpdate(&out.application, out.pictures, 2), 0);
    EXPECT_EQ(std::string(out.application.AppVision), std::string(31, 'v'));
    EXPECT_STREQ(out.application.AppDownPath, "") << "a missing element reads as empty";
    const std::string copied(out.application.AppUpdateTip);
    EXPECT_EQ(copied, std::string(1022, 't') + "\n") << "1023 bytes and the terminator";
    // Ties the numbers above to the field: if its size changes, the positions of the semicolons
    // have to move with it.
    EXPECT_EQ(sizeof(out.application.AppUpdateTip), 1024u);
}

TEST_F(CloudReplyTest, UpdateCheckWantsItsOwnReplyCode)
{
    ReplyScript script;
    // A code that the common check of the other operations accepts. The body is well formed, so
    // the refusal with -6 can only come from the code, and it comes before anything is written.
    script.msgCode = 5131;
    script.body = "<UpdateMessage><AppUpdate><AppSignUpdate>1</AppSignUpdate></AppUpdate></UpdateMessage>";
    server.setReply(5110, script);
    OutArguments out;
    EXPECT_EQ(ZKCloudClient_TestUpdate(&out.application, out.pictures, 2), -6);
    EXPECT_TRUE(out.untouched());
}

// The eight operations of the common check answer every server result through one table,
// and accept any of the nine reply codes.
TEST_F(CloudReplyTest, CommonCheckForTheEightOperations)
{
    OutArguments out;
    // The calls keep a pointer to out, so it is declared first and lives as long as they do.
    const auto calls = everyOperation(&out);
    // Each name is paired with the code of the request it sends. The four operations left out read
    // their replies in their own ways and have their own tests above.
    const std::vector<std::pair<const char *, int32_t>> operations = {
        {"UserRegister", 5050}, {"UserCheckValid", 5130}, {"ChangePsw", 5060},    {"RestorePsw", 5120},
        {"AddDevice", 5070},    {"ChangeDevInfo", 5090},  {"DeleteDevice", 5100}, {"CopyDeviceInfo", 5140},
    };
    struct Case { int32_t msgCode; int32_t result; long expected; };
    // A msgCode of 0 means the operation's own reply code, its request code plus one: 5051 for
    // UserRegister. The second and third cases use the code of another operation and are still
    // accepted. The last has the good result 1 but a code outside the set, so the code alone leads
    // to -6.
    const Case cases[] = {
        {0, 1, 1}, {5131, 1, 1}, {5151, -2, -22}, {0, 0, -26}, {0, -101, -31}, {0, -9, -21}, {5111, 1, -6},
    };
    for (const auto &operation : operations) {
        SCOPED_TRACE(operation.first);
        const ClientCall *call = nullptr;
        for (const ClientCall &c : calls)
            if (std::strcmp(c.name, operation.first) == 0)
                call = &c;
        // Stops the test if a name in the table above has no match in everyOperation(), before the
        // pointer is used.
        ASSERT_NE(call, nullptr);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.result);
            ReplyScript script;
            script.msgCode = c.msgCode ? c.msgCode : operation.second + 1;
            script.result = c.result;
            server.setReply(operation.second, script);
            EXPECT_EQ(call->call(), c.expected);
        }
    }
}
