#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Output modes, tours and channel names of the display.
class CDisplayConfig final : public CConfigBase
{
public:
    explicit CDisplayConfig(CConfigManagerBase *parent);

    int GetDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info);
    int SaveDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info);
};
