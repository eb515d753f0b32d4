#include "CSystemUpgrade.h"

#include <cstring>

namespace {

enum { kCloudUpgrade = 192 };
constexpr long kCloudUpgradeSize = sizeof(UPGRADE_CONFIG) - offsetof(UPGRADE_CONFIG, firmwareOffered);
static_assert(kCloudUpgradeSize == 2884, "the cloud-upgrade record");
static_assert(offsetof(UPGRADE_CONFIG, queryResult) - offsetof(UPGRADE_CONFIG, buildYear) == sizeof(Tulmo_TimeEntry),
              "the build-time block");

} // namespace

CSystemUpgrade::CSystemUpgrade(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CSystemUpgrade::GetUpgradeDeviceInfo(UPGRADE_CONFIG *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    info->onlineUpgradeSupported = IsSupportCloudUpgradeConfig();
    const SDK_SystemInfo *system = GetSysInfo();
    std::memset(info->hardware, 0, sizeof(info->hardware));
    std::memcpy(info->hardware, system->hardware, strnlen(system->hardware, sizeof(info->hardware) - 1));
    std::memcpy(&info->buildYear, &system->buildTime, sizeof(Tulmo_TimeEntry));
    // A failed query is told only through its field.
    info->queryResult = info->onlineUpgradeSupported
        ? GetConfigInfo(kCloudUpgrade, reinterpret_cast<char *>(&info->firmwareOffered), kCloudUpgradeSize, -1, nullptr)
        : -1;
    return CFGORA_OK;
}
