#include "CAreaSelect.h"

#include "CMotionDetectArea.h"
#include "ui_CAreaSelect.h"

CAreaSelect::CAreaSelect(QWidget *parent)
    : CAreaSelectBase(parent, "CAreaSelect", LoadOne)
    , m_pUi(new Ui::CAreaSelect)
{
    m_pUi->setupUi(this);
    const QRect area = m_pUi->labelSelectArea->geometry();
    m_pArea = new CMotionDetectArea(this, area.width(), area.height());
    placeGrid(m_pArea, m_pUi->labelSelectArea, m_pUi->labelSelectColor, m_pUi->toolButtonSelectAll,
              m_pUi->toolButtonOK, m_pUi->toolButtonCancel);
}

CAreaSelect::~CAreaSelect()
{
    delete m_pUi;
}

// The meta-object goes with this file's object, so a test may build the class from its own
// sanitized sources beside the library.
#include "moc_CAreaSelect.cpp"
