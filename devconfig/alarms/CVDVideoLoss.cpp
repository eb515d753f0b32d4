/*
 * Binds the video loss form to one channel's record. Loading and saving both work on the record's
 * own bytes through entry(): onUpdateConfig fills the form for the bound device and channel, and
 * onSaveConfig writes the enable flag, lets the linkage editor write its block and then calls the
 * base. The page has no setting of its own beyond the enable flag; PTZ and schedule events pass to
 * the linkage editor.
 */
#include "CVDVideoLoss.h"

#include "CAlarmLinkageEditor.h"
#include "CAlarmPeriod.h"
#include "CPTZActivationEditor.h"
#include "DetectionTabLinkage.h"
#include "core/LogCategories.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CVDVideoLoss.h"

CVDVideoLoss::CVDVideoLoss(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CVDVideoLoss)
{
    // setupUi names the form only if it has no name yet, so this name, set first, stays.
    setObjectName(QStringLiteral("DeviceConfigWidget_CVDVideoLoss"));
    m_pUi->setupUi(this);
    m_pPeriod = new CAlarmPeriod(this);
    // Nothing in this class assigns m_pRecord; the base gets its address here together with the
    // record's size.
    init(Type, reinterpret_cast<void **>(&m_pRecord), int(sizeof(VIDEO_LOSS_ALARM_CONFIG_INFO)));
    m_pLinkage = new CAlarmLinkageEditor(
        this, m_pPeriod,
        detectionLinkageControls(m_pUi, m_pUi->label, m_pUi->toolButtoPeriodSetting, m_pUi->labelSecondRecord,
                                                          m_pUi->labelSecondAlarmOut));

    connect(m_pUi->comboBoxPTZActivitionChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVDVideoLoss::onPTZActivitionChannelSelected);
    connect(m_pUi->comboBoxPTZActionOpr, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVDVideoLoss::onPTZActiveOprSelected);
    connect(m_pUi->lineEditPTZActivitionParam, &QLineEdit::textEdited, this, &CVDVideoLoss::onPTZActivitionParamEdit);
    connect(m_pUi->toolButtoPeriodSetting, &QToolButton::clicked, this, &CVDVideoLoss::onBtnPeriodSetting);
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CVDVideoLoss::onEnableCheckStatusChanged);
    // Enable greys every other control of the page.
    numberFields().reachedBy(m_pUi->checkBoxEnable, {this});
    connect(m_pPeriod, &CAlarmPeriod::getAlarmPeriod, this, &CVDVideoLoss::onGetAlarmPeriod);
    m_pUi->toolButtoPeriodSetting->setObjectName(QStringLiteral("NormalControlButton"));
}

CVDVideoLoss::~CVDVideoLoss()
{
    delete m_pUi;
}

// Views the raw videoLoss bytes as an entry; nothing is copied, so writes land in the record at
// once. It needs m_pRecord to be set.
Tulmo_VideoLossAlarmEntry *CVDVideoLoss::entry() const
{
    return reinterpret_cast<Tulmo_VideoLossAlarmEntry *>(m_pRecord->videoLoss);
}

void CVDVideoLoss::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "update VDVideoLoss";
    Tulmo_VideoLossAlarmEntry *e = entry();
    onEnableAllControl(nResult != 0);
    // Comes after the general enabling, so that a clear flag leaves the other controls greyed.
    onEnableCheckStatusChanged((e->enable & 1) ? Qt::Checked : Qt::Unchecked);
    m_pUi->checkBoxEnable->setChecked(e->enable & 1);
    loadDetectionLinkage(m_pLinkage, m_pRecord->head, &e->linkage);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CVDVideoLoss::onSaveConfig()
{
    Tulmo_VideoLossAlarmEntry *e = entry();
    e->enable = m_pUi->checkBoxEnable->isChecked() ? 1 : 0;
    // A refused linkage block ends the save before the base class is called; the enable flag stays
    // written.
    if (!m_pLinkage->saveLinkage(&e->linkage))
        return;
    CConfigPageBase::onSaveConfig();
}

void CVDVideoLoss::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

void CVDVideoLoss::onEnableCheckStatusChanged(int state)
{
    enableFormControls(state == Qt::Checked, m_pUi->checkBoxEnable);
}

void CVDVideoLoss::onPTZActivitionChannelSelected(int index)
{
    m_pLinkage->ptz()->onPTZActivitionChannelSelected(index);
}

void CVDVideoLoss::onPTZActiveOprSelected(int action)
{
    m_pLinkage->ptz()->onPTZActiveOprSelected(action);
}

void CVDVideoLoss::onPTZActivitionParamEdit(const QString &text)
{
    m_pLinkage->ptz()->onPTZActivitionParamEdit(text);
}

void CVDVideoLoss::onBtnPeriodSetting()
{
    m_pLinkage->editSchedule(&entry()->linkage);
}

// The result goes into the loaded record; it takes onSaveConfig to pass it on to the base class.
void CVDVideoLoss::onGetAlarmPeriod()
{
    m_pLinkage->storeSchedule(&entry()->linkage);
}
