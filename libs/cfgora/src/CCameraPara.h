#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Camera parameters of a channel.
class CCameraPara final : public CConfigBase
{
public:
    explicit CCameraPara(CConfigManagerBase *parent);

    int GetCameraParaInfo(CAMERA_PARAM_INFO *info, int channel);
    int SaveCameraParaInfo(CAMERA_PARAM_INFO *info, int channel);
};
