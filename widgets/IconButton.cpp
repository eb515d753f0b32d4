#include "IconButton.h"

#include <QPainter>
#include <QPropertyAnimation>

IconButton::IconButton(QWidget *parent)
    : QToolButton(parent)
{
    setCursor(Qt::ArrowCursor);
}

void IconButton::setFader(float value)
{
    m_fader = value;
    update();
}

void IconButton::animateShow(bool visible)
{
    auto *animation = new QPropertyAnimation(this, "fader", this);
    animation->setDuration(160);
    animation->setEndValue(visible ? 1.0f : 0.0f);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void IconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QIcon::Mode mode = QIcon::Normal;
    if (!isEnabled())
        mode = QIcon::Disabled;
    else if (isDown())
        mode = QIcon::Selected;
    const QPixmap pixmap = icon().pixmap(QSize(16, 16), mode, QIcon::Off);
    if (pixmap.isNull())
        return;
    const QSize logical = pixmap.size() / pixmap.devicePixelRatio();
    QRect target(QPoint(), logical);
    target.moveCenter(rect().center());
    painter.setOpacity(m_fader);
    painter.drawPixmap(target, pixmap);
}
