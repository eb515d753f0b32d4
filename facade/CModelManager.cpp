// The model catalogue, lookups, check propagation, counters, wiring and lifetime.
#include "CModelManager.h"

#include <QDebug>
#include <algorithm>
#include <cstring>

#include "RecordDefaults.h"
#include "CGlobalLogic.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"

// Set only after the constructor has returned, so setTheDeviceNum() can test it and stay silent
// while no manager exists. The three counters below are static for the same reason: they can be
// read and changed without creating a manager.
CModelManager *CModelManager::s_this = nullptr;
int CModelManager::m_nOnlineDevicesNum = 0;
int CModelManager::m_nAllDevicesNum = 0;
int CModelManager::m_nOnlineNum = 0;

namespace {

// QT_TRANSLATE_NOOP only marks these texts; the constructor looks them up with tr(). The literal
// is the translation key, so changing its spelling here detaches it from its existing translation.
// The position in the array becomes the position in m_alarmKindNames.
const char *const kAlarmKindNames[] = {
    QT_TRANSLATE_NOOP("CModelManager", "Video Loss"),   QT_TRANSLATE_NOOP("CModelManager", "Exteranl"),
    QT_TRANSLATE_NOOP("CModelManager", "Motion Detect"), QT_TRANSLATE_NOOP("CModelManager", "VideoAnalyse"),
    QT_TRANSLATE_NOOP("CModelManager", "Video Blind"),  QT_TRANSLATE_NOOP("CModelManager", "Disk  Full"),
    QT_TRANSLATE_NOOP("CModelManager", "Disk Error"),   QT_TRANSLATE_NOOP("CModelManager", "Blur Check"),
    QT_TRANSLATE_NOOP("CModelManager", "Human Detect"), QT_TRANSLATE_NOOP("CModelManager", "Face Detect"),
};
// The first entry ends in a space and the last does not, so the two are separate translation keys.
const char *const kAlarmStateNames[] = {
    QT_TRANSLATE_NOOP("CModelManager", "Happen "),
    QT_TRANSLATE_NOOP("CModelManager", "Stop"),
    QT_TRANSLATE_NOOP("CModelManager", "Stop"),
    QT_TRANSLATE_NOOP("CModelManager", "Happen"),
};

bool isTree(int type)
{
    // Depends on the numbering of ModelType: the device trees are the unbroken run 0 to 4.
    // ModelTreeWidgetTree (7) and ModelMapTree (9) fall outside it and are not treated as device
    // trees, despite their names.
    return type >= ModelDeviceTree && type <= ModelAlarmConfigTree;
}

bool hasRole(const QStandardItem *item, int role, long value)
{
    // An unset role gives an invalid QVariant whose toInt() is 0. Without the validity check such
    // a row would pass for a TreeItemGroup, which is 0, or for id 0.
    const QVariant data = item->data(role);
    return data.isValid() && long(data.toInt()) == value;
}

// Milliseconds, so 30 seconds by default. Atomic, so it can be changed while the poll thread is
// running.
std::atomic<int> s_pollPeriodMs{30000};

} // namespace

CModelManager *CModelManager::Instance()
{
    if (!s_this)
        s_this = new CModelManager;
    return s_this;
}

void CModelManager::Uninstance()
{
    // The destructor joins both worker threads, so this call can block for a moment. A later
    // Instance() would build a new manager with empty models.
    delete s_this;
    s_this = nullptr;
}

