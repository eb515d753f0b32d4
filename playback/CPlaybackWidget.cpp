/*
 * Builds the playback page and links its parts: tool-bar and panel signals reach slots here, which
 * call the current record panel or the CGlobalLogic facade, and the facade's reports come back as
 * signals that move the display, slider and buttons. The facade and both window maps use absolute
 * window numbers, while the display and the time line use an index counted from m_baseWnd. A
 * successful startPlayback enters a device playback in m_deviceWindows, and position reports and
 * noteStates keep that entry current. When the playback closes because its device is gone,
 * onPlaybackClosed moves the entry to m_lostWindows, from where resumeLostWindow starts it again
 * at the same time, speed and state.
 */
#include "CPlaybackWidget.h"

#include "CPlaybackRecordList.h"
#include "CPlaybackRecordTime.h"
#include "CPlaybackSearchDevice.h"
#include "CPlaybackSearchLocal.h"
#include "CPlaybackToolBtnPanel.h"
#include "DeviceName.h"
#include "RecordFields.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "VideoWnd/CDisplayWidget.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "widgets/CTabWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QDebug>
#include <QFileDialog>
#include <QGridLayout>
#include <QMouseEvent>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <cstring>
#include <QFileInfo>
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "core/LogCategories.h"

namespace {

// Speeds are counted against this value: one step faster gives 2048, one step slower 512.
constexpr int kNormalSpeed = 1024;
// A search stops this many windows counted from m_baseWnd, so with a base of 100 it stops 100 to
// 108.
constexpr int kSearchStopsWindows = 9;

// The two images are tied to the Off and On states of one QIcon, so Qt swaps the arrow when the
// button is toggled and no slot has to do it. The parent owns the button.
QToolButton *makeToggle(QWidget *parent, const char *unchecked, const char *checked, QSize iconSize)
{
    auto *toggle = new QToolButton(parent);
    toggle->setObjectName(QStringLiteral("ToggleButton"));
    // A free function has no tr() of its own; naming the class keeps the text in the page's
    // translation context.
    toggle->setToolTip(CPlaybackWidget::tr("Toggle"));
    toggle->setCheckable(true);
    toggle->setChecked(false);
    QIcon icon;
    icon.addFile(CStyleManager::styleDir() + QLatin1String(unchecked), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(CStyleManager::styleDir() + QLatin1String(checked), QSize(), QIcon::Normal, QIcon::On);
    toggle->setIcon(icon);
    toggle->setIconSize(iconSize);
    return toggle;
}

} // namespace

// Child widgets are made first, because the connections further down need them all. They are
// children of the page or of its tabs, so Qt deletes them with it. The active window starts as the
// base window, so commands have a target before the first click.
CPlaybackWidget::CPlaybackWidget(QWidget *parent, int baseWindow)
    : CDropWidget(parent)
    , m_activeWnd(baseWindow)
    , m_baseWnd(baseWindow)
{
    setObjectName(QStringLiteral("MainWidget_CPlaybackWidget"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(0);

    m_display = new CDisplayWidget(this, 2, m_baseWnd, 64);
    m_display->setWindowMode(4);
    m_display->setStyleSheet(QStringLiteral("#CVideoWnd{background-color:rgb(92,101,118);}"));
    m_display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(m_display, 0, 0);

    m_slider = new QSlider(Qt::Horizontal, this);
    // Position reports are written to the slider unscaled and its value is handed to onSeek
    // unscaled, so 0 to 1000 is also the scale of both. Changing the range means converting in
    // both directions.
    m_slider->setRange(0, 1000);
    // Mouse releases on the slider are turned into seeks in eventFilter().
    m_slider->installEventFilter(this);
    grid->addWidget(m_slider, 1, 0);

    // The page has to be the parent for more than ownership: the open-file button calls
    // onOpenFile() on it.
    auto *toolBar = new CPlaybackToolBtnPanel(this);
    toolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toolBar->setFixedHeight(56);
    grid->addWidget(toolBar, 2, 0);

    QToolButton *recordToggle = makeToggle(this, "/icons/PanelDownArrow.png", "/icons/PanelUpArrow.png", QSize(192, 9));
    recordToggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    recordToggle->setFixedHeight(9);
    grid->addWidget(recordToggle, 3, 0);

    m_recordList = new CPlaybackRecordList(m_baseWnd, this);
    m_recordList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_recordList->setFixedHeight(100);
    m_recordList->hide();
    grid->addWidget(m_recordList, 4, 0);
    // Each panel has its own grid row, but at most one is shown at a time, and a hidden widget
    // takes no room in the layout.
    m_recordTime = new CPlaybackRecordTime(m_baseWnd, this);
    m_recordTime->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_recordTime->setFixedHeight(100);
    m_recordTime->hide();
    grid->addWidget(m_recordTime, 5, 0);
    // The slots use m_current without a null check, so it must point to one of the two panels from
    // here on.
    m_current = m_recordList;

    QToolButton *searchToggle = makeToggle(this, "/icons/PanelLeftArrow.png", "/icons/PanelRightArrow.png", QSize(9, 192));
    searchToggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    searchToggle->setFixedWidth(9);
    grid->addWidget(searchToggle, 0, 1, 4, 1);

    m_searchTabs = new CTabWidget(this);
    m_searchTabs->setObjectName(QStringLiteral("TabSearchRecord"));
    m_searchTabs->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_searchTabs->setFixedWidth(220);
    auto *searchDevice = new CPlaybackSearchDevice(m_searchTabs);
    auto *searchLocal = new CPlaybackSearchLocal(m_searchTabs);
    searchDevice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    searchLocal->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_searchTabs->addTab(searchDevice, tr("Device"));
    m_searchTabs->addTab(searchLocal, tr("Local"));
    m_searchTabs->getTabBar()->setUsesScrollButtons(false);
    grid->addWidget(m_searchTabs, 0, 2, 6, 1);

    CGlobalLogic *facade = CGlobalLogic::Instance();

    // Search and results.
    connect(searchDevice, &CPlaybackSearchDevice::preSearchRecord, this, &CPlaybackWidget::onSearchRecord_CloseAllPlayBack);
    connect(searchLocal, &CPlaybackSearchLocal::preSearchRecord, this, &CPlaybackWidget::onSearchRecord_CloseAllPlayBack);
    // Comes after the windows were stopped: the search widget's signal runs
    // onSearchRecord_CloseAllPlayBack, which emits this one last, and both panels then drop the
    // old results.
    connect(this, &CPlaybackWidget::preSearchRecord, m_recordList, &CPlaybackRecordList::onClearRecordList);
    connect(this, &CPlaybackWidget::preSearchRecord, m_recordTime, &CPlaybackRecordTime::onClearRecordList);
    // The answer comes back in the argument: this must stay a direct call.
    connect(searchDevice, &CPlaybackSearchDevice::isDownloading, m_recordList, &CPlaybackRecordList::onIsDownloading,
            Qt::DirectConnection);
    connect(searchDevice, &CPlaybackSearchDevice::recordTypeSearch, m_recordList, &CPlaybackRecordList::onRecordTypeSearch);
    connect(searchDevice, &CPlaybackSearchDevice::recordTypeSearch, m_recordTime, &CPlaybackRecordTime::onRecordTypeSearch);
    // Checking the toggle opens the record panel through its toggled signal. setChecked() emits
    // that only on a change, so a repeated notice does nothing.
    connect(searchDevice, &CPlaybackSearchDevice::noticeHasSelectedChannels, recordToggle, &QToolButton::setChecked);
    connect(searchLocal, &CPlaybackSearchLocal::noticeHasSelectedChannels, recordToggle, &QToolButton::setChecked);
    connect(searchDevice, &CPlaybackSearchDevice::queryRecord, this, &CPlaybackWidget::onQueryDeviceRecord);
    connect(searchLocal, &CPlaybackSearchLocal::queryRecord, this, &CPlaybackWidget::onQueryLocalRecord);
    // Both panels get the results, shown or not, so switching between them needs no new search.
    connect(facade, &CGlobalLogic::recordSearched, m_recordList, &CPlaybackRecordList::onRecordSearched);
    connect(facade, &CGlobalLogic::recordSearched, m_recordTime, &CPlaybackRecordTime::onRecordSearched);
    connect(m_searchTabs, &QTabWidget::currentChanged, this, &CPlaybackWidget::onToggleSearchPannelSource);
    connect(m_searchTabs, &QTabWidget::currentChanged, m_recordList, &CPlaybackRecordList::onGetRecordSource);
    connect(this, &CPlaybackWidget::emitChangeDevicesTree, searchLocal->deviceTree(), &CDeviceTreeWidget::onChangeDeviceTreeStatue);
    connect(this, &CPlaybackWidget::emitChangeDevicesTree, searchDevice->deviceTree(), &CDeviceTreeWidget::onChangeDeviceTreeStatue);
    connect(this, &CPlaybackWidget::emitChangeDevicesTree, toolBar, &CPlaybackToolBtnPanel::onPlaySourceChanged);

    // Play requests.
    connect(m_recordList, &CPlaybackRecordList::playRecords, this, &CPlaybackWidget::onPlaybackRecordsByFile);
    connect(m_recordList, &CPlaybackRecordList::playAlarmRecord, this, &CPlaybackWidget::onPlaybackAlarmRecord);
    connect(m_recordTime, &CPlaybackRecordTime::playRecords, this, &CPlaybackWidget::onPlaybackRecordsByTime);
    // An item chosen in the time line and a window clicked in the display end in the same slot, so
    // either one moves the active window, the buttons and the slider.
    connect(m_recordTime, &CPlaybackRecordTime::currentItemChanged, this, &CPlaybackWidget::onActiveWnd);

    // Tool-bar commands.
    connect(toolBar, &CPlaybackToolBtnPanel::playOrPause, this, &CPlaybackWidget::onPlayOrPause);
    connect(toolBar, &CPlaybackToolBtnPanel::stop, this, &CPlaybackWidget::onStopBtnClicked);
    connect(toolBar, &CPlaybackToolBtnPanel::nextFrame, this, &CPlaybackWidget::onNextFrame);
    connect(toolBar, &CPlaybackToolBtnPanel::preFrame, this, &CPlaybackWidget::onPreFrame);
    connect(toolBar, &CPlaybackToolBtnPanel::slow, this, &CPlaybackWidget::onSlowBtnClicked);
    connect(toolBar, &CPlaybackToolBtnPanel::fast, this, &CPlaybackWidget::onFastBtnClicked);
    connect(toolBar, &CPlaybackToolBtnPanel::emitChangeRecordPanelType, this, &CPlaybackWidget::onToggleRecordPanelType);
    connect(toolBar, &CPlaybackToolBtnPanel::emitChangeRecordPanelType, searchDevice, &CPlaybackSearchDevice::onChangeRecordPannelType);
    connect(toolBar, &CPlaybackToolBtnPanel::emitChangeRecordPanelType, searchLocal, &CPlaybackSearchLocal::onChangeRecordPannelType);
    connect(toolBar, &CPlaybackToolBtnPanel::changeSelectAllState, m_recordList, &CPlaybackRecordList::onSelectAllChanged);
    connect(toolBar, &CPlaybackToolBtnPanel::download, m_recordList, &CPlaybackRecordList::onDownloadBySelect);
    connect(toolBar, &CPlaybackToolBtnPanel::changeSynPlayState, m_recordTime, &CPlaybackRecordTime::onSynPlayStateChanged);
    connect(toolBar, &CPlaybackToolBtnPanel::changeWindowMode, m_display, &CDisplayWidget::changeWindowMode);
    connect(toolBar, &CPlaybackToolBtnPanel::emitMaximizeWindow, m_display, &CDisplayWidget::onShowFullScreen);

    // Tool-bar state.
    connect(facade, &CGlobalLogic::emitChangedStopedStyle, toolBar, &CPlaybackToolBtnPanel::emitChangedStopedStyle);
    // On the tool bar these two are signals, not slots: it passes them on, and its inner listeners
    // need not know whether the facade, the page or the file list sent them.
    connect(facade, &CGlobalLogic::emitChangedPausedStyle, toolBar, &CPlaybackToolBtnPanel::emitChangedPausedStyle);
    connect(facade, &CGlobalLogic::playbackSlowedSpeed, toolBar, &CPlaybackToolBtnPanel::onSlowedSpeed);
    connect(facade, &CGlobalLogic::playbackFastedSpeed, toolBar, &CPlaybackToolBtnPanel::onFastedSpeed);
    connect(this, &CPlaybackWidget::playbackSlowedSpeed, toolBar, &CPlaybackToolBtnPanel::onSlowedSpeed);
    connect(this, &CPlaybackWidget::playbackFastedSpeed, toolBar, &CPlaybackToolBtnPanel::onFastedSpeed);
    connect(this, &CPlaybackWidget::emitChangedStopedStyle, toolBar, &CPlaybackToolBtnPanel::emitChangedStopedStyle);
    connect(this, &CPlaybackWidget::emitChangedPausedStyle, toolBar, &CPlaybackToolBtnPanel::emitChangedPausedStyle);
    connect(this, &CPlaybackWidget::emitChangedPausedStyleFrame, toolBar, &CPlaybackToolBtnPanel::emitChangedPausedStyleFrame);
    connect(m_recordList, &CPlaybackRecordList::playbackStoped, toolBar, &CPlaybackToolBtnPanel::emitChangedStopedStyle);
    connect(m_recordList, &CPlaybackRecordList::playbackPaused, toolBar, &CPlaybackToolBtnPanel::emitChangedPausedStyle);
    connect(m_display, &CDisplayWidget::setWndModeNum, toolBar, &CPlaybackToolBtnPanel::onSetWndModeNum);

    // Windows and playback reports.
    connect(m_display, &CDisplayWidget::activeWnd, this, &CPlaybackWidget::onActiveWnd);
    connect(m_display, &CDisplayWidget::activeWnd, m_recordTime, &CPlaybackRecordTime::onChangeCurrentItem);
    connect(m_display, &CDisplayWidget::stop, this, &CPlaybackWidget::onStopBtnClicked);
    connect(this, &CPlaybackWidget::emitclosePlayWnd, m_display, &CDisplayWidget::onCloseVideo);
    connect(facade, &CGlobalLogic::openPlaybackRsp, m_display, &CDisplayWidget::onOpenVideo);
    connect(facade, &CGlobalLogic::closePlayBackRsp, m_display, &CDisplayWidget::onCloseVideo);
    // Connected after the display's onCloseVideo, and slots run in the order of connection: the
    // video is closed first, then showLostWindow writes its text on the closed window.
    // onPlayTimeChanged keeps the same order by hand.
    connect(facade, &CGlobalLogic::closePlayBackRsp, this, &CPlaybackWidget::onPlaybackClosed);
    connect(facade, &CGlobalLogic::playbackStoped, this, &CPlaybackWidget::onStoped);
    connect(facade, &CGlobalLogic::playbackTimePos, this, &CPlaybackWidget::onPlayTimeChanged);
    connect(facade, &CGlobalLogic::deviceConnected, this, [this](long device) { onDeviceLinkChanged(device, true); });
    connect(facade, &CGlobalLogic::deviceDisconected, this, [this](long device) { onDeviceLinkChanged(device, false); });
    // A removed device will not report a connection again, so windows waiting for it stop waiting.
    // Windows still in m_deviceWindows are left to onPlaybackClosed, which drops them once the
    // device is unknown.
    connect(facade, &CGlobalLogic::deviceRemoved, this, [this](Tulmo_DeviceInfo record) {
        // keys() returns a copy, which matters because forgetLostWindow removes entries from the
        // map during the loop.
        for (int window : m_lostWindows.keys()) {
            if (m_lostWindows.value(window).device == long(record.deviceId))
                forgetLostWindow(window);
        }
    });
    // The two toggles work in opposite senses: checked hides the search tabs here but shows the
    // record panel below. Both start unchecked, which fits tabs that start visible and panels that
    // start hidden.
    connect(searchToggle, &QToolButton::toggled, m_searchTabs, &QWidget::setHidden);
    connect(recordToggle, &QToolButton::toggled, this, &CPlaybackWidget::onToggleRecordPannel);
}

// Limits the number from below only: with a base of 100, 98 becomes 100 and 103 stays 103. The
// caller answers for the upper end.
void CPlaybackWidget::SetActiveWndNo(int window) { m_activeWnd = window < m_baseWnd ? m_baseWnd : window; }

void CPlaybackWidget::setPlayBtnEnabled(bool stopEnabled, bool playing)
{
    emit emitChangedStopedStyle(stopEnabled);
    emit emitChangedPausedStyle(playing);
}

// The tool bar has separate slots for the slow and the fast reading, so both signals are needed;
// with one alone the other button would keep its old speed.
void CPlaybackWidget::resetSpeed()
{
    emit playbackFastedSpeed(kNormalSpeed);
    emit playbackSlowedSpeed(kNormalSpeed);
}

// Brings buttons, speed readings and slider in line with the newly chosen window. The index counts
// from zero: with a base of 100, index 3 makes window 103 active. The display is told last, with
// the plain index.
void CPlaybackWidget::onActiveWnd(int index)
{
    SetActiveWndNo(m_baseWnd + index);
    CGlobalLogic *facade = CGlobalLogic::Instance();
    int kind = 0;
    const int state = facade->getPlaybackStaus(m_activeWnd, &kind);
    // The state is looked at only for these two kinds; any other window gets the idle look with
    // the slider at 0. In the branches, state 1 is playing, 2 paused and 4 held after a frame
    // step. A state not listed leaves the buttons as they were.
    if (kind == 2 || kind == 3) {
        if (state == 0 || state == -23) {
            setPlayBtnEnabled(true, true);
            m_slider->setValue(0);
            resetSpeed();
        } else if (state == 1) {
            setPlayBtnEnabled(true, true);
            const int speed = facade->getPlaySpeed(m_activeWnd);
            if (speed > 0) {
                emit playbackFastedSpeed(speed);
                emit playbackSlowedSpeed(speed);
            }
        } else if (state == 2 || state == 4) {
            setPlayBtnEnabled(true, false);
        }
    } else {
        m_slider->setValue(0);
        setPlayBtnEnabled(true, false);
        resetSpeed();
    }
    m_display->onActiveWnd(index);
}

// In states 0 and 3 there is nothing to pause, so a playback is started; in any other state the
// running one is toggled. A lost window whose device is still offline is not resumed: the panel's
// own choice is played instead.
void CPlaybackWidget::onPlayOrPause()
{
    int kind = 0;
    const int state = CGlobalLogic::Instance()->getPlaybackStaus(m_activeWnd, &kind);
    if (state == 0 || state == 3) {
        // A window whose device is back plays on what it played.
        if (m_lostWindows.contains(m_activeWnd) && deviceOnline(m_lostWindows.value(m_activeWnd).device))
            resumeLostWindow(m_activeWnd, true);
        else
            m_current->onPlayRecord(activeIndex());
        return;
    }
    emit playbackSlowedSpeed(kNormalSpeed);
    emit playbackFastedSpeed(kNormalSpeed);
    m_current->onPlayOrPause(activeIndex());
    // Read after the command, so that the new state is stored. Read before it, a window paused
    // just now would be kept as playing and would run on when its device returns.
    noteStates();
}

void CPlaybackWidget::onStopBtnClicked()
{
    stopWindow(m_activeWnd);
}

void CPlaybackWidget::stopWindow(int window)
{
    // Stopped by the operator: nothing to say or to play on when its device comes and goes.
    m_deviceWindows.remove(window);
    forgetLostWindow(window);
    // Both maps must be cleared before this call. A close report that follows then finds no entry
    // in onPlaybackClosed and ends there; with the entry still present, stopping while the device
    // is offline would list the window as lost.
    m_current->StopPlayback(window);
}

// The panel's onNextFrame takes the absolute window number, as StopPlayback does, while
// onPlayRecord, onPlayOrPause and the speed calls are given activeIndex().
void CPlaybackWidget::onNextFrame()
{
    emit emitChangedPausedStyleFrame(false);
    m_current->onNextFrame(m_activeWnd);
    noteStates();
}

// Goes straight to the facade instead of through the current panel, so it works the same for both
// panels.
void CPlaybackWidget::onPreFrame()
{
    emit emitChangedPausedStyleFrame(false);
    CGlobalLogic::Instance()->playbackPreFrame(m_activeWnd);
    noteStates();
}

void CPlaybackWidget::onSlowBtnClicked()
{
    m_current->onPlaybackSlowed(activeIndex());
    // The new speed is stored at once, so a playback lost now comes back at it.
    noteStates();
}

void CPlaybackWidget::onFastBtnClicked()
{
    m_current->onPlaybackFasted(activeIndex());
    noteStates();
}

// Plays the chosen files in the active window. The whole list is refused if one of its device
// channels is already playing; an empty list is ignored.
void CPlaybackWidget::onPlaybackRecordsByFile(QList<Tulmo_RecordInfo> records)
{
    if (records.isEmpty())
        return;
    for (const Tulmo_RecordInfo &record : qAsConst(records)) {
        // Source 0 is a local file, which occupies no device channel. The first such record ends
        // the check for the whole list, just as startPlayback judges a list by its first record.
        if (record.source == 0)
            break;
        if (m_display->IsChannelPlaying(long(record.deviceId), record.channel)) {
            // Channels count from 0 inside the program and from 1 for the operator: channel 0 is
            // named as 1.
            FancyMessageBox::showMessage(tr("Device %1 channel %2 is playing, close this channel first please")
                                             .arg(playback::deviceName(record.deviceId))
                                             .arg(record.channel + 1));
            return;
        }
    }
    // Taken once, so the playback and its time-line item get the same window even if the active
    // one changes meanwhile.
    const int window = m_activeWnd;
    if (startPlayback(window, records, QDateTime()) <= 0)
        return;
    setPlayBtnEnabled(true, true);
    // The active window stays on what the operator just started: moved on to the next (empty)
    // window, the slider, pause, speed and seek acted on nothing. Another window is chosen by a
    // click in it.
    m_recordTime->onPlayRecordsDirect(window - m_baseWnd, records);
}

// Unlike the file list, this passes the record's own begin as the start time, so the stored entry
// has a valid time even before the first position report.
void CPlaybackWidget::onPlaybackAlarmRecord(Tulmo_RecordInfo record)
{
    const QList<Tulmo_RecordInfo> records{record};
    const QDateTime start = playback::recordBegin(record);
    qCDebug(lcPlayback) << "alarm record from" << start;
    if (startPlayback(m_activeWnd, records, start) > 0) {
        setPlayBtnEnabled(true, true);
        m_recordTime->onPlayRecordsDirect(activeIndex(), records);
    }
}

// The index comes from the time line and need not be the active window: with a base of 100, index
// 2 starts window 102. The active window does not change.
void CPlaybackWidget::onPlaybackRecordsByTime(int index, QList<Tulmo_RecordInfo> records, QDateTime time)
{
    if (startPlayback(m_baseWnd + index, records, time) >= 1)
        setPlayBtnEnabled(true, true);
}

// A busy window is refused before the dialog opens, so the operator does not choose a file that
// cannot be played there. Cancelling the dialog gives an empty path and ends quietly.
void CPlaybackWidget::onOpenFile()
{
    if (m_display->IsCurrentWndPlaying()) {
        FancyMessageBox::showMessage(tr("this window is playing, please close video first"));
        return;
    }
    // The pattern stands outside tr(), so a translation can change the label but not the file
    // types.
    const QString path = QFileDialog::getOpenFileName(this, tr("Open File"), recordFolder(),
                                                      tr("Record File") + QStringLiteral("(*.h264 *.h265 *.avi)"));
    if (path.isEmpty())
        return;
    // The record's name field holds 108 bytes of the path's 8-bit form, which may be longer
    // than its character count.
    if (path.toLocal8Bit().size() > playback::kFileNameBytes) {
        FancyMessageBox::showMessage(tr("Open file failed, the record file path was too long"));
        return;
    }
    onPlayLocalFile(path);
}

QString CPlaybackWidget::recordFolder() const
{
    // Where this client's own recordings are: the first record disk's folder, else the
    // logged-in user's record folder (the default of the recorder).
    CGlobalLogic *facade = CGlobalLogic::Instance();
    RecordSettings settings;
    facade->getRecordSetting(&settings);
    // Only the first disk is tried, and only if it has a Record folder; otherwise the search goes
    // on with the user's folder.
    if (!settings.disks.empty()) {
        const QString disk = QString::fromLocal8Bit(QByteArray::fromStdString(settings.disks.front()));
        if (QFileInfo(disk + QStringLiteral("/Record")).isDir())
            return disk + QStringLiteral("/Record");
    }
    const QString records = facade->userRecordFolder();
    if (records.isEmpty())
        return QString();
    // If the folder has not been created yet, its parent is offered. path() only cuts the text, so
    // the parent itself is not checked.
    return QFileInfo(records).isDir() ? records : QFileInfo(records).path();
}

// Wraps a path in a record so that a local file takes the same way as a device recording. The
// length is checked here too, because this slot can be called without onOpenFile.
void CPlaybackWidget::onPlayLocalFile(QString path)
{
    Tulmo_RecordInfo record;
    std::memset(&record, 0, sizeof record);
    // Zero marks a local file, and startPlayback therefore keeps no entry to resume it.
    record.source = 0;
    record.fileSize = int(path.size());
    record.reserved36 = 0;
    if (!playback::setFileNameField(record.fileName, path)) {
        FancyMessageBox::showMessage(tr("Open file failed, the record file path was too long"));
        return;
    }
    startPlayback(m_activeWnd, {record}, QDateTime());
}

// The page's starts all pass through here, so the two maps stay in step with what plays. A result
// of 0 or less is a failure and changes neither map: a lost window stays lost and can be tried
// again.
int CPlaybackWidget::startPlayback(int window, const QList<Tulmo_RecordInfo> &records, const QDateTime &time)
{
    const int result = CGlobalLogic::Instance()->startPlayback(window, records, time);
    if (result <= 0)
        return result;
    forgetLostWindow(window);
    if (!records.isEmpty() && records.first().source != 0) {
        DevicePlayback played;
        played.device = long(records.first().deviceId);
        played.records = records;
        played.time = time;
        m_deviceWindows.insert(window, played);
    } else {
        // A local file may replace a device playback in the same window. Were the old entry left,
        // the end of the file could be taken for a lost device.
        m_deviceWindows.remove(window);
    }
    return result;
}

// Decides whether a closed window waits for its device. take() removes the entry, so a second
// close report for the window, or one for a local file, finds no device and returns.
void CPlaybackWidget::onPlaybackClosed(int window)
{
    const DevicePlayback played = m_deviceWindows.take(window);
    if (played.device <= 0)
        return;
    // A removed device is no longer to be had.
    Tulmo_DeviceInfo info = tarvik::defaultDeviceInfo();
    if (CGlobalLogic::Instance()->getDeviceInfo(played.device, &info) <= 0)
        return;
    // A device still online ended the playback itself; unless it refused to play on after it
    // came back, before anything was shown, which the operator may ask for again.
    if (info.online > 0 && !(played.resumed && !played.reported))
        return;
    // The entry moves with its last time, position, speed and state, all of which resumeLostWindow
    // needs.
    m_lostWindows.insert(window, played);
    showLostWindow(window);
}

void CPlaybackWidget::showLostWindow(int window)
{
    const long device = m_lostWindows.value(window).device;
    const QString name = playback::deviceName(device);
    // As the live windows of a lost device do: the window says why it went dark.
    m_display->setStatusText(window, deviceOnline(device)
                                         ? tr("%1\nConnected, press Play to resume").arg(name)
                                         : name + QLatin1Char('\n') + CGlobalLogic::parseError(Tulmo_Err_Offline));
}

// Acts only on windows already in m_lostWindows. A returning device resumes each of its windows in
// the state it was left in; a device that goes offline again only changes the text.
void CPlaybackWidget::onDeviceLinkChanged(long device, bool connected)
{
    // Loops over a copy of the keys, because a successful resume removes its entry from the map.
    for (int window : m_lostWindows.keys()) {
        if (m_lostWindows.value(window).device != device)
            continue;
        if (connected)
            resumeLostWindow(window);
        else
            showLostWindow(window);
    }
}

// Starts the stored records again at the last reported time, then restores speed and state. byPlay
// is true when the operator pressed Play and false when the device came back by itself.
void CPlaybackWidget::resumeLostWindow(int window, bool byPlay)
{
    // Must be a copy: startPlayback removes this entry from the map when it succeeds, and the
    // values are still needed below.
    const DevicePlayback lost = m_lostWindows.value(window);
    if (startPlayback(window, lost.records, lost.time) <= 0) {
        showLostWindow(window);
        return;
    }
    // startPlayback has just put a fresh entry here, since only device records get into
    // m_lostWindows. What it does not know is filled in now.
    DevicePlayback &now = m_deviceWindows[window];
    // Until the first position report sets reported, a close now counts as a refusal, and
    // onPlaybackClosed keeps the window even though the device is online.
    now.resumed = true;
    now.position = lost.position;
    // Play on a paused window plays on at its speed; on a stepped one at normal speed.
    now.state = byPlay ? 1 : lost.state;
    // For a window left stepped at 2048, Play gives state 1 at 1024. For one left paused at 2048,
    // Play gives state 1 at 2048, while a returning device gives state 2 at 2048.
    now.speed = byPlay && lost.state == 4 ? kNormalSpeed : lost.speed;
    // Given while the recording opens, so that a paused or stepped window shows its first
    // picture and holds it: it never plays.
    restoreState(window, now.state, now.speed);
    // A held window reports no position: it shows the one it was left at.
    if (lost.time.isValid())
        m_recordTime->setItemCurrentTime(window - m_baseWnd, lost.time);
    // The slider shows the active window only and is hidden while the time line is in use. A
    // negative position means there is none to show.
    if (window == m_activeWnd && lost.position >= 0 && !m_slider->isHidden())
        m_slider->setValue(int(lost.position));
}

// Stores state and speed of every device window, not just the active one, so it does not matter
// which windows the last command reached.
void CPlaybackWidget::noteStates()
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    for (auto it = m_deviceWindows.begin(); it != m_deviceWindows.end(); ++it) {
        int kind = 0;
        const int state = facade->getPlaybackStaus(it.key(), &kind);
        // Nothing is playing there now, so the last known state is kept for a resume.
        if (state <= 0)
            continue;
        it->state = state;
        const int speed = facade->getPlaySpeed(it.key());
        if (speed > 0)
            it->speed = speed;
    }
}

// Brings a playback just started to a stored speed and state. The speed is set first, then the
// window is held if it was paused or stepped.
void CPlaybackWidget::restoreState(int window, int state, int speed)
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // Each step doubles or halves the speed; a refused one ends the walk.
    for (int steps = 0; steps < 8; ++steps) {
        // From 1024 to 4096 takes two fast steps, and the third pass finds the speeds equal and
        // stops. The limit of eight passes ends the walk when steps of two jump over the wanted
        // speed back and forth.
        const int now = facade->getPlaySpeed(window);
        if (now <= 0 || now == speed
            || (now < speed ? facade->fastPlaybackByWnd(window) : facade->slowPlaybackByWnd(window)) <= 0)
            break;
    }
    // State 1 needs no call, since a started playback already runs.
    if (state == 2)
        facade->pausePlaybackByWnd(window);
    else if (state == 4)
        facade->playbackNextFrame(window);
    showActiveState();
    // The speeds of another window reach the tool bar as queued reports: the active one's
    // follow them.
    if (window != m_activeWnd)
        QMetaObject::invokeMethod(this, [this] { showActiveState(); }, Qt::QueuedConnection);
}

// Repeats state and speed of the active window to the tool bar, without touching the slider. Only
// state 1 shows as playing; paused and stepped windows do not. With no playback, just the speed
// readings are reset.
void CPlaybackWidget::showActiveState()
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    int kind = 0;
    const int state = facade->getPlaybackStaus(m_activeWnd, &kind);
    if (state <= 0) {
        resetSpeed();
        return;
    }
    setPlayBtnEnabled(true, state == 1);
    const int speed = facade->getPlaySpeed(m_activeWnd);
    if (speed > 0) {
        emit playbackFastedSpeed(speed);
        emit playbackSlowedSpeed(speed);
    }
}

