#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Disk information and disk control.
class CHDDInfo final : public CConfigBase
{
public:
    explicit CHDDInfo(CConfigManagerBase *parent);

    int GetDiskInfo(STORAGEDEVICEINFO_CONFIG *info);
    int SetDiskControl(STORAGEDEVICEINFO_CONFIG *info);
};
