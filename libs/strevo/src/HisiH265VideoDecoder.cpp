/*
 * Keeps one HEVC codec that decode opens when needed and clean closes; reset, a new size and the
 * destructor all go through clean.
 */
#include "HisiH265VideoDecoder.h"

#include <mutex>

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace {
// One mutex for all instances, handed to each codec.
std::mutex g_hi265_critsec;
}

HisiH265VideoDecoder::HisiH265VideoDecoder()
    : m_codec(AV_CODEC_ID_HEVC, g_hi265_critsec)
{
}

HisiH265VideoDecoder::~HisiH265VideoDecoder()
{
    clean();
}

void HisiH265VideoDecoder::clean()
{
    if (m_codec.isOpen())
        m_codec.close();
}

int HisiH265VideoDecoder::reset()
{
    clean();
    return 0;
}

int HisiH265VideoDecoder::resize(int width, int height)
{
    // An unchanged size leaves the open codec and its reference pictures alone.
    if (width != m_width || height != m_height) {
        m_width = width;
        m_height = height;
        reset();
    }
    return 0;
}

int HisiH265VideoDecoder::decode(const uint8_t *data, uint32_t length, uint8_t *out, int, int)
{
    // A failed open is tried again at the next call.
    if (!m_codec.isOpen() && !m_codec.open())
        return -1;
    switch (m_codec.decode(data, length, out, m_width, m_height)) {
    case CAVVideoCodec::Picture:
        return 1;
    case CAVVideoCodec::NoPicture:
        return 0;
    case CAVVideoCodec::Error:
        break;
    }
    return -1;
}
