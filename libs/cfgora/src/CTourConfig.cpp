#include "CTourConfig.h"

CTourConfig::CTourConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CTourConfig::GetTourConfigInfo(TOUR_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CTourConfig::SaveTourConfigInfo(TOUR_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}
