#include "CSystemUpgrade.h"

CSystemUpgrade::CSystemUpgrade(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CSystemUpgrade::GetUpgradeDeviceInfo(UPGRADE_CONFIG *)
{
    return CFGORA_NOTHING_DONE;
}
