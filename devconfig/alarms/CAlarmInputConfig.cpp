#include "CAlarmInputConfig.h"

#include <QComboBox>
#include <QLineEdit>
#include <cstring>

#include "CAlarmLinkageEditor.h"
#include "CAlarmPeriod.h"
#include "CPTZActivationEditor.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CAlarmInputConfig.h"

namespace {

constexpr int kAlarmInType = 50;
constexpr int kInputTypeField = 4;
constexpr int kLinkageField = 8;
constexpr int kInputTypes = 2;      // normally closed, normally open

} // namespace

CAlarmInputConfig::CAlarmInputConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CAlarmInputConfig)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CAlarmInputConfig"));
    m_pUi->setupUi(this);
    m_pPeriod = new CAlarmPeriod(this);
    init(kAlarmInType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(ALARM_IN_CONFIG_INFO)));
    Ui::CAlarmInputConfig *u = m_pUi;
    u->comboBoxType->addItem(tr("Normal Close"));
    u->comboBoxType->addItem(tr("Normal Open"));

    AlarmLinkageControls controls;
    controls.labelAlarmOut = u->labelAlarmOut;
    controls.alarmOutFrame = u->alarmOutFrame;
    controls.labelDelayAlarmOut = u->labelDelayAlarmOut;
    controls.lineEditAlarmOutDelay = u->lineEditAlarmOutDelay;
    controls.labelSecondAlarmOut = u->labelSecondAlarmOut;
    controls.labelRecord = u->labelRecord;
    controls.recordFrame = u->recordFrame;
    controls.labelDelayRecord = u->labelDelayRecord;
    controls.lineEditRecordDelay = u->lineEditRecordDelay;
    controls.labelSecondRecord = u->labelSecondRecord;
    controls.labelSnapshot = u->labelSnapshot;
    controls.snapFrame = u->snapFrame;
    controls.labelTour = u->labelTour;
    controls.tourFrame = u->tourFrame;
    controls.labelPTZLink = u->labelPTZLink;
    controls.comboBoxPTZActivitionChannel = u->comboBoxPTZActivitionChannel;
    controls.comboBoxPTZActionOpr = u->comboBoxPTZActionOpr;
    controls.lineEditPTZActivitionParam = u->lineEditPTZActivitionParam;
    controls.labelInterval = u->label;
    controls.lineEditInterval = u->lineEditInterval;
    controls.labelSecondInterval = u->label_2;
    controls.labelPeriod = u->labelPeriod;
    controls.toolButtonPeriodSetting = u->toolButtoPeriodSetting;
    controls.showMessage = {u->labelShowMessage, u->comboBoxShowMessage};
    controls.sendEmail = {u->labelSendEmail, u->comboBoxSendEmail};
    controls.writeLog = {u->labelWriteLog, u->comboBoxWriteLog};
    controls.buzzer = {u->labelBuzzer, u->comboBoxBuzzer};
    controls.ftp = {u->labelFTP, u->comboBoxFTP};
    controls.phoneReport = {u->labelPMS, u->comboBoxPhoneReport};
    controls.mobileMessage = {u->labelMobileMsg, u->comboBoxMobileMsg};
    controls.multiMedia = {u->labelMultiMedia, u->comboBoxMultiMedia};
    m_pLinkage = new CAlarmLinkageEditor(this, m_pPeriod, controls);

    for (QWidget *button : {static_cast<QWidget *>(u->toolButtonApply), static_cast<QWidget *>(u->toolButtonOK),
                            static_cast<QWidget *>(u->toolButtonCancel), static_cast<QWidget *>(u->toolButtoPeriodSetting)})
        button->setObjectName(QStringLiteral("NormalControlButton"));

    connect(u->toolButtonOK, &QToolButton::clicked, this, &CAlarmInputConfig::onOK);
    connect(u->toolButtonCancel, &QToolButton::clicked, this, &CAlarmInputConfig::returnToMainPanel);
    connect(u->toolButtonApply, &QToolButton::clicked, this, &CAlarmInputConfig::onApply);
    connect(u->comboBoxAlarmType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CAlarmInputConfig::onAlarmTypeSelected);
    connect(u->comboBoxPTZActivitionChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CAlarmInputConfig::onPTZActivitionChannelSelected);
    connect(u->comboBoxPTZActionOpr, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CAlarmInputConfig::onPTZActiveOprSelected);
    connect(u->lineEditPTZActivitionParam, &QLineEdit::textEdited, this, &CAlarmInputConfig::onPTZActivitionParamEdit);
    connect(u->toolButtoPeriodSetting, &QToolButton::clicked, this, &CAlarmInputConfig::onBtnPeriodSetting);
    connect(u->checkBoxEnable, &QCheckBox::stateChanged, this, &CAlarmInputConfig::onEnableCheckStatusChanged);
    // Enable greys every other control of the page.
    numberFields().reachedBy(u->checkBoxEnable, {this});
    connect(m_pPeriod, &CAlarmPeriod::getAlarmPeriod, this, &CAlarmInputConfig::onGetAlarmPeriod);
}

