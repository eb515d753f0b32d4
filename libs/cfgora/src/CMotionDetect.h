#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Motion detection.
class CMotionDetect final : public CConfigBase
{
public:
    explicit CMotionDetect(CConfigManagerBase *parent);

    int GetMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel);
    int SaveMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel);
};
