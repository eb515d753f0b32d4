#include "CPlaybackRecordList.h"

#include "CDownloadByTimeDialog.h"
#include "CDownloadByTimeFinishedDialog.h"
#include "RecordFields.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "widgets/CItemOperationWidget.h"
#include "widgets/CItemProcessbarDelegate.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "core/LogCategories.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <cstring>

namespace {

struct ColumnSpec
{
    const char *header;
    int initialWidth;
    int share; // thirtieths of the table width after a resize
};

const ColumnSpec kColumns[] = {
    {QT_TRANSLATE_NOOP("CPlaybackRecordList", "Device Name"), 120, 4},
    {QT_TRANSLATE_NOOP("CPlaybackRecordList", "Channel Name"), 120, 4},
    {QT_TRANSLATE_NOOP("CPlaybackRecordList", "Record Type"), 120, 4},
    {QT_TRANSLATE_NOOP("CPlaybackRecordList", "Begin Time"), 150, 5},
    {QT_TRANSLATE_NOOP("CPlaybackRecordList", "End Time"), 150, 5},
    {QT_TRANSLATE_NOOP("CPlaybackRecordList", "Record Length"), 120, 4},
    {QT_TRANSLATE_NOOP("CPlaybackRecordList", "Operation"), 25, 3},
};

constexpr int kRowHeight = 20;
constexpr int kTimeDownloadSteps = 16;
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd,hh:mm:ss");

QString iconPath(const char *name) { return CStyleManager::styleDir() + QLatin1String(name); }

void setLook(QAbstractButton *button, const char *icon, const QString &tip)
{
    if (!button)
        return;
    button->setIcon(QIcon(iconPath(icon)));
    button->setToolTip(tip);
}

} // namespace

CPlaybackRecordList::CPlaybackRecordList(int windowBaseIndex, QWidget *parent)
    : CPlaybackRecordBase(windowBaseIndex, parent)
    , m_model(new QStandardItemModel(0, int(std::size(kColumns)), this))
    , m_table(new QTableView(this))
    , m_downloadButtons(new QButtonGroup(this))
    , m_timeDownloadButtons(new QButtonGroup(this))
{
    // Lists of records travel in this panel's signals, queued or spied on.
    qRegisterMetaType<QList<Tulmo_RecordInfo>>("QList<Tulmo_RecordInfo>");
    for (const char *name : playback::kRecordTypeNames)
        m_typeNames.append(tr(name));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_table, 0, 0);

    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_model->setHorizontalHeaderItem(c, new QStandardItem(tr(kColumns[c].header)));
    m_table->setModel(m_model);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setMinimumSectionSize(kRowHeight);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setSortIndicatorShown(true);
    m_table->horizontalHeader()->setSortIndicator(ChannelColumn, Qt::AscendingOrder);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    m_table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    m_table->setItemDelegateForColumn(LengthColumn, new CItemProcessbarDelegate(m_table));
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_table->setColumnWidth(c, kColumns[c].initialWidth);

    CGlobalLogic *facade = CGlobalLogic::Instance();
    connect(facade, &CGlobalLogic::updateDownloadFilesPos, this, &CPlaybackRecordList::onUpdateDownloadFilesPos);
    connect(facade, &CGlobalLogic::updateDownloadFileState, this, &CPlaybackRecordList::onUpdateDownloadFileState);
    connect(facade, &CGlobalLogic::downloadByTimePosChanged, this,
            &CPlaybackRecordList::onDownloadByTimePosChanged);
    connect(facade, &CGlobalLogic::downloadByTimeState, this, &CPlaybackRecordList::onDownloadByTimeState);
    connect(m_table, &QTableView::doubleClicked, this, &CPlaybackRecordList::onDoubleClickedRow);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, m_table,
            [this](int column) { m_table->sortByColumn(column, m_table->horizontalHeader()->sortIndicatorOrder()); });
    // Button ids name rows, not row numbers, so a sorted table still finds the right row.
    connect(m_downloadButtons, &QButtonGroup::idClicked, this,
            [this](int id) { onOpenFile(rowOfId(id)); });
    connect(m_timeDownloadButtons, &QButtonGroup::idClicked, this,
            [this](int id) { onTimeDownloadBtnClicked(rowOfId(id)); });
}

