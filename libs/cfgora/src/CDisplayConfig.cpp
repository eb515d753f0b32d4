#include "CDisplayConfig.h"

CDisplayConfig::CDisplayConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CDisplayConfig::GetDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CDisplayConfig::SaveDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}
