#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Face and face motion detection.
class CFaceDetect final : public CConfigBase
{
public:
    explicit CFaceDetect(CConfigManagerBase *parent);

    int GetFaceAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int SaveFaceAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int GetFaceMotionAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int SaveFaceMotionAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel);
};
