#pragma once
#include <memory>

#include "CMotionDetect.h"
#include "CBlind.h"
#include "CVideoLoss.h"
#include "CAlarmIn.h"
#include "CAlarmOut.h"
#include "CVideoAnalyse.h"
#include "CAbnormal.h"
#include "CBlurCheck.h"
#include "CPlateDetect.h"
#include "CFaceDetect.h"
#include "CHumanMotionDetect.h"

class CConfigManagerBase;

// The alarm and detection areas of a login.
class CAlarmManager
{
public:
    explicit CAlarmManager(CConfigManagerBase *parent);
    ~CAlarmManager();

    CMotionDetect *GetMotionDetect() const { return m_motionDetect.get(); }
    CBlind *GetBlind() const { return m_blind.get(); }
    CVideoLoss *GetVideoLoss() const { return m_videoLoss.get(); }
    CAlarmIn *GetAlarmIn() const { return m_alarmIn.get(); }
    CAlarmOut *GetAlarmOut() const { return m_alarmOut.get(); }
    CVideoAnalyse *GetVideoAnalyse() const { return m_videoAnalyse.get(); }
    CAbnormal *GetAbnormal() const { return m_abnormal.get(); }
    CBlurCheck *GetBlurCheck() const { return m_blurCheck.get(); }
    CPlateDetect *GetPlateDetect() const { return m_plateDetect.get(); }
    CFaceDetect *GetFaceDetect() const { return m_faceDetect.get(); }
    CHumanMotionDetect *GetHumanMotionDetect() const { return m_humanMotionDetect.get(); }

    int GetMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel);
    int SaveMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel);
    int GetShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel);
    int SaveShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel);
    int GetVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel);
    int SaveVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel);
    int GetAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel);
    int SaveAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel);
    int GetAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info);
    int SaveAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info);
    int GetVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel);
    int SaveVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel);
    int GetAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info);
    int SaveAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info);
    int GetBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int SaveBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int GetPlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int SavePlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int GetFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int SaveFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int GetFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int SaveFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int GetHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel);
    int SaveHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel);

private:
    std::unique_ptr<CMotionDetect> m_motionDetect;
    std::unique_ptr<CBlind> m_blind;
    std::unique_ptr<CVideoLoss> m_videoLoss;
    std::unique_ptr<CAlarmIn> m_alarmIn;
    std::unique_ptr<CAlarmOut> m_alarmOut;
    std::unique_ptr<CVideoAnalyse> m_videoAnalyse;
    std::unique_ptr<CAbnormal> m_abnormal;
    std::unique_ptr<CBlurCheck> m_blurCheck;
    std::unique_ptr<CPlateDetect> m_plateDetect;
    std::unique_ptr<CFaceDetect> m_faceDetect;
    std::unique_ptr<CHumanMotionDetect> m_humanMotionDetect;
};
