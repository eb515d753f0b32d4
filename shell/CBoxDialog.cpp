#include "CBoxDialog.h"

#include <QMouseEvent>
#include <QPainter>

#include "WindowShape.h"
#include "app/CMainIni.h"
#include "app/CStyleManager.h"

CBoxDialog::CBoxDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

int CBoxDialog::titleHeight()
{
    return CMainIni::currentBoxDialogTitleHeight();
}

void CBoxDialog::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        const int band = titleHeight();
        QLinearGradient gradient(0, 0, 0, 65);
        gradient.setColorAt(0, CStyleManager::color(29));
        gradient.setColorAt(1, CStyleManager::color(30));
        painter.fillRect(QRect(1, 1, width() - 2, band), gradient);
        painter.setOpacity(0.6);
        painter.fillRect(QRect(1, band, width() - 2, 3), CStyleManager::color(31));
        painter.setOpacity(1.0);
        QFont font = painter.font();
        font.setBold(true);
        font.setPointSize(CMainIni::currentBoxDialogTitleTextFontSize());
        painter.setFont(font);
        painter.setPen(CStyleManager::color(33));
        painter.drawText(QRect(1, 1, width() - 2, band), Qt::AlignCenter, windowTitle());
    }
    QDialog::paintEvent(event);
}

void CBoxDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    setMask(tarvik::roundedWindowMask(size(), CMainIni::currentBoxDialogTitleArcR()));
}

void CBoxDialog::mousePressEvent(QMouseEvent *event)
{
    m_dragOffset = event->globalPos() - pos();
    QDialog::mousePressEvent(event);
}

void CBoxDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton)
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}
