// Operations whose request connection fails after a good handshake: a server that accepts the
// request and never answers (five silent seconds each).
#include "CloudClientFixture.h"

using namespace cumulet::test;

namespace {
using CloudOperationSilenceTest = CloudClientFixture;
}

TEST_F(CloudOperationSilenceTest, DeviceListTurnsAFailedExchangeIntoMinus22)
{
    ReplyScript silent;
    silent.silent = true;
    server.setReply(5030, silent);
    OutArguments out;
    EXPECT_EQ(ZKCloudClient_GetDeviceByUserName(reinterpret_cast<char *>(out.devices), "anna", "pw"), -22);
    EXPECT_TRUE(out.untouched());
}

TEST_F(CloudOperationSilenceTest, DeviceStatesStayUnansweredAfterAFailedExchange)
{
    ReplyScript silent;
    silent.silent = true;
    server.setReply(5160, silent);
    const char *serials[] = {"SN1", "SN2"};
    char states[3] = {'a', 'b', 'c'};
    EXPECT_EQ(ZKCloudClient_GetDevicesState(serials, 2, states, nullptr, nullptr), -12);
    EXPECT_EQ(states[0], '\xFF');
    EXPECT_EQ(states[1], '\xFF');
    EXPECT_EQ(states[2], 'c');
}
