#include "CAutoMaintain.h"

#include <cstring>

namespace {

constexpr long kMaintain = 32, kCloudUpgrade = 233;

} // namespace

CAutoMaintain::CAutoMaintain(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CAutoMaintain::GetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memset(info, 0, sizeof(*info));
    const int result = GetConfigInfo(kMaintain, reinterpret_cast<char *>(info->maintain), sizeof(info->maintain), -1,
                                     nullptr);
    if (result <= 0)
        return result;
    info->cloudUpgradeSupported = IsSupportCloudUpgradeConfig();
    if (!info->cloudUpgradeSupported)
        return result;
    return GetConfigInfo(kCloudUpgrade, reinterpret_cast<char *>(info->cloudUpgrade), sizeof(info->cloudUpgrade), -1,
                         nullptr);
}

int CAutoMaintain::SetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    const int result = SaveConfigInfo(kMaintain, reinterpret_cast<char *>(info->maintain), sizeof(info->maintain), -1,
                                      nullptr);
    if (result <= 0 || !info->cloudUpgradeSupported)
        return result;
    return SaveConfigInfo(kCloudUpgrade, reinterpret_cast<char *>(info->cloudUpgrade), sizeof(info->cloudUpgrade), -1,
                          nullptr);
}
