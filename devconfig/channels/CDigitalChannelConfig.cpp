/*
 * Builds and runs the settings page for a device's digital channels: link mode, time and decode
 * choices, and a table of remote sources for each channel. A load fills the lists and selects a
 * channel, which copies that channel's block of the record into the controls; changing channel or
 * mode, and saving, copy controls back. Entries added, changed or deleted go straight into the
 * record. m_current names the block the controls belong to and m_storedMode the link mode their
 * ticks stand for, while m_filling keeps the page's own changes from counting as edits.
 */
#include "CDigitalChannelConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "CRemoteChannelDlg.h"
#include "DigitalChannelRecord.h"
#include "core/LogCategories.h"
#include "core/TextField.h"

namespace {

constexpr int DigitalType = 63;
constexpr int Slots = Tulmo_DigitalEntrySlots;
// An entry of this type that is ticked, in either link mode, moves the time list to ZoneTime and
// disables it.
constexpr int LockedDevType = 3;
// Index of "Zone Time" in the list the constructor fills; reordering those items would change what
// a locked entry selects.
constexpr int ZoneTime = 3;
// Both bounds serve the field registered in the constructor and the range test in saveNetConfig,
// so the two agree on what may be stored.
constexpr int MaxTourTime = 600;
constexpr int MinTourTime = 10;

// Free helpers have no tr(), so the class name is passed as context and their captions are looked
// up beside the page's own texts.
QString text(const char *source)
{
    return QCoreApplication::translate("CDigitalChannelConfig", source);
}

// Hands back the same pointer with its type, so creating, naming and storing a widget or layout
// fit in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *label(QWidget *page, const char *name, const char *caption)
{
    auto *l = named(new QLabel(page), name);
    l->setText(text(caption));
    return l;
}

QToolButton *button(QWidget *page, const char *name, const char *caption, int height)
{
    auto *b = named(new QToolButton(page), name);
    b->setText(text(caption));
    b->setMinimumSize(80, height);
    return b;
}

// The item has no owner until it is put into a row of the model, which then deletes it.
QStandardItem *cell(const QString &value)
{
    auto *item = new QStandardItem(value);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

// The address alone decides whether a slot is taken: an entry with a name but an empty address
// counts as free, gets no row and may be overwritten by onBtnAdd.
bool used(const tagTulmo_NetDecorderConfigV3 &entry)
{
    return entry.IPAddress[0] != '\0';
}

// Only bit 0 changes and the other seven are kept: 0x06 switched on becomes 0x07, and 0x07
// switched off becomes 0x06 again.
void setBit0(unsigned char &field, bool on)
{
    field = static_cast<unsigned char>((field & ~1u) | (on ? 1u : 0u));
}

} // namespace

// The widgets are children of the page, which deletes them. Inner layouts start without a parent
// and get one when they are added to an outer layout.
void Ui_CDigitalChannelConfig::setupUi(QWidget *page)
{
    page->resize(859, 634);
    auto *outer = named(new QGridLayout(page), "gridLayout_2");
    outer->setSpacing(6);
    outer->setContentsMargins(20, 20, 20, 20);
    auto *grid = named(new QGridLayout, "gridLayout");
    grid->setSpacing(6);

    labelChannel = label(page, "labelChannel", "Channel");
    comboBoxChannel = named(new QComboBox(page), "comboBoxChannel");
    checkBoxEnable = named(new QCheckBox(page), "checkBoxEnable");
    checkBoxEnable->setText(text("Enable"));
    grid->addWidget(labelChannel, 0, 0);
    grid->addWidget(comboBoxChannel, 0, 1);
    grid->addWidget(checkBoxEnable, 0, 2);

    labelSync = label(page, "labelSync", "Sync");
    checkBoxSync = named(new QCheckBox(page), "checkBoxSync");
    comboBoxTime = named(new QComboBox(page), "comboBoxTime");
    auto *sync = new QHBoxLayout;
    sync->addWidget(checkBoxSync);
    sync->addWidget(comboBoxTime, 1);
    labelDecode = label(page, "labelDecode", "Decode");
    comboBoxDecode = named(new QComboBox(page), "comboBoxDecode");
    grid->addWidget(labelSync, 1, 0);
    grid->addLayout(sync, 1, 1);
    grid->addWidget(labelDecode, 1, 2);
    grid->addWidget(comboBoxDecode, 1, 3);

    labelMode = label(page, "labelMode", "Mode");
    comboBoxMode = named(new QComboBox(page), "comboBoxMode");
    checkBoxSynResolution = named(new QCheckBox(page), "checkBoxSynResolution");
    checkBoxSynResolution->setText(text("SyncResolution"));
    labelTourTime = label(page, "labelTourTime", "TourTime");
    lineEditTourTime = named(new QLineEdit(page), "lineEditTourTime");
    labelSec = label(page, "labelSec", "Sec");
    auto *tour = new QHBoxLayout;
    tour->addWidget(checkBoxSynResolution);
    tour->addWidget(labelTourTime);
    tour->addWidget(lineEditTourTime);
    tour->addWidget(labelSec);
    tour->addStretch(1);
    grid->addWidget(labelMode, 2, 0);
    grid->addWidget(comboBoxMode, 2, 1);
    grid->addLayout(tour, 2, 2, 1, 3);

    labelNetConfigList = label(page, "labelNetConfigList", "NetConfigList");
    labelNetConfigList->setAlignment(Qt::AlignCenter);
    grid->addWidget(labelNetConfigList, 3, 0, 1, 5);
    tableViewNetConfigList = named(new QTableView(page), "tableViewNetConfigList");
    tableViewNetConfigList->setMinimumSize(710, 320);
    grid->addWidget(tableViewNetConfigList, 4, 0, 1, 5);

    toolButtonAdd = button(page, "toolButtonAdd", "Add", 30);
    toolButtonDelete = button(page, "toolButtonDelete", "Delete", 30);
    auto *entryButtons = new QHBoxLayout;
    entryButtons->addStretch(1);
    entryButtons->addWidget(toolButtonAdd);
    entryButtons->addWidget(toolButtonDelete);
    entryButtons->addStretch(1);
    grid->addLayout(entryButtons, 5, 0, 1, 5);
    // Column 4 holds no widget of its own, only the ends of spanning rows, so it can take the
    // spare width without stretching the boxes.
    grid->setColumnStretch(4, 1);
    outer->addLayout(grid, 0, 0);

    toolButtonApply = button(page, "toolButtonApply", "Apply", 35);
    toolButtonOK = button(page, "toolButtonOK", "OK", 35);
    toolButtonCancel = button(page, "toolButtonCancel", "Cancel", 35);
    auto *pageButtons = new QHBoxLayout;
    pageButtons->addStretch(1);
    pageButtons->addWidget(toolButtonApply);
    pageButtons->addWidget(toolButtonOK);
    pageButtons->addWidget(toolButtonCancel);
    outer->addLayout(pageButtons, 1, 0);
    // Row 2 is empty; giving it the spare height keeps the form and its buttons together at the
    // top.
    outer->setRowStretch(2, 1);
    // The lists are filled on each load; they grow to their longest item in the skin's font.
    for (QComboBox *box : {comboBoxChannel, comboBoxTime, comboBoxDecode, comboBoxMode})
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

CDigitalChannelConfig::CDigitalChannelConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_scratch(new DIGIT_CHANNEL_CONFIG_INFO())
    , m_pModel(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CDigitalChannelConfig"));
    init(DigitalType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(DIGIT_CHANNEL_CONFIG_INFO)));
    ui.setupUi(this);
    // -1 means no active entry; 0 would already name slot 0.
    for (int &slot : m_remembered)
        slot = -1;
    m_pDialog = new CRemoteChannelDlg(this, 0);

    m_pModel->setHorizontalHeaderLabels({tr("No."), tr("Config Name"), tr("Device Type"), tr("IP Address"), tr("Remote Channel")});
    QTableView *table = ui.tableViewNetConfigList;
    table->setModel(m_pModel);
    // These are lower bounds: a column whose translated header needs 120 pixels gets 120 instead
    // of its 100.
    const int widths[] = {70, 100, 100, 100, 100};
    for (int c = 0; c < 5; ++c)
        table->setColumnWidth(c, qMax(widths[c], table->horizontalHeader()->sectionSizeHint(c)));
    table->horizontalHeader()->setStretchLastSection(true);
    // This stops text editing only. The box in column 0 still toggles on a click, because Qt ties
    // that to the item being checkable.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));

    ui.comboBoxTime->addItems({tr("AuxOff"), tr("UTC Date"), tr("Local Time"), tr("Zone Time")});
    // Either this list or the Sync box is offered; each load decides which through isShowTimeBox.
    ui.comboBoxTime->hide();
    ui.checkBoxSync->setChecked(false);

    connect(ui.comboBoxChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDigitalChannelConfig::onChangedChannel);
    connect(ui.comboBoxMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDigitalChannelConfig::onChangedMode);
    connect(ui.toolButtonAdd, &QToolButton::clicked, this, &CDigitalChannelConfig::onBtnAdd);
    connect(ui.toolButtonDelete, &QToolButton::clicked, this, &CDigitalChannelConfig::onBtnDelete);
    connect(ui.checkBoxEnable, &QCheckBox::stateChanged, this, &CDigitalChannelConfig::onSetBtnEnable);
    connect(table, &QTableView::clicked, this, &CDigitalChannelConfig::onClickedRow);
    connect(table, &QTableView::doubleClicked, this, &CDigitalChannelConfig::onDoubleClickedRow);
    numberFields().add(ui.lineEditTourTime, ui.labelTourTime->text(), MinTourTime, MaxTourTime);
    numberFields().reachedBy(ui.checkBoxEnable, {ui.lineEditTourTime});
    numberFields().reachedBy(ui.comboBoxMode, {ui.lineEditTourTime});
    connect(ui.toolButtonApply, &QToolButton::clicked, this, &CDigitalChannelConfig::onApply);
    connect(ui.toolButtonOK, &QToolButton::clicked, this, &CDigitalChannelConfig::onOK);
    connect(ui.toolButtonCancel, &QToolButton::clicked, this, &CDigitalChannelConfig::returnToMainPanel);
    // The frame's answers for the dialog's own requests.
    connect(this, &CDigitalChannelConfig::updateDigRemoteChannelConfig, m_pDialog, &CRemoteChannelDlg::onUpdateDeviceCofnig);
    connect(this, &CDigitalChannelConfig::updateDigRemoteChannelSearchDevice, m_pDialog,
            &CRemoteChannelDlg::onUpdateSearchDevice);
    connect(this, &CDigitalChannelConfig::updateDigitalChannelModifyDeviceIP, m_pDialog,
            &CRemoteChannelDlg::onUpdateModifyDeviceIP);

    // From here on the five buttons share one object name, so a lookup by the names given in
    // setupUi no longer finds them.
    for (QToolButton *b : {ui.toolButtonApply, ui.toolButtonOK, ui.toolButtonCancel, ui.toolButtonAdd, ui.toolButtonDelete})
        b->setObjectName(QStringLiteral("NormalControlButton"));

    // What counts as an edit: a change of a control that the page did not make itself.
    for (QCheckBox *box : {ui.checkBoxEnable, ui.checkBoxSync, ui.checkBoxSynResolution})
        connect(box, &QCheckBox::toggled, this, &CDigitalChannelConfig::markEdited);
    for (QComboBox *box : {ui.comboBoxTime, ui.comboBoxDecode, ui.comboBoxMode})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CDigitalChannelConfig::markEdited);
    connect(ui.lineEditTourTime, &QLineEdit::textChanged, this, &CDigitalChannelConfig::markEdited);
    // itemChanged reports ticks and replaced texts but not inserted or removed rows, which is why
    // onBtnAdd and onBtnDelete set m_edited themselves.
    connect(m_pModel, &QStandardItemModel::itemChanged, this, &CDigitalChannelConfig::markEdited);
}

