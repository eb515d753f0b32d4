#pragma once
#include <vector>

#include "CConfigBase.h"

class CConfigManagerBase;

// Network services, one record per service type, or all of them in one record. What was read
// last is kept, and a save writes only the records that differ from it.
class CNetService final : public CConfigBase
{
public:
    explicit CNetService(CConfigManagerBase *parent);

    // Type -1: every service, in a NET_SERVICE_INFO.
    int GetNetServiceInfo(char *info, int serviceType);
    int SaveNetServiceInfo(char *info, int serviceType);
    int SearchDevice(SDK_NetWifiDeviceAll *info);

    int GetOneNetServiceInfo(char *buffer, int serviceType);
    int SaveOneNetServiceInfo(char *buffer, int serviceType);
    int GetAllNetServiceInfo(NET_SERVICE_INFO *info);
    int SaveAllNetServiceInfo(NET_SERVICE_INFO *info);

    struct Part;

private:
    // Reads one device record to `to` and keeps a copy when it succeeds.
    int read(const Part &part, char *to);
    // Writes one device record from `from` unless it equals the kept copy: 1 when nothing was written.
    int writeChanged(const Part &part, char *from);
    bool offered(int serviceType);
    bool hasType13Records();

    std::vector<unsigned char> m_cache;   // NET_SERVICE_INFO layout
};
