#include "platform/common/cipher/CBlowFish.h"
#include "platform/common/cipher/Md5.h"
#include "platform/common/cipher/StringCipher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> fromHex(const std::string &hex)
{
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string toHex(const unsigned char *data, std::size_t n)
{
    std::string out(2 * n, '\0');
    SC_TO_DC(reinterpret_cast<const char *>(data), out.data(), static_cast<int>(n));
    return out;
}

// Restores the default key after tests that change it.
struct DefaultKey
{
    DefaultKey() { SetStringCipherKey(DefaultStringCipherKey()); }
    ~DefaultKey() { SetStringCipherKey(DefaultStringCipherKey()); }
};

} // namespace

TEST(BlowFish, PublishedEcbVectors)
{
    struct Case { const char *key, *plain, *cipher; };
    const Case cases[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        auto key = fromHex(c.key);
        const auto plain = fromHex(c.plain);
        CBlowFish bf(key.data(), key.size(), CBlowFish::SBlock(0, 0));
        unsigned char out[8] = {};
        bf.Encrypt(plain.data(), out, 8, CBlowFish::ECB);
        EXPECT_EQ(toHex(out, 8), c.cipher);
        unsigned char back[8] = {};
        bf.Decrypt(out, back, 8, CBlowFish::ECB);
        EXPECT_EQ(toHex(back, 8), c.plain);
    }
}

TEST(BlowFish, ChainedModesStartFromTheChainBlockOnEveryCall)
{
    auto key = fromHex("0123456789ABCDEFF0E1D2C3B4A59687");
    CBlowFish bf(key.data(), key.size(), CBlowFish::SBlock(0xFEDCBA98, 0x76543210));
    unsigned char plain[32] = "7654321 Now is the time for ";
    unsigned char cbc[32] = {};
    bf.Encrypt(plain, cbc, 32, CBlowFish::CBC);
    EXPECT_EQ(toHex(cbc, 32), "6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC");
    unsigned char again[32] = {};
    bf.Encrypt(plain, again, 32, CBlowFish::CBC);
    EXPECT_EQ(0, std::memcmp(cbc, again, 32));

    for (int mode : {CBlowFish::CBC, CBlowFish::CFB}) {
        unsigned char cipher[32] = {}, back[32] = {};
        bf.Encrypt(plain, cipher, 32, mode);
        bf.Decrypt(cipher, back, 32, mode);
        EXPECT_EQ(0, std::memcmp(plain, back, 32)) << "mode " << mode;
    }
}

TEST(BlowFish, LengthsThatAreNoMultipleOfEightLeaveTheOutputAlone)
{
    unsigned char key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    CBlowFish bf(key, 8);
    const unsigned char in[16] = {9};
    for (unsigned long length : {0ul, 7ul, 12ul}) {
        unsigned char out[16];
        std::memset(out, 0xAB, sizeof out);
        bf.Encrypt(in, out, length, CBlowFish::ECB);
        bf.Decrypt(in, out, length, CBlowFish::ECB);
        for (unsigned char b : out)
            ASSERT_EQ(b, 0xAB) << "length " << length;
    }
}

