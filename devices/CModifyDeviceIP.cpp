#include "CModifyDeviceIP.h"

#include <QDebug>
#include <QIntValidator>
#include <cstring>

#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CModifyDeviceIP.h"
#include "core/LogCategories.h"

using tarvik::copyTextField;
using tarvik::fieldText;

CModifyDeviceIP::CModifyDeviceIP(QWidget *parent)
    : CBoxDialog(parent)
    , m_ui(new Ui::CModifyDeviceIP)
{
    std::memset(&m_record, 0, sizeof m_record);
    std::memset(&m_autoAnswer, 0, sizeof m_autoAnswer);
    std::memset(&m_request, 0, sizeof m_request);
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("CModifyDeviceIP"));
    for (QWidget *w : {static_cast<QWidget *>(m_ui->labelHttpPort), static_cast<QWidget *>(m_ui->lineEditHttpPort),
                       static_cast<QWidget *>(m_ui->labelTcpPort), static_cast<QWidget *>(m_ui->lineEditTcpPort),
                       static_cast<QWidget *>(m_ui->labelMac), static_cast<QWidget *>(m_ui->lineEditMac)})
        w->hide();
    m_ui->lineEditHttpPort->setValidator(new QIntValidator(1, 65535, this));
    m_ui->lineEditTcpPort->setValidator(new QIntValidator(1, 65535, this));

    connect(m_ui->toolButtonAutoGetAddress, &QToolButton::clicked, this, &CModifyDeviceIP::onbtnAutoGetAddress);
    connect(m_ui->toolButtonModify, &QToolButton::clicked, this, &CModifyDeviceIP::onbtnModifyIPAddress);
    connect(m_ui->toolButtonCancel, &QToolButton::clicked, this, &CModifyDeviceIP::onbtnClose);
    CGlobalLogic *facade = CGlobalLogic::Instance();
    connect(facade, &CGlobalLogic::updateGetAutoGetAddressInfo, this, &CModifyDeviceIP::onUpdateGetAutoGetAddressInfo);
    connect(facade, &CGlobalLogic::updateModifyDeviceIPResult, this, &CModifyDeviceIP::onUpdateModifyDeviceIPResult);
}

CModifyDeviceIP::~CModifyDeviceIP()
{
    delete m_ui;
}

int CModifyDeviceIP::setWnd(QString serial, QString mac)
{
    if (serial != m_serial || mac != m_mac) {
        // Nothing of the previous device may travel with this one's change.
        std::memset(&m_autoAnswer, 0, sizeof m_autoAnswer);
        m_autoAsked = 0;
        m_modifyAsked = 0;
        m_ui->toolButtonAutoGetAddress->setEnabled(true);
    }
    m_serial = serial;
    m_mac = mac;
    return iniDlg();
}

int CModifyDeviceIP::iniDlg()
{
    Tulmo_LanDeviceInfo record;
    std::memset(&record, 0, sizeof record);
    const int result = CGlobalLogic::Instance()->getLanDeviceInfo(key(), &record);
    if (result == 0) {
        FancyMessageBox::showMessage(tr("No information is available on the LAN"));
        return result;
    }
    m_record = record;
    m_ui->lineEditIPAddress->setText(fieldText(m_record.ip));
    m_ui->lineEditNetMask->setText(fieldText(m_record.netmask));
    m_ui->lineEditDefaultGateWay->setText(fieldText(m_record.gateway));
    m_ui->lineEditHttpPort->setText(QString::number(m_record.httpPort));
    m_ui->lineEditTcpPort->setText(QString::number(m_record.tcpPort));
    m_ui->lineEditMac->setText(fieldText(m_record.mac));
    m_ui->lineEditName->setText(QStringLiteral("admin"));
    return result;
}

quint32 CModifyDeviceIP::readAddress(const QString &dotted)
{
    const QStringList parts = dotted.split(QLatin1Char('.'));
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(parts.value(i).trimmed().toUInt());
    return value;
}

bool CModifyDeviceIP::isValidNetmask(quint32 mask)
{
    const quint32 hostBits = ~mask;
    return mask != 0 && (hostBits & (hostBits + 1)) == 0;
}

bool CModifyDeviceIP::isGatewayInNetwork(quint32 address, quint32 mask, quint32 gateway)
{
    return (address & mask) == (gateway & mask);
}

