// IPv6 address texts to the fixed hexadecimal form, and the shared prefix of two forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "facade/CGlobalLogic.h"

namespace {

struct Ipv6Case
{
    const char *text;
    const char *hex;        // expected form, null when refused
    const char *diagnostic; // the line written for a refusal
};

// Gives back the filled buffer when the call reports success and the captured console line when it
// reports a refusal, so a case compares one string either way. The raw return value goes out
// through result.
std::string hexOf(const char *text, int *result)
{
    // The buffer starts as 63 'x' characters and a terminator. Were the 32 digits left
    // unterminated, the string built from it would carry trailing 'x' and fail the comparison
    // instead of reading past the array.
    char out[64];
    std::memset(out, 'x', sizeof out);
    out[63] = '\0';
    std::string input(text);
    testing::internal::CaptureStdout();
    *result = CGlobalLogic::GetIPv6String(out, input.data());
    const std::string printed = testing::internal::GetCapturedStdout();
    return *result ? std::string(out) : printed;
}

TEST(Ipv6TextTest, TextsGiveTheirHexadecimalFormOrAreRefusedWithTheirReason)
{
    // A double colon stands for as many zero groups as are missing from eight:
    // 2001:db8::8:800:200c:417a has six groups, so two zero groups go between 0db8 and 0008.
    // Groups are padded to four digits and letters come out in lower case.
    const Ipv6Case cases[] = {
        {"fe80::1", "fe800000000000000000000000000001", nullptr},
        {"::1", "00000000000000000000000000000001", nullptr},
        {"1::", "00010000000000000000000000000000", nullptr},
        {"1:2:3:4:5:6:7:8", "00010002000300040005000600070008", nullptr},
        {"FE80::ABCD", "fe80000000000000000000000000abcd", nullptr},
        {"2001:db8::8:800:200c:417a", "20010db80000000000080800200c417a", nullptr},
        {"1:2:3:4:5:6:7", nullptr, "Invalid ipv6 addr [1:2:3:4:5:6:7] format!"},
        {"1::2::3", nullptr, "Invalid ipv6 addr[1::2::3],:: appears once!"},
        {":1:2:3:4:5:6:7", nullptr, "Invalid ipv6 addr[:1:2:3:4:5:6:7]!"},
        {"1:2:3:4:5:6:7:", nullptr, "Invalid ipv6 addr[1:2:3:4:5:6:7:]!"},
        {"12345::1", nullptr, "Invalid ipv6 addr[12345::1], every 2Bytes not more than 4 chars!"},
        {"fe80::g", nullptr, "Invalid ipv6 addr[fe80::g]!"},
        {"fe80 ::1", nullptr, "Invalid ipv6 addr[fe80 ::1]!"},
        {"::", nullptr, "Invalid ipv6 addr[::]!"},
        // Longer than eight full groups, or more groups than an address has.
        {"1:2:3:4:5:6:7:8:9", nullptr, "Invalid ipv6 addr [1:2:3:4:5:6:7:8:9] format!"},
        {"1:2:3:4::5:6:7:8", nullptr, "Invalid ipv6 addr [1:2:3:4::5:6:7:8] format!"},
        {"0001:0002:0003:0004:0005:0006:0007:00008", nullptr,
         "Invalid ipv6 addr[0001:0002:0003:0004:0005:0006:0007:00008]!"},
    };
    for (const Ipv6Case &c : cases) {
        int result = 0;
        const std::string got = hexOf(c.text, &result);
        if (c.hex) {
            EXPECT_EQ(result, 1) << c.text;
            EXPECT_EQ(got, c.hex) << c.text;
        } else {
            EXPECT_EQ(result, 0) << c.text;
            // The diagnostic ends with a line feed, and the exact match also shows that nothing
            // else was printed.
            EXPECT_EQ(got, std::string(c.diagnostic) + "\n") << c.text;
        }
    }
}

TEST(Ipv6TextTest, RefusedTextLeavesTheResultBufferUntouched)
{
    char out[64];
    std::memset(out, 'x', sizeof out);
    char text[] = "not:an:address";
    testing::internal::CaptureStdout();
    EXPECT_EQ(CGlobalLogic::GetIPv6String(out, text), 0);
    testing::internal::GetCapturedStdout();
    // Looks at the whole array, so groups written before the error was found would be noticed.
    for (char c : out)
        ASSERT_EQ(c, 'x');
}

TEST(Ipv6TextTest, SharedPrefixCountsEqualLeadingBits)
{
    struct PrefixCase
    {
        const char *a;
        const char *b;
        int prefix;
    };
    // The third pair shares 2001, which is 16 bits, then has 1 against 0, binary 0001 against
    // 0000, which adds three more: 19. In the second pair the next digit 8 is 1000, so nothing is
    // added.
    const PrefixCase cases[] = {
        {"fe800000000000000000000000000001", "fe800000000000000000000000000001", 128},
        {"20018000000000000000000000000000", "20010000000000000000000000000000", 16},
        {"20011000000000000000000000000000", "20010000000000000000000000000000", 19},
        {"f0000000000000000000000000000000", "00000000000000000000000000000000", 0},
        {"fe80", "fe80abcd", 16}, // only the common length is compared
    };
    for (const PrefixCase &c : cases) {
        std::string a(c.a), b(c.b);
        EXPECT_EQ(CGlobalLogic::GetMaxSubnetPrefix(a.data(), b.data()), c.prefix) << c.a << " " << c.b;
    }
}

} // namespace
