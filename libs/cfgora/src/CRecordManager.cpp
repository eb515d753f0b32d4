#include "CRecordManager.h"

CRecordManager::CRecordManager(CConfigManagerBase *parent)
    : m_recordConfig(new CRecordConfig(parent))
    , m_snapShot(new CSnapShot(parent))
    , m_snapSchedule(new CSnapSchedule(parent))
{
}

// Areas go in the order they were made.
CRecordManager::~CRecordManager()
{
    m_recordConfig.reset();
    m_snapShot.reset();
    m_snapSchedule.reset();
}

int CRecordManager::GetRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel)
{
    return m_recordConfig->GetRecordConfigInfo(info, channel);
}

int CRecordManager::SaveRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel)
{
    return m_recordConfig->SaveRecordConfigInfo(info, channel);
}

int CRecordManager::GetShapshotConfigInfo(SDK_SnapshotConfig *info, int channel)
{
    return m_snapShot->GetSnapShotConfigInfo(info, channel);
}

int CRecordManager::SaveShapshotConfigInfo(SDK_SnapshotConfig *info, int channel)
{
    return m_snapShot->SaveSnapShotConfigInfo(info, channel);
}

int CRecordManager::GetShapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel)
{
    return m_snapSchedule->GetSnapScheduleConfigInfo(info, channel);
}

int CRecordManager::SaveShapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel)
{
    return m_snapSchedule->SaveSnapScheduleConfigInfo(info, channel);
}
