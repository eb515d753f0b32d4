/*
 * Positions a tool window from its current size, so size it first: 400 x 300 on a 1920 x 1040 area
 * at (0, 0) goes to (760, 370).
 */
#include "ToolWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOnAvailableArea(QWidget *window)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!window || !screen)
        return;
    const QRect area = screen->availableGeometry();
    const int x = qMax(area.left(), (area.width() - window->width()) / 2);
    const int y = qMax(area.top(), (area.height() - window->height()) / 2);
    window->move(x, y);
}
