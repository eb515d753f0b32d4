/*
 * Shows one decoder's outputs as a grid of cells and writes cameras dropped on a cell into the
 * decoder's digital channel configuration. setDecoder comes first: it fixes the decoder id that
 * later calls hand to CGlobalLogic and fills m_record, the one buffer that reads, edits and saves
 * share. The grid reports cells as pointers, which are turned into an index before a channel or
 * play window is worked out. Drops arrive through eventFilter, menu choices through onRightAction
 * and closed previews through a queued signal.
 */
#include "CDecoderDisplayBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDropEvent>
#include <QGridLayout>
#include <QMenu>
#include <cstring>
#include <iterator>

#include "facade/DecoderSplit.h"
#include "ItemModelDragData.h"
#include "VideoWnd/CVToolBtnPanel.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/VideoWndTypes.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/CDialogTitle.h"
#include "widgets/FancyMessageBox.h"

namespace {

constexpr int kDigitalChannelType = 63;
// The configuration calls take the record as a bare char buffer, so this size must stay that of
// the struct behind m_record.
constexpr int kRecordSize = int(sizeof(DIGIT_CHANNEL_CONFIG_INFO));
constexpr int kShownAtStart = 36;
constexpr int kCellParam = 6;
// Compared both with the type of a dragged tree item and with the deviceType of a device record.
constexpr int kIpCamera = 2;

// Menu entries by their action data.
enum MenuEntry { MenuPreview = 2, MenuCloseWindow = 3, MenuCloseAll = 4 };

int kSplitCounts[] = {1, 4, 6, 8, 9, 16, 25, 36, 64};

// The synchronous calls block the interface until the decoder answers; the cursor says so.
struct BusyCursor
{
    // Qt keeps override cursors on a stack, so each set needs its restore. Pairing them in an
    // object covers early returns too, such as the failed read in onSetDigiChlCfg.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// N is deduced from the array, so the field's full length goes along with it; a plain pointer does
// not compile here.
template <size_t N>
QString fieldString(const char (&field)[N])
{
    return tarvik::fieldText(field, N);
}

} // namespace

CDecoderDisplayBox::CDecoderDisplayBox(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_record(std::make_unique<DIGIT_CHANNEL_CONFIG_INFO>())
{
    // Closing destroys the box, so whoever keeps a pointer to it needs a guarded one, like the
    // page's QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    std::memset(m_record.get(), 0, sizeof(DIGIT_CHANNEL_CONFIG_INFO));
    setObjectName(QStringLiteral("CDecoderDisplayBox"));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(1, 1, 1, 0);
    layout->setSpacing(0);
    m_title = new CDialogTitle(this);
    m_title->initUI(CStyleManager::styleDir());
    m_title->setTextColor(CStyleManager::titleTextColor());
    m_title->setTitle(QString());
    m_title->setFixedHeight(20);
    layout->addWidget(m_title, 0, 0, 1, 2);

    m_grid = new CVideoWnd(this);
    m_grid->setEventFilter(this);
    m_grid->Init(WND_TYPE_DECODER, kCells, kCellParam);
    m_grid->SetShowWndNum(kShownAtStart);
    m_grid->SetActiveWnd(0);
    m_grid->setWndProportionEnable(true);
    layout->addWidget(m_grid, 1, 0, 1, 2);
    // Asks the grid for cell surfaces, so it has to follow Init.
    registerCells();

    m_splitBar = new CVToolBtnPanel(kSplitCounts, int(std::size(kSplitCounts)), this, 2);
    m_splitBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_splitBar->setMaximumSize(65535, 50);
    m_splitBar->setObjectName(QStringLiteral("VToolBtnPanel"));
    layout->addWidget(m_splitBar, 2, 0);
    m_sync = new QCheckBox(tr("SyncWndMode"), this);
    m_sync->setChecked(false);
    layout->addWidget(m_sync, 2, 1);
    m_split = 1;

    connect(m_splitBar, &CVToolBtnPanel::changeWindowMode, this, &CDecoderDisplayBox::changePageNo);
    // clicked comes from the user alone; a setChecked in code sends nothing to the decoder.
    connect(m_sync, &QCheckBox::clicked, this, &CDecoderDisplayBox::onSyncWndMode);
    connect(m_grid, &CVideoWnd::sig_OnRightMouseClick, this, &CDecoderDisplayBox::onRightMenu);
    connect(m_grid, &CVideoWnd::sig_DoubleClickChangedWndType, this, &CDecoderDisplayBox::onShowModeChanged);
    // Queued, so the slot runs later from this object's event loop and not inside the emitter's
    // call.
    connect(CGlobalLogic::Instance(), &CGlobalLogic::closeVideoRsp, this, &CDecoderDisplayBox::onVideoClosed,
            Qt::QueuedConnection);
}

// TulmoClient draws into the cells from its media thread: they are unbound before they go.
CDecoderDisplayBox::~CDecoderDisplayBox()
{
    if (!CGlobalLogic::exists())
        return;
    // Just the first m_registered windows got a surface: with 36 registered, windows 320 to 355
    // are unbound.
    for (int i = 0; i < m_registered; ++i)
        CGlobalLogic::Instance()->createPlayWindow(kFirstWindow + i, nullptr, 0);
}

// Goes on from m_registered and stops at the first cell without a surface, so the registered cells
// stay an unbroken run from 0, which the destructor counts on. Calling it again registers no cell
// twice.
void CDecoderDisplayBox::registerCells()
{
    while (m_registered < kCells) {
        void *surface = m_grid->GetHWND(m_registered);
        if (!surface)
            break;
        CGlobalLogic::Instance()->createPlayWindow(kFirstWindow + m_registered, surface, 0);
        ++m_registered;
    }
}

// A larger split may bring cells whose surfaces did not exist before, hence the registration after
// every change.
void CDecoderDisplayBox::showCells(int n)
{
    m_grid->SetShowWndNum(n);
    registerCells();
}

bool CDecoderDisplayBox::readDecoderInfo(Tulmo_DeviceInfo *info) const
{
    *info = tarvik::defaultDeviceInfo();
    // Success is the code 1 alone; info was reset to defaults first, so nothing of an earlier read
    // is left in it.
    return CGlobalLogic::Instance()->getDeviceInfo(m_decoder, info) == 1;
}

// ---- The decoder and its channels ----

QString CDecoderDisplayBox::channelText(const DIGIT_CHANNEL_CONFIG_INFO &record, int channel, int analog)
{
    // Analog channels come first: with 4 of them, channel 3 is analog and channel 4 is digital 0.
    if (channel < analog)
        return tr("Analog Channel");
    const int digital = channel - analog;
    if (digital >= Tulmo_DigitalChannelBlocks)
        return tr("Not Configured");
    const tagTulmo_NetDecorderConfigAll_V3 &block = record.ChannelConfigs[digital];
    const bool enabled = block.ChannelEnable & 1;
    // ActiveEntry counts from 1 and 0 means none. As unsigned, a negative number becomes a huge
    // one and fails the upper bound below.
    const unsigned int inUse = unsigned(block.ActiveEntry);
    if (enabled && block.LinkMode == 0) {
        // A number past the channel's 32 names no configuration.
        if (inUse == 0 || inUse > unsigned(Tulmo_DigitalEntrySlots))
            return tr("Not Configured");
        const tagTulmo_NetDecorderConfigV3 &entry = block.Entries[inUse - 1];
        const QString address = fieldString(entry.IPAddress);
        if (address.isEmpty())
            return tr("Not Configured");
        // RemoteChannel is stored from 0 and shown from 1, so remote channel 0 reads "address:1".
        return address + QLatin1Char(':') + QString::number(entry.RemoteChannel + 1);
    }
    if (enabled && inUse != 0)
        return tr("Tour Configured");
    // Reached by a disabled block, and by an enabled one with another link mode but no active
    // entry.
    return tr("UnEnable");
}

// On false a message has already been shown, and m_decoder holds the new id all the same.
bool CDecoderDisplayBox::setDecoder(long decoder)
{
    m_decoder = decoder;
    Tulmo_DeviceInfo info;
    if (!readDecoderInfo(&info)) {
        FancyMessageBox::showMessage(
            tr("The device's id is not existing!Please delete this PreProgram and add the device again!"));
        return false;
    }
    const int analog = info.analogChannels;
    const int own = DecoderSplit::ownSplit(analog + info.digitalChannels);
    int result = 0;
    {
        BusyCursor busy;
        // Channel -1 here, because the texts below need the blocks of many channels;
        // onSetDigiChlCfg reads a single channel into the same record.
        result = CGlobalLogic::Instance()->getDeviceConfig_By_Sync(
            m_decoder, -1, kDigitalChannelType, reinterpret_cast<char *>(m_record.get()), kRecordSize, -1);
    }
    if (result <= 0) {
        FancyMessageBox::showMessage(tr("Get digital channel config failed."));
        return false;
    }
    // The cells get their texts while shown; a refused split leaves the grid as it was.
    const int shown = m_grid->GetWndCount(0);
    // Cells must be shown to take a text. With 16 cells shown and a split of 25, the grid grows to
    // 25 for the loop and then goes back to 16.
    showCells(qMax(shown, own));
    for (int i = 0; i < own; ++i)
        m_grid->SetMessage(m_grid->GetHWND(i), channelText(*m_record, i, analog));
    showCells(shown);
    // Its outcome is not checked: the box may open even when the decoder refuses the split.
    changePageNo(own);
    return true;
}

// ---- Splits ----

int CDecoderDisplayBox::sendSplit(int windows, int window)
{
    BusyCursor busy;
    // Callers take a negative code as a refusal.
    return CGlobalLogic::Instance()->setDevScreenDiv(m_decoder, windows, &m_splitRecord, window);
}

// Nothing changes when the decoder cannot be read or the count does not suit its channels. Without
// "SyncWndMode" the split stays local; with it, the grid follows only after the decoder has
// accepted.
void CDecoderDisplayBox::changePageNo(int n)
{
    Tulmo_DeviceInfo info;
    if (!readDecoderInfo(&info))
        return;
    if (!DecoderSplit::accepts(n, info.analogChannels + info.digitalChannels))
        return;
    m_split = n;
    if (m_sync->isChecked() && sendSplit(n, -1) < 0) {
        FancyMessageBox::showMessage(tr("The configuration failed! May the device not support this split."));
        return;
    }
    showCells(n);
}

void CDecoderDisplayBox::onSyncWndMode(bool checked)
{
    // Unticking sends nothing, so the decoder keeps the split it has.
    if (!checked)
        return;
    if (sendSplit(m_split, -1) >= 0)
        showCells(m_split);
    else
        FancyMessageBox::showMessage(tr("The configuration failed! May the device not support this split."));
}

void CDecoderDisplayBox::onShowModeChanged(void *cell, int mode)
{
    const int index = m_grid->IndexFromHandle(cell);
    if (index < 0)
        return;
    // Modes 0 and 4 send the split for the whole output; another mode on cell 5 sends window 5
    // alone.
    const int window = mode == 0 || mode == 4 ? -1 : index;
    if (m_sync->isChecked())
        sendSplit(m_split, window);
}

// ---- Menu and previews ----

void CDecoderDisplayBox::onRightMenu(void *cell)
{
    const int index = m_grid->IndexFromHandle(cell);
    if (index < 0)
        return;
    // Made once and connected once; a second connection would run each choice twice.
    if (!m_menu) {
        m_menu = new QMenu(this);
        connect(m_menu, &QMenu::triggered, this, &CDecoderDisplayBox::onRightAction);
    }
    // The entries depend on whether the cell is playing now, so they are rebuilt for every click.
    m_menu->clear();
    int status = 0;
    // The query must succeed and report 1; a failed query offers "Preview".
    const bool playing
        = CGlobalLogic::Instance()->getPlayStatus(kFirstWindow + index, &status) == 1 && status == 1;
    if (playing)
        m_menu->addAction(tr("Close Window"))->setData(MenuCloseWindow);
    else
        m_menu->addAction(tr("Preview"))->setData(MenuPreview);
    m_menu->addSeparator();
    m_menu->addAction(tr("Close All Windows"))->setData(MenuCloseAll);
    m_menu->exec(QCursor::pos());
}

void CDecoderDisplayBox::onRightAction(QAction *action)
{
    if (!action)
        return;
    // The grid's current cell is the target. When the index is negative, only closing all windows
    // has an effect.
    const int index = m_grid->currentIndex();
    CGlobalLogic *facade = CGlobalLogic::Instance();
    switch (action->data().toInt()) {
    case MenuPreview:
        // Cell 5 previews decoder channel 5 in play window 325.
        if (index >= 0)
            facade->startRealPlay(m_decoder, index, kFirstWindow + index, 0);
        break;
    case MenuCloseWindow:
        if (index >= 0)
            facade->stopRealPlayByWnd(kFirstWindow + index, 0);
        break;
    case MenuCloseAll:
        // Runs over all 64 windows, not just the shown ones, so previews in cells hidden by a
        // smaller split stop too.
        for (int w = kFirstWindow; w < kFirstWindow + kCells; ++w)
            facade->stopRealPlayByWnd(w, 0);
        break;
    default:
        break;
    }
}

void CDecoderDisplayBox::onVideoClosed(int window)
{
    // The facade's signal also reports windows below 320, which are not cells of this box.
    if (window < kFirstWindow)
        return;
    if (void *cell = m_grid->GetHWND(window - kFirstWindow))
        m_grid->updateWnd(cell);
}

void CDecoderDisplayBox::closeEvent(QCloseEvent *event)
{
    if (CGlobalLogic::exists()) {
        // Previews stop here, before the destructor takes the surfaces away from their windows.
        for (int w = kFirstWindow; w < kFirstWindow + kCells; ++w)
            CGlobalLogic::Instance()->stopRealPlayByWnd(w, 0);
    }
    QWidget::closeEvent(event);
}

// ---- Drops ----

bool CDecoderDisplayBox::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // Qt delivers no drop to a widget that has not accepted the drag.
        event->accept();
        return true;
    case QEvent::Drop:
        onDropEvent(watched, static_cast<QDropEvent *>(event));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CDecoderDisplayBox::onDropEvent(void *cell, QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data || !ItemModelDragData::hasItems(data))
        return;
    // Several dragged items go to the same cell in turn, so the last one saved stays.
    for (const ItemModelDragData::Item &item : ItemModelDragData::items(data)) {
        if (item.roles.value(RoleDeviceType).toInt() == kIpCamera) {
            // With IgnoreAction the source view does not take the drop for a move and remove its
            // rows.
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
            onSetDigiChlCfg(cell, long(item.roles.value(RoleId).toLongLong()), 0);
        } else if (item.roles.value(RoleItemKind).toInt() == TreeItemChannel) {
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
            onSetDigiChlCfg(cell, long(item.roles.value(RoleOwnerDevice).toLongLong()),
                            item.roles.value(RoleId).toInt());
        }
    }
}

// Reads the channel's configuration, replaces its entries with the one camera and saves it. Each
// check ends with a message and a return before the record is edited.
void CDecoderDisplayBox::onSetDigiChlCfg(void *cell, long device, int channel)
{
    Tulmo_DeviceInfo decoder;
    readDecoderInfo(&decoder);
    const int index = m_grid->IndexFromHandle(cell);
    const int analog = decoder.analogChannels;
    // The record holds 64 digital channels; none past them is written.
    if (index < 0 || index >= analog + decoder.digitalChannels || index - analog >= Tulmo_DigitalChannelBlocks) {
        FancyMessageBox::showMessage(tr("Set channel failed, check channel is exist."));
        return;
    }
    if (index < analog) {
        FancyMessageBox::showMessage(tr("This channel is an analog channel."));
        return;
    }
    // With 4 analog channels, cell 6 is digital channel 2.
    const int digital = index - analog;
    CGlobalLogic *facade = CGlobalLogic::Instance();
    char *buffer = reinterpret_cast<char *>(m_record.get());
    {
        BusyCursor busy;
        // buffer is m_record itself, so block fields not set below go back to the decoder as just
        // read.
        if (facade->getDeviceConfig_By_Sync(m_decoder, digital, kDigitalChannelType, buffer, kRecordSize, -1) < 0) {
            FancyMessageBox::showMessage(tr("set channel failed"));
            return;
        }
    }
    Tulmo_DeviceInfo camera = tarvik::defaultDeviceInfo();
    facade->getDeviceInfo(device, &camera);
    if (camera.online <= 0) {
        FancyMessageBox::showMessage(tr("The device is not Online."));
        return;
    }
    // Only the camera's analog channels, 0 to analogChannels - 1, can be bound.
    if (channel < 0 || channel >= camera.analogChannels) {
        FancyMessageBox::showMessage(tr("Digital channel can not set."));
        return;
    }
    // The decoder logs into the camera with the account this client uses for it.
    tagTulmo_NetDecorderConfigV3 entry;
    std::memset(&entry, 0, sizeof entry);
    entry.EntryEnable = 1;
    // Copies as many bytes as the entry's field holds, so the camera's field must not be shorter.
    std::memcpy(entry.LoginUser, camera.user, sizeof entry.LoginUser);
    std::memcpy(entry.LoginPassword, camera.password, sizeof entry.LoginPassword);
    // qstrnlen stops at the field's end, so an address that fills it without a terminator is not
    // read past.
    tarvik::copyTextField(entry.IPAddress, sizeof entry.IPAddress,
                          QByteArray(camera.address, int(qstrnlen(camera.address, sizeof camera.address))));
    entry.PortNum = camera.port;
    entry.Protocol = 0;
    entry.RemoteChannel = channel;
    tarvik::copyTextField(entry.CfgName, sizeof entry.CfgName, QByteArrayLiteral("Auto"));
    entry.DevType = camera.deviceType == kIpCamera ? 0 : 1;
    entry.StreamIndex = 0;

    tagTulmo_NetDecorderConfigAll_V3 &block = m_record->ChannelConfigs[digital];
    block.ChannelEnable = 1;
    // Counts from 1 and so names Entries[0]; the entries of an earlier tour are cleared below.
    block.ActiveEntry = 1;
    block.TimeSync = 1;
    std::memset(block.Entries, 0, sizeof block.Entries);
    block.Entries[0] = entry;
    int saved = 0;
    {
        BusyCursor busy;
        saved = facade->saveDeviceConfig_By_Sync(m_decoder, digital, kDigitalChannelType, buffer, kRecordSize);
    }
    if (saved < 0) {
        FancyMessageBox::showMessage(tr("set channel failed"));
        return;
    }
    // Same form as channelText gives a bound channel; after a failed save the cell keeps its old
    // text.
    m_grid->SetMessage(cell, fieldString(camera.address) + QLatin1Char(':') + QString::number(channel + 1));
}