// The text is cleared only if the window really was listed as lost, so other status texts survive.
void CPlaybackWidget::forgetLostWindow(int window)
{
    if (m_lostWindows.remove(window))
        m_display->setStatusText(window, QString());
}

// A device the facade does not know counts as offline. The online field is read only after the
// call has succeeded.
bool CPlaybackWidget::deviceOnline(long device)
{
    Tulmo_DeviceInfo info = tarvik::defaultDeviceInfo();
    return CGlobalLogic::Instance()->getDeviceInfo(device, &info) > 0 && info.online > 0;
}

// Takes the facade's position reports for all windows. A position of -1 is the end mark: the
// window is closed and no time is stored.
void CPlaybackWidget::onPlayTimeChanged(long window, long position, long time)
{
    if (position == -1) {
        emit emitclosePlayWnd(int(window));
        // Called directly because emitclosePlayWnd goes only to the display. With the device
        // online the entry is dropped; with it offline the window becomes a lost one.
        onPlaybackClosed(int(window));
        emit emitChangedStopedStyle(true);
        emit emitChangedPausedStyle(m_slider->isHidden());
        m_slider->setValue(0);
        return;
    }
    const auto played = m_deviceWindows.find(int(window));
    // Local files have no entry and skip this. For device recordings the stored time is the point
    // a resume starts from.
    if (played != m_deviceWindows.end()) {
        played->time = playback::fromSeconds(time);
        played->position = position;
        played->reported = true;
    }
    m_recordTime->setItemCurrentTime(int(window - m_baseWnd), playback::fromSeconds(time));
    // Reports of other windows still move their time-line items, but the slider belongs to the
    // active window.
    if (!m_slider->isHidden() && window == m_activeWnd)
        m_slider->setValue(int(position));
}

