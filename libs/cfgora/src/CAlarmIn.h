#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Alarm inputs, local and of the cameras.
class CAlarmIn final : public CConfigBase
{
public:
    explicit CAlarmIn(CConfigManagerBase *parent);

    // A skipLocal other than 0 reads only the camera alarm; the index counts the analog
    // channels' alarms, then the digital ones.
    int GetAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short skipLocal, int index);
    int SaveAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short unused, int index);
    // Whether the channel's camera is connected with a known resolution.
    bool GetDigStatus(int channel);
};
