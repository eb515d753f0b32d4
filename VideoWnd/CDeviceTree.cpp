/*
 * Puts a name filter above a tree view of devices and turns clicks, double clicks and menu choices
 * into signals for the page. The mouse slots store the row in m_currentIndex; fillMenu builds the
 * menu for that row, and onCommand reads the index back once an entry is chosen. Double clicks and
 * menu entries both end in onDeviceOperation, which turns a command code into a signal or a call
 * to openConfig or addToRecordPlan. m_type decides which model is shown and which slots react.
 */
#include "CDeviceTree.h"

#include <QAction>
#include <algorithm>
#include <QCursor>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMenu>
#include <QStandardItemModel>
#include <QUrl>
#include <QVBoxLayout>

#include "CDeviceTreeDelegate.h"
#include "CDeviceTreeView.h"
#include "DeviceTreeRows.h"
#include "core/CGlobalData.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/RecordDefaults.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FilterWidget.h"

namespace {

// Values of loginType in a device record. 2 and 4 make a double click choose the extra stream; 0
// and 6 let openConfig fall back to a browser.
constexpr int kLoginCloudSerial = 2;
constexpr int kLoginCloudUuid = 4;
constexpr int kLoginAddress = 0;
constexpr int kLoginDomain = 6;
// RoleStream holds 0 for the main stream, 1 for the extra stream and this value when neither is
// open.
constexpr int kStreamNone = 2;

int role(const QModelIndex &index, int r) { return index.data(r).toInt(); }
long roleLong(const QModelIndex &index, int r) { return long(index.data(r).toLongLong()); }

bool isDeviceRow(const QModelIndex &index) { return role(index, RoleItemKind) == TreeItemDevice; }
bool isChannelRow(const QModelIndex &index) { return role(index, RoleItemKind) == TreeItemChannel; }
bool isGroupRow(const QModelIndex &index) { return role(index, RoleItemKind) == TreeItemGroup; }
// A camera is a device row that also stands for its own channel 0, so the click code and the menu
// treat it much like a channel row.
bool isCamera(const QModelIndex &index) { return isDeviceRow(index) && role(index, RoleIsIPC) == 1; }
bool isConnected(const QModelIndex &index) { return role(index, RoleOnline) >= 1; }

// A fetched record, or the defaults when the facade does not know the device.
Tulmo_DeviceInfo deviceRecord(long device, bool *found = nullptr)
{
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    const bool ok = CGlobalLogic::Instance()->getDeviceInfo(device, &record) > 0;
    if (found)
        *found = ok;
    return record;
}

// IP cameras of these vendors answer reboot, time and configuration commands.
bool cameraTakesCommands(long device)
{
    // A device without a runtime entry counts as one that takes no commands.
    const DEVICE_INFO *runtime = CGlobalData::Instance()->GetDevice(device);
    if (!runtime)
        return false;
    static const int vendors[] = {0, 3, 8, 9, 10};
    return std::find(std::begin(vendors), std::end(vendors), runtime->nVendor) != std::end(vendors);
}

QAction *addEntry(QMenu *menu, const QString &text, int code)
{
    QAction *action = menu->addAction(text);
    // The code travels in the action's data, where onCommand picks it up; the translated text
    // plays no part.
    action->setData(code);
    return action;
}

} // namespace

