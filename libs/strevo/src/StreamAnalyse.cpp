/*
 * Finds a video picture's width and height by walking the header bits of an H.264 sequence
 * parameter set or an MPEG-4 video object layer, without decoding a picture. Stream_Analyse hunts
 * for 00 00 01 start codes and hands the bytes from there to H264_Analyse or Mpeg4_Analyse; the
 * first success ends the search. Fields have to be read in stream order, so values that are not
 * wanted are still read and dropped. The third output differs by format: frames per second for
 * H.264, clock ticks per second for MPEG-4.
 */
#include "StreamAnalyse.h"

#include <cstdio>
#include <vector>

#include "BitReaders.h"

namespace {
// Profiles whose parameter sets carry chroma format, bit depths and scaling lists.
bool highProfile(uint32_t profile)
{
    static const uint32_t kProfiles[] = {100, 110, 122, 244, 44, 83, 86, 118, 128, 138, 139, 134, 135};
    for (uint32_t p : kProfiles)
        if (p == profile)
            return true;
    return false;
}

// False for a delta outside -128..127, which no valid parameter set carries.
bool skipScalingList(GetBitContext *gb, int size)
{
    // Both start at 8, the value the first delta is added to. Once next becomes 0 the list carries
    // no more deltas and the rest repeat last: a first delta of -8 gives (8 - 8 + 256) % 256 = 0,
    // so the remaining entries take no bits.
    int last = 8;
    int next = 8;
    for (int j = 0; j < size && !H264_bits_exhausted(gb); ++j) {
        if (next != 0) {
            const int32_t delta = H264_get_se_golomb(gb);
            if (delta < -128 || delta > 127)
                return false;
            // last stays in 0..255, so adding 256 keeps the sum positive before the remainder is
            // taken, even for the lowest delta of -128.
            next = (last + delta + 256) % 256;
        }
        last = next == 0 ? last : next;
    }
    return true;
}

// The parameter set without its emulation-prevention bytes.
std::vector<uint8_t> unescape(const uint8_t *data, int length)
{
    std::vector<uint8_t> out;
    out.reserve(size_t(length));
    int zeros = 0;
    for (int i = 0; i < length; ++i) {
        // The encoder puts a 03 after two zero bytes so that no start code appears inside the
        // data; 00 00 03 01 comes out as 00 00 01. Resetting the count lets the next pair of zeros
        // mark its own 03.
        if (zeros >= 2 && data[i] == 3) {
            zeros = 0;
            continue;
        }
        zeros = data[i] == 0 ? zeros + 1 : 0;
        out.push_back(data[i]);
    }
    return out;
}
} // namespace

