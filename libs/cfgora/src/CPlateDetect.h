#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Licence plate detection.
class CPlateDetect final : public CConfigBase
{
public:
    explicit CPlateDetect(CConfigManagerBase *parent);

    int GetPlateAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int SavePlateAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel);
};
