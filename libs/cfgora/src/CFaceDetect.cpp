#include "CFaceDetect.h"

CFaceDetect::CFaceDetect(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CFaceDetect::GetFaceAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CFaceDetect::SaveFaceAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CFaceDetect::GetFaceMotionAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CFaceDetect::SaveFaceMotionAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}
