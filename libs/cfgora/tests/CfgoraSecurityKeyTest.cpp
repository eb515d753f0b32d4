// Where the security-code keys come from: each case is a fresh process (the probe), whose first
// helper call reads the config.ini of its application folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const char kPairA[] = "0123456789ABCDEF";
const char kPairB[] = "FEDCBA9876543210";
const char kPairC[] = "1111111111111111";
const char kPairD[] = "A5A5A5A5A5A5A5A5";

class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = ::testing::TempDir() + "cfgora-keys-XXXXXX";
        m_path = mkdtemp(&pattern[0]);
    }
    ~TempFolder() { fs::remove_all(m_path); }
    const std::string &path() const { return m_path; }
    void writeIni(const std::string &text) const { std::ofstream(m_path + "/config.ini") << text; }

private:
    std::string m_path;
};

struct Probe {
    std::string code;
    bool readsBack = false;
};

// Runs the probe with the environment prefix given ("env TARVIK_APP_DIR=... " or "env -u ...").
Probe runProbe(const std::string &program, const std::string &environment, const std::string &keys = std::string())
{
    const std::string command = environment + " '" + program + "' admin 1234 " + keys + " 2>/dev/null";
    Probe probe;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return probe;
    char line[256] = {};
    if (std::fgets(line, sizeof(line), pipe)) {
        const std::string text(line);
        const size_t space = text.find(' ');
        probe.code = text.substr(0, space);
        probe.readsBack = text.find("reads-back") != std::string::npos;
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return probe;
}

Probe inFolder(const TempFolder &folder, const std::string &keys = std::string())
{
    return runProbe(CFGORA_KEY_PROBE, "env TARVIK_APP_DIR='" + folder.path() + "'", keys);
}

std::string keysArgument(const char *account, const char *password)
{
    return std::string(account) + " " + password;
}

std::string ini(const std::string &account, const std::string &password)
{
    return "[General]\nlanguage=en\n\n[Cfgora]\nAccountKey=" + account + "\nPasswordKey=" + password + "\n";
}

TEST(CfgoraSecurityKeyTest, WithoutConfigTheBuiltInPairServesFromTheFirstCall)
{
    TempFolder empty;
    const Probe builtIn = inFolder(empty);
    ASSERT_EQ(builtIn.code.size(), 32u);
    EXPECT_TRUE(builtIn.readsBack);
    // The same on every installation.
    TempFolder other;
    EXPECT_EQ(inFolder(other).code, builtIn.code);
    other.writeIni("[General]\nlanguage=en\n");
    EXPECT_EQ(inFolder(other).code, builtIn.code);
}

TEST(CfgoraSecurityKeyTest, ConfigValuesReplaceTheKeysTheyName)
{
    TempFolder empty;
    const Probe builtIn = inFolder(empty);
    const Probe pairAB = inFolder(empty, keysArgument(kPairA, kPairB));
    ASSERT_EQ(pairAB.code.size(), 32u);
    ASSERT_NE(pairAB.code.substr(0, 16), builtIn.code.substr(0, 16));
    ASSERT_NE(pairAB.code.substr(16), builtIn.code.substr(16));
    const std::string builtInAccount = builtIn.code.substr(0, 16), builtInPassword = builtIn.code.substr(16);
    const std::string accountA = pairAB.code.substr(0, 16), passwordB = pairAB.code.substr(16);

    struct Case {
        const char *name;
        std::string ini;
        std::string code;
    };
    const Case cases[] = {
        {"both keys", ini(kPairA, kPairB), accountA + passwordB},
        {"lower-case digits", ini("0123456789abcdef", "fedcba9876543210"), accountA + passwordB},
        {"the account key alone", "[Cfgora]\nAccountKey=" + std::string(kPairA) + "\n", accountA + builtInPassword},
        {"15 digits", ini("0123456789ABCDE", kPairB), builtInAccount + passwordB},
        {"17 digits", ini(kPairA, "FEDCBA98765432100"), accountA + builtInPassword},
        {"a character that is no hex digit", ini("0123456789ABCDEG", "FEDCBA987654321x"), builtIn.code},
        {"empty values", ini("", ""), builtIn.code},
        {"keys of another group", "[Cipher]\nAccountKey=" + std::string(kPairA) + "\nPasswordKey=" + kPairB + "\n",
         builtIn.code},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.writeIni(c.ini);
        const Probe probe = inFolder(folder);
        EXPECT_EQ(probe.code, c.code);
        EXPECT_TRUE(probe.readsBack);
    }
}

TEST(CfgoraSecurityKeyTest, TheOverrideReplacesBothConfiguredKeys)
{
    TempFolder configured;
    configured.writeIni(ini(kPairA, kPairB));
    TempFolder empty;
    const Probe overridden = inFolder(configured, keysArgument(kPairC, kPairD));
    EXPECT_EQ(overridden.code, inFolder(empty, keysArgument(kPairC, kPairD)).code);
    EXPECT_NE(overridden.code, inFolder(configured).code);
    EXPECT_TRUE(overridden.readsBack);
}

TEST(CfgoraSecurityKeyTest, WithoutTheFolderSettingTheExecutablesFolderHoldsTheConfig)
{
    TempFolder empty;
    const Probe pairAB = inFolder(empty, keysArgument(kPairA, kPairB));
    TempFolder folder;
    const std::string copy = folder.path() + "/CfgoraKeyProbe";
    fs::copy_file(CFGORA_KEY_PROBE, copy);
    fs::permissions(copy, fs::perms::owner_all);
    folder.writeIni(ini(kPairA, kPairB));
    EXPECT_EQ(runProbe(copy, "env -u TARVIK_APP_DIR").code, pairAB.code);
}

} // namespace