// Code that fills controls raises m_filling through a QScopedValueRollback. That restores the
// earlier value, so an inner fill that ends does not reopen edit tracking for the outer one.
void CDigitalChannelConfig::markEdited()
{
    if (!m_filling)
        m_edited = true;
}

CDigitalChannelConfig::~CDigitalChannelConfig() = default;

// The record's count is clamped to the blocks the record has, since it serves as a loop bound and,
// for "All", as a marker just past the last channel.
int CDigitalChannelConfig::channelCount() const
{
    return qBound(0, m_pRecord->DigitalChannelCount, int(Tulmo_DigitalChannelBlocks));
}

// Types 0, 3 and 5 read the same in the table although only 3 locks the time list. A value outside
// 0 to 5 gives an empty text.
QString CDigitalChannelConfig::devTypeText(int devType)
{
    static const char *const texts[] = {QT_TR_NOOP("IPC"), QT_TR_NOOP("DVR"), QT_TR_NOOP("HVR"),
                                        QT_TR_NOOP("IPC"), QT_TR_NOOP("NVR"), QT_TR_NOOP("IPC")};
    return devType >= 0 && devType < 6 ? tr(texts[devType]) : QString();
}

// A row is not its slot, because free slots get no row: with slots 0 and 2 used, row 1 stands for
// slot 2. The slot therefore travels in the item's SlotRole data; -1 means there is no such row.
int CDigitalChannelConfig::slotOfRow(int row) const
{
    const QStandardItem *item = m_pModel->item(row, 0);
    return item ? item->data(SlotRole).toInt() : -1;
}

