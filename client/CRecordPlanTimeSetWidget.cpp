/*
 * Edits the recording week of one planned channel at a time and stores it on a worker thread.
 * Choosing a channel loads its week into m_savedWeek and m_workingWeek; the period dialog changes
 * the working copy, the seven bars show it, and a difference between the two means unsaved edits.
 * Save and Default freeze the week and the ticked copy targets in a Snapshot, which is what the
 * worker reads instead of the widgets. The worker answers by signals, and the tab stays disabled
 * until the last one has been handled.
 */
#include "CRecordPlanTimeSetWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QSignalMapper>
#include <QToolButton>
#include <cstring>

#include "CRecordPlanPeriodTextWidget.h"
#include "CRecordPlanPeriodWidget.h"
#include "CRecordPlanTimWeekDayWidget.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "core/TextField.h"
#include "widgets/CCheckCombox.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CRecordPlanTimeSetWidget.h"

namespace {

// Marked for translation here and translated by tr() in buildWeekArea. The index is the day number
// of the week record, Sunday being 0.
const char *const kDayNames[7] = {
    QT_TRANSLATE_NOOP("CRecordPlanTimeSetWidget", "Sunday"),   QT_TRANSLATE_NOOP("CRecordPlanTimeSetWidget", "Monday"),
    QT_TRANSLATE_NOOP("CRecordPlanTimeSetWidget", "Tuesday"),  QT_TRANSLATE_NOOP("CRecordPlanTimeSetWidget", "Wednesday"),
    QT_TRANSLATE_NOOP("CRecordPlanTimeSetWidget", "Thursday"), QT_TRANSLATE_NOOP("CRecordPlanTimeSetWidget", "Friday"),
    QT_TRANSLATE_NOOP("CRecordPlanTimeSetWidget", "Saturday"),
};

// The channel box and the copy list both use this text, which is how a channel's own row is found
// in the copy list.
QString slotText(const tagTulmo_RecordPlanDevice &slot)
{
    return QStringLiteral("%1:%2").arg(tarvik::fieldText(slot.deviceName), tarvik::fieldText(slot.channelName));
}

// The picture replaces the check box's indicator, which turns the box into a legend entry.
QString legendSheet(const char *picture)
{
    const QString url = CStyleManager::styleDir() + QLatin1Char('/') + QLatin1String(picture);
    return QStringLiteral("QCheckBox{spacing:5px;}QCheckBox::indicator{width:15px;height:15px;image:url(%1);}").arg(url);
}

} // namespace

CRecordPlanTimeSetWidget::CRecordPlanTimeSetWidget(QWidget *parent)
    : QWidget(parent)
    , m_pThread(new CMyThread)
    , ui(new Ui::CRecordPlanTimeSetWidget)
    , m_pSlots(new tagTulmo_RecordPlanDevice[kMaxPlannedChannels]())
{
    std::memset(&m_savedWeek, 0, sizeof m_savedWeek);
    std::memset(&m_workingWeek, 0, sizeof m_workingWeek);
    ui->setupUi(this);
    ui->checkBoxNormal->setStyleSheet(legendSheet("icons/normal.png"));
    ui->checkBoxMotion->setStyleSheet(legendSheet("icons/motion.png"));
    ui->checkBoxAlarm->setStyleSheet(legendSheet("icons/alarm.png"));
    ui->checkBoxMotionAlarm->hide();
    ui->comboBoxCopyChannel->hide();
    m_pCopyTargets = new CCheckCombox(this);
    m_pCopyTargets->setFixedSize(200, 30);
    ui->gridLayout->addWidget(m_pCopyTargets, 3, 1);
    ui->toolButtonDefault->setObjectName(QStringLiteral("CommonToolButton"));
    ui->toolButtonSave->setObjectName(QStringLiteral("CommonToolButton"));
    buildWeekArea();

    connect(ui->comboBoxRecordChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CRecordPlanTimeSetWidget::onRecordChannelChanged);
    connect(ui->toolButtonSave, &QAbstractButton::clicked, this, &CRecordPlanTimeSetWidget::onBtnSave);
    connect(ui->toolButtonDefault, &QAbstractButton::clicked, this, &CRecordPlanTimeSetWidget::onBtnDefault);
    // The worker emits these: they arrive queued, SaveSucess before the enabling.
    connect(this, &CRecordPlanTimeSetWidget::SaveSucess, this, &CRecordPlanTimeSetWidget::onSaveSucess);
    connect(this, &CRecordPlanTimeSetWidget::SaveError, this, &CRecordPlanTimeSetWidget::onSaveError);
    connect(this, &CRecordPlanTimeSetWidget::enableAllWindows, this, &CRecordPlanTimeSetWidget::onEnableAllWindow);
    // No snapshot exists yet; ApplyThread returns at once on null.
    m_pThread->SetThreadProcess(&CRecordPlanTimeSetWidget::ApplyThread, nullptr);
}

