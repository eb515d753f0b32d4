#include "CRecordConfig.h"

CRecordConfig::CRecordConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CRecordConfig::GetRecordConfigInfo(RECORDSETTING_CONFIG *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CRecordConfig::SaveRecordConfigInfo(RECORDSETTING_CONFIG *, int)
{
    return CFGORA_NOTHING_DONE;
}
