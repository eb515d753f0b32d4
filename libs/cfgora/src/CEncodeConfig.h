#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Stream encoding and the encoding limits.
class CEncodeConfig final : public CConfigBase
{
public:
    explicit CEncodeConfig(CConfigManagerBase *parent);

    int GetEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel);
    int SaveEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel);
    int GetCodeStreamValue(ENCODE_CONFIG_INFO *info, int channel, int stream, int *values, int copy);
    int FrameChange(ENCODE_CONFIG_INFO *info, int channel, SDK_VIDEO_FORMAT previous, int stream, int *values);
};
