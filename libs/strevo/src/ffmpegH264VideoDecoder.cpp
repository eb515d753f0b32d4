/*
 * Adapts CAVVideoCodec to the IDecode interface for H.264, translating its results into integer
 * return codes. One file-level mutex is passed to the codec of each instance, so they all share
 * it. The size set by resize is only stored, and takes effect at the next decode.
 */
#include "ffmpegH264VideoDecoder.h"

#include <cstdio>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace {
std::mutex g_ffmpeg264_critsec;
}

ffmpegH264VideoDecoder::ffmpegH264VideoDecoder()
    : m_codec(AV_CODEC_ID_H264, g_ffmpeg264_critsec)
{
}

ffmpegH264VideoDecoder::~ffmpegH264VideoDecoder()
{
    clean();
}

int ffmpegH264VideoDecoder::init()
{
    return m_codec.open() ? 0 : -1;
}

void ffmpegH264VideoDecoder::clean()
{
    m_codec.close();
}

int ffmpegH264VideoDecoder::reset()
{
    clean();
    init();
    return 0;
}

int ffmpegH264VideoDecoder::resize(int width, int height)
{
    m_width = width;
    m_height = height;
    return 0;
}

int ffmpegH264VideoDecoder::decode(const uint8_t *data, uint32_t length, uint8_t *out, int, int)
{
    switch (m_codec.decode(data, length, out, m_width, m_height)) {
    case CAVVideoCodec::Picture:
        // Draining has no input bytes to report, so 1 stands for a picture.
        return data ? static_cast<int>(length) : 1;
    case CAVVideoCodec::NoPicture:
        if (data)
            std::printf(" got_picture fail\n");
        return 0;
    case CAVVideoCodec::Error:
        break;
    }
    std::printf("decode Fail len=%d\r\n", m_codec.lastError());
    return -1;
}

int ffmpegH264VideoDecoder::decode(const uint8_t *const *blocks, const int *lengths, int count, uint8_t *out)
{
    if (!blocks || !lengths || count <= 0)
        return -1;
    m_gather.resize(kGatherSize);
    size_t used = 0;
    for (int i = 0; i < count; ++i) {
        // Blocks totalling exactly 819200 bytes fit; one byte more fails before that block is
        // copied, and nothing is decoded.
        if (lengths[i] < 0 || used + static_cast<size_t>(lengths[i]) > m_gather.size())
            return -1;
        std::memcpy(m_gather.data() + used, blocks[i], lengths[i]);
        used += lengths[i];
    }
    return decode(m_gather.data(), static_cast<uint32_t>(used), out, 0, 0);
}
