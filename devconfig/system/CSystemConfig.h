#pragma once
#include <QMutex>

#include "devconfig/CConfigPageBase.h"

class QTimer;
struct GENERAL_CONFIG_INFO;

namespace Ui {
class CSystemConfig;
}

// The device's general settings (type 39): clock, time zone, daylight saving, date and time
// formats, language, video standard, disk-full action and standby time.
class CSystemConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CSystemConfig(QWidget *parent = nullptr);
    ~CSystemConfig() override;

    // The device's language names and the number each stands for.
    static int languageNumber(const QByteArray &name);
    // The time-zone entries: item value (hours * 100 + minutes of the UTC offset) by position.
    static QList<int> timeZoneValues();

    void onEnableAllControl(bool enable);
    Ui::CSystemConfig *form() const { return m_pUi; }
    GENERAL_CONFIG_INFO *record() const { return m_pRecord; }

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onApply();
    void onOK();
    void onBtnDstSetting();
    void onEnableDst(int state);
    void onUpdateDateTime();

private:
    Ui::CSystemConfig *m_pUi;
    GENERAL_CONFIG_INFO *m_pRecord = nullptr;
    QTimer *m_pTimer;
    QMutex m_mutex;
};
