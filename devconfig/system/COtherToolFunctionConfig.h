#pragma once
#include <QString>
#include <memory>

#include "devconfig/CConfigPageBase.h"

class QDateTime;
struct DEVICEIMPORTANDEXPORT_CONFIG;
struct Tulmo_AutoMaintain;
struct Tulmo_MaintenanceRecord;

namespace Ui {
class COtherToolFunctionConfig;
}

// The device's maintenance (type 68): automatic reboot, deletion and online upgrade; the start
// of a firmware upgrade from a file or from the online service; and the export and import of
// the device's whole configuration (type 69) as a file.
class COtherToolFunctionConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit COtherToolFunctionConfig(QWidget *parent = nullptr);
    ~COtherToolFunctionConfig() override;

    // What the online-upgrade row shows for a maintenance record.
    struct OnlineOffer
    {
        bool shown = false;        // the device supports online upgrade
        bool upgradable = false;   // a newer firmware is offered: the upgrade button shows
        QString text;
    };
    static OnlineOffer onlineOffer(const Tulmo_MaintenanceRecord &record);
    // The automatic maintenance values of a maintenance record, read and written in place.
    static Tulmo_AutoMaintain autoMaintain(const Tulmo_MaintenanceRecord &record);
    static void setAutoMaintain(Tulmo_MaintenanceRecord *record, const Tulmo_AutoMaintain &values);
    // The configuration file's name for a device's version text at a local time.
    static QString exportFileName(const QString &version, const QDateTime &when);

    bool FileRead(const QString &path, char *buffer, int &length);
    bool FileWrite(const QString &path, const char *data, int length);

    void onEnableAllControl(bool enable);
    Ui::COtherToolFunctionConfig *form() const { return m_pUi; }
    Tulmo_MaintenanceRecord *record() const { return m_pRecord; }

signals:
    void startUpgrade(char *data, int length, int kind);
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onAutoRebootDayChanged(int index);
    void onAutoDeleteChanged(int index);
    void onBtnImportConfig();
    void onBtnExportConfig();
    void onUpdateExportDeviceConfig(long lDeviceID, int nChannel, int nType, char *pConfig, int nResult);
    void onUpdateDeviceImportConfigResult(long lDeviceID, int nChannel, int nType, int nResult);
    void onBtnLocalUpgradeBrowse();
    void onBtnLocalUpgradeUpgrade();
    void onBtnOnlineUpgradeUpgrade();
    void onOK();
    void onApply();
    void onNotifyUpdateResult(int nType, int nResult) override;

private:
    char *transferBuffer() const;

    Ui::COtherToolFunctionConfig *m_pUi;
    Tulmo_MaintenanceRecord *m_pRecord = nullptr;
    std::unique_ptr<DEVICEIMPORTANDEXPORT_CONFIG> m_pTransfer;
    std::unique_ptr<char[]> m_pOnlineUpgrade;
    QString m_exportFolder;
    bool m_bExportPending = false;
};
