#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Device reboot.
class CReboot final : public CConfigBase
{
public:
    explicit CReboot(CConfigManagerBase *parent);

    int Reboot();
};
