#include "CDrawerBoxItem.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

CDrawerBoxItem::CDrawerBoxItem(const QString &text, QWidget *page)
    : CMyToolButton(text, nullptr)
{
    setWidget(page);
    setAttribute(Qt::WA_Hover);
    setCheckable(true);
    setFixedHeight(25);
    setObjectName(QStringLiteral("DrawerBoxItem"));
}

void CDrawerBoxItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(this);
}

void CDrawerBoxItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    QColor base(230, 230, 230);
    const QBrush button = palette().button();
    if (button.style() == Qt::SolidPattern)
        base = button.color();

    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, base.lighter(102));
    gradient.setColorAt(1, base.darker(106));
    painter.setPen(Qt::NoPen);
    painter.fillRect(r, gradient);

    painter.setPen(base.lighter(130));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.setPen(base.darker(150));
    painter.drawLine(r.bottomLeft(), r.bottomRight());

    painter.setPen(palette().color(QPalette::WindowText));
    const QRect textRect(r.left() + 18, r.top(), r.width() - 22, r.height());
    style()->drawItemText(&painter, textRect, int(m_alignment), palette(), isEnabled(), text());
}
