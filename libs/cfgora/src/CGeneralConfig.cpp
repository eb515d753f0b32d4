#include "CGeneralConfig.h"

CGeneralConfig::CGeneralConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CGeneralConfig::GetGeneralConfigInfo(GENERAL_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CGeneralConfig::SaveGeneralConfigInfo(GENERAL_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}
