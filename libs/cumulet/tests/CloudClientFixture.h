// The exported interface against a fresh test server on 127.0.0.1, as an outside caller uses
// it: through libCumulet's exported functions only.
#pragma once

#include "CloudTestServer.h"
#include "Cumulet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace cumulet::test {

// Out arguments of every operation, filled with a pattern no reply writes.
struct OutArguments
{
    static constexpr unsigned char kPattern = 0x5A;

    // One entry more than the limit, so that a write past the last allowed entry lands in memory
    // the tests look at.
    UserInfo devices[CUMULET_MAX_DEVICES + 1];
    char states[2];
    APPUpdate application;
    PicUpdate pictures[2];

    // Fills the whole object, padding included, so that untouched() can compare it byte by byte.
    // This works only while the members are plain data.
    OutArguments() { std::memset(static_cast<void *>(this), kPattern, sizeof(*this)); }
    bool untouched() const
    {
        const auto *bytes = reinterpret_cast<const unsigned char *>(this);
        for (size_t i = 0; i < sizeof(*this); ++i)
            if (bytes[i] != kPattern)
                return false;
        return true;
    }
};

struct ClientCall
{
    const char *name;
    std::function<long()> call;
};

// The twelve operations with well-formed arguments, writing only into out.
inline std::vector<ClientCall> everyOperation(OutArguments *out)
{
    // Static because the GetDevicesState call uses it without a capture, after this function has
    // returned.
    static const char *serials[] = {"SN1", "SN2"};
    DB_DevInfo_t record;
    // Zeroed so that the fields not set here hold no stray stack bytes. Both records are captured
    // by copy, since these locals are gone when the calls run.
    std::memset(&record, 0, sizeof(record));
    std::strcpy(record.Devmac, "SN1");
    UserInfo device;
    std::memset(&device, 0, sizeof(device));
    std::strcpy(device.DeviceID, "SN1");
    // Only out is held by pointer, so it must outlive the returned vector. The common check's test
    // finds its operations by these names; a renamed entry must be renamed there too.
    return {
        {"UserRegister", [] { return ZKCloudClient_UserRegister("anna", "pw", "a@b"); }},
        {"UserCheckValid", [] { return ZKCloudClient_UserCheckValid("anna"); }},
        {"ChangePsw", [] { return ZKCloudClient_ChangePsw("anna", "old", "new"); }},
        {"RestorePsw", [] { return ZKCloudClient_RestorePsw("anna", "new"); }},
        {"GetDeviceByUserName",
         [out] { return ZKCloudClient_GetDeviceByUserName(reinterpret_cast<char *>(out->devices), "anna", "pw"); }},
        {"AddDevice", [record] { return ZKCloudClient_AddDevice("anna", "pw", record); }},
        {"ChangeDevInfo", [device]() mutable { return ZKCloudClient_ChangeDevInfo(&device, "anna", "pw"); }},
        {"DeleteDevice", [] { return ZKCloudClient_DeleteDevice("SN1", "anna", "pw"); }},
        {"CopyDeviceInfo", [] { return ZKCloudClient_CopyDeviceInfo("SN1", "anna", "bert", "Hall"); }},
        {"GetDeviceState",
         [] {
             char serial[] = "SN1";
             return ZKCloudClient_GetDeviceState(serial, nullptr, nullptr);
         }},
        {"GetDevicesState", [out] { return ZKCloudClient_GetDevicesState(serials, 2, out->states, nullptr, nullptr); }},
        {"TestUpdate", [out] { return ZKCloudClient_TestUpdate(&out->application, out->pictures, 2); }},
    };
}

class CloudClientFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The server starts first because Init needs its port. Init also replaces the server an
        // earlier test left in the library. If either fails, the test body is skipped.
        ASSERT_TRUE(server.start());
        ASSERT_EQ(ZKCloudClient_Init("127.0.0.1", server.port(), 0), 1);
    }

    // The requests received so far, once every connection has been served.
    std::vector<RecordedRequest> requests()
    {
        EXPECT_TRUE(server.waitUntilIdle(10000));
        return server.requests();
    }

    // The handshake whose challenge a request answers.
    RecordedHandshake handshakeOf(const RecordedRequest &request) const
    {
        for (const RecordedHandshake &h : server.handshakes())
            if (h.challenge.Echo == request.header.Packet.Echo)
                return h;
        // Marks the test as failed but lets it run on with an empty handshake.
        ADD_FAILURE() << "no handshake for the request";
        return {};
    }

    // msgCode is the code of the request to be answered, such as 5050 for UserRegister, not the
    // code in the reply's header.
    void reply(int32_t msgCode, const std::string &body, int32_t result = 1)
    {
        ReplyScript script;
        script.body = body;
        script.result = result;
        server.setReply(msgCode, script);
    }

    CloudTestServer server;
};

} // namespace cumulet::test