long CModifyDeviceIP::findDevice()
{
    // The client knows its devices by their serial; the search key only names the search record.
    Tulmo_DeviceInfo device = tarvik::defaultDeviceInfo();
    const int read = CGlobalLogic::Instance()->getDeviceInfoByID(m_serial.toLocal8Bit().constData(), &device);
    if (read <= 0 || device.deviceId <= 0) {
        FancyMessageBox::showMessage(CGlobalLogic::parseError(read <= 0 ? read : int(Tulmo_Err_DeviceNotExist)));
        return 0;
    }
    return device.deviceId;
}

void CModifyDeviceIP::onbtnAutoGetAddress()
{
    const long device = findDevice();
    if (device <= 0)
        return;
    m_autoAsked = device;
    CGlobalLogic::Instance()->getAutoGetAdress(int(device), reinterpret_cast<char *>(&m_autoAnswer));
    m_ui->toolButtonAutoGetAddress->setEnabled(false);
}

void CModifyDeviceIP::onUpdateGetAutoGetAddressInfo(long deviceId, int result)
{
    if (m_autoAsked == 0 || deviceId != m_autoAsked)
        return;
    m_autoAsked = 0;
    m_ui->toolButtonAutoGetAddress->setEnabled(true);
    if (result == 1) {
        FancyMessageBox::showMessage(tr("Get ip success!"));
        m_ui->lineEditIPAddress->setText(fieldText(m_autoAnswer.ip));
        m_ui->lineEditNetMask->setText(fieldText(m_autoAnswer.netmask));
        m_ui->lineEditDefaultGateWay->setText(fieldText(m_autoAnswer.gateway));
    } else if (result == 0) {
        FancyMessageBox::showMessage(tr("Please modify ip by hand!"));
    } else if (result == -1) {
        FancyMessageBox::showMessage(tr("Get ip failed!"));
    }
}

void CModifyDeviceIP::onbtnModifyIPAddress()
{
    std::memset(&m_request, 0, sizeof m_request);
    const long device = findDevice();
    if (device <= 0)
        return;

    const QString ip = m_ui->lineEditIPAddress->text();
    const QString mask = m_ui->lineEditNetMask->text();
    const QString gateway = m_ui->lineEditDefaultGateWay->text();
    m_request.device = m_record;
    copyTextField(m_request.device.ip, ip.toLocal8Bit());
    copyTextField(m_request.device.netmask, mask.toLocal8Bit());
    copyTextField(m_request.device.gateway, gateway.toLocal8Bit());

    const quint32 address = readAddress(ip);
    const quint32 netmask = readAddress(mask);
    const quint32 gatewayAddress = readAddress(gateway);
    qCDebug(lcDevices) << "Modify IP:" << ip << "Modify submask:" << mask << "Modify gateway:" << gateway;
    if (!isValidNetmask(netmask)) {
        FancyMessageBox::showMessage(tr("SetSubMarkFailed"));
        return;
    }
    if (!isGatewayInNetwork(address, netmask, gatewayAddress)) {
        FancyMessageBox::showMessage(tr("SetGatewayFailed"));
        return;
    }

    const QByteArray user = m_ui->lineEditName->text().toLocal8Bit();
    copyTextField(m_request.mac, QByteArray(m_autoAnswer.mac, int(strnlen(m_autoAnswer.mac, sizeof m_autoAnswer.mac))));
    copyTextField(m_request.device.name, user);
    copyTextField(m_request.user, user);
    copyTextField(m_request.password, m_ui->lineEditPassword->text().toLocal8Bit());
    m_modifyAsked = device;
    CGlobalLogic::Instance()->modifyDeviceIP(device, reinterpret_cast<char *>(&m_request));
    // The library took its copy; the password is not kept in the dialog's record.
    std::memset(m_request.password, 0, sizeof m_request.password);
}

void CModifyDeviceIP::onUpdateModifyDeviceIPResult(long deviceId, int result)
{
    if (m_modifyAsked == 0 || deviceId != m_modifyAsked)
        return;
    m_modifyAsked = 0;
    CGlobalLogic::Instance()->modifDeviceIPInfo(deviceId);
    if (result >= 1) {
        FancyMessageBox::showMessage(tr("Modify device's IP success!"));
        accept();
    } else if (result == 0) {
        FancyMessageBox::showMessage(tr("Modify device's IP failed!The device isn't existing!"));
    } else {
        FancyMessageBox::showMessage(CGlobalLogic::parseError(result));
    }
}

void CModifyDeviceIP::onbtnClose()
{
    reject();
}
