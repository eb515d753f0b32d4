#pragma once
#include <memory>

#include "CRecordConfig.h"
#include "CSnapShot.h"
#include "CSnapSchedule.h"

class CConfigManagerBase;

// The record and snapshot areas of a login.
class CRecordManager
{
public:
    explicit CRecordManager(CConfigManagerBase *parent);
    ~CRecordManager();

    CRecordConfig *GetRecordConfig() const { return m_recordConfig.get(); }
    CSnapShot *GetSnapShot() const { return m_snapShot.get(); }
    CSnapSchedule *GetSnapSchedule() const { return m_snapSchedule.get(); }

    int GetRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel);
    int SaveRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel);
    int GetShapshotConfigInfo(SDK_SnapshotConfig *info, int channel);
    int SaveShapshotConfigInfo(SDK_SnapshotConfig *info, int channel);
    int GetShapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel);
    int SaveShapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel);

private:
    std::unique_ptr<CRecordConfig> m_recordConfig;
    std::unique_ptr<CSnapShot> m_snapShot;
    std::unique_ptr<CSnapSchedule> m_snapSchedule;
};
