#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Common network settings.
class CNetCommonConfig final : public CConfigBase
{
public:
    explicit CNetCommonConfig(CConfigManagerBase *parent);

    int GetNetCommonConfigInfo(NET_CONFIG_INFO *info);
    int SaveNetCommonConfigInfo(NET_CONFIG_INFO *info);
    // Command 108 reads a non-zero byte.
    bool IsSupportNetOrder();
};
