#include "CSnapShot.h"

#include <cstring>

namespace {

enum { kSnapshot = 58 };

} // namespace

CSnapShot::CSnapShot(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CSnapShot::GetSnapShotConfigInfo(SDK_SnapshotConfig *info, int channel)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memset(info, 0, sizeof(*info));
    return GetConfigInfo(kSnapshot, reinterpret_cast<char *>(info), sizeof(*info), channel, nullptr);
}

int CSnapShot::SaveSnapShotConfigInfo(SDK_SnapshotConfig *info, int channel)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return SaveConfigInfo(kSnapshot, reinterpret_cast<char *>(info), sizeof(*info), channel, nullptr);
}
