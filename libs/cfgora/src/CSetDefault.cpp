#include "CSetDefault.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr long kRestore = 33;
// Ability bytes of devices whose restore offers the older groups.
constexpr int kPtzByte = 101, kSerialByte = 102;

// The newest build that still counts as old firmware, in local time like the build time.
time_t oldFirmwareLimit()
{
    std::tm t{};
    t.tm_year = 2011 - 1900;
    t.tm_mon = 11 - 1;
    t.tm_mday = 14;
    t.tm_hour = 13;
    t.tm_min = 53;
    t.tm_sec = 32;
    t.tm_isdst = 0;
    return std::mktime(&t);
}

} // namespace

CSetDefault::CSetDefault(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CSetDefault::GetResumeDefaultConfigInfo(RESUME_DEFAULT_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memset(info, 0, sizeof(*info));
    const SDK_SystemFunction *function = GetSystemFunction();
    const bool olderGroups = function && (function->ability[kPtzByte] || function->ability[kSerialByte]);
    info->canCommon = GetSoftBuildingTime() < oldFirmwareLimit() || olderGroups;
    info->canCamera = IsIPC() && GetCameraAbility() != nullptr;
    info->canEncode = GetByChannelCount() > 0 || GetDigChannelCount() == 0;
    return CFGORA_OK;
}

int CSetDefault::ResumeDefaultConfig(RESUME_DEFAULT_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    // The groups to restore: from the first of them to the end of the record.
    constexpr size_t groupsAt = offsetof(RESUME_DEFAULT_INFO, general);
    return SaveConfigInfo(kRestore, reinterpret_cast<char *>(info) + groupsAt, sizeof(*info) - groupsAt, -1, nullptr);
}
