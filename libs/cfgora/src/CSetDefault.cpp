#include "CSetDefault.h"

CSetDefault::CSetDefault(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CSetDefault::GetResumeDefaultConfigInfo(RESUME_DEFAULT_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CSetDefault::ResumeDefaultConfig(RESUME_DEFAULT_INFO *)
{
    return CFGORA_NOTHING_DONE;
}
