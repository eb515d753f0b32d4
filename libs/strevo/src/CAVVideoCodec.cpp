#include "CAVVideoCodec.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {
constexpr uint32_t kMaxPacket = 64u << 20;
}

CAVVideoCodec::CAVVideoCodec(int codecId, std::mutex &familyLock)
    : m_codecId(codecId)
    , m_familyLock(familyLock)
    , m_packet(av_packet_alloc())
{
}

CAVVideoCodec::~CAVVideoCodec()
{
    close();
    av_packet_free(&m_packet);
}

bool CAVVideoCodec::open()
{
    std::lock_guard<std::mutex> lock(m_familyLock);
    if (m_context)
        return true;
    const AVCodec *codec = avcodec_find_decoder(static_cast<AVCodecID>(m_codecId));
    if (!codec || !m_packet)
        return false;
    m_context = avcodec_alloc_context3(codec);
    m_frame = av_frame_alloc();
    if (m_context && m_frame) {
        m_context->flags |= AV_CODEC_FLAG_LOW_DELAY;
        // One thread per port: frame threading would hold pictures back.
        m_context->thread_count = 1;
        if (avcodec_open2(m_context, codec, nullptr) == 0) {
            m_draining = false;
            return true;
        }
    }
    avcodec_free_context(&m_context);
    av_frame_free(&m_frame);
    return false;
}

void CAVVideoCodec::close()
{
    std::lock_guard<std::mutex> lock(m_familyLock);
    avcodec_free_context(&m_context);
    av_frame_free(&m_frame);
    m_copier.release();
    m_draining = false;
    m_sent = m_received = 0;
}

void CAVVideoCodec::flush()
{
    if (m_context)
        avcodec_flush_buffers(m_context);
    m_draining = false;
    m_sent = m_received = 0;
}

CAVVideoCodec::Result CAVVideoCodec::send(const uint8_t *data, uint32_t length, int64_t pts)
{
    if (!m_context && !open())
        return Error;
    if (m_frame)
        av_frame_unref(m_frame);
    if (!data || length == 0) {
        if (!m_draining) {
            m_draining = true;
            avcodec_send_packet(m_context, nullptr);
        }
        return NoPicture;
    }
    if (m_draining)
        flush();
    if (length > kMaxPacket) {
        m_lastError = AVERROR(EINVAL);
        return Error;
    }
    preparePacket(data, length, pts);
    const int rc = avcodec_send_packet(m_context, m_packet);
    releasePacket();
    if (rc < 0) {
        m_lastError = rc;
        return Error;
    }
    ++m_sent;
    return Picture;
}

CAVVideoCodec::Result CAVVideoCodec::receive()
{
    if (!m_context)
        return NoPicture;
    av_frame_unref(m_frame);
    const int rc = avcodec_receive_frame(m_context, m_frame);
    if (rc == AVERROR(EAGAIN))
        return NoPicture;
    if (rc == AVERROR_EOF) {
        flush();
        return NoPicture;
    }
    if (rc < 0) {
        m_lastError = rc;
        return Error;
    }
    ++m_received;
    m_pictureWidth = m_frame->width;
    m_pictureHeight = m_frame->height;
    return Picture;
}

bool CAVVideoCodec::damaged() const
{
    return m_frame && (m_frame->decode_error_flags != 0 || (m_frame->flags & AV_FRAME_FLAG_CORRUPT));
}

int64_t CAVVideoCodec::framePts() const
{
    if (!m_frame)
        return AV_NOPTS_VALUE;
    return m_frame->pts != AV_NOPTS_VALUE ? m_frame->pts : m_frame->best_effort_timestamp;
}

bool CAVVideoCodec::copyFrame(uint8_t *out)
{
    if (!m_frame || !m_frame->data[0] || !m_copier.copy(m_frame, out, m_frame->width, m_frame->height)) {
        m_lastError = AVERROR(EINVAL);
        return false;
    }
    return true;
}

void CAVVideoCodec::preparePacket(const uint8_t *data, uint32_t length, int64_t pts)
{
    // libavcodec reads a little past the end of a packet: decode from a padded copy.
    m_input.resize(length + AV_INPUT_BUFFER_PADDING_SIZE);
    std::memcpy(m_input.data(), data, length);
    std::memset(m_input.data() + length, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    m_packet->data = m_input.data();
    m_packet->size = static_cast<int>(length);
    m_packet->pts = pts;
}

void CAVVideoCodec::releasePacket()
{
    m_packet->data = nullptr;
    m_packet->size = 0;
    m_packet->pts = AV_NOPTS_VALUE;
}

CAVVideoCodec::Result CAVVideoCodec::receive(uint8_t *out, int width, int height)
{
    const int rc = avcodec_receive_frame(m_context, m_frame);
    if (rc == AVERROR(EAGAIN))
        return NoPicture;
    if (rc == AVERROR_EOF) {
        // Everything held was handed out: accept a new stream.
        avcodec_flush_buffers(m_context);
        m_draining = false;
        return NoPicture;
    }
    if (rc < 0) {
        m_lastError = rc;
        return Error;
    }
    m_pictureWidth = m_frame->width;
    m_pictureHeight = m_frame->height;
    // Without a picture size the caller only wants the decoder state to advance.
    const bool copied = (!out || width <= 0 || height <= 0) || m_copier.copy(m_frame, out, width, height);
    av_frame_unref(m_frame);
    if (!copied) {
        m_lastError = AVERROR(EINVAL);
        return Error;
    }
    return Picture;
}

CAVVideoCodec::Result CAVVideoCodec::decode(const uint8_t *data, uint32_t length, uint8_t *out, int width, int height)
{
    if (!m_context && !open())
        return Error;
    if (!data || length == 0) {
        if (!m_draining) {
            m_draining = true;
            avcodec_send_packet(m_context, nullptr);
        }
        return receive(out, width, height);
    }
    if (m_draining) {
        avcodec_flush_buffers(m_context);
        m_draining = false;
    }
    if (length > kMaxPacket) {
        m_lastError = AVERROR(EINVAL);
        return Error;
    }
    preparePacket(data, length, AV_NOPTS_VALUE);
    int rc = avcodec_send_packet(m_context, m_packet);
    if (rc == AVERROR(EAGAIN)) {
        // A picture is waiting: hand it out, then the packet is taken.
        const Result held = receive(out, width, height);
        rc = avcodec_send_packet(m_context, m_packet);
        releasePacket();
        if (rc < 0 && rc != AVERROR(EAGAIN)) {
            m_lastError = rc;
            return Error;
        }
        return held;
    }
    releasePacket();
    if (rc < 0) {
        m_lastError = rc;
        return Error;
    }
    return receive(out, width, height);
}
