/*
 * Shows the record plan's disk settings and writes them back to CMainIni. On show, getDiskInfo
 * rebuilds m_disks from the volumes and showDiskInfo then fills the fields from the settings and
 * the table from m_disks, so edits that were not saved are replaced. Save checks the fields,
 * compares the reserve with m_disks and then stores all settings together. Which disks are chosen
 * is held by the tick boxes of the table model until then.
 */
#include "CRecordPlanDiskSetWidget.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardItemModel>
#include <cstring>

#include "core/CMainIni.h"
#include "core/TextField.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CRecordPlanDiskSetWidget.h"

namespace {

QStandardItem *shownNumber(unsigned long long value)
{
    auto *item = new QStandardItem(QString::number(value));
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

} // namespace

// The static is handed out by reference, so assigning to the result changes the query for later
// getDiskInfo calls of all these widgets in the process.
CRecordPlanDiskSetWidget::SpaceQuery &CRecordPlanDiskSetWidget::spaceQuery()
{
    static SpaceQuery query = &tarvik::recordVolumeSpace;
    return query;
}

CRecordPlanDiskSetWidget::CRecordPlanDiskSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CRecordPlanDiskSetWidget)
    , m_pModel(new QStandardItemModel(0, 6, this))
{
    ui->setupUi(this);
    m_pModel->setHorizontalHeaderLabels({QString(), tr("Disk No."), tr("Total Capacity(GB)"), tr("Used Capacity(GB)"),
                                         tr("Remaining Capacity(GB)"), tr("Remaining Percentage(%)")});
    ui->tableViewDisk->setModel(m_pModel);
    const int widths[6] = {30, 70, 180, 180, 180, 180};
    for (int column = 0; column < 6; ++column)
        ui->tableViewDisk->setColumnWidth(column, widths[column]);
    ui->tableViewDisk->horizontalHeader()->setStretchLastSection(true);
    ui->tableViewDisk->verticalHeader()->hide();
    ui->tableViewDisk->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableViewDisk->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tableViewDisk->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    ui->tableViewDisk->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    ui->toolButtonOK->setObjectName(QStringLiteral("CommonToolButton"));
    connect(ui->toolButtonOK, &QToolButton::clicked, this, &CRecordPlanDiskSetWidget::onBtnSave);
    // The label texts exist only after setupUi, so the fields are registered here and not where
    // m_numbers is constructed.
    m_numbers.add(ui->lineEditDiskReserveSpace, ui->labelDiskReserveSpace->text());
    m_numbers.add(ui->lineEditPackageTime, ui->labelPackageTime->text());
    m_numbers.add(ui->lineEditAlarmRecordTime, ui->labelAlarmRecordTime->text());
}

CRecordPlanDiskSetWidget::~CRecordPlanDiskSetWidget()
{
    delete ui;
}

void CRecordPlanDiskSetWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->type() == QEvent::Show) {
        getDiskInfo();
        showDiskInfo();
    }
}

// The record disks are the mounted volumes under the Record Settings page's volume root.
void CRecordPlanDiskSetWidget::getDiskInfo()
{
    m_disks.clear();
    for (const QString &name : tarvik::recordVolumeNames()) {
        tarvik::VolumeSpace space;
        // A volume without a name or whose size query fails is left out of the list.
        if (name.isEmpty() || !spaceQuery()(tarvik::recordDiskPath(name), &space))
            continue;
        tagTulmo_DiskInfo disk;
        // Clears the name field and the unused bytes too, so no stack contents stay in the record.
        std::memset(&disk, 0, sizeof disk);
        disk.flags = space.readOnly ? 1 : 0;
        tarvik::copyTextField(disk.name, name.toLocal8Bit());
        // A shift by 30 divides bytes by 1073741824 and drops the fraction: 1.9 GB is kept as 1,
        // and a volume below 1 GB gets total 0, which showDiskInfo skips.
        disk.total = space.total >> 30;
        disk.used = space.used >> 30;
        disk.remaining = space.free >> 30;
        m_disks.append(disk);
    }
}

// Removing the rows keeps the column headers; clear() on the model would drop them as well.
void CRecordPlanDiskSetWidget::removeAllDiskInfo()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
}

// Compares whole entries of the comma-separated setting: with "1,12" stored, "12" is found but "2"
// is not.
bool CRecordPlanDiskSetWidget::IsDiskUsed(const QString &name) const
{
    return CMainIni::GetRecordPlanDiskNo().split(QLatin1Char(',')).contains(name, Qt::CaseSensitive);
}

