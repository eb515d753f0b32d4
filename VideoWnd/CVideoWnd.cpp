/*
 * Runs the whole video grid: creates cells, hands them to pages, tracks which window is active and
 * passes commands and signals between the cells and the rest of the program. A window is addressed
 * by its handle, looked up among all created cells, or by its position among the cells in use.
 * Cells are created on demand and never destroyed while the grid lives; closing a page returns
 * them to a free list for the next request. Init must come before any cell can be shown, and an
 * event filter must be set before Init to reach the first cell.
 */
#include "CVideoWnd.h"

#include <QImage>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "CColorControlWidget.h"
#include "CMonitorWidget.h"
#include "CPlayBackViewWidget.h"
#include "CPlayViewWidget.h"
#include "CPtzCtrlPanel.h"
#include "CTourViewWidget.h"
#include "CVideoWindow.h"
#include "QSubWidget.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"

// The grid's bookkeeping. Each created cell is in handles and, between calls, in either used or
// free; usedCount follows the length of used. The first pageCount entries of pages are the open
// ones, those after them are closed pages kept for reuse.
struct CVideoWndPrivate
{
    // Also the index given to the next cell.
    int createdCount = 0;
    // Null while no window is active.
    void *activeHandle = nullptr;
    int shownCount = 0;
    int gridType = 0;
    int pagesCreated = 0;
    int pageCount = 0;
    int currentPage = 0;
    int usedCount = 0;
    // Upper limit for the cells in use on all pages together.
    int maximum = 0;
    int cellParam = 0;
    bool proportionEnabled = false;
    QList<CVideoWindow *> pages;
    QMap<void *, CVideoWidget *> handles; // every created cell; never removed
    QList<CVideoWidget *> used;           // position = cell index
    QList<CVideoWidget *> free;
    CVideoWnd *owner = nullptr;
    // Given to cells as they are created; existing cells do not receive a later one.
    QObject *filter = nullptr;
    // Borrowed: CVideoWnd owns the image and deletes it.
    QImage *background = nullptr;
    QVBoxLayout *layout = nullptr;
    QStackedWidget *stack = nullptr;

    CVideoWidget *CreateWidget();
    CVideoWindow *appendTab(int index);
    CVideoWindow *appandVideoWindow();
    void removeTab(int index);
};

// Makes a cell of the grid's kind, wires it and leaves it in the free list; SetShowWndNum then
// moves it to a page. Type, parameter, background and filter must be in place by now, since they
// are read here.
CVideoWidget *CVideoWndPrivate::CreateWidget()
{
    CVideoWidget *cell = nullptr;
    // The number stays with the cell when it passes through the free list, so it is not the same
    // thing as its position in used.
    const int index = createdCount;
    switch (gridType) {
    case WND_TYPE_REALPLAY:
    case WND_TYPE_MONITOR:
        cell = new CMonitorWidget(owner, index, cellParam);
        break;
    case WND_TYPE_PLAYBACK:
        cell = new CPlayBackViewWidget(owner, index, cellParam, WND_TYPE_PLAYBACK);
        break;
    case WND_TYPE_DECODER:
    case WND_TYPE_MAP:
        cell = new CPlayViewWidget(owner, index, cellParam, _WND_TYPE(gridType));
        break;
    case WND_TYPE_TOUR:
        // The tour grid gives its cells a fixed 5, whatever parameter Init received.
        cell = new CTourViewWidget(owner, index, 5, WND_TYPE_TOUR);
        break;
    default:
        return nullptr;
    }
    cell->surface()->setBackground(background);
    owner->wireCell(cell);
    // setWndProportionEnable reaches only cells that exist, so a new one has to pick up the
    // current setting here.
    cell->setWndProportionEnable(proportionEnabled);
    if (filter) {
        // Both calls go to the CVideoWidget versions and so act on the frame, where drags arrive.
        cell->setAcceptDrops(true);
        cell->installEventFilter(filter);
    }
    handles.insert(cell->GetFrameHWND(), cell);
    free.append(cell);
    ++createdCount;
    return cell;
}

CVideoWindow *CVideoWndPrivate::appandVideoWindow()
{
    auto *page = new CVideoWindow(owner);
    page->hide();
    pages.append(page);
    ++pagesCreated;
    return page;
}

