// A manager pointed at a fresh test server on 127.0.0.1, and a replaceable name lookup, so
// that no test asks the machine's name server.
#pragma once

#include "CGetinfoManager.h"
#include "CloudHostLookup.h"
#include "CloudTestServer.h"
#include "XmlTextPrinter.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <atomic>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace cumulet::test {

// Resolves only "cloud.test", to 127.0.0.1, and counts what it is asked.
struct FakeLookup
{
    static inline std::atomic<int> calls {0};
    static bool lookUp(const char *name, in_addr *address)
    {
        ++calls;
        if (std::strcmp(name, "cloud.test") != 0)
            return false;
        address->s_addr = htonl(INADDR_LOOPBACK);
        return true;
    }
};

class FakeLookupScope
{
public:
    FakeLookupScope() : m_previous(setHostLookup(FakeLookup::lookUp)) { FakeLookup::calls = 0; }
    ~FakeLookupScope() { setHostLookup(m_previous); }

private:
    HostLookup m_previous;
};

class CloudExchangeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        ASSERT_EQ(manager.Init("127.0.0.1", server.port(), 0), 1);
    }

    // A request document as the operations build them: one root, children holding one text.
    static std::string xmlBody(const char *root, const std::vector<std::pair<const char *, std::string>> &children)
    {
        TiXmlDocument doc;
        auto *r = doc.InsertEndChild(TiXmlElement(root))->ToElement();
        for (const auto &child : children)
            r->InsertEndChild(TiXmlElement(child.first))->InsertEndChild(TiXmlText(child.second.c_str()));
        RequestBody body;
        EXPECT_EQ(printRequestBody(doc, &body), kCloudOk);
        return std::string(body.bytes.data(), size_t(body.length));
    }

    static CloudRequest request(int32_t code, Encrypt_Level base, const std::string &body, bool xml = true)
    {
        CloudRequest r;
        r.msgCode = code;
        r.levelBase = base;
        r.body = body.data();
        r.bodyLength = int(body.size());
        r.xmlBody = xml;
        return r;
    }

    // Everything received, header included; the buffer is zero-filled and replies here hold
    // no zero byte after their header.
    static size_t receivedLength(const CloudReply &reply)
    {
        return kReplyHeaderSize + std::strlen(reply.body());
    }

    CloudTestServer server;
    CGetinfoManager manager;
    CloudReply reply;
};

} // namespace cumulet::test
