/*
 * Runs one area of video cells and translates between its two numberings: the grid counts cells
 * from 0, while the facade and the page use play window numbers, which are the cell index plus
 * m_base. Grid signals arrive with a cell handle or index, are converted, and then either go to
 * the facade or leave as a signal for the page. Cells are bound to the facade when first shown,
 * stay bound while hidden, and are unbound in the destructor. PTZ commands carry no window, so the
 * target is held in a member while the signal is being sent.
 */
#include "CDisplayWidget.h"

#include "CVideoFrame.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopWidget>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QThread>

#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"

namespace {

// Menu entries by their action data.
enum MenuEntry { MenuCloseVideo = 0, MenuCloseAll = 1, MenuAudio = 4 };

// An area that starts at this window number gets the Audio entry in its cell menu.
constexpr int kPlaybackBase = 256;
constexpr int kRecordSettingsFunction = 8;
constexpr int kPtzRight = 2;

} // namespace

CDisplayWidget::CDisplayWidget(QWidget *parent, int wndType, int baseWnd, int shownCount)
    : QWidget(parent)
    , m_videoWindow(nullptr)
    , m_base(baseWnd)
    , m_kind(wndType)
    , m_parent(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_videoWindow = new CVideoWnd(this);
    layout->addWidget(m_videoWindow);
    m_videoWindow->Init(_WND_TYPE(wndType), kMaxWindows, 6);
    // In full screen the grid is a window of its own and receives the keys itself, so ESC can only
    // be caught by watching it.
    m_videoWindow->installEventFilter(this);
    m_videoWindow->SetShowWndNum(shownCount);
    m_videoWindow->SetActiveWnd(0);
    m_videoWindow->setWndProportionEnable(true);
    m_videoWindow->setCurrentColor(64, 64, 64, 64);

    // Only the cells shown at the start are bound: with base 256 and four cells shown these are
    // windows 256 to 259. setWindowMode binds further ones when a larger split first needs them.
    m_registered = 0;
    for (int w = m_base; w < m_base + shownCount && w < m_base + kMaxWindows; ++w)
        registerWindow(w);

    CVideoWnd *grid = m_videoWindow;
    // Direct connections run in the order they were made, so the page hears of the new active cell
    // before onActiveWnd refreshes colour and record button. Both carry a cell index, not a window
    // number.
    connect(grid, &CVideoWnd::activeWnd, this, &CDisplayWidget::activeWnd);
    connect(grid, &CVideoWnd::activeWnd, this, &CDisplayWidget::onActiveWnd);
    connect(grid, &CVideoWnd::wndBtnClicked, this, &CDisplayWidget::onVideoOpration);
    connect(grid, &CVideoWnd::ptzContral, this, &CDisplayWidget::onPtzContral);
    connect(grid, &CVideoWnd::cruiseControl, this, &CDisplayWidget::cruiseControl);
    connect(grid, &CVideoWnd::colorChanged, this, &CDisplayWidget::onColorChanged);
    connect(grid, &CVideoWnd::soundWndChanged, this, &CDisplayWidget::onSoundWndChanged);
    connect(grid, &CVideoWnd::sig_OnRightMouseClick, this, &CDisplayWidget::onMouseRightClicked);
    connect(grid, &CVideoWnd::sig_onPtzClicked, this, &CDisplayWidget::slot_PtzClicked);
    connect(grid, &CVideoWnd::sig_ChangeFishMode, this, &CDisplayWidget::OnChangeFishMode);
    connect(grid, &CVideoWnd::sig_onOpenVideoByDrag, this, &CDisplayWidget::onOpenVideoByDrag);
    connect(grid, &CVideoWnd::sig_on_ChangeWndByDrag, this, &CDisplayWidget::onChangeWndByDrag);
    connect(grid, &CVideoWnd::sig_onDragFrameStart, this, &CDisplayWidget::onDragFrameStart);
    connect(grid, &CVideoWnd::sig_DoubleClickChangedStreamType, this,
            &CDisplayWidget::onDoubleClickChangedStreamType);

    connect(this, &CDisplayWidget::changeWindowMode, this, &CDisplayWidget::setWindowMode);
    // Both carry play window numbers; the grid counts cells from this area's base.
    connect(this, &CDisplayWidget::changeRealResolution, this, &CDisplayWidget::onRealResolutionChanged);
    connect(this, &CDisplayWidget::videoProportionChanged, this, &CDisplayWidget::onVideoProportionChanged);
    connect(this, &CDisplayWidget::showPtzWidget, grid, &CVideoWnd::showPtzWidget);
}

