#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Record settings of a channel.
class CRecordConfig final : public CConfigBase
{
public:
    explicit CRecordConfig(CConfigManagerBase *parent);

    int GetRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel);
    int SaveRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel);
};