void CRecordPlanDiskSetWidget::showDiskInfo()
{
    removeAllDiskInfo();
    ui->lineEditDiskReserveSpace->setValue(CMainIni::GetRecordPlanDiskReserveSpace());
    ui->lineEditPackageTime->setRange(10, 60);
    ui->lineEditPackageTime->setValue(CMainIni::GetRecordPlanFilePacketTime());
    ui->checkBoxOverwrite->setChecked(CMainIni::GetRecordPlanOverWrite());
    ui->lineEditAlarmRecordTime->setRange(10, 120);
    ui->lineEditAlarmRecordTime->setValue(CMainIni::GetRecordPlanAlarmRecordDelayTime());
    for (const tagTulmo_DiskInfo &disk : qAsConst(m_disks)) {
        // Guards the percentage below against division by zero.
        if (disk.total == 0)
            continue;
        const QString name = tarvik::fieldText(disk.name);
        auto *check = new QStandardItem;
        check->setTextAlignment(Qt::AlignCenter);
        check->setEditable(false);
        check->setCheckable(true);
        check->setCheckState(Qt::Unchecked);
        // A read-only disk stays unticked even if the settings name it, so the next Save drops it
        // from the stored list.
        if (disk.flags & 1)
            check->setEnabled(false);
        else if (IsDiskUsed(name))
            check->setCheckState(Qt::Checked);
        auto *nameItem = new QStandardItem(name);
        nameItem->setTextAlignment(Qt::AlignCenter);
        nameItem->setEditable(false);
        // getSelectDiskInfo relies on this column order: tick box in 0, name in 1. The percentage
        // is rounded down: 250 of 931 GB gives 25000 / 931 = 26.
        m_pModel->appendRow({check, nameItem, shownNumber(disk.total), shownNumber(disk.used),
                             shownNumber(disk.remaining), shownNumber(disk.remaining * 100 / disk.total)});
    }
}

// Joins the ticked names with commas, the form IsDiskUsed splits again; no ticked row gives an
// empty string.
QString CRecordPlanDiskSetWidget::getSelectDiskInfo() const
{
    QStringList names;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (m_pModel->item(row, 0)->checkState() == Qt::Checked)
            names << m_pModel->item(row, 1)->text();
    }
    return names.join(QLatin1Char(','));
}

// Nothing is stored until all checks have passed, so a refused or cancelled Save leaves the
// settings as they were.
void CRecordPlanDiskSetWidget::onBtnSave()
{
    if (!m_numbers.check())
        return;
    const int packet = ui->lineEditPackageTime->value();
    // The limits match the field ranges set in showDiskInfo; 10 and 60 themselves pass.
    if (packet < 10 || packet > 60) {
        FancyMessageBox::showMessage(tr("The packet time must be more than 10 and less than 60 minutes"));
        return;
    }
    const int delay = ui->lineEditAlarmRecordTime->value();
    if (delay < 10 || delay > 120) {
        FancyMessageBox::showMessage(tr("The alarm record delay time must be more than 10 and less than 120 seconds"));
        return;
    }
    const int reserve = ui->lineEditDiskReserveSpace->value();
    int tooSmall = 0;
    for (const tagTulmo_DiskInfo &disk : qAsConst(m_disks)) {
        // qMax keeps a negative reserve from turning into a huge unsigned number. A disk with
        // exactly the reserve left counts as too small: 50 GB remaining against a reserve of 50.
        if (disk.remaining <= static_cast<unsigned long long>(qMax(reserve, 0)))
            ++tooSmall;
    }
    // One disk with more room than the reserve is enough to skip the question. An empty disk list
    // also asks, as 0 equals 0.
    if (tooSmall == m_disks.size()) {
        const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                                 tr("The space is more than every disk space!Sure to Save?"),
                                                 tr("Yes"), tr("No"), QString(), 0, -1);
        // Answer 0 is the first button, Yes; any other result ends the Save.
        if (answer != 0)
            return;
    }
    CMainIni::SetRecordPlanDiskReserveSpace(reserve);
    CMainIni::SetRecordPlanFilePacketTime(packet);
    CMainIni::SetRecordPlanOverWrite(ui->checkBoxOverwrite->isChecked());
    CMainIni::SetRecordPlanAlarmRecordDelayTime(delay);
    CMainIni::SetRecordPlanDiskNo(getSelectDiskInfo());
    FancyMessageBox::showMessage(tr("Save Success"));
}
