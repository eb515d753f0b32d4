#include "CDiskConfig.h"

#include <QApplication>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <cstdio>
#include <cstring>
#include <limits>

#include "CDiskPartitionWidget.h"
#include "core/LogCategories.h"
#include "facade/CGlobalLogic.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CDiskConfig.h"

namespace {

constexpr int kDiskType = 36;
constexpr int kMaxDisks = 8;
constexpr int kMaxPartitions = 4;
constexpr int kPositionRole = Qt::UserRole + 1;
constexpr int kPartitionRole = Qt::UserRole + 2;
constexpr int kSnapshotUse = 4;
constexpr int kReadOnlyUse = 1;
constexpr int kColumns = 7;
const int kStartWidths[kColumns] = {60, 80, 80, 70, 70, 130, 130};

struct UseName
{
    int use;
    const char *text;
};
const UseName kUseNames[] = {
    {0, QT_TRANSLATE_NOOP("CDiskConfig", "Read/Wirte")},
    {1, QT_TRANSLATE_NOOP("CDiskConfig", "Read Only")},
    {3, QT_TRANSLATE_NOOP("CDiskConfig", "Redundant")},
    {4, QT_TRANSLATE_NOOP("CDiskConfig", "Snapshot")},
};

QString useText(int use)
{
    for (const UseName &row : kUseNames) {
        if (row.use == use)
            return CDiskConfig::tr(row.text);
    }
    return CDiskConfig::tr("Unknow");
}

int diskCount(const STORAGEDEVICEINFO_CONFIG &r)
{
    return qBound(0, r.diskCount, kMaxDisks);
}

int partitionCount(const Tulmo_DiskEntry &disk)
{
    return qBound(0, disk.partitionCount, kMaxPartitions);
}

int clampToInt(qint64 value)
{
    return int(qBound<qint64>(std::numeric_limits<int>::min(), value, std::numeric_limits<int>::max()));
}

QStandardItem *cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

const char *const kFormatQuestion = QT_TRANSLATE_NOOP(
    "CDiskConfig",
    "This Operation Will Clear All Video Record In the Storage Equipment, Click OK to Continue, Click Cancel to Suspend");
const char *const kExecuteQuestion = QT_TRANSLATE_NOOP("CDiskConfig", "Are You Sure to Execute?");

} // namespace

CDiskConfig::CDiskConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CDiskConfig)
    , m_pModel(new QStandardItemModel(0, kColumns, this))
{
    init(kDiskType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(STORAGEDEVICEINFO_CONFIG)));
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CDiskConfig"));

    m_pModel->setHorizontalHeaderLabels({tr("No."), tr("Type"), tr("Status"), tr("Total Size"), tr("Free Size"),
                                         tr("Record StartTime"), tr("Record EndTime")});
    QTableView *table = m_pUi->tableViewDisk;
    table->setModel(m_pModel);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->verticalHeader()->hide();
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    for (int column = 0; column < kColumns; ++column)
        table->setColumnWidth(column, kStartWidths[column]);

    const QList<QToolButton *> buttons{m_pUi->toolButtonRWDisk,     m_pUi->toolButtonSnapshotDisk,
                                       m_pUi->toolButtonReadOnlyDisk, m_pUi->toolButtonRedundantDisk,
                                       m_pUi->toolButtonFormat,     m_pUi->toolButtonRecover,
                                       m_pUi->toolButtonPartition,  m_pUi->toolButtonCancel};
    for (QToolButton *button : buttons)
        button->setObjectName(QStringLiteral("NormalControlButton"));

    connect(table, &QTableView::clicked, this, &CDiskConfig::onClickedTableViewDisk);
    connect(m_pUi->toolButtonRWDisk, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnReadWriteDisk);
    connect(m_pUi->toolButtonSnapshotDisk, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnSnapshotDisk);
    connect(m_pUi->toolButtonReadOnlyDisk, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnReadOnlyDisk);
    connect(m_pUi->toolButtonRedundantDisk, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnRedundantDisk);
    connect(m_pUi->toolButtonFormat, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnFormatDisk);
    connect(m_pUi->toolButtonRecover, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnRecoverDisk);
    connect(m_pUi->toolButtonPartition, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnPartitionDisk);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CDiskConfig::returnToMainPanel);
}

CDiskConfig::~CDiskConfig()
{
    delete m_pUi;
}

QString CDiskConfig::sizeText(qint64 megabytes)
{
    if (megabytes <= 1023)
        return QStringLiteral("%1MB").arg(megabytes);
    return QString::asprintf("%0.2fGB", double(megabytes) / 1024.0);
}

QString CDiskConfig::timeText(const Tulmo_TimeEntry &entry)
{
    const QDate date(entry.year, entry.month, entry.day);
    const QTime time(entry.hour, entry.minute, entry.second);
    if (date.isValid() && time.isValid())
        return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm:ss"));
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", entry.year, entry.month, entry.day, entry.hour,
                             entry.minute, entry.second);
}

