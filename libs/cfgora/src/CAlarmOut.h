#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Alarm outputs.
class CAlarmOut final : public CConfigBase
{
public:
    explicit CAlarmOut(CConfigManagerBase *parent);

    int GetAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info);
    int SaveAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info);
};