CRecordPlanTimeSetWidget::~CRecordPlanTimeSetWidget()
{
    // The worker uses this object and its snapshot, so it must have ended before anything is
    // freed.
    StopApplyThread();
    delete m_pThread;
    delete[] m_pSlots;
    delete ui;
}

void CRecordPlanTimeSetWidget::buildWeekArea()
{
    auto *week = new QGridLayout(ui->widgetPeriod);
    week->setContentsMargins(0, 0, 0, 0);
    auto *head = new QGridLayout;
    head->setVerticalSpacing(0);
    auto *title = new QLabel(tr("Week Plan"), ui->widgetPeriod);
    title->setFixedSize(80, 20);
    auto *scale = new CRecordPlanPeriodTextWidget(ui->widgetPeriod);
    scale->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    scale->setFixedHeight(20);
    head->addWidget(title, 0, 0);
    head->addWidget(scale, 0, 1);
    week->addLayout(head, 0, 0, 1, 3);

    // The mapper turns the seven buttons' clicks into one slot call carrying the day.
    auto *mapper = new QSignalMapper(this);
    const QString button = QStringLiteral("QToolButton{border:0px;border-image:url(%1/icons/periodset_normal.png);}"
                                          "QToolButton:hover,QToolButton:checked{border:0px;"
                                          "border-image:url(%1/icons/periodset_over.png);}")
                               .arg(CStyleManager::styleDir());
    for (int day = 0; day < 7; ++day) {
        auto *name = new QLabel(tr(kDayNames[day]), ui->widgetPeriod);
        name->setFixedSize(80, 25);
        auto *bar = new CRecordPlanTimWeekDayWidget(day, ui->widgetPeriod);
        bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        bar->setFixedHeight(42);
        // The bar takes a copy, so later changes of m_workingWeek need showWorkingWeek to become
        // visible.
        bar->iniDlg(&m_workingWeek);
        auto *set = new QToolButton(ui->widgetPeriod);
        set->setObjectName(QStringLiteral("periodSet%1").arg(day));
        set->setFixedSize(20, 20);
        set->setStyleSheet(button);
        m_dayBars << bar;
        // Sunday's row sits in the head grid under the scale.
        QGridLayout *grid = day == 0 ? head : week;
        // Monday to Saturday use rows 1 to 6 of the week grid, whose row 0 holds the head grid; in
        // that one the scale has row 0 and Sunday row 1.
        const int row = day == 0 ? 1 : day;
        grid->addWidget(name, row, 0);
        grid->addWidget(bar, row, 1);
        grid->addWidget(set, row, 2);
        connect(set, &QToolButton::clicked, mapper, QOverload<>::of(&QSignalMapper::map));
        mapper->setMapping(set, day);
    }
    connect(mapper, &QSignalMapper::mappedInt, this, &CRecordPlanTimeSetWidget::onPeriodSetSignalMapper);
}

// Each bar gets the whole week and picks its own day from it.
void CRecordPlanTimeSetWidget::showWorkingWeek()
{
    for (CRecordPlanTimWeekDayWidget *bar : m_dayBars)
        bar->iniDlg(&m_workingWeek);
}

void CRecordPlanTimeSetWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Zeroed first, so slots from an earlier showing do not linger behind a shorter list.
    std::memset(m_pSlots, 0, sizeof(tagTulmo_RecordPlanDevice) * kMaxPlannedChannels);
    const int count = CGlobalLogic::Instance()->getAllRecordPlanDevices(m_pSlots, 0);
    showDevicesList(m_pSlots, qMin(count, int(kMaxPlannedChannels)));
}

// Rebuilds the channel box and selects the first channel. The old selection is forgotten on the
// way, so no question about unsaved edits comes up.
int CRecordPlanTimeSetWidget::showDevicesList(tagTulmo_RecordPlanDevice *records, int count)
{
    // Keeps the count within the slot array: 40 becomes 36, a negative count 0.
    m_nCount = qMax(0, qMin(count, int(kMaxPlannedChannels)));
    // showEvent passes m_pSlots itself, which needs no copying.
    if (records && records != m_pSlots)
        std::memcpy(m_pSlots, records, sizeof(tagTulmo_RecordPlanDevice) * m_nCount);
    // Adding the first item to an empty combo box selects it and emits a change; while the flag is
    // false the handler does not load a week for it.
    m_bListReady = false;
    ui->comboBoxRecordChannel->clear();
    ui->comboBoxRecordChannel->setCurrentIndex(-1);
    for (int i = 0; i < m_nCount; ++i) {
        const tagTulmo_RecordPlanDevice &slot = m_pSlots[i];
        // The item data has the form "device:channel", for example "12:3", and
        // onRecordChannelChanged splits it again.
        ui->comboBoxRecordChannel->addItem(
            slotText(slot), QStringLiteral("%1:%2").arg(qlonglong(slot.deviceId)).arg(slot.channel));
    }
    m_bListReady = true;
    m_nSelected = -1;
    // Going to -1 first makes the step to 0 a real change, so the handler runs and loads the first
    // week. An empty list stays at -1.
    ui->comboBoxRecordChannel->setCurrentIndex(-1);
    ui->comboBoxRecordChannel->setCurrentIndex(0);
    return 1;
}

// Runs for the user's choice as well as for the index changes made by showDevicesList. With no
// selection or an unfinished list it empties the week and the copy targets.
void CRecordPlanTimeSetWidget::onRecordChannelChanged(int index)
{
    if (index < 0 || !m_bListReady) {
        m_nSelected = -1;
        m_pCopyTargets->clear();
        std::memset(&m_workingWeek, 0, sizeof m_workingWeek);
        showWorkingWeek();
        return;
    }
    if (index == m_nSelected)
        return;
    // m_nSelected is still the channel being left, so its edits are checked and startApply finds
    // its name.
    if (m_nSelected != -1 && isHasChanged()) {
        const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                                 tr("Time config has changed!") + tr("Whether to save?"), tr("Yes"),
                                                 tr("No"), QString(), 0, -1);
        // The snapshot holds the week being left before the next one loads.
        if (answer == 0)
            onBtnSave();
    }
    const QStringList parts = ui->comboBoxRecordChannel->itemData(index).toString().split(QLatin1Char(':'));
    const long device = long(parts.value(0).toLongLong());
    const int channel = parts.value(1).toInt();
    // A result of 0 or less is treated as no stored week: the user starts from an empty one that
    // already carries the channel's ids, so a Save goes to this channel.
    if (CGlobalLogic::Instance()->getRecordPlanTimeByIDandChannel(&m_savedWeek, device, channel) <= 0) {
        std::memset(&m_savedWeek, 0, sizeof m_savedWeek);
        m_savedWeek.deviceId = device;
        m_savedWeek.channel = channel;
    }
    // Both copies start equal, so isHasChanged is false until an edit.
    m_workingWeek = m_savedWeek;
    m_nSelected = index;
    showWorkingWeek();

    m_pCopyTargets->clear();
    // The All row carries kAllItem as device and channel, by which startApply recognises and skips
    // it.
    if (m_nCount > 0)
        m_pCopyTargets->appendItem(tr("All"), false, CCheckCombox::kAllItem, CCheckCombox::kAllItem);
    for (int i = 0; i < m_nCount; ++i)
        m_pCopyTargets->appendItem(slotText(m_pSlots[i]), false, m_pSlots[i].deviceId, m_pSlots[i].channel);
    // The selected channel is stored by every Save anyway, so it is not offered as a copy target.
    const int own = m_pCopyTargets->findText(ui->comboBoxRecordChannel->currentText(), Qt::MatchExactly);
    if (own >= 0)
        m_pCopyTargets->removeItem(own);
}

