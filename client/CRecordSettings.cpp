#include "CRecordSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QScrollBar>
#include <QSet>
#include <QShowEvent>
#include <QTime>
#include <cstring>

#include "RecordVolumes.h"
#include "core/CMainIni.h"
#include "facade/SavedPreview.h"
#include "facade/CGlobalLogic.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CRecordSettings.h"

Q_LOGGING_CATEGORY(lcRecord, "tarvik.record", QtInfoMsg)

namespace {

constexpr int kAllKey = -1;
constexpr int kListedWindows = 25;  // "1" to "25" in the window list
constexpr int kLiveWindows = 256;   // the enabled flag of "All" reaches every live window
constexpr int kDiskColumns = 9;

long secondsOf(const QTime &time)
{
    return long(time.hour()) * 3600 + time.minute() * 60 + time.second();
}

QTime timeOf(long seconds)
{
    const int s = int(qBound(0L, seconds, 86399L));
    return QTime(s / 3600, s % 3600 / 60, s % 60);
}

} // namespace

CRecordSettings::Platform &CRecordSettings::platform()
{
    static Platform calls = {&CRecordSettings::GetDiskFreeSpace, &Tulmo_Client_SetRecordPlan,
                             &Tulmo_Client_SetRecordSettings};
    return calls;
}

CRecordSettings::CRecordSettings(QWidget *parent)
    : CLoadingWidget(parent)
    , ui(new Ui::CRecordSettings)
    , m_pThread(new CMyThread)
{
    setObjectName(QStringLiteral("MainWidget_CRecordSettingsWidget"));
    m_nCurrent = 0;
    m_nMode = 0;

    ui->setupUi(this);
    ui->groupBox->setObjectName(QStringLiteral("ButtonPanelGroup"));
    ui->groupBox_2->setObjectName(QStringLiteral("ButtonPanelGroup"));
    ui->groupBox_3->setObjectName(QStringLiteral("ButtonPanelGroup"));
    for (QWidget *button : {ui->m_btnCopy, ui->m_btnPaste, ui->m_btnCopyALL, ui->m_btnApply, ui->m_btnDefault})
        button->setObjectName(QStringLiteral("CommonToolButton"));

    // The ranges are the user's own; the page never writes them.
    const Tulmo_UserInfo user = loggedInUser();
    const QString file = CMainIni::userSettingsFile(
        QString::fromLocal8Bit(user.name, int(strnlen(user.name, sizeof user.name))));
    auto range = [&file](const char *key, unsigned fallback) {
        if (file.isEmpty())
            return int(fallback);
        bool ok = false;
        const unsigned value = CMainIni::readSetting(file, QLatin1String(key), fallback).toUInt(&ok);
        return ok ? int(qMin(value, unsigned(INT_MAX))) : int(fallback);
    };
    m_nMinLeaveSpace = range("Record/MinLeaveSpace", 5000);
    m_nMaxLeaveSpace = range("Record/MaxLeaveSpace", 5000000);
    m_nMinPackageTime = range("Record/MinPackageTime", 5);
    m_nMaxPackageTime = range("Record/MaxPackageTime", 120);
    ui->m_sbLeaveSpace->setRange(m_nMinLeaveSpace, m_nMaxLeaveSpace);
    ui->m_sbPackageTime->setRange(m_nMinPackageTime, m_nMaxPackageTime);
    m_numbers.add(ui->m_sbLeaveSpace, ui->label->text());
    m_numbers.add(ui->m_sbPackageTime, ui->label_2->text());
    ui->labelReseveSpace->setText(tr("%1-%2(MB)").arg(m_nMinLeaveSpace).arg(m_nMaxLeaveSpace));
    ui->labelPacketTime->setText(tr("%1-%2(%3)").arg(m_nMinPackageTime).arg(m_nMaxPackageTime).arg(tr("minute")));

    ui->comboBoxWindow->view()->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    ui->comboBoxWindow->view()->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    updateDiskInfo();

    connect(ui->comboBoxWindow, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CRecordSettings::onCurrentWindow);
    connect(ui->m_btnApply, &QAbstractButton::clicked, this, &CRecordSettings::onApply);
    connect(ui->m_btnDefault, &QAbstractButton::clicked, this, &CRecordSettings::onDefault);
    connect(ui->m_ckbEveryDay, &QCheckBox::stateChanged, this, &CRecordSettings::onCheckEveryDay);
    // The runs emit these on the worker thread: they arrive queued.
    connect(this, &CRecordSettings::SaveSucess, this, &CRecordSettings::onSaveSucess);
    connect(this, &CRecordSettings::SaveError, this, &CRecordSettings::onSaveError);
    connect(this, &CRecordSettings::enableAllWindows, this, &CRecordSettings::onEnableAllWindow);

    for (QWidget *hidden : std::initializer_list<QWidget *>{
             ui->labelRecordPath, ui->lineEditRecordPaths, ui->pushButtonBrowse, ui->pushButtonGoto, ui->groupBox_2,
             ui->m_ckbEveryDay, ui->m_ckbMonday, ui->m_ckbTuesday, ui->m_ckbWednesday, ui->m_ckbThursday,
             ui->m_ckbFriday, ui->m_ckbSaturday, ui->m_ckbSunday, ui->m_btnCopy, ui->m_btnPaste, ui->m_btnCopyALL})
        hidden->hide();

    m_pThread->SetThreadProcess(&CRecordSettings::ApplyThread, this);
    // The overlay belongs to a run only.
    emit hideLoading();
}