TEST(BlowFish, KeysBeyondFiftySixBytesAreCut)
{
    std::vector<unsigned char> longKey(72), cutKey(56);
    for (std::size_t i = 0; i < longKey.size(); ++i)
        longKey[i] = static_cast<unsigned char>(i * 7 + 1);
    std::copy(longKey.begin(), longKey.begin() + 56, cutKey.begin());
    CBlowFish a(longKey.data(), longKey.size()), b(cutKey.data(), cutKey.size());
    const unsigned char in[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    unsigned char outA[8], outB[8];
    a.Encrypt(in, outA, 8);
    b.Encrypt(in, outB, 8);
    EXPECT_EQ(toHex(outA, 8), toHex(outB, 8));
}

TEST(HexText, ConvertsBothWaysAndRefusesWhatIsNotUpperCaseHex)
{
    const char bytes[] = {0x00, 0x1F, static_cast<char>(0xA0), static_cast<char>(0xFF)};
    char text[9] = {};
    EXPECT_EQ(SC_TO_DC(bytes, text, 4), 1);
    EXPECT_STREQ(text, "001FA0FF");
    char back[4] = {};
    ASSERT_TRUE(DC_TO_SC(text, back));
    EXPECT_EQ(0, std::memcmp(bytes, back, 4));

    for (const char *bad : {"001fa0ff", "ABC", "AB CD", "0G", "+1"}) {
        char out[8] = {};
        EXPECT_FALSE(DC_TO_SC(bad, out)) << bad;
    }
}

TEST(StringCipher, LengthsFollowTheZeroBlockPadding)
{
    DefaultKey keep;
    struct Case { std::size_t length; std::size_t hexLength; };
    for (const Case c : {Case{0, 16}, Case{1, 16}, Case{7, 16}, Case{8, 32}, Case{15, 32}, Case{16, 48}, Case{95, 192}}) {
        const std::string text(c.length, 'p');
        char hex[256] = {};
        ASSERT_TRUE(EncryptStringEX(text.c_str(), hex)) << c.length;
        EXPECT_EQ(std::strlen(hex), c.hexLength) << c.length;
        char plain[256] = {};
        ASSERT_TRUE(DecryptStringEX(hex, plain)) << c.length;
        EXPECT_EQ(std::string(plain), text);
    }
}

TEST(StringCipher, RefusesTextsTooLongToReadBackInsteadOfOverrunning)
{
    DefaultKey keep;
    for (std::size_t length : {96u, 119u, 120u, 300u}) {
        const std::string text(length, 'x');
        char hex[1024];
        std::memset(hex, 0x5A, sizeof hex);
        EXPECT_FALSE(EncryptStringEX(text.c_str(), hex)) << length;
        EXPECT_EQ(hex[0], 0x5A);
    }
}

TEST(StringCipher, RefusesBadCipherTextAndLeavesTheOutputUntouched)
{
    DefaultKey keep;
    char good[256] = {};
    ASSERT_TRUE(EncryptStringEX("secret", good));
    std::string lower(good);
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string cases[] = {
        lower,                          // lower case
        std::string(good).substr(1),    // odd length
        std::string(good, 8) + " " + std::string(good + 9), // a blank
        std::string(24, 'A'),           // 12 bytes: no whole block
        std::string(208, 'A'),          // longer than 192 characters
    };
    for (const std::string &hex : cases) {
        char out[256];
        std::memset(out, 0x33, sizeof out);
        EXPECT_FALSE(DecryptStringEX(hex.c_str(), out)) << hex;
        EXPECT_EQ(out[0], 0x33);
    }
}

TEST(StringCipher, EdgeTextsDecipher)
{
    DefaultKey keep;
    char out[256] = {'x'};
    EXPECT_TRUE(DecryptStringEX("", out));
    EXPECT_STREQ(out, "");

    // Cipher bytes holding a zero byte are deciphered in full.
    unsigned char key[8];
    GetStringCipherKey(key);
    CBlowFish bf(key, 8);
    const unsigned char plain[16] = {'a', 'b', 'c', 0, 0, 0, 0, 0, 'd', 'e', 'f', 0, 0, 0, 0, 0};
    unsigned char cipher[16];
    for (int attempt = 0;; ++attempt) {
        unsigned char p[16];
        std::memcpy(p, plain, 16);
        p[7] = static_cast<unsigned char>(attempt);
        bf.Encrypt(p, cipher, 16);
        if (std::memchr(cipher, 0, 16))
            break;
        ASSERT_LT(attempt, 255);
    }
    char hex[33] = {};
    SC_TO_DC(reinterpret_cast<const char *>(cipher), hex, 16);
    ASSERT_TRUE(DecryptStringEX(hex, out));
    EXPECT_STREQ(out, "abc");

    // A forged text without a zero byte gives at most the caller's room.
    unsigned char full[96];
    std::memset(full, 'z', sizeof full);
    unsigned char fullCipher[96];
    bf.Encrypt(full, fullCipher, 96);
    char fullHex[193] = {};
    SC_TO_DC(reinterpret_cast<const char *>(fullCipher), fullHex, 96);
    char room[kStringCipherMaxText + 1 + 8];
    std::memset(room, 0x77, sizeof room);
    ASSERT_TRUE(DecryptStringEX(fullHex, room));
    EXPECT_EQ(std::strlen(room), kStringCipherMaxText);
    EXPECT_EQ(room[kStringCipherMaxText + 1], 0x77);
}

TEST(StringCipher, TheInstallationKeyDecidesTheCipherText)
{
    DefaultKey keep;
    char underDefault[256] = {};
    ASSERT_TRUE(EncryptStringEX("password", underDefault));
    const unsigned char other[8] = {'a', 'n', 'o', 't', 'h', 'e', 'r', '!'};
    SetStringCipherKey(other);
    char underOther[256] = {};
    ASSERT_TRUE(EncryptStringEX("password", underOther));
    EXPECT_STRNE(underDefault, underOther);
    char plain[256] = {};
    ASSERT_TRUE(DecryptStringEX(underOther, plain));
    EXPECT_STREQ(plain, "password");

    // The string functions are plain Blowfish ECB over the zero-padded text.
    CBlowFish bf(const_cast<unsigned char *>(other), 8);
    unsigned char padded[16] = {'p', 'a', 's', 's', 'w', 'o', 'r', 'd'};
    unsigned char cipher[16];
    bf.Encrypt(padded, cipher, 16);
    EXPECT_EQ(toHex(cipher, 16), underOther);
}

TEST(Md5, Rfc1321Suite)
{
    struct Case { const char *text, *digest; };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const Case &c : cases) {
        std::string text = c.text;
        unsigned char digest[16];
        md5_calc(digest, reinterpret_cast<unsigned char *>(text.data()), static_cast<unsigned int>(text.size()));
        EXPECT_EQ(toHex(digest, 16), c.digest) << c.text;

        // The same digest fed in uneven pieces, across the 64-byte block edges.
        MD5_CTX ctx;
        MD5Init(&ctx);
        for (std::size_t at = 0, step = 1; at < text.size(); at += step, step = step * 2 + 1) {
            const std::size_t n = std::min(step, text.size() - at);
            MD5Update(&ctx, reinterpret_cast<unsigned char *>(text.data()) + at, static_cast<unsigned int>(n));
        }
        unsigned char pieces[16];
        MD5Final(pieces, &ctx);
        EXPECT_EQ(toHex(pieces, 16), c.digest) << c.text;
        EXPECT_EQ(ctx.state[0], 0u); // cleared
    }
}

TEST(Md5, PasswordDigestTable)
{
    struct Case { const char *text, *digest; };
    const Case cases[] = {
        {"", "tlJwpbo6"},
        {"admin", "6QNMIQGe"},
        {"123456", "nTBCS19C"},
        {"answer one", "OeTH4kSD"},
        {"\xe5\xaf\x86\xe7\xa0\x81", "yOkS76I8"},
    };
    for (const Case &c : cases) {
        signed char out[9] = {};
        std::string text = c.text;
        MD5Encrypt(out, reinterpret_cast<unsigned char *>(text.data()));
        EXPECT_STREQ(reinterpret_cast<const char *>(out), c.digest) << c.text;
    }
    // The text ends at its first zero byte; the routine writes exactly 8 characters.
    unsigned char withTail[] = {'a', 'd', 'm', 'i', 'n', 0, 'x', 'y', 0};
    signed char out[12];
    std::memset(out, '#', sizeof out);
    MD5Encrypt(out, withTail);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(out), 8), "6QNMIQGe");
    EXPECT_EQ(out[8], '#');
}