CModelManager::CModelManager()
    : QObject(nullptr)
{
    m_pollThread = new CMyThread(nullptr);
    m_requestContext = std::make_unique<QObject>();
    // Calls queued to this object run on m_requestThread. It is created without a parent because
    // Qt refuses to move an object that has one.
    m_requestContext->moveToThread(&m_requestThread);
    m_requestThread.setObjectName("ModelRequests");
    m_requestThread.start();
    for (auto &model : m_models)
        model = new QStandardItemModel(this);

    // Translated once, here: a translator installed later does not change these names.
    for (const char *name : kAlarmKindNames)
        m_alarmKindNames << tr(name);
    for (const char *name : kAlarmStateNames)
        m_alarmStateNames << tr(name);
    m_unprocessedAlarms = 0;

    QStringList search{"", tr("Name"), CMainIni::_CloudName, tr("IP/Port")};
    // Asking for the vendor capability is what first creates the facade and TulmoClient.
    m_searchVendorColumns = quint32(CGlobalLogic::Instance()->getVendorCap()) > 1 ? 1 : 0;
    // The optional column shifts what follows it: "Group" is column 4 without the vendor column
    // and column 5 with it. Code that fills or reads this list has to add m_searchVendorColumns.
    if (m_searchVendorColumns)
        search << tr("Vendor");
    search << tr("Group");
    m_models[ModelLanSearchList]->setHorizontalHeaderLabels(search);

    m_models[ModelAddedDeviceList]->setHorizontalHeaderLabels(
        {"", tr("Name"), CMainIni::_CloudName, tr("IP/Port"), tr("Version"), tr("Group"), tr("Connect"),
         tr("Disk Status"), tr("Record Status"), tr("Connections"), tr("Operation")});

    m_stopPoll.store(false);
    // Only sets what the thread will run, with this manager as its argument; polling begins with
    // StartJudgeDeviceStatusThread().
    m_pollThread->SetThreadProcess(&CModelManager::JudgeDeviceStatusThread, this);

    m_models[ModelAlarmList]->setHorizontalHeaderLabels(
        {tr("No."), tr("Processing Status"), tr("Alarm Type"), tr("Time"), tr("Device"), tr("Channel")});
    m_models[ModelPlanList]->setHorizontalHeaderLabels({tr("Plan Name"), tr("Plan Description"), tr("Operation")});
    m_models[ModelUpgradeList]->setHorizontalHeaderLabels({"", tr("Device Name"), tr("Device Status"),
                                                           tr("Device Type"), tr("Group"), tr("Upgrade Progress"),
                                                           tr("Result")});

    // Connected while the models are still empty, so no device row can enter one without being
    // indexed.
    for (int type = 0; type < ModelCount; ++type) {
        if (hasDeviceRows(type))
            watchDeviceRows(type);
    }
    // "Online Devices" is the number of rows of the search list, whoever adds or removes them
    // (the page's Add, the wizard's automatic adding, a new search).
    QStandardItemModel *searched = m_models[ModelLanSearchList];
    // rowsRemoved, not rowsAboutToBeRemoved: countSearchedRows() reads rowCount(), which has to be
    // the count after the change.
    for (auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(searched, changed, this, &CModelManager::countSearchedRows);
    connect(searched, &QAbstractItemModel::modelReset, this, &CModelManager::countSearchedRows);

    CGlobalLogic *facade = CGlobalLogic::Instance();
    // Every change of a row propagates its check state. Channel rows changed together (one
    // answer renames all channels of a device) share their parent, whose state follows from
    // theirs once: the first row stands for the run.
    connect(m_models[ModelDeviceCheckTree], &QStandardItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                QStandardItemModel *model = m_models[ModelDeviceCheckTree];
                for (int row = from.row(); row <= to.row(); ++row) {
                    QStandardItem *item = model->itemFromIndex(model->index(row, 0, from.parent()));
                    onTreeItemChanged(item);
                    if (item && item->data(RoleItemKind).toInt() == TreeItemChannel)
                        break;
                }
            });
    // These two signals carry requests out to the facade; the connections after them bring its
    // answers and events back to the slots that update the models.
    connect(this, &CModelManager::getChannelName, facade, &CGlobalLogic::onGetChannelName);
    connect(this, &CModelManager::getDecoderStatus, facade, &CGlobalLogic::onGetDecoderStatus);
    connect(facade, &CGlobalLogic::updateChannelNames, this, &CModelManager::onUpdateChannelName);
    connect(facade, &CGlobalLogic::updateDecoderStatus, this, &CModelManager::onUpdateDecoderStatus);
    connect(facade, &CGlobalLogic::updateOemDeviceStatusInfo, this, &CModelManager::onUpdateOemDeviceStatusInfo);
    connect(facade, &CGlobalLogic::outputModeConfigChanged, this, &CModelManager::onOutputModeConfigChanged);
    connect(facade, &CGlobalLogic::groupAdded, this, &CModelManager::onGroupAdded);
    connect(facade, &CGlobalLogic::deviceAdded, this, &CModelManager::onDeviceAdded);
    connect(facade, &CGlobalLogic::deviceRemoved, this, &CModelManager::onDeviceRemoved);
    connect(facade, &CGlobalLogic::groupRemoved, this, &CModelManager::onGroupRemoved);
    connect(facade, &CGlobalLogic::deviceConnected, this, &CModelManager::onDeviceConnected);
    connect(facade, &CGlobalLogic::deviceDisconected, this, &CModelManager::onDeviceDisconnected);
    connect(facade, &CGlobalLogic::realPlayStarted, this, &CModelManager::onRealPlayStarted);
    connect(facade, &CGlobalLogic::realPlayStoped, this, &CModelManager::onRealPlayStoped);
    connect(facade, &CGlobalLogic::viewProjectAdded, this, &CModelManager::onViewProjectAdded);
    connect(facade, &CGlobalLogic::searchedOneDevice, this, &CModelManager::onDeviceSearched);
    connect(facade, &CGlobalLogic::updateDeviceStatus, this, &CModelManager::onDeviceStatusChanged);
    connect(facade, &CGlobalLogic::updateDeviceInfo, this, &CModelManager::onUpdateDeviceInfo);
    // Lets Qt copy the type when it is an argument of a queued signal.
    qRegisterMetaType<Tulmo_LogInfo>("Tulmo_LogInfo");
    connect(facade, &CGlobalLogic::alarmBatch, this, &CModelManager::onAlarmBatch);
}

