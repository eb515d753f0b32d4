#include "TitleBitmap.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "OverlayText.h"
#include "core/LogCategories.h"

static_assert(TitleBitmap::CanvasWidth * 4 * TitleBitmap::Band / 8 <= TitleBitmap::Room,
              "four lines as wide as the canvas fit the block");

QFont TitleBitmap::font()
{
    QFont font(tarvik::overlay::SongFamily, 15, QFont::Normal, false);
    // The canvas is one bit deep: no grey edges to threshold.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

TitleBitmap TitleBitmap::render(const QStringList &lines, int band)
{
    TitleBitmap bitmap;
    bitmap.height = lines.size() * band;
    if (bitmap.height <= 0)
        return bitmap;
    QImage canvas(CanvasWidth, bitmap.height, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setFont(font());
        const QFontMetrics metrics(painter.font(), &canvas);
        for (int i = 0; i < lines.size(); ++i) {
            // A text wider than the canvas is packed at the canvas width.
            const int width = std::min((metrics.horizontalAdvance(lines[i]) + 7) / 8 * 8, int(CanvasWidth));
            painter.drawText(QRect(0, band * i, width, band), Qt::AlignLeft | Qt::AlignTop, lines[i]);
            bitmap.width = std::max(bitmap.width, width);
        }
    }
    bitmap.rows = pack(canvas, bitmap.width, bitmap.height);
    return bitmap;
}

QByteArray TitleBitmap::pack(const QImage &canvas, int width, int height)
{
    width = std::clamp(width, 0, canvas.width());
    height = std::clamp(height, 0, canvas.height());
    QByteArray rows(int(qint64(width) * height / 8), '\0');
    const bool trace = lcOverlay().isDebugEnabled();
    qint64 bit = 0;
    for (int y = 0; y < height; ++y) {
        QByteArray line = trace ? QByteArray(8, ' ') : QByteArray();
        for (int x = 0; x < width; ++x, ++bit) {
            const QRgb pixel = canvas.pixel(x, y);
            const bool ink = qRed(pixel) <= 199 && qGreen(pixel) <= 199 && qBlue(pixel) <= 199;
            if (ink && bit / 8 < rows.size())
                rows[int(bit / 8)] = char(rows[int(bit / 8)] | (0x80 >> (bit % 8)));
            if (trace)
                line += ink ? '#' : ' ';
        }
        if (trace)
            qCDebug(lcOverlay).noquote() << line;
    }
    return rows;
}

void TitleBitmap::store(char *block) const
{
    if (!block)
        return;
    std::memcpy(block, &width, 4);
    std::memcpy(block + 4, &height, 4);
    std::memcpy(block + 8, rows.constData(), size_t(std::min(int(rows.size()), int(Room))));
}
