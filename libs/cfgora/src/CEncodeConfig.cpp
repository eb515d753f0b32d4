#include "CEncodeConfig.h"

CEncodeConfig::CEncodeConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CEncodeConfig::GetEncodeConfigInfo(ENCODE_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CEncodeConfig::SaveEncodeConfigInfo(ENCODE_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CEncodeConfig::GetCodeStreamValue(ENCODE_CONFIG_INFO *, int, int, int *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CEncodeConfig::FrameChange(ENCODE_CONFIG_INFO *, int, SDK_VIDEO_FORMAT, int, int *)
{
    return CFGORA_NOTHING_DONE;
}