CModelManager::~CModelManager()
{
    // Order matters. The poll works on this object, so it is joined before its thread object is
    // deleted. The request thread is likewise finished before its context object goes, since a
    // QObject must not be destroyed while another thread may be delivering events to it.
    StopJudgeDeviceStatusThread();
    delete m_pollThread;
    m_pollThread = nullptr;
    m_requestThread.quit();
    m_requestThread.wait();
    m_requestContext.reset();
    // The facade, and with it TulmoClient, is shut down before the models: no request
    // buffer is written any more when they are released here.
    m_requests.clear();
    // The models are children of this object. Deleting them here, not leaving them to ~QObject,
    // means they go while the members their signal handlers use still exist.
    for (auto &model : m_models) {
        delete model;
        model = nullptr;
    }
}

QStandardItemModel *CModelManager::getModel(int type) const
{
    // Any int is accepted; a number outside 0 to 11 gives nullptr, which callers have to expect.
    return type >= 0 && type < ModelCount ? m_models[size_t(type)] : nullptr;
}

QStandardItem *CModelManager::findGroupItem(int type, long group) const
{
    if (!isTree(type) || !getModel(type))
        return nullptr;
    // Groups are not in the device index, so this walks the top-level rows.
    QStandardItemModel *model = getModel(type);
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row, 0);
        if (item && hasRole(item, RoleItemKind, TreeItemGroup) && hasRole(item, RoleId, group))
            return item;
    }
    return nullptr;
}

bool CModelManager::hasDeviceRows(int type)
{
    // Doubles as the range check for m_deviceRows: a type such as -1 or 99 gives false, so
    // deviceItems() returns before indexing the array.
    return isTree(type) || type == ModelAddedDeviceList || type == ModelUpgradeList;
}