CRecordSettings::~CRecordSettings()
{
    // The worker uses the plans: it finishes before they go.
    StopApplyThread();
    removeDiskCheckBox();
    m_plans.clear();
    delete m_pThread;
    delete ui;
}

void CRecordSettings::updateDiskInfo()
{
    removeDiskCheckBox();
    int row = 0;
    int column = 0;
    for (const QString &name : tarvik::recordVolumeNames()) {
        if (name.isEmpty() || !tarvik::recordVolumeWritable(name))
            continue;
        auto *box = new QCheckBox(name, this);
        ui->gridLayout->addWidget(box, row, column);
        m_diskBoxes.insert(tarvik::recordDiskPath(name), box);
        if (++column == kDiskColumns) {
            column = 0;
            ++row;
        }
    }
    // Where the disks come from, and what becomes of a recording when there is none.
    const QString root = QDir::toNativeSeparators(tarvik::recordVolumeRoot().isEmpty() ? QStringLiteral("/")
                                                                                      : tarvik::recordVolumeRoot());
    if (m_diskBoxes.isEmpty())
        ui->labelDiskRoot->setText(
            tr("No volume is mounted under %1 (\"Record/VolumeRoot\" in config.ini): there is no record disk to "
               "choose. Recordings go to %2.")
                .arg(root, QDir::toNativeSeparators(CGlobalLogic::Instance()->userRecordFolder())));
    else
        ui->labelDiskRoot->setText(tr("Record disks are the volumes under %1 (\"Record/VolumeRoot\" in config.ini).")
                                       .arg(root));
}

void CRecordSettings::removeDiskCheckBox()
{
    qDeleteAll(m_diskBoxes);
    m_diskBoxes.clear();
}

void CRecordSettings::updateWindows()
{
    ui->comboBoxWindow->clear();
    ui->comboBoxWindow->addItem(tr("All"), kAllKey);
    for (int n = 0; n < kListedWindows; ++n)
        ui->comboBoxWindow->addItem(QStringLiteral("%1").arg(n + 1), n);
    ui->comboBoxWindow->setCurrentIndex(0);
}

RecordPlanUnit *CRecordSettings::planFor(int key)
{
    auto it = m_plans.find(key);
    if (it == m_plans.end()) {
        RecordPlanUnit plan;
        Tulmo_DefaultRecordPlanUnit(&plan);
        plan.window = key;
        it = m_plans.emplace(key, plan).first;
    }
    return &it->second;
}

void CRecordSettings::onCurrentWindow(int index)
{
    // While a run holds the plans they are not read into; the run's end refreshes the page.
    if (index < 0 || m_bRunning)
        return;
    const int key = ui->comboBoxWindow->itemData(index).toInt();
    m_nCurrent = key;
    RecordPlanUnit *plan = planFor(key);
    Tulmo_Client_GetRecordPlan(key == kAllKey ? 0 : key, plan);
    // The store hands back the whole stored record; the entry keeps its own key ("All" is -1).
    plan->window = key;

    ui->m_ckbEnable->setChecked(plan->enabled != 0);
    ui->m_teStart->setTime(timeOf(plan->start));
    ui->m_teEnd->setTime(timeOf(plan->end));
    ui->m_ckbEveryDay->setChecked(plan->everyDay != 0);
    if (!plan->everyDay) {
        const auto days = dayBoxes();
        for (int d = 0; d < 7; ++d)
            days[d]->setChecked(plan->days[d] != 0);
    }
}

