// The text helpers: Blowfish hex under the two keys, security codes, Base64 and the scramble of
// local-list passwords.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "CfgoraHelpers.h"

namespace {

struct KeyPair {
    unsigned char account[8];
    unsigned char password[8];
};

const KeyPair kZero = {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}};
const KeyPair kOnes = {{0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11},
                       {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};

void useKeys(const KeyPair &keys)
{
    Cfgora_SetSecurityCodeKeys(keys.account, keys.password);
}

std::string encrypt(const std::string &text, bool accountKey)
{
    std::string out;
    EXPECT_TRUE(EncryptString(text, out, accountKey));
    return out;
}

struct Freed {
    void operator()(void *p) const { std::free(p); }
};
using CText = std::unique_ptr<char, Freed>;
using CBytes = std::unique_ptr<unsigned char, Freed>;

class CfgoraSecurityCodeTest : public ::testing::Test
{
protected:
    void SetUp() override { useKeys(kOnes); }
};

TEST_F(CfgoraSecurityCodeTest, EncipheringMatchesThePublishedBlowfishVectors)
{
    struct Vector {
        const char *name;
        KeyPair keys;
        std::string text;
        bool accountKey;
        const char *firstBlock;
    };
    const Vector vectors[] = {
        {"empty text, all-zero key", kZero, "", true, "4EF997456198DD78"},
        {"empty text, all-zero password key", kZero, "", false, "4EF997456198DD78"},
        {"key and text 11..11", kOnes, std::string(8, '\x11'), true, "2466DD878B963C9D"},
        {"key FEDCBA9876543210, text 0123456789ABCDEF", kOnes, "\x01\x23\x45\x67\x89\xAB\xCD\xEF", false,
         "0ACEAB0FC6A0A28D"},
    };
    for (const Vector &v : vectors) {
        SCOPED_TRACE(v.name);
        useKeys(v.keys);
        const std::string hex = encrypt(v.text, v.accountKey);
        EXPECT_EQ(hex.substr(0, 16), v.firstBlock);
        std::string back = "left over";
        EXPECT_TRUE(DecryptString(hex, back, v.accountKey));
        EXPECT_EQ(back, v.text);
    }
    useKeys(kZero);
    EXPECT_EQ(encrypt("", true), "4EF997456198DD78");
}

TEST_F(CfgoraSecurityCodeTest, EncryptedTextIsWholeBlocksAppendedToTheOutput)
{
    const struct {
        std::string text;
        size_t hexLength;
    } cases[] = {{"", 16}, {"1234567", 16}, {"12345678", 32}, {"123456789012345", 32}, {"1234567890123456", 48}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(encrypt(c.text, true).size(), c.hexLength);
    }
    // Only the text up to its first zero counts.
    EXPECT_EQ(encrypt(std::string("abc\0def", 7), true), encrypt("abc", true));

    std::string out = "KEEP";
    EncryptString("first", out, true);
    EncryptString("second", out, false);
    EXPECT_EQ(out, "KEEP" + encrypt("first", true) + encrypt("second", false));
    // The two keys give different texts.
    EXPECT_NE(encrypt("first", true), encrypt("first", false));
}

TEST_F(CfgoraSecurityCodeTest, DecryptingRefusesAnythingButUpperCaseWholeBlocks)
{
    const std::string good = encrypt("admin", true);
    std::string lower = good;
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_NE(lower, good);
    const struct {
        const char *name;
        std::string hex;
    } refused[] = {
        {"lower case", lower},
        {"24 hex characters", good + "00000000"},
        {"odd length", good.substr(0, 15)},
        {"a character outside the digits", good.substr(0, 15) + "G"},
        {"a zero inside", good.substr(0, 8) + std::string(1, '\0') + good.substr(9)},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        std::string out = "untouched";
        EXPECT_FALSE(DecryptString(c.hex, out, true));
        EXPECT_EQ(out, "untouched");
        char buffer[64] = "untouched";
        EXPECT_FALSE(BlowfishDecrypt(c.hex.c_str(), buffer, true));
        EXPECT_STREQ(buffer, "untouched");
    }

    std::string out = "replaced";
    EXPECT_TRUE(DecryptString("", out, true));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(DecryptString(good, out, true));
    EXPECT_EQ(out, "admin");
    // The other key deciphers to something else.
    EXPECT_TRUE(DecryptString(good, out, false));
    EXPECT_NE(out, "admin");
}

TEST_F(CfgoraSecurityCodeTest, BufferHelpersCopyTheTextWithItsTerminator)
{
    char hex[64];
    std::memset(hex, 'x', sizeof(hex));
    ASSERT_TRUE(BlowfishEncrypt("operator1", hex, false));
    EXPECT_EQ(std::strlen(hex), 32u);
    EXPECT_EQ(hex, encrypt("operator1", false));
    char text[64];
    std::memset(text, 'x', sizeof(text));
    ASSERT_TRUE(BlowfishDecrypt(hex, text, false));
    EXPECT_STREQ(text, "operator1");

    CSCHelper helper;
    char viaHelper[64];
    ASSERT_TRUE(helper.Encrypt("operator1", viaHelper));
    EXPECT_EQ(std::string(viaHelper), encrypt("operator1", true));
    ASSERT_TRUE(helper.Decrypt(viaHelper, text));
    EXPECT_STREQ(text, "operator1");
    EXPECT_FALSE(helper.Decrypt("not hex", text));
    EXPECT_STREQ(text, "operator1");
}

TEST_F(CfgoraSecurityCodeTest, SecurityCodesHoldAccountAndPassword)
{
    struct Case {
        const char *name;
        const char *account;
        const char *password;
        size_t length;
        bool readsBack;
    };
    const Case cases[] = {
        {"7 and 7 characters", "admin12", "pass123", 32, true},
        {"empty account and password", "", "", 32, true},
        {"null account and password", nullptr, nullptr, 32, true},
        {"9-character password", "admin", "123456789", 48, false},
        {"10-character account", "supervisor", "1234", 48, false},
        {"15 and 15 characters", "abcdefghijklmno", "ABCDEFGHIJKLMNO", 64, false},
        {"16-character account", "abcdefghijklmnop", "1", 0, false},
        {"16-character password", "a", "ABCDEFGHIJKLMNOP", 0, false},
    };
    CSCHelper helper;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string code = helper.MakeSecurityCode(c.account, c.password);
        EXPECT_EQ(code.size(), c.length);
        if (code.empty())
            continue;
        EXPECT_EQ(code.substr(0, 16), encrypt(c.account ? c.account : "", true).substr(0, 16));
        std::string account = "before", password = "before";
        EXPECT_TRUE(helper.GetAccountFromCode(code.c_str(), account, password));
        const std::string wantAccount = c.account ? c.account : "";
        const std::string wantPassword = c.password ? c.password : "";
        EXPECT_EQ(account == wantAccount && password == wantPassword, c.readsBack) << account << " / " << password;
    }

    const std::string code = helper.MakeSecurityCode("admin", "1234");
    std::string account = "before", password = "before";
    EXPECT_FALSE(helper.GetAccountFromCode(code.substr(0, 16).c_str(), account, password));
    EXPECT_FALSE(helper.GetAccountFromCode(nullptr, account, password));
    EXPECT_EQ(account, "before");
    EXPECT_EQ(password, "before");
    // A password part that does not decipher leaves the password as it was.
    EXPECT_TRUE(helper.GetAccountFromCode((code.substr(0, 16) + "0123").c_str(), account, password));
    EXPECT_EQ(account, "admin");
    EXPECT_EQ(password, "before");
}

