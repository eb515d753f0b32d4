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
    // Sensitivity and region are shown for digital channels too.
    bool IsShowSenseAndRegion();
    // The login's cached motion-region record, 8 bytes.
    unsigned char *GetMotionDetectRegion();
};
