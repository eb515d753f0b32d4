/*
 * Runs a search form for recordings in the local store and feeds its channels through a queue.
 * After the checks, onSearch asks the device tree for its selection, and the tree's
 * channelSelected signals bring the channels back to onGetedSearchedChannel. Each becomes a
 * PendingQuery, and scheduleNext and queryNext take turns to emit one queryRecord per zero-delay
 * timer until the queue is empty.
 */
#include "CPlaybackSearchLocal.h"

#include "RecordFields.h"
#include "SearchFormParts.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QTimer>
#include <QToolButton>

namespace {
// The client's store offers no picture, key or video-analysis recordings.
constexpr int kLocalTypes = 5;
} // namespace

CPlaybackSearchLocal::CPlaybackSearchLocal(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackSearchLocal"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    m_tree = new CDeviceTreeWidget(this, DeviceTreeType(2));
    m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tree->setMinimumWidth(205);
    grid->addWidget(m_tree, 0, 0, 1, 2);

    m_type = playback::makeRecordTypeBox(this);
    QString names[kLocalTypes];
    for (int type = 0; type < kLocalTypes; ++type)
        names[type] = tr(playback::kRecordTypeNames[type]);
    // Replaces the shared name of type 2 after the loop has filled it in, and before the box
    // copies the names.
    names[2] = tr("Smart alert");
    playback::fillRecordTypeBox(m_type, names, kLocalTypes);
    grid->addWidget(playback::makeFormLabel(tr("Type"), this), 2, 0);
    grid->addWidget(m_type, 2, 1);

    m_begin = playback::makeSearchTimeEdit(this, QTime(0, 0, 0));
    m_end = playback::makeSearchTimeEdit(this, QTime(23, 59, 59));
    grid->addWidget(playback::makeFormLabel(tr("Begin"), this), 3, 0);
    grid->addWidget(m_begin, 3, 1);
    grid->addWidget(playback::makeFormLabel(tr("End"), this), 4, 0);
    grid->addWidget(m_end, 4, 1);

    QToolButton *search = playback::makeSearchButton(tr("Search"), this);
    grid->addWidget(search, 5, 0, 1, 2);

    // These two connections form a round trip: the request goes to the tree, and its answers fill
    // the queue. Without either one, onSearch would pass its checks and query nothing.
    connect(this, &CPlaybackSearchLocal::getSelectedChannels, m_tree, &CDeviceTreeWidget::onGetSelectedChannels);
    connect(m_tree, &CDeviceTreeWidget::channelSelected, this, &CPlaybackSearchLocal::onGetedSearchedChannel);
    connect(m_tree, &CDeviceTreeWidget::noticeHasSelectedChannels, this,
            &CPlaybackSearchLocal::noticeHasSelectedChannels);
    connect(search, &QToolButton::clicked, this, &CPlaybackSearchLocal::onSearch);
    setCurrentRecordType(0);
}

void CPlaybackSearchLocal::setCurrentRecordType(int type)
{
    const int index = m_type->findData(type);
    // findData gives -1 for a type this box does not offer; the first entry is taken then, as
    // index -1 would leave the box without a selection.
    m_type->setCurrentIndex(index < 0 ? 0 : index);
}

void CPlaybackSearchLocal::onSearch()
{
    if (m_begin->dateTime().toSecsSinceEpoch() >= m_end->dateTime().toSecsSinceEpoch()) {
        FancyMessageBox::showMessage(tr("The begin time should be earlier than the end time!"));
        return;
    }
    if (m_panelType == 1 && m_end->date() != m_begin->date()) {
        FancyMessageBox::showMessage(tr("Time mode can only search a day of record!"));
        playback::pullEndToBeginDate(m_begin, m_end);
        return;
    }
    // This list serves just for the count. Both refusals come before m_pending is cleared, so a
    // rejected search leaves an earlier one running.
    const auto channels = m_tree->getSelectedChannels();
    if (channels.size() > kMaxChannels) {
        FancyMessageBox::showMessage(
            tr("%1 %2 %3").arg(tr("Maximum")).arg(kMaxChannels).arg(tr("channels playback is supported")));
        return;
    }
    if (channels.isEmpty()) {
        FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
        return;
    }
    // Channels still waiting from an earlier search must not add rows to this one.
    m_pending.clear();
    // Goes out before the channels are requested, so receivers can clear old results before the
    // first query.
    emit preSearchRecord();
    emit getSelectedChannels();
}

void CPlaybackSearchLocal::onGetedSearchedChannel(long lDevID, int nChannel)
{
    // The request as it stands now: later edits of the form do not change a running search.
    m_pending.append({lDevID, nChannel, m_begin->dateTime(), m_end->dateTime(), m_type->currentData().toInt()});
    scheduleNext();
}

void CPlaybackSearchLocal::scheduleNext()
{
    // At most one step waits at a time: nine channels queued in a row start one timer, and
    // queryNext sets up the following one. As the timer has this object as context, it does not
    // fire once the object is gone.
    if (m_stepScheduled || m_pending.isEmpty())
        return;
    m_stepScheduled = true;
    QTimer::singleShot(0, this, &CPlaybackSearchLocal::queryNext);
}

void CPlaybackSearchLocal::queryNext()
{
    // Must be reset before scheduleNext is called below, or the queue would stop after one
    // channel. The queue can be empty here when a new search cleared it while a step was waiting.
    m_stepScheduled = false;
    if (m_pending.isEmpty())
        return;
    // Taken off the queue before the signal, so pendingChannels no longer counts the channel being
    // queried.
    const PendingQuery q = m_pending.takeFirst();
    emit queryRecord(q.device, q.channel, q.begin, q.end, q.type);
    scheduleNext();
}

void CPlaybackSearchLocal::onChangeRecordPannelType(int type)
{
    m_panelType = type;
    if (type == 1)
        playback::pullEndToBeginDate(m_begin, m_end);
}
