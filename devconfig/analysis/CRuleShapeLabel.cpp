/*
 * Holds a line or polygon as points in label pixels, paints it over the picture and lets the mouse
 * drag it. A derived label loads by calling takePicture, setShape, updateGraphCoordinateValue for
 * the points and then markLoaded. Drags go through the same updateGraphCoordinateValue, which
 * keeps the handles, the arrows and, through storePoints, the rule's own coordinates in step with
 * the points.
 */
#include "CRuleShapeLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <iterator>

using namespace RuleGeometry;

CRuleShapeLabel::CRuleShapeLabel(QWidget *parent, bool tracking)
    : QLabel(parent)
{
    setMouseTracking(tracking);
}

CRuleShapeLabel::~CRuleShapeLabel() = default;

// Resets all eight slots, not just those in use, because paintShape compares the last point with
// the slot after it. The mode and the count stay.
void CRuleShapeLabel::clearShape()
{
    for (int i = 0; i < kMaxPoints; ++i) {
        m_points[i] = QPointF();
        m_arrows[i] = Arrow();
        m_handles[i] = QRectF();
    }
}

bool CRuleShapeLabel::takePicture(const QString &path, const QRect &rect)
{
    // Stored before the check, since paintEvent takes an empty path as the sign to paint a plain
    // label.
    m_picturePath = path;
    if (path.isEmpty())
        return false;
    if (!m_picture)
        m_picture = std::make_unique<QPixmap>();
    // A file that does not load leaves an empty picture; the shape still shows.
    if (!m_picture->load(path))
        *m_picture = QPixmap();
    m_pictureRect = rect;
    return true;
}

// Must come before the points are placed: without a shape, updateGraphCoordinateValue returns
// before it reaches the arrows and storePoints.
void CRuleShapeLabel::setShape(Mode mode, int storedCount)
{
    m_mode = mode;
    m_count = pointsInUse(storedCount);
}

void CRuleShapeLabel::markLoaded()
{
    std::copy(std::begin(m_points), std::end(m_points), std::begin(m_loaded));
}

// The arrows are worked out from points 0 and 1 whichever index changed. While a load places point
// 0, point 1 may still hold its old value; the update of point 1 then sets the arrows right.
void CRuleShapeLabel::updateGraphCoordinateValue(QPointF point, int index)
{
    if (!valid(index))
        return;
    m_points[index] = point;
    m_handles[index] = handleFor(point);
    if (m_mode == NoShape)
        return;
    switch (arrowsWanted()) {
    case Arrows::None:
        break;
    case Arrows::Forward:
        Drawarrows(m_points[0], m_points[1], 0);
        break;
    case Arrows::Backward:
        Drawarrows(m_points[1], m_points[0], 0);
        break;
    case Arrows::Both:
        Drawarrows(m_points[0], m_points[1], 0);
        Drawarrows(m_points[1], m_points[0], 1);
        break;
    }
    storePoints(index);
}

void CRuleShapeLabel::Drawarrows(QPointF from, QPointF to, int slot)
{
    if (valid(slot))
        m_arrows[slot] = arrowAcross(from, to);
}

bool CRuleShapeLabel::IsInLabelPicture(QPointF point) const
{
    return inPicture(m_pictureRect, point);
}

// A line is grabbed from up to kLineGrab away, unless the rule locks it; a polygon is grabbed from
// inside.
bool CRuleShapeLabel::CheckSelect(QPointF point) const
{
    switch (m_mode) {
    case LineShape:
        return PointToLine(point, m_points[0], m_points[1]) <= kLineGrab && lineGrabAllowed();
    case AreaShape:
        return insidePolygon(m_points, m_count, point);
    case NoShape:
        break;
    }
    return false;
}

void CRuleShapeLabel::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    // Of handles over one another the last placed point is the one that moves.
    for (int i = 0; i < m_count; ++i) {
        if (m_handles[i].contains(p)) {
            m_handleDrag = true;
            m_selected = i;
        }
    }
    // A press on a handle can also lie inside the polygon and set both flags; mouseMoveEvent tests
    // the handle first, so the single point moves.
    if (CheckSelect(p)) {
        m_shapeDrag = true;
        m_dragReference = p;
    }
    QLabel::mousePressEvent(event);
}

void CRuleShapeLabel::mouseMoveEvent(QMouseEvent *event)
{
    m_pointer = clampPointer(event->localPos());
    if (valid(m_selected) && m_handleDrag) {
        m_points[m_selected] = m_pointer;
        if (!IsInLabelPicture(m_pointer)) {
            // The handle, arrows and stored coordinates stay at the last place inside.
            m_shapeDrag = false;
            return;
        }
        updateGraphCoordinateValue(m_pointer, m_selected);
        update();
    } else if (m_shapeDrag) {
        // Each move adds only the distance since the last one: from (100, 100) to (104, 97) every
        // point shifts by (4, -3), and then the reference moves up to the pointer.
        const QPointF step = m_pointer - m_dragReference;
        for (int i = 0; i < m_count; ++i) {
            const QPointF moved = m_points[i] + step;
            if (!IsInLabelPicture(moved)) {
                m_shapeDrag = false;
                return;
            }
            m_points[i] = moved;
            updateGraphCoordinateValue(moved, i);
        }
        m_dragReference = m_pointer;
        update();
    }
    QLabel::mouseMoveEvent(event);
}

void CRuleShapeLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_shapeDrag = false;
        m_handleDrag = false;
    }
    // Releasing any button lets go of the handle, as a handle drag needs a valid index.
    m_selected = -1;
    QLabel::mouseReleaseEvent(event);
}

void CRuleShapeLabel::paintShape(QPainter &painter)
{
    painter.setPen(QPen(Qt::blue, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (m_mode == LineShape) {
        painter.drawLine(m_points[0], m_points[1]);
        return;
    }
    // Slots after the last point hold (0, 0): a last point there closes no edge.
    for (int i = 0; i < m_count; ++i) {
        // The first test keeps the eighth point from reading past the array. Two equal neighbours
        // end the outline there.
        if (i + 1 < kMaxPoints && m_points[i] == m_points[i + 1])
            break;
        // The last point joins back to the first: four corners give the edges 0-1, 1-2, 2-3 and
        // 3-0.
        painter.drawLine(m_points[i], m_points[i + 1 < m_count ? i + 1 : 0]);
    }
}

void CRuleShapeLabel::paintArrow(QPainter &painter, const Arrow &arrow)
{
    painter.drawLine(arrow.tail, arrow.tip);
    painter.drawLine(arrow.tip, arrow.firstBarb);
    painter.drawLine(arrow.tip, arrow.secondBarb);
}

void CRuleShapeLabel::paintEvent(QPaintEvent *event)
{
    if (m_picturePath.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (m_picture && !m_picture->isNull())
        painter.drawPixmap(rect(), m_picture->scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    if (m_mode != NoShape) {
        paintShape(painter);
        const Arrows arrows = arrowsWanted();
        if (arrows != Arrows::None) {
            painter.setPen(QPen(Qt::yellow, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            paintArrow(painter, m_arrows[0]);
            if (arrows == Arrows::Both)
                paintArrow(painter, m_arrows[1]);
        }
        paintMarks(painter);
    }
    // Ended by hand because QLabel::paintEvent opens its own painter, and a widget can have only
    // one active at a time.
    painter.end();
    m_dragReference = m_pointer;
    QLabel::paintEvent(event);
}
