#pragma once
#include "CAVVideoCodec.h"
#include "IDecode.h"

// H.265 (encode type 5) on libavcodec's HEVC decoder. The decoder context is created at the
// first decode and dropped by a reset or a change of picture size.
class HisiH265VideoDecoder final : public IDecode
{
public:
    HisiH265VideoDecoder();
    ~HisiH265VideoDecoder();

    int init() { return 0; }
    void clean();
    // 1 when an access unit gave a picture, 0 when none came out (the output is untouched),
    // -1 on a codec error. A null input ends the stream as for H.264.
    int decode(const uint8_t *data, uint32_t length, uint8_t *out, int a, int b) override;
    int reset() override;
    int resize(int width, int height) override;

    bool hasHandle() const { return m_codec.isOpen(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int pictureWidth() const { return m_codec.pictureWidth(); }
    int pictureHeight() const { return m_codec.pictureHeight(); }
    // The play graph sends and receives itself, so that every picture comes out.
    CAVVideoCodec &codec() { return m_codec; }

private:
    int m_width = 352;
    int m_height = 288;
    CAVVideoCodec m_codec;
};
