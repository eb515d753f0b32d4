/*
 * Maps pixels to times and back for a time line, and paints its labels and ticks. A change of
 * width or range goes through updateData, which renews centre, division width and seconds per
 * pixel. Panning changes m_drag and derives m_shifted from it, while m_reference stays the time of
 * the dragged label. pixelToTime counts from m_reference and takes the drag off; timeToPixel
 * counts from m_shifted, which already holds it.
 */
#include "CTimeAxle.h"

#include "core/CStyleManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {

constexpr double kWidestRange = 86400;
// The widest range halved four times, so zooming in steps of two meets both limits exactly.
constexpr double kNarrowestRange = 5400;

// Whole seconds toward zero; the tolerance keeps sums that are exact in theory (n whole
// divisions) from losing a second to floating-point noise.
qint64 truncSeconds(double secs)
{
    return qint64(std::trunc(secs + (secs >= 0 ? 1e-6 : -1e-6)));
}

} // namespace

CTimeAxle::CTimeAxle(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("TimeAxle"));
    setMouseTracking(true);
    m_margin = fontMetrics().horizontalAdvance(QStringLiteral("00:00")) / 2;
    m_reference = QDateTime(QDate::currentDate(), QTime(12, 0, 0));
    m_shifted = m_reference;
    m_width = qMax(1.0, width() - 2 * m_margin);
    updateData(false);
}

void CTimeAxle::updateData(bool repaint)
{
    m_center = std::floor(m_width / 2 + 0.5);
    // Whole pixels, so twelve divisions may not fill the width: 1000 pixels give 83, and 12 times
    // 83 is 996.
    m_divisionWidth = int(m_width / 12 + 0.5);
    m_secsPerPixel = m_range / m_width;
    if (repaint)
        update();
}

// Finds the seconds by which rounded divisions fall short of their labels, x pixels from the
// reference tick. At 1000 pixels for 86400 seconds, 83 pixels of 86.4 seconds read 7171.2 where
// the label says 7200, so each whole division adds 28.8. Left of the tick, floor counts a started
// division as whole: x = -1 gives -28.8.
void CTimeAxle::getCheckTime(double x, double &correction) const
{
    if (x == 0 || m_divisionWidth == 0) {
        correction = 0;
        return;
    }
    const double n = std::floor(x / m_divisionWidth);
    correction = m_divisionLength * n - m_secsPerPixel * n * m_divisionWidth;
}

QDateTime CTimeAxle::pixelToTime(int x) const
{
    // Zero at the reference label's tick, which drawLabel sets at the label's x plus the margin
    // less 1.
    const double v = x - m_center - m_drag - m_margin + 1;
    double e = 0;
    getCheckTime(v, e);
    return m_reference.addSecs(truncSeconds(v * m_secsPerPixel + e));
}

int CTimeAxle::timeToPixel(QDateTime t) const
{
    // A time without a date is put on the day in view, so a cleared cursor still gets a place.
    if (!t.isValid())
        t = QDateTime(m_shifted.date(), t.time().isValid() ? t.time() : QTime(0, 0));
    return int(m_shifted.secsTo(t) / m_secsPerPixel + m_center + m_margin - 3);
}

void CTimeAxle::updateAxle(double dx)
{
    m_drag = int(m_drag + dx);
    getCheckTime(m_drag, m_correction);
    // Derived from the whole drag each time, so truncation does not add up over many small moves.
    // A drag to the right shows earlier times: 83 pixels of 86.4 seconds turn a noon reference
    // into 10:00.
    m_shifted = m_reference.addSecs(-truncSeconds(m_secsPerPixel * m_drag + m_correction));
    update();
}

void CTimeAxle::setDate(QDate d)
{
    // Keep the drag's offset between the two times, even when it crosses midnight.
    const qint64 offset = m_reference.secsTo(m_shifted);
    m_reference = QDateTime(d, m_reference.time());
    m_shifted = m_reference.addSecs(offset);
    update();
}

void CTimeAxle::doubleRange()
{
    if (m_range >= kWidestRange)
        return;
    m_range *= 2;
    m_divisionLength *= 2;
    updateData(true);
    // Pixels now stand for twice the seconds, so half the drag covers about the same time and
    // m_shifted can stay. The repaint asked for above is only scheduled, so it already sees the
    // new drag.
    m_drag /= 2;
}

void CTimeAxle::halfRange()
{
    if (m_range <= kNarrowestRange)
        return;
    m_range /= 2;
    m_divisionLength /= 2;
    updateData(true);
    m_drag *= 2;
}

void CTimeAxle::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // A zero or negative width would make seconds per pixel infinite.
    m_width = qMax(1.0, width() - 2 * m_margin);
    updateData(false);
}

void CTimeAxle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->pos();
    QFrame::mousePressEvent(event);
}

void CTimeAxle::mouseReleaseEvent(QMouseEvent *event) { QFrame::mouseReleaseEvent(event); }
void CTimeAxle::mouseMoveEvent(QMouseEvent *event) { QFrame::mouseMoveEvent(event); }
void CTimeAxle::wheelEvent(QWheelEvent *event) { QFrame::wheelEvent(event); }

void CTimeAxle::drawLabel(QPainter &painter, int x, const QTime &t, int &lastTick) const
{
    painter.drawText(x, 0, t.toString(QStringLiteral("hh:mm")));
    const int tick = int(x + m_margin - 1);
    painter.drawLine(tick, 6, tick, 10);
    lastTick = tick;
}

void CTimeAxle::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.translate(0, 15);
    painter.setPen(CStyleManager::color(5));
    painter.drawText(int(m_center - 40), 0, m_reference.date().toString(QStringLiteral("yyyy-MM-dd")));
    painter.translate(0, 15);
    // A division narrower than a pixel would never reach the edges.
    if (m_divisionWidth <= 0)
        return;

    const int step = int(m_divisionLength);
    const int start = int(m_center + m_drag);
    int lastTick = 0;
    QTime t = m_reference.time();
    for (int x = start; lastTick < width(); x += m_divisionWidth) {
        drawLabel(painter, x, t, lastTick);
        t = t.addSecs(step);
    }
    t = m_reference.time();
    // lastTick still holds the first loop's final tick, at or past the right edge, so this loop
    // starts even when the reference label lies left of the view.
    for (int x = start; lastTick >= 0; x -= m_divisionWidth) {
        drawLabel(painter, x, t, lastTick);
        t = t.addSecs(-step);
    }
}
