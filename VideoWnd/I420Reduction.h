#pragma once
// Reduced copies of planar I420 pictures for cells far smaller than the picture: each side is
// divided by a power of two and every sample is the rounded mean of its block, so a cell
// samples about as many texels as it has pixels instead of up to 64 times more.
#include <QByteArray>
#include <QSize>
#include <QtGlobal>

struct SwsContext;

namespace tarvik {

constexpr int kMaxReduction = 8;

// The largest power of two (up to kMaxReduction) that leaves the picture at least as large as
// the target in both directions; 1 for an empty target.
int reductionFactor(int width, int height, int targetWidth, int targetHeight);

// Sides of the picture reduced by factor.
inline int reducedSide(int side, int factor) { return side / factor; }

// Writes the reduced I420 picture of pictureBytes(width / factor, height / factor) bytes.
void reduceI420(const uchar *picture, int width, int height, int factor, uchar *out);

// Full-chroma planar copies (4:4:4) at a cell's exact size, for cells far smaller than their
// picture (the power-of-two reduction above first) and for cells that enlarge it: a bilinear
// scaling to the cell with chroma at every sample. The cell then draws one texel of each plane
// per pixel, which costs the software renderer far less than filtering three planes.
class CellPictureScaler
{
public:
    CellPictureScaler() = default;
    ~CellPictureScaler();
    CellPictureScaler(const CellPictureScaler &) = delete;
    CellPictureScaler &operator=(const CellPictureScaler &) = delete;

    // The size a picture of width x height is kept at for a cell of cellWidth x cellHeight
    // device pixels: the cell's (as large as the reduced picture at most, for a far smaller
    // cell); an empty size when the picture is at least the cell's size but not twice it, and
    // is kept whole.
    static QSize keptSize(int width, int height, int cellWidth, int cellHeight);
    // Bytes of a full-chroma picture: three planes of width x height.
    static qint64 fullChromaBytes(QSize size) { return 3 * qint64(size.width()) * size.height(); }

    // Writes the I420 picture reduced to `size` (from keptSize) as three full planes into out,
    // which is resized to fullChromaBytes(size). False when the scaling failed.
    bool scale(const uchar *picture, int width, int height, QSize size, QByteArray *out);
    // Frees the scaler and the last reduced picture, for a video that ended.
    void release();
    // Bytes of the last reduced picture kept for the next one.
    qint64 heldBytes() const { return m_reduced.size(); }

private:
    SwsContext *m_context = nullptr;
    QByteArray m_reduced;
};

} // namespace tarvik
