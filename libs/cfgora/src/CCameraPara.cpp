#include "CCameraPara.h"

CCameraPara::CCameraPara(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CCameraPara::GetCameraParaInfo(CAMERA_PARAM_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CCameraPara::SaveCameraParaInfo(CAMERA_PARAM_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}