std::array<QCheckBox *, 7> CRecordSettings::dayBoxes() const
{
    return {ui->m_ckbMonday, ui->m_ckbTuesday,  ui->m_ckbWednesday, ui->m_ckbThursday,
            ui->m_ckbFriday, ui->m_ckbSaturday, ui->m_ckbSunday};
}

void CRecordSettings::onCheckEveryDay(int state)
{
    if (state == Qt::Checked) {
        ui->m_weekFrame->setEnabled(false);
        for (QCheckBox *day : dayBoxes())
            day->setChecked(true);
    } else {
        ui->m_weekFrame->setEnabled(true);
    }
}

void CRecordSettings::updateSettings()
{
    RecordSettings settings;
    CGlobalLogic::Instance()->getRecordSetting(&settings);
    ui->m_sbLeaveSpace->setValue(settings.reserveSpace);
    ui->m_sbPackageTime->setValue(settings.packetTime);
    if (settings.overwrite)
        ui->m_rbRecover->setChecked(true);
    else
        ui->m_rbStopRec->setChecked(true);
    QSet<QString> disks;
    for (const std::string &disk : settings.disks)
        disks.insert(QString::fromLocal8Bit(disk.data(), int(disk.size())));
    for (auto it = m_diskBoxes.cbegin(); it != m_diskBoxes.cend(); ++it)
        it.value()->setChecked(disks.contains(it.key()));
}

void CRecordSettings::refresh()
{
    updateSettings();
    updateWindows();
}

void CRecordSettings::showEvent(QShowEvent *event)
{
    CLoadingWidget::showEvent(event);
    if (m_bRunning)
        m_bRefreshPending = true;
    else
        refresh();
}

void CRecordSettings::takeValues()
{
    Values v;
    v.start = secondsOf(ui->m_teStart->time());
    v.end = secondsOf(ui->m_teEnd->time());
    v.everyDay = ui->m_ckbEveryDay->isChecked();
    const auto days = dayBoxes();
    for (int d = 0; d < 7; ++d)
        v.days[d] = days[d]->isChecked() ? 1 : 0;
    v.enabled = ui->m_ckbEnable->checkState() != Qt::Unchecked;
    v.overwrite = ui->m_rbRecover->isChecked();
    v.reserve = ui->m_sbLeaveSpace->value();
    v.packet = ui->m_sbPackageTime->value();
    for (auto it = m_diskBoxes.cbegin(); it != m_diskBoxes.cend(); ++it) {
        if (it.value()->isChecked())
            v.checkedDisks << it.key();
    }
    m_values = v;
}

void CRecordSettings::onApply()
{
    if (m_bRunning || !m_numbers.check())
        return;
    if (secondsOf(ui->m_teStart->time()) >= secondsOf(ui->m_teEnd->time())) {
        CMessageBox::information(QApplication::activeWindow(), tr("Prompt"),
                                 tr("the start time is larger than or equal to the end time,please select the right time!"),
                                 tr("OK"));
        return;
    }
    m_nMode = 0;
    takeValues();
    StartApplyThread();
    emit enableAllWindows(false);
    FancyMessageBox::showMessage(tr("Please Wait"));
}

void CRecordSettings::onDefault()
{
    if (m_bRunning)
        return;
    if (QMessageBox::question(QApplication::activeWindow(), tr("Prompt"), tr("Do you want to delete the record plan?"),
                              tr("Yes"), tr("No"), QString(), 0, -1)
        != 0)
        return;
    m_nMode = 1;
    StartApplyThread();
    emit enableAllWindows(false);
    FancyMessageBox::showMessage(tr("Please Wait"));
}

void CRecordSettings::StartApplyThread()
{
    m_bRunning = true;
    m_bRunOk = false;
    m_pThread->start(QThread::InheritPriority);
}

void CRecordSettings::StopApplyThread()
{
    if (QThread::currentThread() == m_pThread)
        return;
    m_pThread->wait();
}

unsigned long CRecordSettings::ApplyThread(void *page)
{
    auto *self = static_cast<CRecordSettings *>(page);
    if (!self)
        return 0;
    if (self->m_nMode == 0)
        self->applySet();
    else
        self->defaultSet();
    return 0;
}

