#pragma once
#include "CWeekSchedulePage.h"

struct RECORDSETTING_CONFIG;

namespace Ui {
class CRecordConfig;
}

// How the device records the bound channel (type 37): mode, record length, pre-record,
// redundancy, the SD and USB targets and the weekly schedule with the kinds each section covers.
class CRecordConfig : public CWeekSchedulePage
{
    Q_OBJECT
public:
    explicit CRecordConfig(QWidget *parent = nullptr);
    ~CRecordConfig() override;

    Ui::CRecordConfig *form() const { return m_pUi; }
    RECORDSETTING_CONFIG *record() const { return m_pRecord; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;

protected:
    bool validate() override;

private:
    Ui::CRecordConfig *m_pUi;
    RECORDSETTING_CONFIG *m_pRecord = nullptr;
};