void CDiskConfig::partitionPresets(const Tulmo_DiskEntry &disk, int *recordMB, int *pictureMB)
{
    qint64 record = 0;
    int picture = 0;
    for (int p = 0; p < partitionCount(disk); ++p) {
        const Tulmo_DiskPartition &partition = disk.partitions[p];
        if (partition.use == kSnapshotUse)
            picture = partition.totalMB;
        else
            record += partition.totalMB;
    }
    *recordMB = clampToInt(record);
    *pictureMB = picture;
}

void CDiskConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kDiskType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "Update StorageInfo";
    onEnableAllControl(nResult != 0);

    const STORAGEDEVICEINFO_CONFIG r = *m_pRecord;
    m_pModel->removeRows(0, m_pModel->rowCount());
    QList<QStandardItem *> summary{cell(tr("All")), cell(QStringLiteral("--")), cell(QString()), cell(QString()),
                                   cell(QString()), cell(QString()), cell(QString())};
    summary[0]->setData(-1, kPositionRole);
    summary[0]->setData(-1, kPartitionRole);
    m_pModel->appendRow(summary);

    qint64 total = 0;
    qint64 free = 0;
    for (int d = 0; d < diskCount(r); ++d) {
        const Tulmo_DiskEntry &disk = r.disks[d];
        for (int p = 0; p < partitionCount(disk); ++p) {
            const Tulmo_DiskPartition &partition = disk.partitions[p];
            if (partition.use > kSnapshotUse)
                continue;
            QList<QStandardItem *> row{cell(QStringLiteral("%1-%2").arg(qint64(disk.number) + 1).arg(p + 1)),
                                       cell(useText(partition.use)),
                                       cell(partition.state == 0 ? tr("Normal") : tr("Error")),
                                       cell(sizeText(partition.totalMB)),
                                       cell(sizeText(partition.freeMB)),
                                       cell(timeText(partition.recordStart)),
                                       cell(timeText(partition.recordEnd))};
            row[0]->setData(d, kPositionRole);
            row[0]->setData(p, kPartitionRole);
            m_pModel->appendRow(row);
            total += partition.totalMB;
            free += partition.freeMB;
        }
    }
    summary[3]->setText(sizeText(total));
    summary[4]->setText(sizeText(free));
    clearSelection();

    m_pUi->toolButtonSnapshotDisk->setVisible((r.snapSupported & 1) != 0);
    const bool operations = (r.diskOperationsSupported & 1) != 0;
    for (QToolButton *button : {m_pUi->toolButtonRWDisk, m_pUi->toolButtonSnapshotDisk, m_pUi->toolButtonReadOnlyDisk,
                                m_pUi->toolButtonRedundantDisk, m_pUi->toolButtonFormat, m_pUi->toolButtonRecover,
                                m_pUi->toolButtonPartition})
        button->setEnabled(operations);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CDiskConfig::onSaveConfig()
{
    CConfigPageBase::onSaveConfig();
}

void CDiskConfig::clearSelection()
{
    m_nSelectedDisk = -1;
    m_nSelectedPartition = -1;
    m_nSelectedPosition = -1;
}

bool CDiskConfig::hasSelection() const
{
    return m_nSelectedDisk != -1 && m_nSelectedPartition != -1 && m_nSelectedPosition != -1;
}

void CDiskConfig::onClickedTableViewDisk(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QModelIndex first = index.sibling(index.row(), 0);
    const QString text = first.data(Qt::DisplayRole).toString();
    clearSelection();
    int disk = 0;
    int partition = 0;
    if (text.isEmpty() || std::sscanf(text.toLatin1().constData(), "%d-%d", &disk, &partition) != 2 || disk < 1
        || partition < 1)
        return;
    m_nSelectedDisk = disk - 1;
    m_nSelectedPartition = partition - 1;
    m_nSelectedPosition = first.data(kPositionRole).toInt();
}

bool CDiskConfig::askToExecute(const QString &question) const
{
    return CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), question, tr("Yes"), tr("No"), QString(),
                                 0, -1)
        == 0;
}

Tulmo_DiskControl &CDiskConfig::freshControl(int operation, int diskPosition)
{
    Tulmo_DiskControl &control = m_pRecord->control;
    std::memset(&control, 0, sizeof(control));
    control.operation = operation;
    control.disk = diskPosition;
    return control;
}

void CDiskConfig::runOperation(int operation, int newUse, const char *question)
{
    if (!hasSelection()) {
        FancyMessageBox::showMessage(tr("Please select a storage!"));
        return;
    }
    if (!askToExecute(tr(question)))
        return;
    // The table may have been read again while the question was open.
    if (!hasSelection()) {
        FancyMessageBox::showMessage(tr("Please select a storage!"));
        return;
    }

    Tulmo_DiskControl &control = freshControl(operation, m_nSelectedPosition);
    control.partition = m_nSelectedPartition;
    control.newUse = newUse;
    if (operation == Tulmo_Disk_Format)
        FancyMessageBox::showMessage(tr("During formatting, please be patient and do not perform other operations"));
    onSaveConfig();
}

