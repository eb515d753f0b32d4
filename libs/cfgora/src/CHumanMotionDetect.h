#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Human detection.
class CHumanMotionDetect final : public CConfigBase
{
public:
    explicit CHumanMotionDetect(CConfigManagerBase *parent);

    int GetHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel);
    int SaveHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel);
};
