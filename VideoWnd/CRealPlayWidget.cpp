/*
 * Lays out a live view page and turns user actions on its device tree, display area and tool panel
 * into calls on the CGlobalLogic facade. The facade answers through signals: opened and closed
 * videos go straight to the display area, while record, link and stall changes pass through this
 * page, which picks the cells to mark. Window numbers run across pages, so facade answers are
 * checked against the page's own range before a cell is touched. Two containers remember why a
 * cell shows a status text, the lost windows and the stalled ones, so that each text is cleared
 * only by the event that ends its cause.
 */
#include "CRealPlayWidget.h"

#include <QDrag>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMimeData>
#include <QToolButton>
#include <QVBoxLayout>

#include "CDeviceTreeWidget.h"
#include "CDisplayWidget.h"
#include "CSystemState.h"
#include "CVToolBtnPanel.h"
#include "core/CGlobalData.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/FancyMessageBox.h"

namespace {

// The array has static storage, so the pointer passed to the tool panel stays valid for as long as
// the panel lives.
int kLiveWindowCounts[] = {1, 4, 6, 8, 9, 16, 25};
constexpr int kCameraDeviceType = 2;

} // namespace

// The child widgets take this page as parent and are deleted with it. The base window is also the
// first active window, so a channel opened before any cell is clicked lands there.
CRealPlayWidget::CRealPlayWidget(QWidget *parent, int baseWnd)
    : CDropWidget(parent)
    , m_nBaseWnd(baseWnd)
    , m_nActiveWnd(baseWnd)
{
    setObjectName(QStringLiteral("MainWidget_CRealPlayWidget"));
    m_pDisplayWidget = new CDisplayWidget(this, 0, baseWnd, 4);
    m_pToolPanel = new CVToolBtnPanel(kLiveWindowCounts, int(std::size(kLiveWindowCounts)), this, 0);
    m_pDeviceTree = new CDeviceTreeWidget(this, DeviceTreeLive);
    m_pSystemState = new CSystemState(this);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(3, 3, 3, 3);
    auto *videoColumn = new QVBoxLayout;
    videoColumn->setContentsMargins(0, 0, 0, 0);
    videoColumn->setSpacing(0);
    // The selector matches by object name, so the colour reaches the cells named CVideoWnd inside
    // the display area and not its other children.
    m_pDisplayWidget->setStyleSheet(QStringLiteral("#CVideoWnd{background-color:rgb(92,101,118);}"));
    m_pDisplayWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    videoColumn->addWidget(m_pDisplayWidget);
    m_pDisplayWidget->setWindowMode(4);
    auto *bottom = new QGridLayout;
    // The state bar fills columns 0 to 2 and the tool panel starts at column 4 in the middle row,
    // which leaves column 3 empty between them.
    bottom->addWidget(m_pSystemState, 0, 0, 3, 3);
    m_pToolPanel->setObjectName(QStringLiteral("VToolBtnPanel"));
    m_pToolPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pToolPanel->setMaximumSize(65535, 50);
    bottom->addWidget(m_pToolPanel, 1, 4, 1, 8);
    videoColumn->addLayout(bottom);
    layout->addLayout(videoColumn);

    auto *treeBox = new QHBoxLayout;
    treeBox->setContentsMargins(0, 0, 0, 0);
    treeBox->setSpacing(0);
    m_pToggleButton = new QToolButton(this);
    m_pToggleButton->setObjectName(QStringLiteral("ToggleButton"));
    m_pToggleButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The strip is as wide as its 9 by 192 icon, so the arrow fills it from side to side.
    m_pToggleButton->setFixedWidth(9);
    m_pToggleButton->setCheckable(true);
    m_pToggleButton->setToolTip(tr("Toggle"));
    QIcon toggleIcon;
    toggleIcon.addFile(CStyleManager::styleDir() + QStringLiteral("/icons/PanelLeftArrow.png"), QSize(), QIcon::Normal,
                       QIcon::Off);
    toggleIcon.addFile(CStyleManager::styleDir() + QStringLiteral("/icons/PanelRightArrow.png"), QSize(), QIcon::Normal,
                       QIcon::On);
    m_pToggleButton->setIcon(toggleIcon);
    m_pToggleButton->setIconSize(QSize(9, 192));
    // Minimum and maximum width are both 200, which fixes the width of the tree and leaves only
    // its height to the layout.
    m_pDeviceTree->setMinimumSize(200, 200);
    m_pDeviceTree->setMaximumSize(200, 65535);
    m_pDeviceTree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    treeBox->addWidget(m_pToggleButton);
    treeBox->addWidget(m_pDeviceTree);
    layout->addLayout(treeBox);

    // Only the interval and the slot are set here; the timer stays idle until something starts it.
    m_groupPlayTimer.setInterval(kGroupPlayStepMs);
    connect(&m_groupPlayTimer, &QTimer::timeout, this, &CRealPlayWidget::onGroupPlayStep);

    CDisplayWidget *display = m_pDisplayWidget;
    CDeviceTreeWidget *tree = m_pDeviceTree;
    connect(m_pToggleButton, &QToolButton::clicked, this, &CRealPlayWidget::onToggleDeviceTree);
    // This chains signal to signal: the panel's request is emitted again by the page, and the next
    // connection hands it to the display area. Other listeners can therefore follow the layout
    // change on the page itself.
    connect(m_pToolPanel, &CVToolBtnPanel::changeWindowMode, this, &CRealPlayWidget::emitChangeWindowMode);
    connect(this, &CRealPlayWidget::emitChangeWindowMode, display, &CDisplayWidget::changeWindowMode);
    connect(this, &CRealPlayWidget::emitUpdateTourStatus, m_pToolPanel, &CVToolBtnPanel::updateTourStatus);
    connect(this, &CRealPlayWidget::emitUpdateTourTaskList, m_pToolPanel, &CVToolBtnPanel::updateTourTask);
    connect(m_pToolPanel, &CVToolBtnPanel::triggerFunction, this, &CRealPlayWidget::onTriggerFunction);
    connect(display, &CDisplayWidget::activeWnd, this, &CRealPlayWidget::onActiveWnd);
    connect(display, &CDisplayWidget::stopVideo, this, &CRealPlayWidget::onStopVideo);
    connect(display, &CDisplayWidget::ptzControl, this, &CRealPlayWidget::onPTZControl);
    connect(display, &CDisplayWidget::cruiseControl, this, &CRealPlayWidget::onCruiseControl);
    connect(display, &CDisplayWidget::openVideoByDrag, this, &CRealPlayWidget::onOpenVideoByDrag);
    connect(display, &CDisplayWidget::dragFrameStart, this, &CRealPlayWidget::onFrameDragStart);
    connect(display, &CDisplayWidget::changeWindow, this, &CRealPlayWidget::onChangeWindow);
    connect(display, &CDisplayWidget::gotoFunctionWidget, this, &CRealPlayWidget::emitGotoFunctionWidget);
    connect(display, &CDisplayWidget::changeFishMode, this, &CRealPlayWidget::onChangeFishMode);
    // A stream change made in a cell takes the same path as a play request from the tree, so the
    // channel is stopped and opened again with the new stream.
    connect(display, &CDisplayWidget::changeStream, this, &CRealPlayWidget::onRealPlay);
    connect(tree, &CDeviceTreeWidget::realPlay, this, &CRealPlayWidget::onRealPlay);
    connect(tree, &CDeviceTreeWidget::stopRealPlay, this, &CRealPlayWidget::onStopRealPlay);
    connect(tree, &CDeviceTreeWidget::dragStart, this, &CRealPlayWidget::onDragStart);
    connect(tree, &CDeviceTreeWidget::playDevice, this, &CRealPlayWidget::onPlayDevice);
    connect(tree, &CDeviceTreeWidget::stopDevice, this, &CRealPlayWidget::onStopDevice);
    connect(tree, &CDeviceTreeWidget::rebootDevice, this, &CRealPlayWidget::onRebootDevice);
    connect(tree, &CDeviceTreeWidget::synDeviceTime, this, &CRealPlayWidget::onSynDeviceTime);
    connect(tree, &CDeviceTreeWidget::devAlarmOut, this, &CRealPlayWidget::onDevAlarmOut);
    connect(tree, &CDeviceTreeWidget::syncDeviceTimeByGroup, this, &CRealPlayWidget::onSyncDeviceTimeByGroup);
    connect(tree, &CDeviceTreeWidget::talk, this, &CRealPlayWidget::onTalk);
    connect(tree, &CDeviceTreeWidget::removeGroup, this, &CRealPlayWidget::onRemoveGroup);
    connect(tree, &CDeviceTreeWidget::doubleClickedView, this, &CRealPlayWidget::onPlayView);
    connect(tree, &CDeviceTreeWidget::autoRealPlayByGroup, this, &CRealPlayWidget::onAutoRealPlayByGroup);
    connect(tree, &CDeviceTreeWidget::loginDevice, this, &CRealPlayWidget::onLoginDevice);
    connect(tree, &CDeviceTreeWidget::logoutDevice, this, &CRealPlayWidget::onLogoutDevice);
    connect(this, &CRealPlayWidget::emitSelectDeviceChannel, tree, &CDeviceTreeWidget::onSelectDeviceChannel);

    // The facade is a single shared object, so its signals reach every page connected to it, also
    // for windows of another page.
    CGlobalLogic *facade = CGlobalLogic::Instance();
    connect(facade, &CGlobalLogic::showVideoRsp, display, &CDisplayWidget::onOpenVideo);
    connect(facade, &CGlobalLogic::closeVideoRsp, display, &CDisplayWidget::onCloseVideo);
    connect(facade, &CGlobalLogic::resolutionChanged, display, &CDisplayWidget::changeRealResolution);
    connect(facade, &CGlobalLogic::changeVideoProportion, display, &CDisplayWidget::videoProportionChanged);
    connect(facade, &CGlobalLogic::updateRecordStatus, this, &CRealPlayWidget::onUpdateRecordStatus);
    connect(facade, &CGlobalLogic::closeAllVideoByClose, this, &CRealPlayWidget::closeAllVideo);
    connect(facade, &CGlobalLogic::closeVideoByDeviceDisConnect, this, &CRealPlayWidget::onVideoLostWithDevice);
    connect(facade, &CGlobalLogic::updateDeviceDisconnectStatus, this, &CRealPlayWidget::onDeviceLinkChanged);
    connect(facade, &CGlobalLogic::realPlayStalled, this, &CRealPlayWidget::onStreamStalled);
    connect(facade, &CGlobalLogic::realPlayResumed, this, &CRealPlayWidget::onStreamResumed);
    connect(facade, &CGlobalLogic::realPlayRefused, this, &CRealPlayWidget::onRealPlayRefused);
    // The display area is connected to this signal earlier, and Qt calls slots in the order of
    // connection. The stalled text is therefore cleared after the display area has handled the
    // closing.
    connect(facade, &CGlobalLogic::closeVideoRsp, this, &CRealPlayWidget::onWindowClosed);
    // Passing the page as context object ends the connection when the page is destroyed, so the
    // lambda cannot run on a dead page.
    connect(facade, &CGlobalLogic::deviceRemoved, this,
            [this](Tulmo_DeviceInfo record) {
                forgetLostWindows(long(record.deviceId));
                m_linkStatus.remove(long(record.deviceId));
            });
}

