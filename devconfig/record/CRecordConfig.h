#pragma once
#include "devconfig/CConfigPageBase.h"

class CWeekSheetEditor;
struct RECORDSETTING_CONFIG;

namespace Ui {
class CRecordConfig;
}

// How the device records the bound channel (type 37): mode, record length, pre-record,
// redundancy, the SD and USB targets and the weekly schedule with the kinds each section covers.
class CRecordConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CRecordConfig(QWidget *parent = nullptr);
    ~CRecordConfig() override;

    void onEnableAllControl(bool enable);
    void enableTimeWindow(bool enable);
    void saveWeekInfo(int day);
    bool checkTime() const;

    Ui::CRecordConfig *form() const { return m_pUi; }
    RECORDSETTING_CONFIG *record() const { return m_pRecord; }
    CWeekSheetEditor *weekSheet() const { return m_pWeek; }

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onWeekChanged(int index);
    void onModeChanged();
    void onOK();
    void onApply();

private:
    // The checks of OK and Apply; false after showing why.
    bool validate();

    Ui::CRecordConfig *m_pUi;
    RECORDSETTING_CONFIG *m_pRecord = nullptr;
    CWeekSheetEditor *m_pWeek = nullptr;
    bool m_weekAttached = false;
};
