#pragma once
#include <QLabel>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <memory>

#include "RuleGeometry.h"

class QPixmap;

// The drawing surface of the rule dialogs: a captured picture stretched over the label, with one
// line or one polygon of up to eight points over it and the forbidden-direction arrows of the
// rule. The operator drags a point by its handle or the whole shape from inside it. Each rule
// kind derives its own label, which keeps the rule's parts and says where the arrows stand.
class CRuleShapeLabel : public QLabel
{
    Q_OBJECT
public:
    enum Mode { NoShape = -1, LineShape = 0, AreaShape = 1 };
    // Which arrows the rule asks for on the segment of points 0 and 1.
    enum class Arrows { None, Forward, Backward, Both };
    static constexpr int kMaxPoints = RuleGeometry::kMaxPoints;

    // With tracking, moves arrive with no button held: a whole-shape drag that another button
    // than the left one started goes on until a left release.
    explicit CRuleShapeLabel(QWidget *parent, bool tracking);
    ~CRuleShapeLabel() override;

    // Places point index, its handle and the arrows, and writes the coordinates the rule keeps.
    void updateGraphCoordinateValue(QPointF point, int index);
    // Arrow slot 0 or 1 across the segment from -> to.
    void Drawarrows(QPointF from, QPointF to, int slot);
    bool IsInLabelPicture(QPointF point) const;
    // Whether a press grabs the whole shape.
    bool CheckSelect(QPointF point) const;

    Mode mode() const { return m_mode; }
    int pointCount() const { return m_count; }
    QPointF point(int i) const { return valid(i) ? m_points[i] : QPointF(); }
    QRectF handle(int i) const { return valid(i) ? m_handles[i] : QRectF(); }
    RuleGeometry::Arrow arrow(int slot) const { return valid(slot) ? m_arrows[slot] : RuleGeometry::Arrow(); }
    int selectedHandle() const { return m_selected; }
    bool isShapeDragging() const { return m_shapeDrag; }
    bool isHandleDragging() const { return m_handleDrag; }
    QString picturePath() const { return m_picturePath; }
    QRect pictureRect() const { return m_pictureRect; }

protected:
    // The steps every load shares: points, arrows and handles cleared; then the path, and for a
    // path the picture and the rectangle. False for an empty path.
    void clearShape();
    bool takePicture(const QString &path, const QRect &rect);
    void setShape(Mode mode, int storedCount);
    // A point set before the update that needs it, nothing else placed.
    void placePoint(QPointF point, int index)
    {
        if (valid(index))
            m_points[index] = point;
    }
    int pictureWidth() const { return m_pictureRect.width(); }
    int pictureHeight() const { return m_pictureRect.height(); }

    // The points as loaded, and whether point i still stands there: whole-pixel corners taken
    // back from the screen would creep on every unedited OK, so an unmoved one keeps its value.
    void markLoaded();
    bool atLoadedPlace(int i) const { return valid(i) && m_points[i] == m_loaded[i]; }

    virtual Arrows arrowsWanted() const { return Arrows::None; }
    // The square that grabs a point placed at p.
    virtual QRectF handleFor(QPointF p) const { return RuleGeometry::handleAround(p); }
    // After point index moved: the rule's own copy of the coordinates.
    virtual void storePoints(int index) { Q_UNUSED(index) }
    // Some rules lock their line against a whole-line drag.
    virtual bool lineGrabAllowed() const { return true; }
    // Marks a rule draws over its shape and arrows.
    virtual void paintMarks(QPainter &painter) { Q_UNUSED(painter) }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static bool valid(int i) { return i >= 0 && i < kMaxPoints; }
    void paintShape(QPainter &painter);
    void paintArrow(QPainter &painter, const RuleGeometry::Arrow &arrow);

    QPointF m_points[kMaxPoints];
    QPointF m_loaded[kMaxPoints];
    RuleGeometry::Arrow m_arrows[kMaxPoints];
    Mode m_mode = NoShape;
    int m_selected = -1;
    QPointF m_dragReference;
    QPointF m_pointer;
    QString m_picturePath;
    QRect m_pictureRect;
    QRectF m_handles[kMaxPoints];
    bool m_shapeDrag = false;
    bool m_handleDrag = false;
    std::unique_ptr<QPixmap> m_picture;
    // Points in use, never above 8 whatever the rule stores.
    int m_count = 0;
};
