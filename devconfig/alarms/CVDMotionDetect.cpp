/*
 * Runs the motion tab over one type 47 record. onUpdateConfig pushes a matching record into the
 * form, the linkage editor and the region and rule dialogs; onSaveConfig gathers them back into
 * the same bytes and then calls the base. Opening a region dialog takes two steps: the button
 * emits catchPicture, and the dialog opens when onUpdateCapturePic receives the image path. The
 * humanoid box helps decide which dialog that is. Grid access is guarded by gridUsable and the
 * human arrays by humanEntryValid, which depend on the record and channel loaded last.
 */
#include "CVDMotionDetect.h"

#include <algorithm>
#include <cstring>

#include "CAlarmLinkageEditor.h"
#include "CAlarmPeriod.h"
#include "CAreaSelect.h"
#include "CJQAreaSelect.h"
#include "CPTZActivationEditor.h"
#include "DetectionTabLinkage.h"
#include "core/LogCategories.h"
#include "devconfig/analysis/CPeaInHumanPed.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CVDMotionDetect.h"

// Laid directly over the record's motion bytes, so field order and sizes are the data format:
// level starts at offset 4 and masks at offset 8. The integers are read in the host's byte order.
struct CVDMotionDetect::Entry
{
    unsigned char enable;
    unsigned char reserved1[3];
    int level;                            // 1 lowest .. 6 highest
    unsigned int masks[CAreaSelectBase::MaskCount];   // row i, bit j: cell (i, j) watched
    tagTulmo_AlarmLinkage linkage;
};
// A size change on either side stops the build instead of letting entry() cover more or fewer
// bytes than the record's motion block.
static_assert(sizeof(CVDMotionDetect::Entry) == sizeof(MOTION_ALARM_CONFIG_INFO::motion), "motion entry");

