#include "CAutoMaintain.h"

CAutoMaintain::CAutoMaintain(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CAutoMaintain::GetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *)
{
    return CFGORA_NOTHING_DONE;
}

int CAutoMaintain::SetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *)
{
    return CFGORA_NOTHING_DONE;
}
