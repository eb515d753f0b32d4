// The exchange with the cloud server: connecting, the handshake, request frames, the receive
// bounds and the common reply check. None of these waits for a silent second.
#include "CloudExchangeFixture.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

using namespace cumulet;
using namespace cumulet::test;

namespace {

using ServerExchangeTest = CloudExchangeFixture;

// A port bound on 127.0.0.1 and held, but not listening: connecting to it is refused, and no
// other program can take it meanwhile.
class RefusingPort
{
public:
    RefusingPort() : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in a;
        std::memset(&a, 0, sizeof(a));
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(a);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof(a));
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &length);
        m_port = ntohs(a.sin_port);
    }
    ~RefusingPort() { ::close(m_fd); }
    uint16_t port() const { return m_port; }

private:
    int m_fd;
    uint16_t m_port = 0;
};

std::string openingPacket(int16_t level)
{
    ENCRYPT_PACKET p;
    std::memset(&p, 0, sizeof(p));
    p.Type = kPacketType;
    p.Level = level;
    std::string bytes(kPacketSize, '\0');
    writePacket(&bytes[0], p);
    return bytes;
}

} // namespace

// The main road: the opening packet, the challenge, and a request whose packet the server's
// own check accepts, for every level base.
TEST_F(ServerExchangeTest, RequestCarriesTheTransformedChallenge)
{
    const std::string body = xmlBody("CheckUserMessage", {{"UserName", "anna & co"}});
    ASSERT_EQ(body, "<CheckUserMessage>\n    <UserName>anna &amp; co</UserName>\n</CheckUserMessage>\n");
    for (int base = ENCRYPT_LEVEL_0; base <= ENCRYPT_LEVEL_4; ++base) {
        SCOPED_TRACE(base);
        ASSERT_EQ(manager.exchange(request(5130, Encrypt_Level(base), body), &reply), kCloudOk);
        EXPECT_EQ(CGetinfoManager::paserRecvBuf(reply.data()), 1);
    }
    ASSERT_TRUE(server.waitUntilIdle(10000));

    const auto handshakes = server.handshakes();
    const auto requests = server.requests();
    ASSERT_EQ(handshakes.size(), 5u);
    ASSERT_EQ(requests.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const std::string &opening = handshakes[size_t(i)].opening;
        ASSERT_EQ(opening.size(), size_t(kPacketSize));
        ENCRYPT_PACKET asked;
        readPacket(opening.data(), &asked);
        EXPECT_EQ(asked.Level % 5, i);
        EXPECT_EQ(opening, openingPacket(asked.Level)) << "zero apart from Type and Level";

        const RecordedRequest &r = requests[size_t(i)];
        EXPECT_TRUE(r.packetChecked);
        EXPECT_EQ(r.header.Type, kRequestType);
        EXPECT_EQ(r.header.MsgCode, 5130);
        EXPECT_EQ(r.header.BodyLength, int32_t(body.size()));
        EXPECT_EQ(r.header.Reserved, 0);
        EXPECT_EQ(r.header.Packet.Echo, handshakes[size_t(i)].challenge.Echo);
        EXPECT_EQ(r.body, body) << "no terminating zero";
    }
}

