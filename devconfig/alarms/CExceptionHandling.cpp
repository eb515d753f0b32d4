/*
 * Edits one exception event at a time directly in the fetched record. A matching answer in
 * onUpdateConfig rebuilds the event list, and the resulting selection change runs onEventSelected,
 * which loads that event's entry into the controls. The kEvents table turns an event id into byte
 * offsets, so loading and saving reach an entry the same way. onSaveConfig writes the controls
 * into the selected entry and then hands over to the base class; selecting another event first
 * reloads the controls and drops what was not saved.
 */
#include "CExceptionHandling.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cstring>

#include "CAlarmLinkageEditor.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CExceptionHandling.h"

namespace {

constexpr int kAbnormalType = 46;
constexpr int kMostLowerLimit = 99;
constexpr int kAutoRebootAbility = 167;
// Both field offsets count from the first byte of the entry. The limit is an int in bytes 4 to 7,
// which is why the linkage block of the low-space entry starts at 8 and not at 4.
constexpr int kLowerLimitField = 4;                // in the low-space entry
constexpr int kAutoRebootField = 2564;             // in the storage-failure entry

// Only bit 0 counts: 1 and 3 are set, 2 is clear.
bool flagSet(unsigned char byte)
{
    return (byte & 1) != 0;
}

} // namespace

// An event of the list: its text, the header byte that says it is present, where its entry and
// the entry's linkage block lie.
struct CExceptionHandling::EventEntry
{
    // Stored as the list item's data, because absent events are left out and the row then differs
    // from the id: without the storage-missing event, row 0 holds event 1.
    int id;
    const char *text;
    int presentByte;
    int entryOffset;
    // Counted from the start of the entry, not of the record; linkage adds the two offsets.
    int linkageOffset;
};

// In the order the list offers them.
const CExceptionHandling::EventEntry CExceptionHandling::kEvents[5] = {
    {StorageMissing, QT_TRANSLATE_NOOP("CExceptionHandling", "Storage Device Not Exist"),
     offsetof(ABNORMAL_ALARM_CONFIG_INFO, storageMissingPresent), offsetof(ABNORMAL_ALARM_CONFIG_INFO, storageMissing), 4},
    {StorageLowSpace, QT_TRANSLATE_NOOP("CExceptionHandling", "Storage Space Lack Alarm"),
     offsetof(ABNORMAL_ALARM_CONFIG_INFO, storageLowSpacePresent), offsetof(ABNORMAL_ALARM_CONFIG_INFO, storageLowSpace), 8},
    {StorageFailure, QT_TRANSLATE_NOOP("CExceptionHandling", "Storage Failure"),
     offsetof(ABNORMAL_ALARM_CONFIG_INFO, storageFailurePresent), offsetof(ABNORMAL_ALARM_CONFIG_INFO, storageFailure), 4},
    {IpConflict, QT_TRANSLATE_NOOP("CExceptionHandling", "IP Conflict"),
     offsetof(ABNORMAL_ALARM_CONFIG_INFO, ipConflictPresent), offsetof(ABNORMAL_ALARM_CONFIG_INFO, ipConflict), 4},
    {NetworkAbort, QT_TRANSLATE_NOOP("CExceptionHandling", "Network Abort"),
     offsetof(ABNORMAL_ALARM_CONFIG_INFO, netDisconnectPresent), offsetof(ABNORMAL_ALARM_CONFIG_INFO, netDisconnect), 4},
};

CExceptionHandling::CExceptionHandling(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CExceptionHandling)
{
    // Set before setupUi, which names the widget itself only when it has no name yet.
    setObjectName(QStringLiteral("DeviceConfigWidget_CExceptionHandling"));
    // The base gets the address of m_pRecord, as nothing in this class assigns the pointer; the
    // methods below read through it without a null check and so need it set.
    init(kAbnormalType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(ABNORMAL_ALARM_CONFIG_INFO)));
    m_pUi->setupUi(this);
    m_pUi->checkBoxWriteLog->hide();
    numberFields().add(m_pUi->lineEditLowerLimit, 0, kMostLowerLimit);

    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CExceptionHandling::onOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CExceptionHandling::returnToMainPanel);
    connect(m_pUi->toolButtonApply, &QToolButton::clicked, this, &CExceptionHandling::onApply);
    connect(m_pUi->comboBoxExceptionHandlingEvent, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CExceptionHandling::onEventSelected);
    connect(m_pUi->comboBoxRecordChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CExceptionHandling::onSelectRecordChannel);
    connect(m_pUi->checkBoxEnableRecord, &QCheckBox::stateChanged, this, &CExceptionHandling::onEnableChannelRecord);
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CExceptionHandling::onEnableFunction);
    // The three buttons share one name from here on, so a lookup by name cannot tell them apart;
    // reach them through the form.
    for (QWidget *button : {m_pUi->toolButtonApply, m_pUi->toolButtonOK, m_pUi->toolButtonCancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));
}

CExceptionHandling::~CExceptionHandling()
{
    delete m_pUi;
}

