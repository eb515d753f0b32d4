#include "CTarvikMainBackWidget.h"

#include <QDebug>
#include <QMouseEvent>

#include "core/CMainIni.h"
#include "core/LogCategories.h"

namespace {

// Cursor of each edge region; region 1 is never reported by the region test.
const Qt::CursorShape kRegionCursors[] = {
    Qt::ArrowCursor,      // 0
    Qt::SizeAllCursor,    // 1
    Qt::SizeHorCursor,    // 2 left
    Qt::SizeHorCursor,    // 3 right
    Qt::SizeVerCursor,    // 4 top
    Qt::SizeVerCursor,    // 5 bottom
    Qt::SizeFDiagCursor,  // 6 top-left
    Qt::SizeBDiagCursor,  // 7 bottom-left
    Qt::SizeBDiagCursor,  // 8 top-right
    Qt::SizeFDiagCursor,  // 9 bottom-right
};

// A region holds a point when left <= x <= left + width and top <= y <= top + height.
bool holds(const QRect &r, const QPoint &p)
{
    return p.x() >= r.x() && p.x() <= r.x() + r.width() && p.y() >= r.y() && p.y() <= r.y() + r.height();
}

} // namespace

CTarvikMainBackWidget::CTarvikMainBackWidget(QWidget *parent, Qt::WindowFlags flags, Tarvik_MainWidgetType)
    : QWidget(parent, flags)
    , m_minimumSize(CMainIni::minimizeSize())
{
    setMouseTracking(true);
}

CTarvikMainBackWidget::~CTarvikMainBackWidget()
{
    CMainIni::setLastSize(QSize(width(), height()));
}

void CTarvikMainBackWidget::setCursorType(int region)
{
    const bool known = region >= 0 && region < int(std::size(kRegionCursors));
    setCursor(known ? kRegionCursors[region] : Qt::ArrowCursor);
}

QRect CTarvikMainBackWidget::GetRectByType(int region) const
{
    const int w = width();
    const int h = height();
    // left, top, width, height; a width or height of 0 still covers one column or row
    const QRect regions[] = {
        QRect(0, 0, 0, h - 1),     // 2 left
        QRect(w - 1, 0, 0, h - 1), // 3 right
        QRect(0, 0, w - 1, 0),     // 4 top
        QRect(0, h - 1, w - 1, 0), // 5 bottom
        QRect(0, 0, 0, 0),         // 6 top-left
        QRect(0, h - 1, 0, 0),     // 7 bottom-left
        QRect(w - 1, 0, 0, 0),     // 8 top-right
        QRect(w - 1, h - 1, 0, 0), // 9 bottom-right
    };
    if (region >= 2 && region <= 9)
        return regions[region - 2];
    return rect();
}

int CTarvikMainBackWidget::IsInRegularRect(const QPoint &pos) const
{
    for (int region = 9; region >= 2; --region) {
        if (holds(GetRectByType(region), pos))
            return region;
    }
    return 0;
}

bool CTarvikMainBackWidget::selectedMouseMoveFunction(const QPoint &globalPos, int region)
{
    const int dx = globalPos.x() - m_referencePoint.x();
    const int dy = globalPos.y() - m_referencePoint.y();
    const bool leftMayMove = m_minimumSize.width() < m_resizeRect.width() - dx;
    switch (region) {
    case 2:
        if (!leftMayMove)
            return true;
        m_resizeRect.setLeft(m_resizeRect.left() + dx);
        break;
    case 3:
        m_resizeRect.setWidth(m_resizeRect.width() + dx);
        break;
    case 5:
        m_resizeRect.setHeight(m_resizeRect.height() + dy);
        break;
    case 7:
        if (leftMayMove)
            m_resizeRect.setLeft(m_resizeRect.left() + dx);
        m_resizeRect.setHeight(m_resizeRect.height() + dy);
        break;
    case 9:
        m_resizeRect.setWidth(m_resizeRect.width() + dx);
        m_resizeRect.setHeight(m_resizeRect.height() + dy);
        break;
    default:
        // The top edge and top corners only show their cursors: the title bar owns the top.
        m_referencePoint = globalPos;
        return true;
    }
    setGeometry(m_resizeRect);
    m_referencePoint = globalPos;
    return true;
}

void CTarvikMainBackWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_referencePoint = event->globalPos();
        qCDebug(lcWidgets) << "mouseMoveEvent 1" << m_referencePoint.x() << m_referencePoint.y();
        if (m_region != 0) {
            m_bPressed = true;
            m_currentPoint = QPoint();
            m_resizeRect = geometry();
        }
    }
    QWidget::mousePressEvent(event);
}

void CTarvikMainBackWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bPressed && m_region != 0) {
        m_currentPoint = event->globalPos();
        selectedMouseMoveFunction(m_currentPoint, m_region);
    } else {
        m_region = IsInRegularRect(event->pos());
        setCursorType(m_region);
    }
    QWidget::mouseMoveEvent(event);
}

void CTarvikMainBackWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_bPressed && m_region != 0) {
        m_referencePoint = QPoint();
        m_currentPoint = QPoint();
        m_resizeRect = QRect();
        m_bPressed = false;
        m_region = IsInRegularRect(event->pos());
        setCursorType(m_region);
    }
    QWidget::mouseReleaseEvent(event);
}