// Compares the ids and the kinds, start and end of all 42 periods; other bytes of the records do
// not count.
bool CRecordPlanTimeSetWidget::isHasChanged() const
{
    if (m_savedWeek.deviceId != m_workingWeek.deviceId || m_savedWeek.channel != m_workingWeek.channel)
        return true;
    for (int d = 0; d < 7; ++d) {
        for (int p = 0; p < 6; ++p) {
            const Tulmo_RecordPeriod &a = m_savedWeek.days[d].periods[p];
            const Tulmo_RecordPeriod &b = m_workingWeek.days[d].periods[p];
            if (a.kinds != b.kinds || a.start != b.start || a.end != b.end)
                return true;
        }
    }
    return false;
}

void CRecordPlanTimeSetWidget::onPeriodSetSignalMapper(int day)
{
    // The dialog gets a copy, and its result reaches m_workingWeek only after OK. Nothing is
    // stored until Save.
    tagTulmo_RecordPlanTime copy = m_workingWeek;
    CRecordPlanPeriodWidget dialog(&copy, day, nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.getInfo(&m_workingWeek);
    showWorkingWeek();
}

// The first period of each day records normally from 00:00:00 to 23:59:59. The other five span the
// same time but have no kinds, so they draw no block. The ids of the week are left alone.
void CRecordPlanTimeSetWidget::writeDefaultPeriods(tagTulmo_RecordPlanTime *week)
{
    for (Tulmo_RecordPlanDay &day : week->days) {
        for (int p = 0; p < 6; ++p) {
            day.periods[p].kinds = p == 0 ? 4 : 0;
            day.periods[p].start = 0;
            day.periods[p].end = 86399;
        }
    }
}

void CRecordPlanTimeSetWidget::onBtnSave()
{
    startApply(0);
}

void CRecordPlanTimeSetWidget::onBtnDefault()
{
    startApply(1);
}

// Mode 0 stores the working week, mode 1 replaces it with the default periods first. Everything
// the worker needs is gathered here, on the thread that owns the widgets.
void CRecordPlanTimeSetWidget::startApply(int mode)
{
    // One run at a time: replacing m_pSnapshot below would free the one a running worker still
    // reads.
    if (m_bRunning)
        return;
    m_nMode = mode;
    // The bars are redrawn later, when onSaveSucess arrives.
    if (mode == 1)
        writeDefaultPeriods(&m_workingWeek);
    auto snapshot = std::make_unique<Snapshot>();
    snapshot->tab = this;
    snapshot->mode = mode;
    snapshot->week = m_workingWeek;
    if (m_nSelected >= 0)
        snapshot->name = ui->comboBoxRecordChannel->itemText(m_nSelected);
    for (int row = 0; row < m_pCopyTargets->count(); ++row) {
        const QStringList fields = m_pCopyTargets->itemData(row).toString().split(QLatin1Char(':'));
        const long device = long(fields.value(0).toLongLong());
        const int channel = fields.value(1).toInt();
        // Leaves out the All row and the rows without a tick; ticking All counts through the ticks
        // on the channels' own rows.
        if ((device == CCheckCombox::kAllItem && channel == CCheckCombox::kAllItem) || !m_pCopyTargets->isItemChecked(row))
            continue;
        snapshot->targets.append({device, channel, m_pCopyTargets->itemText(row)});
    }
    m_pSnapshot = std::move(snapshot);
    StartApplyThread();
    // Emitted from the tab's own thread, so the tab is disabled at once. The worker's enabling
    // signal is queued and cannot be handled before it.
    emit enableAllWindows(false);
    FancyMessageBox::showMessage(tr("Please Wait"));
}

void CRecordPlanTimeSetWidget::StartApplyThread()
{
    m_bStop = false;
    m_bRunning = true;
    m_pThread->SetThreadProcess(&CRecordPlanTimeSetWidget::ApplyThread, m_pSnapshot.get());
    m_pThread->start(QThread::InheritPriority);
}

// Blocks until ApplyThread has returned. A thread cannot wait for itself, hence the check.
void CRecordPlanTimeSetWidget::StopApplyThread()
{
    m_bStop = true;
    if (QThread::currentThread() != m_pThread)
        m_pThread->wait();
}

// Runs on the worker thread and must stay away from the widgets; the tab pointer in the snapshot
// serves for emitting signals.
unsigned long CRecordPlanTimeSetWidget::ApplyThread(void *snapshot)
{
    const auto *taken = static_cast<const Snapshot *>(snapshot);
    if (!taken || !taken->tab)
        return 0;
    if (taken->mode == 1)
        defaultSet(*taken);
    else
        applySet(*taken);
    return 0;
}

// Each target gets the week under its own ids. A failed one is noted by name and the rest are
// still tried.
void CRecordPlanTimeSetWidget::storeTargets(const Snapshot &snapshot, QStringList *failed)
{
    for (const Snapshot::Target &target : snapshot.targets) {
        tagTulmo_RecordPlanTime copy = snapshot.week;
        copy.deviceId = target.device;
        copy.channel = target.channel;
        if (CGlobalLogic::Instance()->addRecordPlanTime(&copy) <= 0)
            *failed << target.name;
    }
}

// Sends exactly one result signal and then the enabling one, in that order also when something
// failed.
void CRecordPlanTimeSetWidget::report(const Snapshot &snapshot, const QStringList &failed)
{
    CRecordPlanTimeSetWidget *tab = snapshot.tab;
    if (failed.isEmpty())
        emit tab->SaveSucess();
    else if (failed.size() == 1 && failed.first().isEmpty())
        emit tab->SaveError(tr("The week was not stored"));
    else
        emit tab->SaveError(tr("The week of %1 was not stored").arg(failed.join(QStringLiteral(", "))));
    emit tab->enableAllWindows(true);
}

// The targets are tried even if the channel's own week could not be stored; defaultSet stops in
// that case.
void CRecordPlanTimeSetWidget::applySet(const Snapshot &snapshot)
{
    QStringList failed;
    tagTulmo_RecordPlanTime week = snapshot.week;
    if (CGlobalLogic::Instance()->addRecordPlanTime(&week) <= 0)
        failed << snapshot.name;
    storeTargets(snapshot, &failed);
    report(snapshot, failed);
}

void CRecordPlanTimeSetWidget::defaultSet(const Snapshot &snapshot)
{
    QStringList failed;
    tagTulmo_RecordPlanTime week = snapshot.week;
    if (CGlobalLogic::Instance()->addRecordPlanTime(&week) <= 0)
        failed << snapshot.name;
    else
        storeTargets(snapshot, &failed);
    report(snapshot, failed);
}

void CRecordPlanTimeSetWidget::onSaveSucess()
{
    // With both copies equal again, changing the channel does not ask about saving.
    m_savedWeek = m_workingWeek;
    if (m_nMode == 0) {
        FancyMessageBox::showMessage(tr("Save Success"));
    } else {
        FancyMessageBox::showMessage(tr("Default Success"));
        showWorkingWeek();
    }
}

// m_savedWeek is not touched, so isHasChanged goes on seeing the edits.
void CRecordPlanTimeSetWidget::onSaveError(QString text)
{
    FancyMessageBox::showMessage(text);
}

void CRecordPlanTimeSetWidget::onEnableAllWindow(bool bEnable)
{
    if (bEnable && m_bRunning) {
        // The worker emits this signal just before it returns, so its thread may still be
        // finishing. Waiting first ensures that the next start() meets a stopped thread, as
        // starting a running QThread does nothing.
        m_pThread->wait();
        m_bRunning = false;
    }
    setEnabled(bEnable);
}