void CDiskConfig::onClickedBtnReadWriteDisk()
{
    runOperation(Tulmo_Disk_SetUse, 0,
                 QT_TR_NOOP("This Operation will Set the Storage Equipment As Work Disk ,can be read or written"));
}

void CDiskConfig::onClickedBtnSnapshotDisk()
{
    runOperation(Tulmo_Disk_SetUse, kSnapshotUse,
                 QT_TR_NOOP("This Operation will Set the Storage Equipment As Snapshot Disk, and Store Snapshot Only, "
                            "Are You Sure to Execute?"));
}

void CDiskConfig::onClickedBtnReadOnlyDisk()
{
    runOperation(Tulmo_Disk_SetUse, kReadOnlyUse,
                 QT_TR_NOOP("This Operation will Set the Storage Equipment Read Only, All the Video Record will not be "
                            "Covered, Are You Sure to Execute?"));
}

void CDiskConfig::onClickedBtnRedundantDisk()
{
    runOperation(Tulmo_Disk_SetUse, 3,
                 QT_TR_NOOP("This Operation will Set the Storage Equipment As Redundant Disk, and Store Redundancy "
                            "Only, Are You Sure to Execute?"));
}

void CDiskConfig::onClickedBtnFormatDisk()
{
    runOperation(Tulmo_Disk_Format, 0, kFormatQuestion);
}

void CDiskConfig::onClickedBtnRecoverDisk()
{
    runOperation(Tulmo_Disk_Recover, 0, kExecuteQuestion);
}

void CDiskConfig::onClickedBtnPartitionDisk()
{
    if (!hasSelection() || m_nSelectedPosition < 0 || m_nSelectedPosition >= diskCount(*m_pRecord)) {
        FancyMessageBox::showMessage(tr("Please select a storage!"));
        return;
    }
    const int position = m_nSelectedPosition;
    const Tulmo_DiskEntry &disk = m_pRecord->disks[position];
    bool readOnly = m_nSelectedPartition < kMaxPartitions && disk.partitions[m_nSelectedPartition].use == kReadOnlyUse;
    for (int p = 0; p < partitionCount(disk); ++p)
        readOnly = readOnly || disk.partitions[p].use == kReadOnlyUse;
    if (readOnly) {
        FancyMessageBox::showMessage(tr("Just read the disk can not be partitioned"));
        return;
    }

    CDiskPartitionWidget dialog(nullptr);
    partitionPresets(disk, &dialog.nRecordPartitionSize, &dialog.nPicturePartitionSize);
    dialog.nDiskSize = clampToInt(qint64(dialog.nRecordPartitionSize) + dialog.nPicturePartitionSize);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!askToExecute(tr(kExecuteQuestion)))
        return;
    // The table may have been read again while the dialog or the question was open.
    if (m_nSelectedPosition != position) {
        FancyMessageBox::showMessage(tr("Please select a storage!"));
        return;
    }
    Tulmo_DiskControl &control = freshControl(Tulmo_Disk_Partition, position);
    control.recordSizeMB = dialog.nRecordPartitionSize;
    control.pictureSizeMB = dialog.nPicturePartitionSize;
    onSaveConfig();
}

void CDiskConfig::onUpdateSaveOpertionStorageInfoResult(long lDeviceID, int, int nConfigType, int nResult)
{
    if (lDeviceID != _commonInfo.lDeviceID || nConfigType != kDiskType)
        return;
    // 0 is the device's unknown error, not a success.
    if (nResult > 0) {
        FancyMessageBox::showMessage(tr("Save success"));
        emit getConfigByRefush(nConfigType, recordBuffer(), recordLength());
    } else if (nResult == Tulmo_SuccessAfterReboot) {
        const int operation = m_pRecord->control.operation;
        if (operation == Tulmo_Disk_Partition)
            FancyMessageBox::showMessage(tr("Partition success,Need to reboot!"));
        else if (operation == Tulmo_Disk_Format)
            FancyMessageBox::showMessage(tr("Format has finished!"));
        else
            FancyMessageBox::showMessage(tr("Save success!"));
        CGlobalLogic::Instance()->rebootDevice(lDeviceID);
    } else if (nResult == Tulmo_Err_NoPower) {
        FancyMessageBox::showMessage(tr("No power"));
    } else if (nResult == Tulmo_Err_Timeout) {
        FancyMessageBox::showMessage(tr("Timeout"));
    } else {
        FancyMessageBox::showMessage(tr("Save config failed!"));
    }
}

void CDiskConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonCancel);
}

void CDiskConfig::resizeEvent(QResizeEvent *event)
{
    const int w = m_pUi->tableViewDisk->width();
    QTableView *table = m_pUi->tableViewDisk;
    for (int column = 0; column < 5; ++column)
        table->setColumnWidth(column, w / 10);
    table->setColumnWidth(5, w / 4);
    table->setColumnWidth(6, w - 5 * (w / 10) - w / 4 - 2);
    CConfigPageBase::resizeEvent(event);
}