CVideoWindow *CVideoWndPrivate::appendTab(int index)
{
    // An index below pageCount is already an open tab.
    if (index < pageCount)
        return nullptr;
    // A closed page is taken back before a new one is made: with 3 pages of which 2 are open,
    // index 2 reopens the third.
    CVideoWindow *page = index < pages.size() ? pages[index] : appandVideoWindow();
    stack->addWidget(page);
    ++pageCount;
    if (pageCount > 1) {
        owner->hide();
        owner->show();
    }
    return page;
}

void CVideoWndPrivate::removeTab(int index)
{
    if (index < 0 || index >= pageCount || index >= pages.size())
        return;
    // Moving the page to the end keeps the open ones in front: closing index 1 of A, B, C leaves
    // A, C, B with the first two open.
    CVideoWindow *page = pages.takeAt(index);
    // The stack only lets go of the page and does not delete it, which is what makes the reuse
    // possible.
    stack->removeWidget(page);
    pages.append(page);
    // Has to be read before the loop empties the page.
    usedCount -= page->wndCount();
    CVideoWidget *cell = nullptr;
    while (page->removeWidgets(1, cell) == 1 && cell) {
        used.removeOne(cell);
        free.append(cell);
        // Listeners can still find the cell by its handle, but it has left used, so
        // IndexFromHandle already gives -1 for it.
        emit owner->wndClosed(cell->GetFrameHWND());
        cell->hide();
    }
    page->hide();
    --pageCount;
}

// ---- Construction ----