void CModelManager::watchDeviceRows(int type)
{
    QStandardItemModel *model = m_models[size_t(type)];
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this, type](const QModelIndex &parent, int first, int last) {
                indexDeviceRows(type, parent, first, last, true);
            });
    // Taken before the removal, while the items can still be reached through the model; afterwards
    // their pointers could no longer be looked up by row.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this, type](const QModelIndex &parent, int first, int last) {
                indexDeviceRows(type, parent, first, last, false);
            });
    // A reset announces no single rows, so the whole index of this model is dropped at once.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this, type] {
        m_deviceRows[size_t(type)] = DeviceRows();
    });
}

void CModelManager::indexDeviceRow(int type, QStandardItem *item, bool add)
{
    if (!item)
        return;
    DeviceRows &rows = m_deviceRows[size_t(type)];
    if (!add) {
        // Removal goes by the item's address and the id remembered at insertion, not by its
        // present RoleId. A row inserted as device 7 and later relabelled 9 is still taken out
        // from under 7, leaving no dangling pointer behind.
        const auto it = rows.deviceOf.find(item);
        if (it != rows.deviceOf.end()) {
            rows.byDevice.remove(it.value(), item);
            rows.deviceOf.erase(it);
        }
        return;
    }
    if (isTree(type) && !hasRole(item, RoleItemKind, TreeItemDevice))
        return;
    const QVariant id = item->data(RoleId);
    // A row without an id cannot be indexed, and a row already known is not added twice. This
    // keeps byDevice and deviceOf exact mirrors, which the removal above relies on.
    if (!id.isValid() || rows.deviceOf.contains(item))
        return;
    rows.byDevice.insert(long(id.toInt()), item);
    rows.deviceOf.insert(item, long(id.toInt()));
}

void CModelManager::indexDeviceRows(int type, const QModelIndex &parent, int first, int last, bool add)
{
    QStandardItemModel *model = m_models[size_t(type)];
    // In the flat lists only top-level rows are devices; anything nested is ignored.
    if (!isTree(type)) {
        if (!parent.isValid()) {
            for (int row = first; row <= last; ++row)
                indexDeviceRow(type, model->item(row, 0), add);
        }
        return;
    }
    // Trees: groups at the top, their devices below; channel rows are not indexed.
    if (!parent.isValid()) {
        // Qt reports an inserted or removed subtree by its top row alone. A group that arrives or
        // leaves together with its devices therefore gives one signal, and its children have to be
        // visited here.
        for (int row = first; row <= last; ++row) {
            QStandardItem *group = model->item(row, 0);
            for (int child = 0; group && child < group->rowCount(); ++child)
                indexDeviceRow(type, group->child(child, 0), add);
        }
    } else if (!parent.parent().isValid()) {
        // The parent is itself a top-level row, so the changed rows are devices. Rows one level
        // deeper, the channels, match neither branch.
        QStandardItem *group = model->itemFromIndex(parent);
        for (int row = first; group && row <= last; ++row)
            indexDeviceRow(type, group->child(row, 0), add);
    }
}

QList<QStandardItem *> CModelManager::deviceItems(int type, long device) const
{
    if (!hasDeviceRows(type))
        return {};
    // One device can have several rows in a model, hence a list and not a single item.
    QList<QStandardItem *> items = m_deviceRows[size_t(type)].byDevice.values(device);
    if (items.size() > 1) {
        // In the order of the model, as a search would meet them.
        std::sort(items.begin(), items.end(), [](const QStandardItem *a, const QStandardItem *b) {
            // Compares by group row, then by own row: group 0, row 3 comes before group 1, row 0.
            // Rows of the flat lists have no parent, count as group -1 and are ordered by row
            // alone.
            const QStandardItem *pa = a->parent(), *pb = b->parent();
            const int ga = pa ? pa->row() : -1, gb = pb ? pb->row() : -1;
            return ga != gb ? ga < gb : a->row() < b->row();
        });
    }
    return items;
}

