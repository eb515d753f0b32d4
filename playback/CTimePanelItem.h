#pragma once
#include <QColor>
#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QPair>

class CTimeAxle;

// One coloured block on a bar.
struct TimeItemSection
{
    QPair<QDateTime, QDateTime> span;
    QColor color;
};

// The bar of one time-panel row: recording spans, highlights and the red cursor, drawn
// through the panel's shared axis so one pixel means the same time everywhere.
class CTimePanelItem : public QFrame
{
    Q_OBJECT
public:
    explicit CTimePanelItem(QWidget *parent = nullptr);

    void addTime(QDateTime start, QDateTime end, QColor colour);
    void addHighlight(QDateTime start, QDateTime end);
    void clearHighlight();
    void setCurrentTime(QDateTime time);
    void clearRect();

    void setAxle(CTimeAxle *axle) { m_axle = axle; }
    void setRowIndex(int row) { m_rowIndex = row; }
    int rowIndex() const { return m_rowIndex; }
    QDateTime currentTime() const { return m_currentTime; }
    int spanCount() const { return m_spans.size(); }
    QList<TimeItemSection> spans() const { return m_spans; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintSection(QPainter &painter, const TimeItemSection &section) const;

    QList<TimeItemSection> m_spans;
    QList<TimeItemSection> m_highlights;
    QDateTime m_currentTime;
    CTimeAxle *m_axle = nullptr; // the panel's, not owned
    int m_rowIndex = 0;
    QColor m_cursorColor = Qt::red;
};
