/*
 * Paints the title band, rounds the corners and lets the mouse move the dialog. A press stores the
 * cursor's offset and decides by the drag rule whether a drag may start; each move checks the rule
 * again before moving, and a release ends the drag. Every handler also passes its event on to
 * QDialog.
 */
#include "CBoxDialog.h"

#include <QApplication>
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
        // The inner block ends this painter before the base handler runs.
        QPainter painter(this);
        const int band = titleHeight();
        // The gradient always spans 65 pixels, so a 30 pixel band shows only its upper part.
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
        painter.drawText(QRect(1, 1, width() - 2, band), Qt::AlignCenter,
                         m_titleText.isEmpty() ? windowTitle() : m_titleText);
    }
    QDialog::paintEvent(event);
}

void CBoxDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The mask is made for one exact size, so each resize needs a new one.
    setMask(tarvik::roundedWindowMask(size(), CMainIni::currentBoxDialogTitleArcR()));
}

void CBoxDialog::setTitleText(const QString &text)
{
    m_titleText = text;
    update();
}

bool CBoxDialog::onExcludedWidget(const QPoint &pos) const
{
    if (!m_dragExcluded)
        return false;
    // mapTo() allows the widget to be nested at any depth inside the dialog.
    const QRect area(m_dragExcluded->mapTo(this, QPoint(0, 0)), m_dragExcluded->size());
    return area.contains(pos);
}

void CBoxDialog::mousePressEvent(QMouseEvent *event)
{
    // With the dialog at (450, 280) and a press at (500, 300) the offset is (50, 20); a cursor at
    // (510, 300) then puts the dialog at (460, 280).
    m_dragOffset = event->globalPos() - pos();
    m_pressGlobal = event->globalPos();
    switch (m_dragRule) {
    case DragAnywhere:
        m_dragging = true;
        break;
    case DragFromTopBand:
        m_dragging = event->pos().y() <= m_dragBand;
        break;
    case DragOutsideWidget:
        m_dragging = !onExcludedWidget(event->pos());
        break;
    case DragNever:
        m_dragging = false;
        break;
    }
    QDialog::mousePressEvent(event);
}

void CBoxDialog::mouseMoveEvent(QMouseEvent *event)
{
    bool follow = m_dragging && event->buttons() != Qt::NoButton;
    if (follow && m_dragRule == DragFromTopBand)
        follow = event->pos().y() <= m_dragBand;
    // Small movements around the press point are ignored, so a shaky click does not shift the
    // dialog.
    if (follow && m_dragRule == DragOutsideWidget)
        follow = !onExcludedWidget(event->pos())
            && (event->globalPos() - m_pressGlobal).manhattanLength() > QApplication::startDragDistance();
    if (follow)
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void CBoxDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}