// An unknown id falls back to the first entry, so the returned reference is valid for whatever id
// comes in.
const CExceptionHandling::EventEntry &CExceptionHandling::entryOf(int event)
{
    for (const EventEntry &e : kEvents) {
        if (e.id == event)
            return e;
    }
    return kEvents[0];
}

unsigned char *CExceptionHandling::entry(int event) const
{
    return reinterpret_cast<unsigned char *>(m_pRecord) + entryOf(event).entryOffset;
}

// For the low-space event this is the start of storageLowSpace plus 8, for the others the start of
// their entry plus 4.
tagTulmo_AlarmLinkage *CExceptionHandling::linkage(int event) const
{
    const EventEntry &e = entryOf(event);
    return CAlarmLinkageEditor::linkageAt(reinterpret_cast<char *>(m_pRecord), e.entryOffset + e.linkageOffset);
}

// Asked both when the row is shown and when it is saved, so the two must keep using this one test.
bool CExceptionHandling::recordRowShown() const
{
    return m_pRecord->functionByte24 != 0 && m_pRecord->isIpc != 0;
}

// The clamp keeps loops inside the 128 recordChannels bytes: a count of 200 gives 128, a negative
// one 0.
int CExceptionHandling::recordChannelCount() const
{
    return std::clamp(_commonInfo.nAnalogChnNum, 0, int(RecordChannels));
}

// Index 0 reads "Channel1", or "Channel1 Enable" when recording is on, before translation.
QString CExceptionHandling::recordChannelText(int index, bool enabled) const
{
    QString text = QStringLiteral("%1%2").arg(tr("Channel")).arg(index + 1);
    if (enabled)
        text += QStringLiteral(" ") + tr("Enable");
    return text;
}

void CExceptionHandling::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonCancel);
}

// Answers for another type, device or channel are dropped before anything on the page changes.
void CExceptionHandling::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kAbnormalType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    onEnableAllControl(nResult != 0);
    m_pUi->checkBoxScreenTip->setVisible(m_pRecord->isIpc == 0);

    QComboBox *events = m_pUi->comboBoxExceptionHandlingEvent;
    // Clearing a filled list moves the selection to -1, which briefly loads the storage-missing
    // entry; the first event added then becomes current and loads its own.
    events->clear();
    const auto *bytes = reinterpret_cast<const unsigned char *>(m_pRecord);
    for (const EventEntry &e : kEvents) {
        if (bytes[e.presentByte] != 0)
            events->addItem(tr(e.text), e.id);
    }
    // With no event present the index stays -1, and eventShown then keeps onSaveConfig from
    // writing.
    events->setCurrentIndex(0);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

// Loads the controls from the record, never the other way. Each box is loaded even if it is
// hidden, because onSaveConfig writes them all back and would otherwise store the state left by
// the event shown before.
void CExceptionHandling::onEventSelected(int index)
{
    const QVariant data = m_pUi->comboBoxExceptionHandlingEvent->itemData(index);
    const int event = data.isValid() ? data.toInt() : StorageMissing;
    const ABNORMAL_ALARM_CONFIG_INFO &r = *m_pRecord;
    Ui::CExceptionHandling *u = m_pUi;

    u->checkBoxBusser->setVisible(r.beep != 0);
    u->checkBoxPMS->setVisible(r.phoneAlarm != 0);
    u->checkBoxSendEmail->setVisible(r.sendEmail != 0);
    u->checkBoxWriteLog->hide();

    const tagTulmo_AlarmLinkage *block = linkage(event);
    // A change of this box runs onEnableFunction at once, through the stateChanged connection.
    u->checkBoxEnable->setChecked(flagSet(entry(event)[0]));
    u->checkBoxBusser->setChecked(flagSet(block->buzzer));
    u->checkBoxScreenTip->setChecked(flagSet(block->showMessage));
    u->checkBoxSendEmail->setChecked(flagSet(block->sendEmail));
    u->checkBoxWriteLog->setChecked(flagSet(block->writeLog));
    u->checkBoxPMS->setChecked(flagSet(block->phoneReport));

    const bool lowSpace = event == StorageLowSpace;
    for (QWidget *w : {static_cast<QWidget *>(u->labelLowerLimit), static_cast<QWidget *>(u->lineEditLowerLimit),
                       static_cast<QWidget *>(u->labelPercent)})
        w->setVisible(lowSpace);
    if (lowSpace) {
        int limit = 0;
        // Copied bytewise, since the entry is reached as raw bytes and not as an int object.
        std::memcpy(&limit, entry(event) + kLowerLimitField, sizeof limit);
        u->lineEditLowerLimit->setText(QString::number(limit));
    }

    const bool failure = event == StorageFailure;
    u->checkBoxAutoReboot->setVisible(failure && _commonInfo.ability(kAutoRebootAbility));
    if (failure)
        u->checkBoxAutoReboot->setChecked(flagSet(entry(event)[kAutoRebootField]));

    const bool network = event == NetworkAbort;
    const bool recordRow = network && recordRowShown();
    for (QWidget *w : {static_cast<QWidget *>(u->labelRecord), static_cast<QWidget *>(u->comboBoxRecordChannel),
                       static_cast<QWidget *>(u->checkBoxEnableRecord)})
        w->setVisible(recordRow);
    // Rebuilt on every load of the event, so no earlier device's list is ever saved.
    if (network)
        fillRecordChannels(block);

    // Has to follow the setVisible calls above, which go by the record alone and would show the
    // mail and phone boxes again.
    if (event == IpConflict || network) {
        u->checkBoxSendEmail->hide();
        u->checkBoxWriteLog->hide();
        u->checkBoxPMS->hide();
    }
}