// TulmoClient draws into the cells from its media thread: they are unbound before they go, so
// no picture reaches a cell that is half destroyed.
CDisplayWidget::~CDisplayWidget()
{
    // With the facade already gone there is nothing left to unbind from.
    if (!CGlobalLogic::exists())
        return;
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // A null handle unbinds the window. The playback flag must be the one used when binding, and
    // m_registered limits the loop to windows that were bound.
    for (int w = m_base; w < m_base + m_registered; ++w)
        facade->createPlayWindow(w, nullptr, m_kind == WND_TYPE_PLAYBACK ? 1 : 0);
}

// ---- Windows and registration ----

void CDisplayWidget::registerWindow(int window)
{
    // A missing cell leaves m_registered unchanged, which is how setWindowMode notices that no
    // further cell can be bound.
    void *handle = m_videoWindow->GetHWND(window - m_base);
    if (!handle)
        return;
    // A paused recording may be enlarged with no further picture coming: it keeps them whole.
    static_cast<CVideoFrame *>(handle)->setReducedPicturesAllowed(m_kind != WND_TYPE_PLAYBACK);
    CGlobalLogic *facade = CGlobalLogic::Instance();
    facade->createPlayWindow(window, handle, m_kind == WND_TYPE_PLAYBACK ? 1 : 0);
    ++m_registered;
    long device = 0;
    int channel = 0;
    // The window may already have a channel at the facade when its cell is bound; the cell then
    // takes over the playing state and the record button at once.
    if (facade->getWindowChannelInfo(window, &device, &channel) > 0) {
        // The device id fills the low 24 bits and the channel the bits above: device 5, channel 2
        // gives 33554437. Ids must stay below 16777216, or they run into the channel.
        onOpenVideo(window, device | (long(channel) << 24));
        setRecordStatus(window - m_base, facade->isRecording(window));
    }
}

// Gives -1 for a handle the grid does not know; callers must test for it before using the result
// as a window number.
int CDisplayWidget::windowOf(void *hWnd) const
{
    const int index = m_videoWindow->IndexFromHandle(hWnd);
    return index < 0 ? -1 : index + m_base;
}

int CDisplayWidget::currentIndex() const
{
    return m_videoWindow->currentIndex();
}

void CDisplayWidget::setWindowMode(int n)
{
    if (n < 0 || n > kMaxWindows)
        return;
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // The two ranges meet at m_base + n: the windows about to be shown get 1, the rest of the area
    // 0.
    facade->setPlaySDKRender(m_base, m_base + n, 1);
    facade->setPlaySDKRender(m_base + n, m_base + kMaxWindows, 0);
    // Has to be read before SetShowWndNum changes the count. Going from 9 cells to 4 shrinks and
    // resets the active cell; going from 4 to 9 keeps it.
    const bool shrinks = m_videoWindow->GetWndCount(0) > n;
    m_videoWindow->SetShowWndNum(n);
    // The first cell becomes active as an operator's click would make it: the page takes it as
    // its active window too (it kept acting on a cell the split no longer shows).
    if (shrinks) {
        onActiveWnd(0);
        emit activeWnd(0);
    }
    // Cells bound once stay bound, so going from 4 to 9 registers five windows and a later return
    // to 4 and back registers none.
    while (m_registered < n) {
        const int before = m_registered;
        registerWindow(m_base + m_registered);
        // No progress means the grid has no such cell; without this exit the loop would never end.
        if (m_registered == before)
            break;
    }
}

int CDisplayWidget::getWindowMode() const
{
    return m_videoWindow->GetWndCount(0);
}

