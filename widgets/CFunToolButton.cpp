#include "CFunToolButton.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>

CFunToolButton::CFunToolButton(QWidget *parent, QSize size)
    : QToolButton(parent)
    , m_pCaption(new QLabel(parent))
{
    m_pCaption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pCaption->setFixedSize(size.width(), 40);
    m_pCaption->setAlignment(Qt::AlignCenter);
}

void CFunToolButton::setConfigName(const QString &normal, const QString &hover, const QString &pressed,
                                   const QString &disabled, int kind)
{
    m_normal = normal;
    m_hover = hover;
    m_pressed = pressed;
    m_disabled = disabled;
    if (!QFile::exists(m_hover))
        m_hover = m_pressed;
    if (!QFile::exists(m_pressed)) {
        m_pressed = m_normal;
        m_hover = m_normal;
    }
    if (!QFile::exists(m_disabled))
        m_disabled = m_normal;
    setStyleSheet(QStringLiteral("QToolButton{border:0px;border-image:url(%1)}"
                                 "QToolButton:hover{border:0px;border-image:url(%2);color:rgb(250,250,250)}"
                                 "QToolButton:pressed{border:0px;border-image:url(%3);color:rgb(250,250,250)}"
                                 "QToolButton:disabled{border:0px;border-image:url(%4)}")
                      .arg(m_normal, m_hover, m_pressed, m_disabled));
    m_nKind = kind;
}

void CFunToolButton::setIndex(int index, const QString &caption)
{
    m_nIndex = index;
    m_pCaption->setText(caption);
}

void CFunToolButton::mousePressEvent(QMouseEvent *)
{
}

void CFunToolButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QRect inside(0, 0, width() + 1, height() + 1); // the right and bottom edges count as inside
    if (m_nIndex >= 0 && event->button() == Qt::LeftButton && inside.contains(event->pos()))
        emit btnClicked(m_nIndex);
}

void CFunToolButton::enterEvent(QEvent *)
{
}

void CFunToolButton::leaveEvent(QEvent *)
{
}

void CFunToolButton::moveEvent(QMoveEvent *)
{
    // Over the lower part of the tile and inside it: shifted 10 pixels right and down, a
    // caption of two lines stood off centre and ran over the tile's edge.
    m_pCaption->move(x(), y() + height() - m_pCaption->height());
}

void CFunToolButton::showEvent(QShowEvent *)
{
    m_pCaption->show();
}

void CFunToolButton::hideEvent(QHideEvent *)
{
    m_pCaption->hide();
}
