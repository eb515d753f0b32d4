#include "CAlarmManager.h"

CAlarmManager::CAlarmManager(CConfigManagerBase *parent)
    : m_motionDetect(new CMotionDetect(parent))
    , m_blind(new CBlind(parent))
    , m_videoLoss(new CVideoLoss(parent))
    , m_alarmIn(new CAlarmIn(parent))
    , m_alarmOut(new CAlarmOut(parent))
    , m_videoAnalyse(new CVideoAnalyse(parent))
    , m_abnormal(new CAbnormal(parent))
    , m_blurCheck(new CBlurCheck(parent))
    , m_plateDetect(new CPlateDetect(parent))
    , m_faceDetect(new CFaceDetect(parent))
    , m_humanMotionDetect(new CHumanMotionDetect(parent))
{
}

// Areas go in the order they were made.
CAlarmManager::~CAlarmManager()
{
    m_motionDetect.reset();
    m_blind.reset();
    m_videoLoss.reset();
    m_alarmIn.reset();
    m_alarmOut.reset();
    m_videoAnalyse.reset();
    m_abnormal.reset();
    m_blurCheck.reset();
    m_plateDetect.reset();
    m_faceDetect.reset();
    m_humanMotionDetect.reset();
}

int CAlarmManager::GetMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel)
{
    return m_motionDetect->GetMotionAlarmConfigInfo(info, channel);
}

int CAlarmManager::SaveMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel)
{
    return m_motionDetect->SaveMotionAlarmConfigInfo(info, channel);
}

int CAlarmManager::GetShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel)
{
    return m_blind->GetShelterAlarmConfigInfo(info, channel);
}

int CAlarmManager::SaveShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel)
{
    return m_blind->SaveShelterAlarmConfigInfo(info, channel);
}

int CAlarmManager::GetVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel)
{
    return m_videoLoss->GetVideoLossAlarmConfigInfo(info, channel);
}

int CAlarmManager::SaveVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel)
{
    return m_videoLoss->SaveVideoLossAlarmConfigInfo(info, channel);
}

int CAlarmManager::GetAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel)
{
    return m_alarmIn->GetAlarmInConfigInfo(info, selector, channel);
}

int CAlarmManager::SaveAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel)
{
    return m_alarmIn->SaveAlarmInConfigInfo(info, selector, channel);
}

int CAlarmManager::GetAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info)
{
    return m_alarmOut->GetAlarmOutConfigInfo(info);
}

int CAlarmManager::SaveAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info)
{
    return m_alarmOut->SaveAlarmOutConfigInfo(info);
}

int CAlarmManager::GetVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel)
{
    return m_videoAnalyse->GetVideoAnalyseAlarmConfigInfo(info, channel);
}

int CAlarmManager::SaveVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel)
{
    return m_videoAnalyse->SaveVideoAnalyseAlarmConfigInfo(info, channel);
}

int CAlarmManager::GetAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info)
{
    return m_abnormal->GetAbnormalAlarmConfigInfo(info);
}

int CAlarmManager::SaveAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info)
{
    return m_abnormal->SaveAbnormalAlarmConfigInfo(info);
}

int CAlarmManager::GetBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_blurCheck->GetBlurCheckAlarmConfigInfo(info, channel);
}

int CAlarmManager::SaveBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_blurCheck->SaveBlurCheckAlarmConfigInfo(info, channel);
}

int CAlarmManager::GetPlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_plateDetect->GetPlateAlarmConfigInfo(info, channel);
}

int CAlarmManager::SavePlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_plateDetect->SavePlateAlarmConfigInfo(info, channel);
}

int CAlarmManager::GetFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_faceDetect->GetFaceAlarmConfigInfo(info, channel);
}

int CAlarmManager::SaveFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_faceDetect->SaveFaceAlarmConfigInfo(info, channel);
}

int CAlarmManager::GetFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_faceDetect->GetFaceMotionAlarmConfigInfo(info, channel);
}

int CAlarmManager::SaveFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_faceDetect->SaveFaceMotionAlarmConfigInfo(info, channel);
}

int CAlarmManager::GetHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel)
{
    return m_humanMotionDetect->GetHumanMotionAlarmConfigInfo(info, channel);
}

int CAlarmManager::SaveHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel)
{
    return m_humanMotionDetect->SaveHumanMotionAlarmConfigInfo(info, channel);
}