// ---- Windows of a lost device or a stalled stream ----

void CRealPlayWidget::markLostWindow(long device, int window, int status)
{
    if (!ownsWindow(window))
        return;
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    // A removed device does not come back: its windows are plainly closed.
    if (CGlobalLogic::Instance()->getDeviceInfo(device, &record) <= 0)
        return;
    // A lost window stops counting as stalled. Otherwise a later resume or close signal would find
    // it in the stalled set and wipe the offline text.
    m_stalledWindows.remove(window);
    m_lostWindows.insert(window, device);
    const QString name = tarvik::fieldText(record.name);
    // A refused login does not reconnect by itself: the window says why.
    const bool reconnecting = status == 0 || status == Tulmo_Err_Offline || status == Tulmo_Err_Timeout;
    // The two-argument form of arg fills both places in one pass, so a device name that itself
    // contains %2 is shown as it is.
    m_pDisplayWidget->setStatusText(window, reconnecting ? tr("%1\nOffline, reconnecting...").arg(name)
                                                         : QStringLiteral("%1\n%2").arg(name, CGlobalLogic::parseError(status)));
}

void CRealPlayWidget::forgetLostWindows(long device)
{
    for (auto it = m_lostWindows.begin(); it != m_lostWindows.end();) {
        if (it.value() == device) {
            m_pDisplayWidget->setStatusText(it.key(), QString());
            // Erasing returns the iterator to the next entry, so only the other branch advances
            // it; advancing here as well would skip a window.
            it = m_lostWindows.erase(it);
        } else {
            ++it;
        }
    }
}

