#pragma once
// One resize handle of a decoder box: a small black square, a child of the box, placed by its
// position on the box and showing the matching resize cursor.
#include <QGraphicsRectItem>

class EResizeFocus : public QGraphicsRectItem
{
public:
    enum PosInHost : qint32 {
        NORTH_MIDDLE = 0,
        NORTH_EAST = 1,
        EAST_MIDDLE = 2,
        SOUTH_EAST = 3,
        SOUTH_MIDDLE = 4,
        SOUTH_WEST = 5,
        WEST_MIDDLE = 6,
        NORTH_WEST = 7,
    };
    enum { Type = UserType + 1 };
    static constexpr double kDefaultSize = 6;

    EResizeFocus(PosInHost pos, QGraphicsItem *host);
    EResizeFocus(double size, PosInHost pos, QGraphicsItem *host);

    int type() const override { return Type; }
    // Moves the handle to its place on the host's bounding rectangle.
    void locateInHost();
    PosInHost getInHost() const { return m_pos; }
    double size() const { return m_size; }

    // The top-left corner of a handle of side s at pos on a host of w by h; (0, 0) for an
    // unknown position.
    static QPointF placeOn(PosInHost pos, double w, double h, double s);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;

private:
    PosInHost m_pos;
    double m_size;
};