TEST_F(CfgoraSecurityCodeTest, CodesReadBackOnlyUnderThePairThatMadeThem)
{
    CSCHelper helper;
    const std::string code = helper.MakeSecurityCode("admin", "1234");
    useKeys(kZero);
    EXPECT_NE(helper.MakeSecurityCode("admin", "1234"), code);
    std::string account, password;
    ASSERT_TRUE(helper.GetAccountFromCode(code.c_str(), account, password));
    EXPECT_NE(account, "admin");
    EXPECT_NE(password, "1234");
    useKeys(kOnes);
    ASSERT_TRUE(helper.GetAccountFromCode(code.c_str(), account, password));
    EXPECT_EQ(account, "admin");
    EXPECT_EQ(password, "1234");
}

TEST_F(CfgoraSecurityCodeTest, Base64FollowsRfc4648)
{
    const struct {
        std::string data;
        const char *text;
    } vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xFF\x10", 3), "AP8Q"},
    };
    for (const auto &v : vectors) {
        SCOPED_TRACE(v.text);
        CText text(base64_encode(reinterpret_cast<const unsigned char *>(v.data.data()), static_cast<int>(v.data.size())));
        ASSERT_TRUE(text);
        EXPECT_STREQ(text.get(), v.text);
        const int length = static_cast<int>(std::strlen(v.text));
        CBytes bytes(base64_decode(v.text, length));
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes.get()), v.data.size()), v.data);
        // The data is followed by a zero.
        EXPECT_EQ(bytes.get()[v.data.size()], 0);
    }
    // Only the given length is read.
    CBytes prefix(base64_decode("Zm9vYmFy", 4));
    ASSERT_TRUE(prefix);
    EXPECT_STREQ(reinterpret_cast<char *>(prefix.get()), "foo");
}

