#include "CVideoLoss.h"

CVideoLoss::CVideoLoss(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CVideoLoss::GetVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CVideoLoss::SaveVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}
