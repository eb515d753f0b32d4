#pragma once
#include <memory>

#include "devconfig/CConfigPageBase.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

class CDistrictSetDisplay;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "License Plate Detect" (type 345): the bound channel's parking detection switch, save log,
// default province and city, plate limits, and the parking places drawn over a picture of the
// channel in the area dialog the page owns.
class CCarParkingConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int Type = 345;
    static constexpr int Provinces = 36;
    static constexpr int Cities = 26;
    // A plate no larger than the picture, measured on the 0..8192 scale of the page's areas.
    static constexpr int MostPlate = 8192;

    explicit CCarParkingConfig(QWidget *parent = nullptr);
    ~CCarParkingConfig() override;

    PARKING_DETECT_CONFIG_INFO *record() const { return m_pRecord; }
    CDistrictSetDisplay *areaDialog() const { return m_pDialog.get(); }
    QCheckBox *enableBox() const { return m_pEnable; }
    QCheckBox *saveLogBox() const { return m_pSaveLog; }
    QComboBox *provinceBox() const { return m_pProvince; }
    QComboBox *cityBox() const { return m_pCity; }
    QLineEdit *maxEdit() const { return m_pMax; }
    QLineEdit *minEdit() const { return m_pMin; }
    QPushButton *areaButton() const { return m_pSet; }
    QPushButton *applyButton() const { return m_pApply; }
    QPushButton *okButton() const { return m_pOK; }
    QPushButton *cancelButton() const { return m_pCancel; }
    // Says why nothing can be set on a channel the record has no entry for.
    QLabel *noticeLabel() const { return m_pNotice; }

    // The record's entry of the bound channel; null when it has none (the whole device, or a
    // channel above 63).
    tagTulmo_ParkingEntry *entry() const;
    void onEnableAllControl(bool on);

signals:
    void catchPicture();
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onAreaSet();
    void onUpdateCapturePic(QString path);
    void onCheckEnabledChanged(int state);
    void onOK();
    void onApply();

protected:
    void showEvent(QShowEvent *event) override;

private:
    PARKING_DETECT_CONFIG_INFO *m_pRecord = nullptr;
    QCheckBox *m_pEnable;
    QPushButton *m_pSet;
    QComboBox *m_pProvince;
    QComboBox *m_pCity;
    QLineEdit *m_pMax;
    QLineEdit *m_pMin;
    QCheckBox *m_pSaveLog;
    QPushButton *m_pApply;
    QPushButton *m_pOK;
    QPushButton *m_pCancel;
    QLabel *m_pNotice;
    std::unique_ptr<CDistrictSetDisplay> m_pDialog;
};
