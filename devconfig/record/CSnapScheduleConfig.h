#pragma once
#include <QTime>

#include "devconfig/CConfigPageBase.h"

class QButtonGroup;
class QStandardItemModel;
struct SNAPSCHDULE_CONFIG;
struct SNAP_SCHEDULE_CHANNEL;

namespace Ui {
class CSnapScheduleConfig;
}

// Timed snapshots of the bound channel (type 252): periodic, with one period per destination,
// or at up to 256 listed times of day, each with its destinations; and the Breviary switch where
// the device has it. Only the bound channel's element of the record is edited.
class CSnapScheduleConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    enum Column { NumberColumn, TimeColumn, EmailColumn, FtpColumn, StorageColumn };
    static constexpr int MaxPoints = 256;
    static constexpr int LeastGap = 5;         // seconds between two points
    static constexpr int MostPeriod = 86400;   // seconds

    explicit CSnapScheduleConfig(QWidget *parent = nullptr);
    ~CSnapScheduleConfig() override;

    Ui::CSnapScheduleConfig *form() const { return m_pUi; }
    SNAPSCHDULE_CONFIG *record() const { return m_pRecord; }
    QStandardItemModel *pointModel() const { return m_pModel; }
    int currentMode() const { return m_nMode; }

    // Connected to the mode buttons' group; not a slot, since no form object carries its name.
    void on_groupButton_clicked(int mode);

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onApply();
    void onOK();

private slots:
    // Connected by the form, by name.
    void on_checkBoxInEmail_stateChanged(int state);
    void on_checkBoxInFtp_stateChanged(int state);
    void on_checkBoxInStorage_stateChanged(int state);
    void on_btnAdd_clicked();
    void on_btnDelete_clicked();

private:
    void sortPointTime();
    static QTime getTimeFromString(const QString &text);
    // The element of the bound channel, null for a channel the record has none for.
    SNAP_SCHEDULE_CHANNEL *boundElement() const;
    void appendPoint(int hour, int minute, int second, bool email, bool ftp, bool storage);
    void setControlsEnabled(bool enable);

    Ui::CSnapScheduleConfig *m_pUi;
    SNAPSCHDULE_CONFIG *m_pRecord = nullptr;
    QStandardItemModel *m_pModel;
    QButtonGroup *m_pModes;
    int m_nMode = 2;
};
