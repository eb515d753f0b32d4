#pragma once
#include "CAreaSelectBase.h"

class CJQMotionDetectArea;

namespace Ui {
class CJQAreaSelect;
}

// The motion region dialog with the rectangle-selection grid: the region is drawn as one red
// frame. A selected cell is loaded with its column's bit.
class CJQAreaSelect : public CAreaSelectBase
{
    Q_OBJECT
public:
    explicit CJQAreaSelect(QWidget *parent = nullptr);
    ~CJQAreaSelect() override;

    Ui::CJQAreaSelect *form() const { return m_pUi; }
    CJQMotionDetectArea *areaGrid() const { return m_pArea; }

private:
    Ui::CJQAreaSelect *m_pUi;
    CJQMotionDetectArea *m_pArea;
};
