#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Tours: the record is accepted and not touched.
class CTourConfig final : public CConfigBase
{
public:
    explicit CTourConfig(CConfigManagerBase *parent);

    int GetTourConfigInfo(TOUR_CONFIG_INFO *info);
    int SaveTourConfigInfo(TOUR_CONFIG_INFO *info);
};
