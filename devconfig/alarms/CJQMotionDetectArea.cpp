#include "CJQMotionDetectArea.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

CJQMotionDetectArea::CJQMotionDetectArea(QWidget *parent, int width, int height)
    : CMotionGridBase(parent, width, height)
{
}

void CJQMotionDetectArea::mousePressEvent(QMouseEvent *event)
{
    m_lastPos = event->pos();
    m_press = cellAt(event->pos());
    if (m_press.isCell()) {
        toggle(m_press.row, m_press.col);
        repaint();
    }
}

void CJQMotionDetectArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!isBeyondOneCell(event->pos()))
        return;
    m_lastPos = event->pos();
    m_current = cellAt(event->pos());
    if (!m_current.isCell() || !m_press.isCell())
        return;
    clearAll();
    const int top = std::min(m_press.row, m_current.row), bottom = std::max(m_press.row, m_current.row);
    const int left = std::min(m_press.col, m_current.col), right = std::max(m_press.col, m_current.col);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            SetGridValue(r, c, 1);
    repaint();
}

void CJQMotionDetectArea::mouseReleaseEvent(QMouseEvent *)
{
    repaint();
}

void CJQMotionDetectArea::DrawGrid(QPainter &painter)
{
    // The frame starts at the first selected cell and grows by the cells of its row and its
    // column: for one rectangle of cells, which is what a drag makes, that is the rectangle.
    m_frame = QRect(0, 0, 0, 0);
    Cell first;
    int width = 0, height = 0;
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (!isSelected(r, c))
                continue;
            const QRect cell = cellRect(r, c);
            if (!first.isCell()) {
                first = {r, c};
                m_frame.moveTopLeft(cell.topLeft());
            }
            if (r == first.row)
                width += cell.width();
            if (c == first.col)
                height += cell.height();
        }
    }
    m_frame.setSize(QSize(width, height));
    painter.setPen(QPen(Qt::red, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_frame);
}

// The meta-object goes with this file's object, so a test may build the class from its own
// sanitized sources beside the library.
#include "moc_CJQMotionDetectArea.cpp"
