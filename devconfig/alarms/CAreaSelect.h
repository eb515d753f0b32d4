#pragma once
#include "CAreaSelectBase.h"

class CMotionDetectArea;

namespace Ui {
class CAreaSelect;
}

// The motion region dialog with the free-selection grid: unselected cells are covered with the
// colour the "UnSelect" legend shows. A selected cell is loaded as 1.
class CAreaSelect : public CAreaSelectBase
{
    Q_OBJECT
public:
    explicit CAreaSelect(QWidget *parent = nullptr);
    ~CAreaSelect() override;

    Ui::CAreaSelect *form() const { return m_pUi; }
    CMotionDetectArea *areaGrid() const { return m_pArea; }

private:
    Ui::CAreaSelect *m_pUi;
    CMotionDetectArea *m_pArea;
};
