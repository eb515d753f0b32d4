// The exported interface itself: what Init keeps, what a null argument does, and what the
// shared library exports and needs.
#include "CloudClientFixture.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>

using namespace cumulet;
using namespace cumulet::test;

namespace {

using CloudClientInterfaceTest = CloudClientFixture;

// Returns what the command wrote to its standard output. The exit status is dropped, so a command
// that fails shows up only as missing text, and callers have to check for that.
std::string run(const std::string &command)
{
    std::string output;
    // The deleter closes the pipe on every way out, and pclose also waits for the child to end.
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return output;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), pipe.get())) > 0)
        output.append(chunk, n);
    return output;
}

// Asks the dynamic loader which file holds the address of an exported function, so the tests below
// inspect the library this process has loaded and need no configured path. Empty when the loader
// can't tell.
std::string libraryPath()
{
    Dl_info info;
    if (!::dladdr(reinterpret_cast<void *>(&ZKCloudClient_Init), &info) || !info.dli_fname)
        return {};
    return info.dli_fname;
}

} // namespace

TEST_F(CloudClientInterfaceTest, InitKeepsAServerItCanHold)
{
    // Both refusals leave the address from SetUp in place, which the call after them proves by
    // reaching the server. A text of 256 characters is one too long.
    EXPECT_EQ(ZKCloudClient_Init(nullptr, server.port(), 0), -100);
    EXPECT_EQ(ZKCloudClient_Init(std::string(256, 'h').c_str(), 1, 0), -100);
    EXPECT_EQ(ZKCloudClient_UserCheckValid("anna"), 1) << "a refused Init leaves the server as it was";

    // An empty text is accepted and does replace the address; the failure comes only with the next
    // operation, as -30.
    EXPECT_EQ(ZKCloudClient_Init("", server.port(), 0), 1);
    EXPECT_EQ(ZKCloudClient_UserCheckValid("anna"), -30);
    // 255 characters fit (no call follows: that name would be looked up).
    EXPECT_EQ(ZKCloudClient_Init(std::string(255, 'h').c_str(), server.port(), 0), 1);
    // With port 40000, for example, the argument is 105536, and its low 16 bits are 40000 again.
    EXPECT_EQ(ZKCloudClient_Init("127.0.0.1", server.port() + 65536, 0), 1);
    EXPECT_EQ(ZKCloudClient_UserCheckValid("anna"), 1) << "only the port's low 16 bits count";
    // Three checks were made, but the one with the empty server text never reached the server.
    EXPECT_EQ(requests().size(), 2u);
}

