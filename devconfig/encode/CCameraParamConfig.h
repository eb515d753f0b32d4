#pragma once
#include <QSet>

#include "devconfig/CConfigPageBase.h"

class QAbstractSlider;
struct CAMERA_PARAM_INFO;

namespace Ui {
class CCameraParamConfig;
}

// The bound channel's picture parameters (type 45): exposure, gain, day/night switching,
// backlight, wide dynamic range, clear fog, fisheye scene and the rest, shown as the device's
// abilities allow.
class CCameraParamConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CCameraParamConfig(QWidget *parent = nullptr);
    ~CCameraParamConfig() override;

    Ui::CCameraParamConfig *form() const { return m_pUi; }
    CAMERA_PARAM_INFO *record() const { return m_pRecord; }

    // Writes the controls into the record and sends it; false, with the reason shown, when
    // nothing was sent.
    bool onSaveCameraConfig();
    void onEnableAllControl(bool enable);

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSliderValueChangedDNCT(int value);
    void onSliderValueChangedAE(int value);
    void onSliderValueChangedSP(int value);
    void onCurrentIndexChangedScene(int index);
    void onCurrentIndexAGC(int index);
    void onCurrentIndexWideDynamic(int index);
    void onCurrentIndexClearFogChanged(int index);
    void onCurrentIndexDayNightModeChanged(int index);
    void onApply();
    void onOK();

private:
    void fillItems();
    void fillExposureList();
    void fillDayNightList();
    void fillFisheyeScenes(int mount);
    void showDayNightRows(int mode);
    // A control that cannot show its stored value keeps it until the operator sets the control.
    void showIndex(QComboBox *box, int stored);
    void showData(QComboBox *box, int stored, int fallback);
    void showSliderValue(QAbstractSlider *slider, int stored);
    void takeIndex(const QComboBox *box, int *field) const;
    void takeSliderValue(const QAbstractSlider *slider, int *field) const;
    bool holds(const QObject *control) const { return m_unshown.contains(control); }
    void release(const QObject *control) { m_unshown.remove(control); }
    bool channelHasElement() const;

    Ui::CCameraParamConfig *m_pUi;
    CAMERA_PARAM_INFO *m_pRecord = nullptr;
    QSet<const QObject *> m_unshown;
};
