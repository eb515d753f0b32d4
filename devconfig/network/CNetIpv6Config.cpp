#include "CNetIpv6Config.h"

#include <QLineEdit>
#include <cstring>

#include "core/LogCategories.h"
#include "facade/CGlobalLogic.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetIpv6Config.h"

namespace {

constexpr int kIpv6Type = 34;
constexpr int kTextLimit = 63;
constexpr int kHexTextSize = 64;
constexpr int kMostPrefix = 128;

} // namespace

CNetIpv6Config::CNetIpv6Config(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CNetIpv6Config)
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetIpv6Config"));
    init(kIpv6Type, reinterpret_cast<void **>(&m_pRecord), int(sizeof(IPV6_CONFIG_INFO)));
    for (QWidget *unused : {static_cast<QWidget *>(m_pUi->label_4), static_cast<QWidget *>(m_pUi->labelPrimaryDNS),
                            static_cast<QWidget *>(m_pUi->labelSecondaryDNS),
                            static_cast<QWidget *>(m_pUi->lineEditPrimaryDNS),
                            static_cast<QWidget *>(m_pUi->lineEditSecondaryDNS)})
        unused->hide();
    CKeptTextFields::limitTo(m_pUi->lineEditIpv6Address, kTextLimit, CKeptTextFields::Local8Bit);
    CKeptTextFields::limitTo(m_pUi->lineEditDefaultGateWay, kTextLimit, CKeptTextFields::Local8Bit);
    // The row's label is the address's; the "/" before the field is no name.
    numberFields().add(m_pUi->lineEditEffctive, tr("Prefix length"), 0, kMostPrefix);
}

CNetIpv6Config::~CNetIpv6Config()
{
    delete m_pUi;
}

void CNetIpv6Config::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

void CNetIpv6Config::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kIpv6Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "updateIpv6Config";
    onEnableAllControl(nResult != 0);
    const IPV6_CONFIG_INFO &r = *m_pRecord;
    m_texts.show(m_pUi->lineEditIpv6Address, r.address, int(sizeof r.address), CKeptTextFields::Local8Bit);
    m_pUi->lineEditEffctive->setText(QString::number(r.prefix));
    m_texts.show(m_pUi->lineEditDefaultGateWay, r.gateway, int(sizeof r.gateway), CKeptTextFields::Local8Bit);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetIpv6Config::onSaveConfig()
{
    // The prefix is checked against the addresses only as a number of its range.
    if (!numberFields().check())
        return;
    IPV6_CONFIG_INFO &r = *m_pRecord;
    r.prefix = m_pUi->lineEditEffctive->text().toInt();
    m_texts.store(m_pUi->lineEditIpv6Address, r.address, int(sizeof r.address), kTextLimit);
    m_texts.store(m_pUi->lineEditDefaultGateWay, r.gateway, int(sizeof r.gateway), kTextLimit);

    // The parser reads a zero-terminated text; a full field from the device has none.
    char address[sizeof r.address + 1] = {};
    char gateway[sizeof r.gateway + 1] = {};
    std::memcpy(address, r.address, sizeof r.address);
    std::memcpy(gateway, r.gateway, sizeof r.gateway);
    char hexAddress[kHexTextSize] = {};
    char hexGateway[kHexTextSize] = {};
    if (!CGlobalLogic::GetIPv6String(hexAddress, address)) {
        FancyMessageBox::showMessage(tr("IPv6 invalid"));
        return;
    }
    if (!CGlobalLogic::GetIPv6String(hexGateway, gateway)) {
        FancyMessageBox::showMessage(tr("Gateway invalid"));
        return;
    }
    if (r.prefix > CGlobalLogic::GetMaxSubnetPrefix(hexAddress, hexGateway)) {
        FancyMessageBox::showMessage(tr("Set prefix error"));
        return;
    }
    CConfigPageBase::onSaveConfig();
}