int CDigitalChannelConfig::rememberedSlot(int channel) const
{
    return channel >= 0 && channel < Tulmo_DigitalChannelBlocks ? m_remembered[channel] : -1;
}

// "All" maps to block 0, the one shown and edited on behalf of all channels. With 4 channels, item
// data 4 gives block 0 and data 3 gives block 3; no selection or no channels gives -1.
int CDigitalChannelConfig::selectedBlock() const
{
    const int index = ui.comboBoxChannel->currentIndex();
    if (index < 0 || channelCount() == 0)
        return -1;
    const int data = ui.comboBoxChannel->itemData(index).toInt();
    return data == channelCount() ? 0 : data;
}

// Slot and remote channel are stored from 0 and shown from 1. The row starts unticked, as what a
// tick means depends on the link mode, which the callers apply.
QList<QStandardItem *> CDigitalChannelConfig::rowItems(const tagTulmo_NetDecorderConfigV3 &entry, int slot) const
{
    QStandardItem *number = cell(QString::number(slot + 1));
    number->setCheckable(true);
    number->setCheckState(Qt::Unchecked);
    number->setData(slot, SlotRole);
    return {number, cell(tarvik::fieldText(entry.CfgName)), cell(devTypeText(entry.DevType)),
            cell(tarvik::fieldText(entry.IPAddress)), cell(QString::number(entry.RemoteChannel + 1))};
}

