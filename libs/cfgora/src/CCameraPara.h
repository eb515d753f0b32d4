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

private:
    // Whether camera parameters reach the camera behind a channel of a recorder.
    bool reachesCamera(int channel);
    // False when a step failed; the human-detection record goes second for one channel, last
    // when every analog channel is written.
    bool saveChannel(CAMERA_PARAM_INFO *info, int channel, bool humanFirst, SaveStep &step);
};