void CRealPlayWidget::onVideoLostWithDevice(long lDev, int, int nWnd, int)
{
    // The device's refusal can be told before the last of its windows is: that one says it too.
    const int known = m_linkStatus.value(lDev, 0);
    // A last result of 1 becomes 0, which reads as reconnecting: the device was logged in until
    // now. Zero or a negative result passes unchanged, so a refusal keeps its reason.
    markLostWindow(lDev, nWnd, known > 0 ? 0 : known);
}

void CRealPlayWidget::onDeviceLinkChanged(long lDevice, int nStatus)
{
    // The result is stored before the windows are looked at, so a window reported lost later by
    // onVideoLostWithDevice can still show it.
    m_linkStatus.insert(lDevice, nStatus);
    if (nStatus == 1) {
        // The reconnect restarts the windows; one that does not start is plain idle again.
        forgetLostWindows(lDevice);
        return;
    }
    // A reboot or a refused login: the windows waiting for this device say so too.
    for (int channel = 0; channel < 64; ++channel) {
        // Both are output values and are reset for each channel, so nothing carries over from the
        // channel before.
        int window = -1;
        int stream = -1;
        if (CGlobalData::Instance()->IsRealPlayReconnectItem(lDevice, channel, window, stream))
            markLostWindow(lDevice, window, nStatus);
    }
}

