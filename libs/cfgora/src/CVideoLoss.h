#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Video loss detection.
class CVideoLoss final : public CConfigBase
{
public:
    explicit CVideoLoss(CConfigManagerBase *parent);

    int GetVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel);
    int SaveVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel);
};
