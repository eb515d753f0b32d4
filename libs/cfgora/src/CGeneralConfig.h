#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// General settings.
class CGeneralConfig final : public CConfigBase
{
public:
    explicit CGeneralConfig(CConfigManagerBase *parent);

    int GetGeneralConfigInfo(GENERAL_CONFIG_INFO *info);
    int SaveGeneralConfigInfo(GENERAL_CONFIG_INFO *info);
};
