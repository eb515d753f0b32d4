/*
 * Draws the box dialog frame, cuts the window to rounded corners and lets the user drag it without
 * a system title bar. The chosen look supplies colours, title size and corner radius to both the
 * painting and the mask, so the two have to change together. A press records where the drag began
 * and whether the rule allows it; moves then follow the pointer until the release.
 */
#include "CBoxDialog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "WindowShape.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"

CBoxDialog::CBoxDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

int CBoxDialog::titleHeight()
{
    return CMainIni::currentBoxDialogTitleHeight();
}

namespace {

struct FrameColours
{
    QColor top, bottom, line, title;
    int titlePoints;
    qreal radius;
};

// The values are given in the order of the struct's fields, so a reordered field needs both lists
// changed.
FrameColours frameColours(CBoxDialog::FrameLook look)
{
    if (look == CBoxDialog::FixedColourLook)
        return {QColor(233, 233, 233), QColor(151, 151, 151), QColor(Qt::gray), QColor(Qt::black), 11, 15};
    return {CStyleManager::color(29), CStyleManager::color(30), CStyleManager::color(31), CStyleManager::color(33),
            CMainIni::currentBoxDialogTitleTextFontSize(), qreal(CMainIni::currentBoxDialogTitleArcR())};
}

} // namespace

void CBoxDialog::setFrameLook(FrameLook look)
{
    m_look = look;
    // A new look can bring another corner radius without any resize, so the mask is rebuilt here
    // too.
    setMask(tarvik::roundedWindowMask(size(), frameColours(m_look).radius));
    update();
}

int CBoxDialog::bandHeight() const
{
    return m_look == FixedColourLook ? 35 : titleHeight();
}

void CBoxDialog::paintFrame(QWidget *widget, FrameLook frameLook, int band, const QString &title)
{
    QPainter painter(widget);
    const FrameColours look = frameColours(frameLook);
    // The gradient spans 65 pixels whatever the band height: a band of 35 ends a little past the
    // middle of the blend.
    QLinearGradient gradient(0, 0, 0, 65);
    gradient.setColorAt(0, look.top);
    gradient.setColorAt(1, look.bottom);
    painter.fillRect(QRect(1, 1, widget->width() - 2, band), gradient);
    painter.setOpacity(0.6);
    // The line overlaps the band's last row: with a band of 35, the fill covers rows 1 to 35 and
    // the line rows 35 to 37.
    painter.fillRect(QRect(1, band, widget->width() - 2, 3), look.line);
    painter.setOpacity(1.0);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(look.titlePoints);
    painter.setFont(font);
    painter.setPen(look.title);
    painter.drawText(QRect(1, 1, widget->width() - 2, band), Qt::AlignCenter, title);
}

void CBoxDialog::paintStandardFrame(QWidget *widget, const QString &title)
{
    paintFrame(widget, StandardLook, titleHeight(), title);
}

void CBoxDialog::setStandardMask(QWidget *widget)
{
    widget->setMask(tarvik::roundedWindowMask(widget->size(), frameColours(StandardLook).radius));
}

void CBoxDialog::paintEvent(QPaintEvent *event)
{
    paintFrame(this, m_look, bandHeight(), m_titleText.isEmpty() ? windowTitle() : m_titleText);
    QDialog::paintEvent(event);
}

void CBoxDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    setMask(tarvik::roundedWindowMask(size(), frameColours(m_look).radius));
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
    // The child may be nested deeper, so its corner is mapped into dialog coordinates, the same
    // ones the mouse position uses.
    const QRect area(m_dragExcluded->mapTo(this, QPoint(0, 0)), m_dragExcluded->size());
    return area.contains(pos);
}

void CBoxDialog::mousePressEvent(QMouseEvent *event)
{
    // The offset keeps the grabbed point under the pointer: a dialog at (100, 100) pressed at
    // (130, 110) stores (30, 10), and a pointer at (150, 115) then moves it to (120, 105).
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
    // Leaving the band only pauses the drag: m_dragging stays set, so following resumes if the
    // pointer returns with the button still down.
    if (follow && m_dragRule == DragFromTopBand)
        follow = event->pos().y() <= m_dragBand;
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