CVideoWnd::CVideoWnd(QWidget *parent)
    : QFrame(parent)
    , d(new CVideoWndPrivate)
{
    // Queued connections can carry these types only once they are registered under the names used
    // in the signals.
    qRegisterMetaType<Btn_Type_EX>("Btn_Type_EX");
    qRegisterMetaType<WndMessage_type>("WndMessage_type");
    d->owner = this;
    setFocusPolicy(Qt::ClickFocus);
    setObjectName(QStringLiteral("CVideoWnd"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    d->layout = new QVBoxLayout(this);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->layout->setSpacing(0);
    d->layout->setAlignment(Qt::AlignTop);
    d->stack = new QStackedWidget(this);
    d->layout->addWidget(d->stack);
    CStyleManager::loadStyles();
}

CVideoWnd::~CVideoWnd()
{
    // Frees the bookkeeping alone; the pages and cells are child widgets and go with the widget
    // tree.
    delete d;
    delete m_background;
}

// Call it before Init, which creates the first cell.
void CVideoWnd::setEventFilter(QObject *filter)
{
    d->filter = filter;
}

// Call it once. The fields are filled first because SetShowWndNum(1) creates a cell from them, and
// the tab is appended before that because without a page SetShowWndNum returns at once.
void CVideoWnd::Init(_WND_TYPE type, int nMax, int nParam)
{
    m_background = new QImage(CStyleManager::styleDir() + QStringLiteral("/icons/wnd_backgroud.png"));
    d->background = m_background;
    d->gridType = type;
    d->maximum = nMax;
    d->cellParam = nParam;
    d->appendTab(0);
    SetShowWndNum(1);

    // The panels exist only from here on, which is why the functions using them test for null.
    m_ptzPanel = new CPtzCtrlPanel(this);
    m_colorPanel = new CColorControlWidget(this);
    connect(m_colorPanel, &CColorControlWidget::colorChanged, this, &CVideoWnd::colorChanged);
    connect(m_colorPanel, &CColorControlWidget::colorDefault, this, &CVideoWnd::colorDefault);
    connect(m_colorPanel, &CColorControlWidget::defaultColor, this, &CVideoWnd::defaultColor);
    connect(m_ptzPanel, &CPtzCtrlPanel::ptzContral, this, &CVideoWnd::ptzContral);
    connect(m_ptzPanel, &CPtzCtrlPanel::cruiseControl, this, &CVideoWnd::cruiseControl);
}

// Runs once for each cell, at creation. A cell taken from the free list keeps its connections;
// wiring it again would make each click count twice.
void CVideoWnd::wireCell(CVideoWidget *cell)
{
    connect(cell, &CVideoWidget::sig_activWnd, this, &CVideoWnd::slot_setActiveWnd);
    // The slot has two overloads, so the one with the handle must be named.
    connect(cell, &CVideoWidget::sig_OnBtnClick, this,
            QOverload<void *, Btn_Type_EX>::of(&CVideoWnd::slot_OnWndBtnClicked));
    connect(cell, &CVideoWidget::sig_dbWndclick, this, &CVideoWnd::slot_dbWndClick);
    connect(cell, &CVideoWidget::sig_OnMouseRightBtnClick, this, &CVideoWnd::slot_OnRightMouseClick);
    connect(cell, &CVideoWidget::sig_colorBtnClicked, this, &CVideoWnd::slot_ColorBtnClicked);
    connect(cell, &CVideoWidget::sig_ptzBtnClicked, this, &CVideoWnd::slot_PtzBtnClicked);
    connect(cell, &CVideoWidget::sig_openVideoByDrag, this, &CVideoWnd::slot_OnOpenVideoByDrag);
    connect(cell, &CVideoWidget::sig_changeWndByDrag, this, &CVideoWnd::slot_OnChangeVideoByDrag);
    connect(cell, &CVideoWidget::sig_startDragFrame, this, &CVideoWnd::slot_OnStartDragFrame);
    connect(this, &CVideoWnd::hideFunction, cell, &CVideoWidget::hideFunction);
    connect(cell, &CVideoWidget::sig_ChangeProtortion, this, &CVideoWnd::slot_OnChangeProtortion);
    connect(cell, &CVideoWidget::sig_ChangeFishMode, this, &CVideoWnd::slot_OnChangeFishMode);
    // WND_TYPE_MONITOR grids use the same cell class but are left out here: only live grids pass
    // on the PTZ and render signals.
    if (auto *live = qobject_cast<CMonitorWidget *>(cell); live && d->gridType == WND_TYPE_REALPLAY) {
        connect(live, &CMonitorWidget::sig_onPtzClicked, this, &CVideoWnd::sig_onPtzClicked);
        connect(live, &CMonitorWidget::sig_onSetRender, this, &CVideoWnd::sig_onSetRender);
        connect(this, &CVideoWnd::showPtzWidget, live, &CMonitorWidget::onShowPtzWidget);
    }
    if (auto *view = qobject_cast<CPlayViewWidget *>(cell))
        connect(view, &CPlayViewWidget::sig_sliderMoved, this, &CVideoWnd::slot_SliderMoved);
}

void CVideoWnd::setWndProportionEnable(bool on)
{
    if (on == d->proportionEnabled)
        return;
    // Covers free cells as well, so a cell put back to use later already has the right setting.
    for (CVideoWidget *cell : qAsConst(d->handles))
        cell->setWndProportionEnable(on);
    d->proportionEnabled = on;
}

void CVideoWnd::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
}

// ---- Counts and lookup ----

int CVideoWnd::GetWndCount() const
{
    return d->usedCount;
}

// Counts the cells shown on one page, while the overload without an argument counts those in use
// on all pages. A page that is not open gives 0.
int CVideoWnd::GetWndCount(int page) const
{
    return page >= 0 && page < d->pageCount && page < d->pages.size() ? d->pages[page]->showWndNum() : 0;
}

int CVideoWnd::GetPageCount() const
{
    return d->pageCount;
}

CVideoWindow *CVideoWnd::GetVideoWindow(int page) const
{
    return page >= 0 && page < d->pageCount && page < d->pages.size() ? d->pages[page] : nullptr;
}

// The index is the position in used, not the number from GetWinIndex.
CVideoWidget *CVideoWnd::cellAt(int index) const
{
    return index >= 0 && index < d->used.size() ? d->used[index] : nullptr;
}

void *CVideoWnd::GetHWND(int index) const
{
    CVideoWidget *cell = cellAt(index);
    return cell ? cell->GetFrameHWND() : nullptr;
}

// Gives -1 for an unknown handle and also for a cell that waits in the free list.
int CVideoWnd::IndexFromHandle(void *hWnd) const
{
    CVideoWidget *cell = GetVideoWidget(hWnd);
    return cell ? d->used.indexOf(cell) : -1;
}

int CVideoWnd::currentIndex() const
{
    return IndexFromHandle(d->activeHandle);
}

void *CVideoWnd::GetCurrentWnd() const
{
    return d->activeHandle;
}

// The handle serves only as a key and is not dereferenced, so a null or foreign value simply finds
// nothing. Cells of closed pages are still found, because handles keeps them.
CVideoWidget *CVideoWnd::GetVideoWidget(void *hWnd) const
{
    return hWnd ? d->handles.value(hWnd, nullptr) : nullptr;
}

QMap<void *, CVideoWidget *> CVideoWnd::GetAllWnd() const
{
    return d->handles;
}

bool CVideoWnd::IsCurrentWndPlaying() const
{
    CVideoWidget *cell = GetVideoWidget(d->activeHandle);
    return cell && cell->IsPlaying();
}

bool CVideoWnd::IsChannelPlaying(long lDevId, int nChannel) const
{
    const int shown = GetWndCount(d->currentPage);
    for (int i = 0; i < shown && i < d->used.size(); ++i) {
        const CVideoWidget *cell = d->used[i];
        const long param = cell->GetWndParam();
        // The parameter word holds the device in its low 24 bits and the channel above them:
        // device 5 with channel 2 is 0x02000005.
        if (cell->IsPlaying() && (param & 0xFFFFFF) == lDevId && (param >> 24) == nChannel)
            return true;
    }
    return false;
}

int CVideoWnd::createdCount() const
{
    return d->createdCount;
}

int CVideoWnd::gridType() const
{
    return d->gridType;
}

CPtzCtrlPanel *CVideoWnd::ptzPanel() const
{
    return m_ptzPanel;
}

CColorControlWidget *CVideoWnd::colorPanel() const
{
    return m_colorPanel;
}

// ---- Showing cells ----

void CVideoWnd::SetShowWndNum(int nNum)
{
    if (nNum < 0 || nNum > kMaxCells || d->pageCount < 1)
        return;
    CVideoWindow *page = d->pages[0];
    int extra = nNum - page->wndCount();
    if (extra > 0) {
        // The request is refused as a whole, and the current split stays as it is.
        if (d->usedCount + extra > d->maximum)
            return;
        // Free cells count towards the need: with 4 in use, 5 more wanted and 6 created, 4 + 5 - 6
        // = 3 are made and 2 come from the free list.
        for (int n = d->usedCount + extra - d->createdCount; n > 0; --n) {
            if (!d->CreateWidget())
                return;
        }
        while (extra > 0 && !d->free.isEmpty()) {
            CVideoWidget *cell = d->free.takeFirst();
            // As usedCount is the length of used, this adds the cell at the end.
            d->used.insert(d->usedCount, cell);
            page->appendWidget(cell);
            ++d->usedCount;
            --extra;
        }
    }
    d->shownCount = nNum;
    // The count must be set first, because updateLayout builds the split from it.
    page->SetShowWndNum(nNum);
    page->updateLayout();
}

// ---- Activation ----

void CVideoWnd::SetActiveWnd(void *hWnd, bool bSend)
{
    // Activating the current window again, or an unknown one, changes nothing and sends nothing.
    CVideoWidget *cell = GetVideoWidget(hWnd);
    if (hWnd == d->activeHandle || !cell)
        return;
    cell->OnActive(true, false);
    void *old = d->activeHandle;
    d->activeHandle = hWnd;
    // bSend governs only these two signals; soundWndChanged goes out either way.
    if (bSend) {
        emit sig_activeWnd(hWnd);
        emit activeWnd(cell->GetWinIndex());
    }
    // Finds nothing at the first activation, when old is null. Listeners to soundWndChanged must
    // expect that null too.
    if (CVideoWidget *previous = GetVideoWidget(old))
        previous->OnActive(false, false);
    emit soundWndChanged(old, hWnd);
}

void CVideoWnd::SetActiveWnd(void *hWnd)
{
    SetActiveWnd(hWnd, false);
}

void CVideoWnd::SetActiveWnd(int index)
{
    if (index >= 0 && index < d->usedCount)
        SetActiveWnd(GetHWND(index), false);
}

// Activation asked for by a cell itself. Unlike SetActiveWnd it passes bShow as true, and the
// handle and both cells have changed before the first signal goes out.
void CVideoWnd::slot_setActiveWnd(void *hWnd)
{
    CVideoWidget *cell = GetVideoWidget(hWnd);
    if (hWnd == d->activeHandle || !cell)
        return;
    void *old = d->activeHandle;
    d->activeHandle = hWnd;
    cell->OnActive(true, true);
    if (CVideoWidget *previous = GetVideoWidget(old))
        previous->OnActive(false, false);
    emit sig_activeWnd(hWnd);
    emit activeWnd(cell->GetWinIndex());
    emit soundWndChanged(old, hWnd);
}

void CVideoWnd::ActiveNext(bool)
{
    ActiveNext();
}

void CVideoWnd::ActiveNext()
{
    CVideoWindow *page = GetVideoWindow(d->currentPage);
    // On a maximised page the other cells are hidden, so there is no next one to go to.
    if (!page || page->mode() == CVideoWindow::Maximised || d->handles.isEmpty())
        return;
    CVideoWidget *cell = GetVideoWidget(d->activeHandle);
    // The map is ordered by handle address, so without an active window the start is not
    // necessarily the cell at position 0.
    if (!cell)
        cell = d->handles.first();
    // A cell that is not in use has index -1 and so leads to position 0. With 4 cells shown,
    // position 3 gives 4, which wraps round to 0.
    int next = d->used.indexOf(cell) + 1;
    if (next >= d->shownCount)
        next = 0;
    SetActiveWnd(GetHWND(next), true);
}

// ---- Cell signals ----

void CVideoWnd::slot_OnRightMouseClick(void *hWnd)
{
    emit sig_OnRightMouseClick(hWnd);
}

void CVideoWnd::slot_OnWndBtnClicked(void *hWnd, Btn_Type_EX btnType)
{
    // The flag is flipped before the signal goes out, so a listener that asks SoundState gets the
    // new value.
    if (btnType == BTN_AUDIO) {
        if (CVideoWidget *cell = GetVideoWidget(hWnd))
            cell->SetSoundState(!cell->SoundState());
    }
    emit wndBtnClicked(hWnd, btnType);
}

// For callers without a handle: the button counts for the active window.
void CVideoWnd::slot_OnWndBtnClicked(Btn_Type_EX btnType)
{
    slot_OnWndBtnClicked(d->activeHandle, btnType);
}

// Reads the choice from the current user's settings; without a settings file or an entry the
// answer is false.
bool CVideoWnd::autoStreamEnabled() const
{
    Tulmo_UserInfo user{};
    CGlobalLogic::Instance()->getCurrentUser(&user);
    // The length is bounded by the array, since a name that fills it completely need not end in a
    // zero.
    const QString name = QString::fromLocal8Bit(user.name, int(qstrnlen(user.name, sizeof user.name)));
    const QString file = CMainIni::userSettingsFile(name);
    return !file.isEmpty() && CMainIni::readSetting(file, QStringLiteral("Monitor/AutoStream"), false).toBool();
}

void CVideoWnd::slot_dbWndClick(void *hWnd)
{
    CVideoWindow *page = GetVideoWindow(d->currentPage);
    if (!page)
        return;
    const bool autoStream = autoStreamEnabled();
    page->changeShowMode(hWnd);
    // Read after the switch, so the signals tell the new state: 2 for maximised, 0 for the split.
    // A page with one cell stays at 1 and the signals still go out.
    const int mode = page->mode();
    if (autoStream)
        emit sig_DoubleClickChangedStreamType(hWnd, mode);
    CVideoWidget *cell = GetVideoWidget(hWnd);
    if (cell && cell->getWndType() == WND_TYPE_DECODER)
        emit sig_DoubleClickChangedWndType(hWnd, mode);
}

void CVideoWnd::slot_SliderMoved(int value)
{
    // The slider signal carries no handle, so the move is credited to the active window.
    emit sig_SliderMoved(d->activeHandle, value);
}

void CVideoWnd::slot_OnChangeProtortion(void *hWnd, int type)
{
    // The cell's proportion choices: fill, the picture's own ratio, 4:3, 16:9.
    static const struct {
        bool real;
        double ratio;
    } kChoices[] = {{false, 0.0}, {true, 0.0}, {false, 4.0 / 3.0}, {false, 16.0 / 9.0}};
    CVideoWidget *cell = GetVideoWidget(hWnd);
    if (!cell || type < 0 || type >= int(sizeof kChoices / sizeof kChoices[0]))
        return;
    // Switched in each case, so choosing 4:3 also ends the picture's own ratio. Choice 1 sets no
    // number here; the real ratio is supplied separately through setWndRealProportion.
    cell->setWndRealProportionEnable(kChoices[type].real);
    if (!kChoices[type].real)
        cell->setWndProportion(kChoices[type].ratio);
}

void CVideoWnd::slot_OnChangeFishMode(void *hWnd, int mode)
{
    emit sig_ChangeFishMode(hWnd, mode);
}

void CVideoWnd::slot_OnOpenVideoByDrag(void *hWnd, long device, int channel)
{
    emit sig_onOpenVideoByDrag(hWnd, device, channel);
}

void CVideoWnd::slot_OnChangeVideoByDrag(void *hWnd, int window)
{
    emit sig_on_ChangeWndByDrag(hWnd, window);
}

void CVideoWnd::slot_OnStartDragFrame(void *hWnd)
{
    emit sig_onDragFrameStart(hWnd);
}

void CVideoWnd::onCloseTab()
{
    // The first page cannot be closed.
    if (d->currentPage == 0)
        return;
    // Must be worked out before removeTab, which takes the page's cells out of used.
    const bool activeWasLast = !d->used.isEmpty() && GetVideoWidget(d->activeHandle) == d->used.last();
    d->removeTab(d->currentPage);
    // Closing the last of 3 pages leaves pageCount at 2 and moves the current page from 2 to 1.
    d->currentPage = qBound(0, d->currentPage, qMax(0, d->pageCount - 1));
    if (activeWasLast)
        d->activeHandle = nullptr;
    if (CVideoWindow *page = GetVideoWindow(d->currentPage))
        page->show();
}

// ---- Panels ----

void CVideoWnd::slot_ColorBtnClicked()
{
    if (!m_colorPanel)
        return;
    m_colorPanel->show();
    m_colorPanel->raise();
}

void CVideoWnd::slot_PtzBtnClicked()
{
    if (!m_ptzPanel)
        return;
    m_ptzPanel->show();
    m_ptzPanel->raise();
}

void CVideoWnd::setCurrentColor(int brightness, int contrast, int saturation, int hue)
{
    if (m_colorPanel)
        m_colorPanel->setCurrentColor(brightness, contrast, saturation, hue);
}

void CVideoWnd::SetPTZExtendWidget(QWidget *widget)
{
    if (m_ptzPanel)
        m_ptzPanel->setExtendWidget(widget);
}

void CVideoWnd::UnsetPTZExtendWidget()
{
    SetPTZExtendWidget(nullptr);
}

void CVideoWnd::onCruiseResult(int command, int result)
{
    if (m_ptzPanel)
        m_ptzPanel->onCruiseResult(command, result);
}

// Changes no window type: the flag travels through hideFunction, which wireCell links to the
// signal of the same name in each cell.
void CVideoWnd::setWndType(bool hide)
{
    emit hideFunction(hide);
}

// ---- Per-window commands ----

void CVideoWnd::SetWndStatus(void *hWnd, int status)
{
    // An unknown handle finds no cell and the command is dropped; the other commands by handle
    // follow the same rule.
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->SetWndStatus(status);
}

// The word is stored as given; IsChannelPlaying relies on its packing of device and channel.
void CVideoWnd::SetWndParam(void *hWnd, long param)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->SetWndParam(param);
}