QStandardItem *CPlaybackRecordList::rowItem(int row) const { return m_model->item(row, NameColumn); }

int CPlaybackRecordList::rowOfId(int id) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (rowItem(row) && rowItem(row)->data(RowIdRole).toInt() == id)
            return row;
    }
    return -1;
}

QToolButton *CPlaybackRecordList::downloadButton(int row) const
{
    QStandardItem *item = rowItem(row);
    return item ? qobject_cast<QToolButton *>(m_downloadButtons->button(item->data(RowIdRole).toInt())) : nullptr;
}

QToolButton *CPlaybackRecordList::timeDownloadButton(int row) const
{
    QStandardItem *item = rowItem(row);
    return item ? qobject_cast<QToolButton *>(m_timeDownloadButtons->button(item->data(RowIdRole).toInt()))
                : nullptr;
}

QString CPlaybackRecordList::GetChannelName(long device, int channel)
{
    return CModelManager::Instance()->GetChannelNameByIDAndChannelNo(device, channel);
}

QString CPlaybackRecordList::typeName(int type) const
{
    if (type < 0 || type >= playback::kRecordTypeCount)
        type = 0;
    if (type == 2 && m_recordSource == 0)
        return tr("Smart alert");
    return m_typeNames.at(type);
}

QString CPlaybackRecordList::lengthAndSizeText(int type, qint64 seconds, quint32 sizeKb)
{
    const double s = sizeKb;
    QString size;
    if (s > 1048576)
        size = QString::asprintf("%0.1fGB", s / 1048576);
    else if (s > 1024)
        size = QString::asprintf("%0.1fMB", s / 1024);
    else if (sizeKb != 0)
        size = QStringLiteral("%1KB").arg(sizeKb);
    if (type >= playback::kFirstPictureType)
        return size;

    QString length;
    if (seconds >= 3600)
        length = QString::number(seconds / 3600) + tr("Hours") + QString::number(seconds / 60 % 60) + tr("Minutes");
    else if (seconds >= 60)
        length = QString::number(seconds / 60) + tr("Minutes");
    else
        length = QString::number(seconds) + tr("Seconds");
    return length + QLatin1Char(' ') + size;
}

void CPlaybackRecordList::onRecordSearched(long device, long channel, Tulmo_RecordInfo record, int result)
{
    Tulmo_DeviceInfo info{};
    if (CGlobalLogic::Instance()->getDeviceInfo(device, &info) <= 0)
        info = Tulmo_DeviceInfo{};
    const QString deviceName = playback::deviceName(info);

    if (result < 0) {
        QString text;
        if (result == -25)
            text = tr("Function does not support");
        else if (result == -1)
            text = deviceName + tr("channel:") + QString::number(channel + 1)
                + (m_searchRecordType > 6 ? tr("no record picture") : tr("no record file"));
        else // the device's refusal ("No power" without the channel's replay right), a time-out, ...
            text = deviceName + tr("channel:") + QString::number(channel + 1) + QLatin1Char(',')
                + CGlobalLogic::parseError(result);
        if (info.vendor == 2)
            text = tr("Function does not support");
        FancyMessageBox::showMessage(text);
        return;
    }

    const int type = record.recordType;
    const QDateTime begin = playback::recordBegin(record);
    const QDateTime end = playback::recordEnd(record);
    QList<QStandardItem *> items;
    auto *name = new QStandardItem(deviceName);
    name->setCheckable(true);
    name->setCheckState(Qt::Unchecked);
    items << name << new QStandardItem(GetChannelName(device, record.channel)) << new QStandardItem(typeName(type))
          << new QStandardItem(begin.toString(kTimeFormat)) << new QStandardItem(end.toString(kTimeFormat));
    for (QStandardItem *item : qAsConst(items))
        item->setTextAlignment(Qt::AlignCenter);
    auto *length = new QStandardItem(
        lengthAndSizeText(type, qint64(record.endTime) - qint64(record.beginTime), quint32(record.fileSize)));
    length->setTextAlignment(Qt::AlignHCenter);
    length->setEditable(false);
    items << length;

    const int id = m_nextRowId++;
    name->setData(0, ProgressRole);
    name->setData(record.reserved12, AfterChannelRole);
    name->setData(qint64(record.deviceId), DeviceRole);
    name->setData(record.channel, ChannelRole);
    name->setData(type, TypeRole);
    name->setData(qint64(record.beginTime), BeginRole);
    name->setData(qint64(record.endTime), EndRole);
    name->setData(record.fileSize, SizeRole);
    name->setData(m_recordSource, SourceRole);
    name->setData(playback::recordFileName(record), FileNameRole);
    name->setData(-1, FileStateRole);
    name->setData(record.reserved36, AfterSizeRole);
    name->setData(id, RowIdRole);
    m_model->appendRow(items);
    const int row = m_model->rowCount() - 1;
    m_table->setRowHeight(row, kRowHeight);

    auto *cell = new CItemOperationWidget;
    auto addButton = [&](QButtonGroup *group, const char *icon, const QString &tip) {
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("EditDeviceButton"));
        button->setFixedSize(18, 18);
        button->setIconSize(QSize(18, 18));
        setLook(button, icon, tip);
        group->addButton(button, id);
        cell->appendSubWidget(button, row);
    };
    if (record.source == 0) {
        if (type != 2)
            addButton(m_downloadButtons, "/icons/flag.png", tr("Go to File"));
    } else {
        addButton(m_downloadButtons, "/icons/download.png", tr("Download"));
        if (record.fileSize != 0 && type < playback::kFirstPictureType)
            addButton(m_timeDownloadButtons, "/icons/TimeDownload.png", tr("Time Download"));
    }
    m_table->setIndexWidget(m_model->index(row, OperationColumn), cell);
}

