/*
 * Pins the pop-up to 30 by 70, whatever actions it holds.
 */
#include "CVoiceControl.h"

CVoiceControl::CVoiceControl(QWidget *parent)
    : QMenu(parent)
{
    setFixedSize(30, 70);
}