QStandardItem *CModelManager::findDeviceItem(int type, long device) const
{
    const QList<QStandardItem *> items = deviceItems(type, device);
    if (items.isEmpty())
        return nullptr;
    // The index holds the id a row had when it was inserted, so the present role is checked before
    // the row is trusted. An id absent from the index gives nullptr above without a scan; a device
    // row therefore needs its RoleId before insertion to be found.
    if (hasRole(items.first(), RoleId, device))
        return items.first();
    return scanDeviceItem(type, device); // a row whose id was changed after insertion
}

QStandardItem *CModelManager::scanDeviceItem(int type, long device) const
{
    QStandardItemModel *model = getModel(type);
    if (!model)
        return nullptr;
    // Compares the rows' present roles and does not use the index. Top-level rows that are not
    // groups are skipped with all their children.
    if (isTree(type)) {
        for (int row = 0; row < model->rowCount(); ++row) {
            QStandardItem *group = model->item(row, 0);
            if (!group || !hasRole(group, RoleItemKind, TreeItemGroup))
                continue;
            for (int child = 0; child < group->rowCount(); ++child) {
                QStandardItem *item = group->child(child, 0);
                if (item && hasRole(item, RoleItemKind, TreeItemDevice) && hasRole(item, RoleId, device))
                    return item;
            }
        }
        return nullptr;
    }
    if (type == ModelAddedDeviceList || type == ModelUpgradeList) {
        for (int row = 0; row < model->rowCount(); ++row) {
            QStandardItem *item = model->item(row, 0);
            if (item && hasRole(item, RoleId, device))
                return item;
        }
    }
    return nullptr;
}

QStandardItem *CModelManager::findChannelItem(int type, long device, int channel, int kind) const
{
    QStandardItem *deviceItem = findDeviceItem(type, device);
    if (!deviceItem)
        return nullptr;
    // Whatever channel was asked for, the device row itself is returned here, so a caller may get
    // an item whose kind is TreeItemDevice.
    if (deviceItem->rowCount() == 0 && hasRole(deviceItem, RoleIsIPC, 1))
        return deviceItem; // a camera's row stands for its one channel
    // Channel c is row c, unless rows were made otherwise.
    if (QStandardItem *item = deviceItem->child(channel, 0)) {
        if (hasRole(item, RoleItemKind, kind) && hasRole(item, RoleId, channel))
            return item;
    }
    for (int row = 0; row < deviceItem->rowCount(); ++row) {
        QStandardItem *item = deviceItem->child(row, 0);
        if (item && hasRole(item, RoleItemKind, kind) && hasRole(item, RoleId, channel))
            return item;
    }
    return nullptr;
}

QString CModelManager::GetChannelNameByIDAndChannelNo(long device, int channel)
{
    // Channels count from 0 but are shown from 1: channel 3 becomes "Channel4", with the word
    // translated.
    const QString fallback = QString("%1%2").arg(tr("Channel"), QString::number(channel + 1));
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    if (cachedDevice(device, &record) < 0 || record.deviceType == 2)
        return fallback;
    // The record limits the channel, not the number of rows. With 4 analog and 2 digital channels,
    // 0 to 5 are looked up and 6 gets the fallback name.
    const int total = record.analogChannels + record.digitalChannels;
    QStandardItem *item = findDeviceItem(ModelDeviceCheckTree, device);
    if (!item || channel < 0 || channel >= total || !item->child(channel, 0))
        return fallback;
    return item->child(channel, 0)->text();
}

