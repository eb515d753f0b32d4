#include "CPTZConfig.h"

CPTZConfig::CPTZConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CPTZConfig::GetPTZConfigInfo(PTZ_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CPTZConfig::SavePTZConfigInfo(PTZ_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}
