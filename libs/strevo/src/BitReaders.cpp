/*
 * Reads bits, most significant first, for two sets of functions, each with its own context holding
 * a bit position. Both rest on readBits, which yields zeros past the end instead of reading there,
 * while the position goes on counting. H264_bits_exhausted tells a caller that the end was
 * reached.
 */
#include "BitReaders.h"

#include "ByteOrder.h"

namespace {
uint32_t bitAt(const uint8_t *data, uint32_t lengthBits, uint32_t pos)
{
    if (pos >= lengthBits)
        return 0;
    return (data[pos >> 3] >> (7 - (pos & 7))) & 1u;
}

uint32_t readBits(const uint8_t *data, uint32_t lengthBits, uint32_t pos, uint32_t n)
{
    uint32_t v = 0;
    for (uint32_t i = 0; i < n; ++i)
        v = (v << 1) | bitAt(data, lengthBits, pos + i);
    return v;
}
} // namespace

void MPEG4_BitstreamInit(Bitstream *bs, const uint8_t *data, uint32_t length)
{
    bs->start = data;
    bs->length = length;
    bs->bitPos = 0;
}

uint32_t MPEG4_BitstreamShowBits(Bitstream *bs, uint32_t n)
{
    return readBits(bs->start, bs->length * 8, bs->bitPos, n > 32 ? 32 : n);
}

void MPEG4_BitstreamSkip(Bitstream *bs, uint32_t n)
{
    bs->bitPos += n;
}

uint32_t MPEG4_BitstreamGetBits(Bitstream *bs, uint32_t n)
{
    const uint32_t v = MPEG4_BitstreamShowBits(bs, n);
    // Advances by the full n even where the result was capped at 32 bits.
    bs->bitPos += n;
    return v;
}

uint32_t MPEG4_BitstreamGetBit(Bitstream *bs)
{
    return MPEG4_BitstreamGetBits(bs, 1);
}

void MPEG4_BitstreamByteAlign(Bitstream *bs)
{
    // Rounds up to a whole byte: 13 becomes 16, and 16 stays.
    bs->bitPos = (bs->bitPos + 7) & ~7u;
}

uint32_t MPEG4_BitstreamPos(const Bitstream *bs)
{
    return bs->bitPos;
}

// Counts the bits a value needs: 8 gives 4, where H264_av_log2 gives 3; both give 0 for 0.
uint32_t MPEG4_log2bin(uint32_t value)
{
    uint32_t n = 0;
    while (value) {
        value >>= 1;
        ++n;
    }
    return n;
}

void MPEG4_BSWAP(uint32_t *word)
{
    const uint32_t v = *word;
    *word = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

void H264_init_get_bits(GetBitContext *gb, const uint8_t *buffer, uint32_t bitSize)
{
    gb->buffer = buffer;
    gb->bufferEnd = buffer + (bitSize + 7) / 8;
    gb->index = 0;
    gb->sizeInBits = bitSize;
}

void H264_skip_bits(GetBitContext *gb, uint32_t n)
{
    gb->index += n;
}

void H264_skip_one_bits(GetBitContext *gb)
{
    gb->index += 1;
}

uint32_t H264_get_one_bit(GetBitContext *gb)
{
    return H264_get_bits(gb, 1);
}

uint32_t H264_get_bits(GetBitContext *gb, uint32_t n)
{
    const uint32_t v = readBits(gb->buffer, gb->sizeInBits, gb->index, n > 25 ? 25 : n);
    gb->index += n;
    return v;
}

uint32_t get_bits_long(GetBitContext *gb, uint32_t n)
{
    const uint32_t v = readBits(gb->buffer, gb->sizeInBits, gb->index, n > 32 ? 32 : n);
    gb->index += n;
    return v;
}

bool H264_bits_exhausted(const GetBitContext *gb)
{
    return gb->index >= gb->sizeInBits;
}

uint32_t H264_get_ue_golomb(GetBitContext *gb)
{
    uint32_t zeros = 0;
    while (!H264_bits_exhausted(gb) && H264_get_one_bit(gb) == 0) {
        // A run of 31 zeros reaches at most 0xFFFFFFFE, so the value returned for a longer one
        // cannot be a real code.
        if (++zeros > 31)
            return 0xFFFFFFFFu;
    }
    if (zeros == 0)
        return 0;
    // The loop has already taken the 1 bit. For 00101, two zeros give 3, and the bits 01 make it
    // 4.
    return ((1u << zeros) - 1) + get_bits_long(gb, zeros);
}

int32_t H264_get_se_golomb(GetBitContext *gb)
{
    const uint32_t k = H264_get_ue_golomb(gb);
    // Odd codes are positive and even ones negative: 3 gives 2, 4 gives -2. For the over-long
    // marker 0xFFFFFFFF, k + 1 wraps, so the result is 0.
    if (k & 1)
        return int32_t((k + 1) / 2);
    return -int32_t(k / 2);
}

int H264_av_log2(uint32_t value)
{
    int n = 0;
    while (value > 1) {
        value >>= 1;
        ++n;
    }
    return n;
}

uint32_t get_int(const uint8_t *p)
{
    // Little-endian, unlike the two readers below.
    return le32(p);
}

uint32_t unaligned32_be(const uint8_t *p)
{
    return be32(p);
}

uint32_t H264_unaligned32_be(const uint8_t *p)
{
    return be32(p);
}
