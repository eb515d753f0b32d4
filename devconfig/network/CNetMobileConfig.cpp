#include "CNetMobileConfig.h"

#include <QCheckBox>
#include <QLineEdit>

#include "core/LogCategories.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetMobileConfig.h"

namespace {

constexpr int kMobileType = 19;

} // namespace

CNetMobileConfig::CNetMobileConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CNetMobileConfig)
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetMobileConfig"));
    init(kMobileType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(MOBILE_CONFIG_INFO)));
    numberFields().add(m_pUi->lineEditHostPort, 1, 65535);
    numberFields().reachedBy(m_pUi->checkBoxEnableMobile, {m_pUi->lineEditHostPort});
    connect(m_pUi->checkBoxEnableMobile, &QCheckBox::stateChanged, this, &CNetMobileConfig::onstateChanged);
}

CNetMobileConfig::~CNetMobileConfig()
{
    delete m_pUi;
}

void CNetMobileConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

void CNetMobileConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kMobileType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "updateMobileConfig";
    onEnableAllControl(nResult != 0);
    m_pUi->checkBoxEnableMobile->setChecked((m_pRecord->enabled & 1) != 0);
    onstateChanged(0);
    m_pUi->lineEditHostPort->setText(QString::number(m_pRecord->port));
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetMobileConfig::onSaveConfig()
{
    m_pRecord->enabled = m_pUi->checkBoxEnableMobile->isChecked() ? 1 : 0;
    m_pRecord->port = m_pUi->lineEditHostPort->text().toInt();
    CConfigPageBase::onSaveConfig();
}

void CNetMobileConfig::onstateChanged(int)
{
    m_pUi->lineEditHostPort->setEnabled(m_pUi->checkBoxEnableMobile->isChecked());
}