// Gives an empty string when the device is not known, which the callers take as a sign to leave
// the cell alone.
QString CRealPlayWidget::channelLabel(long device, int channel)
{
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    if (CGlobalLogic::Instance()->getDeviceInfo(device, &record) <= 0)
        return QString();
    QString name = tarvik::fieldText(record.name);
    // A camera is its only channel; a recorder's cell names the channel too.
    if (record.deviceType != kCameraDeviceType)
        name += QLatin1Char(' ') + CModelManager::Instance()->GetChannelNameByIDAndChannelNo(device, channel);
    return name;
}

void CRealPlayWidget::onStreamStalled(long device, int channel, int window)
{
    const QString name = channelLabel(device, channel);
    if (!ownsWindow(window) || name.isEmpty())
        return;
    // Remembering the window lets onStreamResumed and onWindowClosed clear this text without
    // touching a lost or refused one.
    m_stalledWindows.insert(window);
    m_pDisplayWidget->setStatusText(window, tr("%1\nNo video data, waiting...").arg(name));
}

// The window enters neither the lost nor the stalled set, so a resume, a close or a reconnect
// handled here does not clear the reason.
void CRealPlayWidget::onRealPlayRefused(long device, int channel, int window, int result)
{
    const QString name = channelLabel(device, channel);
    if (!ownsWindow(window) || name.isEmpty())
        return;
    // The cell stays dark: it says why, until something else is opened in it.
    m_pDisplayWidget->setStatusText(window, QStringLiteral("%1\n%2").arg(name, CGlobalLogic::parseError(result)));
}

void CRealPlayWidget::onStreamResumed(long, int, int window)
{
    // Removing gives true only for a window that was marked as stalled, so the usual resume of a
    // healthy stream changes no text.
    if (m_stalledWindows.remove(window))
        m_pDisplayWidget->setStatusText(window, QString());
}

void CRealPlayWidget::onWindowClosed(int window)
{
    // A lost device's windows are closed too, and keep saying so; a stalled one is over.
    if (m_stalledWindows.remove(window))
        m_pDisplayWidget->setStatusText(window, QString());
}

int CRealPlayWidget::GetRealPreviewWndCount()
{
    return m_pDisplayWidget->getWindowMode();
}

void CRealPlayWidget::SetRealPreviewWndCount(int n)
{
    m_pDisplayWidget->setWindowMode(n);
}