// Changes the existing items instead of replacing them, so the row keeps its tick.
void CDigitalChannelConfig::setRowTexts(int row, const tagTulmo_NetDecorderConfigV3 &entry, int slot)
{
    m_pModel->item(row, 0)->setText(QString::number(slot + 1));
    m_pModel->item(row, 0)->setData(slot, SlotRole);
    m_pModel->item(row, 1)->setText(tarvik::fieldText(entry.CfgName));
    m_pModel->item(row, 2)->setText(devTypeText(entry.DevType));
    m_pModel->item(row, 3)->setText(tarvik::fieldText(entry.IPAddress));
    m_pModel->item(row, 4)->setText(QString::number(entry.RemoteChannel + 1));
}

void CDigitalChannelConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, ui.toolButtonCancel);
    // The dialog is a window of its own, not one of the page's controls.
    m_pDialog->setEnabled(true);
}

// Takes only an answer for this page's type, device and channel, rebuilds the lists and then
// selects a channel. m_loaded stays false while the channel list fills, because adding the first
// item to an empty list already selects it and would otherwise run onChangedChannel too early.
void CDigitalChannelConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != DigitalType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "update DeigitalChannelConfig";
    const QScopedValueRollback<bool> filling(m_filling, true);
    m_edited = false;
    onEnableAllControl(nResult != 0);
    // With no current channel, the signals from refilling comboBoxMode still reach saveNetConfig
    // but write nothing, so old control values cannot enter the newly loaded record.
    m_current = -1;
    m_loaded = false;
    m_timeSyncShielded = m_pRecord->TimeSyncShielded & 1;
    m_decodeTimeZone = m_pRecord->DecodeTimeZoneSupported & 1;
    m_device = lDeviceID;
    m_channel = nChannel;
    qCDebug(lcDevices) << "updateSystemConfig";
    const int count = channelCount();
    const int local = m_pRecord->LocalChannelCount;

    ui.comboBoxChannel->clear();
    // With 8 local and 4 digital channels the items read 9 to 12 and carry blocks 0 to 3; "All"
    // carries 4, a number no channel has.
    for (int k = 0; k < count; ++k)
        ui.comboBoxChannel->addItem(QString::number(local + k + 1), k);
    if (count != 1)
        ui.comboBoxChannel->addItem(tr("All"), count);
    ui.comboBoxMode->clear();
    ui.comboBoxMode->addItems({tr("SingleLink"), tr("MulLink")});

    ui.comboBoxDecode->clear();
    const bool decode = m_pRecord->DecodePrioritySupported & 1;
    ui.labelDecode->setVisible(decode);
    ui.comboBoxDecode->setVisible(decode);
    if (decode) {
        // An item's index is the level that priorityLevel and priorityValue exchange with the
        // stored value, so the order matters.
        ui.comboBoxDecode->addItems({tr("RealPriority") + "1", tr("RealPriority") + "2", tr("Middle"),
                                     tr("FlowPriority") + "1", tr("FlowPriority") + "2", tr("FlowPriority") + "3",
                                     tr("FlowPriority") + "4"});
    }
    isShowTimeBox(m_pRecord->TimeModeListValid & 1);
    m_loaded = true;

    // Deselecting first makes the choice below a real change even for item 0; otherwise
    // currentIndexChanged would stay silent and the controls would not be filled.
    ui.comboBoxChannel->setCurrentIndex(-1);
    m_current = -1;
    if (nChannel == -1) {
        // The count is also the index of "All": with 4 channels the list has 5 items and index 4
        // is chosen.
        ui.comboBoxChannel->setCurrentIndex(count < ui.comboBoxChannel->count() ? count : -1);
        ui.comboBoxChannel->setEnabled(true);
    } else {
        // Channel numbers run on from the local ones: nChannel 10 with 8 local channels is index
        // 2, shown as 11. A number outside the digital range selects nothing.
        const int index = nChannel - local;
        ui.comboBoxChannel->setCurrentIndex(index >= 0 && index < count ? index : -1);
        ui.comboBoxChannel->setEnabled(false);
    }
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CDigitalChannelConfig::isShowTimeBox(bool timeList)
{
    ui.comboBoxTime->setVisible(timeList);
    ui.checkBoxSync->setVisible(!timeList);
}