namespace {

constexpr int kLevels = 6;
constexpr int kAbilityAlarmSound = 187;
constexpr int kAbilityAlarmLights = 188;
const char *const kSensitivities[kLevels] = {
    QT_TRANSLATE_NOOP("CVDMotionDetect", "Lowest"), QT_TRANSLATE_NOOP("CVDMotionDetect", "Lower"),
    QT_TRANSLATE_NOOP("CVDMotionDetect", "Middle"), QT_TRANSLATE_NOOP("CVDMotionDetect", "Higher"),
    QT_TRANSLATE_NOOP("CVDMotionDetect", "Very High"), QT_TRANSLATE_NOOP("CVDMotionDetect", "Highest"),
};

// The region bytes start with two ints, rows and then columns. memcpy reads them without requiring
// int alignment of the byte array.
int regionRows(const MOTION_ALARM_CONFIG_INFO *r)
{
    int rows;
    std::memcpy(&rows, r->region, sizeof rows);
    return rows;
}

int regionColumns(const MOTION_ALARM_CONFIG_INFO *r)
{
    int columns;
    std::memcpy(&columns, r->region + sizeof(int), sizeof columns);
    return columns;
}

// Answers false while no ability table is present, so the controls that depend on it stay hidden.
// The index must lie inside the table; callers pass the constants above.
bool deviceAbility(int byte)
{
    const SDK_SystemFunction *ability = CConfigPageBase::_commonInfo.pSystemFunction;
    return ability && ability->ability[byte] != 0;
}

// Empty or non-decimal text yields 0, so clearing the interval edit saves an interval of 0.
int editValue(const QLineEdit *edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

CVDMotionDetect::CVDMotionDetect(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CVDMotionDetect)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CVDMotionDetect"));
    m_pUi->setupUi(this);
    m_pPeriod = new CAlarmPeriod(this);
    init(Type, reinterpret_cast<void **>(&m_pRecord), int(sizeof(MOTION_ALARM_CONFIG_INFO)));
    for (const char *level : kSensitivities)
        m_pUi->comboBoxSensitivity->addItem(tr(level));
    // The index doubles as the value: 0 is off and 1 is on, both when loading and when saving.
    // Filling comes before the connections below, so it triggers no slot.
    m_pUi->comboBoxAlarmSound->addItem(tr("OFF"));
    m_pUi->comboBoxAlarmSound->addItem(tr("ON"));
    m_pJQAreaSelect = new CJQAreaSelect(this);
    m_pAreaSelect = new CAreaSelect(this);
    m_pHumanPed = new CPeaInHumanPed(this);
    m_pJQAreaSelect->hide();
    m_pAreaSelect->hide();
    m_pHumanPed->hide();
    numberFields().add(m_pUi->lineEditInterval, 0, MostInterval);

    // The interval and the alarm sound are the tab's own: it writes the interval before the
    // block and the alarm sound with the block's switches.
    m_pLinkage = new CAlarmLinkageEditor(this, m_pPeriod,
                                         detectionLinkageControls(m_pUi, m_pUi->label_2, m_pUi->toolButtonPeriodSetting,
                                                                  m_pUi->labelSecondsRecord, m_pUi->labelSecondsAlarmOut));

    connect(m_pUi->comboBoxAlarmSound, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVDMotionDetect::onAlarmSoundSelected);
    connect(m_pUi->comboBoxSoundPlayType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVDMotionDetect::onSoundPlayTypeChanged);
    connect(m_pUi->comboBoxPTZActionOpr, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVDMotionDetect::onPTZActiveOprSelected);
    connect(m_pUi->comboBoxPTZActivitionChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVDMotionDetect::onPTZActivitionChannelSelected);
    connect(m_pUi->checkBoxHumanoidDetect, &QCheckBox::stateChanged, this,
            &CVDMotionDetect::onUpdateHumanoidDetectCheckState);
    connect(m_pUi->lineEditPTZActivitionParam, &QLineEdit::textEdited, this, &CVDMotionDetect::onPTZActivitionParamEdit);
    connect(m_pUi->toolButtonPeriodSetting, &QToolButton::clicked, this, &CVDMotionDetect::onBtnPeriodSetting);
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CVDMotionDetect::onEnableCheckStatusChanged);
    // Enable greys every other control of the page.
    numberFields().reachedBy(m_pUi->checkBoxEnable, {this});
    connect(m_pUi->toolButtonRegionSetting, &QToolButton::clicked, this, &CVDMotionDetect::onBtnRegionSetting);
    connect(m_pPeriod, &CAlarmPeriod::getAlarmPeriod, this, &CVDMotionDetect::onGetAlarmPeriod);
    for (QToolButton *button : {m_pUi->toolButtonRegionSetting, m_pUi->toolButtonPeriodSetting, m_pUi->btnSetSound})
        button->setObjectName(QStringLiteral("NormalControlButton"));
    m_pUi->btnSetSound->hide();
}

CVDMotionDetect::~CVDMotionDetect()
{
    delete m_pUi;
}

CVDMotionDetect::Entry *CVDMotionDetect::entry() const
{
    return reinterpret_cast<Entry *>(m_pRecord->motion);
}

// Rows index the masks array and columns index the bits of one mask, so both are held to
// 1..MaskCount; 0 or MaskCount + 1 in either rules the grid out. Ask this before handing masks to
// a grid dialog or taking them back.
bool CVDMotionDetect::gridUsable() const
{
    const int rows = regionRows(m_pRecord), columns = regionColumns(m_pRecord);
    return m_pRecord->showSenseAndRegion != 0 && rows >= 1 && rows <= CAreaSelectBase::MaskCount && columns >= 1
        && columns <= CAreaSelectBase::MaskCount;
}

// Reads the box, not the record's switch, so it follows an unsaved click. During onUpdateConfig
// the box still shows the previous record's choice until the human block there sets it.
bool CVDMotionDetect::ruleDialog() const
{
    return m_pUi->checkBoxHumanoidDetect->isChecked() && m_pRecord->humanPedestrian != 0;
}

void CVDMotionDetect::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
    keepDialogsEnabled();
}

