#include "CSnapShot.h"

CSnapShot::CSnapShot(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CSnapShot::GetSnapShotConfigInfo(SDK_SnapshotConfig *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CSnapShot::SaveSnapShotConfigInfo(SDK_SnapshotConfig *, int)
{
    return CFGORA_NOTHING_DONE;
}