void CDigitalChannelConfig::onChangedChannel(int index)
{
    if (index < 0 || !m_loaded)
        return;
    // Looking at another channel edits nothing.
    const QScopedValueRollback<bool> filling(m_filling, true);
    const int count = channelCount();
    const int target = ui.comboBoxChannel->itemData(index).toInt();
    // ActiveEntry counts from 1, with 0 for none: 3 becomes slot 2, while 0 or a value above the
    // slot count becomes -1.
    const auto active = [this](int c) {
        const int entry = m_pRecord->ChannelConfigs[c].ActiveEntry;
        return entry >= 1 && entry <= Slots ? entry - 1 : -1;
    };
    if (target == count) {
        showNetConfigInfo(0);
        m_current = count;
        m_remembered[0] = active(0);
    } else if (m_current == count) {
        showNetConfigInfo(target);
        m_current = target;
        m_remembered[target] = active(target);
    } else {
        // The save must come first, since showing overwrites the controls. m_current moves only
        // afterwards: a mode change during the show makes onChangedMode save rows that still
        // belong to the old channel, and they must go to its block.
        saveNetConfigInfo(m_current);
        showNetConfigInfo(target);
        m_remembered[target] = active(target);
        m_current = target;
    }
}

// m_timeLock outlasts this call so that onSetBtnEnable, which a show runs later, leaves the list
// disabled even when the channel is on. showNetConfigInfo clears it for each channel.
void CDigitalChannelConfig::lockTimeMode()
{
    ui.comboBoxTime->setEnabled(false);
    if (!ui.comboBoxTime->isHidden())
        ui.checkBoxSync->hide();
    ui.comboBoxTime->setCurrentIndex(ZoneTime);
    m_timeLock = true;
}

// The order matters here: the mode goes first while the old rows still stand, then the rows are
// rebuilt, their ticks decide the time lock, and onSetBtnEnable comes after all of these because
// it needs the lock and the row count.
void CDigitalChannelConfig::showNetConfigInfo(int channel)
{
    if (channel < 0 || channel >= Tulmo_DigitalChannelBlocks || !m_loaded)
        return;
    const QScopedValueRollback<bool> filling(m_filling, true);
    const tagTulmo_NetDecorderConfigAll_V3 &block = m_pRecord->ChannelConfigs[channel];
    m_timeLock = false;
    ui.checkBoxEnable->setChecked(block.ChannelEnable & 1);
    ui.checkBoxSync->setChecked(tarvik::digital::timeSyncShown(*m_pRecord, channel));
    // A mode no item stands for selects none; it is shown, and kept, as it is stored.
    const int mode = block.LinkMode == 0 || block.LinkMode == 1 ? block.LinkMode : -1;
    ui.comboBoxMode->setCurrentIndex(mode);
    // Set after the list, whose signal may have left the item's index here. A stored 5 selects no
    // item but stays 5, counts as multi-link because it is not 0, and saveNetConfigInfo leaves
    // LinkMode alone.
    m_storedMode = block.LinkMode;

    m_pModel->removeRows(0, m_pModel->rowCount());
    for (int slot = 0; slot < Slots; ++slot) {
        if (used(block.Entries[slot]))
            m_pModel->appendRow(rowItems(block.Entries[slot], slot));
    }
    ui.comboBoxTime->setEnabled(true);
    // isHidden() is asked because isVisible() would also be false while the page itself is not on
    // screen.
    ui.checkBoxSync->setVisible(ui.comboBoxTime->isHidden());

    const bool multiple = m_storedMode != 0;
    ui.labelTourTime->setVisible(multiple);
    ui.lineEditTourTime->setVisible(multiple);
    ui.labelSec->setVisible(multiple);
    ui.checkBoxSynResolution->setVisible(!multiple);
    if (multiple) {
        ui.lineEditTourTime->setText(QString::number(block.TourTime));
        for (int r = 0; r < m_pModel->rowCount(); ++r) {
            // In multi-link mode each entry has its own enable bit, so several rows may be ticked.
            const tagTulmo_NetDecorderConfigV3 &entry = block.Entries[slotOfRow(r)];
            const bool on = entry.EntryEnable & 1;
            m_pModel->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            if (on && entry.DevType == LockedDevType)
                lockTimeMode();
        }
    } else {
        // In single-link mode ActiveEntry alone decides the tick and the enable bits of the
        // entries play no part. A value of 0 leaves the rows unticked.
        if (block.ActiveEntry >= 1 && block.ActiveEntry <= Slots) {
            for (int r = 0; r < m_pModel->rowCount(); ++r) {
                if (slotOfRow(r) != block.ActiveEntry - 1)
                    continue;
                m_pModel->item(r, 0)->setCheckState(Qt::Checked);
                if (block.Entries[block.ActiveEntry - 1].DevType == LockedDevType)
                    lockTimeMode();
            }
        }
        // The record holds the opposite of the tick: bit 0 set means resolution sync is off.
        ui.checkBoxSynResolution->setChecked(!(block.ResolutionSyncOff & 1));
    }
    m_shown = true;
    // A value no level holds selects none, so that it goes back as it came.
    ui.comboBoxDecode->setCurrentIndex(
        tarvik::digital::priorityLevel(m_pRecord->DecodePriority[channel], m_pRecord->PriorityLevels));
    // Called directly, because stateChanged does not fire when the new channel has the same enable
    // state as the last one.
    onSetBtnEnable(ui.checkBoxEnable->checkState());
    if (m_decodeTimeZone) {
        const int timeMode = m_pRecord->TimeMode[channel];
        ui.comboBoxTime->setCurrentIndex(timeMode >= 0 && timeMode < tarvik::digital::TimeModeCount ? timeMode : -1);
    }
}

