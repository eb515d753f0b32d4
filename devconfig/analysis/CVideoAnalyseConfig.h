#pragma once
#include <QString>

#include "devconfig/CConfigPageBase.h"
#include "devconfig/detection/DetectionForm.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class CAlarmLinkageEditor;
class CAlarmPeriod;
class CCheckGroupWidget;
class CRegulationDomeCamera;
class CRegulationGoods;
class CRegulationPainting;
class CRegulationdiagnosis;

// "Video Analysis" (type 76): whether the bound channel analyses its video, with which
// algorithm, the rule of that algorithm (edited in its rule dialog over a picture of the
// channel), the week schedule and the alarm linkage. The dialogs edit copies; only their OK
// writes into the record, and only the fields each one owns.
class CVideoAnalyseConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int Type = 76;

    struct Form : DetectionSwitches
    {
        QCheckBox *checkBoxEnable;
        QLabel *labelArithmetic;
        QComboBox *comboBoxArithmetic;
        QLabel *labelPeriod;
        QToolButton *toolButtonPeriodSetting;
        QLabel *labelRegulation;
        QToolButton *toolButtonRegulation;
        QCheckBox *checkBoxShowTraces;
        QCheckBox *checkBoxDisplayRegulation;
        QLabel *labelInterval, *labelSecondInterval;
        QLineEdit *lineEditInterval;
        QLabel *labelAlarmOut, *labelDelayAlarmOut, *labelSecondAlarmOut;
        CCheckGroupWidget *alarmOutFrame;
        QLineEdit *lineEditAlarmOutDelay;
        QLabel *labelRecord, *labelDelayRecord, *labelSecondRecord;
        CCheckGroupWidget *recordFrame;
        QLineEdit *lineEditRecordDelay;
        QLabel *labelSnapshot;
        CCheckGroupWidget *snapFrame;
        QLabel *labelTour;
        CCheckGroupWidget *tourFrame;
        QLabel *labelPTZLink;
        QComboBox *comboBoxPTZActivitionChannel, *comboBoxPTZActionOpr;
        QLineEdit *lineEditPTZActivitionParam;
        QToolButton *toolButtonApply, *toolButtonOK, *toolButtonCancel;
    };

    explicit CVideoAnalyseConfig(QWidget *parent = nullptr);
    ~CVideoAnalyseConfig() override;

    const Form &form() const { return m_form; }
    VIDEO_ANALYSE_ALARM_CONFIG_INFO *record() const { return m_pRecord; }
    CAlarmPeriod *period() const { return m_pPeriod; }
    CAlarmLinkageEditor *linkageEditor() const { return m_pLinkage; }
    CRegulationPainting *alertDialog() const { return m_pAlert; }
    CRegulationGoods *goodsDialog() const { return m_pGoods; }
    CRegulationdiagnosis *diagnosisDialog() const { return m_pDiagnosis; }
    CRegulationDomeCamera *domeDialog() const { return m_pDome; }
    int currentChannel() const { return m_nChannel; }
    // The algorithm of the selected list item; -1 when nothing is selected.
    int selectedAlgorithm() const;
    static bool isDome(int algorithm) { return algorithm == Tulmo_Analyse_DomeOld || algorithm == Tulmo_Analyse_Dome; }

    // What a goods rule dialog's OK hands back, taken into the record: the three parts' flags and
    // the data of the first part whose flag is set (the third when none is).
    void takeGoodsRule(const unsigned char *rule);

    void onEnableAllControl(bool on);
    void ControlButtonDisplayEnable(bool on);

signals:
    void returnToMainPanel();
    void catchRulePicture(int rule);
    void updateRulePEACapturepic(QString path);
    void updateRuleOSACapturepic(QString path);
    void updateRuleBCTCapturepic(QString path);
    void updateRuleCapturePic(QString path, int rule);
    void ptzControllOrder(int command, int preset, int channel, int speed, int pictureType);

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onOK();
    void onApply();
    void onBtnPeriodSetting();
    void onGetAlarmPeriod();
    void onGetStrRulePea();
    void onGetStrRuleOSC();
    void onGetStrRulwAVD();
    void onGetStrRulwBCT();
    void onEnableCheckStatusChanged(int state);
    void onFunctionChoice();
    void onArithmethisChoice(int index);
    void onPTZActivitionChannelSelected(int index);
    void onPTZActiveOprSelected(int action);
    void onPTZActivitionParamEdit(const QString &text);
    void onRuleCapturepicType(QString path, int type);

private:
    void buildForm();
    void fillAlgorithms();
    void updateRegulationButton();
    tagTulmo_AlarmLinkage *linkage() const;
    // The bound channel's shelter-area entry; null for a channel without one.
    unsigned char *coverEntry() const;
    unsigned char *bytes(int offset) const;

    Form m_form{};
    VIDEO_ANALYSE_ALARM_CONFIG_INFO *m_pRecord = nullptr;
    int m_nChannel = -1;
    CAlarmPeriod *m_pPeriod;
    CAlarmLinkageEditor *m_pLinkage = nullptr;
    CRegulationPainting *m_pAlert;
    CRegulationGoods *m_pGoods;
    CRegulationdiagnosis *m_pDiagnosis;
    CRegulationDomeCamera *m_pDome;
};
