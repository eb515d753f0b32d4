#include "CJQAreaSelect.h"

#include "CJQMotionDetectArea.h"
#include "ui_CJQAreaSelect.h"

CJQAreaSelect::CJQAreaSelect(QWidget *parent)
    : CAreaSelectBase(parent, "CJQAreaSelect", LoadColumnBit)
    , m_pUi(new Ui::CJQAreaSelect)
    , m_pArea(buildForm<CJQMotionDetectArea>(m_pUi))
{
}

CJQAreaSelect::~CJQAreaSelect()
{
    delete m_pUi;
}

// The meta-object goes with this file's object, so a test may build the class from its own
// sanitized sources beside the library.
#include "moc_CJQAreaSelect.cpp"
