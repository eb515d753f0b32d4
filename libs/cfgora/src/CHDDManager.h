#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Disks as a tool.
class CHDDManager final : public CConfigBase
{
public:
    explicit CHDDManager(CConfigManagerBase *parent);
};
