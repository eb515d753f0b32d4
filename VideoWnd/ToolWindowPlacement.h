#pragma once
// Where the floating PTZ and colour panels stand.

class QWidget;

// Centres the window on the default screen's available area, never left of or above it.
void centreOnAvailableArea(QWidget *window);
