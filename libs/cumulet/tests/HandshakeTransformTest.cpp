// The handshake transform: which level and sub-transform a packet selects, what each one may
// touch, and the server's check against it.
#include "CEncryptPro.h"
#include "CumuletHandshake.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

ENCRYPT_PACKET randomPacket(std::mt19937 &random, int16_t level, int16_t variant)
{
    ENCRYPT_PACKET p;
    p.Type = cumulet::kPacketType;
    p.Echo = int32_t(random());
    p.Value = int32_t(random());
    for (char &b : p.Block)
        b = char(random() & 0xFF);
    p.Variant = variant;
    p.Level = level;
    p.Random = -7;
    return p;
}

bool samePacket(const ENCRYPT_PACKET &a, const ENCRYPT_PACKET &b)
{
    return a.Type == b.Type && a.Echo == b.Echo && a.Value == b.Value && std::memcmp(a.Block, b.Block, 8) == 0 &&
           a.Variant == b.Variant && a.Level == b.Level && a.Random == b.Random;
}

using LevelTransform = int (*)(ENCRYPT_PACKET *);

} // namespace

// The remainder of Level modulo 5 picks the level transform; a negative one picks none.
TEST(HandshakeTransformTest, LevelSelectsItsTransform)
{
    struct Case { int16_t level; LevelTransform expected; };
    const Case cases[] = {
        {0, Decode_Level_1}, {1, Decode_Level_2}, {2, Decode_Level_3}, {3, Decode_Level_4}, {4, Decode_Level_5},
        {7, Decode_Level_3}, {10, Decode_Level_1}, {31999, Decode_Level_5}, {-3, nullptr}, {-7, nullptr}, {-10, Decode_Level_1},
    };
    std::mt19937 random(17);
    for (const Case &c : cases) {
        for (int16_t variant : {0, 1, 2, 4, 29999}) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << " variant " << variant);
            const ENCRYPT_PACKET original = randomPacket(random, c.level, variant);
            ENCRYPT_PACKET expected = original;
            if (c.expected)
                EXPECT_EQ(c.expected(&expected), 0);
            ENCRYPT_PACKET got = original;
            ASSERT_EQ(CEncryptPro::Decode(&got), 0);
            EXPECT_EQ(got.Value, expected.Value);
            EXPECT_EQ(std::memcmp(got.Block, expected.Block, 8), 0);
            EXPECT_GE(got.Random, 0);
            EXPECT_LT(got.Random, cumulet::handshake::kRandomBound);
            if (!c.expected) {
                EXPECT_EQ(got.Value, original.Value);
                EXPECT_EQ(std::memcmp(got.Block, original.Block, 8), 0);
            }
        }
    }
}

TEST(HandshakeTransformTest, EachLevelTouchesOnlyItsOperand)
{
    std::mt19937 random(5);
    for (int16_t level = 0; level < 5; ++level) {
        for (int16_t variant = 0; variant < 3; ++variant) {
            SCOPED_TRACE(testing::Message() << "level " << level << " variant " << variant);
            int valueChanged = 0;
            int blockChanged = 0;
            for (int i = 0; i < 200; ++i) {
                const ENCRYPT_PACKET original = randomPacket(random, level, variant);
                ENCRYPT_PACKET p = original;
                ASSERT_EQ(CEncryptPro::Decode(&p), 0);
                EXPECT_EQ(p.Type, original.Type);
                EXPECT_EQ(p.Echo, original.Echo);
                EXPECT_EQ(p.Level, original.Level);
                EXPECT_EQ(p.Variant, original.Variant);
                valueChanged += p.Value != original.Value;
                blockChanged += std::memcmp(p.Block, original.Block, 8) != 0;
            }
            const bool value = level >= 2;
            const bool block = level <= 1 || level == 4;
            EXPECT_EQ(valueChanged > 100, value);
            EXPECT_EQ(valueChanged == 0, !value);
            EXPECT_EQ(blockChanged > 100, block);
            EXPECT_EQ(blockChanged == 0, !block);
        }
    }
}

TEST(HandshakeTransformTest, NegativeVariantLeavesTheFields)
{
    std::mt19937 random(9);
    for (int16_t level = 0; level < 5; ++level) {
        const ENCRYPT_PACKET original = randomPacket(random, level, -1);
        ENCRYPT_PACKET p = original;
        ASSERT_EQ(CEncryptPro::Decode(&p), 0);
        EXPECT_EQ(p.Value, original.Value) << level;
        EXPECT_EQ(std::memcmp(p.Block, original.Block, 8), 0) << level;
        EXPECT_NE(p.Random, original.Random);
    }
}

