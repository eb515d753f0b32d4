#include "CLogInfo.h"

#include "CUserDataManager.h"

namespace {

constexpr long kClearLog = 46;
constexpr long kLogListSize = 20484;

} // namespace

CLogInfo::CLogInfo(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CLogInfo::GetLogInfo(SDK_LogSearchCondition condition, SDK_LogList *list)
{
    if (!list)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return DataManager()->GetLogInfo(&condition, reinterpret_cast<char *>(list), kLogListSize);
}

int CLogInfo::ClearLogInfo()
{
    return SaveConfigInfo(kClearLog, nullptr, 0, -1, nullptr);
}
