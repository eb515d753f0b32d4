/*
 * Keeps up to nine rows of recordings, one per device and channel, and draws them as blocks on a
 * time panel. Search results arrive one record at a time and are filed by start time, so a click
 * on the panel can be turned into the list of records still to play from that moment. Playback is
 * started through the playRecords signal, while pause, stop, frame and speed commands go to
 * CGlobalLogic by window number. m_lastRow bounds the loops over rows, and m_synPlay decides
 * between one row and every row.
 */
#include "CPlaybackRecordTime.h"

#include "CTimePanel.h"
#include "DeviceName.h"
#include "RecordFields.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "widgets/FancyMessageBox.h"

#include <QGridLayout>

namespace {

QString startKey(const Tulmo_RecordInfo &record)
{
    // Year-first, zero-padded digits sort as text in time order, so a row's QMap lists its records
    // from earliest to latest; seekRow relies on that. Records of one row that begin in the same
    // second share a key, and the later insert replaces the earlier.
    return playback::recordBegin(record).toString(QStringLiteral("yyyyMMddhhmmss"));
}

QColor typeColour(int type)
{
    const int id = playback::recordTypeColorId(type);
    return CStyleManager::color(id > 0 ? id : 15);
}

} // namespace

CPlaybackRecordTime::CPlaybackRecordTime(int windowBase, QWidget *parent)
    : CPlaybackRecordBase(windowBase, parent)
    , m_timePanel(new CTimePanel(this))
{
    // Lists of records travel in this panel's signals, queued or spied on.
    qRegisterMetaType<QList<Tulmo_RecordInfo>>("QList<Tulmo_RecordInfo>");
    m_timePanel->setObjectName(QStringLiteral("TimePanel"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_timePanel, 0, 0);
    connect(m_timePanel, &CTimePanel::currentTimeChanged, this, &CPlaybackRecordTime::onSeekTime);
    connect(m_timePanel, &CTimePanel::currentRowChanged, this, &CPlaybackRecordTime::currentItemChanged);
}

QList<Tulmo_RecordInfo> CPlaybackRecordTime::rowRecords(int row) const
{
    return row >= 0 && row < kRows ? m_rowRecords[row].values() : QList<Tulmo_RecordInfo>();
}

QString CPlaybackRecordTime::rowKey(const Tulmo_RecordInfo &record)
{
    // Device 7, channel 0 gives 7-0, while showOnRow labels the same channel with channel + 1.
    return QStringLiteral("%1-%2").arg(qint64(record.deviceId)).arg(record.channel);
}

void CPlaybackRecordTime::onClearRecordList()
{
    for (auto &records : m_rowRecords)
        records.clear();
    m_timePanel->clear(-1);
    m_rowKeys.clear();
    m_earliestStart = QDateTime();
    m_searchDate = QDate();
    // With -1 here the next new channel takes row 0, and the invalid m_searchDate lets its record
    // set the panel's date.
    m_lastRow = -1;
}

void CPlaybackRecordTime::showOnRow(int row, const Tulmo_RecordInfo &record, const QDateTime &start,
                                    const QDateTime &end)
{
    m_timePanel->setItemExtentText(
        row, QStringLiteral("%1-%2").arg(playback::deviceName(record.deviceId)).arg(record.channel + 1));
    m_timePanel->addTime(row, start, end, typeColour(record.recordType));
}

void CPlaybackRecordTime::onRecordSearched(long lDevID, long lChannel, Tulmo_RecordInfo record, int nRes)
{
    Q_UNUSED(lDevID)
    Q_UNUSED(lChannel)
    if (nRes < 0)
        return;
    const QString key = rowKey(record);
    if (!m_rowKeys.contains(key)) {
        // With m_lastRow at 8 a tenth channel is dropped, though further records for the nine
        // known ones still get in.
        if (m_lastRow + 1 >= kRows)
            return;
        ++m_lastRow;
        m_rowKeys.append(key);
    }
    const int row = m_rowKeys.indexOf(key);
    if (row >= kRows)
        return;
    m_rowRecords[row].insert(startKey(record), record);

    const QDateTime start = playback::recordBegin(record);
    // Only the drawn block is cut: a record from 22:30 to 01:15 shows up to 23:59:59, while the
    // copy in m_rowRecords keeps its real end.
    QDateTime end = playback::recordEnd(record);
    // A block never runs past its first day.
    if (end.date().day() != start.date().day())
        end = QDateTime(start.date(), QTime(23, 59, 59));
    if (!m_searchDate.isValid()) {
        m_timePanel->setDate(start.date());
        m_searchDate = start.date();
    }
    if (m_lastRow >= m_timePanel->itemCount())
        m_timePanel->addItem(QString());
    showOnRow(row, record, start, end);
    // The earliest start is shared by the rows, so the panel's current time moves back as earlier
    // records come in, whatever order the results have.
    if (!m_earliestStart.isValid() || m_earliestStart > start)
        m_earliestStart = start;
    m_timePanel->setCurrentTime(row, m_earliestStart);
}

void CPlaybackRecordTime::seekRow(int row, const QDateTime &time)
{
    const QList<Tulmo_RecordInfo> records = m_rowRecords[row].values();
    if (records.isEmpty())
        return;
    const qint64 t = time.toSecsSinceEpoch();
    if (t < qint64(records.first().beginTime))
        return;
    QList<Tulmo_RecordInfo> collected;
    for (const Tulmo_RecordInfo &record : records) {
        // Records that end after the time are kept: with 08:00 to 09:00 and 10:00 to 11:00, a
        // click at 09:30 yields just the second, and one at 11:00 yields none, so no signal goes
        // out.
        if (qint64(record.endTime) > t)
            collected.append(record);
    }
    if (!collected.isEmpty())
        emit playRecords(row, collected, time);
}

void CPlaybackRecordTime::onSeekTime(int row, QDateTime time)
{
    if (time.isNull() || !time.isValid())
        return;
    if (m_synPlay) {
        for (int i = 0; i <= m_lastRow && i < kRows; ++i)
            seekRow(i, time);
    } else if (row >= 0 && row <= m_lastRow && row < kRows) {
        seekRow(row, time);
    }
}

void CPlaybackRecordTime::onPlayRecord(int index)
{
    // An invalid QDateTime is passed as the start because no time was clicked. Rows without
    // records are skipped silently here, while a single empty row brings up a message.
    if (m_synPlay) {
        for (int i = 0; i <= m_lastRow && i < kRows; ++i) {
            if (!m_rowRecords[i].isEmpty())
                emit playRecords(i, m_rowRecords[i].values(), QDateTime());
        }
        return;
    }
    if (index < 0 || index > m_lastRow || index >= kRows)
        return;
    if (m_rowRecords[index].isEmpty())
        FancyMessageBox::showMessage(tr("This channel has not record!"));
    else
        emit playRecords(index, m_rowRecords[index].values(), QDateTime());
}

void CPlaybackRecordTime::onPlayRecordsDirect(int index, QList<Tulmo_RecordInfo> records)
{
    if (records.isEmpty() || index < 0 || index >= kRows)
        return;
    m_rowRecords[index].clear();
    m_timePanel->clear(index);
    m_earliestStart = QDateTime();
    m_searchDate = QDate();

    const Tulmo_RecordInfo &record = records.first();
    const QString key = rowKey(record);
    m_rowKeys.removeAll(key);
    m_rowKeys.append(key);
    m_rowRecords[index].insert(startKey(record), record);

    const QDateTime start = playback::recordBegin(record);
    const QDateTime end = playback::recordEnd(record);
    m_timePanel->setDate(start.date());
    m_searchDate = start.date();
    // Items up to index must exist before the row is drawn; an empty panel and index 2 take three
    // new ones.
    while (m_timePanel->itemCount() <= index)
        m_timePanel->addItem(QString());
    showOnRow(index, record, start, end);
    m_earliestStart = start;
    m_timePanel->setCurrentTime(index, start);
}

void CPlaybackRecordTime::onChangeCurrentItem(int row) { m_timePanel->setCurrentRow(row); }
void CPlaybackRecordTime::setItemCurrentTime(int row, QDateTime time) { m_timePanel->setCurrentTime(row, time); }
void CPlaybackRecordTime::onSynPlayStateChanged(int state) { m_synPlay = state; }
void CPlaybackRecordTime::onRecordTypeSearch(int type) { Q_UNUSED(type) }

template <typename Op> void CPlaybackRecordTime::forWindows(int window, Op op)
{
    if (!m_synPlay) {
        op(window);
        return;
    }
    // The window argument is ignored here: with base 16 and m_lastRow 2, op gets 16, 17 and 18;
    // with no rows it does not run.
    for (int i = 0; i <= m_lastRow; ++i)
        op(GetWindowBaseIndex() + i);
}

void CPlaybackRecordTime::onPlayOrPause(int index)
{
    // index is a row and needs the window base added, whereas StopPlayback, onPreFrame and
    // onNextFrame are handed a window number already.
    forWindows(GetWindowBaseIndex() + index, [](int w) { CGlobalLogic::Instance()->pausePlaybackByWnd(w); });
}

void CPlaybackRecordTime::StopPlayback(int window)
{
    forWindows(window, [](int w) { CGlobalLogic::Instance()->stopPlaybackByWnd(w); });
}

void CPlaybackRecordTime::onPreFrame(int window)
{
    forWindows(window, [](int w) { CGlobalLogic::Instance()->playbackPreFrame(w); });
}

void CPlaybackRecordTime::onNextFrame(int window)
{
    forWindows(window, [](int w) { CGlobalLogic::Instance()->playbackNextFrame(w); });
}

void CPlaybackRecordTime::onPlaybackFasted(int index)
{
    // A row without a channel is refused; with synchronous play the index does not matter, as
    // forWindows goes through the rows itself.
    if (!m_synPlay && (index < 0 || index > m_lastRow))
        return;
    forWindows(GetWindowBaseIndex() + index, [](int w) { CGlobalLogic::Instance()->fastPlaybackByWnd(w); });
}

void CPlaybackRecordTime::onPlaybackSlowed(int index)
{
    if (!m_synPlay && (index < 0 || index > m_lastRow))
        return;
    forWindows(GetWindowBaseIndex() + index, [](int w) { CGlobalLogic::Instance()->slowPlaybackByWnd(w); });
}