void CDisplayWidget::onOpenVideo(int window, long param)
{
    void *cell = m_videoWindow->GetHWND(window - m_base);
    if (!ownsWindow(window) || !cell)
        return;
    // Status 1 marks a cell with video; onCloseVideo sets 0 and showPlaybackPicture sets 3.
    m_videoWindow->SetWndStatus(cell, 1);
    m_videoWindow->resetWnd(cell);
    m_videoWindow->SetWndParam(cell, param);
    // What the window said while it had no video (its device was lost) is over.
    m_videoWindow->SetMessage(cell, QString());
}

// The text stays in the cell until onOpenVideo clears it; closing the video leaves it standing.
void CDisplayWidget::setStatusText(int window, const QString &text)
{
    void *cell = m_videoWindow->GetHWND(window - m_base);
    if (ownsWindow(window) && cell)
        m_videoWindow->SetMessage(cell, text);
}

void CDisplayWidget::onCloseVideo(int window)
{
    // The unit is microseconds: the calling thread is held for one millisecond before the cell is
    // touched.
    QThread::usleep(1000);
    void *cell = m_videoWindow->GetHWND(window - m_base);
    if (!ownsWindow(window) || !cell)
        return;
    m_videoWindow->SetWndStatus(cell, 0);
    m_videoWindow->updateWnd(cell);
    m_videoWindow->SetWndTitle(cell, QString());
    m_videoWindow->resetWnd(cell);
    m_videoWindow->SetWndParam(cell, 0);
    m_videoWindow->setCurrentColor(64, 64, 64, 64);
    m_videoWindow->SetSoundState(cell, false);
}

void CDisplayWidget::showPlaybackPicture(int window, char *path)
{
    void *cell = m_videoWindow->GetHWND(window - m_base);
    if (!ownsWindow(window) || !cell)
        return;
    m_videoWindow->SetWndStatus(cell, 3);
    m_videoWindow->resetWnd(cell);
    // The path is in the system's local 8-bit encoding; a null path becomes an empty string.
    m_videoWindow->ShowPlaybackPicture(cell, path ? QString::fromLocal8Bit(path) : QString());
}

// Takes a cell index, unlike its neighbours, which take a play window number; registerWindow
// subtracts the base before calling.
void CDisplayWidget::setRecordStatus(int index, bool on)
{
    m_videoWindow->SetWndBtnState(m_videoWindow->GetHWND(index), BTN_RECORD, on ? 1 : 0);
}

void CDisplayWidget::onActiveWnd(int index)
{
    void *cell = m_videoWindow->HandleFromeIndex(index);
    if (!cell)
        return;
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // These values stand if the facade has no colour to fill in for the window.
    tagTulmo_ColorInfo colour{64, 64, 64, 64};
    facade->getVideoColorByWnd(index + m_base, &colour);
    m_videoWindow->setCurrentColor(colour.brightness, colour.contrast, colour.saturation, colour.hue);
    m_videoWindow->SetWndBtnState(cell, BTN_RECORD, facade->isRecording(index + m_base) ? 1 : 0);
    // After an operator's click the grid has this cell active already; setWindowMode calls this
    // method directly and relies on the line.
    m_videoWindow->SetActiveWnd(index);
}

void CDisplayWidget::setActionWnd(int window)
{
    m_videoWindow->SetActiveWnd(window - m_base);
}

void CDisplayWidget::ActiveNext(bool)
{
    m_videoWindow->ActiveNext();
}

// Takes a cell index and returns the value packed in registerWindow, with the channel from bit 24
// up. A closed cell gives 0.
long CDisplayWidget::GetVideoParam(int index) const
{
    return m_videoWindow->GetWndParam(m_videoWindow->GetHWND(index));
}

bool CDisplayWidget::IsCurrentWndPlaying() const
{
    return m_videoWindow->IsCurrentWndPlaying();
}

bool CDisplayWidget::IsChannelPlaying(long device, int channel) const
{
    return m_videoWindow->IsChannelPlaying(device, channel);
}