CDeviceTree::CDeviceTree(QWidget *parent, DeviceTreeType type)
    : QFrame(parent)
    , m_type(type)
{
    setObjectName(QStringLiteral("DeviceTreeFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 3);
    layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);

    m_pFilter = new FilterWidget(this, FilterWidget::LayoutAlignNone);
    m_pFilter->setFixedHeight(25);
    auto *filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->setSpacing(0);
    filterRow->addWidget(m_pFilter);
    layout->addLayout(filterRow);

    m_pTreeView = new CDeviceTreeView(this, type);
    m_pTreeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pTreeView->setIndentation(15);
    m_pTreeView->setItemDelegate(new CDeviceTreeDelegate(m_pTreeView));
    m_pTreeView->setModel(model());
    m_pTreeView->setAllColumnsShowFocus(true);
    m_pTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTreeView->setAutoExpandDelay(800);
    m_pTreeView->setAnimated(true);
    m_pTreeView->setHeaderHidden(true);
    // Opens the rows present now; onRowsInsert opens the parents of rows that arrive later.
    m_pTreeView->expandAll();
    // Channel drags run through dragStart, built by the page.
    m_pTreeView->setDragEnabled(false);
    m_pTreeView->setAcceptDrops(false);
    m_pTreeView->setDragDropMode(QAbstractItemView::NoDragDrop);
    layout->addWidget(m_pTreeView);

    connect(m_pTreeView, &QTreeView::doubleClicked, this, &CDeviceTree::onDoubleClicked);
    connect(m_pTreeView, &CDeviceTreeView::leftClicked, this, &CDeviceTree::onLeftClicked);
    connect(m_pTreeView, &CDeviceTreeView::rightClicked, this, &CDeviceTree::onRightClicked);
    connect(m_pTreeView, &CDeviceTreeView::checkChanged, this, &CDeviceTree::onCheckChanged);
    connect(m_pTreeView, &CDeviceTreeView::dragStart, this, &CDeviceTree::dragStart);
    if (QStandardItemModel *m = model())
        connect(m, &QAbstractItemModel::rowsInserted, this, &CDeviceTree::onRowsInsert);
    // A config request goes straight on to the facade, with no help needed from the page.
    connect(this, &CDeviceTree::config, CGlobalLogic::Instance(), &CGlobalLogic::config);
    connect(m_pFilter, &FilterWidget::filterChanged, this, &CDeviceTree::onFliterChanged);
}

QStandardItemModel *CDeviceTree::model() const
{
    // The two search types show the check-tree model and the rest the plain one.
    // DeviceTreeRecordPlan is among the rest, which is why addToRecordPlan can look its rows up in
    // ModelDeviceTree.
    const bool checkable = m_type == DeviceTreePlaybackSearch || m_type == DeviceTreeLocalRecordSearch;
    return CModelManager::Instance()->getModel(checkable ? ModelDeviceCheckTree : ModelDeviceTree);
}

// Vendor 3 is missing here although cameraTakesCommands accepts it: such a camera can show a
// Config entry, yet openConfig takes the browser or message path when its record says vendor 3.
bool CDeviceTree::isConfigurableVendor(int vendor)
{
    return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10;
}

void CDeviceTree::selectItem(QStandardItem *item)
{
    // An item outside a model has no valid index, so the call is ignored and the current row
    // stays.
    if (!item || !item->model())
        return;
    m_pTreeView->setCurrentIndex(item->index());
}

void CDeviceTree::selectDevice(long deviceId)
{
    m_pTreeView->selectDevice(deviceId);
}

void CDeviceTree::onRowsInsert(QModelIndex parent, int, int)
{
    m_pTreeView->expand(parent);
}

void CDeviceTree::onCheckChanged(QModelIndex index)
{
    m_currentIndex = index;
}

// In the three types let through, a signal goes out for every click, also on a group or on empty
// space, which give (0, -1). Channel 3 of device 7 gives (7, 3), a connected camera 7 gives (7, 0)
// and another connected device 7 gives (7, -1). A device that is not connected reports device 0.
void CDeviceTree::onLeftClicked(QModelIndex index)
{
    m_currentIndex = index;
    if (m_type != DeviceTreeLive && m_type != DeviceTreeTourProject && m_type != DeviceTreeDeviceConfig)
        return;
    long device = 0;
    int channel = -1;
    if (index.isValid() && isChannelRow(index)) {
        device = roleLong(index, RoleOwnerDevice);
        channel = role(index, RoleId);
    } else if (index.isValid() && isDeviceRow(index)) {
        device = isConnected(index) ? roleLong(index, RoleId) : 0;
        channel = isCamera(index) ? 0 : -1;
    }
    emit channelClicked(device, channel);
}

void CDeviceTree::onDoubleClicked(QModelIndex index)
{
    m_currentIndex = index;
    if (m_type != DeviceTreeLive && m_type != DeviceTreeTourProject && m_type != DeviceTreeRecordPlan)
        return;
    if (!index.isValid())
        return;
    long device = 0;
    int channel = 0;
    if (isChannelRow(index)) {
        // A channel without a source has nothing to play or record, so the double click is
        // dropped.
        if (role(index, RoleHasSource) == 0)
            return;
        device = roleLong(index, RoleOwnerDevice);
        channel = role(index, RoleId);
    } else if (isCamera(index)) {
        // A tour project accepts a camera that is not connected; the live and record-plan trees do
        // not.
        if (m_type != DeviceTreeTourProject && !isConnected(index))
            return;
        device = roleLong(index, RoleId);
    } else {
        return;
    }
    // The main stream is the fallback. Only the live tree looks at RolePlaying, so there a double
    // click on a playing row closes it, while a tour project gets a stream command either way.
    int code = CmdMainStream;
    if (m_type == DeviceTreeRecordPlan) {
        code = CmdAddToRecordPlan;
    } else if (m_type == DeviceTreeLive && role(index, RolePlaying) != 0) {
        code = CmdClose;
    } else {
        // found must be checked: for an unknown device the record holds defaults, and their login
        // type must not choose the stream.
        bool found = false;
        const Tulmo_DeviceInfo record = deviceRecord(device, &found);
        // Cloud devices come through a relay: the extra stream spares it.
        if (found && (record.loginType == kLoginCloudSerial || record.loginType == kLoginCloudUuid))
            code = CmdExtraStream;
    }
    onDeviceOperation(code, device, channel, Triggered_DoubleClick);
}

// Entries depend on the tree type first and the row kind second. A row that offers nothing leaves
// the menu empty, and onRightClicked then opens none. A camera that is not connected fails
// channelLike and so gets no stream entries, only Login.
void CDeviceTree::fillMenu(QMenu *menu, const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const bool channelLike = isChannelRow(index) || (isCamera(index) && isConnected(index));
    const bool hasSource = role(index, RoleHasSource) > 0;
    if (m_type == DeviceTreeTourProject) {
        if (channelLike && hasSource) {
            addEntry(menu, tr("Main Stream"), CmdMainStream);
            addEntry(menu, tr("Extra Stream"), CmdExtraStream);
        }
        return;
    }
    if (isGroupRow(index)) {
        // The group with id 0 gets no Remove entry.
        if (roleLong(index, RoleId) != 0)
            addEntry(menu, tr("Remove"), CmdRemoveGroup);
        addEntry(menu, tr("Sync all device System Time"), CmdSyncGroupTime);
        addEntry(menu, tr("Auto Realplay Main Stream"), CmdAutoPlayMain);
        addEntry(menu, tr("Auto Realplay Sub Stream"), CmdAutoPlaySub);
        return;
    }
    if (channelLike && hasSource) {
        // The ticks mirror RoleStream: 0 ticks main, 1 ticks extra, and 2 ticks neither and leaves
        // out Close.
        const int stream = role(index, RoleStream);
        QAction *main = addEntry(menu, tr("Main Stream"), CmdMainStream);
        main->setCheckable(true);
        main->setChecked(stream == 0);
        QAction *extra = addEntry(menu, tr("Extra Stream"), CmdExtraStream);
        extra->setCheckable(true);
        extra->setChecked(stream == 1);
        if (stream != kStreamNone)
            addEntry(menu, tr("Close"), CmdClose);
    }
    if (!isDeviceRow(index))
        return;
    if (isCamera(index)) {
        // A camera needs a connection, a source and an accepted vendor for these entries; the
        // branch below asks other devices only for the connection.
        if (isConnected(index) && hasSource && cameraTakesCommands(roleLong(index, RoleId))) {
            addEntry(menu, tr("Reboot Device"), CmdReboot);
            addEntry(menu, tr("Sync The System Time"), CmdSyncTime);
            addEntry(menu, tr("Config"), CmdConfig);
        }
    } else if (isConnected(index)) {
        addEntry(menu, tr("OpenAll By Main Stream"), CmdOpenAllMain);
        addEntry(menu, tr("OpenAll By Sub Stream"), CmdOpenAllSub);
        addEntry(menu, tr("CloseAll Channels"), CmdCloseAll);
        addEntry(menu, tr("Reboot Device"), CmdReboot);
        addEntry(menu, tr("Sync The System Time"), CmdSyncTime);
        addEntry(menu, tr("Config"), CmdConfig);
    }
    if (isConnected(index))
        addEntry(menu, tr("Logout"), CmdLogout);
    else
        addEntry(menu, tr("Login"), CmdLogin);
}

void CDeviceTree::onRightClicked(QModelIndex index)
{
    m_currentIndex = index;
    if (m_type != DeviceTreeLive && m_type != DeviceTreeTourProject)
        return;
    // The menu can live on the stack because exec returns only after it has closed, so onCommand
    // runs while the action still exists.
    QMenu menu(this);
    fillMenu(&menu, index);
    if (menu.isEmpty())
        return;
    connect(&menu, &QMenu::triggered, this, &CDeviceTree::onCommand);
    menu.exec(QCursor::pos());
}

void CDeviceTree::onCommand(QAction *action)
{
    if (!action)
        return;
    int code = action->data().toInt();
    // An invalid index here also covers a row that went while the menu was open.
    const QModelIndex index = m_currentIndex;
    if (!index.isValid())
        return;
    // RoleId depends on the row: a group id on a group, a device id on a device, but a channel
    // number on a channel, whose device comes from RoleOwnerDevice.
    long target = roleLong(index, RoleId);
    int channel = 0;
    if (isChannelRow(index)) {
        target = roleLong(index, RoleOwnerDevice);
        channel = role(index, RoleId);
    }
    // Codes from CmdAlarmOut upwards carry the output number: CmdAlarmOut + 3 becomes CmdAlarmOut
    // with channel 3. Any other command must therefore stay below CmdAlarmOut, or it would be
    // taken for an alarm output.
    if (code >= CmdAlarmOut) {
        channel = code - CmdAlarmOut;
        code = CmdAlarmOut;
    }
    onDeviceOperation(code, target, channel, Triggered_Menu);
}

// id is a group id for the remove-group, group-time and auto-play codes and a device id for the
// others. Unknown codes do nothing.
void CDeviceTree::onDeviceOperation(int nType, long id, int channel, Triggered_Source emSource)
{
    switch (nType) {
    case CmdMainStream:
    case CmdExtraStream:
        emit realPlay(id, channel, nType, int(emSource));
        break;
    case CmdClose:
        emit stopRealPlay(id, channel);
        break;
    case CmdOpenAllMain:
    case CmdOpenAllSub:
        // The stream number is the distance between two codes: main gives 0, and sub gives its
        // offset from main. Moving either code in the enum changes what is sent; the auto-play
        // pair below works the same way.
        emit playDevice(id, nType - CmdOpenAllMain);
        break;
    case CmdCloseAll:
        emit stopDevice(id);
        break;
    case CmdReboot:
        emit rebootDevice(id);
        break;
    case CmdSyncTime:
        emit synDeviceTime(id);
        break;
    case CmdRemoveGroup:
        emit removeGroup(id);
        break;
    case CmdTalk:
        emit talk(id);
        break;
    case CmdConfig:
        openConfig(id);
        break;
    case CmdSyncGroupTime:
        emit syncDeviceTimeByGroup(id);
        break;
    case CmdAddToRecordPlan:
        addToRecordPlan(id, channel);
        break;
    case CmdAutoPlayMain:
    case CmdAutoPlaySub:
        emit autoRealPlayByGroup(id, nType - CmdAutoPlayMain);
        break;
    case CmdLogin:
        emit loginDevice(id);
        break;
    case CmdLogout:
        emit logoutDevice(id);
        break;
    case CmdAlarmOut:
        emit devAlarmOut(id, channel);
        break;
    default:
        break;
    }
}

// A device the facade does not know takes the config signal too, the same path as a configurable
// vendor. For other vendors the login type decides: 0 and 6 open the address in the browser, while
// a cloud type such as 2 gets the message.
void CDeviceTree::openConfig(long device)
{
    bool found = false;
    const Tulmo_DeviceInfo record = deviceRecord(device, &found);
    if (!found || isConfigurableVendor(record.vendor)) {
        emit config(device);
        return;
    }
    if (record.loginType == kLoginAddress || record.loginType == kLoginDomain) {
        // qstrnlen stops at the first zero or at the end of the array, so an address that fills
        // the whole field without a closing zero is still read within bounds.
        const QByteArray address(record.address, int(qstrnlen(record.address, sizeof record.address)));
        QDesktopServices::openUrl(QUrl(QStringLiteral("http://%1").arg(QString::fromLocal8Bit(address))));
        return;
    }
    FancyMessageBox::showMessage(tr("Device Not Support"));
}

// Only the record-plan tree looks up a name; elsewhere it goes out empty. A missing device row
// cancels the request, but a missing child does not: the signal is then sent with an empty name.
void CDeviceTree::addToRecordPlan(long device, int channel)
{
    QString name;
    if (m_type == DeviceTreeRecordPlan) {
        QStandardItem *row = CModelManager::Instance()->findDeviceItem(ModelDeviceTree, device);
        if (!row)
            return;
        // The channel number serves as the row number, so channel 2 reads the third child. Channel
        // rows must stay in channel order without gaps.
        if (QStandardItem *child = row->child(channel))
            name = child->text();
    }
    emit addDeviceToRecordPlan(device, channel, name);
}

// Hides device rows in this view and leaves the model alone. An empty text is contained in every
// name and so brings rows back. Case counts: "cam" does not find "Cam 1".
void CDeviceTree::onFliterChanged(QString text)
{
    forEachDeviceRow(model(), [&](QStandardItem *group, int row, QStandardItem *device) {
        // The record is fetched for its vendor, since the device-config tree also hides devices
        // whose vendor openConfig could not send to the facade's own configuration.
        const Tulmo_DeviceInfo record = deviceRecord(long(device->data(RoleId).toLongLong()));
        const bool shown = device->data(RoleName).toString().contains(text, Qt::CaseSensitive)
                           && (m_type != DeviceTreeDeviceConfig || isConfigurableVendor(record.vendor));
        m_pTreeView->setRowHidden(row, group->index(), !shown);
    });
}
