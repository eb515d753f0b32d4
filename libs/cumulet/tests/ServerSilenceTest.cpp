// The receive's silent waits: one second each, counted over the whole receive and never
// reset by data. A later write that must not be read shows where the receive ended.
#include "CloudExchangeFixture.h"

using namespace cumulet;
using namespace cumulet::test;

namespace {

using ServerSilenceTest = CloudExchangeFixture;

CloudRequest stateRequest(const std::string &raw)
{
    CloudRequest r;
    r.msgCode = 5160;
    r.body = raw.data();
    r.bodyLength = int(raw.size());
    r.xmlBody = false;
    r.bufferSize = kStateRequestBufferSize;
    r.silenceLimit = 5;
    return r;
}

const std::string kStateBody("\1\0\0\0AB**", 8);

} // namespace

TEST_F(ServerSilenceTest, ServerThatNeverAnswersAfterFiveSilentWaits)
{
    HandshakeScript silentHandshake;
    silentHandshake.silent = true;
    server.setHandshake(silentHandshake);
    ENCRYPT_PACKET packet;
    EXPECT_EQ(manager.Request_Decode_Pro(&packet, 0), kCloudSilent);

    server.setHandshake(HandshakeScript());
    ReplyScript silentReply;
    silentReply.silent = true;
    server.setReply(5130, silentReply);
    EXPECT_EQ(manager.exchange(request(5130, ENCRYPT_LEVEL_0, "<a />\n"), &reply), kCloudSilent);
    ASSERT_TRUE(server.waitUntilIdle(10000));
    EXPECT_EQ(server.requests().size(), 1u);
}

// Answer and keep open: one silent wait ends the receive, so a write two and a half seconds
// later is not read.
TEST_F(ServerSilenceTest, KeptOpenEndsAfterOneSilentWait)
{
    HandshakeScript keepOpen;
    keepOpen.after = AfterAnswer::KeepOpen;
    server.setHandshake(keepOpen);
    ReplyScript script;
    script.body = "first";
    script.later = {{2500, "second"}};
    script.after = AfterAnswer::KeepOpen;
    server.setReply(5130, script);

    ASSERT_EQ(manager.exchange(request(5130, ENCRYPT_LEVEL_0, "<a />\n"), &reply), kCloudOk);
    EXPECT_STREQ(reply.body(), "first");
    EXPECT_EQ(CGetinfoManager::paserRecvBuf(reply.data()), 1);
    ASSERT_TRUE(server.waitUntilIdle(10000));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(server.requests()[0].packetChecked) << "a kept-open handshake still gives its challenge";
}

// With the limit of five a write three seconds after the answer still arrives; one eight
// seconds after it does not.
TEST_F(ServerSilenceTest, StateRequestWaitsFiveSilentWaits)
{
    ReplyScript script;
    script.body = "AB**1;";
    script.later = {{3000, "second"}, {8000, "third"}};
    script.after = AfterAnswer::KeepOpen;
    server.setReply(5160, script);

    ASSERT_EQ(manager.exchange(stateRequest(kStateBody), &reply), kCloudOk);
    EXPECT_STREQ(reply.body(), "AB**1;second");
}

// Two silent waits, data, three more: five in all end the receive. Were the count reset by
// the data, the receive would still be waiting when the next write comes.
TEST_F(ServerSilenceTest, SilentWaitsBeforeTheDataCount)
{
    ReplyScript script;
    script.body = "late";
    script.delayMs = 2500;
    script.later = {{7000, "later"}};
    script.after = AfterAnswer::KeepOpen;
    server.setReply(5160, script);

    ASSERT_EQ(manager.exchange(stateRequest(kStateBody), &reply), kCloudOk);
    EXPECT_STREQ(reply.body(), "late");
}