CAlarmInputConfig::~CAlarmInputConfig()
{
    delete m_pUi;
}

char *CAlarmInputConfig::localEntry() const
{
    return reinterpret_cast<char *>(m_pRecord->localAlarm);
}

char *CAlarmInputConfig::cameraEntry() const
{
    return reinterpret_cast<char *>(m_pRecord->cameraAlarm[m_nEntryIndex]);
}

char *CAlarmInputConfig::entryFor(int index) const
{
    if (index == 0 && m_bLocal)
        return localEntry();
    // The camera item is offered only for an entry index within the record.
    return m_bNetwork ? cameraEntry() : nullptr;
}

void CAlarmInputConfig::onEnableAllControl(bool enabled)
{
    enableFormControls(enabled, m_pUi->toolButtonCancel);
    // The schedule editor is a window of its own, not a control of the form.
    m_pPeriod->setEnabled(true);
}

void CAlarmInputConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kAlarmInType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    onEnableAllControl(nResult != 0);
    const ALARM_IN_CONFIG_INFO &r = *m_pRecord;
    Ui::CAlarmInputConfig *u = m_pUi;

    m_bLocal = false;
    m_bNetwork = false;
    m_nEntryIndex = nChannel >= r.analogChannels ? nChannel - r.analogChannels : nChannel;

    for (QWidget *w : {static_cast<QWidget *>(u->labelMobileMsg), static_cast<QWidget *>(u->comboBoxMobileMsg),
                       static_cast<QWidget *>(u->labelMultiMedia), static_cast<QWidget *>(u->comboBoxMultiMedia)})
        w->hide();
    u->labelAlarmType->setVisible(r.cameraAlarms & 1);
    u->comboBoxAlarmType->setVisible(r.cameraAlarms & 1);

    // Each flag follows its item, so the list's own signals while it fills show nothing.
    u->comboBoxAlarmType->clear();
    if (r.localInputs != 0 && nChannel < r.localInputs) {
        u->comboBoxAlarmType->addItem(tr("Local Alarm"));
        m_bLocal = true;
    }
    if (r.digitalChannels != 0 && nChannel >= r.analogChannels && m_nEntryIndex >= 0
        && m_nEntryIndex < CameraEntries) {
        u->comboBoxAlarmType->addItem(tr("IPC Alarm"));
        m_bNetwork = true;
    }

    if (m_bLocal) {
        const bool showMessage = _commonInfo.nDeviceType != 2;
        u->labelShowMessage->setVisible(showMessage);
        u->comboBoxShowMessage->setVisible(showMessage);
        showEntry(localEntry(), LocalEntry);
    } else if (m_bNetwork) {
        showEntry(cameraEntry(), CameraEntry);
    }
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CAlarmInputConfig::showEntry(char *entry, int kind)
{
    const ALARM_IN_CONFIG_INFO &r = *m_pRecord;
    Ui::CAlarmInputConfig *u = m_pUi;
    m_nShownKind = kind;
    const bool enabled = (entry[0] & 1) != 0;
    onEnableCheckStatusChanged(enabled ? Qt::Checked : Qt::Unchecked);
    int inputType = 0;
    std::memcpy(&inputType, entry + kInputTypeField, sizeof inputType);
    // A type the list does not hold selects nothing, and goes back as it came.
    u->comboBoxType->setCurrentIndex(inputType >= 0 && inputType < kInputTypes ? inputType : -1);
    u->checkBoxEnable->setChecked(enabled);

    AlarmLinkageAbility ability;
    ability.recording = r.hddRecord != 0;
    ability.snapshot = r.snap != 0;
    ability.ptz = r.ptz != 0;
    ability.buzzer = r.beep != 0;
    ability.ftp = r.ftpTip != 0;
    ability.writeLog = r.writeLog != 0;
    ability.phoneReport = r.phoneAlarm != 0;
    // The page alone decides the show-message pair.
    ability.showMessage = !u->labelShowMessage->isHidden();
    m_pLinkage->setLinkage(CAlarmLinkageEditor::linkageAt(entry, kLinkageField),
                           CAlarmLinkageEditor::channelCount(r.digitalChannels, r.analogChannels), r.alarmOutputs,
                           ability);
}

