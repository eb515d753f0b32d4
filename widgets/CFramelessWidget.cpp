#include "CFramelessWidget.h"

#include <QMouseEvent>
#include <QToolButton>

#include "core/CStyleManager.h"

namespace {
constexpr int kBand = 3;
constexpr int kLeast = 25;
} // namespace

CFramelessWidget::CFramelessWidget(const QRect &bounds, QWidget *parent, bool hasCloseButton)
    : QWidget(parent)
    , m_bounds(bounds)
{
    setMouseTracking(true);
    if (hasCloseButton) {
        m_pCloseButton = new QToolButton(this);
        m_pCloseButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_pCloseButton->setFixedSize(20, 20);
        m_pCloseButton->setStyleSheet(
            QStringLiteral("QToolButton{border:0px;border-image:url(%1/buttons/sys_cls.png)}").arg(CStyleManager::styleDir()));
        connect(m_pCloseButton, &QToolButton::clicked, this, &CFramelessWidget::onClose);
    }
    setGeometry(bounds.x(), bounds.y(), 100, 100);
}

CFramelessWidget::~CFramelessWidget()
{
    delete m_pCloseButton;
}

int CFramelessWidget::regionAt(const QSize &size, const QPoint &pos, Qt::CursorShape *shape)
{
    const int w = size.width();
    const int h = size.height();
    const int x = pos.x();
    const int y = pos.y();
    const auto result = [shape](int region, Qt::CursorShape cursor) {
        if (shape)
            *shape = cursor;
        return region;
    };
    const bool midY = y >= kBand && y <= h - kBand;
    const bool midX = x >= kBand && x <= w - kBand;
    if (x <= kBand && midY)
        return result(1, Qt::SizeHorCursor);
    if (x >= w - kBand && x > kBand && midY)
        return result(2, Qt::SizeHorCursor);
    if (y <= kBand && midX)
        return result(3, Qt::SizeVerCursor);
    if (y >= h - kBand && y > kBand && midX)
        return result(4, Qt::SizeVerCursor);
    if (x >= w - kBand && y >= h - kBand)
        return result(7, Qt::SizeFDiagCursor);
    if (x <= kBand && y >= h - kBand)
        return result(6, Qt::SizeBDiagCursor);
    if (x >= w - kBand && y <= kBand)
        return result(8, Qt::SizeBDiagCursor);
    return result(0, Qt::SizeAllCursor);
}

void CFramelessWidget::onClose()
{
    close();
}

void CFramelessWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        m_bPressed = true;
        m_pressPos = pos();
        m_pressPoint = event->globalPos();
        m_pressGeometry = geometry();
    }
    QWidget::mousePressEvent(event);
}

void CFramelessWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_bPressed) {
        Qt::CursorShape shape = Qt::ArrowCursor;
        m_region = regionAt(size(), event->pos(), &shape);
        m_cursorShape = shape;
        setCursor(shape);
    } else if (m_cursorShape == Qt::SizeAllCursor) {
        moveStep(event->globalPos());
    } else {
        resizeStep(event->globalPos());
    }
    QWidget::mouseMoveEvent(event);
}

void CFramelessWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_bPressed = false;
    setCursor(Qt::ArrowCursor);
    m_cursorShape = 0;
    m_pressGeometry = geometry();
    QWidget::mouseReleaseEvent(event);
}

void CFramelessWidget::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}

void CFramelessWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_pCloseButton)
        m_pCloseButton->move(0, 0);
}

void CFramelessWidget::moveStep(const QPoint &globalPos)
{
    QPoint target = m_pressPos + (globalPos - m_pressPoint);
    const QRect &b = m_bounds;
    if (target.x() < b.x())
        target.setX(b.x());
    if (target.y() < b.y())
        target.setY(b.y());
    if (target.x() + width() > b.right())
        target.setX(b.right() - width());
    if (target.y() + height() > b.bottom())
        target.setY(b.bottom() - height());
    move(target);
}

void CFramelessWidget::resizeStep(const QPoint &globalPos)
{
    const QRect &p = m_pressGeometry;
    const QRect &b = m_bounds;
    const QPoint d = globalPos - m_pressPoint;

    // Each edge up to its bounds test; the least size and the far-edge limits come after.
    int x = p.x(), y = p.y(), width = p.width(), height = p.height();
    const auto leftEdge = [&] {
        x = p.x() + d.x();
        width = p.width() - d.x();
        if (x < b.x()) {
            x = b.x();
            width = p.right() - b.x();
        }
    };
    const auto rightEdge = [&] {
        width = p.width() + d.x();
        if (p.x() + width > b.right())
            width = b.right() - p.x();
    };
    const auto topEdge = [&] {
        y = p.y() + d.y();
        height = p.height() - d.y();
        if (y < b.y()) {
            y = b.y();
            height = p.bottom() - b.y();
        }
    };
    const auto bottomEdge = [&] {
        height = p.height() + d.y();
        if (p.y() + height > b.bottom())
            height = b.bottom() - p.y();
    };

    switch (m_region) {
    case 1:
        leftEdge();
        x = qMin(x, p.right() - kLeast);
        width = qMax(width, kLeast);
        break;
    case 2:
        rightEdge();
        width = qMax(width, kLeast);
        break;
    case 3:
        topEdge();
        height = qMax(height, kLeast);
        y = qMin(y, p.bottom() - kLeast);
        break;
    case 4:
        bottomEdge();
        height = qMax(height, kLeast);
        break;
    case 6:
        leftEdge();
        bottomEdge();
        width = qMax(width, kLeast);
        height = qMax(height, kLeast);
        x = qMin(x, p.right() - kLeast);
        break;
    case 7:
        rightEdge();
        bottomEdge();
        width = qMax(width, kLeast);
        height = qMax(height, kLeast);
        break;
    case 8:
        topEdge();
        rightEdge();
        width = qMax(width, kLeast);
        height = qMax(height, kLeast);
        y = qMin(y, p.bottom() - kLeast);
        break;
    default:
        return;
    }
    setGeometry(x, y, width, height);
}