// The Enable box and the channel list are not among these controls, so a channel that is off can
// still be switched on or left. Add has its own rule, since it also needs a free slot.
void CDigitalChannelConfig::onSetBtnEnable(int state)
{
    const bool on = state != 0;
    m_controlsOn = on;
    for (QWidget *w : std::initializer_list<QWidget *>{ui.checkBoxSync, ui.comboBoxDecode, ui.comboBoxMode,
                                                        ui.tableViewNetConfigList, ui.toolButtonDelete,
                                                        ui.lineEditTourTime, ui.checkBoxSynResolution})
        w->setEnabled(on);
    ui.comboBoxTime->setEnabled(on && !m_timeLock);
    // Has to follow the loop, which has just enabled the box.
    if (on && m_timeSyncShielded)
        ui.checkBoxSync->setEnabled(false);
    updateAddButton();
}

void CDigitalChannelConfig::updateAddButton()
{
    // The record has no slot past the 32nd.
    ui.toolButtonAdd->setEnabled(m_controlsOn && m_pModel->rowCount() < Slots);
}

// Also runs when code changes the list, as during a load or a change of channel, so it must cope
// with index -1 and with no channel selected.
void CDigitalChannelConfig::onChangedMode(int index)
{
    const bool multiple = index != 0;
    ui.labelTourTime->setVisible(multiple);
    ui.lineEditTourTime->setVisible(multiple);
    ui.labelSec->setVisible(multiple);
    ui.checkBoxSynResolution->setVisible(!multiple);
    if (index != m_storedMode) {
        // Ticks mean enable bits in multi-link mode and the active entry in single-link mode. They
        // are stored under the old mode before the loop below sets them anew from the record;
        // otherwise the ticks and tour time entered so far would be lost.
        saveNetConfig(m_storedMode);
        m_storedMode = index;
    }
    if (ui.comboBoxChannel->currentIndex() < 0 || index < 0)
        return;
    // The rows follow the mode; the mode's change itself is what counts.
    const QScopedValueRollback<bool> filling(m_filling, true);
    const int c = selectedBlock() < 0 ? 0 : selectedBlock();
    const tagTulmo_NetDecorderConfigAll_V3 &block = m_pRecord->ChannelConfigs[c];
    bool locked = false;
    for (int r = 0; r < m_pModel->rowCount(); ++r) {
        const int slot = slotOfRow(r);
        const tagTulmo_NetDecorderConfigV3 &entry = block.Entries[slot];
        // With ActiveEntry 3, single-link mode ticks only the row of slot 2; multi-link mode ticks
        // each row whose own enable bit is set.
        const bool on = index == 1 ? (entry.EntryEnable & 1) : block.ActiveEntry == slot + 1;
        m_pModel->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        if (on && entry.DevType == LockedDevType) {
            ui.comboBoxTime->setEnabled(false);
            ui.comboBoxTime->setCurrentIndex(ZoneTime);
            locked = true;
        }
    }
    if (index == 1)
        ui.lineEditTourTime->setText(QString::number(block.TourTime));
    else
        ui.checkBoxSynResolution->setChecked(!(block.ResolutionSyncOff & 1));
    if (!locked)
        ui.comboBoxTime->setEnabled(true);
}