TEST(HandshakeTransformTest, RefusedPacketsStayUnchanged)
{
    std::mt19937 random(3);
    ENCRYPT_PACKET p = randomPacket(random, 2, 1);
    p.Type = 104;
    const ENCRYPT_PACKET original = p;
    EXPECT_EQ(CEncryptPro::Decode(&p), -1);
    EXPECT_TRUE(samePacket(p, original)) << "Random is not set either";

    EXPECT_EQ(CEncryptPro::Decode(nullptr, &p), -1);
    EXPECT_TRUE(samePacket(p, original));
}

// The reply form reads the packet as it travels: little-endian, 28 bytes.
TEST(HandshakeTransformTest, DecodeReadsTheReplyBytes)
{
    std::mt19937 random(11);
    const ENCRYPT_PACKET sent = randomPacket(random, 7, 2);
    char reply[64];
    std::memset(reply, 0x5A, sizeof(reply));
    cumulet::writePacket(reply, sent);
    EXPECT_EQ(reply[0], 103);
    EXPECT_EQ(reply[22], 7);

    ENCRYPT_PACKET fromReply;
    ASSERT_EQ(CEncryptPro::Decode(reply, &fromReply), 0);
    ENCRYPT_PACKET expected = sent;
    Decode_Level_3(&expected);
    EXPECT_EQ(fromReply.Echo, sent.Echo);
    EXPECT_EQ(fromReply.Value, expected.Value);
    EXPECT_EQ(std::memcmp(fromReply.Block, sent.Block, 8), 0);
}

