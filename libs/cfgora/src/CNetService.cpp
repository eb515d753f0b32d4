#include "CNetService.h"

CNetService::CNetService(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CNetService::GetNetServiceInfo(char *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CNetService::SaveNetServiceInfo(char *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CNetService::SearchDevice(SDK_NetWifiDeviceAll *)
{
    return CFGORA_NOTHING_DONE;
}