TEST_F(ServerExchangeTest, FrameIsHeaderAndBodyInItsBuffer)
{
    ENCRYPT_PACKET packet;
    std::memset(&packet, 0, sizeof(packet));
    packet.Type = kPacketType;
    packet.Echo = 0x01020304;
    packet.Random = 77;

    struct Case { int bodyLength; bool xml; int bufferSize; int frameLength; };
    const Case cases[] = {
        {0, true, kRequestBufferSize, 44},
        {980, true, kRequestBufferSize, 1024},
        {981, true, kRequestBufferSize, kCloudRequestTooLarge},
        {12, false, kRequestBufferSize, 56},
        {8148, false, kStateRequestBufferSize, 8192},
        {8149, false, kStateRequestBufferSize, kCloudRequestTooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bodyLength);
        const std::string body(size_t(c.bodyLength), 'b');
        CloudRequest r = request(5160, ENCRYPT_LEVEL_0, body, c.xml);
        r.bufferSize = c.bufferSize;
        WipedBuffer frame;
        ASSERT_EQ(CGetinfoManager::buildFrame(r, packet, &frame), c.frameLength);
        if (c.frameLength < 0)
            continue;
        CloudMsgHeader h;
        readMsgHeader(frame.data(), &h);
        EXPECT_EQ(h.Type, 102);
        EXPECT_EQ(h.MsgCode, 5160);
        EXPECT_EQ(h.BodyLength, c.xml ? c.bodyLength : 0);
        EXPECT_EQ(h.Reserved, 0);
        EXPECT_EQ(h.Packet.Echo, 0x01020304);
        EXPECT_EQ(h.Packet.Random, 77);
        EXPECT_EQ(frame.data()[4], char(5160 & 0xFF)) << "little-endian";
        EXPECT_EQ(std::string(frame.data() + 44, size_t(c.bodyLength)), body);
        EXPECT_TRUE(std::all_of(frame.data() + c.frameLength, frame.data() + c.bufferSize, [](char b) { return b == 0; }));
    }
}

