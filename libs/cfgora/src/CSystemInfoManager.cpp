#include "CSystemInfoManager.h"

CSystemInfoManager::CSystemInfoManager(CConfigManagerBase *parent)
    : m_hddInfo(new CHDDInfo(parent))
    , m_logInfo(new CLogInfo(parent))
    , m_version(new CVersion(parent))
{
}

// Areas go in the order they were made.
CSystemInfoManager::~CSystemInfoManager()
{
    m_hddInfo.reset();
    m_logInfo.reset();
    m_version.reset();
}

int CSystemInfoManager::GetDiskInfo(STORAGEDEVICEINFO_CONFIG *info)
{
    return m_hddInfo->GetDiskInfo(info);
}

int CSystemInfoManager::SetDiskCtlInfo(STORAGEDEVICEINFO_CONFIG *info)
{
    return m_hddInfo->SetDiskControl(info);
}

int CSystemInfoManager::GetLogInfo(SDK_LogSearchCondition condition, SDK_LogList *list)
{
    return m_logInfo->GetLogInfo(condition, list);
}

int CSystemInfoManager::ClearLogInfo()
{
    return m_logInfo->ClearLogInfo();
}

int CSystemInfoManager::GetSystemVirsionInfo(SYSTEM_VIRSION_INFO *info)
{
    return m_version->GetSystemVirsionInfo(info);
}
