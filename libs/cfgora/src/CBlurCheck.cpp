#include "CBlurCheck.h"

CBlurCheck::CBlurCheck(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CBlurCheck::GetBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CBlurCheck::SaveBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}