long CVideoWnd::GetWndParam(void *hWnd) const
{
    CVideoWidget *cell = GetVideoWidget(hWnd);
    // An unknown handle gives the same 0 as a cell whose parameter was never set.
    return cell ? cell->GetWndParam() : 0;
}

void CVideoWnd::SetWndTitle(void *hWnd, const QString &title)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->SetWndTitle(title);
}

void CVideoWnd::SetMessage(void *hWnd, QString text)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->SetWndMessage(WND_MSG_TEXT, 0, text);
}

// Sent as a message with a number and no text; it shows only on cells whose slot_wndMesInfo
// override handles this type.
void CVideoWnd::SetSpeedInfo(void *hWnd, int value)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->SetWndMessage(WND_MSG_SPEED, value, QString());
}

void CVideoWnd::SetProgressValue(void *hWnd, int value)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->SetWndMessage(WND_MSG_PROGRESS, value, QString());
}

void CVideoWnd::SetWndRecord(void *hWnd, bool checked)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->SetBtnCheck(BTN_RECORD, checked);
}

// Addresses the button; the sound flag that SoundState returns is set separately through
// SetSoundState.
void CVideoWnd::SetWndAudio(void *hWnd, bool checked)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->SetBtnCheck(BTN_AUDIO, checked);
}