void CPlaybackRecordList::onClearRecordList()
{
    m_queue.clear();
    m_model->removeRows(0, m_model->rowCount());
}

void CPlaybackRecordList::onIsDownloading(bool &downloading)
{
    downloading = false;
    for (int row = m_model->rowCount() - 1; row >= 0; --row) {
        QStandardItem *item = rowItem(row);
        if (item && (item->data(FileStateRole).toInt() == 1 || item->data(SpanStateRole).toInt() == 1)) {
            downloading = true;
            return;
        }
    }
}

void CPlaybackRecordList::onRecordTypeSearch(int type) { m_searchRecordType = type; }

void CPlaybackRecordList::onGetRecordSource(int tab)
{
    if (tab < 0)
        return;
    m_recordSource = tab == 0 ? 1 : 0;
}

void CPlaybackRecordList::GetRecordInfoFromRecordModel(QStandardItem *item, Tulmo_RecordInfo *record)
{
    if (!item || !record)
        return;
    std::memset(record, 0, sizeof *record);
    record->deviceId = item->data(DeviceRole).toLongLong();
    record->channel = item->data(ChannelRole).toInt();
    record->reserved12 = item->data(AfterChannelRole).toInt();
    record->source = item->data(SourceRole).toInt();
    record->recordType = item->data(TypeRole).toInt();
    record->fileSize = item->data(SizeRole).toInt();
    record->reserved36 = item->data(AfterSizeRole).toInt();
    const QByteArray name = item->data(FileNameRole).toString().toLocal8Bit();
    std::memcpy(record->fileName, name.constData(), size_t(qMin(name.size(), playback::kFileNameBytes)));
    record->beginTime = item->data(BeginRole).toLongLong();
    record->endTime = item->data(EndRole).toLongLong();
}

int CPlaybackRecordList::FindRecordStandardItem(long device, int channel, QString fileName, QStandardItem **item)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *candidate = rowItem(row);
        if (candidate && candidate->data(DeviceRole).toLongLong() == qint64(device)
            && candidate->data(ChannelRole).toInt() == channel
            && candidate->data(FileNameRole).toString() == fileName) {
            if (item)
                *item = candidate;
            return row;
        }
    }
    return -1;
}

