#pragma once
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CBoxDialog.h"

namespace Ui {
class CDSTSettingDlg;
}

// Edits a device's daylight-saving rule: its begin and end, both by week or both by date.
// Talks to no device: the general page hands the two points in and takes them back.
class CDSTSettingDlg : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CDSTSettingDlg(QWidget *parent = nullptr);
    ~CDSTSettingDlg() override;

    void initWithDst(tagTulmo_DSTPoint *begin, tagTulmo_DSTPoint *end);
    void getDst(tagTulmo_DSTPoint *begin, tagTulmo_DSTPoint *end);

    Ui::CDSTSettingDlg *form() const { return m_pUi; }

public slots:
    void onSelectWeek(bool week);
    void onSaveConfig();

private:
    void showDates();

    Ui::CDSTSettingDlg *m_pUi;
    tagTulmo_DSTPoint m_begin{};
    tagTulmo_DSTPoint m_end{};
};
