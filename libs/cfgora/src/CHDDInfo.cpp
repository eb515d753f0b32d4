#include "CHDDInfo.h"

CHDDInfo::CHDDInfo(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CHDDInfo::GetDiskInfo(STORAGEDEVICEINFO_CONFIG *)
{
    return CFGORA_NOTHING_DONE;
}

int CHDDInfo::SetDiskControl(STORAGEDEVICEINFO_CONFIG *)
{
    return CFGORA_NOTHING_DONE;
}
