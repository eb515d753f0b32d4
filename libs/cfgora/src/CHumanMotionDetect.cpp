#include "CHumanMotionDetect.h"

CHumanMotionDetect::CHumanMotionDetect(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CHumanMotionDetect::GetHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CHumanMotionDetect::SaveHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *, int)
{
    return CFGORA_NOTHING_DONE;
}