// Keeps at most one row ticked in single-link mode. Qt has already toggled the box when this runs,
// so the change is found by comparing the ticks with the remembered slot; a click that toggles
// nothing finds no difference. In multi-link mode only the selected row is noted.
void CDigitalChannelConfig::onClickedRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    m_selectedRow = index.row();
    const int c = selectedBlock();
    if (ui.comboBoxMode->currentIndex() != 0 || c < 0)
        return;
    int &remembered = m_remembered[c];
    for (int r = 0; r < m_pModel->rowCount(); ++r) {
        const bool checked = m_pModel->item(r, 0)->checkState() == Qt::Checked;
        const int slot = slotOfRow(r);
        if (checked == (slot == remembered))
            continue;
        // With slot 2 remembered, ticking slot 0 finds row 0 ticked but not remembered: the other
        // rows are cleared, slot 0 is remembered and ActiveEntry becomes 1. Unticking slot 2
        // instead leaves -1 and ActiveEntry 0.
        const int clicked = slotOfRow(m_selectedRow);
        for (int o = 0; o < m_pModel->rowCount(); ++o) {
            if (checked ? o != m_selectedRow : true)
                m_pModel->item(o, 0)->setCheckState(Qt::Unchecked);
        }
        remembered = checked ? clicked : -1;
        m_pRecord->ChannelConfigs[c].ActiveEntry = checked ? clicked + 1 : 0;
        return;
    }
}

void CDigitalChannelConfig::onBtnAdd()
{
    const int c = selectedBlock();
    const int n = m_pModel->rowCount();
    if (c < 0 || n >= Slots)
        return;
    tagTulmo_NetDecorderConfigAll_V3 &block = m_pRecord->ChannelConfigs[c];
    m_pDialog->setDigitalInfo(nullptr, n, 0, m_device, c);
    if (m_pDialog->exec() != QDialog::Accepted)
        return;
    const tagTulmo_NetDecorderConfigV3 entry = m_pDialog->getNetDecorderConfig();
    if (!used(entry))
        return;
    // After the last used slot; the first free one when that is the last slot.
    int slot = Slots - 1;
    // With slots 0, 1 and 4 used, the scan stops at 4 and the new entry goes to 5. With the last
    // slot used as well, the result is past the end and the second scan finds slot 2.
    while (slot >= 0 && !used(block.Entries[slot]))
        --slot;
    ++slot;
    if (slot >= Slots) {
        slot = 0;
        while (slot < Slots && used(block.Entries[slot]))
            ++slot;
        if (slot >= Slots)
            return;
    }
    // Rows stay in slot order, so an entry for slot 2 goes above the row of slot 4.
    int row = 0;
    while (row < m_pModel->rowCount() && slotOfRow(row) < slot)
        ++row;
    block.Entries[slot] = entry;
    m_pModel->insertRow(row, rowItems(entry, slot));
    m_edited = true;
    updateAddButton();
}

void CDigitalChannelConfig::onDoubleClickedRow(const QModelIndex &index)
{
    const int c = selectedBlock();
    if (!index.isValid() || c < 0)
        return;
    const int row = index.row();
    const int slot = slotOfRow(row);
    if (slot < 0 || slot >= Slots)
        return;
    tagTulmo_NetDecorderConfigV3 &stored = m_pRecord->ChannelConfigs[c].Entries[slot];
    m_pDialog->setDigitalInfo(&stored, row, 0, m_device, c);
    if (m_pDialog->exec() != QDialog::Accepted)
        return;
    const tagTulmo_NetDecorderConfigV3 entry = m_pDialog->getNetDecorderConfig();
    // Without an address the slot would count as free while its row stayed in the table, so such
    // an entry is dropped; removal goes through onBtnDelete.
    if (!used(entry))
        return;
    stored = entry;
    setRowTexts(row, entry, slot);
    m_edited = true;
}

void CDigitalChannelConfig::onBtnDelete()
{
    const int c = selectedBlock();
    const int row = m_selectedRow;
    if (c < 0 || row < 0 || row >= m_pModel->rowCount())
        return;
    const int slot = slotOfRow(row);
    // Every later slot moves up by one; the single-link entry and the remembered row follow.
    std::memcpy(m_scratch.get(), m_pRecord, sizeof(DIGIT_CHANNEL_CONFIG_INFO));
    tagTulmo_NetDecorderConfigAll_V3 &block = m_pRecord->ChannelConfigs[c];
    const tagTulmo_NetDecorderConfigAll_V3 &copy = m_scratch->ChannelConfigs[c];
    for (int j = slot; j < Slots - 1; ++j)
        block.Entries[j] = copy.Entries[j + 1];
    // Nothing moves into the last slot; with a full table it would otherwise repeat the entry just
    // moved up from it.
    std::memset(&block.Entries[Slots - 1], 0, sizeof(block.Entries[Slots - 1]));
    // Deleting slot 1 maps slot 3 to 2, leaves 0 alone and turns 1 into -1. ActiveEntry 4 thus
    // becomes 3, and ActiveEntry 2 becomes 0, meaning none.
    const auto follow = [slot](int s) { return s == slot ? -1 : (s > slot ? s - 1 : s); };
    if (block.ActiveEntry >= 1 && block.ActiveEntry <= Slots)
        block.ActiveEntry = follow(block.ActiveEntry - 1) + 1;
    m_remembered[c] = m_remembered[c] < 0 ? -1 : follow(m_remembered[c]);
    m_pModel->removeRow(row);
    // The remaining rows after the deleted one still carry their old slots; without this, later
    // edits and ticks would reach the wrong entries.
    for (int r = row; r < m_pModel->rowCount(); ++r) {
        const int moved = slotOfRow(r) - 1;
        m_pModel->item(r, 0)->setData(moved, SlotRole);
        m_pModel->item(r, 0)->setText(QString::number(moved + 1));
    }
    // The row number may now name another entry, so the next Delete needs a fresh click.
    m_selectedRow = -1;
    m_edited = true;
    updateAddButton();
}

