#include "CTourNodeWnd.h"

#include <QPainter>
#include <cmath>

CTourNodeWnd::CTourNodeWnd(QWidget *parent)
    : QWidget(parent)
{
}

void CTourNodeWnd::setWindowMode(int count)
{
    m_nWindowCount = count;
    update();
}

void CTourNodeWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintSplit(painter, width(), height(), m_nWindowCount);
}

void CTourNodeWnd::paintSplit(QPainter &painter, int W, int H, int count)
{
    painter.fillRect(0, 0, W, H, QColor(160, 169, 185));
    painter.setPen(QPen(QColor(196, 203, 213), 1));
    switch (count) {
    case 4:
    case 9:
    case 16:
    case 25:
    case 36:
    case 64: {
        const int n = int(std::sqrt(double(count)));
        for (int i = 1; i <= n; ++i) {
            painter.drawLine(0, i * H / n, W, i * H / n);
            painter.drawLine(i * W / n, 0, i * W / n, H);
        }
        break;
    }
    case 6:
        // One large window over the top-left two thirds, two beside it, three below.
        painter.drawLine(2 * W / 3, H / 3, W, H / 3);
        painter.drawLine(0, 2 * H / 3, W, 2 * H / 3);
        painter.drawLine(W / 3, 2 * H / 3, W / 3, H);
        painter.drawLine(2 * W / 3, 0, 2 * W / 3, H);
        break;
    case 8:
        // One large window over the top-left three quarters, three beside it, four below.
        painter.drawLine(3 * W / 4, H / 4, W, H / 4);
        painter.drawLine(3 * W / 4, 2 * H / 4, W, 2 * H / 4);
        painter.drawLine(0, 3 * H / 4, W, 3 * H / 4);
        painter.drawLine(W / 4, 3 * H / 4, W / 4, H);
        painter.drawLine(2 * W / 4, 3 * H / 4, 2 * W / 4, H);
        painter.drawLine(3 * W / 4, 0, 3 * W / 4, H);
        break;
    default:
        break;
    }
}
