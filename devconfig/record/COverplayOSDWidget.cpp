#include "COverplayOSDWidget.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPainter>

#include "OverlayText.h"
#include "core/LogCategories.h"

using namespace tarvik::overlay;

COverplayOSDWidget::COverplayOSDWidget(QWidget *parent, int kind)
    : COverlayDragLabel(parent, 19)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("OverPlayOSDLabel"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(palette);
    // Which family stands in for the titles' font differs from machine to machine.
    if (lcOverlay().isDebugEnabled()) {
        for (const QString &family : QFontDatabase().families())
            qCDebug(lcOverlay) << family;
        qCDebug(lcOverlay) << textLabel()->font().family();
    }
}

void COverplayOSDWidget::setPicRect(int left, int top, int width, int height, QString text)
{
    m_text = text;
    textLabel()->setText(text);
    takePicture(left, top, width, height);
    update();
}

QFont COverplayOSDWidget::getFont() const
{
    return QFont(textLabel()->font().family());
}

void COverplayOSDWidget::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.setFont(QFont(KaitiFamily, 12, 60, false));
        const int textWidth = QFontMetrics(textLabel()->font()).horizontalAdvance(m_text);
        painter.drawText(QRect(0, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }
    COverlayDragLabel::paintEvent(event);
}
