#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Network services, one record per service type.
class CNetService final : public CConfigBase
{
public:
    explicit CNetService(CConfigManagerBase *parent);

    int GetNetServiceInfo(char *info, int serviceType);
    int SaveNetServiceInfo(char *info, int serviceType);
    int SearchDevice(SDK_NetWifiDeviceAll *info);
};
