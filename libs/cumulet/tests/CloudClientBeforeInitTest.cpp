// Calls before any ZKCloudClient_Init, in a process of their own: the server text is still
// empty, so every operation fails its handshake and writes nothing.
#include "CloudClientFixture.h"

using namespace cumulet::test;

TEST(CloudClientBeforeInitTest, EveryOperationAnswersMinus30)
{
    OutArguments out;
    for (const ClientCall &c : everyOperation(&out)) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), -30);
    }
    EXPECT_TRUE(out.untouched());
}
