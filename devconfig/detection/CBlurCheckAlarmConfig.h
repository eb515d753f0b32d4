#pragma once
#include "CDetectionTab.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The "Blur Detect" tab of the intelligent alarm page (type 73): the bound channel's blur alarm,
// its level and check frequency, and the linkage block with its four channel sets as combos.
// The intelligent alarm page's row saves it; its own buttons stay hidden.
class CBlurCheckAlarmConfig : public CDetectionTab
{
    Q_OBJECT
public:
    static constexpr int Type = 73;
    static constexpr int LeastLevel = 1;
    static constexpr int MostLevel = 6;

    struct Form : DetectionTabForm
    {
        QLabel *labelChannel;
        QComboBox *comboBoxChannel;
        QLabel *labelCheckFrequency;
        QLineEdit *lineEditCheckFrequency;
        QLabel *labelLevel;
        QLineEdit *lineEditLevel;
        QLabel *label;
        QToolButton *toolButtoPeriodSetting;
    };

    explicit CBlurCheckAlarmConfig(QWidget *parent = nullptr);
    ~CBlurCheckAlarmConfig() override;

    const Form &form() const { return m_form; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;

private:
    void buildForm();
    Tulmo_BlurCheckEntry *entry() const;

    Form m_form{};
    BLUR_CHECK_ALARM_CONFIG_INFO *m_pConfig = nullptr;
};
