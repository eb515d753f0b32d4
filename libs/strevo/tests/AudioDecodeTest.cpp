/*
 * Checks audio decoding against sox, an external program that must be runnable, and against fixed
 * tables. The G.711 tests first cover single codes and then a generated tone pushed through
 * AudioDecoder in blocks. The remaining tests pin down the returned byte counts, the output left
 * untouched on refusal, and the sample conversion chosen by encode type.
 */
#include "AudioDecoder.h"
#include "G711.h"
#include "StrevoTestMedia.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace strevo::test;

namespace {

// sox's decode of every one of the 256 codes, as 16-bit little-endian samples.
std::vector<int16_t> soxExpansion(const QString &dir, const char *encoding)
{
    // Byte i of the input is code i, so sample i of the result is the expansion of that code. A
    // failed write or sox run gives an empty vector, which callers must catch by size before
    // indexing.
    QByteArray codes;
    for (int i = 0; i < 256; ++i)
        codes.append(char(i));
    const QString in = dir + "/codes.raw", out = dir + "/pcm.raw";
    if (!writeFile(in, codes))
        return {};
    if (!runTool("sox", {"-t", "raw", "-r", "8000", "-e", encoding, "-b", "8", "-c", "1", in, "-t", "raw", "-e",
                         "signed-integer", "-b", "16", "-L", out}))
        return {};
    const QByteArray pcm = readFile(out);
    std::vector<int16_t> samples(pcm.size() / 2);
    std::memcpy(samples.data(), pcm.constData(), samples.size() * 2);
    return samples;
}

TEST(G711DecodeTest, ALawMatchesSoxForEveryCode)
{
    QTemporaryDir dir;
    const auto expected = soxExpansion(dir.path(), "a-law");
    ASSERT_EQ(expected.size(), 256u);
    uint8_t codes[256];
    for (int i = 0; i < 256; ++i)
        codes[i] = uint8_t(i);
    int16_t out[256];
    int length = 0;
    EXPECT_EQ(g711a_Decode(codes, out, 256, &length), 1);
    // The length comes back in bytes, not samples: 256 codes become 512 bytes.
    EXPECT_EQ(length, 512);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(out[i], expected[i]) << "code " << i;
}

TEST(G711DecodeTest, MuLawMatchesSoxExceptTheSignedZeroCodes)
{
    QTemporaryDir dir;
    const auto expected = soxExpansion(dir.path(), "u-law");
    ASSERT_EQ(expected.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        // These two codes are compared with -2 and 2 in place of sox's values. The function and
        // the upper half of A2l, which starts at index 256, must both agree.
        const int want = i == 0x7F ? -2 : i == 0xFF ? 2 : expected[i];
        EXPECT_EQ(ulaw2linear2(uint8_t(i)), want) << "code " << i;
        EXPECT_EQ(A2l[256 + i], want);
    }
}

// A sound recorded by sox as A-law and mu-law decodes to sox's own decode of it.
TEST(G711DecodeTest, RecordedSoundMatchesSox)
{
    QTemporaryDir dir;
    // Encode type 14 is checked as A-law, 10 and 22 both as mu-law.
    const struct { const char *encoding; int encodeType; } kinds[] = {{"a-law", 14}, {"u-law", 10}, {"u-law", 22}};
    for (const auto kind : kinds) {
        const QString coded = dir.filePath("tone.raw"), pcm = dir.filePath("tone.pcm");
        ASSERT_TRUE(runTool("sox", {"-n", "-t", "raw", "-r", "8000", "-e", kind.encoding, "-b", "8", "-c", "1", coded,
                                    "synth", "0.5", "sine", "300-3000", "vol", "0.9"}));
        // The reference is sox's decode of the coded file, not the original tone, so the loss from
        // 8-bit coding doesn't affect the comparison.
        ASSERT_TRUE(runTool("sox", {"-t", "raw", "-r", "8000", "-e", kind.encoding, "-b", "8", "-c", "1", coded, "-t",
                                    "raw", "-e", "signed-integer", "-b", "16", "-L", pcm}));
        const QByteArray in = readFile(coded), expected = readFile(pcm);
        ASSERT_EQ(expected.size(), 2 * in.size());
        AudioDecoder decoder;
        // One decoder handles the whole recording in blocks of up to 320 codes, each giving two
        // bytes. The last block may be shorter: 4000 codes make twelve full blocks and one of 160.
        for (int at = 0; at < in.size(); at += 320) {
            const int n = std::min(320, int(in.size()) - at);
            uint8_t out[AudioDecoder::kOutputSize];
            ASSERT_EQ(decoder.decode(reinterpret_cast<const uint8_t *>(in.constData()) + at, n, out, kind.encodeType, 0),
                      2 * n);
            for (int i = 0; i < n; ++i) {
                int16_t got, want;
                std::memcpy(&got, out + 2 * i, 2);
                std::memcpy(&want, expected.constData() + 2 * (at + i), 2);
                const uint8_t code = uint8_t(in[at + i]);
                // The same two mu-law exceptions as in the per-code test; A-law gives these byte
                // values ordinary samples, so type 14 is left out.
                if (kind.encodeType != 14 && (code == 0x7F || code == 0xFF))
                    want = code == 0x7F ? -2 : 2;
                ASSERT_EQ(got, want) << kind.encoding << " sample " << at + i;
            }
        }
    }
}

struct LengthCase
{
    int encodeType;
    int length;
    int result;
};

class AudioLengthTest : public ::testing::TestWithParam<LengthCase>
{
};

// Over-long blocks are dropped whole: nothing is written beyond the 3072-byte output.
TEST_P(AudioLengthTest, AnswersTheBytesWrittenOrZero)
{
    const LengthCase c = GetParam();
    // The extra byte keeps the vector non-empty, so the zero-length cases still pass a real
    // pointer.
    std::vector<uint8_t> in(c.length + 1, 0x55);
    // Sixteen marker bytes follow the usable output; a write past its end would change them and
    // lower the count below. When 0 is expected, the markers must survive in the whole buffer.
    std::vector<uint8_t> out(AudioDecoder::kOutputSize + 16, 0xEE);
    AudioDecoder decoder;
    EXPECT_EQ(decoder.decode(in.data(), c.length, out.data(), c.encodeType, 0), c.result);
    EXPECT_EQ(std::count(out.begin() + AudioDecoder::kOutputSize, out.end(), 0xEE), 16);
    if (c.result == 0)
        EXPECT_EQ(std::count(out.begin(), out.end(), 0xEE), long(out.size()));
}

// Types 14, 10 and 22 double the length, and 1536 codes are refused although their 3072 bytes
// would just fill the output. Types 12 and 7 keep the length and may fill it completely. A single
// byte of type 12 is half a sample and yields 0, as do types 9, 11 and 13 at a length of 100.
INSTANTIATE_TEST_SUITE_P(Table, AudioLengthTest,
                         ::testing::Values(LengthCase{14, 1535, 3070}, LengthCase{14, 1536, 0}, LengthCase{14, 0, 0},
                                           LengthCase{10, 1535, 3070}, LengthCase{22, 1536, 0}, LengthCase{10, 0, 0},
                                           LengthCase{12, 2, 2}, LengthCase{12, 1, 0}, LengthCase{12, 3072, 3072},
                                           LengthCase{12, 3073, 0}, LengthCase{15, 3071, 3071},
                                           LengthCase{30, 3072, 0}, LengthCase{9, 100, 0}, LengthCase{11, 100, 0},
                                           LengthCase{13, 100, 0}, LengthCase{7, 3072, 3072}, LengthCase{7, 3073, 0},
                                           LengthCase{0, 0, 0}));

TEST(AudioDecoderTest, ConvertsByEncodeType)
{
    AudioDecoder decoder;
    // Type 7 flips the top bit of each byte and keeps the length, so 0x00 becomes 0x80 and 0xFF
    // becomes 0x7F.
    const uint8_t pcm8[] = {0x00, 0x80, 0xFF, 0x7F};
    uint8_t out[AudioDecoder::kOutputSize];
    ASSERT_EQ(decoder.decode(pcm8, 4, out, 7, 0), 4);
    EXPECT_EQ(out[0], 0x80);
    EXPECT_EQ(out[1], 0x00);
    EXPECT_EQ(out[2], 0x7F);
    EXPECT_EQ(out[3], 0xFF);

    // Type 12 is already 16-bit PCM and must come through byte for byte.
    const int16_t samples[] = {-1000, 32767};
    ASSERT_EQ(decoder.decode(reinterpret_cast<const uint8_t *>(samples), 4, out, 12, 0), 4);
    EXPECT_EQ(0, memcmp(out, samples, 4));

    // The two A-law codes nearest zero differ only in the top bit, which is set for positive
    // values, so a swapped sign shows up here as 8 against -8.
    const uint8_t alaw[] = {0xD5, 0x55};
    ASSERT_EQ(decoder.decode(alaw, 2, out, 14, 0), 4);
    int16_t first, second;
    std::memcpy(&first, out, 2);
    std::memcpy(&second, out + 2, 2);
    EXPECT_EQ(first, 8);
    EXPECT_EQ(second, -8);
}

} // namespace
