/*
 * Builds a search form for device recordings and turns it into one queryRecord signal per checked
 * channel. onSearch first refuses requests that cannot run, then announces the type and the new
 * search, and only then hands the channels to onGetedSearchedChannel. The search number ties the
 * queries of one search together, and the panel type, set from outside, limits time mode to video
 * within a single day.
 */
#include "CPlaybackSearchDevice.h"

#include "RecordFields.h"
#include "SearchFormParts.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QRadioButton>
#include <QToolButton>

namespace {
// Sizes the name array and bounds the loop that fills it, so playback::kRecordTypeNames must have
// at least this many entries.
constexpr int kVideoTypes = 7;
constexpr int kKeyItem = 5;
constexpr int kVideoAnalyseType = 6;
} // namespace

CPlaybackSearchDevice::CPlaybackSearchDevice(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackSearchDevice"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    m_tree = new CDeviceTreeWidget(this, DeviceTreeType(1));
    m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tree->setMinimumWidth(205);
    grid->addWidget(m_tree, 0, 0, 1, 3);

    m_video = new QRadioButton(tr("Video"), this);
    m_video->setChecked(true);
    m_picture = new QRadioButton(tr("Picture"), this);
    grid->addWidget(m_video, 1, 1);
    grid->addWidget(m_picture, 1, 2);

    m_type = playback::makeRecordTypeBox(this);
    QString names[kVideoTypes];
    for (int type = 0; type < kVideoTypes; ++type)
        names[type] = tr(playback::kRecordTypeNames[type]);
    playback::fillRecordTypeBox(m_type, names, kVideoTypes);
    m_type->setCurrentIndex(0);
    grid->addWidget(playback::makeFormLabel(tr("Type"), this), 2, 0);
    grid->addWidget(m_type, 2, 1, 1, 2);

    m_begin = playback::makeSearchTimeEdit(this, QTime(0, 0, 0));
    m_end = playback::makeSearchTimeEdit(this, QTime(23, 59, 59));
    grid->addWidget(playback::makeFormLabel(tr("Begin"), this), 3, 0);
    grid->addWidget(m_begin, 3, 1, 1, 2);
    grid->addWidget(playback::makeFormLabel(tr("End"), this), 4, 0);
    grid->addWidget(m_end, 4, 1, 1, 2);

    QToolButton *search = playback::makeSearchButton(tr("Search"), this);
    grid->addWidget(search, 5, 0, 1, 3);

    connect(search, &QToolButton::clicked, this, &CPlaybackSearchDevice::onSearch);
    connect(m_video, &QRadioButton::clicked, this, &CPlaybackSearchDevice::onRadioVideoClicked);
    connect(m_picture, &QRadioButton::clicked, this, &CPlaybackSearchDevice::onRadioPictureClicked);
}

// Combines the type box's item data with the radio buttons. With pictures chosen, type 6 becomes
// 14 and the others are shifted by kFirstPictureType.
int CPlaybackSearchDevice::requestedType() const
{
    const int type = m_type->currentData().toInt();
    if (!m_picture->isChecked())
        return type;
    // Picture numbers follow the video ones; 13 has no video twin and is never asked for.
    return type == kVideoAnalyseType ? 14 : type + playback::kFirstPictureType;
}

void CPlaybackSearchDevice::onSearch()
{
    // The answer comes back through the reference, so a receiver must be connected directly, not
    // queued. With no receiver it stays false and the search goes on.
    bool downloading = false;
    emit isDownloading(downloading);
    if (downloading) {
        FancyMessageBox::showMessage(tr("Some record is downloading, please wait"));
        return;
    }
    // Compared in whole seconds; equal times are refused too.
    if (m_begin->dateTime().toSecsSinceEpoch() >= m_end->dateTime().toSecsSinceEpoch()) {
        FancyMessageBox::showMessage(tr("The begin time should be earlier than the end time!"));
        return;
    }
    if (m_panelType == 1 && m_picture->isChecked()) {
        FancyMessageBox::showMessage(tr("Time mode can only search record!"));
        return;
    }
    if (m_panelType == 1 && m_end->date() != m_begin->date()) {
        FancyMessageBox::showMessage(tr("Time mode can only search a day of record!"));
        // The end date is corrected for the user, but the search has to be started again.
        playback::pullEndToBeginDate(m_begin, m_end);
        return;
    }
    ++m_searchNumber;
    // Receivers hear the type first, then preSearchRecord, and both before the first queryRecord,
    // so old results can be cleared before new ones arrive.
    emit recordTypeSearch(requestedType());
    emit preSearchRecord();

    const auto channels = m_tree->getSelectedChannels();
    // Nine is also the row count of CPlaybackRecordTime, which ignores channels beyond its rows.
    if (channels.size() > kMaxChannels) {
        FancyMessageBox::showMessage(
            tr("%1 %2")
                .arg(tr("the selected channel is too much, the selected channel cann't more the"))
                .arg(kMaxChannels));
        return;
    }
    if (channels.isEmpty()) {
        FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
        return;
    }
    for (const auto &channel : channels)
        onGetedSearchedChannel(channel.device, channel.channel);
    emit noticeHasSelectedChannels(true);
}

void CPlaybackSearchDevice::onGetedSearchedChannel(long lDevID, int nChannel)
{
    const int type = requestedType();
    // The field starts at -1 and is raised before each search, so the first one carries 0; a value
    // of 10 goes out as 0. The reset happens on the first channel, so the rest of that search
    // carries 0 as well.
    if (m_searchNumber == 10)
        m_searchNumber = 0;
    emit queryRecord(lDevID, nChannel, m_begin->dateTime(), m_end->dateTime(), type, m_searchNumber);
}

void CPlaybackSearchDevice::onChangeRecordPannelType(int type)
{
    m_panelType = type;
    // Time mode covers one day, so the end date follows at once instead of waiting for onSearch to
    // complain.
    if (type == 1)
        playback::pullEndToBeginDate(m_begin, m_end);
}

// Only the visible text changes; the item's data stays, so requestedType works the same under
// either label.
void CPlaybackSearchDevice::onRadioVideoClicked() { m_type->setItemText(kKeyItem, tr("Key")); }
void CPlaybackSearchDevice::onRadioPictureClicked() { m_type->setItemText(kKeyItem, tr("IdximgPic")); }