void CAlarmInputConfig::onAlarmTypeSelected(int index)
{
    if (index == 0 && m_bLocal)
        showEntry(localEntry(), LocalEntry);
    else if (m_bNetwork)
        showEntry(cameraEntry(), CameraEntry);
}

void CAlarmInputConfig::onEnableCheckStatusChanged(int state)
{
    Ui::CAlarmInputConfig *u = m_pUi;
    const bool on = state == Qt::Checked;
    m_pLinkage->enableLinkage(on);
    u->labelType->setEnabled(on);
    u->comboBoxType->setEnabled(on);
    u->checkBoxEnable->setEnabled(m_nShownKind == LocalEntry || (m_pRecord->cameraConnected & 1));
    u->labelAlarmType->setEnabled(true);
    u->comboBoxAlarmType->setEnabled(true);
}

bool CAlarmInputConfig::saveConfigInfo(int index)
{
    char *entry = entryFor(index);
    if (!entry)
        return false;
    Ui::CAlarmInputConfig *u = m_pUi;
    entry[0] = u->checkBoxEnable->isChecked() ? 1 : 0;
    const int inputType = u->comboBoxType->currentIndex();
    if (inputType >= 0)
        std::memcpy(entry + kInputTypeField, &inputType, sizeof inputType);
    return m_pLinkage->saveLinkage(CAlarmLinkageEditor::linkageAt(entry, kLinkageField));
}

void CAlarmInputConfig::onSaveConfig()
{
    if (saveConfigInfo(m_pUi->comboBoxAlarmType->currentIndex()))
        CConfigPageBase::onSaveConfig();
}

void CAlarmInputConfig::onApply()
{
    onSaveConfig();
}

void CAlarmInputConfig::onOK()
{
    // A channel offered no entry has nothing to save.
    if (!entryFor(m_pUi->comboBoxAlarmType->currentIndex()))
        emit returnToMainPanel();
    else
        leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}

void CAlarmInputConfig::onBtnPeriodSetting()
{
    char *entry = entryFor(m_pUi->comboBoxAlarmType->currentIndex());
    if (!entry)
        return;
    // The page stays usable while the editor is open; every entry shown reloads its sheet.
    m_pLinkage->editSchedule(CAlarmLinkageEditor::linkageAt(entry, kLinkageField), false);
}

void CAlarmInputConfig::onGetAlarmPeriod()
{
    if (char *entry = entryFor(m_pUi->comboBoxAlarmType->currentIndex()))
        m_pLinkage->storeSchedule(CAlarmLinkageEditor::linkageAt(entry, kLinkageField));
}

void CAlarmInputConfig::onPTZActivitionChannelSelected(int index)
{
    m_pLinkage->ptz()->onPTZActivitionChannelSelected(index);
}

void CAlarmInputConfig::onPTZActiveOprSelected(int action)
{
    m_pLinkage->ptz()->onPTZActiveOprSelected(action);
}

void CAlarmInputConfig::onPTZActivitionParamEdit(const QString &text)
{
    m_pLinkage->ptz()->onPTZActivitionParamEdit(text);
}