void CVideoWnd::SetWndPlay(void *hWnd, bool checked)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->SetBtnCheck(BTN_PLAY, checked);
}

void CVideoWnd::SetWndBtnState(void *hWnd, Btn_Type_EX button, int state)
{
    if (!hWnd)
        return;
    // Only recording and sound can be set this way; other buttons are ignored. A state other than
    // 0 means checked.
    if (button == BTN_RECORD)
        SetWndRecord(hWnd, state != 0);
    else if (button == BTN_AUDIO)
        SetWndAudio(hWnd, state != 0);
}

void CVideoWnd::SetSoundState(void *hWnd, bool on)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->SetSoundState(on);
}

bool CVideoWnd::SoundState(void *hWnd) const
{
    CVideoWidget *cell = GetVideoWidget(hWnd);
    return cell && cell->SoundState();
}

void CVideoWnd::SetFishEyeEnable(void *hWnd, bool enable, int mode)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->SetFishEyeEnable(enable, mode);
}

void CVideoWnd::updateWnd(void *hWnd)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->updateWnd();
}

// Takes a position in used, like the other functions with an index, and ignores one out of range.
void CVideoWnd::updateWndIndex(int index)
{
    if (CVideoWidget *cell = cellAt(index))
        cell->updateWnd();
}

void CVideoWnd::resetWnd(void *hWnd)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->ResetWindow();
}

