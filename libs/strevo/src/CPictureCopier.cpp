/*
 * Turns a decoded frame into three tightly packed planes, Y, U and V, in the caller's buffer. copy
 * first lets convert supply a 4:2:0 frame, either the input itself or a scaled copy kept in the
 * object, then copies the part that fits plane by plane. The scaler and the converted frame are
 * reused between calls, so one copier must not be used by two threads at once.
 */
#include "CPictureCopier.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace {

bool isPlanar420(int format)
{
    return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P;
}

// Goes row by row because a decoder's line size may be wider than the visible columns, while the
// output rows are packed.
void copyPlane(uint8_t *dst, int dstStride, const uint8_t *src, int srcStride, int columns, int rows)
{
    for (int row = 0; row < rows; ++row)
        std::memcpy(dst + static_cast<size_t>(row) * dstStride, src + static_cast<size_t>(row) * srcStride, columns);
}

} // namespace

CPictureCopier::~CPictureCopier()
{
    release();
}

void CPictureCopier::release()
{
    // Both calls accept null and both members end up null, so release may be repeated and copy may
    // follow it.
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    av_frame_free(&m_converted);
}

// The result is either the input or m_converted, which stays owned here and is overwritten by the
// next conversion.
const AVFrame *CPictureCopier::convert(const AVFrame *frame)
{
    if (isPlanar420(frame->format))
        return frame;
    const auto format = static_cast<AVPixelFormat>(frame->format);
    // The same scaler comes back while size and format are unchanged; otherwise it is replaced.
    m_scaler = sws_getCachedContext(m_scaler, frame->width, frame->height, format, frame->width, frame->height,
                                    AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!m_scaler)
        return nullptr;
    if (!m_converted || m_converted->width != frame->width || m_converted->height != frame->height) {
        av_frame_free(&m_converted);
        m_converted = av_frame_alloc();
        if (!m_converted)
            return nullptr;
        m_converted->format = AV_PIX_FMT_YUV420P;
        m_converted->width = frame->width;
        m_converted->height = frame->height;
        if (av_frame_get_buffer(m_converted, 0) < 0) {
            av_frame_free(&m_converted);
            return nullptr;
        }
    }
    if (sws_scale(m_scaler, frame->data, frame->linesize, 0, frame->height, m_converted->data,
                  m_converted->linesize) <= 0)
        return nullptr;
    return m_converted;
}

bool CPictureCopier::copy(const AVFrame *frame, uint8_t *out, int width, int height)
{
    if (!frame || !out || width <= 0 || height <= 0)
        return false;
    const AVFrame *picture = convert(frame);
    if (!picture)
        return false;
    // Never read past the decoder's planes nor write past the caller's picture.
    const int columns = std::min(width, picture->width);
    // A smaller frame fills only the top left part; the rest of the output keeps its old bytes.
    const int rows = std::min(height, picture->height);
    copyPlane(out, width, picture->data[0], picture->linesize[0], columns, rows);
    if (height < 2)
        return true;
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    // Output chroma rounds down and the frame's rounds up: at width 5 the output has 2 columns,
    // the frame 3, and 2 are copied.
    const int chromaColumns = std::min(halfWidth, (picture->width + 1) / 2);
    const int chromaRows = std::min(halfHeight, (picture->height + 1) / 2);
    // For 352 x 288, U starts at byte 101376 and V at 126720.
    uint8_t *u = out + static_cast<size_t>(width) * height;
    uint8_t *v = u + static_cast<size_t>(halfWidth) * halfHeight;
    copyPlane(u, halfWidth, picture->data[1], picture->linesize[1], chromaColumns, chromaRows);
    copyPlane(v, halfWidth, picture->data[2], picture->linesize[2], chromaColumns, chromaRows);
    return true;
}