void CVDMotionDetect::keepDialogsEnabled()
{
    // The rule dialog opens while motion detection is off.
    for (QWidget *dialog : {static_cast<QWidget *>(m_pJQAreaSelect), static_cast<QWidget *>(m_pAreaSelect),
                            static_cast<QWidget *>(m_pHumanPed), static_cast<QWidget *>(m_pPeriod)})
        dialog->setEnabled(true);
}

// Rebuilds the list with each tip's value as item data, so the selection is found by value and not
// by position. With values 3, 7, 9 and a stored 7, index 1 is chosen; a stored 5 gives -1. When a
// value occurs twice, the last one wins.
void CVDMotionDetect::loadSoundTypes()
{
    QComboBox *list = m_pUi->comboBoxSoundPlayType;
    list->clear();
    const bool offered = m_pRecord->voiceTips != 0;
    list->setVisible(offered);
    m_pUi->labelSoundPlayType->setVisible(offered);
    m_pUi->btnSetSound->hide();
    if (!offered)
        return;
    // A negative count loads no items, and a count above 100 loads the first 100.
    const int count = std::clamp(m_pRecord->voiceTipCount, 0, MaxSoundTypes);
    const int current = entry()->linkage.soundPlayType;
    int chosen = -1;
    for (int k = 0; k < count; ++k) {
        const tagTulmo_VoiceTip &tip = m_pRecord->voiceTipList[k];
        // The length stops at the field's size, so a text that fills it without a terminator is
        // still read within bounds.
        const int length = int(qstrnlen(tip.text, sizeof tip.text));
        list->addItem(QString::fromLocal8Bit(tip.text, length), tip.value);
        if (tip.value == current)
            chosen = k;
    }
    // A type no item shows selects none and goes back as it came.
    list->setCurrentIndex(chosen);
}

// Order matters: general enabling comes first, the enable flag's rule next, and the sound list and
// human controls are refined after that. The base class gets the call last, once the form shows
// the record.
void CVDMotionDetect::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    m_nChannel = nChannel < 0 ? 0 : nChannel;
    qCDebug(lcDevices) << "update VDMotionDetect";
    MOTION_ALARM_CONFIG_INFO *r = m_pRecord;
    Entry *e = entry();
    onEnableAllControl(nResult != 0);
    m_pUi->toolButtonRegionSetting->setEnabled(gridUsable());
    // setChecked below emits stateChanged only on a change, so the rule is applied by hand for a
    // record with the same flag as the one before.
    onEnableCheckStatusChanged((e->enable & 1) ? Qt::Checked : Qt::Unchecked);
    m_pUi->checkBoxEnable->setChecked(e->enable & 1);
    // A level no item shows selects none, and goes back as it came unless one is picked.
    const bool known = e->level >= 1 && e->level <= kLevels;
    m_pUi->comboBoxSensitivity->setCurrentIndex(known ? e->level - 1 : -1);
    m_pUi->lineEditInterval->setText(QString::number(e->linkage.interval));

    AlarmLinkageAbility ability = AlarmLinkageAbility::fromSupportFlags(&r->phoneAlarm).withDeviceSwitches(_commonInfo);
    const bool camera = _commonInfo.nDeviceType == 2;
    // Set after withDeviceSwitches, so this value is the one that counts. Device type 2 offers the
    // row only when its ability byte is nonzero, and then labels it as alarm lights; other types
    // offer it regardless.
    ability.showMessage = !camera || deviceAbility(kAbilityAlarmLights);
    m_pLinkage->setLinkage(&e->linkage, CAlarmLinkageEditor::channelCount(r->digitalChannels, r->analogChannels),
                           r->alarmOutputs, ability);
    m_pUi->labelShowMessage->setText(camera ? tr("Alarm Lights") : tr("Show Message"));
    const bool sound = deviceAbility(kAbilityAlarmSound);
    m_pUi->labelAlarmSound->setVisible(sound);
    m_pUi->comboBoxAlarmSound->setVisible(sound);
    m_pUi->comboBoxAlarmSound->setCurrentIndex(e->linkage.alarmSound & 1);
    const bool soundOn = (e->linkage.alarmSound & 1) != 0;
    m_pUi->comboBoxSoundPlayType->setEnabled(soundOn);
    m_pUi->labelSoundPlayType->setEnabled(soundOn);
    loadSoundTypes();

    m_pUi->labelRegion->setText(tr("Region"));
    // Entries exist for 64 channels only: past them human detection is not offered.
    const bool human = (r->humanDetection != 0 || r->nvrHumanDetection != 0) && humanEntryValid();
    m_pUi->checkBoxHumanoidDetect->setVisible(human);
    // Bit 0 of the channel's first byte is the human detection switch. The rule mode needs no
    // grid, so the button is enabled even when gridUsable is false.
    if (human && (r->human[m_nChannel][0] & 1)) {
        m_pUi->checkBoxHumanoidDetect->setCheckState(Qt::Checked);
        if (r->humanPedestrian) {
            m_pUi->labelRegion->setText(tr("Rule"));
            m_pUi->toolButtonRegionSetting->setEnabled(true);
        }
    } else {
        m_pUi->checkBoxHumanoidDetect->setCheckState(Qt::Unchecked);
    }

    // Grid dialogs hold this record's grid, or none: never an earlier channel's masks.
    const short rows = gridUsable() ? short(regionRows(r)) : 0;
    const short columns = gridUsable() ? short(regionColumns(r)) : 0;
    m_pAreaSelect->setAreaSelectInfo(rows, columns, gridUsable() ? e->masks : nullptr);
    m_pJQAreaSelect->setAreaSelectInfo(rows, columns, gridUsable() ? e->masks : nullptr);
    if (humanEntryValid()) {
        m_pHumanPed->setGainDataValue(reinterpret_cast<tagTulmo_HumanDectionCfg *>(r->human[m_nChannel]),
                                      reinterpret_cast<tagTulmo_HumanDectionAbility *>(r->humanAbility[m_nChannel]));
    }
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