// Despite its name the argument is a slider value from the 0 to 1000 scale, not a time.
void CPlaybackWidget::onSeek(int timet) { CGlobalLogic::Instance()->seekPlaybackByWnd(m_activeWnd, ulong(timet)); }

bool CPlaybackWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_slider && event->type() == QEvent::MouseButtonRelease && m_slider->width() > 0) {
        // Kept as a double so that the division below is not a whole-number one, which would give
        // 0 for a click inside the slider. At a width of 400, a release at 100 gives 1000 * 0.25 =
        // 250.
        const double x = qRound(static_cast<QMouseEvent *>(event)->localPos().x());
        const int v = int(m_slider->minimum() + (m_slider->maximum() - m_slider->minimum()) * (x / m_slider->width()));
        if (v != m_slider->value()) {
            m_slider->setValue(v);
            onSeek(v);
        }
    }
    return CDropWidget::eventFilter(watched, event);
}

// Turns the tab into the source number used by the trees and the tool bar: tab 0, Device, gives 1
// and tab 1, Local, gives 0. Qt reports -1 when no tab is current.
void CPlaybackWidget::onToggleSearchPannelSource(int tab)
{
    if (tab < 0)
        return;
    emit emitChangeDevicesTree(tab == 0 ? 1 : 0);
}