void CRealPlayWidget::SetActiveWndNo(int window)
{
    // The upper end is exclusive: with base window 64 the page accepts 64 to 127, and any other
    // number selects 64.
    if (window < m_nBaseWnd || window >= m_nBaseWnd + kWindows) {
        m_nActiveWnd = m_nBaseWnd;
        return;
    }
    m_nActiveWnd = window;
    m_pDisplayWidget->setActionWnd(window);
}

// Shows the message itself, so callers just return. A use exactly at the limit still passes.
bool CRealPlayWidget::memoryAllowsVideo()
{
    if (long(CSystemState::getMemoryStatus()) <= kMemoryLimitMB)
        return true;
    FancyMessageBox::showMessage(tr("Memory Not Enough !"));
    return false;
}

bool CRealPlayWidget::hasRight(Tulmo_UserRight right)
{
    if (CGlobalLogic::Instance()->getUserPower(right))
        return true;
    FancyMessageBox::showMessage(tr("No Power!"));
    return false;
}

// Picks the stream for the active window. A choice from the menu is kept as it is, and so is the
// given stream unless the user has switched on automatic choice. Then the layout decides: up to 4
// windows give stream 0, more than 8 give stream 1, and in between only the base window gets 0.
// With 6 windows and base 0, window 0 gets stream 0 and window 3 gets stream 1.
int CRealPlayWidget::GetStreamType(int stream, int source)
{
    if (source == Triggered_Menu)
        return stream;
    // The record starts zeroed, so the name reads as empty if no user is filled in.
    Tulmo_UserInfo user = tarvik::zeroed<Tulmo_UserInfo>();
    CGlobalLogic::Instance()->getCurrentUser(&user);
    const QString file = CMainIni::userSettingsFile(tarvik::fieldText(user.name));
    if (file.isEmpty() || !CMainIni::readSetting(file, QStringLiteral("Monitor/AutoStream"), false).toBool())
        return stream;
    const int shown = m_pDisplayWidget->getWindowMode();
    if (shown <= 4)
        return 0;
    if (shown <= 8)
        return m_nActiveWnd == m_nBaseWnd ? 0 : 1;
    return 1;
}

void CRealPlayWidget::onRealPlay(long lDeviceID, int nChannel, int stream, int nSource)
{
    if (!memoryAllowsVideo())
        return;
    const int chosen = GetStreamType(stream, nSource);
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // The channel is stopped wherever it plays before it is opened in the active window, so it
    // moves there instead of being shown twice.
    facade->stopRealPlay(lDeviceID, nChannel);
    const int result = facade->startRealPlay(lDeviceID, nChannel, m_nActiveWnd, chosen);
    // The selection moves on only after a successful start that did not come from the menu.
    // Several channels opened from the tree thus fill one cell after another, while a stream
    // change stays in its cell.
    if (nSource != Triggered_Menu && result > 0)
        m_pDisplayWidget->ActiveNext(false);
}

void CRealPlayWidget::onActiveWnd(int index)
{
    // The index counts from the page's first cell, while the active window is a number across
    // pages: with base 64, index 3 is window 67.
    SetActiveWndNo(index + m_nBaseWnd);
    // The value packs the device in the low 24 bits and the channel above them. For 33554437 that
    // is device 5 and channel 2, which the tree then selects; a value below 1 means there is
    // nothing to select.
    const long param = m_pDisplayWidget->GetVideoParam(index);
    if (param >= 1)
        emit emitSelectDeviceChannel(param & 0xFFFFFF, int(param >> 24));
}

void CRealPlayWidget::onStopVideo(int window)
{
    // Here the window already is a number across pages, so no base is added, and it becomes the
    // active one before it is stopped.
    SetActiveWndNo(window);
    CGlobalLogic::Instance()->stopRealPlayByWnd(m_nActiveWnd, 0);
}

void CRealPlayWidget::onStopRealPlay(long lDeviceID, int nChannel)
{
    CGlobalLogic::Instance()->stopRealPlay(lDeviceID, nChannel);
}

void CRealPlayWidget::closeAllVideo(int window)
{
    // The signal names a page by its base window, so only the page that starts there closes its
    // videos.
    if (window == m_nBaseWnd)
        m_pDisplayWidget->closeAllVideo();
}