bool CVideoWnd::isWndFloating(void *hWnd) const
{
    CVideoWidget *cell = GetVideoWidget(hWnd);
    return cell && cell->isFloating();
}

void CVideoWnd::setWndFloating(void *hWnd, bool floating)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->setSubFloating(floating);
}

void CVideoWnd::moveAnyBar()
{
    if (CVideoWidget *cell = GetVideoWidget(d->activeHandle))
        cell->moveTitlebar();
}

// Without a matching cell the result is an empty rectangle and topLeft is left untouched.
QRect CVideoWnd::GetFrameRect(void *hWnd, QPoint *topLeft) const
{
    CVideoWidget *cell = GetVideoWidget(hWnd);
    return cell ? cell->GetFrameRect(topLeft) : QRect();
}

QRect CVideoWnd::GetFrameRect(int index, QPoint *topLeft) const
{
    CVideoWidget *cell = cellAt(index);
    return cell ? cell->GetFrameRect(topLeft) : QRect();
}

void CVideoWnd::StartPicture(void *hWnd, QString path)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->StatPicture(path);
}

void CVideoWnd::StopPicture(void *hWnd)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->StopPicture();
}

bool CVideoWnd::ShowPlaybackPicture(void *hWnd, QString path)
{
    CVideoWidget *cell = GetVideoWidget(hWnd);
    return cell && cell->ShowPlaybackPictrue(path);
}

