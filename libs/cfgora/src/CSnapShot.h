#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Snapshot settings of a channel.
class CSnapShot final : public CConfigBase
{
public:
    explicit CSnapShot(CConfigManagerBase *parent);

    int GetSnapShotConfigInfo(SDK_SnapshotConfig *info, int channel);
    int SaveSnapShotConfigInfo(SDK_SnapshotConfig *info, int channel);
};
