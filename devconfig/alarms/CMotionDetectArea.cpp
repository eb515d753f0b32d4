#include "CMotionDetectArea.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "core/CStyleManager.h"

CMotionDetectArea::CMotionDetectArea(QWidget *parent, int width, int height)
    : CMotionGridBase(parent, width, height)
{
}

void CMotionDetectArea::mousePressEvent(QMouseEvent *event)
{
    m_lastPos = event->pos();
    m_moved = false;
    m_press = cellAt(event->pos());
    for (auto &row : m_armed)
        std::fill(std::begin(row), std::end(row), true);
}

void CMotionDetectArea::mouseMoveEvent(QMouseEvent *event)
{
    m_moved = true;
    if (isBeyondOneCell(event->pos())) {
        m_lastPos = event->pos();
        m_current = cellAt(event->pos());
        // A press beside the cells (a widget grown past its grid) starts no rectangle.
        if (m_current.isCell() && m_press.isCell()) {
            const int top = std::min(m_press.row, m_current.row), bottom = std::max(m_press.row, m_current.row);
            const int left = std::min(m_press.col, m_current.col), right = std::max(m_press.col, m_current.col);
            for (int r = top; r <= bottom; ++r) {
                for (int c = left; c <= right; ++c) {
                    if (m_armed[r][c]) {
                        toggle(r, c);
                        m_armed[r][c] = false;
                    }
                }
            }
            repaint();
        }
    }
    // The owner sees the moves too.
    QWidget::mouseMoveEvent(event);
}

void CMotionDetectArea::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_moved && m_press.isCell())
        toggle(m_press.row, m_press.col);
    repaint();
}

void CMotionDetectArea::DrawGrid(QPainter &painter)
{
    painter.setPen(QPen(Qt::white, 3));
    const QBrush unselected(CStyleManager::color(36), Qt::SolidPattern);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            painter.setBrush(isSelected(r, c) ? QBrush(Qt::NoBrush) : unselected);
            painter.drawRect(cellRect(r, c));
        }
    }
}

// The meta-object goes with this file's object, so a test may build the class from its own
// sanitized sources beside the library.
#include "moc_CMotionDetectArea.cpp"