// Writes in place and in a fixed order. If saveLinkage refuses, enable, level, interval and sound
// type are already in the record, while the alarm sound, human entry, grid and base save are left
// out.
void CVDMotionDetect::onSaveConfig()
{
    MOTION_ALARM_CONFIG_INFO *r = m_pRecord;
    Entry *e = entry();
    e->enable = m_pUi->checkBoxEnable->isChecked() ? 1 : 0;
    if (m_pUi->comboBoxSensitivity->currentIndex() >= 0)
        e->level = m_pUi->comboBoxSensitivity->currentIndex() + 1;
    e->linkage.interval = editValue(m_pUi->lineEditInterval);
    if (r->voiceTips && m_pUi->comboBoxSoundPlayType->currentIndex() >= 0)
        e->linkage.soundPlayType = m_pUi->comboBoxSoundPlayType->currentData().toInt();
    if (!m_pLinkage->saveLinkage(&e->linkage))
        return;
    e->linkage.alarmSound = m_pUi->comboBoxAlarmSound->currentIndex() != 0 ? 1 : 0;

    const bool human = m_pUi->checkBoxHumanoidDetect->isChecked();
    if (humanEntryValid()) {
        // The copy brings the dialog's whole configuration, first byte included, so the box's
        // state has to be written over that byte afterwards.
        std::memcpy(r->human[m_nChannel], m_pHumanPed->m_pHumanCfg, sizeof r->human[m_nChannel]);
        r->human[m_nChannel][0] = human ? 1 : 0;
    }
    // Only the record's own grid is taken back from the dialogs.
    if (gridUsable()) {
        const short rows = short(regionRows(r)), columns = short(regionColumns(r));
        CAreaSelectBase *used = human ? static_cast<CAreaSelectBase *>(m_pJQAreaSelect) : m_pAreaSelect;
        CAreaSelectBase *other = human ? static_cast<CAreaSelectBase *>(m_pAreaSelect) : m_pJQAreaSelect;
        // The dialogs' call takes the array's address in this form.
        used->getAreaSelectInfo(reinterpret_cast<unsigned int **>(e->masks));
        // Hands the edited masks to the dialog not in use, so both hold the same grid if the box
        // is toggled after a save.
        other->setAreaSelectInfo(rows, columns, e->masks);
    }
    CConfigPageBase::onSaveConfig();
}