void CPlaybackWidget::onToggleRecordPannel(bool shown) { m_current->setVisible(shown); }

void CPlaybackWidget::onToggleRecordPanelType(int type)
{
    const bool fileList = type == 0;
    // Asks the old panel, so this must come before m_current changes: a closed strip stays closed
    // and only the choice is remembered. isHidden() also answers correctly while the page itself
    // is not on screen.
    if (!m_current->isHidden()) {
        m_recordTime->setVisible(!fileList);
        m_recordList->setVisible(fileList);
    }
    // The cast gives both branches the common base type; the two panel pointers have none that the
    // conditional operator would find by itself.
    m_current = fileList ? static_cast<CPlaybackRecordBase *>(m_recordList) : m_recordTime;
    // The time line shows positions itself. Other methods test whether the slider is hidden to
    // tell which panel is in use.
    m_slider->setVisible(fileList);
}

// Windows are stopped before the signal clears the panels, because StopPlayback runs through the
// current panel.
void CPlaybackWidget::onSearchRecord_CloseAllPlayBack()
{
    for (int w = m_baseWnd; w < m_baseWnd + kSearchStopsWindows; ++w)
        stopWindow(w);
    emit preSearchRecord();
}

// Only sends the query on; the results arrive through the facade's recordSearched signal.
void CPlaybackWidget::onQueryDeviceRecord(long device, int channel, QDateTime begin, QDateTime end, int type,
                                          int searchNumber)
{
    CGlobalLogic::Instance()->queryDeviceRecordByChannel(device, channel, begin, end, type, searchNumber);
}

void CPlaybackWidget::onQueryLocalRecord(long device, int channel, QDateTime begin, QDateTime end, int type)
{
    CGlobalLogic::Instance()->queryLocalRecordByChannel(device, channel, begin, end, type);
}

// Changes neither window map: here only closePlayBackRsp and the end mark in onPlayTimeChanged
// lead to onPlaybackClosed.
void CPlaybackWidget::onStoped(bool stopped, long device, int channel, int window)
{
    Q_UNUSED(channel)
    if (stopped) {
        m_display->onCloseVideo(window);
        emit playbackSlowedSpeed(kNormalSpeed);
        emit playbackFastedSpeed(kNormalSpeed);
    } else {
        m_display->onOpenVideo(m_activeWnd, device);
    }
}
