#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Restoring defaults.
class CSetDefault final : public CConfigBase
{
public:
    explicit CSetDefault(CConfigManagerBase *parent);

    int GetResumeDefaultConfigInfo(RESUME_DEFAULT_INFO *info);
    int ResumeDefaultConfig(RESUME_DEFAULT_INFO *info);
};
