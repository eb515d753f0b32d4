#include "CHDDInfo.h"

namespace {

constexpr long kDisks = 34, kDiskControl = 29;

} // namespace

CHDDInfo::CHDDInfo(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// The record is not cleared: the caller's control block stays.
int CHDDInfo::GetDiskInfo(STORAGEDEVICEINFO_CONFIG *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    info->snapSupported = IsSupportSnap();
    info->diskOperationsSupported = IsSupportHardDiskOpertion();
    return GetConfigInfo(kDisks, reinterpret_cast<char *>(&info->diskCount),
                         offsetof(STORAGEDEVICEINFO_CONFIG, control) - offsetof(STORAGEDEVICEINFO_CONFIG, diskCount), -1,
                         nullptr);
}

int CHDDInfo::SetDiskControl(STORAGEDEVICEINFO_CONFIG *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return SaveConfigInfo(kDiskControl, reinterpret_cast<char *>(&info->control), sizeof(info->control), -1, nullptr);
}
