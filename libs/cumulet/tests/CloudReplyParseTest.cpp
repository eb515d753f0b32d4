// The cloud's replies are outside input: a reply whose last character is cut after its lead byte
// is read inside its bytes. The bytes behind the reply are made unreadable to the sanitizer and
// hold a name TinyXML would copy, so a reader that steps past them ends the test.
#include <gtest/gtest.h>

#include "CGetinfoManager.h"
#include "CloudRecords.h"
#include "FencedBytes.h"

namespace {

using tarvik::test::FencedBytes;

// The device list's reader looks at the result alone, the update check's at the message code.
constexpr int32_t kAnyReply = 0;
constexpr int32_t kTestUpdateReply = 5111;

// TinyXML reads a character of more than one byte only in a document that says it is UTF-8.
const QByteArray Utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

QByteArray reply(int32_t msgCode, const QByteArray &body)
{
    QByteArray bytes(cumulet::kReplyHeaderSize, '\0');
    cumulet::writeReplyHeader(bytes.data(), {cumulet::kReplyType, msgCode, int32_t(body.size()), 0});
    return bytes + body;
}

TEST(CloudReplyParseTest, ACharacterCutAtTheEndIsNotReadPastTheReply)
{
    const struct
    {
        const char *what;
        QByteArray body;
    } cases[] = {
        {"a text, a lead of two", Utf8 + "<Devices><Device><LoginName>op\xc3"},
        {"a text, a lead of three", Utf8 + "<UpdateMessage><AppUpdate><AppVision>4.2\xe6"},
        {"a quoted value, a lead of four", Utf8 + "<UpdateMessage><PicUpdate Num=\"\xf0"},
        {"a value after other elements", Utf8 + "<Devices><Device><LoginName>a</LoginName><Alias>Hof\xef"},
        {"UTF-8 by its byte order mark", "\xef\xbb\xbf<UpdateMessage><AppUpdate><AppVision>\xe2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            const FencedBytes fenced(reply(kAnyReply, c.body));
            UserInfo devices[4] = {};
            CGetinfoManager::TransToInfo_By_UserName(fenced.bytes().constData(), devices);
        }
        {
            const FencedBytes fenced(reply(kTestUpdateReply, c.body));
            APPUpdate application = {};
            PicUpdate pictures[2] = {};
            CGetinfoManager::Trans_TestUpdate(fenced.bytes().constData(), &application, pictures, 2);
        }
    }
}

// A whole reply still reads as before.
TEST(CloudReplyParseTest, AWholeReplyReads)
{
    const FencedBytes fenced(reply(kAnyReply,
                                   "<Devices><Device><DeviceID>SN1</DeviceID><Alias>H\xc3\xb6" "f</Alias>"
                                   "<LoginName>op</LoginName><LoginPsw>pw</LoginPsw></Device></Devices>"));
    UserInfo devices[4] = {};
    ASSERT_EQ(CGetinfoManager::TransToInfo_By_UserName(fenced.bytes().constData(), devices), 1);
    EXPECT_STREQ(devices[0].DeviceID, "SN1");
    EXPECT_STREQ(devices[0].Alias, "H\xc3\xb6" "f");
    EXPECT_STREQ(devices[0].LoginPsw, "pw");
}

} // namespace
