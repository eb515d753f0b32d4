#pragma once
#include <QString>

#include "CDetectionTab.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class CLPRConfig;

// The "Plate Detect" tab of the intelligent alarm page (type 72): the bound channel's plate
// detection switch, its plate settings (edited in the plate dialog over a picture of the
// channel), the interval and the linkage block with its four channel sets as combos. The
// intelligent alarm page's row saves it; its own buttons stay hidden.
class CLPRDetectConfig : public CPictureDetectionTab
{
    Q_OBJECT
public:
    static constexpr int Type = 72;

    struct Form : PictureTabForm
    {
        QLabel *label_3;
        QToolButton *toolButtonLprSetting;
    };

    explicit CLPRDetectConfig(QWidget *parent = nullptr);
    ~CLPRDetectConfig() override;

    const Form &form() const { return m_form; }
    PLATE_CHECK_ALARM_CONFIG_INFO *record() const { return m_pConfig; }
    CLPRConfig *plateDialog() const { return m_pLprConfig; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    // The snapshot the frame took, as a file path.
    void onUpdateCapturePic(QString path);

private:
    void buildForm();
    Tulmo_PlateCheckEntry *entry() const;

    Form m_form{};
    PLATE_CHECK_ALARM_CONFIG_INFO *m_pConfig = nullptr;
    CLPRConfig *m_pLprConfig = nullptr;
};
