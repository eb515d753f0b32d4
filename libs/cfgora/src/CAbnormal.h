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

private:
    // A byte of the ability record as the device stored it; 0 without a record.
    unsigned char functionByte(int byte);
};
