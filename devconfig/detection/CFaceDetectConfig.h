#pragma once
#include <QString>

#include "CDetectionTab.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class CFaceDetectSelectAreaConfig;

// The "Face Detect" tab of the intelligent alarm page (type 74): the bound channel's face
// detection, its area drawn on a picture of the channel, the interval, and the linkage block with
// its four channel sets as combos. The intelligent alarm page's row saves it; its own buttons
// stay hidden.
class CFaceDetectConfig : public CPictureDetectionTab
{
    Q_OBJECT
public:
    static constexpr int Type = 74;

    struct Form : PictureTabForm
    {
        QLabel *labelDetectArea;
        QToolButton *toolButtonDetectAreaSetting;
    };

    explicit CFaceDetectConfig(QWidget *parent = nullptr);
    ~CFaceDetectConfig() override;

    const Form &form() const { return m_form; }
    CFaceDetectSelectAreaConfig *areaDialog() const { return m_pArea; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    // The snapshot the frame took, as a file path: opens the area dialog on it while this tab
    // is the one shown.
    void onUpdateCapturePic(QString path);

private:
    void buildForm();
    Tulmo_FaceCheckEntry *entry() const;
    tagTulmo_FaceRect *faceRect() const;

    Form m_form{};
    FACE_CHECK_ALARM_CONFIG_INFO *m_pConfig = nullptr;
    CFaceDetectSelectAreaConfig *m_pArea = nullptr;
};
