/*
 * Binds the camera masking form to one channel's record of type 48. An incoming record for the
 * bound device and channel fills the controls through onUpdateConfig, and onSaveConfig writes them
 * back into the same record bytes before calling the base class. The page handles the enable flag
 * and the sensitivity itself and leaves the linkage block to a CAlarmLinkageEditor, to which the
 * PTZ and schedule slots forward. Record access goes through entry(), so m_pRecord must be set
 * before a load, a save or a schedule edit.
 */
#include "CVDBlindDetect.h"

#include "CAlarmLinkageEditor.h"
#include "CAlarmPeriod.h"
#include "CPTZActivationEditor.h"
#include "DetectionTabLinkage.h"
#include "core/LogCategories.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CVDBlindDetect.h"

namespace {

constexpr int kLevels = 6;
// Item order is the stored scale: the combo index plus 1 is the level, so index 2, Middle, is
// saved as 3. The macro only marks the texts for translation; tr() looks them up when the
// constructor fills the list.
const char *const kSensitivities[kLevels] = {
    QT_TRANSLATE_NOOP("CVDBlindDetect", "Lowest"), QT_TRANSLATE_NOOP("CVDBlindDetect", "Lower"),
    QT_TRANSLATE_NOOP("CVDBlindDetect", "Middle"), QT_TRANSLATE_NOOP("CVDBlindDetect", "Higher"),
    QT_TRANSLATE_NOOP("CVDBlindDetect", "Very High"), QT_TRANSLATE_NOOP("CVDBlindDetect", "Highest"),
};

} // namespace

CVDBlindDetect::CVDBlindDetect(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CVDBlindDetect)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CVDBlindDetect"));
    m_pUi->setupUi(this);
    m_pPeriod = new CAlarmPeriod(this);
    init(Type, reinterpret_cast<void **>(&m_pRecord), int(sizeof(SHELTER_ALARM_CONFIG_INFO)));
    for (const char *level : kSensitivities)
        m_pUi->comboBoxSensitivity->addItem(tr(level));
    m_pLinkage = new CAlarmLinkageEditor(
        this, m_pPeriod,
        detectionLinkageControls(m_pUi, m_pUi->label_2, m_pUi->toolButtonPeriodSetting, m_pUi->labelSecondsRecord,
                                                          m_pUi->labelSecondAlarmOut));

    connect(m_pUi->comboBoxPTZActivitionChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVDBlindDetect::onPTZActivitionChannelSelected);
    connect(m_pUi->comboBoxPTZActionOpr, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVDBlindDetect::onPTZActiveOprSelected);
    // textEdited fires for typing but not for setText, so filling the edit from code does not
    // count as an operator's edit.
    connect(m_pUi->lineEditPTZActivitionParam, &QLineEdit::textEdited, this, &CVDBlindDetect::onPTZActivitionParamEdit);
    connect(m_pUi->toolButtonPeriodSetting, &QToolButton::clicked, this, &CVDBlindDetect::onBtnPeriodSetting);
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CVDBlindDetect::onEnableCheckStatusChanged);
    // Enable greys every other control of the page.
    numberFields().reachedBy(m_pUi->checkBoxEnable, {this});
    connect(m_pPeriod, &CAlarmPeriod::getAlarmPeriod, this, &CVDBlindDetect::onGetAlarmPeriod);
    m_pUi->toolButtonPeriodSetting->setObjectName(QStringLiteral("NormalControlButton"));
}

CVDBlindDetect::~CVDBlindDetect()
{
    delete m_pUi;
}

Tulmo_ShelterAlarmEntry *CVDBlindDetect::entry() const
{
    return reinterpret_cast<Tulmo_ShelterAlarmEntry *>(m_pRecord->blind);
}

void CVDBlindDetect::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "update CVDBlindDetect";
    Tulmo_ShelterAlarmEntry *e = entry();
    onEnableAllControl(nResult != 0);
    // Called directly because setChecked emits stateChanged only when the state changes: a second
    // record with the same flag would otherwise leave the controls as the call above set them.
    onEnableCheckStatusChanged((e->enable & 1) ? Qt::Checked : Qt::Unchecked);
    m_pUi->checkBoxEnable->setChecked(e->enable & 1);
    // A level no item shows selects none, and goes back as it came unless one is picked.
    const bool known = e->sensitivity >= 1 && e->sensitivity <= kLevels;
    m_pUi->comboBoxSensitivity->setCurrentIndex(known ? e->sensitivity - 1 : -1);
    loadDetectionLinkage(m_pLinkage, m_pRecord->head, &e->linkage);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

// Edits the loaded record in place. When the linkage block refuses to save, the base save is not
// reached, though the enable flag and sensitivity are already in the record.
void CVDBlindDetect::onSaveConfig()
{
    Tulmo_ShelterAlarmEntry *e = entry();
    e->enable = m_pUi->checkBoxEnable->isChecked() ? 1 : 0;
    // Index -1 means the loaded level, say 0 or 9, matched no item; the record then keeps it.
    if (m_pUi->comboBoxSensitivity->currentIndex() >= 0)
        e->sensitivity = m_pUi->comboBoxSensitivity->currentIndex() + 1;
    if (!m_pLinkage->saveLinkage(&e->linkage))
        return;
    CConfigPageBase::onSaveConfig();
}

void CVDBlindDetect::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

void CVDBlindDetect::onEnableCheckStatusChanged(int state)
{
    enableFormControls(state == Qt::Checked, m_pUi->checkBoxEnable);
}

void CVDBlindDetect::onPTZActivitionChannelSelected(int index)
{
    m_pLinkage->ptz()->onPTZActivitionChannelSelected(index);
}

void CVDBlindDetect::onPTZActiveOprSelected(int action)
{
    m_pLinkage->ptz()->onPTZActiveOprSelected(action);
}

void CVDBlindDetect::onPTZActivitionParamEdit(const QString &text)
{
    m_pLinkage->ptz()->onPTZActivitionParamEdit(text);
}

void CVDBlindDetect::onBtnPeriodSetting()
{
    m_pLinkage->editSchedule(&entry()->linkage);
}

// Runs on the period dialog's signal and stores into the same linkage block that editSchedule was
// given.
void CVDBlindDetect::onGetAlarmPeriod()
{
    m_pLinkage->storeSchedule(&entry()->linkage);
}
