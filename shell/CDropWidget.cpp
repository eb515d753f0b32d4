/*
 * Switches drops on, so that derived pages receive drag events.
 */
#include "CDropWidget.h"

CDropWidget::CDropWidget(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
}