int H264_Analyse(const uint8_t *data, int length, int *width, int *height, int *frameRate)
{
    if (!data || length < 5)
        return -1;
    const std::vector<uint8_t> rbsp = unescape(data + 4, length - 4);
    GetBitContext gb;
    H264_init_get_bits(&gb, rbsp.data(), uint32_t(rbsp.size() * 8));

    const uint32_t profile = H264_get_bits(&gb, 8);
    H264_skip_bits(&gb, 16); // constraint flags, level
    H264_get_ue_golomb(&gb); // seq_parameter_set_id
    uint32_t chromaFormat = 1;
    bool separatePlanes = false;
    if (highProfile(profile)) {
        chromaFormat = H264_get_ue_golomb(&gb);
        if (chromaFormat == 3)
            separatePlanes = H264_get_one_bit(&gb);
        H264_get_ue_golomb(&gb); // bit_depth_luma_minus8
        H264_get_ue_golomb(&gb); // bit_depth_chroma_minus8
        H264_skip_one_bits(&gb); // qpprime_y_zero_transform_bypass_flag
        if (H264_get_one_bit(&gb)) {
            // 4:4:4 has four more 8x8 lists. The first six lists hold 16 entries, the later ones
            // 64, and a list whose presence bit is 0 takes no further bits.
            const int lists = chromaFormat != 3 ? 8 : 12;
            for (int i = 0; i < lists; ++i)
                if (H264_get_one_bit(&gb) && !skipScalingList(&gb, i < 6 ? 16 : 64))
                    return -1;
        }
    }
    H264_get_ue_golomb(&gb); // log2_max_frame_num_minus4
    // Type 0 has one more field, type 1 a variable run of offsets, type 2 none. The offset loop
    // stops at 256 so that a damaged count cannot keep it running for billions of turns.
    const uint32_t pocType = H264_get_ue_golomb(&gb);
    if (pocType == 0) {
        H264_get_ue_golomb(&gb);
    } else if (pocType == 1) {
        H264_skip_one_bits(&gb);
        H264_get_se_golomb(&gb);
        H264_get_se_golomb(&gb);
        const uint32_t cycle = H264_get_ue_golomb(&gb);
        for (uint32_t i = 0; i < cycle && i < 256; ++i)
            H264_get_se_golomb(&gb);
    } else if (pocType > 2) {
        std::printf("H264_Analyse error poc_type[%d]\n", int(pocType));
        return -1;
    }
    H264_get_ue_golomb(&gb); // max_num_ref_frames
    H264_skip_one_bits(&gb); // gaps_in_frame_num_value_allowed_flag
    const uint32_t widthMbs = H264_get_ue_golomb(&gb) + 1;
    const uint32_t heightMapUnits = H264_get_ue_golomb(&gb) + 1;
    const uint32_t frameMbsOnly = H264_get_one_bit(&gb);
    if (!frameMbsOnly)
        H264_skip_one_bits(&gb); // mb_adaptive_frame_field_flag
    H264_skip_one_bits(&gb);     // direct_8x8_inference_flag
    uint32_t crop[4] = {0, 0, 0, 0};
    if (H264_get_one_bit(&gb))
        for (uint32_t &c : crop)
            c = H264_get_ue_golomb(&gb);
    // Tested before the outputs are written, so a cut-off set leaves width and height as they
    // were. 1024 macroblocks allow a width of 16384 pixels before cropping.
    if (H264_bits_exhausted(&gb) || widthMbs > 1024 || heightMapUnits > 1024)
        return -1;

    // Crop offsets count in chroma samples, and in twice as many rows when frameMbsOnly is 0. For
    // 1080 lines of 4:2:0, 68 units with a bottom crop of 4 give 68 * 16 - 2 * 4 = 1080; with
    // frameMbsOnly 0, 34 units and a crop of 2 give 2 * 34 * 16 - 4 * 2 = 1080.
    const uint32_t chromaArrayType = separatePlanes ? 0 : chromaFormat;
    const uint32_t subWidth = chromaArrayType == 3 ? 1 : 2;
    const uint32_t subHeight = chromaArrayType == 1 ? 2 : 1;
    const uint32_t cropX = chromaArrayType == 0 ? 1 : subWidth;
    const uint32_t cropY = (chromaArrayType == 0 ? 1 : subHeight) * (2 - frameMbsOnly);
    const int64_t w = int64_t(widthMbs) * 16 - int64_t(cropX) * (crop[0] + crop[1]);
    const int64_t h = int64_t((2 - frameMbsOnly) * heightMapUnits) * 16 - int64_t(cropY) * (crop[2] + crop[3]);
    if (w <= 0 || h <= 0)
        return -1;
    if (width)
        *width = int(w);
    if (height)
        *height = int(h);

    // The size is already stored, so what follows can only add the frame rate; damaged or absent
    // usability data still answers 1.
    if (H264_get_one_bit(&gb)) { // vui_parameters_present_flag
        if (H264_get_one_bit(&gb) && H264_get_bits(&gb, 8) == 255)
            H264_skip_bits(&gb, 32); // sar width and height
        if (H264_get_one_bit(&gb))
            H264_skip_one_bits(&gb); // overscan_appropriate_flag
        if (H264_get_one_bit(&gb)) {
            H264_skip_bits(&gb, 4); // video_format, full range
            if (H264_get_one_bit(&gb))
                H264_skip_bits(&gb, 24);
        }
        if (H264_get_one_bit(&gb)) {
            H264_get_ue_golomb(&gb);
            H264_get_ue_golomb(&gb);
        }
        if (H264_get_one_bit(&gb)) { // timing_info_present_flag
            const uint32_t unitsInTick = get_bits_long(&gb, 32);
            const uint32_t timeScale = get_bits_long(&gb, 32);
            // Two ticks make a frame: 50 / (2 * 1) is 25, and 60000 / (2 * 1001) is cut to 29. The
            // ull factor keeps the doubled divisor from wrapping at 32 bits; without timing data
            // the caller's value stays.
            if (unitsInTick != 0 && !H264_bits_exhausted(&gb) && frameRate)
                *frameRate = int(timeScale / (2ull * unitsInTick));
        }
    }
    return 1;
}

