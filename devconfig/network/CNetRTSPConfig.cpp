#include "CNetRTSPConfig.h"

#include <QLineEdit>

#include "NetPortCheck.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetRTSPConfig.h"

namespace {

constexpr int kRtspType = 12;
constexpr int kMaxPort = 65535;

} // namespace

CNetRTSPConfig::CNetRTSPConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CNetRTSPConfig)
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetRTSPConfig"));
    numberFields().add(m_pUi->lineEditPort, 1, kMaxPort);
    numberFields().reachedBy(m_pUi->checkBoxEnable, {m_pUi->lineEditPort});
    init(kRtspType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(NET_CONFIG_INFO)));
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetRTSPConfig::onCheckEnabledChanged);
    m_pUi->checkBoxEnableRTP->hide();
}

CNetRTSPConfig::~CNetRTSPConfig()
{
    delete m_pUi;
}

void CNetRTSPConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

void CNetRTSPConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kRtspType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    onEnableAllControl(nResult != 0);
    const bool enabled = (m_pRecord->rtspEnabled & 1) != 0;
    m_pUi->checkBoxEnable->setChecked(enabled);
    m_pUi->lineEditPort->setEnabled(enabled);
    m_pUi->lineEditPort->setText(QString::number(m_pRecord->rtspPort));
    m_pUi->lineEditPort->setEnabled(enabled);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetRTSPConfig::onSaveConfig()
{
    NET_CONFIG_INFO &r = *m_pRecord;
    if (!numberFields().check())
        return;
    r.rtspEnabled = m_pUi->checkBoxEnable->isChecked() ? 1 : 0;
    r.rtspPort = int(m_pUi->lineEditPort->text().toUInt());
    if (!CheckPortConflict())
        return;
    CConfigPageBase::onSaveConfig();
}

bool CNetRTSPConfig::CheckPortConflict()
{
    return checkNetPortConflict(*m_pRecord, metaObject()->className());
}

void CNetRTSPConfig::onCheckEnabledChanged(int state)
{
    m_pUi->lineEditPort->setEnabled(state != 0);
}