// The results of the calls are ignored, because no reply is scripted on the second server. What
// counts is where each request arrives.
TEST_F(CloudClientInterfaceTest, SecondInitMovesEveryLaterCall)
{
    CloudTestServer other;
    ASSERT_TRUE(other.start());
    ASSERT_EQ(ZKCloudClient_Init("127.0.0.1", other.port(), 0), 1);
    OutArguments out;
    for (const ClientCall &c : everyOperation(&out))
        c.call();
    EXPECT_TRUE(other.waitUntilIdle(10000));
    // One request for each entry of everyOperation(); an operation added there raises this number.
    EXPECT_EQ(other.requests().size(), 12u);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(CloudClientInterfaceTest, InitsThirdArgumentChangesNothing)
{
    // Zero, a small number, a negative one and the largest 16-bit value: one request each, and all
    // four must carry the same message code and body.
    const int32_t spares[] = {0, 7, -1, 65535};
    for (int32_t spare : spares) {
        SCOPED_TRACE(spare);
        ASSERT_EQ(ZKCloudClient_Init("127.0.0.1", server.port(), spare), 1);
        EXPECT_EQ(ZKCloudClient_UserCheckValid("anna"), 1);
    }
    const auto all = requests();
    ASSERT_EQ(all.size(), 4u);
    for (const RecordedRequest &r : all) {
        EXPECT_EQ(r.header.MsgCode, all[0].header.MsgCode);
        EXPECT_EQ(r.body, all[0].body);
    }
}

TEST_F(CloudClientInterfaceTest, SpareArgumentsMayBeNull)
{
    ReplyScript state;
    // The two operations answer differently: the single state is the return value itself, here 1,
    // while the list returns 0 for success and puts the state character into the caller's byte.
    state.body = "**1";
    server.setReply(5020, state);
    ReplyScript states;
    states.body = "SN1**0 ";
    server.setReply(5160, states);

    char serial[] = "SN1";
    EXPECT_EQ(ZKCloudClient_GetDeviceState(serial, nullptr, nullptr), 1);
    const char *serials[] = {"SN1"};
    // A start value that is no state, so the '0' below can only come from the reply.
    char answer = 'z';
    EXPECT_EQ(ZKCloudClient_GetDevicesState(serials, 1, &answer, nullptr, nullptr), 0);
    EXPECT_EQ(answer, '0');
}

// A null text or record is refused before anything is sent.
TEST_F(CloudClientInterfaceTest, NullArgumentsAreRefusedBeforeAnyConnection)
{
    OutArguments out;
    UserInfo device;
    std::memset(&device, 0, sizeof(device));
    DB_DevInfo_t record;
    std::memset(&record, 0, sizeof(record));
    char *list = reinterpret_cast<char *>(out.devices);
    // One good serial before the null: the whole call must be refused, with no state written for
    // the first one either.
    const char *withNull[] = {"SN1", nullptr};
    const char *serials[] = {"SN1", "SN2"};
    // Apart from the spare arguments, each call has exactly one null, so a -100 can be traced to
    // that argument. The lambdas may capture by reference because they run inside this test.
    const ClientCall calls[] = {
        {"register user", [] { return ZKCloudClient_UserRegister(nullptr, "pw", "a@b"); }},
        {"register email", [] { return ZKCloudClient_UserRegister("anna", "pw", nullptr); }},
        {"check", [] { return ZKCloudClient_UserCheckValid(nullptr); }},
        {"change password", [] { return ZKCloudClient_ChangePsw("anna", nullptr, "new"); }},
        {"restore password", [] { return ZKCloudClient_RestorePsw("anna", nullptr); }},
        {"device list", [] { return ZKCloudClient_GetDeviceByUserName(nullptr, "anna", "pw"); }},
        {"device list password", [&] { return ZKCloudClient_GetDeviceByUserName(list, "anna", nullptr); }},
        {"add device", [&] { return ZKCloudClient_AddDevice("anna", nullptr, record); }},
        {"change device record", [] { return ZKCloudClient_ChangeDevInfo(nullptr, "anna", "pw"); }},
        {"change device user", [&] { return ZKCloudClient_ChangeDevInfo(&device, nullptr, "pw"); }},
        {"delete serial", [] { return ZKCloudClient_DeleteDevice(nullptr, "anna", "pw"); }},
        {"copy destination", [] { return ZKCloudClient_CopyDeviceInfo("SN1", "anna", nullptr, "Hall"); }},
        {"copy name", [] { return ZKCloudClient_CopyDeviceInfo("SN1", "anna", "bert", nullptr); }},
        {"state", [] { return ZKCloudClient_GetDeviceState(nullptr, nullptr, nullptr); }},
        {"states serials", [&] { return ZKCloudClient_GetDevicesState(nullptr, 2, out.states, nullptr, nullptr); }},
        {"states one serial", [&] { return ZKCloudClient_GetDevicesState(withNull, 2, out.states, nullptr, nullptr); }},
        {"states bytes", [&] { return ZKCloudClient_GetDevicesState(serials, 2, nullptr, nullptr, nullptr); }},
        {"update record", [&] { return ZKCloudClient_TestUpdate(nullptr, out.pictures, 2); }},
        {"update pictures", [&] { return ZKCloudClient_TestUpdate(&out.application, nullptr, 2); }},
    };
    for (const ClientCall &c : calls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), -100);
    }
    EXPECT_TRUE(out.untouched());
    EXPECT_TRUE(server.waitUntilIdle(10000));
    EXPECT_EQ(server.connections(), 0);
}