int Mpeg4_Analyse(const uint8_t *data, int length, int *width, int *height, int *timeResolution)
{
    if (!data || length < 4)
        return -1;
    Bitstream bs;
    MPEG4_BitstreamInit(&bs, data, uint32_t(length));
    const uint32_t endBits = uint32_t(length) * 8;
    while (MPEG4_BitstreamPos(&bs) + 32 <= endBits) {
        MPEG4_BitstreamByteAlign(&bs);
        const uint32_t code = MPEG4_BitstreamShowBits(&bs, 32);
        if ((code >> 8) != 1) {
            MPEG4_BitstreamSkip(&bs, 8);
            continue;
        }
        const uint32_t id = code & 0xFF;
        if (id == 0xB0) {
            MPEG4_BitstreamSkip(&bs, 40);
        } else if (id == 0xB2) {
            MPEG4_BitstreamSkip(&bs, 48);
        } else if (id == 0xB3) {
            MPEG4_BitstreamSkip(&bs, 52);
        } else if (id == 0xB5) {
            MPEG4_BitstreamSkip(&bs, 32);
            if (MPEG4_BitstreamGetBit(&bs))
                MPEG4_BitstreamSkip(&bs, 7); // verid, priority
            MPEG4_BitstreamSkip(&bs, 4);     // visual_object_type
        } else if (id == 0xB6) {
            // A picture came before any object layer header, so there is no size to take from
            // here.
            return -1;
        } else if (id >= 0x20 && id <= 0x2F) {
            MPEG4_BitstreamSkip(&bs, 32);
            MPEG4_BitstreamSkip(&bs, 1); // random_accessible_vol
            const uint32_t type = MPEG4_BitstreamGetBits(&bs, 8);
            if (type != 0 && type != 1 && type != 3 && type != 4)
                return -1;
            uint32_t verid = 1;
            if (MPEG4_BitstreamGetBit(&bs)) {
                verid = MPEG4_BitstreamGetBits(&bs, 4);
                MPEG4_BitstreamSkip(&bs, 3);
            }
            if (MPEG4_BitstreamGetBits(&bs, 4) == 15)
                MPEG4_BitstreamSkip(&bs, 16);
            if (MPEG4_BitstreamGetBit(&bs)) { // vol_control_parameters
                MPEG4_BitstreamSkip(&bs, 3);   // chroma_format, low_delay
                if (MPEG4_BitstreamGetBit(&bs))
                    MPEG4_BitstreamSkip(&bs, 79);
            }
            const uint32_t shape = MPEG4_BitstreamGetBits(&bs, 2);
            if (shape == 3 && verid != 1)
                MPEG4_BitstreamSkip(&bs, 4);
            MPEG4_BitstreamSkip(&bs, 1); // marker
            const uint32_t resolution = MPEG4_BitstreamGetBits(&bs, 16);
            if (timeResolution)
                *timeResolution = int(resolution);
            MPEG4_BitstreamSkip(&bs, 1); // marker
            if (MPEG4_BitstreamGetBit(&bs)) {
                // The increment is stored in just enough bits for resolution - 1, at least one:
                // for 25 it runs from 0 to 24 and takes 5 bits. A wrong width here would shift the
                // size fields that follow.
                const uint32_t bits = resolution > 1 ? MPEG4_log2bin(resolution - 1) : 1;
                MPEG4_BitstreamSkip(&bs, bits);
            }
            if (shape != 0)
                return -1;
            MPEG4_BitstreamSkip(&bs, 1);
            const uint32_t w = MPEG4_BitstreamGetBits(&bs, 13);
            MPEG4_BitstreamSkip(&bs, 1);
            const uint32_t h = MPEG4_BitstreamGetBits(&bs, 13);
            // Reads past the end show up in the position, so a header cut off here is refused
            // before width and height are written.
            if (MPEG4_BitstreamPos(&bs) > endBits)
                return -1;
            if (width)
                *width = int(w);
            if (height)
                *height = int(h);
            return 0;
        } else {
            MPEG4_BitstreamSkip(&bs, 32);
        }
    }
    return -1;
}

int Stream_Analyse(const uint8_t *data, int length, int *width, int *height, int *third)
{
    if (!data || !width || !height || !third || length <= 4)
        return -1;
    for (int i = 0; i + 4 <= length; ++i) {
        if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1)
            continue;
        // The mask in the other branch drops the top three bits of an H.264 unit header, so 0x67
        // and 0x27 both count as type 7, while 0xB0 would give 0x10. The two analysers signal
        // success differently, with 0 and with 1.
        if (data[i + 3] == 0xB0) {
            if (Mpeg4_Analyse(data + i, length - i, width, height, third) == 0)
                return 0;
        } else if ((data[i + 3] & 0x1F) == 7) {
            if (H264_Analyse(data + i, length - i, width, height, third) == 1)
                return 0;
        }
    }
    return -1;
}

int decsps(const uint8_t *data, int length, int *width, int *height, int *third)
{
    return Stream_Analyse(data, length, width, height, third) == 0 ? 0 : -1;
}