// Asks the facade to stop every cell of the grid, playing or not; GetWinIndex counts cells, so the
// base is added.
void CDisplayWidget::closeAllVideo()
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    const auto cells = m_videoWindow->GetAllWnd();
    for (CVideoWidget *cell : cells)
        facade->stopRealPlayByWnd(cell->GetWinIndex() + m_base, 0);
}

void CDisplayWidget::onRealResolutionChanged(int window, int width, int height)
{
    // Window numbers outside this area are ignored, so the signal may be sent without knowing
    // which area owns the window.
    if (ownsWindow(window))
        m_videoWindow->onRealResolutionChanged(window - m_base, width, height);
}

void CDisplayWidget::onVideoProportionChanged(int window, bool on)
{
    if (ownsWindow(window))
        m_videoWindow->onChangeVideoProportion(window - m_base, on);
}

// ---- Cell buttons ----

void CDisplayWidget::onVideoOpration(void *hWnd, Btn_Type_EX operation)
{
    const int window = windowOf(hWnd);
    if (window < 0)
        return;
    CGlobalLogic *facade = CGlobalLogic::Instance();
    switch (operation) {
    case BTN_CLOSE:
        // Playback is stopped as a whole, so stop() names no window; a live cell is closed alone,
        // and the receiver of stopVideo does the closing.
        if (m_kind == WND_TYPE_PLAYBACK)
            emit stop();
        else
            emit stopVideo(window);
        break;
    case BTN_RECORD:
        toggleRecord(hWnd, window);
        break;
    case BTN_CAPTURE:
        facade->captureByWnd(window, 0, nullptr);
        break;
    case BTN_AUDIO: {
        // The button shows what the sound really is, not what the click made of it.
        const bool on = facade->toggleSound(window) != 0;
        m_videoWindow->SetSoundState(hWnd, on);
        m_videoWindow->SetWndBtnState(hWnd, BTN_AUDIO, on ? 1 : 0);
        break;
    }
    default:
        break;
    }
}

// Flips the recording of one window. The question about a missing disk comes first and blocks
// until it is answered, but the facade call at the end runs whatever the answer is, and also when
// a recording is being stopped.
void CDisplayWidget::toggleRecord(void *hWnd, int window)
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    RecordSettings settings;
    facade->getRecordSetting(&settings);
    // Only a recording about to start needs a disk: stopping one asks nothing.
    if (settings.disks.empty() && !facade->isRecording(window)) {
        // The recording starts all the same: the operator is told where its file goes.
        const QString folder = facade->userRecordFolder();
        QString text = tr("No disk has been set yet, go to set?");
        if (!folder.isEmpty())
            text += QLatin1Char('\n') + tr("This recording goes to %1.").arg(QDir::toNativeSeparators(folder));
        const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), text, tr("Yes"), tr("No"),
                                                 QString(), 0, -1);
        if (answer == 0) {
            // The full-screen grid stays on top of other windows and would cover the settings page
            // that is about to open.
            if (m_fullScreen)
                onShowFullScreen(false);
            emit gotoFunctionWidget(kRecordSettingsFunction);
        }
        // Undoes the click on the button; onActiveWnd later sets it from the facade's recording
        // state.
        m_videoWindow->SetWndBtnState(hWnd, BTN_RECORD, 0);
    }
    facade->toggleRecord(window);
}

// Sets a definite state, where the cell button toggles. The button shows the outcome: switching
// off with closeSoundByWnd returning 0 makes sounding !(0 > 0), which is true, so it stays lit.
void CDisplayWidget::setSound(void *hWnd, int window, bool on)
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // A failed switch leaves the sound as it was.
    const bool sounding = on ? facade->openSoundByWnd(window) > 0 : !(facade->closeSoundByWnd(window) > 0);
    m_videoWindow->SetSoundState(hWnd, sounding);
    m_videoWindow->SetWndBtnState(hWnd, BTN_AUDIO, sounding ? 1 : 0);
}

// ---- Colour, sound and PTZ ----

