#include "CLogInfo.h"

CLogInfo::CLogInfo(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CLogInfo::GetLogInfo(SDK_LogSearchCondition, SDK_LogList *)
{
    return CFGORA_NOTHING_DONE;
}

int CLogInfo::ClearLogInfo()
{
    return CFGORA_NOTHING_DONE;
}