int CModelManager::getDecoderStatusByIDAndChannelNo(long device, int channel)
{
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    if (cachedDevice(device, &record) < 0)
        return 0;
    if (record.deviceType == 2)
        return 1;
    // Answered before the tree is consulted, so it holds even when the device has no row. With 4
    // analog and 2 digital channels, channel 3 gives 1 here, channel 5 is read from its row and
    // channel 6 gives 0.
    if (channel >= 0 && channel < record.analogChannels)
        return 1; // analog channels always have a source
    QStandardItem *item = findDeviceItem(ModelDeviceCheckTree, device);
    const int total = record.analogChannels + record.digitalChannels;
    if (!item || channel < 0 || channel >= total || !item->child(channel, 0))
        return 0;
    // A row whose RoleHasSource was never set reads as 0.
    return item->child(channel, 0)->data(RoleHasSource).toInt();
}

int CModelManager::setTheDeviceNum(DeviceNum_Type type, int n)
{
    // The order has to match the values of DeviceNum_Type, which index this array.
    int *counters[] = {&m_nOnlineDevicesNum, &m_nAllDevicesNum, &m_nOnlineNum};
    if (type >= OnlineDevicesNum && type <= OnlineNum) {
        int &counter = *counters[type];
        // n is a change, not a new value, and 0 means reset: from 5, passing 1 gives 6, passing -2
        // then gives 4, and passing 0 gives 0. There is no lower limit.
        counter = n == 0 ? 0 : counter + n;
    }
    // Sent even when the type was out of range or the number stayed the same.
    if (s_this)
        emit s_this->updateAllDevicesNum();
    return 0;
}

void CModelManager::countSearchedRows()
{
    const int rows = m_models[ModelLanSearchList]->rowCount();
    // Listeners are told only of a real change; resetting an already empty list sends nothing. The
    // count is stored directly because setTheDeviceNum() would add it to the old one.
    if (rows == m_nOnlineDevicesNum)
        return;
    m_nOnlineDevicesNum = rows;
    emit updateAllDevicesNum();
}

int CModelManager::theDeviceNum(DeviceNum_Type type)
{
    const int counters[] = {m_nOnlineDevicesNum, m_nAllDevicesNum, m_nOnlineNum};
    // An unknown type reads as 0.
    return type >= OnlineDevicesNum && type <= OnlineNum ? counters[type] : 0;
}

// ---- Check propagation in the checkable device tree ----

void CModelManager::onTreeItemChanged(QStandardItem *item)
{
    // Channels pass their state up to the device; groups and devices pass theirs down. Setting a
    // state here emits dataChanged and re-enters this slot. That ends because QStandardItem sends
    // no signal when the new value equals the old one.
    if (!item || !item->isCheckable())
        return;
    const Qt::CheckState state = item->checkState();
    if (item->data(RoleItemKind).toInt() == TreeItemChannel)
        onTreeCheckChildChanged(item);
    else
        treeItem_checkAllChild(item, state == Qt::Checked);
}

void CModelManager::onTreeCheckChildChanged(QStandardItem *item)
{
    if (!item)
        return;
    const Qt::CheckState state = checkSibling(item);
    QStandardItem *parent = item->parent();
    if (!parent || !parent->isCheckable())
        return;
    // A mixture is shown only by a parent that has a tristate flag; any other parent keeps the
    // state it had. With one of two channels checked, a plain device row is left as it was, and it
    // follows once both agree.
    if (state == Qt::PartiallyChecked) {
        if (parent->isAutoTristate() || parent->isUserTristate())
            parent->setCheckState(Qt::PartiallyChecked);
        return;
    }
    parent->setCheckState(state);
}

Qt::CheckState CModelManager::checkSibling(QStandardItem *item)
{
    QStandardItem *parent = item ? item->parent() : nullptr;
    // A top-level row has no siblings to compare, so its own state is the answer; no item at all
    // counts as unchecked.
    if (!parent)
        return item ? item->checkState() : Qt::Unchecked;
    int checked = 0;
    int unchecked = 0;
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem *child = parent->child(row, 0);
        if (!child)
            continue;
        const Qt::CheckState state = child->checkState();
        if (state == Qt::PartiallyChecked)
            return Qt::PartiallyChecked;
        if (state == Qt::Unchecked)
            ++unchecked;
        else
            ++checked;
        // One row of each state settles the answer, so the remaining rows need not be read.
        if (checked > 0 && unchecked > 0)
            return Qt::PartiallyChecked;
    }
    // Reached only when the counted rows agree. If none was counted, the result is Checked.
    return unchecked > 0 ? Qt::Unchecked : Qt::Checked;
}