TEST_F(CfgoraSecurityCodeTest, Base64RefusesTextThatIsNotCanonical)
{
    const char *refused[] = {
        "Zg=", "Zm9", "Z", "Zg==Zg==", "Zh==", "Zm9=", "Zm9v!A==", "Zm 9", " Zm9v", "Z===", "====", "Zm9v\n",
    };
    for (const char *text : refused) {
        SCOPED_TRACE(text);
        EXPECT_EQ(base64_decode(text, static_cast<int>(std::strlen(text))), nullptr);
    }
    EXPECT_EQ(base64_decode(nullptr, 4), nullptr);
    EXPECT_EQ(base64_decode("Zm9v", -4), nullptr);
    EXPECT_EQ(base64_encode(nullptr, 3), nullptr);
}

TEST_F(CfgoraSecurityCodeTest, DecodingTheScrambleExchangesTheTwoPositionsBack)
{
    // "admin" is "YWRtaW4="; with its characters at 1 and 2 exchanged, "YRWtaW4=".
    char swapped[] = "0102YRWtaW4=";
    CText clear(decodePassword(swapped));
    ASSERT_TRUE(clear);
    EXPECT_STREQ(clear.get(), "admin");

    char beyond[] = "9902YWRtaW4xMjM0";   // a 12-character text: position 99 lies beyond it
    char farJ[] = "0112YWRtaW4xMjM0";     // 12 is beyond too
    char noText[] = "0102";
    char letters[] = "0a02YWRtaW4=";
    char negative[] = "-102YWRtaW4=";
    char broken[] = "0107YWRtaW4=";       // exchanged back it is no Base64 text
    for (char *text : {beyond, farJ, noText, letters, negative, broken}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(decodePassword(text), nullptr);
    }
    char firstTwo[] = "0001WYRtaW4=";
    CText atStart(decodePassword(firstTwo));
    ASSERT_TRUE(atStart);
    EXPECT_STREQ(atStart.get(), "admin");
    EXPECT_EQ(decodePassword(nullptr), nullptr);
}

TEST_F(CfgoraSecurityCodeTest, ScrambledPasswordsDecodeBack)
{
    char empty[] = "";
    EXPECT_EQ(encodePassword(empty), nullptr);
    EXPECT_EQ(encodePassword(nullptr), nullptr);

    // Every character of its Base64 text is the same: the scramble still ends.
    char sameCharacters[] = "\xFF\xFF\xFF";
    CText same(encodePassword(sameCharacters));
    ASSERT_TRUE(same);
    EXPECT_STREQ(same.get(), "0001////");
    CText sameBack(decodePassword(same.get()));
    ASSERT_TRUE(sameBack);
    EXPECT_STREQ(sameBack.get(), sameCharacters);

    const std::string longPassword(80, 'q');
    for (std::string password : {std::string("a"), std::string("admin"), std::string("Pa55 w0rd!"), longPassword}) {
        for (int round = 0; round < 50; ++round) {
            SCOPED_TRACE(password);
            CText scrambled(encodePassword(&password[0]));
            ASSERT_TRUE(scrambled);
            CText plain(base64_encode(reinterpret_cast<const unsigned char *>(password.data()),
                                      static_cast<int>(password.size())));
            ASSERT_EQ(std::strlen(scrambled.get()), 4 + std::strlen(plain.get()));
            const std::string b = scrambled.get() + 4;
            EXPECT_NE(b, plain.get());
            CText back(decodePassword(scrambled.get()));
            ASSERT_TRUE(back);
            EXPECT_EQ(std::string(back.get()), password);
        }
    }
}

TEST_F(CfgoraSecurityCodeTest, ScramblingLeavesTheCallersRandomSequence)
{
    std::srand(1234);
    const int first = std::rand(), second = std::rand();
    std::srand(1234);
    char password[] = "admin";
    std::free(encodePassword(password));
    EXPECT_EQ(std::rand(), first);
    std::free(encodePassword(password));
    EXPECT_EQ(std::rand(), second);
}

} // namespace
