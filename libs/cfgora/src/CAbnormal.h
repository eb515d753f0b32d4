#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Exception alarms.
class CAbnormal final : public CConfigBase
{
public:
    explicit CAbnormal(CConfigManagerBase *parent);

    int GetAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info);
    int SaveAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info);
};