void CModelManager::treeItem_checkAllChild(QStandardItem *item, bool checked)
{
    treeItem_checkAllChild_recursion(item, checked);
}

void CModelManager::treeItem_checkAllChild_recursion(QStandardItem *item, bool checked)
{
    if (!item)
        return;
    // Children first, the item last. While the channels change one by one, each may pass a state
    // up to this item; setting it at the end makes the requested state the final one. Rows that
    // are not checkable are left alone, but their children are still visited.
    for (int row = 0; row < item->rowCount(); ++row)
        treeItem_checkAllChild_recursion(item->child(row, 0), checked);
    if (item->isCheckable())
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// ---- Row removal ----

int CModelManager::removeModelRow(QStandardItem *parent, int row)
{
    if (!parent)
        return 0;
    // -1 removes every row. Any other row outside the range is ignored and still reported as 1; 0
    // means only that there was no parent.
    if (row == -1) {
        if (parent->rowCount() > 0)
            parent->removeRows(0, parent->rowCount());
    } else if (row >= 0 && row < parent->rowCount()) {
        parent->removeRow(row);
    }
    return 1;
}

int CModelManager::removeModelRow(QStandardItemModel *model, int row)
{
    if (!model)
        return 0;
    // Same rules as for an item. Rows are removed instead of clearing the model: clear() would
    // take the column headers too, while removeRows() keeps them and announces the rows to the
    // device index.
    if (row == -1) {
        if (model->rowCount() > 0)
            model->removeRows(0, model->rowCount());
    } else if (row >= 0 && row < model->rowCount()) {
        model->removeRow(row);
    }
    return 1;
}

// ---- Request buffers ----

char *CModelManager::newRequest(long device, RequestKind kind)
{
    // Indexed by RequestKind, so a new kind needs its size added at the same position.
    static const size_t sizes[] = {4096, 13696};
    // The trailing parentheses zero the buffer, so an answer that fills only part of it leaves
    // zeros, not leftovers, in the rest.
    Request request{device, kind, std::unique_ptr<char[]>(new char[sizes[kind]]())};
    // Taken before the request is moved into the map. The move transfers ownership but not the
    // memory, so the address stays valid and serves as the key.
    char *buffer = request.buffer.get();
    m_requests.emplace(buffer, std::move(request));
    return buffer;
}

std::unique_ptr<char[]> CModelManager::takeRequest(char *buffer)
{
    // Only buffers handed out here are taken back; anything else is left alone.
    const auto it = buffer ? m_requests.find(buffer) : m_requests.end();
    // The pointer is only compared, not read, so one whose request has already been released is
    // harmless here. Taking the same buffer twice gives nullptr the second time.
    if (it == m_requests.end())
        return nullptr;
    // Ownership passes to the caller, and the memory is freed when the returned pointer goes out
    // of scope.
    std::unique_ptr<char[]> owned = std::move(it->second.buffer);
    m_requests.erase(it);
    return owned;
}

void CModelManager::releaseRequests(long device)
{
    // erase() returns the next element, so the iterator is not advanced separately after a
    // removal.
    for (auto it = m_requests.begin(); it != m_requests.end();)
        it = it->second.device == device ? m_requests.erase(it) : std::next(it);
}

int CModelManager::pendingRequestCount() const
{
    return int(m_requests.size());
}

void CModelManager::requestChannelNames(long device)
{
    // The receiver gets a bare pointer; m_requests keeps ownership until takeRequest() or
    // releaseRequests() removes the entry.
    emit getChannelName(device, newRequest(device, ChannelNameRequest));
}

// Returns at once. The queued lambda holds only a copy of the id and touches no member of the
// manager, since it runs on m_requestThread.
void CModelManager::requestOemStatus(long device)
{
    // TulmoClient itself, not the facade: the facade may be gone when a late request runs,
    // TulmoClient refuses calls once it is shut down.
    QMetaObject::invokeMethod(
        m_requestContext.get(), [device] { Tulmo_Client_GetOemDeviceStatusInfo(device); }, Qt::QueuedConnection);
}

int CModelManager::getDecoderStatusByDevice(long device)
{
    // The 1 returned below says only that the request was sent; the status itself arrives later in
    // onUpdateDecoderStatus().
    emit getDecoderStatus(device, newRequest(device, DecoderStatusRequest));
    return 1;
}

int CModelManager::readDevice(long device, Tulmo_DeviceInfo *record)
{
    // Always asks the facade and brings the cache into line with the result. A failed read drops
    // the old copy, so cachedDevice() cannot go on serving a record that can no longer be read.
    const int result = CGlobalLogic::Instance()->getDeviceInfo(device, record);
    if (result > 0)
        m_records.insert(device, *record);
    else
        m_records.remove(device);
    return result;
}

int CModelManager::cachedDevice(long device, Tulmo_DeviceInfo *record)
{
    // A hit returns 1 without checking whether the device has changed since, so readDevice() is
    // the way to refresh. A miss returns what readDevice() returned; failures are not stored, so
    // the next call asks again.
    const auto it = m_records.constFind(device);
    if (it == m_records.constEnd())
        return readDevice(device, record);
    *record = *it;
    return 1;
}

QIcon CModelManager::icon(const char *file) const
{
    // One icon per picture: rows share it instead of each loading the file again.
    const QString path = CStyleManager::styleDir() + "/icons/" + file;
    // The key includes the style directory, so after a change of style the same file name loads a
    // new picture and does not find the old one.
    auto it = m_icons.constFind(path);
    if (it == m_icons.constEnd())
        it = m_icons.insert(path, QIcon(path));
    return *it;
}

// ---- The status poll ----

int CModelManager::pollPeriodMs()
{
    return s_pollPeriodMs.load();
}

void CModelManager::setPollPeriodMs(int ms)
{
    s_pollPeriodMs.store(ms);
}

void CModelManager::StartJudgeDeviceStatusThread()
{
    // A previous stop leaves the flag set; without clearing it a restarted poll would take itself
    // for stopped.
    m_stopPoll.store(false);
    m_pollThread->start(QThread::InheritPriority);
}

bool CModelManager::StopJudgeDeviceStatusThread()
{
    {
        // The flag changes under the mutex that pollWait() holds from its check until it sleeps.
        // Without it the wake could fall between the two and be lost, and the stop would last a
        // whole poll period. The block closes before the join because the woken poll must retake
        // the mutex to leave its wait.
        QMutexLocker lock(&m_pollMutex);
        m_stopPoll.store(true);
        m_pollWake.wakeAll();
    }
    // The poll wakes at once and a pass checks the flag before each device, so this is short.
    return m_pollThread->wait();
}

bool CModelManager::isPolling() const
{
    return m_pollThread->isRunning();
}

unsigned long CModelManager::JudgeDeviceStatusThread(void *object)
{
    // A plain static function can serve as the thread's entry; it recovers the manager from the
    // pointer registered in the constructor.
    if (object)
        static_cast<CModelManager *>(object)->JudgeDeviceStatus();
    return 0;
}

void CModelManager::pollWait(int ms)
{
    QMutexLocker lock(&m_pollMutex);
    // Does not sleep at all once a stop was requested. A return does not prove that the time has
    // passed, since a stop also ends the wait, so the caller has to look at the flag again.
    if (!m_stopPoll.load())
        m_pollWake.wait(&m_pollMutex, ulong(ms));
}
