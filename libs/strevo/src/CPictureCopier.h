#pragma once
#include <cstdint>

struct AVFrame;
struct SwsContext;

// Copies a decoded frame into a packed I420 picture of a given size. The frame is read by its own
// width, height and line sizes; pixel formats other than 8-bit 4:2:0 are converted first.
class CPictureCopier
{
public:
    CPictureCopier() = default;
    ~CPictureCopier();
    CPictureCopier(const CPictureCopier &) = delete;
    CPictureCopier &operator=(const CPictureCopier &) = delete;

    // Writes the overlap of the frame and a width x height picture; false when the frame's
    // format cannot be converted.
    bool copy(const AVFrame *frame, uint8_t *out, int width, int height);
    void release();

private:
    const AVFrame *convert(const AVFrame *frame);

    SwsContext *m_scaler = nullptr;
    AVFrame *m_converted = nullptr;
};
