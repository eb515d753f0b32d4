/*
 * Keeps one row's spans, highlights and cursor time, and paints them at the pixels the shared axle
 * gives. Nothing is stored in pixels, so a pan or zoom of the axle needs only a repaint.
 */
#include "CTimePanelItem.h"

#include "CTimeAxle.h"

#include <QMouseEvent>
#include <QPainter>

CTimePanelItem::CTimePanelItem(QWidget *parent)
    : QFrame(parent)
{
    setFixedHeight(20);
    setMouseTracking(true);
}

void CTimePanelItem::addTime(QDateTime start, QDateTime end, QColor colour)
{
    // Spans are neither merged nor checked: one added twice is painted twice and looks denser, as
    // blocks are half transparent.
    m_spans.append({qMakePair(start, end), colour});
}

void CTimePanelItem::addHighlight(QDateTime start, QDateTime end)
{
    m_highlights.append({qMakePair(start, end), QColor(255, 235, 156)});
}

void CTimePanelItem::clearHighlight() { m_highlights.clear(); }

void CTimePanelItem::setCurrentTime(QDateTime time)
{
    m_currentTime = time;
    update();
}

void CTimePanelItem::clearRect()
{
    m_spans.clear();
    m_highlights.clear();
    m_currentTime = QDateTime();
}

void CTimePanelItem::mousePressEvent(QMouseEvent *event) { QFrame::mousePressEvent(event); }

void CTimePanelItem::paintSection(QPainter &painter, const TimeItemSection &section) const
{
    const int left = m_axle->timeToPixel(section.span.first);
    QDateTime end = section.span.second;
    // A span ending at midnight belongs to the day it ends on.
    if (end.time() == QTime(0, 0, 0))
        end.setTime(QTime(23, 59, 59));
    const int right = m_axle->timeToPixel(end);
    // Both corners are inside the rectangle: at height 20 it fills rows 0 to 16, and a span of no
    // length is still one pixel wide.
    painter.fillRect(QRect(QPoint(left, 0), QPoint(right, height() - 4)), section.color);
}

void CTimePanelItem::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!m_axle)
        return;
    QPainter painter(this);
    painter.setOpacity(0.5);
    for (const TimeItemSection &section : qAsConst(m_spans))
        paintSection(painter, section);
    // Painted after the spans, so highlights lie over them and let them show through.
    for (const TimeItemSection &section : qAsConst(m_highlights))
        paintSection(painter, section);

    painter.setOpacity(1);
    painter.setPen(m_cursorColor);
    // Cleared by clearRect or never set: the cursor gets a time but no date, and timeToPixel puts
    // it on the day in view.
    if (m_currentTime.isNull() || !m_currentTime.isValid())
        m_currentTime.setTime(QTime(0, 0, 1));
    const int x = m_axle->timeToPixel(m_currentTime);
    // The time alone: a cleared cursor has no date but still reads 00:00:01.
    painter.drawText(x, height() / 2, m_currentTime.time().toString(QStringLiteral("hh:mm:ss")));
    painter.drawLine(x, 0, x, height());
}