void CVideoWnd::setWndProportion(void *hWnd, double ratio)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->setWndProportion(ratio);
}

void CVideoWnd::setWndProportion(int index, double ratio)
{
    if (CVideoWidget *cell = cellAt(index))
        cell->setWndProportion(ratio);
}

void CVideoWnd::setWndRealProportion(int index, double ratio)
{
    if (CVideoWidget *cell = cellAt(index))
        cell->setWndRealProportion(ratio);
}

void CVideoWnd::setWndRealProportionEnable(void *hWnd, bool on)
{
    if (CVideoWidget *cell = GetVideoWidget(hWnd))
        cell->setWndRealProportionEnable(on);
}

void CVideoWnd::onChangeVideoProportion(int index, bool on)
{
    // Passes choice 1 for on and 0 for off. The base cell ignores the call, so it matters only to
    // cells that override OnChangeProportion.
    if (CVideoWidget *cell = cellAt(index))
        cell->OnChangeProportion(on ? 1 : 0);
}

void CVideoWnd::onRealResolutionChanged(int index, int width, int height)
{
    // The cast keeps the fraction: 1920 x 1080 gives about 1.78, where integer division would give
    // 1. With a height of 0 the earlier ratio stays.
    if (height != 0)
        setWndRealProportion(index, double(width) / height);
}
