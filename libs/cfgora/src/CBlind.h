#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Camera masking (blind) detection.
class CBlind final : public CConfigBase
{
public:
    explicit CBlind(CConfigManagerBase *parent);

    int GetShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel);
    int SaveShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel);
};
