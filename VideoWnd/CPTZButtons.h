#pragma once
// The round direction pad: eight annular sectors around a disabled centre disc, each a command
// button masked to its sector and laid over the others.
#include <QFrame>
#include <QList>
#include <QPolygon>
#include <QSize>

class CCommandButton;
class QPoint;
class QRegion;

class CPTZButtons : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kRingPoints = 16;

    explicit CPTZButtons(QWidget *parent);

    // The ring of 16 points at 22.5 degree steps clockwise from straight up around the centre.
    static void getPointFormCircle(double radius, int n, QPoint *points);

    CCommandButton *centreButton() const { return m_center; }

signals:
    void clicked(int command, int state);

protected:
    // The segments only take the mouse and light up under it; the pad draws the ring, the
    // lines between the sectors and their arrows beneath them.
    void paintEvent(QPaintEvent *event) override;

private:
    CCommandButton *createButton(QRegion &region, int command);
    CCommandButton *createSegment(const QPoint *outer, const QPoint *inner, int direction, int command);
    void createButtonTop(const QPoint *outer, const QPoint *inner);
    void createButtonTopRight(const QPoint *outer, const QPoint *inner);
    void createButtonRight(const QPoint *outer, const QPoint *inner);
    void createButtonBottomRight(const QPoint *outer, const QPoint *inner);
    void createButtonBottom(const QPoint *outer, const QPoint *inner);
    void createButtonBottomLeft(const QPoint *outer, const QPoint *inner);
    void createButtonLeft(const QPoint *outer, const QPoint *inner);
    void createButtonTopLeft(const QPoint *outer, const QPoint *inner);
    void createButtonCenter(const QPoint *inner);

    CCommandButton *m_top = nullptr;
    CCommandButton *m_topRight = nullptr;
    CCommandButton *m_topLeft = nullptr;
    CCommandButton *m_right = nullptr;
    CCommandButton *m_bottom = nullptr;
    CCommandButton *m_bottomLeft = nullptr;
    CCommandButton *m_bottomRight = nullptr;
    CCommandButton *m_left = nullptr;
    CCommandButton *m_center = nullptr;
    QList<QPolygon> m_sectors;
    QPolygon m_disc;
    const QSize m_padSize{94, 91};
    const int m_outerRadius = 46;
    const int m_innerRadius = 20;
};
