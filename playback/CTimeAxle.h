#pragma once
#include <QDateTime>
#include <QFrame>
#include <QPoint>

// The time axis above the time panel's bars: labels every division, panned by the panel's
// event filter and zoomed between a whole day and 5400 seconds across its width.
class CTimeAxle : public QFrame
{
    Q_OBJECT
public:
    explicit CTimeAxle(QWidget *parent = nullptr);

    int timeToPixel(QDateTime t) const;
    QDateTime pixelToTime(int x) const;
    void getCheckTime(double x, double &correction) const;
    void updateAxle(double dx);
    void setDate(QDate d);
    void doubleRange();
    void halfRange();
    void updateData(bool repaint);

    double range() const { return m_range; }
    double divisionLength() const { return m_divisionLength; }
    int divisionWidth() const { return m_divisionWidth; }
    int dragOffset() const { return m_drag; }
    QDateTime referenceTime() const { return m_reference; }
    // Pixel of the reference label's tick: the point that reads the reference time exactly.
    int referenceTick() const { return int(m_center + m_drag) + int(m_margin) - 1; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawLabel(QPainter &painter, int x, const QTime &t, int &lastTick) const;

    double m_width = 1;            // W: widget width less both label margins
    double m_margin = 0;           // M: half the width of "00:00"
    int m_drag = 0;                // D: pixels the reference label was dragged from the centre
    double m_center = 0;           // C
    int m_divisionWidth = 0;       // P: pixels between two labels
    double m_secsPerPixel = 86400; // S
    QDateTime m_reference;         // B: time of the reference label
    QDateTime m_shifted;           // T: B moved back by the drag; time-to-pixel counts from it
    double m_range = 86400;        // R: seconds across W
    double m_divisionLength = 7200; // L: seconds between two labels
    double m_correction = 0;       // E
    QPoint m_pressPos;
};
