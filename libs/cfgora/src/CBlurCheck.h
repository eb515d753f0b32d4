#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Blur detection.
class CBlurCheck final : public CConfigBase
{
public:
    explicit CBlurCheck(CConfigManagerBase *parent);

    int GetBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int SaveBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel);
};
