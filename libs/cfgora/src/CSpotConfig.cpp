#include "CSpotConfig.h"

CSpotConfig::CSpotConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CSpotConfig::GetSpotConfigInfo(SPOT_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CSpotConfig::SaveSpotConfigInfo(SPOT_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}
