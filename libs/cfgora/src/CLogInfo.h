#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// The device log.
class CLogInfo final : public CConfigBase
{
public:
    explicit CLogInfo(CConfigManagerBase *parent);

    int GetLogInfo(SDK_LogSearchCondition condition, SDK_LogList *list);
    int ClearLogInfo();
};
