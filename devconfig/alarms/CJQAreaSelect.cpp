#include "CJQAreaSelect.h"

#include "CJQMotionDetectArea.h"
#include "ui_CJQAreaSelect.h"

CJQAreaSelect::CJQAreaSelect(QWidget *parent)
    : CAreaSelectBase(parent, "CJQAreaSelect", LoadColumnBit)
    , m_pUi(new Ui::CJQAreaSelect)
{
    m_pUi->setupUi(this);
    const QRect area = m_pUi->labelSelectArea->geometry();
    m_pArea = new CJQMotionDetectArea(this, area.width(), area.height());
    placeGrid(m_pArea, m_pUi->labelSelectArea, m_pUi->labelSelectColor, m_pUi->toolButtonSelectAll,
              m_pUi->toolButtonOK, m_pUi->toolButtonCancel);
}

CJQAreaSelect::~CJQAreaSelect()
{
    delete m_pUi;
}

// The meta-object goes with this file's object, so a test may build the class from its own
// sanitized sources beside the library.
#include "moc_CJQAreaSelect.cpp"
