#pragma once
#include <memory>

#include "CHDDInfo.h"
#include "CLogInfo.h"
#include "CVersion.h"

class CConfigManagerBase;

// The information areas of a login.
class CSystemInfoManager
{
public:
    explicit CSystemInfoManager(CConfigManagerBase *parent);
    ~CSystemInfoManager();

    CHDDInfo *GetHDDInfo() const { return m_hddInfo.get(); }
    CLogInfo *GetLogInfo() const { return m_logInfo.get(); }
    CVersion *GetVersion() const { return m_version.get(); }

    int GetDiskInfo(STORAGEDEVICEINFO_CONFIG *info);
    int SetDiskCtlInfo(STORAGEDEVICEINFO_CONFIG *info);
    int GetLogInfo(SDK_LogSearchCondition condition, SDK_LogList *list);
    int ClearLogInfo();
    int GetSystemVirsionInfo(SYSTEM_VIRSION_INFO *info);

private:
    std::unique_ptr<CHDDInfo> m_hddInfo;
    std::unique_ptr<CLogInfo> m_logInfo;
    std::unique_ptr<CVersion> m_version;
};