// The sweep treats the controls alike, so the exceptions come after it. With motion on, the region
// button follows the grid, and an active rule dialog replaces that answer; the sound list needs
// both motion on and the sound at ON.
void CVDMotionDetect::onEnableCheckStatusChanged(int state)
{
    const bool on = state == Qt::Checked;
    enableFormControls(on, m_pUi->checkBoxEnable);
    keepDialogsEnabled();
    m_pUi->toolButtonRegionSetting->setEnabled(on && gridUsable());
    if (ruleDialog())
        m_pUi->toolButtonRegionSetting->setEnabled(state != Qt::Unchecked);
    const bool sound = on && m_pUi->comboBoxAlarmSound->currentIndex() == 1;
    m_pUi->comboBoxSoundPlayType->setEnabled(sound);
    m_pUi->labelSoundPlayType->setEnabled(sound);
    m_pUi->btnSetSound->setEnabled(sound);
}

void CVDMotionDetect::onUpdateHumanoidDetectCheckState(int state)
{
    if (state != Qt::Unchecked) {
        if (m_pRecord->humanPedestrian) {
            m_pUi->labelRegion->setText(tr("Rule"));
            m_pUi->toolButtonRegionSetting->setEnabled(true);
        }
        return;
    }
    m_pUi->toolButtonRegionSetting->setEnabled(gridUsable());
    m_pUi->labelRegion->setText(tr("Region"));
}

void CVDMotionDetect::onSoundPlayTypeChanged(int)
{
    // The chosen type is read when the tab saves.
}

void CVDMotionDetect::onAlarmSoundSelected(int index)
{
    const bool on = index != 0;
    m_pUi->comboBoxSoundPlayType->setEnabled(on);
    m_pUi->labelSoundPlayType->setEnabled(on);
    m_pUi->btnSetSound->setEnabled(on);
}

// Opens nothing itself: the dialog waits for the picture, which arrives at onUpdateCapturePic.
void CVDMotionDetect::onBtnRegionSetting()
{
    emit catchPicture();
}

// exec() runs its own event loop, so another picture can arrive while a dialog is open; it is
// dropped, as is a picture for a hidden page.
void CVDMotionDetect::onUpdateCapturePic(QString path)
{
    if (!isVisible() || m_pAreaSelect->isVisible() || m_pJQAreaSelect->isVisible() || m_pHumanPed->isVisible())
        return;
    if (ruleDialog()) {
        m_pHumanPed->onUpdateCapturePic(path);
        m_pHumanPed->exec();
        return;
    }
    // Without the record's own grid no grid dialog opens.
    if (!gridUsable())
        return;
    CAreaSelectBase *dialog = m_pUi->checkBoxHumanoidDetect->isChecked() ? static_cast<CAreaSelectBase *>(m_pJQAreaSelect)
                                                                          : m_pAreaSelect;
    dialog->setBackImg(path);
    dialog->exec();
}

void CVDMotionDetect::onPTZActivitionChannelSelected(int index)
{
    m_pLinkage->ptz()->onPTZActivitionChannelSelected(index);
}

void CVDMotionDetect::onPTZActiveOprSelected(int action)
{
    m_pLinkage->ptz()->onPTZActiveOprSelected(action);
}

void CVDMotionDetect::onPTZActivitionParamEdit(const QString &text)
{
    m_pLinkage->ptz()->onPTZActivitionParamEdit(text);
}

// The schedule is edited against the record's own linkage block, and onGetAlarmPeriod stores the
// result there.
void CVDMotionDetect::onBtnPeriodSetting()
{
    m_pLinkage->editSchedule(&entry()->linkage);
}

void CVDMotionDetect::onGetAlarmPeriod()
{
    m_pLinkage->storeSchedule(&entry()->linkage);
}
