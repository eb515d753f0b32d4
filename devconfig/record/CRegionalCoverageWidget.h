#pragma once
#include "widgets/CFramelessWidget.h"

// A masked region of the picture: a white rectangle the operator moves and resizes within the
// picture area and hides by its close button. Without a close button it is a half-transparent
// green one. Users place it with setArea and read back its geometry and visibility.
class CRegionalCoverageWidget : public CFramelessWidget
{
    Q_OBJECT
public:
    CRegionalCoverageWidget(QRect bounds, QWidget *parent, bool withCloseButton);

    void setArea(QRect rect) { setGeometry(rect); }
};
