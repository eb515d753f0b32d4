#pragma once
#include "widgets/CBoxDialog.h"

class QIntValidator;
class QRegularExpressionValidator;

namespace Ui {
class CEditDeviceDlg;
}

// Adds a device by hand (device id -1) or edits one added device (its id): name, group, login
// type and the address, port or identifier it needs, the account and, for ONVIF, device type and
// channel count. Devices are written only through the facade.
class QPushButton;

class CDeviceEditDlg : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CDeviceEditDlg(QWidget *parent);
    ~CDeviceEditDlg() override;

    void setDeviceID(int id) { m_lDeviceID = id; }
    long deviceID() const { return m_lDeviceID; }
    void iniDlg();
    void setCurLoginType(int loginType);
    void setWidgetEnabled(bool enabled);

    // The address rules the dialog applies, for its fields and for the save.
    static QString ipv4Pattern();
    static QString domainPattern();
    static QString ipv6Pattern();

    // (Re)fills the vendor list from a capability mask (bit n: vendor code n); the constructor
    // takes the facade's.
    void setVendorCap(int mask);

protected slots:
    void onAccept();
    void onCancel();
    bool onSaveDeviceInfo();
    void onSelectedLoginType(int index);
    void onAddrChanged(const QString &addr);
    void onCloudIDChanged(const QString &cloudID);
    void onDeviceNameChanged(const QString &addr);
    void onVendorChanged(int index);
    void onDeviceTypeChanged(int index);
    // The device's identity changed: after a question that shows both keys, the one it now
    // shows is trusted.
    void onTrustKey();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showLoginRows(int loginType);
    void fillGroups();
    // Edit mode: the stored record's values that no entry of a box can show.
    void readStoredDevice();
    bool isAdding() const { return m_lDeviceID <= 0; }

    Ui::CEditDeviceDlg *m_ui;
    long m_lDeviceID = -1;
    QString m_strLastName;
    bool m_bReadFailed = false;       // edit mode: the stored device could not be read
    bool m_bKeepLoginType = false;    // edit mode: the stored login type has no entry
    int m_nStoredLoginType = 0;
    bool m_bKeepVendor = false;       // edit mode: the stored vendor has no entry
    int m_nStoredVendor = 0;
    bool m_bKeepGroup = false;        // edit mode: the stored group is not in the list
    long m_nStoredGroup = 0;
    QPushButton *m_pTrustKeyBtn = nullptr;   // shown while the device's login is refused for its key
    QIntValidator *m_pChannelValidator = nullptr;
    QRegularExpressionValidator *m_pIpv4Validator = nullptr;
    QRegularExpressionValidator *m_pDomainValidator = nullptr;
};
