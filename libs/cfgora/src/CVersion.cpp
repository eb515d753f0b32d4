#include "CVersion.h"

CVersion::CVersion(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CVersion::GetSystemVirsionInfo(SYSTEM_VIRSION_INFO *)
{
    return CFGORA_NOTHING_DONE;
}
