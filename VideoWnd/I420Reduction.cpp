#include "I420Reduction.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace tarvik {

namespace {

// One plane (rows of sw bytes) into ow x oh means of Factor x Factor blocks: the sums of a
// block's rows first, then of its columns; the factor is a constant so that both loops
// vectorise. The sum of an 8 x 8 block fits 16 bits.
template<int Factor>
void reducePlane(const uchar *in, int sw, int ow, int oh, uchar *out)
{
    constexpr int kShift = Factor == 2 ? 2 : Factor == 4 ? 4 : 6;
    constexpr unsigned kRound = 1u << (kShift - 1);
    thread_local std::vector<quint16> sums;
    const int used = ow * Factor;
    sums.resize(size_t(used));
    quint16 *s = sums.data();
    for (int y = 0; y < oh; ++y) {
        const uchar *row = in + qint64(y) * Factor * sw;
        for (int x = 0; x < used; ++x)
            s[x] = row[x];
        for (int r = 1; r < Factor; ++r) {
            const uchar *next = row + qint64(r) * sw;
            for (int x = 0; x < used; ++x)
                s[x] = quint16(s[x] + next[x]);
        }
        uchar *line = out + qint64(y) * ow;
        for (int x = 0; x < ow; ++x) {
            unsigned total = 0;
            for (int c = 0; c < Factor; ++c)
                total += s[x * Factor + c];
            line[x] = uchar((total + kRound) >> kShift);
        }
    }
}

void reducePlane(const uchar *in, int sw, int ow, int oh, int factor, uchar *out)
{
    switch (factor) {
    case 2: return reducePlane<2>(in, sw, ow, oh, out);
    case 4: return reducePlane<4>(in, sw, ow, oh, out);
    default: return reducePlane<8>(in, sw, ow, oh, out);
    }
}

} // namespace

int reductionFactor(int width, int height, int targetWidth, int targetHeight)
{
    if (targetWidth <= 0 || targetHeight <= 0)
        return 1;
    int factor = 1;
    while (factor < kMaxReduction && width / (factor * 2) >= targetWidth && height / (factor * 2) >= targetHeight)
        factor *= 2;
    return factor;
}

void reduceI420(const uchar *picture, int width, int height, int factor, uchar *out)
{
    const int ow = width / factor;
    const int oh = height / factor;
    if (factor != 2 && factor != 4 && factor != 8) {
        std::memcpy(out, picture, size_t(qint64(width) * height + 2 * qint64(width / 2) * (height / 2)));
        return;
    }
    const int cw = width / 2, ch = height / 2;
    const int ocw = ow / 2, och = oh / 2;
    const uchar *u = picture + qint64(width) * height;
    const uchar *v = u + qint64(cw) * ch;
    uchar *outU = out + qint64(ow) * oh;
    uchar *outV = outU + qint64(ocw) * och;
    reducePlane(picture, width, ow, oh, factor, out);
    reducePlane(u, cw, ocw, och, factor, outU);
    reducePlane(v, cw, ocw, och, factor, outV);
}

CellPictureScaler::~CellPictureScaler()
{
    sws_freeContext(m_context);
}

void CellPictureScaler::release()
{
    sws_freeContext(m_context);
    m_context = nullptr;
    m_reduced = QByteArray();
}

QSize CellPictureScaler::keptSize(int width, int height, int cellWidth, int cellHeight)
{
    if (cellWidth <= 0 || cellHeight <= 0)
        return QSize();
    const int factor = reductionFactor(width, height, cellWidth, cellHeight);
    // A picture the cell enlarges in either direction is scaled to the cell here too.
    if (factor == 1)
        return width < cellWidth || height < cellHeight ? QSize(cellWidth, cellHeight) : QSize();
    // The reduced picture is read with even sides, so that its chroma rows are whole; the copy
    // has full chroma and takes any side.
    const int reducedWidth = (width / factor) & ~1, reducedHeight = (height / factor) & ~1;
    return QSize(std::min(cellWidth, reducedWidth), std::min(cellHeight, reducedHeight));
}

bool CellPictureScaler::scale(const uchar *picture, int width, int height, QSize size, QByteArray *out)
{
    const int factor = reductionFactor(width, height, size.width(), size.height());
    const int rw = width / factor, rh = height / factor;
    const uchar *reduced = picture;
    if (factor > 1) {
        m_reduced.resize(int(qint64(rw) * rh + 2 * qint64(rw / 2) * (rh / 2)));
        reduceI420(picture, width, height, factor, reinterpret_cast<uchar *>(m_reduced.data()));
        reduced = reinterpret_cast<const uchar *>(m_reduced.constData());
    }
    // The scaler reads whole chroma rows: odd sides lose their last row or column.
    const int sw = rw & ~1, sh = rh & ~1;
    m_context = sws_getCachedContext(m_context, sw, sh, AV_PIX_FMT_YUV420P, size.width(), size.height(),
                                     AV_PIX_FMT_YUV444P, SWS_BILINEAR | SWS_FULL_CHR_H_INT | SWS_ACCURATE_RND,
                                     nullptr, nullptr, nullptr);
    if (!m_context)
        return false;
    out->resize(int(fullChromaBytes(size)));
    const uchar *const from[3] = {reduced, reduced + qint64(rw) * rh, reduced + qint64(rw) * rh + qint64(rw / 2) * (rh / 2)};
    const int fromStrides[3] = {rw, rw / 2, rw / 2};
    auto *to = reinterpret_cast<uchar *>(out->data());
    const qint64 plane = qint64(size.width()) * size.height();
    uchar *const into[3] = {to, to + plane, to + 2 * plane};
    const int intoStrides[3] = {size.width(), size.width(), size.width()};
    return sws_scale(m_context, from, fromStrides, 0, sh, into, intoStrides) == size.height();
}

} // namespace tarvik
