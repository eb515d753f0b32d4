#pragma once
// Bit readers for the picture-size analysers: most significant bit first, never reading past the
// end of their data (bits beyond it read as 0).
#include <cstdint>

struct Bitstream
{
    const uint8_t *start = nullptr;
    uint32_t length = 0;  // bytes
    uint32_t bitPos = 0;  // bits consumed
};

void MPEG4_BitstreamInit(Bitstream *bs, const uint8_t *data, uint32_t length);
uint32_t MPEG4_BitstreamShowBits(Bitstream *bs, uint32_t n);
void MPEG4_BitstreamSkip(Bitstream *bs, uint32_t n);
uint32_t MPEG4_BitstreamGetBits(Bitstream *bs, uint32_t n);
uint32_t MPEG4_BitstreamGetBit(Bitstream *bs);
void MPEG4_BitstreamByteAlign(Bitstream *bs);
uint32_t MPEG4_BitstreamPos(const Bitstream *bs);
uint32_t MPEG4_log2bin(uint32_t value);
void MPEG4_BSWAP(uint32_t *word);

struct GetBitContext
{
    const uint8_t *buffer = nullptr;
    const uint8_t *bufferEnd = nullptr;
    uint32_t index = 0;
    uint32_t sizeInBits = 0;
};

void H264_init_get_bits(GetBitContext *gb, const uint8_t *buffer, uint32_t bitSize);
void H264_skip_bits(GetBitContext *gb, uint32_t n);
void H264_skip_one_bits(GetBitContext *gb);
uint32_t H264_get_one_bit(GetBitContext *gb);
uint32_t H264_get_bits(GetBitContext *gb, uint32_t n);
uint32_t get_bits_long(GetBitContext *gb, uint32_t n);
uint32_t H264_get_ue_golomb(GetBitContext *gb);
int32_t H264_get_se_golomb(GetBitContext *gb);
int H264_av_log2(uint32_t value);
bool H264_bits_exhausted(const GetBitContext *gb);

uint32_t get_int(const uint8_t *p);
uint32_t unaligned32_be(const uint8_t *p);
uint32_t H264_unaligned32_be(const uint8_t *p);