void CRealPlayWidget::onUpdateRecordStatus(long, int, int window, bool on)
{
    // Windows of other pages are skipped. The display area wants an index within the page, so
    // window 70 of a page with base 64 becomes 6.
    if (window >= m_nBaseWnd && window < m_nBaseWnd + kWindows)
        m_pDisplayWidget->setRecordStatus(window - m_nBaseWnd, on);
}

void CRealPlayWidget::onChangeFishMode(int window, int mode)
{
    CGlobalLogic::Instance()->setFishEyeMode(window, mode);
}

void CRealPlayWidget::showEvent(QShowEvent *event)
{
    CDropWidget::showEvent(event);
    emit emitUpdateTourTaskList();
    // Rendering for the page's windows is switched on while it is shown; hideEvent switches the
    // same range off, so the two must stay in step.
    CGlobalLogic::Instance()->setPlaySDKRender(m_nBaseWnd, m_nBaseWnd + kWindows, 1);
}

void CRealPlayWidget::hideEvent(QHideEvent *event)
{
    CDropWidget::hideEvent(event);
    CGlobalLogic::Instance()->setPlaySDKRender(m_nBaseWnd, m_nBaseWnd + kWindows, 0);
}

void CRealPlayWidget::onToggleDeviceTree()
{
    // isHidden tells whether the tree itself was hidden. isVisible would also be false while the
    // page is not shown, and the toggle would then go wrong.
    m_pDeviceTree->setVisible(m_pDeviceTree->isHidden());
}

// The payload is device and channel joined by an underscore: device 12, channel 3 gives "12_3".
// The format name and this form must match what the drop side reads. The caller owns the object
// until it is given to a drag.
QMimeData *CRealPlayWidget::channelMimeData(long device, int channel)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("realplayChannel_id"), QStringLiteral("%1_%2").arg(device).arg(channel).toLocal8Bit());
    return data;
}

QMimeData *CRealPlayWidget::windowMimeData(int window)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("exchangeChannel_id"), QString::number(window).toLocal8Bit());
    return data;
}

void CRealPlayWidget::runDrag(QMimeData *data)
{
    // The drag takes ownership of the data, so the caller must not delete it. The exec call
    // returns only when the drop is over or cancelled.
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

void CRealPlayWidget::onDragStart(long lDeviceID, int nChannel, int nTreeType)
{
    // Drags from a tree of another type are ignored, because the payload asks for live video.
    if (nTreeType != DeviceTreeLive)
        return;
    runDrag(channelMimeData(lDeviceID, nChannel));
}

void CRealPlayWidget::onFrameDragStart(int nWndNo)
{
    runDrag(windowMimeData(nWndNo));
}

void CRealPlayWidget::onOpenVideoByDrag(long lDeviceID, int nChannel, int nWndNo)
{
    if (!memoryAllowsVideo())
        return;
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // As in onRealPlay, the channel leaves its old window first. The target is the cell under the
    // drop and not the active one, and the stream is 0 whatever the layout.
    facade->stopRealPlay(lDeviceID, nChannel);
    facade->startRealPlay(lDeviceID, nChannel, nWndNo, 0);
}

// Swaps what two windows show by stopping both and opening each video in the other window. If
// window 3 plays and window 7 is empty, the video moves to 7 and 3 stays empty.
void CRealPlayWidget::onChangeWindow(int nSrcWndNo, int nDstWndNo)
{
    if (nSrcWndNo == nDstWndNo)
        return;
    CGlobalData *data = CGlobalData::Instance();
    REAL_PLAY_INFO from, to;
    // Both windows are read before anything is stopped, since the restart needs the device,
    // channel and stream that were playing.
    const bool fromPlays = data->GetRealPlayingDeviceInfoByWndNo(nSrcWndNo, &from);
    const bool toPlays = data->GetRealPlayingDeviceInfoByWndNo(nDstWndNo, &to);
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // Both windows are emptied before either start, so neither video is opened in a window that
    // still plays the other.
    facade->stopRealPlayByWnd(nSrcWndNo, 0);
    facade->stopRealPlayByWnd(nDstWndNo, 0);
    if (fromPlays)
        facade->startRealPlay(from.lDeviceID, from.nChannel, nDstWndNo, from.nStream);
    if (toPlays)
        facade->startRealPlay(to.lDeviceID, to.nChannel, nSrcWndNo, to.nStream);
}
