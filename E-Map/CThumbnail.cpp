#include "CThumbnail.h"

#include <QAbstractScrollArea>
#include <QGraphicsWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "MapPictures.h"

namespace {

constexpr int kButtonSide = 15;

} // namespace

CThumbnail::CThumbnail(QWidget *parent)
    : QWidget(parent)
{
    registerMapPictures();
    initWidget();
}

void CThumbnail::initWidget()
{
    setFixedSize(kButtonSide, kButtonSide);
    m_nWidth = 200;
    m_nHeight = 150;
    m_dZoom = 1.0;
    m_dXScale = 1.0;
    m_dYScale = 1.0;
    setFullFrame();
    m_offset = QPoint(0, 0);
    m_marks.clear();
    if (!m_pButton) {
        m_pButton = new QToolButton(this);
        m_pButton->setCheckable(true);
        m_pButton->setFixedSize(kButtonSide, kButtonSide);
        m_pButton->setStyleSheet(QStringLiteral(
            "QToolButton{border:0px;background-image:url(:/images/topleft.png)}"
            "QToolButton:checked{background-image:url(:/images/bottomright.png)}"));
        m_pButton->setWindowOpacity(0.8);
        connect(m_pButton, &QToolButton::clicked, this, &CThumbnail::showHide);
    }
    m_pButton->setChecked(false);
}

void CThumbnail::setFullFrame()
{
    m_corners[0] = QPoint(0, 0);
    m_corners[1] = QPoint(m_nWidth, 0);
    m_corners[2] = QPoint(m_nWidth, m_nHeight);
    m_corners[3] = QPoint(0, m_nHeight);
}

void CThumbnail::setPixmap(QPixmap &pixmap)
{
    if (pixmap.isNull()) {
        m_pixmap = QPixmap();
        initWidget();
        return;
    }
    m_pixmap = pixmap.scaled(m_nWidth, m_nHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_dXScale = double(m_nWidth) / pixmap.width();
    m_dYScale = double(m_nHeight) / pixmap.height();
}

void CThumbnail::setItems(QMap<QString, QGraphicsWidget *> &items)
{
    m_marks.clear();
    for (QGraphicsWidget *item : qAsConst(items)) {
        if (item)
            m_marks << mapToThumbnail(item->pos().toPoint());
    }
}

QPoint CThumbnail::mapToThumbnail(QPoint pos) const
{
    return QPoint(int(pos.x() * m_dXScale), int(pos.y() * m_dYScale));
}

void CThumbnail::sethwscale(double ratio)
{
    m_nHeight = int(m_nWidth * ratio);
}

void CThumbnail::scaled(double zoom)
{
    if (m_pixmap.isNull())
        return;
    m_dZoom = zoom;
    if (zoom < 1) {
        setFullFrame();
        return;
    }
    const int fw = int(m_nWidth / zoom);
    const int fh = int(m_nHeight / zoom);
    m_corners[0] = QPoint(0, 0);
    m_corners[1] = QPoint(fw, 0);
    m_corners[2] = QPoint(fw, fh);
    m_corners[3] = QPoint(0, fh);
}

void CThumbnail::translate(int x, int y)
{
    if (m_dZoom < 1 || m_pixmap.isNull()) {
        m_offset = QPoint(0, 0);
        return;
    }
    const int halfWidth = m_corners[2].x() / 2;
    const int halfHeight = m_corners[2].y() / 2;
    m_offset = QPoint(int(x * m_dXScale - halfWidth), int(y * m_dYScale - halfHeight));
}

void CThumbnail::showHide(bool expand)
{
    if (expand) {
        setFixedSize(m_nWidth + 1, m_nHeight + 1);
    } else {
        setFixedSize(kButtonSide, kButtonSide);
        hide();
        show();
    }
}

void CThumbnail::updateItems(QMap<QString, QGraphicsWidget *> &items)
{
    setItems(items);
    update();
}

void CThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_pixmap.isNull())
        painter.drawPixmap(QRect(0, 0, m_nWidth, m_nHeight), m_pixmap);
    painter.translate(m_offset);
    painter.setPen(Qt::green);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(m_corners, 4);
    painter.translate(-m_offset);
    painter.setPen(QPen(Qt::red, 3));
    for (const QPoint &mark : qAsConst(m_marks))
        painter.drawEllipse(QRect(mark.x() - 3, mark.y() - 3, 6, 6));
}

void CThumbnail::emitTranslate(const QPoint &pos)
{
    emit translateto(QPoint(int(pos.x() / m_dXScale), int(pos.y() / m_dYScale)));
}

void CThumbnail::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emitTranslate(event->pos());
}

void CThumbnail::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        emitTranslate(event->pos());
}

void CThumbnail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    auto *area = qobject_cast<QAbstractScrollArea *>(parent);
    const QSize room = area ? area->viewport()->size() : parent->size();
    move(room.width() - width(), room.height() - height());
}