void CPlaybackRecordList::onDoubleClickedRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    Tulmo_RecordInfo record;
    GetRecordInfoFromRecordModel(rowItem(index.row()), &record);
    qCDebug(lcPlayback) << "begin:" << playback::recordBegin(record) << "end:" << playback::recordEnd(record);
    if (record.recordType == 2)
        emit playAlarmRecord(record);
    else if (record.recordType < playback::kFirstPictureType)
        emit playRecords({record});
    else
        FancyMessageBox::showMessage(tr("Picture Type Not Support"));
}

void CPlaybackRecordList::setRowData(int row, int role, const QVariant &value)
{
    if (QStandardItem *item = rowItem(row))
        item->setData(value, role);
}

void CPlaybackRecordList::setProgress(int row, int position)
{
    setRowData(row, ProgressRole, position);
    if (QStandardItem *length = m_model->item(row, LengthColumn))
        length->setData(position, ProgressRole);
    m_table->viewport()->update();
}

void CPlaybackRecordList::setDownloadLook(int row, bool cancel)
{
    if (cancel)
        setLook(downloadButton(row), "/icons/delete.png", tr("Cancel Download"));
    else
        setLook(downloadButton(row), "/icons/download.png", tr("Download"));
}

void CPlaybackRecordList::setFinishedLook(int row) { setLook(downloadButton(row), "/icons/flag.png", tr("Go to File")); }

void CPlaybackRecordList::openFolder(const QString &folder, const QString &fileFolder)
{
    // A URL, never a command line: the path cannot turn into options of any program.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    CMessageBox::information(QApplication::activeWindow(), tr("Prompt"),
                             tr("No file manager could be started. The file is in:\n%1")
                                 .arg(QDir::toNativeSeparators(fileFolder.isEmpty() ? folder : fileFolder)),
                             tr("OK"));
}

bool CPlaybackRecordList::queued(int row) const
{
    return m_queue.contains(QPersistentModelIndex(m_model->index(row, NameColumn)));
}

void CPlaybackRecordList::enqueue(int row)
{
    setRowData(row, FileStateRole, 1);
    setDownloadLook(row, true);
    m_queue.append(QPersistentModelIndex(m_model->index(row, NameColumn)));
}

void CPlaybackRecordList::dequeue(int row) { m_queue.removeAll(QPersistentModelIndex(m_model->index(row, NameColumn))); }

void CPlaybackRecordList::clearRunningKey()
{
    m_runningDevice = -1;
    m_runningChannel = -1;
    m_runningFile.clear();
}

bool CPlaybackRecordList::isRunningKey(qint64 device, int channel, const QString &fileName) const
{
    return m_runningDevice == device && m_runningChannel == channel && m_runningFile == fileName;
}

void CPlaybackRecordList::sayDownloadFailed(int result)
{
    FancyMessageBox::showMessage(tr("Download Failed") + QLatin1Char(',') + CGlobalLogic::parseError(result));
}

bool CPlaybackRecordList::startFileDownload(int row, bool sayFailure)
{
    Tulmo_RecordInfo record;
    GetRecordInfoFromRecordModel(rowItem(row), &record);
    const int result = CGlobalLogic::Instance()->startDownloadRecordFile(&record);
    if (result <= 0) {
        if (sayFailure)
            sayDownloadFailed(result);
        return false;
    }
    setRowData(row, FileStateRole, 1);
    setDownloadLook(row, true);
    m_downloadRunning = true;
    m_runningDevice = record.deviceId;
    m_runningChannel = record.channel;
    m_runningFile = playback::recordFileName(record);
    return true;
}