void CDisplayWidget::onColorChanged(int nBrightness, int nContrast, int nSaturation, int nHue)
{
    // Colour changes apply to the current cell only; with none current they are dropped.
    const int window = windowOf(m_videoWindow->GetCurrentWnd());
    if (window < 0)
        return;
    tagTulmo_ColorInfo colour{nBrightness, nContrast, nSaturation, nHue};
    CGlobalLogic::Instance()->setVideoColorByWnd(window, &colour);
}

void CDisplayWidget::onSoundWndChanged(void *oldWnd, void *newWnd)
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // The old window is silenced before the new one opens, and only cells marked as sounding are
    // touched. The old cell keeps its mark, so its sound comes back when it becomes the sound
    // window again.
    if (oldWnd && m_videoWindow->SoundState(oldWnd))
        facade->closeSoundByWnd(windowOf(oldWnd));
    if (newWnd && m_videoWindow->SoundState(newWnd))
        facade->openSoundByWnd(windowOf(newWnd));
}

void CDisplayWidget::slot_PtzClicked()
{
    if (CGlobalLogic::Instance()->getUserPower(tagTulmo_UserRight(kPtzRight)))
        emit showPtzWidget(true);
    else
        FancyMessageBox::showMessage(tr("No Power!"));
}

// While onPtzContral is sending, its target wins over the current cell. Gives -1 if there is
// neither.
int CDisplayWidget::ptzWindow() const
{
    if (m_ptzTarget >= 0)
        return m_ptzTarget;
    const int index = m_videoWindow->currentIndex();
    return index < 0 ? -1 : index + m_base;
}

// A held command starts with a nonzero value and stops with 0. If the operator presses on window
// 3, selects window 5 and releases, the stop still goes to window 3, because the press stored it
// under the command code. Other commands go to the current window.
void CDisplayWidget::onPtzContral(int command, int value)
{
    int target = ptzWindow();
    if (isHeldPtzCommand(command)) {
        // The stop belongs to the window whose camera the press started.
        if (value != 0)
            m_ptzLatched.insert(command, target);
        else if (m_ptzLatched.contains(command))
            target = m_ptzLatched.take(command);
    }
    // ptzControl names no window: the receiver asks ptzWindow() during the emit. It must therefore
    // be connected directly, since a queued receiver would find the target reset and get the
    // current cell.
    m_ptzTarget = target;
    emit ptzControl(command, value);
    m_ptzTarget = -1;
}

void CDisplayWidget::onCruiseResult(int command, int result)
{
    m_videoWindow->onCruiseResult(command, result);
}

// ---- Menu ----

void CDisplayWidget::fillCellMenu(QMenu *menu, void *hWnd) const
{
    if (!menu)
        return;
    const auto cells = m_videoWindow->GetAllWnd();
    if (m_kind == WND_TYPE_REALPLAY) {
        // One playing cell is enough to offer the entry, hence the break; without it the entry
        // would appear once per playing cell.
        for (CVideoWidget *cell : cells) {
            if (cell->IsPlaying()) {
                menu->addAction(tr("Close All Video"))->setData(int(MenuCloseAll));
                break;
            }
        }
    }
    CVideoWidget *clicked = m_videoWindow->GetVideoWidget(hWnd);
    // The remaining entries concern the clicked cell and need video in it, so the menu can stay
    // empty.
    if (clicked && clicked->IsPlaying()) {
        menu->addAction(tr("Close Video"))->setData(int(MenuCloseVideo));
        if (m_base == kPlaybackBase) {
            QAction *audio = menu->addAction(tr("Audio"));
            audio->setData(int(MenuAudio));
            audio->setCheckable(true);
            audio->setChecked(clicked->SoundState());
        }
    }
}

void CDisplayWidget::onMouseRightClicked(void *hWnd)
{
    QMenu menu(this);
    fillCellMenu(&menu, hWnd);
    connect(&menu, &QMenu::triggered, this, &CDisplayWidget::onMenuTriggered);
    menu.exec(QCursor::pos());
}

