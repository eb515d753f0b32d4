#pragma once
#include <QString>

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CBoxDialog.h"

class QLabel;
class QLineEdit;
class QToolButton;

// "Net Set": a new address, mask and gateway, with the login, for one device a recorder reaches.
// The opener sets the inputs before each run and, after an accepted one, sends ipSetRecord() as the
// recorder's address change. Either a searched device's network record is handed over (record
// path) or only the address text, mask and gateway of the device an entry names (text path).
class CRemoteNetSetDlg : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CRemoteNetSetDlg(QWidget *parent = nullptr);

    void setUserName(const QString &name) { m_userName = name; }
    void setPassword(const QString &password) { m_password = password; }
    void setAddressText(const QString &address) { m_addressText = address; }
    void setSearchedRecord(bool searched) { m_searched = searched; }
    void setDeviceType(int type) { m_deviceType = type; }
    void setChannel(int channel) { m_channel = channel; }
    void setNetworkRecord(const tagTulmo_NetworkCommon &record) { m_network = record; }
    void setMask(const Tulmo_IPAddress &mask) { m_mask = mask; }
    void setGateway(const Tulmo_IPAddress &gateway) { m_gateway = gateway; }
    void setRecorder(const Tulmo_IPAddress &address, const Tulmo_IPAddress &mask, const Tulmo_IPAddress &gateway);

    QString userName() const { return m_userName; }
    QString addressText() const { return m_addressText; }
    bool searchedRecord() const { return m_searched; }
    int deviceType() const { return m_deviceType; }
    const tagTulmo_NetworkCommon &networkRecord() const { return m_network; }
    const SDK_IPSetCfg &ipSetRecord() const { return m_result; }

    void showData(const tagTulmo_NetworkCommon *record);
    void showData2(const QString &address, const Tulmo_IPAddress *mask, const Tulmo_IPAddress *gateway);
    void iniDlg();

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onBtnAuto();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_userName;
    QString m_password;
    QString m_addressText;
    bool m_searched = false;
    int m_deviceType = 0;
    int m_channel = 0;
    tagTulmo_NetworkCommon m_network{};
    Tulmo_IPAddress m_mask{};
    Tulmo_IPAddress m_gateway{};
    Tulmo_IPAddress m_recorderAddress{};
    Tulmo_IPAddress m_recorderMask{};
    Tulmo_IPAddress m_recorderGateway{};
    SDK_IPSetCfg m_result{};

    QLineEdit *m_pAddress;
    QLineEdit *m_pMask;
    QLineEdit *m_pGateway;
    QLineEdit *m_pUserName;
    QLineEdit *m_pPassword;
};
