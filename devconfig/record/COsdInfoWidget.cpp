#include "COsdInfoWidget.h"

#include <QLabel>
#include <QPainter>
#include <cstring>

#include "OverlayText.h"

using namespace tarvik::overlay;

COsdInfoWidget::COsdInfoWidget(QWidget *parent)
    : COverlayDragLabel(parent, 15)
{
}

void COsdInfoWidget::setPicRect(int left, int top, int width, int height, int lineCount, Tulmo_OSDInfoConfig *osd)
{
    if (osd)
        std::memcpy(&m_osd, osd, sizeof m_osd);
    // The element has four lines; a larger count would read its reserved bytes as text.
    m_lineCount = qBound(0, lineCount, OsdLineCount);
    // The longest line by its bytes, the first of equally long ones.
    QString longest;
    int longestBytes = 0;
    for (int i = 0; i < m_lineCount; ++i) {
        const int bytes = int(strnlen(m_osd.lines[i], TextSlotSize));
        if (bytes > longestBytes) {
            longestBytes = bytes;
            longest = slotText(m_osd.lines[i]);
        }
    }
    textLabel()->setText(longest);
    takePicture(left, top, width, height);
    update();
}

void COsdInfoWidget::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setPen(Qt::black);
        const QFont font(KaitiFamily, 12, 60, false);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const QStringList lines = osdLines(m_osd, m_lineCount);
        for (int i = 0; i < lines.size(); ++i) {
            const int width = (metrics.horizontalAdvance(lines[i]) + 7) / 8 * 8;
            painter.drawText(QRect(0, 24 * i, width, 24), Qt::AlignLeft | Qt::AlignTop, lines[i]);
        }
    }
    COverlayDragLabel::paintEvent(event);
}