// The first item added becomes current and sets the record box through onSelectRecordChannel. Each
// item carries its flag as data, which is what the save reads.
void CExceptionHandling::fillRecordChannels(const tagTulmo_AlarmLinkage *block)
{
    QComboBox *list = m_pUi->comboBoxRecordChannel;
    list->clear();
    for (int i = 0; i < recordChannelCount(); ++i) {
        const bool enabled = block->recordChannels[i] != 0;
        list->addItem(recordChannelText(i, enabled), enabled);
    }
}

// If the box changes, onEnableChannelRecord writes the same value back to the item now current, so
// browsing channels alters none of them.
void CExceptionHandling::onSelectRecordChannel(int index)
{
    if (index < 0)
        return;
    m_pUi->checkBoxEnableRecord->setChecked(m_pUi->comboBoxRecordChannel->itemData(index).toBool());
}

// Keeps the edit in the list item only; the record changes when onSaveConfig runs.
void CExceptionHandling::onEnableChannelRecord(int state)
{
    QComboBox *list = m_pUi->comboBoxRecordChannel;
    const int index = list->currentIndex();
    if (index < 0)
        return;
    const bool enabled = state == Qt::Checked;
    list->setItemText(index, recordChannelText(index, enabled));
    list->setItemData(index, enabled);
}

// Switching an event off must not lock the user out of the event list or the buttons, so their
// states are noted first and put back after the form-wide change.
void CExceptionHandling::onEnableFunction(int state)
{
    Ui::CExceptionHandling *u = m_pUi;
    const QList<QWidget *> kept{u->comboBoxExceptionHandlingEvent, u->labelEventTag, u->toolButtonCancel,
                                u->toolButtonOK, u->toolButtonApply};
    QList<bool> enabled;
    // Asked relative to this page: were the page itself disabled, isEnabled would report false for
    // each widget, and the restore would then disable them for good.
    for (QWidget *w : kept)
        enabled << w->isEnabledTo(this);
    enableFormControls(state == Qt::Checked, u->checkBoxEnable);
    for (int i = 0; i < kept.size(); ++i)
        kept[i]->setEnabled(enabled[i]);
}

bool CExceptionHandling::eventShown() const
{
    // No event offered: the controls belong to no entry of this record.
    const QComboBox *events = m_pUi->comboBoxExceptionHandlingEvent;
    return events->count() > 0 && events->currentIndex() >= 0;
}

// Writes only the selected event's entry; without a selected event it returns before the base
// class is called.
void CExceptionHandling::onSaveConfig()
{
    QComboBox *events = m_pUi->comboBoxExceptionHandlingEvent;
    if (!eventShown())
        return;
    const int event = events->currentData().toInt();
    Ui::CExceptionHandling *u = m_pUi;
    unsigned char *e = entry(event);
    tagTulmo_AlarmLinkage *block = linkage(event);
    e[0] = u->checkBoxEnable->isChecked() ? 1 : 0;
    block->buzzer = u->checkBoxBusser->isChecked() ? 1 : 0;
    block->showMessage = u->checkBoxScreenTip->isChecked() ? 1 : 0;
    block->sendEmail = u->checkBoxSendEmail->isChecked() ? 1 : 0;
    block->writeLog = u->checkBoxWriteLog->isChecked() ? 1 : 0;
    block->phoneReport = u->checkBoxPMS->isChecked() ? 1 : 0;
    if (event == StorageLowSpace) {
        // Empty or non-numeric text gives 0.
        const int limit = u->lineEditLowerLimit->text().toInt();
        std::memcpy(e + kLowerLimitField, &limit, sizeof limit);
    } else if (event == StorageFailure) {
        e[kAutoRebootField] = u->checkBoxAutoReboot->isChecked() ? 1 : 0;
    } else if (event == NetworkAbort && recordRowShown()) {
        // A hidden row edits nothing: the fetched channels go back as they came.
        QComboBox *list = u->comboBoxRecordChannel;
        // Clears all 128 bytes first, so channels past the count end up 0.
        std::memset(block->recordChannels, 0, sizeof block->recordChannels);
        const int count = std::min(recordChannelCount(), list->count());
        for (int i = 0; i < count; ++i)
            block->recordChannels[i] = list->itemData(i).toBool() ? 1 : 0;
    }
    // Comes last, when the entry in the record is complete.
    CConfigPageBase::onSaveConfig();
}

void CExceptionHandling::onApply()
{
    onSaveConfig();
}

// Saving goes through onApply, just as for the Apply button.
void CExceptionHandling::onOK()
{
    // No event shown: nothing to save.
    if (!eventShown())
        emit returnToMainPanel();
    else
        leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}
