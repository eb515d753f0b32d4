#include "CNetTCPIPConfig.h"

#include <QLineEdit>

#include "NetAddress.h"
#include "NetPortCheck.h"
#include "devices/CModifyDeviceIP.h"
#include "core/TextField.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetTCPIPConfig.h"

namespace {

using netaddress::dotted;
using netaddress::stored;

constexpr int kNetworkType = 2;
constexpr int kCameraType = 2;
constexpr int kMaxPort = 65535;

bool flag(unsigned char byte)
{
    return (byte & 1) != 0;
}

} // namespace

CNetTCPIPConfig::CNetTCPIPConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CNetTCPIPConfig)
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetTCPIPConfig"));
    init(kNetworkType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(NET_CONFIG_INFO)));
    // No port 0: the device would listen nowhere the client can reach.
    numberFields().add(m_pUi->lineEditTCPPort, m_pUi->label_7->text(), 1, kMaxPort);
    numberFields().add(m_pUi->lineEditHttpPort, m_pUi->label_8->text(), 1, kMaxPort);
    numberFields().add(m_pUi->lineEditOnvifPort, m_pUi->labelOnvifPort->text(), 1, kMaxPort);
    connect(m_pUi->checkBoxEnableDHCP, &QCheckBox::stateChanged, this, &CNetTCPIPConfig::onEnableDHCP);
    connect(m_pUi->checkBoxEnableADAP, &QCheckBox::stateChanged, this, &CNetTCPIPConfig::onEnableADAP);
    m_pUi->checkBoxIPV6->hide();
    m_pUi->checkBoxUDP->hide();
}

CNetTCPIPConfig::~CNetTCPIPConfig()
{
    delete m_pUi;
}

void CNetTCPIPConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

void CNetTCPIPConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kNetworkType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    onEnableAllControl(nResult != 0);
    Ui::CNetTCPIPConfig &ui = *m_pUi;
    const NET_CONFIG_INFO &r = *m_pRecord;
    ui.checkBoxEnableDHCP->setChecked(false);
    ui.checkBoxEnableADAP->setChecked(false);

    ui.comboBoxInterfaces->clear();
    ui.comboBoxInterfaces->addItem(tr("Wired Interface"));
    ui.comboBoxInterfaces->setEnabled(false);

    ui.checkBoxEnableDHCP->setHidden(!flag(r.dhcpSupported));
    ui.checkBoxEnableDHCP->setChecked(flag(r.dhcpEnabled));
    ui.checkBoxEnableADAP->setHidden(!flag(r.adapSupported));
    ui.checkBoxEnableADAP->setChecked(flag(r.adapEnabled));
    ui.checkBoxEnableOnvifProtect->setHidden(!flag(r.onvifCheckSupported));
    ui.checkBoxEnableOnvifProtect->setChecked(flag(r.onvifCheckEnabled));

    ui.lineEditIP->setText(dotted(r.ip));
    ui.lineEditSubmask->setText(dotted(r.netmask));
    ui.lineEditGateway->setText(dotted(r.gateway));
    ui.lineEditPrimaryDNS->setText(dotted(r.dns1));
    ui.lineEditSecDNS->setText(dotted(r.dns2));

    ui.lineEditTCPPort->setText(QString::number(r.tcpPort));
    ui.lineEditHttpPort->setText(QString::number(r.httpPort));
    const bool onvif = flag(r.onvifPortSupported);
    ui.labelOnvifPort->setVisible(onvif);
    ui.lineEditOnvifPort->setVisible(onvif);
    if (onvif)
        ui.lineEditOnvifPort->setText(QString::number(r.onvifPort));

    ui.lineEditMAC->setText(tarvik::fieldText(r.mac));
    ui.checkBoxEnableHSD->setChecked(flag(r.highSpeedDownload));

    ui.comboBoxTransPolicy->clear();
    ui.comboBoxTransPolicy->addItems({tr("Adaptive"), tr("QualityPre"), tr("FluencyPre")});
    if (_commonInfo.nDeviceType == kCameraType)
        ui.comboBoxTransPolicy->addItem(tr("TransMission"));
    // A policy no item stands for selects none, so that a save sends it back as it came.
    const int policy = r.transferPolicy;
    ui.comboBoxTransPolicy->setCurrentIndex(policy >= 0 && policy < ui.comboBoxTransPolicy->count() ? policy : -1);

    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetTCPIPConfig::onSaveConfig()
{
    Ui::CNetTCPIPConfig &ui = *m_pUi;
    NET_CONFIG_INFO &r = *m_pRecord;
    quint32 ip = 0, mask = 0, gateway = 0, dns1 = 0, dns2 = 0;
    if (!netaddress::read(ui.lineEditIP, &ip)) {
        FancyMessageBox::showMessage(tr("IP address error"));
        return;
    }
    r.ip = stored(ip);
    if (!netaddress::read(ui.lineEditSubmask, &mask)) {
        FancyMessageBox::showMessage(tr("Submask address error"));
        return;
    }
    r.netmask = stored(mask);
    if (!CModifyDeviceIP::isValidNetmask(mask)) {
        FancyMessageBox::showMessage(tr("SetSubMarkFailed"));
        return;
    }
    if (!netaddress::read(ui.lineEditGateway, &gateway)) {
        FancyMessageBox::showMessage(tr("Gateway address error"));
        return;
    }
    r.gateway = stored(gateway);
    if (!CModifyDeviceIP::isGatewayInNetwork(ip, mask, gateway)) {
        FancyMessageBox::showMessage(tr("SetGatewayFailed"));
        return;
    }
    if (!netaddress::read(ui.lineEditPrimaryDNS, &dns1)) {
        FancyMessageBox::showMessage(tr("DNS address error"));
        return;
    }
    r.dns1 = stored(dns1);
    if (!netaddress::read(ui.lineEditSecDNS, &dns2)) {
        FancyMessageBox::showMessage(tr("DNS address error"));
        return;
    }
    r.dns2 = stored(dns2);
    r.dhcpEnabled = ui.checkBoxEnableDHCP->isChecked() ? 1 : 0;
    r.adapEnabled = ui.checkBoxEnableADAP->isChecked() ? 1 : 0;
    // A port out of its range is named as such, not as a conflict of the number it holds.
    if (!numberFields().check())
        return;
    r.tcpPort = ui.lineEditTCPPort->text().toInt();
    r.httpPort = ui.lineEditHttpPort->text().toInt();
    if (flag(r.onvifPortSupported))
        r.onvifPort = ui.lineEditOnvifPort->text().toInt();
    if (!CheckPortConflict())
        return;
    r.highSpeedDownload = ui.checkBoxEnableHSD->isChecked() ? 1 : 0;
    if (ui.comboBoxTransPolicy->currentIndex() >= 0)
        r.transferPolicy = ui.comboBoxTransPolicy->currentIndex();
    r.onvifCheckEnabled = ui.checkBoxEnableOnvifProtect->isChecked() ? 1 : 0;
    CConfigPageBase::onSaveConfig();
}

bool CNetTCPIPConfig::CheckPortConflict()
{
    return checkNetPortConflict(*m_pRecord, metaObject()->className());
}

void CNetTCPIPConfig::lockAddress(bool locked)
{
    m_pUi->lineEditIP->setEnabled(!locked);
    m_pUi->lineEditGateway->setEnabled(!locked);
    m_pUi->lineEditSubmask->setEnabled(!locked);
}

void CNetTCPIPConfig::onEnableDHCP(int state)
{
    lockAddress(state == Qt::Checked || m_pUi->checkBoxEnableADAP->isChecked());
}

void CNetTCPIPConfig::onEnableADAP(int state)
{
    lockAddress(state == Qt::Checked || m_pUi->checkBoxEnableDHCP->isChecked());
}
