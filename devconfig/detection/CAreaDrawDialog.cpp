#include "CAreaDrawDialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <cstdlib>

#include "PictureArea.h"
#include "devconfig/analysis/RuleDialog.h"
#include "widgets/CBoxDialog.h"

namespace {

const QColor kOutline(0, 240, 0);
constexpr int kOutlineWidth = 2;

// The area's outline over the picture; the picture and the mouse go through it.
class AreaOutline : public QWidget
{
public:
    explicit AreaOutline(QWidget *label)
        : QWidget(label)
    {
        setObjectName(QStringLiteral("areaOutline"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // Whatever the skin gives widgets, the picture shows through.
        setStyleSheet(QStringLiteral("background:transparent;"));
        setGeometry(label->rect());
    }
    void setArea(const QRect &area)
    {
        if (area == m_area)
            return;
        m_area = area;
        update();
    }
    QRect area() const { return m_area; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_area.isNull())
            return;
        QPainter painter(this);
        const QRect r = m_area;
        const int w = qMin(kOutlineWidth, r.width());
        const int h = qMin(kOutlineWidth, r.height());
        painter.fillRect(QRect(r.left(), r.top(), r.width(), h), kOutline);
        painter.fillRect(QRect(r.left(), r.bottom() - h + 1, r.width(), h), kOutline);
        painter.fillRect(QRect(r.left(), r.top(), w, r.height()), kOutline);
        painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), kOutline);
    }

private:
    QRect m_area;
};

} // namespace

CAreaDrawDialog::CAreaDrawDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
}

CAreaDrawDialog::~CAreaDrawDialog()
{
    if (m_nTimerId)
        killTimer(m_nTimerId);
}

void CAreaDrawDialog::bindDrawing(QLabel *label, tagTulmo_FaceRect *area)
{
    m_pLabel = label;
    m_pArea = area;
    m_pOutline = new AreaOutline(label);
}

void CAreaDrawDialog::setPicturePath(const QString &path)
{
    m_strPicture = path;
    if (!path.isEmpty())
        onUpdateCapturePic(path);
}

void CAreaDrawDialog::toLabel(const tagTulmo_FaceRect &area, const QSize &label, QPoint *start, QPoint *end)
{
    using PictureArea::toPixels;
    *start = QPoint(toPixels(area.x, label.width()), toPixels(area.y, label.height()));
    *end = *start + QPoint(toPixels(area.width, label.width()), toPixels(area.height, label.height()));
}

void CAreaDrawDialog::placeStoredRect()
{
    if (!m_pLabel)
        return;
    toLabel(*m_pArea, m_pLabel->size(), &m_storedStart, &m_storedEnd);
    onDarwRect(m_storedStart, m_storedEnd, true);
}

void CAreaDrawDialog::startRepaintTimer()
{
    if (!m_nTimerId)
        m_nTimerId = startTimer(RepaintMs, Qt::CoarseTimer);
}

QRect CAreaDrawDialog::drawnRect() const
{
    return m_pOutline ? static_cast<AreaOutline *>(m_pOutline)->area() : QRect();
}

void CAreaDrawDialog::onDarwRect(QPoint start, QPoint end, bool)
{
    if (!m_pLabel)
        return;
    // Right after a saved drag the corners are reset; the area just saved is what shows.
    if (start == end)
        toLabel(*m_pArea, m_pLabel->size(), &start, &end);
    auto *outline = static_cast<AreaOutline *>(m_pOutline);
    if (outline->geometry() != m_pLabel->rect())
        outline->setGeometry(m_pLabel->rect());
    outline->setArea(start == end ? QRect() : QRect(start, end).normalized());
}

void CAreaDrawDialog::onUpdateCapturePic(QString pic)
{
    if (!isVisible() || !m_pLabel)
        return;
    if (!PictureArea::showOnLabel(m_pLabel, pic))
        return;
    placeStoredRect();
    startRepaintTimer();
}

bool CAreaDrawDialog::SaveCheckRect(QPoint start, QPoint end)
{
    using PictureArea::toScale;
    if (!m_pLabel)
        return false;
    const int w = m_pLabel->width();
    const int h = m_pLabel->height();
    m_pArea->x = toScale(start.x(), w);
    m_pArea->y = toScale(start.y(), h);
    m_pArea->width = toScale(end.x() - start.x(), w);
    m_pArea->height = toScale(end.y() - start.y(), h);
    return true;
}

bool CAreaDrawDialog::IsInLabelPicture(QPoint pos) const
{
    if (!m_pLabel)
        return false;
    return RuleDialog::withinEdges(QRect(m_pLabel->mapTo(this, QPoint(0, 0)), m_pLabel->size()), pos);
}

QPoint CAreaDrawDialog::inLabel(const QPoint &dialogPoint) const
{
    return dialogPoint - m_pLabel->mapTo(this, QPoint(0, 0));
}

void CAreaDrawDialog::showEvent(QShowEvent *)
{
    if (m_pArea)
        m_shownArea = *m_pArea;
    // The label has its laid-out width now, which the picture keeps.
    if (!m_strPicture.isEmpty())
        onUpdateCapturePic(m_strPicture);
}

void CAreaDrawDialog::reject()
{
    // What was drawn is dropped; a drag under way ends with it.
    if (m_pArea && isVisible())
        *m_pArea = m_shownArea;
    m_bDrawing = false;
    m_pressPoint = m_endPoint = QPoint(0, 0);
    placeStoredRect();
    QDialog::reject();
}

void CAreaDrawDialog::resizeEvent(QResizeEvent *event)
{
    m_nHalfWidth = width() / 2;
    m_nHalfHeight = height() / 2;
    placeStoredRect();
    CBoxDialog::setStandardMask(this);
    QDialog::resizeEvent(event);
}

void CAreaDrawDialog::paintEvent(QPaintEvent *event)
{
    CBoxDialog::paintStandardFrame(this, windowTitle());
    QDialog::paintEvent(event);
}

void CAreaDrawDialog::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_nTimerId || !m_pLabel) {
        QDialog::timerEvent(event);
        return;
    }
    if (m_bDrawing && m_endPoint.x() > 0 && m_endPoint.y() > 0)
        onDarwRect(inLabel(m_pressPoint), inLabel(m_endPoint), true);
    else
        onDarwRect(m_storedStart, m_storedEnd, false);
}

void CAreaDrawDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPoint = event->pos();
    if (!m_bDrawing && IsInLabelPicture(m_pressPoint)) {
        m_bDrawing = true;
        m_endPoint = QPoint(0, 0);
    }
}

void CAreaDrawDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bDrawing) {
        const QPoint at = event->pos();
        m_endPoint = QPoint(qBound(0, at.x(), 2 * m_nHalfWidth), qBound(0, at.y(), 2 * m_nHalfHeight));
    }
    QDialog::mouseMoveEvent(event);
}

void CAreaDrawDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_bDrawing || !m_pLabel) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    const QPoint start = inLabel(m_pressPoint);
    const QPoint end = inLabel(m_endPoint);
    // A click, or a drag too short to mean an area: the drawing goes on from the next press.
    if (m_endPoint == QPoint(0, 0)
        || (std::abs(start.x() - end.x()) < LeastDrag && std::abs(start.y() - end.y()) < LeastDrag))
        return;
    SaveCheckRect(start, end);
    m_pressPoint = QPoint(0, 0);
    m_endPoint = QPoint(0, 0);
    m_storedStart = m_storedEnd = inLabel(QPoint(0, 0));
    onDarwRect(m_storedStart, m_storedEnd, true);
    m_bDrawing = false;
    QDialog::mouseReleaseEvent(event);
}
