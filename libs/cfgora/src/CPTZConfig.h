#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// PTZ settings of the analog channels.
class CPTZConfig final : public CConfigBase
{
public:
    explicit CPTZConfig(CConfigManagerBase *parent);

    int GetPTZConfigInfo(PTZ_CONFIG_INFO *info);
    int SavePTZConfigInfo(PTZ_CONFIG_INFO *info);
};