// Writes the controls into the given channel's block. A list with nothing selected leaves its
// stored value alone, so values the page has no item for survive a save.
void CDigitalChannelConfig::saveNetConfigInfo(int channel)
{
    if (channel < 0 || channel >= channelCount())
        return;
    tagTulmo_NetDecorderConfigAll_V3 &block = m_pRecord->ChannelConfigs[channel];
    setBit0(block.ChannelEnable, ui.checkBoxEnable->isChecked());
    const int timeMode = ui.comboBoxTime->currentIndex();
    // The Sync box is stored only where decode time zones are not supported; elsewhere the time
    // list is what gets stored.
    if (!m_decodeTimeZone)
        setBit0(block.TimeSync, ui.checkBoxSync->isChecked());
    else if (timeMode >= 0)
        tarvik::digital::storeTimeMode(*m_pRecord, channel, timeMode);
    if (ui.comboBoxMode->currentIndex() >= 0)
        block.LinkMode = ui.comboBoxMode->currentIndex();
    const int level = ui.comboBoxDecode->currentIndex();
    // Level -1 means the stored priority matched no level or the list is empty; the stored value
    // then stays.
    if (m_shown && level >= 0)
        m_pRecord->DecodePriority[channel] = tarvik::digital::priorityValue(level, m_pRecord->PriorityLevels);
    saveNetConfig(m_storedMode);
}

// Writes to the block of m_current rather than the one selected in the list, because during a
// change of channel the list has already moved on while the rows have not.
void CDigitalChannelConfig::saveNetConfig(int linkMode)
{
    const int channel = m_current == channelCount() ? 0 : m_current;
    if (channel < 0 || channel >= Tulmo_DigitalChannelBlocks)
        return;
    // A time out of its range is not taken: the block keeps its own, and a save's check names
    // the field.
    bool ok = false;
    const int tour = ui.lineEditTourTime->text().toInt(&ok);
    // 10 and 600 pass; 9, 601 and an empty field do not.
    const bool tourInRange = ok && tour >= MinTourTime && tour <= MaxTourTime;
    tagTulmo_NetDecorderConfigAll_V3 &block = m_pRecord->ChannelConfigs[channel];
    // The single-link tick is already in ActiveEntry, put there by onClickedRow, so only the
    // resolution bit is left to store.
    if (linkMode == 0) {
        setBit0(block.ResolutionSyncOff, !ui.checkBoxSynResolution->isChecked());
        return;
    }
    for (int r = 0; r < m_pModel->rowCount(); ++r) {
        const int slot = slotOfRow(r);
        if (slot < 0 || slot >= Slots)
            continue;
        setBit0(block.Entries[slot].EntryEnable, m_pModel->item(r, 0)->checkState() == Qt::Checked);
        if (tourInRange)
            block.TourTime = tour;
    }
}

void CDigitalChannelConfig::onSaveConfig()
{
    const int index = ui.comboBoxChannel->currentIndex();
    if (index >= 0) {
        const int count = channelCount();
        const int a = ui.comboBoxChannel->itemData(index).toInt();
        if (a == count) {
            // Block 0 must hold the latest edits before it is copied. With 4 channels, blocks 1 to
            // 3 take its entries, active entry and mode; decode priority and time mode sit in
            // arrays outside the blocks and are copied separately.
            saveNetConfigInfo(0);
            for (int c = 1; c < count; ++c) {
                m_pRecord->ChannelConfigs[c] = m_pRecord->ChannelConfigs[0];
                m_pRecord->DecodePriority[c] = m_pRecord->DecodePriority[0];
                m_pRecord->TimeMode[c] = m_pRecord->TimeMode[0];
            }
        } else {
            saveNetConfigInfo(a);
        }
    }
    CConfigPageBase::onSaveConfig();
}

void CDigitalChannelConfig::onApply()
{
    // Under "All" a save makes every channel a copy of the first: an operator who only looked
    // must lose no channel's settings.
    if (!m_edited)
        return;
    // m_edited survives a change of channel, so an edit on a channel no longer shown still leads
    // to a save.
    onSaveConfig();
}

void CDigitalChannelConfig::onOK()
{
    // Nothing edited is nothing to save.
    if (!m_edited)
        emit returnToMainPanel();
    else
        leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}