void CPlaybackRecordList::onOpenFile(int row)
{
    QStandardItem *item = rowItem(row);
    if (!item)
        return;
    Tulmo_RecordInfo record;
    GetRecordInfoFromRecordModel(item, &record);
    if (record.source == 0) {
        const QString name = playback::recordFileName(record);
        const int slash = name.lastIndexOf(QLatin1Char('/'));
        openFolder(slash < 0 ? name : name.left(slash));
        return;
    }
    const int progress = item->data(ProgressRole).toInt();
    const int state = item->data(FileStateRole).toInt();
    auto confirmCancel = [] {
        return CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), tr("Sure to cancel download?"),
                                     tr("Yes"), tr("No"), QString(), 0, -1)
            == 0;
    };
    if (progress > 999) {
        openFolder(CGlobalLogic::Instance()->getDownloadPath());
    } else if (progress >= 1) {
        if (confirmCancel())
            CGlobalLogic::Instance()->stopDownloadRecordFile(item->data(HandleRole).toInt());
    } else if (state != -1) {
        if (!confirmCancel())
            return;
        item = rowItem(row); // the question ran an event loop
        if (!item)
            return;
        const bool wasQueued = queued(row);
        item->setData(-1, FileStateRole);
        setDownloadLook(row, false);
        if (!m_queue.isEmpty())
            dequeue(row);
        else
            m_downloadRunning = false;
        if (!wasQueued) {
            // Started but silent so far: stop it now if a report already told its handle,
            // else as soon as one does.
            if (item->data(HandleRole).isValid())
                CGlobalLogic::Instance()->stopDownloadRecordFile(item->data(HandleRole).toInt());
            else
                item->setData(true, CancelPendingRole);
        }
    } else if (m_downloadRunning) {
        enqueue(row);
    } else {
        startFileDownload(row, true);
    }
}

void CPlaybackRecordList::onDownloadBySelect()
{
    bool any = false;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = rowItem(row);
        if (!item || item->checkState() != Qt::Checked)
            continue;
        any = true;
        if (item->data(ProgressRole).toInt() >= 1 || item->data(FileStateRole).toInt() != -1)
            continue;
        if (!m_downloadRunning)
            startFileDownload(row, true);
        else if (!queued(row))
            enqueue(row);
    }
    if (!any)
        FancyMessageBox::showMessage(tr("Please select a record file!"));
}

void CPlaybackRecordList::onUpdateDownloadFilesPos(long device, int channel, int handle, char *fileName,
                                                   char *localPath, long position)
{
    Q_UNUSED(localPath)
    // Owned copy at once: the sender's buffer is reused by the next report.
    const QString name = fileName ? QString::fromLocal8Bit(fileName) : QString();
    QStandardItem *item = nullptr;
    const int row = FindRecordStandardItem(device, channel, name, &item);
    if (row < 0)
        return;
    item->setData(handle, HandleRole);
    if (item->data(CancelPendingRole).toBool()) {
        item->setData(QVariant(), CancelPendingRole);
        CGlobalLogic::Instance()->stopDownloadRecordFile(handle);
        return;
    }
    if (!m_model->item(row, LengthColumn) || item->data(FileStateRole).toInt() != 1)
        return;
    setProgress(row, int(position));
    if (position > 999) {
        item->setData(0, FileStateRole);
        setFinishedLook(row);
    }
}

void CPlaybackRecordList::advanceQueue()
{
    if (m_queue.isEmpty()) {
        m_downloadRunning = false;
        clearRunningKey();
        return;
    }
    for (int i = 0; i < m_queue.size(); ++i) {
        const int row = m_queue.at(i).row();
        if (startFileDownload(row, false)) {
            m_queue.removeAt(i);
            return;
        }
    }
    // None could start: nothing runs, so the next request must not wait behind them.
    m_downloadRunning = false;
    clearRunningKey();
}

void CPlaybackRecordList::onUpdateDownloadFileState(long device, int channel, const char *fileName, int state)
{
    const QString name = fileName ? QString::fromLocal8Bit(fileName) : QString();
    qCDebug(lcPlayback) << "download state" << device << name << state;
    QStandardItem *item = nullptr;
    const int row = FindRecordStandardItem(device, channel, name, &item);
    if (row < 0) {
        // Its row went with a new search; its end still frees the queue.
        if ((state == -1 || state == -2) && isRunningKey(device, channel, name)) {
            clearRunningKey();
            if (m_queue.isEmpty())
                m_downloadRunning = false;
            else
                advanceQueue();
        }
        return;
    }
    if (state == -1) {
        item->setData(-1, FileStateRole);
        setDownloadLook(row, false);
        m_downloadRunning = false;
        clearRunningKey();
        FancyMessageBox::showMessage(tr("The current channel is being downloaded, please waiting!"));
    } else if (state == -2) {
        const int previous = item->data(FileStateRole).toInt();
        item->setData(QVariant(), CancelPendingRole);
        if (isRunningKey(device, channel, name))
            clearRunningKey();
        advanceQueue();
        if (previous != 0) {
            FancyMessageBox::showMessage(tr("Download Failed"));
            item->setData(-1, FileStateRole);
            setProgress(row, 0);
            setDownloadLook(row, false);
        } else {
            if (!m_downloadRunning)
                FancyMessageBox::showMessage(tr("Download Finished"));
            qCDebug(lcPlayback) << "DownloadByFile_State_Finished" << row;
        }
    }
}

