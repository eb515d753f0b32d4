#include "CConfigBase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "CConfigManagerBase.h"
#include "CUserDataManager.h"

const CfgoraAbilityRule kCfgoraAbilityRules[] = {
#define CFGORA_ABILITY_ROW(name, kind, byte, otherByte, threshold) \
    {#name, CfgoraAbilityKind::kind, byte, otherByte, threshold},
    CFGORA_ABILITY_TESTS(CFGORA_ABILITY_ROW)
#undef CFGORA_ABILITY_ROW
};
static_assert(static_cast<int>(CfgoraAbility::Count) == 64, "sixty-four ability tests");

unsigned long CConfigBase::GetID() const
{
    return m_parent ? m_parent->GetID() : 0;
}

CUserDataManager *CConfigBase::DataManager() const
{
    return CUserDataManager::instance(GetID());
}

int CConfigBase::GetConfigInfo(long command, char *buffer, long size, int channel, unsigned long *outLength)
{
    if (!m_parent)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return DataManager()->GetRemoteSysConfig(command, channel, buffer, size, outLength);
}

int CConfigBase::SaveConfigInfo(long command, char *buffer, long size, int channel, unsigned long *)
{
    if (!m_parent)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return DataManager()->SaveConfig(command, channel, buffer, size);
}

int CConfigBase::StructToData(char *)
{
    return 1;
}

int CConfigBase::DataToStruct()
{
    return 1;
}

int CConfigBase::GetRemoteAbility(long type, int channel, char *buffer, long size, unsigned long *outLength)
{
    if (!m_parent)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return DataManager()->GetRemoteAbility(type, channel, buffer, size, outLength);
}

SDK_SystemInfo *CConfigBase::GetSysInfo() { return DataManager()->GetSysInfo(); }
SDK_SystemFunction *CConfigBase::GetSystemFunction() { return DataManager()->GetSystemFunction(); }
unsigned char *CConfigBase::GetSystemNormal() { return DataManager()->GetSystemNormalConfig(); }
const char *CConfigBase::GetSoftVirsion() { return DataManager()->GetSoftVirsion(); }
const Tulmo_TimeEntry *CConfigBase::GetSoftReleaseTime() { return DataManager()->GetSoftReleaseTime(); }
unsigned char *CConfigBase::GetLanguageFun() { return DataManager()->GetLanguages(); }
unsigned char *CConfigBase::GetVstdFun() { return DataManager()->GetVideoStandards(); }
unsigned char *CConfigBase::GetPtzFunc() { return DataManager()->GetPtzFunctions(); }
CONFIG_EncodeAbility *CConfigBase::GetEncodeAbility() { return DataManager()->GetEncodeAbility(); }
unsigned char *CConfigBase::GetCameraAbility() { return DataManager()->GetCameraAbility(); }
time_t CConfigBase::GetSoftBuildingTime() { return DataManager()->GetSoftBuildingTime(); }

int CConfigBase::GetChannelCount() { return DataManager()->GetChannelCount(); }
int CConfigBase::GetByChannelCount() { return DataManager()->GetByChannelCount(); }
int CConfigBase::GetDigChannelCount() { return DataManager()->GetDigChannelCount(); }
int CConfigBase::GetAlarmInCount() { return DataManager()->GetAlarmInCount(); }
int CConfigBase::GetAlarmOutCount() { return DataManager()->GetAlarmOutCount(); }
int CConfigBase::GetAudioInCount() { return DataManager()->GetAudioInCount(); }
int CConfigBase::GetExtraChannelCount() { return DataManager()->GetExtraChannelCount(); }
int CConfigBase::GetDevRunTime() { return DataManager()->GetDevRunTime(); }
int CConfigBase::GetDeviceType() { return DataManager()->GetDeviceType(); }
bool CConfigBase::IsIPC() { return DataManager()->IsIPC(); }

const Tulmo_RemoteChannel *CConfigBase::CurrentRemote(const SDK_NetDigitChnConfig &block)
{
    const int current = block.ActiveEntry;
    if (current < 1 || current > static_cast<int>(sizeof(block.Entries) / sizeof(block.Entries[0])))
        return nullptr;
    return &block.Entries[current - 1];
}

bool CConfigBase::FieldIs(const char *field, size_t width, const char *text)
{
    const size_t length = strnlen(field, width);
    return length == std::strlen(text) && std::memcmp(field, text, length) == 0;
}

bool CConfigBase::SaveStep::take(int answer)
{
    latest = answer;
    if (answer == CFGORA_DEVICE_SOFT_FAILURE)
        softFailure = true;
    return !SaveFailed(answer);
}

int CConfigBase::SaveStep::result() const
{
    return softFailure ? CFGORA_DEVICE_SOFT_FAILURE : latest;
}

int CConfigBase::BoundedCount(int count, int capacity)
{
    return std::max(0, std::min(count, capacity));
}

unsigned long *CConfigBase::DigitalChannelMark(int channel)
{
    if (channel < GetByChannelCount())
        return nullptr;
    m_digitalMark = 1;
    return &m_digitalMark;
}

bool CConfigBase::versionAtLeast(const char *threshold)
{
    const char *text = GetSoftVirsion();
    const std::string version(text, strnlen(text, sizeof(SDK_SystemInfo::softwareVersion)));
    return version.compare(threshold) >= 0;
}

void CConfigBase::GetSoftBuildText(char *out, size_t size, bool withTime)
{
    const Tulmo_TimeEntry *t = GetSoftReleaseTime();
    if (withTime)
        std::snprintf(out, size, "%04d%02d%02d%02d%02d%02d", t->year, t->month, t->day, t->hour, t->minute, t->second);
    else
        std::snprintf(out, size, "%04d%02d%02d", t->year, t->month, t->day);
}

bool CConfigBase::Ability(CfgoraAbility test)
{
    const CfgoraAbilityRule &rule = kCfgoraAbilityRules[static_cast<int>(test)];
    char built[96];
    switch (rule.kind) {
    case CfgoraAbilityKind::VersionAtLeast:
        return versionAtLeast(rule.threshold);
    case CfgoraAbilityKind::BuiltAfter:
        GetSoftBuildText(built, sizeof(built), false);
        return std::strcmp(built, rule.threshold) > 0;
    default:
        break;
    }

    const SDK_SystemFunction *function = GetSystemFunction();
    if (!function)
        return false;
    const unsigned char byte = function->ability[rule.byte];
    switch (rule.kind) {
    case CfgoraAbilityKind::ByteSet:
        return byte != 0;
    case CfgoraAbilityKind::ByteClear:
        return byte == 0;
    case CfgoraAbilityKind::EitherByteSet:
        return byte != 0 || function->ability[rule.otherByte] != 0;
    case CfgoraAbilityKind::VersionAndByte:
        return versionAtLeast(rule.threshold) && byte != 0;
    case CfgoraAbilityKind::Ptz:
        GetSoftBuildText(built, sizeof(built), true);
        // Firmware built before the threshold always has PTZ.
        if (std::strcmp(rule.threshold, built) > 0)
            return true;
        return GetChannelCount() > 0 && (byte & 1) != 0;
    case CfgoraAbilityKind::VersionAtLeast:
    case CfgoraAbilityKind::BuiltAfter:
        break;
    }
    return false;
}