void CDisplayWidget::onMenuTriggered(QAction *action)
{
    if (!action)
        return;
    void *cell = m_videoWindow->GetCurrentWnd();
    const int window = windowOf(cell);
    switch (action->data().toInt()) {
    case MenuCloseVideo:
        if (m_kind != WND_TYPE_REALPLAY)
            emit stop();
        else if (window >= 0)
            CGlobalLogic::Instance()->stopRealPlayByWnd(window, 0);
        break;
    case MenuCloseAll:
        closeAllVideo();
        break;
    case MenuAudio:
        // Qt flips a checkable action before it sends triggered, so isChecked() is the state the
        // operator asked for.
        if (window >= 0)
            setSound(cell, window, action->isChecked());
        break;
    default:
        break;
    }
}

// ---- Full screen ----

void CDisplayWidget::onShowFullScreen(bool on)
{
    m_fullScreen = on;
    if (on) {
        // The window flag takes the grid out of this widget into a top-level window. Changing
        // flags hides a widget, which is why both branches show it again.
        m_videoWindow->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
        // Uses the screen that holds the parent, so with several monitors the grid opens where the
        // page is.
        const QRect screen = QApplication::desktop()->screenGeometry(m_parent ? m_parent : this);
        m_videoWindow->setMaximumSize(screen.size());
        m_videoWindow->move(screen.topLeft());
        m_videoWindow->showMaximized();
        m_videoWindow->raise();
        FancyMessageBox::showMessage(tr("Press the key 'ESC' to exit the full screen"));
    } else {
        // Empty flags turn the grid back into an ordinary child inside this widget.
        m_videoWindow->setWindowFlags(Qt::WindowFlags());
        // Lifts the limit set to the screen's size on entering full screen.
        m_videoWindow->setMaximumSize(4096, 4096);
        m_videoWindow->show();
    }
}

bool CDisplayWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The maximized state stands for full screen here, so ESC in the normal layout does nothing.
    // The key is not swallowed: it goes on to the grid afterwards.
    if (watched == m_videoWindow && event->type() == QEvent::KeyPress && m_videoWindow->isMaximized()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        onShowFullScreen(false);
        emit setWndModeNum();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Relays by handle ----

void CDisplayWidget::OnChangeFishMode(void *hWnd, int mode)
{
    const int window = windowOf(hWnd);
    if (window >= 0)
        emit changeFishMode(window, mode);
}

void CDisplayWidget::onOpenVideoByDrag(void *hWnd, long lDevID, int nChannel)
{
    const int window = windowOf(hWnd);
    // A device dragged as a whole arrives from the tree with channel -1 and is refused here; an
    // IPC comes with channel 0 and passes.
    if (window < 0 || nChannel < 0)
        return;
    // Only devices this client knows can be opened.
    Tulmo_DeviceInfo info = tarvik::defaultDeviceInfo();
    if (CGlobalLogic::Instance()->getDeviceInfo(lDevID, &info) <= 0)
        return;
    emit openVideoByDrag(lDevID, nChannel, window);
}

void CDisplayWidget::onChangeWndByDrag(void *hWnd, int nDragWndNo)
{
    const int window = windowOf(hWnd);
    // Only windows of this page can be exchanged.
    if (window < 0 || !ownsWindow(nDragWndNo))
        return;
    // The dragged window comes first and the one it was dropped on second.
    emit changeWindow(nDragWndNo, window);
}

void CDisplayWidget::onDragFrameStart(void *hWnd)
{
    const int window = windowOf(hWnd);
    if (window >= 0)
        emit dragFrameStart(window);
}

void CDisplayWidget::onDoubleClickChangedStreamType(void *hWnd, int mode)
{
    const int window = windowOf(hWnd);
    if (window < 0)
        return;
    // Modes 1 and 2 ask for stream 0, all others for stream 1.
    const int stream = (mode == 1 || mode == 2) ? 0 : 1;
    long device = 0;
    int channel = 0;
    // A window without a channel has no stream to change, so no signal goes out.
    if (CGlobalLogic::Instance()->getWindowChannelInfo(window, &device, &channel) > 0)
        emit changeStream(device, channel, stream, 1);
}
