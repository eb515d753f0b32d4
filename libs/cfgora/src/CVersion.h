#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Version information.
class CVersion final : public CConfigBase
{
public:
    explicit CVersion(CConfigManagerBase *parent);

    int GetSystemVirsionInfo(SYSTEM_VIRSION_INFO *info);
};
