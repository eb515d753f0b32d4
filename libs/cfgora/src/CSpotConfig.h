#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Spot output: the record is accepted and not touched.
class CSpotConfig final : public CConfigBase
{
public:
    explicit CSpotConfig(CConfigManagerBase *parent);

    int GetSpotConfigInfo(SPOT_CONFIG_INFO *info);
    int SaveSpotConfigInfo(SPOT_CONFIG_INFO *info);
};
