#pragma once
#include <QModelIndex>
#include <memory>

#include "CKeptTextFields.h"
#include "devconfig/CConfigPageBase.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

class QStandardItemModel;

namespace Ui {
class CNetWifiConfig;
}

// The device's wireless settings (type 21), with the networks the device sees (a type 22 scan
// into the page's own buffer) and one of them picked to join on save.
class CNetWifiConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetWifiConfig(QWidget *parent = nullptr);
    ~CNetWifiConfig() override;

    static constexpr int kMaxNetworks = 32;
    // The signal text of a scanned level.
    static QString signalText(unsigned int level);

    void onEnableAllControl(bool enable);
    Ui::CNetWifiConfig *form() const { return m_pUi; }
    WIFI_CONFIG_INFO *record() const { return m_pRecord; }
    SDK_NetWifiDeviceAll *searchBuffer() const { return m_pSearch.get(); }
    QStandardItemModel *networkModel() const { return m_pModel; }
    bool hasPickedNetwork() const { return m_hasPick; }

signals:
    void emitSearchWifiDevices(char *buffer);

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onstateChangedWifi(int state);
    void onstateChangedDHCP(int state);
    void onIndexChangedKeyType(int index);
    void onbtnSearch();
    void ongetSeviceWifiDevices(char *);
    void onClickedRow(QModelIndex index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int networkCount() const;
    // The SSID, encryption, key type and key as the record holds them.
    void showRecordNetwork();
    void dropPick();
    void setAddressEditorsEnabled(bool enabled);
    void showKeyType(bool shown);

    Ui::CNetWifiConfig *m_pUi;
    WIFI_CONFIG_INFO *m_pRecord = nullptr;
    // Filled by our TulmoClient when the scan's answer arrives; lives as long as the page.
    std::unique_ptr<SDK_NetWifiDeviceAll> m_pSearch;
    QStandardItemModel *m_pModel;
    int m_nLastKeyType = 0;
    // A copy, so that neither a new scan nor another device's list changes what is applied.
    WIFI_AP_INFO m_pick{};
    bool m_hasPick = false;
    CKeptTextFields m_texts;
};
