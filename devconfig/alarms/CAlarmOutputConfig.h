#pragma once
#include <QList>

#include "devconfig/CConfigPageBase.h"

class QCheckBox;
class QLabel;
class QRadioButton;
struct ALARM_OUT_CONFIG_INFO;

namespace Ui {
class CAlarmOutputConfig;
}

// The working mode of each of the device's alarm outputs, one output at a time or all at once,
// with the state each output is in (type 51).
class CAlarmOutputConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int Outputs = 8;
    enum Mode { Auto = 0, Manual = 1, Closed = 2 };

    explicit CAlarmOutputConfig(QWidget *parent = nullptr);
    ~CAlarmOutputConfig() override;

    void onEnableAllControl(bool enable);
    Ui::CAlarmOutputConfig *form() const { return m_pUi; }
    ALARM_OUT_CONFIG_INFO *record() const { return m_pRecord; }

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onOK();
    void onApply();
    void onAutoAllToggled(bool checked);
    void onManualAllToggled(bool checked);
    void onCloseAllToggled(bool checked);
    void onAutoBtnToggled(bool checked);
    void onManualBtnToggled(bool checked);
    void onCloseBtnToggled(bool checked);

private:
    // The record's output count when the page can show it (1 to 8), else 0.
    int shownOutputs() const;
    int entryValue(int output, int field) const;
    void setEntryValue(int output, int field, int value);
    void setAll(const QList<QRadioButton *> &buttons, bool checked);
    void followAll(const QList<QRadioButton *> &buttons, QRadioButton *all);
    void clearModes(int output);

    Ui::CAlarmOutputConfig *m_pUi;
    ALARM_OUT_CONFIG_INFO *m_pRecord = nullptr;
    QList<QRadioButton *> m_autoButtons;
    QList<QRadioButton *> m_manualButtons;
    QList<QRadioButton *> m_closeButtons;
    QList<QCheckBox *> m_statusBoxes;
    QList<QLabel *> m_headLabels;
};
