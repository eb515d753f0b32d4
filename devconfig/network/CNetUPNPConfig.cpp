#include "CNetUPNPConfig.h"

#include <QLineEdit>

#include "core/LogCategories.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetUPNPConfig.h"

namespace {

constexpr int kUpnpType = 20;

} // namespace

CNetUPNPConfig::CNetUPNPConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CNetUPNPConfig)
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetUPNPConfig"));
    init(kUpnpType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(UPNP_CONFIG_INFO)));
    m_pUi->textBrowser->setText(tr("Make sure UPNP is running on rounter,before using this."));
    for (QLineEdit *port : {m_pUi->lineEditHttpPort, m_pUi->lineEditTcpPort, m_pUi->lineEditMobilePort}) {
        numberFields().add(port, 1, 65535);
        port->setEnabled(false);
    }
}

CNetUPNPConfig::~CNetUPNPConfig()
{
    delete m_pUi;
}

void CNetUPNPConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

void CNetUPNPConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kUpnpType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "updateUPNPConfig";
    onEnableAllControl(nResult != 0);
    const UPNP_CONFIG_INFO &r = *m_pRecord;
    const bool enabled = (r.enabled & 1) != 0;
    m_pUi->checkBoxEnableUPNP->setChecked(enabled);
    // The ports mean something only while the mapping is up.
    const bool mapped = enabled && (r.state & 1) != 0;
    m_pUi->lineEditHttpPort->setText(QString::number(mapped ? r.httpPort : 0));
    m_pUi->lineEditTcpPort->setText(QString::number(mapped ? r.tcpPort : 0));
    m_pUi->lineEditMobilePort->setText(QString::number(mapped ? r.mobilePort : 0));
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetUPNPConfig::onSaveConfig()
{
    m_pRecord->enabled = m_pUi->checkBoxEnableUPNP->isChecked() ? 1 : 0;
    CConfigPageBase::onSaveConfig();
}
