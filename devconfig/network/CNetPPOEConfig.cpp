#include "CNetPPOEConfig.h"

#include <QCheckBox>
#include <QLineEdit>

#include "NetAddress.h"
#include "core/LogCategories.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CMyIpAddrEdit.h"
#include "ui_CNetPPOEConfig.h"

namespace {

constexpr int kPppoeType = 11;
// The fields' own form: a text of 64 bytes fills its field without a terminator.
constexpr int kTextLimit = 64;

} // namespace

CNetPPOEConfig::CNetPPOEConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CNetPPOEConfig)
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetPPOEConfig"));
    m_pUi->lineEditIP->setEnabled(false);
    init(kPppoeType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(PPPOE_CONFIG_INFO)));
    CKeptTextFields::limitTo(m_pUi->lineEditUserName, kTextLimit, CKeptTextFields::Local8Bit);
    CKeptTextFields::limitTo(m_pUi->lineEditPassword, kTextLimit, CKeptTextFields::Utf8);
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetPPOEConfig::onCheckEnabledChanged);
}

CNetPPOEConfig::~CNetPPOEConfig()
{
    delete m_pUi;
}

void CNetPPOEConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

void CNetPPOEConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kPppoeType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "Update PPOE Config";
    const PPPOE_CONFIG_INFO &r = *m_pRecord;
    onEnableAllControl(nResult != 0);
    m_pUi->checkBoxEnable->setChecked((r.enabled & 1) != 0);
    m_texts.show(m_pUi->lineEditUserName, r.user, int(sizeof r.user), CKeptTextFields::Local8Bit);
    // The device keeps the password in UTF-8; an edited one goes back so.
    m_texts.show(m_pUi->lineEditPassword, r.password, int(sizeof r.password), CKeptTextFields::Utf8);
    m_pUi->lineEditIP->setText(netaddress::dotted(r.ip));
    onCheckEnabledChanged(r.enabled & 1);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetPPOEConfig::onSaveConfig()
{
    PPPOE_CONFIG_INFO &r = *m_pRecord;
    r.enabled = m_pUi->checkBoxEnable->isChecked() ? 1 : 0;
    m_texts.store(m_pUi->lineEditUserName, r.user, int(sizeof r.user), kTextLimit);
    m_texts.store(m_pUi->lineEditPassword, r.password, int(sizeof r.password), kTextLimit);
    r.ip = netaddress::storedOf(m_pUi->lineEditIP);
    CConfigPageBase::onSaveConfig();
}

void CNetPPOEConfig::onCheckEnabledChanged(int state)
{
    m_pUi->lineEditPassword->setEnabled(state != 0);
    m_pUi->lineEditUserName->setEnabled(state != 0);
    m_pUi->lineEditIP->setEnabled(false);
}
