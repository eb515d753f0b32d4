#include "CNetCommonConfig.h"

CNetCommonConfig::CNetCommonConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CNetCommonConfig::GetNetCommonConfigInfo(NET_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CNetCommonConfig::SaveNetCommonConfigInfo(NET_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}