// Request bodies come from callers unchecked: one that does not fit its buffer is refused
// before any connection is opened.
TEST_F(ServerExchangeTest, RequestTooLargeOpensNoConnection)
{
    RequestBody body;
    TiXmlDocument huge;
    huge.InsertEndChild(TiXmlElement("CheckUserMessage"))
        ->InsertEndChild(TiXmlElement("UserName"))
        ->InsertEndChild(TiXmlText(std::string(3000, 'u').c_str()));
    EXPECT_EQ(printRequestBody(huge, &body), kCloudRequestTooLarge) << "beyond the 2048-byte work buffer";

    const std::string overFrame = xmlBody("CheckUserMessage", {{"UserName", std::string(1000, 'u')}});
    EXPECT_LT(overFrame.size(), size_t(kWorkBufferSize));
    EXPECT_EQ(manager.exchange(request(5130, ENCRYPT_LEVEL_0, overFrame), &reply), kCloudRequestTooLarge);

    const std::string raw(kStateRequestBufferSize, 's');
    CloudRequest state = request(5160, ENCRYPT_LEVEL_0, raw, false);
    state.bufferSize = kStateRequestBufferSize;
    EXPECT_EQ(manager.exchange(state, &reply), kCloudRequestTooLarge);

    ASSERT_TRUE(server.waitUntilIdle(10000));
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(ServerExchangeTest, ServerNameIsLookedUpByTheReplaceableLookup)
{
    FakeLookupScope fake;
    const std::string body = xmlBody("CheckUserMessage", {{"UserName", "anna"}});

    ASSERT_EQ(manager.Init("cloud.invalid", server.port(), 0), 1);
    EXPECT_EQ(manager.connServer(body.data(), int(body.size()), reply.data(), 1), kCloudUnresolved);
    EXPECT_EQ(FakeLookup::calls, 1);
    EXPECT_EQ(manager.exchange(request(5130, ENCRYPT_LEVEL_0, body), &reply), kCloudHandshakeFailed);

    FakeLookup::calls = 0;
    ASSERT_EQ(manager.Init("", server.port(), 0), 1);
    EXPECT_EQ(manager.connServer(body.data(), int(body.size()), reply.data(), 1), kCloudUnresolved);
    EXPECT_EQ(FakeLookup::calls, 0) << "an empty server text is not looked up";

    ASSERT_TRUE(server.waitUntilIdle(10000));
    EXPECT_EQ(server.connections(), 0);

    ASSERT_EQ(manager.Init("cloud.test", server.port(), 0), 1);
    EXPECT_EQ(manager.exchange(request(5130, ENCRYPT_LEVEL_0, body), &reply), kCloudOk);
    EXPECT_EQ(FakeLookup::calls, 2) << "handshake and request";
    EXPECT_EQ(CGetinfoManager::paserRecvBuf(reply.data()), 1);

    FakeLookup::calls = 0;
    ASSERT_EQ(manager.Init("127.0.0.1", server.port(), 0), 1);
    EXPECT_EQ(manager.exchange(request(5130, ENCRYPT_LEVEL_0, body), &reply), kCloudOk);
    EXPECT_EQ(FakeLookup::calls, 0) << "a dotted address is used as it is";
}

TEST_F(ServerExchangeTest, InitKeepsTheServerOrRefusesIt)
{
    EXPECT_EQ(manager.Init(nullptr, 1, 0), -100);
    EXPECT_STREQ(manager.server(), "127.0.0.1");
    EXPECT_EQ(manager.Init(std::string(256, 'h').c_str(), 1, 0), -100) << "longer than the field holds";
    EXPECT_STREQ(manager.server(), "127.0.0.1");
    const std::string longest(255, 'h');
    EXPECT_EQ(manager.Init(longest.c_str(), 70000, 9), 1);
    EXPECT_EQ(manager.server(), longest);
    EXPECT_EQ(manager.port(), 70000);
}

TEST_F(ServerExchangeTest, NoSocketComesBeforeTheNameLookup)
{
    FakeLookupScope fake;
    ASSERT_EQ(manager.Init("cloud.invalid", server.port(), 0), 1);

    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    const int result = manager.connServer("x", 1, reply.data(), 1);
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_EQ(result, kCloudNoSocket);
    EXPECT_EQ(FakeLookup::calls, 0);
}

TEST_F(ServerExchangeTest, ClosedPortIsNotConnected)
{
    RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    ASSERT_EQ(manager.Init("127.0.0.1", refusing.port(), 0), 1);
    const std::string opening = openingPacket(0);
    EXPECT_EQ(manager.connServer(opening.data(), kPacketSize, reply.data(), 1), kCloudNotConnected);
    ENCRYPT_PACKET packet;
    EXPECT_EQ(manager.Request_Decode_Pro(&packet, 0), kCloudNotConnected);
    EXPECT_EQ(manager.exchange(request(5130, ENCRYPT_LEVEL_0, "<a />\n"), &reply), kCloudHandshakeFailed);
}

// A challenge that is not one ends the operation before its request connection.
TEST_F(ServerExchangeTest, WrongChallengeTypeStopsBeforeTheRequest)
{
    HandshakeScript script;
    script.type = 104;
    server.setHandshake(script);

    ENCRYPT_PACKET packet;
    EXPECT_EQ(manager.Request_Decode_Pro(&packet, 3), kCloudBadPacket);
    EXPECT_EQ(packet.Type, 104);
    EXPECT_EQ(manager.exchange(request(5050, ENCRYPT_LEVEL_3, "<a />\n"), &reply), kCloudHandshakeFailed);

    ASSERT_TRUE(server.waitUntilIdle(10000));
    EXPECT_EQ(server.handshakes().size(), 2u);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(server.connections(), 2);
}

TEST_F(ServerExchangeTest, HandshakeTransformsTheChallenge)
{
    ENCRYPT_PACKET packet;
    ASSERT_EQ(manager.Request_Decode_Pro(&packet, 7), kCloudOk);
    ASSERT_TRUE(server.waitUntilIdle(10000));
    ASSERT_EQ(server.handshakes().size(), 1u);
    ENCRYPT_PACKET issued = server.handshakes()[0].challenge;
    EXPECT_EQ(issued.Level, 7);
    EXPECT_EQ(packet.Echo, issued.Echo);
    EXPECT_NE(packet.Value, issued.Value) << "level 7 is an integer transform";
    EXPECT_TRUE(CEncryptPro::Compare(&packet, &issued));
}

// Every operation of the common check accepts any of its nine reply codes; the server's
// result then maps through one table.
TEST_F(ServerExchangeTest, CommonCheckOverTheWire)
{
    const int32_t operations[] = {5050, 5060, 5070, 5090, 5100, 5120, 5130, 5140};
    ReplyScript accepted;
    accepted.msgCode = 5131;
    for (int32_t code : operations)
        server.setReply(code, accepted);
    const std::string body = xmlBody("Message", {{"UserName", "anna"}});
    for (int32_t code : operations) {
        SCOPED_TRACE(code);
        ASSERT_EQ(manager.exchange(request(code, ENCRYPT_LEVEL_1, body), &reply), kCloudOk);
        EXPECT_EQ(CGetinfoManager::paserRecvBuf(reply.data()), 1);
    }

    ReplyScript zero;
    zero.result = 0;
    server.setReply(5050, zero);
    ASSERT_EQ(manager.exchange(request(5050, ENCRYPT_LEVEL_3, body), &reply), kCloudOk);
    EXPECT_EQ(CGetinfoManager::paserRecvBuf(reply.data()), -26) << "Result 0 is no success";

    ReplyScript otherCode;
    otherCode.msgCode = 5111;
    server.setReply(5060, otherCode);
    ASSERT_EQ(manager.exchange(request(5060, ENCRYPT_LEVEL_2, body), &reply), kCloudOk);
    EXPECT_EQ(CGetinfoManager::paserRecvBuf(reply.data()), kCloudUnexpectedReply);
}

TEST(ServerReplyCheckTest, ReplyCodesAndResultsAsOneTable)
{
    auto check = [](int32_t msgCode, int32_t result) {
        char reply[kReplyHeaderSize];
        writeReplyHeader(reply, CloudReplyHeader {101, msgCode, 0, result});
        return CGetinfoManager::paserRecvBuf(reply);
    };
    for (int32_t code : {5051, 5061, 5071, 5091, 5101, 5121, 5131, 5141, 5151})
        EXPECT_EQ(check(code, 1), 1) << code;
    for (int32_t code : {0, 5021, 5031, 5111, 5161, 5052, 5130, -5051})
        EXPECT_EQ(check(code, 1), kCloudUnexpectedReply) << code;

    struct Row { int32_t result; int code; };
    const Row rows[] = {
        {1, 1},     {-1, -21},  {-9, -21}, {-2, -22}, {-3, -23}, {-5, -25}, {-7, -27},   {-8, -28},
        {-10, -29}, {-101, -31}, {0, -26},  {-4, -26}, {-6, -26}, {2, -26},  {3, -26},    {-11, -26},
        {-100, -26}, {INT32_MIN, -26}, {INT32_MAX, -26},
    };
    for (const Row &r : rows)
        EXPECT_EQ(check(5091, r.result), r.code) << r.result;
}

TEST_F(ServerExchangeTest, AnswerAndCloseEndsTheReceive)
{
    ReplyScript script;
    script.body = "<UpdateMessage />";
    script.result = -7;
    server.setReply(5050, script);
    ASSERT_EQ(manager.exchange(request(5050, ENCRYPT_LEVEL_3, "<a />\n"), &reply), kCloudOk);
    const CloudReplyHeader h = reply.header();
    EXPECT_EQ(h.Type, 101);
    EXPECT_EQ(h.MsgCode, 5051);
    EXPECT_EQ(h.Length, int32_t(script.body.size()));
    EXPECT_STREQ(reply.body(), "<UpdateMessage />");
    EXPECT_EQ(CGetinfoManager::paserRecvBuf(reply.data()), -27);
}

// Closing without a word gives an all-zero reply, which the checks refuse.
TEST_F(ServerExchangeTest, SilentCloseGivesAnEmptyReply)
{
    ENCRYPT_PACKET packet;
    ASSERT_EQ(manager.handshake(ENCRYPT_LEVEL_0, &packet), kCloudOk);
    // A request whose packet does not check out is closed unanswered.
    packet.Echo ^= 0x55;
    std::memset(reply.data(), 0x33, kReceiveBufferSize);
    ASSERT_EQ(manager.sendRequest(request(5130, ENCRYPT_LEVEL_0, "<a />\n"), packet, &reply), kCloudOk);
    EXPECT_TRUE(std::all_of(reply.data(), reply.data() + kReceiveBufferSize, [](char b) { return b == 0; }));
    EXPECT_EQ(CGetinfoManager::paserRecvBuf(reply.data()), kCloudUnexpectedReply);
    ASSERT_TRUE(server.waitUntilIdle(10000));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_FALSE(server.requests()[0].packetChecked);
}

// At most 102399 bytes arrive, so the buffer always ends in a zero byte.
TEST_F(ServerExchangeTest, OversizedReplyIsCut)
{
    ReplyScript script;
    script.body = std::string(300000, 'x');
    script.after = AfterAnswer::KeepOpen;
    server.setReply(5130, script);
    ASSERT_EQ(manager.exchange(request(5130, ENCRYPT_LEVEL_0, "<a />\n"), &reply), kCloudOk);
    const size_t received = receivedLength(reply);
    EXPECT_GT(received, 101376u);
    EXPECT_LE(received, 102399u);
    EXPECT_EQ(reply.data()[kReceiveBufferSize - 1], 0);
}

// Once fewer than 1024 bytes of the buffer are free the receive ends, even while the
// silence limit would still wait.
TEST_F(ServerExchangeTest, ReceiveEndsWhenTheBufferIsNearlyFull)
{
    ReplyScript script;
    script.body = std::string(101000 - kReplyHeaderSize, 'x');
    script.later = {{300, std::string(1000, 'y')}, {2000, std::string(5000, 'z')}};
    script.after = AfterAnswer::KeepOpen;
    server.setReply(5160, script);
    const std::string raw("\1\0\0\0AB**", 8);
    CloudRequest state = request(5160, ENCRYPT_LEVEL_0, raw, false);
    state.bufferSize = kStateRequestBufferSize;
    state.silenceLimit = 5;
    ASSERT_EQ(manager.exchange(state, &reply), kCloudOk);
    const std::string text(reply.body());
    EXPECT_EQ(std::count(text.begin(), text.end(), 'y'), 1000);
    EXPECT_EQ(text.find('z'), std::string::npos);
    EXPECT_EQ(receivedLength(reply), 102000u);

    ASSERT_TRUE(server.waitUntilIdle(10000));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].header.BodyLength, 0);
    EXPECT_EQ(server.requests()[0].body, raw) << "a raw body is sent whole, without a terminator";
}

