#include "CVersion.h"

#include <cstring>

namespace {

constexpr long kNat = 114, kCloud = 80;
constexpr long kNatSize = offsetof(SYSTEM_VIRSION_INFO, cloudId) - offsetof(SYSTEM_VIRSION_INFO, natState);
constexpr long kCloudSize = offsetof(SYSTEM_VIRSION_INFO, uuidBuild) - offsetof(SYSTEM_VIRSION_INFO, cloudId);
static_assert(kNatSize == 260 && kCloudSize == 256, "blocks of commands 114 and 80");

} // namespace

CVersion::CVersion(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Fills the first 640 bytes; the rest of the record stays as the caller left it.
int CVersion::GetSystemVirsionInfo(SYSTEM_VIRSION_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memcpy(info->version, GetSysInfo()->softwareVersion, sizeof(info->version));
    info->recordChannels = GetByChannelCount();
    info->recordChannels2 = GetDigChannelCount();
    info->extraChannels = GetExtraChannelCount();
    info->alarmInputs = GetAlarmInCount();
    info->alarmOutputs = GetAlarmOutCount();
    info->runTime = GetDevRunTime();
    info->flags = IsSupportVersionProduct();
    static_assert(sizeof(Tulmo_TimeEntry) == offsetof(SYSTEM_VIRSION_INFO, natState)
                      - offsetof(SYSTEM_VIRSION_INFO, buildYear), "the build time block");
    std::memcpy(&info->buildYear, GetSoftReleaseTime(), sizeof(Tulmo_TimeEntry));
    const int result = GetConfigInfo(kNat, reinterpret_cast<char *>(&info->natState), kNatSize, -1, nullptr);
    if (result > 0)
        GetConfigInfo(kCloud, info->cloudId, kCloudSize, -1, nullptr);
    return result;
}