void CRecordSettings::applySet()
{
    const Values &v = m_values;
    RecordPlanUnit *current = planFor(m_nCurrent);
    current->start = v.start;
    current->end = v.end;
    qCDebug(lcRecord).nospace() << "begin time = " << timeOf(v.start).toString() << " " << v.start
                                << " end time = " << timeOf(v.end).toString() << " " << v.end
                                << " nCurrent = " << m_nCurrent;
    if (m_nCurrent == kAllKey) {
        for (int n = 0; n < kListedWindows; ++n) {
            RecordPlanUnit *plan = planFor(n);
            plan->start = current->start;
            plan->end = current->end;
            plan->everyDay = v.everyDay ? 1 : 0;
            std::memcpy(plan->days, v.days, sizeof plan->days);
        }
    }

    RecordSettings settings;
    settings.overwrite = v.overwrite;
    settings.reserveSpace = v.reserve;
    settings.packetTime = v.packet;
    for (const QString &disk : v.checkedDisks) {
        QByteArray path = disk.toLocal8Bit();
        if (platform().freeSpace(path.data()) - v.reserve / 1024 < 1) {
            emit SaveError(tr("disk %1 was not enough free space, the free space must be more than 5GB").arg(disk));
            endRun(false);
            return;
        }
        settings.disks.push_back(path.toStdString());
    }

    current->enabled = v.enabled ? 1 : 0;
    current->everyDay = v.everyDay ? 1 : 0;
    std::memcpy(current->days, v.days, sizeof current->days);
    if (m_nCurrent == kAllKey) {
        for (int n = 0; n < kLiveWindows; ++n)
            planFor(n)->enabled = current->enabled;
    }

    if (!writePlans() || !writeSettings(&settings))
        return;
    endRun(true);
}

void CRecordSettings::defaultSet()
{
    for (auto &entry : m_plans) {
        RecordPlanUnit &plan = entry.second;
        if (plan.window < 0)
            continue;
        plan.enabled = 0;
        plan.value6 = 0;
        plan.start = 0;
        plan.end = 0;
    }
    if (!writePlans())
        return;
    RecordSettings settings;
    settings.reserveSpace = 5000;
    settings.packetTime = 60;
    settings.overwrite = true;
    if (!writeSettings(&settings))
        return;
    endRun(true);
}

bool CRecordSettings::writePlans()
{
    for (auto &entry : m_plans) {
        RecordPlanUnit &plan = entry.second;
        if (plan.window < 0)
            continue;
        const int result = platform().setRecordPlan(&plan);
        if (result <= 0) {
            emit SaveError(tr("The record plan of window %1 was not saved,%2")
                               .arg(plan.window + 1)
                               .arg(CGlobalLogic::parseError(result)));
            endRun(false);
            return false;
        }
    }
    return true;
}

bool CRecordSettings::writeSettings(RecordSettings *settings)
{
    const int result = platform().setRecordSettings(settings);
    if (result > 0)
        return true;
    emit SaveError(tr("The storage settings were not saved,%1").arg(CGlobalLogic::parseError(result)));
    endRun(false);
    return false;
}

void CRecordSettings::endRun(bool ok)
{
    StopApplyThread();
    m_bRunOk = ok;
    emit enableAllWindows(true);
    if (ok)
        emit SaveSucess();
}

int CRecordSettings::GetDiskFreeSpace(char *path)
{
    tarvik::VolumeSpace space;
    if (!path || !tarvik::recordVolumeSpace(QString::fromLocal8Bit(path), &space))
        return -1;
    const int gibibytes = int(space.free >> 30);
    qCDebug(lcRecord) << "free space = " << gibibytes;
    return gibibytes;
}

void CRecordSettings::onSaveSucess()
{
    FancyMessageBox::showMessage(tr("Success!"));
}

void CRecordSettings::onSaveError(QString text)
{
    FancyMessageBox::showMessage(text);
}

void CRecordSettings::onEnableAllWindow(bool enable)
{
    if (!enable) {
        setEnabled(false);
        emit showLoading();
        return;
    }
    if (m_bRunning) {
        // The run has sent its last word; its thread is returning.
        m_pThread->wait();
        m_bRunning = false;
        if (m_bRefreshPending) {
            m_bRefreshPending = false;
            refresh();
        }
        if (m_nMode == 1) {
            onCurrentWindow(ui->comboBoxWindow->currentIndex());
            updateSettings();
            if (m_bRunOk) {
                ui->m_ckbEnable->setChecked(false);
                ui->m_teStart->setTime(QTime(0, 0, 0));
                ui->m_teEnd->setTime(QTime(23, 59, 59));
            }
        }
    }
    setEnabled(true);
    emit hideLoading();
}
