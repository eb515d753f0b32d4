#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Upgrade information.
class CSystemUpgrade final : public CConfigBase
{
public:
    explicit CSystemUpgrade(CConfigManagerBase *parent);

    int GetUpgradeDeviceInfo(UPGRADE_CONFIG *info);
};
