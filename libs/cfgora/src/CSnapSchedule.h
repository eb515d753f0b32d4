#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Timed snapshot schedules.
class CSnapSchedule final : public CConfigBase
{
public:
    explicit CSnapSchedule(CConfigManagerBase *parent);

    int GetSnapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel);
    int SaveSnapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel);
};
