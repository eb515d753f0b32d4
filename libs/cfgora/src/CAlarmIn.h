#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Alarm inputs, local and of the cameras.
class CAlarmIn final : public CConfigBase
{
public:
    explicit CAlarmIn(CConfigManagerBase *parent);

    int GetAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel);
    int SaveAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel);
};
