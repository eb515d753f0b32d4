#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Video analysis rules.
class CVideoAnalyse final : public CConfigBase
{
public:
    explicit CVideoAnalyse(CConfigManagerBase *parent);

    int GetVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel);
    int SaveVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel);
};
