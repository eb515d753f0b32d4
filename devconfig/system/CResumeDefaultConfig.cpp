#include "CResumeDefaultConfig.h"

#include <QCheckBox>

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CResumeDefaultConfig.h"

namespace {

constexpr int kResumeDefaultType = 40;

} // namespace

CResumeDefaultConfig::CResumeDefaultConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CResumeDefaultConfig)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CResumeDefaultConfig"));
    m_pUi->setupUi(this);
    init(kResumeDefaultType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(RESUME_DEFAULT_INFO)));

    connect(m_pUi->checkBoxAllDefault, &QCheckBox::clicked, this, &CResumeDefaultConfig::onStateChangedAllDefault);
    const QList<QPair<QCheckBox *, void (CResumeDefaultConfig::*)(int)>> itemSlots{
        {m_pUi->checkBoxGeneralConfig, &CResumeDefaultConfig::onStateChangedGeneralConfig},
        {m_pUi->checkBoxRecordConfig, &CResumeDefaultConfig::onStateChangedRecordConfig},
        {m_pUi->checkBoxNetCommonConfig, &CResumeDefaultConfig::onStateChangedNetCommonConfig},
        {m_pUi->checkBoxDisplayConfig, &CResumeDefaultConfig::onStateChangedDisplayConfig},
        {m_pUi->checkBoxCommConfig, &CResumeDefaultConfig::onStateChangedCommConfig},
        {m_pUi->checkBoxEncodeConfig, &CResumeDefaultConfig::onStateChangedEncodeConfig},
        {m_pUi->checkBoxAlarmConfig, &CResumeDefaultConfig::onStateChangedAlarmConfig},
        {m_pUi->checkBoxNetService, &CResumeDefaultConfig::onStateChangedNetService},
        {m_pUi->checkBoxUserManager, &CResumeDefaultConfig::onStateChangedUserManager},
        {m_pUi->checkBoxCameraPara, &CResumeDefaultConfig::onStateChangedCameraPara},
    };
    for (const auto &item : itemSlots)
        connect(item.first, &QCheckBox::stateChanged, this, item.second);
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CResumeDefaultConfig::onOK);
    connect(m_pUi->toolButtonApply, &QToolButton::clicked, this, &CResumeDefaultConfig::onApply);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CResumeDefaultConfig::returnToMainPanel);
    for (QWidget *button : {m_pUi->toolButtonApply, m_pUi->toolButtonOK, m_pUi->toolButtonCancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));
}

CResumeDefaultConfig::~CResumeDefaultConfig()
{
    delete m_pUi;
}

QList<QPair<QCheckBox *, unsigned char *>> CResumeDefaultConfig::items() const
{
    RESUME_DEFAULT_INFO &r = *m_pRecord;
    return {
        {m_pUi->checkBoxGeneralConfig, &r.general},     {m_pUi->checkBoxEncodeConfig, &r.encode},
        {m_pUi->checkBoxRecordConfig, &r.record},       {m_pUi->checkBoxNetService, &r.netService},
        {m_pUi->checkBoxNetCommonConfig, &r.netCommon}, {m_pUi->checkBoxAlarmConfig, &r.alarm},
        {m_pUi->checkBoxCommConfig, &r.common},         {m_pUi->checkBoxUserManager, &r.userManager},
        {m_pUi->checkBoxDisplayConfig, &r.display},     {m_pUi->checkBoxCameraPara, &r.camera},
    };
}

void CResumeDefaultConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kResumeDefaultType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    onEnableAllControl(nResult != 0);
    const RESUME_DEFAULT_INFO &r = *m_pRecord;
    m_pUi->checkBoxEncodeConfig->setVisible(r.canEncode & 1);
    m_pUi->checkBoxCameraPara->setVisible(r.canCamera & 1);
    m_pUi->checkBoxCommConfig->setVisible(r.canCommon & 1);
    onStateChangedAllDefault(false);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CResumeDefaultConfig::onSaveConfig()
{
    // No confirmation: the page sends whatever is ticked, nothing at all included.
    for (const auto &item : items())
        *item.second = item.first->isChecked() ? 1 : 0;
    CConfigPageBase::onSaveConfig();
}

// Hidden boxes are ticked too: the device ignores what it cannot restore.
void CResumeDefaultConfig::onStateChangedAllDefault(bool checked)
{
    for (QCheckBox *box : {m_pUi->checkBoxAlarmConfig, m_pUi->checkBoxCameraPara, m_pUi->checkBoxCommConfig,
                           m_pUi->checkBoxEncodeConfig, m_pUi->checkBoxDisplayConfig, m_pUi->checkBoxGeneralConfig,
                           m_pUi->checkBoxNetCommonConfig, m_pUi->checkBoxNetService, m_pUi->checkBoxRecordConfig,
                           m_pUi->checkBoxUserManager})
        box->setChecked(checked);
}

void CResumeDefaultConfig::itemChanged(QCheckBox *box, int state)
{
    if (state != Qt::Checked) {
        m_pUi->checkBoxAllDefault->setCheckState(Qt::Unchecked);
        return;
    }
    for (const auto &item : items()) {
        if (item.first != box && !item.first->isChecked())
            return;
    }
    m_pUi->checkBoxAllDefault->setCheckState(Qt::Checked);
}

void CResumeDefaultConfig::onStateChangedGeneralConfig(int state)
{
    itemChanged(m_pUi->checkBoxGeneralConfig, state);
}

void CResumeDefaultConfig::onStateChangedRecordConfig(int state)
{
    itemChanged(m_pUi->checkBoxRecordConfig, state);
}

void CResumeDefaultConfig::onStateChangedNetCommonConfig(int state)
{
    itemChanged(m_pUi->checkBoxNetCommonConfig, state);
}

void CResumeDefaultConfig::onStateChangedDisplayConfig(int state)
{
    itemChanged(m_pUi->checkBoxDisplayConfig, state);
}

void CResumeDefaultConfig::onStateChangedCommConfig(int state)
{
    itemChanged(m_pUi->checkBoxCommConfig, state);
}

void CResumeDefaultConfig::onStateChangedEncodeConfig(int state)
{
    itemChanged(m_pUi->checkBoxEncodeConfig, state);
}

void CResumeDefaultConfig::onStateChangedAlarmConfig(int state)
{
    itemChanged(m_pUi->checkBoxAlarmConfig, state);
}

void CResumeDefaultConfig::onStateChangedNetService(int state)
{
    itemChanged(m_pUi->checkBoxNetService, state);
}

void CResumeDefaultConfig::onStateChangedUserManager(int state)
{
    itemChanged(m_pUi->checkBoxUserManager, state);
}

void CResumeDefaultConfig::onStateChangedCameraPara(int state)
{
    itemChanged(m_pUi->checkBoxCameraPara, state);
}

void CResumeDefaultConfig::onApply()
{
    onSaveConfig();
}

void CResumeDefaultConfig::onOK()
{
    leaveOnceSaved([this] { onSaveConfig(); }, [this] { emit returnToMainPanel(); });
}

void CResumeDefaultConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonCancel);
}
