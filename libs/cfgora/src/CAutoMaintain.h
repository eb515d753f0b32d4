#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Automatic maintenance.
class CAutoMaintain final : public CConfigBase
{
public:
    explicit CAutoMaintain(CConfigManagerBase *parent);

    int GetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info);
    int SetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info);
};
