#include "CReboot.h"

CReboot::CReboot(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CReboot::Reboot()
{
    return CFGORA_NOTHING_DONE;
}
