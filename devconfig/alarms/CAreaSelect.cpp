#include "CAreaSelect.h"

#include "CMotionDetectArea.h"
#include "ui_CAreaSelect.h"

CAreaSelect::CAreaSelect(QWidget *parent)
    : CAreaSelectBase(parent, "CAreaSelect", LoadOne)
    , m_pUi(new Ui::CAreaSelect)
    , m_pArea(buildForm<CMotionDetectArea>(m_pUi))
{
}

CAreaSelect::~CAreaSelect()
{
    delete m_pUi;
}

// The meta-object goes with this file's object, so a test may build the class from its own
// sanitized sources beside the library.
#include "moc_CAreaSelect.cpp"
