#include "CMyToolButton.h"

#include <QBitmap>
#include <QPainter>

CMyToolButton::CMyToolButton(const QString &text, QWidget *parent)
    : QToolButton(parent)
{
    setText(text);
    setObjectName(QStringLiteral("DeviceTreeTitleButton"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void CMyToolButton::setWidget(QWidget *widget)
{
    disconnect(m_widgetLink);
    m_widgetLink = {};
    m_pWidget = widget;
    if (widget)
        m_widgetLink = connect(this, &QAbstractButton::clicked, widget, &QWidget::setVisible);
}

void CMyToolButton::setImage(const QString &normal, const QString &pressed, const QString &hover,
                             const QString &disabled, const QRect &part)
{
    if (normal.isEmpty())
        return;
    const QPixmap normalPicture = QPixmap(normal).copy(part);
    if (normalPicture.isNull())
        return;
    m_normal = normalPicture;
    m_currentBrush = QBrush(m_normal);
    const auto load = [&part](const QString &file, QPixmap &target) {
        const QPixmap picture(file);
        if (!picture.isNull())
            target = picture.copy(part);
    };
    load(pressed, m_pressed);
    load(hover, m_hover);
    load(disabled, m_disabled);
    m_bImageSet = true;
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMask(m_normal.mask());
}

void CMyToolButton::setBrushFrom(const QPixmap &pixmap)
{
    if (!pixmap.isNull())
        m_currentBrush = QBrush(pixmap);
}

void CMyToolButton::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
    if (m_bImageSet)
        setBrushFrom(m_pressed);
    update();
}

void CMyToolButton::mouseReleaseEvent(QMouseEvent *event)
{
    QToolButton::mouseReleaseEvent(event);
    if (m_bImageSet && !isChecked())
        setBrushFrom(m_normal);
    update();
}

void CMyToolButton::enterEvent(QEvent *event)
{
    QToolButton::enterEvent(event);
    if (m_bImageSet)
        setBrushFrom(m_hover);
    update();
}

void CMyToolButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    if (m_bImageSet)
        setBrushFrom(isChecked() ? m_pressed : m_normal);
    update();
}

void CMyToolButton::checkStateSet()
{
    QToolButton::checkStateSet();
    if (m_pWidget)
        m_pWidget->setVisible(isChecked());
    if (m_bImageSet)
        setBrushFrom(isChecked() ? m_pressed : m_normal);
    update();
}

void CMyToolButton::paintEvent(QPaintEvent *event)
{
    if (!isEnabled() && m_bImageSet)
        setBrushFrom(m_disabled);
    if (!m_bImageSet) {
        QToolButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), m_currentBrush);
    const QMargins margins = contentsMargins();
    painter.translate(margins.left(), margins.top());
    const QFontMetrics fm = fontMetrics();
    if (toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
        const QRect box(iconSize().width() + 10, 0, fm.horizontalAdvance(text()), height());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text());
    } else if (toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
        const QRect box(0, iconSize().height() + 10, fm.height(), fm.horizontalAdvance(text()));
        painter.drawText(box, Qt::AlignTop | Qt::AlignHCenter, text());
    }
}