namespace {
int openDescriptors()
{
    int count = 0;
    if (DIR *dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir))
            ++count;
        ::closedir(dir);
    }
    return count;
}
} // namespace

TEST_F(ServerExchangeTest, EveryPathClosesItsSocket)
{
    FakeLookupScope fake;
    RefusingPort refusing;
    const std::string body = xmlBody("CheckUserMessage", {{"UserName", "anna"}});
    const std::string tooLarge(2000, 'b');
    ASSERT_TRUE(server.waitUntilIdle(10000));
    const int before = openDescriptors();

    HandshakeScript wrongType;
    wrongType.type = 104;
    struct Path { const char *name; const char *host; uint16_t port; bool wrongChallenge; const std::string *body; int result; };
    const Path paths[] = {
        {"answered", "127.0.0.1", server.port(), false, &body, kCloudOk},
        {"unresolved", "cloud.invalid", server.port(), false, &body, kCloudHandshakeFailed},
        {"refused", "127.0.0.1", refusing.port(), false, &body, kCloudHandshakeFailed},
        {"wrong challenge", "127.0.0.1", server.port(), true, &body, kCloudHandshakeFailed},
        {"too large", "127.0.0.1", server.port(), false, &tooLarge, kCloudRequestTooLarge},
    };
    for (const Path &p : paths) {
        SCOPED_TRACE(p.name);
        server.setHandshake(p.wrongChallenge ? wrongType : HandshakeScript());
        ASSERT_EQ(manager.Init(p.host, p.port, 0), 1);
        EXPECT_EQ(manager.exchange(request(5130, ENCRYPT_LEVEL_0, *p.body), &reply), p.result);
    }
    ENCRYPT_PACKET packet;
    ASSERT_EQ(manager.Init("127.0.0.1", server.port(), 0), 1);
    ASSERT_EQ(manager.handshake(ENCRYPT_LEVEL_0, &packet), kCloudOk);
    packet.Echo ^= 1;
    EXPECT_EQ(manager.sendRequest(request(5130, ENCRYPT_LEVEL_0, body), packet, &reply), kCloudOk) << "closed unanswered";

    ASSERT_TRUE(server.waitUntilIdle(10000));
    EXPECT_EQ(openDescriptors(), before);
}
