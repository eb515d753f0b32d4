#pragma once
#include "platform/tulmoclient/TulmoClient.h"
#include "widgets/CBoxDialog.h"

namespace Ui {
class CModifyDeviceIP;
}

// Changes the address, mask and gateway of an added device that the network search found,
// through the device's own session; can ask the device for an automatic address first.
class CModifyDeviceIP : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CModifyDeviceIP(QWidget *parent);
    ~CModifyDeviceIP() override;

    // Stores the device's serial and MAC address and fills the dialog from the search record of
    // "serial_mac"; the opener shows the dialog only for a result of 1 or more.
    int setWnd(QString serial, QString mac);
    int iniDlg();

    // A dotted address as four bytes, the first the most significant; a missing number reads as 0.
    static quint32 readAddress(const QString &dotted);
    // One or more one-bits followed only by zero-bits.
    static bool isValidNetmask(quint32 mask);
    static bool isGatewayInNetwork(quint32 address, quint32 mask, quint32 gateway);

    const Tulmo_ModifyIPInfo &request() const { return m_request; }

public slots:
    void onbtnAutoGetAddress();
    void onbtnModifyIPAddress();
    void onbtnClose();
    void onUpdateGetAutoGetAddressInfo(long deviceId, int result);
    void onUpdateModifyDeviceIPResult(long deviceId, int result);

private:
    QString key() const { return m_serial + QLatin1Char('_') + m_mac; }
    // The added device behind the search record; 0 (with a notice) when the client does not know it.
    long findDevice();

    Ui::CModifyDeviceIP *m_ui;
    QString m_serial;
    QString m_mac;
    Tulmo_LanDeviceInfo m_record;
    Tulmo_LanDeviceInfo m_autoAnswer;
    Tulmo_ModifyIPInfo m_request;
    long m_autoAsked = 0;     // device whose automatic address is awaited
    long m_modifyAsked = 0;   // device whose change answer is awaited
};