// An empty server text fails the name step without a lookup; the failed handshake ends every
// operation before anything is written.
TEST_F(CloudClientInterfaceTest, EmptyServerAnswersMinus30Everywhere)
{
    // Undoes the address set by SetUp, which leads to the same answers as in a process that never
    // called Init.
    ASSERT_EQ(ZKCloudClient_Init("", server.port(), 0), 1);
    OutArguments out;
    for (const ClientCall &c : everyOperation(&out)) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), -30);
    }
    EXPECT_TRUE(out.untouched());
    EXPECT_TRUE(server.waitUntilIdle(10000));
    EXPECT_EQ(server.connections(), 0);
}

// Needs no server, hence no fixture: it reads the symbol table of the library file.
TEST(CloudClientLibraryTest, ExportsOnlyTheInterface)
{
    const std::string path = libraryPath();
    ASSERT_FALSE(path.empty());
    // Makes sure the path is the shared library's; the symbols of another file would say nothing
    // about it.
    ASSERT_NE(path.find("libCumulet"), std::string::npos) << path;

    std::istringstream symbols(run("nm -D --defined-only --format=posix '" + path + "'"));
    std::set<std::string> exported;
    std::string line;
    // In this format a line starts with the symbol's name, followed by a space and its type, so
    // the text before the first space is kept.
    while (std::getline(symbols, line))
        if (!line.empty())
            exported.insert(line.substr(0, line.find(' ')));
    const std::set<std::string> expected = {
        "ZKCloudClient_Init",          "ZKCloudClient_UserRegister",        "ZKCloudClient_UserCheckValid",
        "ZKCloudClient_ChangePsw",     "ZKCloudClient_RestorePsw",          "ZKCloudClient_GetDeviceByUserName",
        "ZKCloudClient_AddDevice",     "ZKCloudClient_ChangeDevInfo",       "ZKCloudClient_DeleteDevice",
        "ZKCloudClient_CopyDeviceInfo", "ZKCloudClient_GetDeviceState",     "ZKCloudClient_GetDevicesState",
        "ZKCloudClient_TestUpdate",    "g_manager",
    };
    // Comparing whole sets catches a lost export as well as an extra one. The list holds thirteen
    // functions and the object g_manager; if nm printed nothing, the empty set fails here too.
    EXPECT_EQ(exported, expected);
}

// It links the C++ runtime and TinyXML: no Qt, and nothing of the program's own folder.
TEST(CloudClientLibraryTest, NeedsNoQtAndNoLibraryOfTheProject)
{
    const std::string path = libraryPath();
    ASSERT_FALSE(path.empty());
    // The test's environment has to name the folder of the program's own libraries; without it the
    // test fails instead of skipping the folder check.
    const char *binDir = std::getenv("TARVIK_BIN_DIR");
    ASSERT_NE(binDir, nullptr);

    std::istringstream dynamic(run("readelf -d -W '" + path + "'"));
    std::vector<std::string> needed;
    std::string line;
    while (std::getline(dynamic, line)) {
        if (line.find("(NEEDED)") == std::string::npos)
            continue;
        // The name stands in brackets: a line ending in [libm.so.6] yields libm.so.6. Only direct
        // dependencies are listed, not those of the libraries named.
        const size_t open = line.find('['), close = line.find(']');
        if (open != std::string::npos && close > open)
            needed.push_back(line.substr(open + 1, close - open - 1));
    }
    // With an empty list the loop below would pass without having looked at a single name.
    ASSERT_FALSE(needed.empty());
    EXPECT_NE(std::find_if(needed.begin(), needed.end(),
                           [](const std::string &n) { return n.rfind("libtinyxml", 0) == 0; }),
              needed.end());
    for (const std::string &name : needed) {
        SCOPED_TRACE(name);
        EXPECT_EQ(name.find("Qt"), std::string::npos);
        struct stat s;
        // stat succeeds only if the folder holds a file of that name, so a needed library found
        // there makes the test fail.
        EXPECT_NE(::stat((std::string(binDir) + "/" + name).c_str(), &s), 0) << "a library of the project";
    }
}