void CPlaybackRecordList::downloadSpan(int row)
{
    if (m_downloadRunning) {
        FancyMessageBox::showMessage(tr("the record is downloading, please wait a moment"));
        return;
    }
    Tulmo_RecordInfo record;
    GetRecordInfoFromRecordModel(rowItem(row), &record);
    m_recordLength = qint64(record.endTime) - qint64(record.beginTime);
    QPersistentModelIndex keep(m_model->index(row, NameColumn));
    CDownloadByTimeDialog dialog(&record, nullptr);
    if (dialog.exec() != QDialog::Accepted || !keep.isValid())
        return;

    tagTulmo_TimeRecordInfo request;
    std::memset(&request, 0, sizeof request);
    request.deviceId = record.deviceId;
    request.channel = record.channel;
    request.recordType = record.recordType;
    request.beginTime = dialog.GetBeginTime().toSecsSinceEpoch();
    request.endTime = dialog.GetEndTime().toSecsSinceEpoch();
    std::memcpy(request.fileName, record.fileName, sizeof request.fileName);
    m_chosenSpan = request.endTime - request.beginTime;
    const int result = CGlobalLogic::Instance()->downloadRecordByTime(&request);
    if (result <= 0) {
        sayDownloadFailed(result);
        return;
    }
    setRowData(keep.row(), SpanStateRole, 1);
    m_downloadRunning = true;
    m_runningDevice = record.deviceId;
    m_runningChannel = record.channel;
    m_runningFile = playback::recordFileName(record);
}

void CPlaybackRecordList::onTimeDownloadBtnClicked(int row)
{
    QStandardItem *item = rowItem(row);
    if (!item)
        return;
    switch (item->data(SpanStateRole).toInt()) {
    case 0:
        downloadSpan(row);
        break;
    case 1:
        FancyMessageBox::showMessage(tr("the record is downloading, please wait a moment"));
        break;
    case 2: {
        QPersistentModelIndex keep(m_model->index(row, NameColumn));
        CDownloadByTimeFinishedDialog dialog(nullptr);
        dialog.setFinished(item->text(), m_model->index(row, ChannelColumn).data().toString(),
                           item->data(SpanFileRole).toString());
        dialog.exec();
        if (dialog.GetClickType() == CDownloadByTimeFinishedDialog::OpenFilePath) {
            const QString file = keep.isValid() ? rowItem(keep.row())->data(SpanFileRole).toString() : QString();
            openFolder(CGlobalLogic::Instance()->getDownloadPath(),
                       file.isEmpty() ? QString() : QFileInfo(file).absolutePath());
        } else if (dialog.GetClickType() == CDownloadByTimeFinishedDialog::ContinueDownload && keep.isValid())
            downloadSpan(keep.row());
        break;
    }
    default:
        break;
    }
}

QString CPlaybackRecordList::GetTimeDownloadBtnIcon(long position)
{
    if (position >= 1000)
        return iconPath("/icons/flag.png");
    // A recording of no length has no steps: progress then counts against the whole.
    const qint64 step = m_recordLength > 0 ? m_chosenSpan * 1000 / m_recordLength : 1000;
    int picture = kTimeDownloadSteps;
    for (int i = 0; i < kTimeDownloadSteps; ++i) {
        if (step * i / kTimeDownloadSteps <= position && position <= step * (i + 1) / kTimeDownloadSteps) {
            picture = i + 1;
            break;
        }
    }
    return CStyleManager::styleDir() + QStringLiteral("/icons/TimeDownload%1.png").arg(picture);
}