TEST(HandshakeTransformTest, GeneratedLevelsKeepTheirBase)
{
    for (int base = ENCRYPT_LEVEL_0; base <= ENCRYPT_LEVEL_4; ++base) {
        SCOPED_TRACE(base);
        int16_t highest = 0;
        int wrong = 0;
        for (int i = 0; i < 100000; ++i) {
            const int16_t level = CEncryptPro::GenerateRandomLevel(Encrypt_Level(base));
            wrong += level < 0 || level % 5 != base;
            highest = std::max(highest, level);
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(highest, 5 * 1000) << "the level itself varies";
    }
}

TEST(HandshakeTransformTest, LevelOneGivesPrintableBytesLevelTwoAnyByte)
{
    std::mt19937 random(23);
    for (int16_t variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        int unprintable = 0;
        int zeroBytes = 0;
        for (int i = 0; i < 20000; ++i) {
            ENCRYPT_PACKET p = randomPacket(random, 0, variant);
            if (i % 4 == 0)
                std::memset(p.Block, 0, 8);
            ASSERT_EQ(CEncryptPro::Decode(&p), 0);
            for (char b : p.Block)
                unprintable += (b < '!' || b > '~');

            ENCRYPT_PACKET q = randomPacket(random, 1, variant);
            ASSERT_EQ(CEncryptPro::Decode(&q), 0);
            for (char b : q.Block)
                zeroBytes += b == 0;
        }
        EXPECT_EQ(unprintable, 0);
        EXPECT_GT(zeroBytes, 0);
    }
}

// The chained byte transforms build each byte on the one before it; the second level-2 one
// builds every byte on the block's last byte as it stands, so a change stays in its byte
// unless it is the last byte's.
TEST(HandshakeTransformTest, ByteTransformsReadWhatTheirRuleNames)
{
    using ByteTransform = void (*)(char *, int);
    const ByteTransform chained[] = {Level_1_Decode_Data1, Level_1_Decode_Data2, Level_1_Decode_Data3,
                                     Level_2_Decode_Data1, Level_2_Decode_Data3};
    std::mt19937 random(29);
    auto fill = [&](char *b) {
        for (int i = 0; i < 8; ++i)
            b[i] = char(random() & 0xFF);
    };
    for (int t = 0; t < 200; ++t) {
        char base[8];
        fill(base);
        char changed[8];
        std::memcpy(changed, base, 8);
        changed[3] = char(changed[3] ^ 0x41);

        for (ByteTransform f : chained) {
            char a[8], b[8];
            std::memcpy(a, base, 8);
            std::memcpy(b, changed, 8);
            f(a, 8);
            f(b, 8);
            ASSERT_EQ(std::memcmp(a, b, 3), 0) << "bytes before the change do not see it";
        }

        char a[8], b[8];
        std::memcpy(a, base, 8);
        std::memcpy(b, changed, 8);
        Level_2_Decode_Data2(a, 8);
        Level_2_Decode_Data2(b, 8);
        for (int i = 0; i < 8; ++i)
            if (i != 3)
                ASSERT_EQ(a[i], b[i]) << "byte " << i;

        // The last byte feeds byte 0 in every rule.
        std::memcpy(b, base, 8);
        b[7] = char(b[7] ^ 0x10);
        std::memcpy(a, base, 8);
        Level_2_Decode_Data2(a, 8);
        Level_2_Decode_Data2(b, 8);
        ASSERT_NE(std::memcmp(a, b, 7), 0);
    }
}

TEST(HandshakeTransformTest, MixedTransformsChooseByValueAndLastByte)
{
    std::mt19937 random(31);
    for (int i = 0; i < 2000; ++i) {
        int32_t value = int32_t(random());
        char block[8];
        for (char &b : block)
            b = char(random() & 0xFF);

        int32_t expectedValue = value;
        char expectedBlock[8];
        std::memcpy(expectedBlock, block, 8);
        using ValueTransform = void (*)(int32_t &);
        using ByteTransform = void (*)(char *, int);
        const ValueTransform values[] = {Level_4_Decode_Data1, Level_4_Decode_Data2, Level_4_Decode_Data3};
        const ByteTransform blocks[] = {Level_2_Decode_Data1, Level_2_Decode_Data2, Level_2_Decode_Data3};
        if (expectedValue % 3 >= 0)
            values[expectedValue % 3](expectedValue);
        const int32_t selector = int32_t(uint32_t(expectedValue) + uint32_t(int8_t(expectedBlock[7])));
        if (selector % 3 >= 0)
            blocks[selector % 3](expectedBlock, 8);

        Level_5_Decode_Data1(value, block, 8);
        ASSERT_EQ(value, expectedValue);
        ASSERT_EQ(std::memcmp(block, expectedBlock, 8), 0);
    }
}

TEST(HandshakeTransformTest, CompareAcceptsTheTransformOfItsOwnChallenge)
{
    std::mt19937 random(37);
    for (int16_t base = 0; base < 5; ++base) {
        for (int16_t variant : {0, 1, 2, 3, 7, 8, -1}) {
            SCOPED_TRACE(testing::Message() << "base " << base << " variant " << variant);
            for (int i = 0; i < 300; ++i) {
                const int16_t level = int16_t(base + 5 * (random() % 6000));
                const ENCRYPT_PACKET issued = randomPacket(random, level, variant);
                ENCRYPT_PACKET received = issued;
                ASSERT_EQ(CEncryptPro::Decode(&received), 0);
                ENCRYPT_PACKET copy = issued;
                ASSERT_TRUE(CEncryptPro::Compare(&received, &copy));

                ENCRYPT_PACKET otherEcho = received;
                otherEcho.Echo ^= 1;
                copy = issued;
                ASSERT_FALSE(CEncryptPro::Compare(&otherEcho, &copy));
            }
        }
    }
}

TEST(HandshakeTransformTest, CompareRefusesWhatDoesNotMatch)
{
    std::mt19937 random(41);
    const ENCRYPT_PACKET issued = randomPacket(random, 4, 1);
    ENCRYPT_PACKET good = issued;
    ASSERT_EQ(CEncryptPro::Decode(&good), 0);

    struct Case { const char *name; void (*spoil)(ENCRYPT_PACKET &); bool passes; };
    const Case cases[] = {
        {"untouched", [](ENCRYPT_PACKET &) {}, true},
        {"Random is never compared", [](ENCRYPT_PACKET &p) { p.Random += 1234; }, true},
        {"Level", [](ENCRYPT_PACKET &p) { p.Level = int16_t(p.Level + 5); }, false},
        {"Variant", [](ENCRYPT_PACKET &p) { p.Variant = int16_t(p.Variant + 3); }, false},
        {"Value", [](ENCRYPT_PACKET &p) { p.Value ^= 0x100; }, false},
        {"Block", [](ENCRYPT_PACKET &p) { p.Block[0] = char(p.Block[0] ^ 0x01); }, false},
    };
    for (const Case &c : cases) {
        ENCRYPT_PACKET received = good;
        c.spoil(received);
        ENCRYPT_PACKET copy = issued;
        EXPECT_EQ(CEncryptPro::Compare(&received, &copy), c.passes) << c.name;
    }

    // Blocks compare as texts (a negative variant transforms nothing, so the blocks are as
    // given): bytes after a zero that both share are not looked at.
    ENCRYPT_PACKET plain = randomPacket(random, 0, -1);
    std::memcpy(plain.Block, "ab\0xxxxx", 8);
    ENCRYPT_PACKET tail = plain;
    std::memcpy(tail.Block, "ab\0yyyyy", 8);
    ENCRYPT_PACKET copy = plain;
    EXPECT_TRUE(CEncryptPro::Compare(&tail, &copy));
    ENCRYPT_PACKET shorter = plain;
    std::memcpy(shorter.Block, "abcxxxxx", 8);
    copy = plain;
    EXPECT_FALSE(CEncryptPro::Compare(&shorter, &copy));

    const ENCRYPT_PACKET negative = randomPacket(random, -3, 0);
    ENCRYPT_PACKET negativeCopy = negative;
    EXPECT_FALSE(CEncryptPro::Compare(&negative, &negativeCopy)) << "a negative level remainder fails the check";
}
