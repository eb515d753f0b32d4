#pragma once
#include "CAVVideoCodec.h"
#include "IDecode.h"

#include <vector>

// H.264 (encode type 2) on libavcodec.
class ffmpegH264VideoDecoder final : public IDecode
{
public:
    ffmpegH264VideoDecoder();
    ~ffmpegH264VideoDecoder();

    int init();
    void clean();
    // The bytes consumed when a picture was written, 0 when none came out, -1 on a codec error.
    // A null input ends the stream and hands out the pictures still held, one per call.
    int decode(const uint8_t *data, uint32_t length, uint8_t *out, int a, int b) override;
    int decode(const uint8_t *const *blocks, const int *lengths, int count, uint8_t *out) override;
    int reset() override;
    int resize(int width, int height) override;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Size of the last picture the codec produced (it may differ from the output size).
    int pictureWidth() const { return m_codec.pictureWidth(); }
    int pictureHeight() const { return m_codec.pictureHeight(); }
    // The play graph sends and receives itself, so that every picture comes out.
    CAVVideoCodec &codec() { return m_codec; }

    static constexpr int kGatherSize = 819200;

private:
    int m_width = 352;
    int m_height = 288;
    CAVVideoCodec m_codec;
    std::vector<uint8_t> m_gather;
};