void CPlaybackRecordList::onDownloadByTimePosChanged(long device, int channel, int handle, QString localPath,
                                                     QString fileName, long position)
{
    Q_UNUSED(handle)
    if (position < 1)
        return;
    QStandardItem *item = nullptr;
    const int row = FindRecordStandardItem(device, channel, fileName, &item);
    if (row < 0)
        return;
    if (position < 1000) {
        item->setData(1, SpanStateRole);
    } else {
        item->setData(2, SpanStateRole);
        item->setData(localPath, SpanFileRole);
        m_downloadRunning = false;
        clearRunningKey();
    }
    if (QToolButton *button = timeDownloadButton(row))
        button->setIcon(QIcon(GetTimeDownloadBtnIcon(position)));
}

void CPlaybackRecordList::onDownloadByTimeState(long device, int channel, QString fileName, int state)
{
    QStandardItem *item = nullptr;
    const int row = FindRecordStandardItem(device, channel, fileName, &item);
    if (row < 0) {
        if ((state == -1 || state == -2) && isRunningKey(device, channel, fileName)) {
            clearRunningKey();
            m_downloadRunning = false;
        }
        return;
    }
    if (item->data(SpanStateRole).toInt() == 2)
        return;
    item->setData(0, SpanStateRole);
    if (state == -1) {
        m_downloadRunning = false;
        clearRunningKey();
        setLook(timeDownloadButton(row), "/icons/TimeDownload.png", tr("Time Download"));
        FancyMessageBox::showMessage(tr("The current channel is being downloaded, please waiting!"));
    } else if (state == -2) {
        // A span that ended before its last position failed; the library removed its partial file.
        m_downloadRunning = false;
        clearRunningKey();
        setLook(timeDownloadButton(row), "/icons/TimeDownload.png", tr("Time Download"));
        FancyMessageBox::showMessage(tr("Download Failed"));
    }
}

void CPlaybackRecordList::onSelectAllChanged(int state)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (QStandardItem *item = rowItem(row))
            item->setCheckState(state != 0 ? Qt::Checked : Qt::Unchecked);
    }
}

void CPlaybackRecordList::onPlayOrPause(int index)
{
    CGlobalLogic::Instance()->pausePlaybackByWnd(GetWindowBaseIndex() + index);
}

void CPlaybackRecordList::StopPlayback(int window) { CGlobalLogic::Instance()->stopPlaybackByWnd(window); }
void CPlaybackRecordList::onPreFrame(int window) { CGlobalLogic::Instance()->playbackPreFrame(window); }

void CPlaybackRecordList::onNextFrame(int window)
{
    if (m_searchRecordType < playback::kFirstPictureType) {
        CGlobalLogic::Instance()->playbackNextFrame(window);
        return;
    }
    const QModelIndexList selected = m_table->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const int row = selected.last().row();
    if (row + 1 >= m_model->rowCount()) {
        m_table->clearSelection();
        return;
    }
    const QModelIndex next = m_model->index(row + 1, NameColumn);
    m_table->setCurrentIndex(next);
    onDoubleClickedRow(next);
}

void CPlaybackRecordList::onPlayRecord(int index)
{
    Q_UNUSED(index)
    const QModelIndexList selected = m_table->selectionModel()->selectedIndexes();
    if (m_searchRecordType > 6) {
        if (!selected.isEmpty())
            onDoubleClickedRow(m_model->index(selected.last().row(), NameColumn));
        return;
    }
    if (selected.isEmpty()) {
        FancyMessageBox::showMessage(tr("Please select a record file!"));
        emit playbackStoped(true);
        emit playbackPaused(true);
        return;
    }
    Tulmo_RecordInfo record;
    GetRecordInfoFromRecordModel(rowItem(selected.last().row()), &record);
    emit playRecords({record});
}

void CPlaybackRecordList::onPlaybackFasted(int index)
{
    CGlobalLogic::Instance()->fastPlaybackByWnd(GetWindowBaseIndex() + index);
}

void CPlaybackRecordList::onPlaybackSlowed(int index)
{
    CGlobalLogic::Instance()->slowPlaybackByWnd(GetWindowBaseIndex() + index);
}

void CPlaybackRecordList::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    const int width = m_table->width();
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_table->setColumnWidth(c, width * kColumns[c].share / 30);
}
