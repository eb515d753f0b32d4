// Device and channel state in the models: connection, login state, live play, channel names,
// digital-channel sources, OEM status and view projects; and the status poll's requests.
#include "CModelManager.h"

#include <QDebug>
#include <QMetaObject>
#include <cstring>

#include "RecordDefaults.h"
#include "CGlobalLogic.h"
#include "GrowingList.h"
#include "ModelBatch.h"
#include "core/TextField.h"
#include "core/LogCategories.h"

using tarvik::fieldText;
using tarvik::ModelBatch;

namespace {

constexpr int kCameraType = 2;
constexpr int kPollSkippedVendor = 7;
constexpr int kGroupCapacity = 128;
constexpr int kDeviceCapacity = 512;
// The answer buffers hold 64 channels: names of 64 bytes, digital-channel records of 214.
constexpr int kBufferChannels = 64;
constexpr int kNameSize = 64;
constexpr int kStatusRecordSize = 214;
constexpr int kStatusTextOffset = 164;
// Requests of one pass are spread out, so that their answers never arrive as one long burst
// that would hold the interface thread.
constexpr int kRequestSpacingMs = 5;

bool isCameraItem(const QStandardItem *item)
{
    return item->data(RoleIsIPC).toInt() == 1;
}

} // namespace

void CModelManager::onGroupAdded(Tulmo_DeviceGroupInfo group)
{
    const QString name = group.groupId == 0 ? tr("Default Group") : fieldText(group.name);
    for (int type = ModelDeviceTree; type <= ModelAlarmConfigTree; ++type) {
        QStandardItemModel *model = getModel(type);
        if (!model)
            continue;
        auto *item = new QStandardItem(icon("Group.png"), name);
        item->setData(TreeItemGroup, RoleItemKind);
        item->setData(int(group.groupId), RoleId);
        item->setData(name, RoleName);
        item->setToolTip(name);
        item->setEditable(false);
        item->setCheckable(type == ModelDeviceCheckTree);
        model->appendRow(item);
    }
}

void CModelManager::onDeviceConnected(long device)
{
    // The record as last announced: TulmoClient announces the facts a login changed (and the
    // device list an edit) before the login itself, so the copy holds the channels reported.
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    if (cachedDevice(device, &record) < 0)
        return;
    const QString name = fieldText(record.name);
    const bool camera = record.deviceType == kCameraType;

    // The decoder wall's trees list a device once it connects.
    auto addDecoderRow = [&](int type, const char *iconFile) {
        QStandardItem *group = findGroupItem(type, record.groupId);
        if (!group || findDeviceItem(type, device))
            return;
        auto *item = new QStandardItem(icon(iconFile), name);
        item->setToolTip(name);
        item->setData(TreeItemDevice, RoleItemKind);
        item->setData(camera ? 1 : 0, RoleIsIPC);
        item->setData(int(device), RoleId);
        item->setData(name, RoleName);
        item->setData(0, RoleOnline);
        item->setData(record.vendor, RoleVendor);
        item->setData(int(record.groupId), RoleGroupId);
        item->setData(record.deviceType, RoleDeviceType);
        if (type == ModelDecoderTree)
            item->setData(type, RoleModelType); // the wall places only rows of this tree
        item->setEditable(false);
        group->appendRow(item);
    };
    if (record.deviceType == 3 && record.digitalChannels >= 1)
        addDecoderRow(ModelDecoderTree, "DVR_Connected.png");
    if (camera || record.analogChannels >= 1)
        addDecoderRow(ModelDecoderCheckTree, "IPC_Connected.png");

    const int allChannels = record.analogChannels + record.digitalChannels;
    for (int type = ModelDeviceTree; type <= ModelAlarmConfigTree; ++type) {
        QStandardItem *item = findDeviceItem(type, device);
        if (!item)
            continue;
        if (type != ModelDeviceTree)
            removeModelRow(item, -1);
        else if (item->data(RoleOnline).toInt() > 0)
            continue;
        item->setData(1, RoleOnline);
        item->setData(camera ? 1 : 0, RoleIsIPC);
        item->setData(1, RoleHasSource);
        item->setIcon(icon(camera ? "IPC_Connected.png" : "DVR_Connected.png"));
        if (camera || type == ModelDecoderTree || type == ModelAlarmConfigTree) {
            removeModelRow(item, -1);
            item->setData(2, RoleStream);
            continue;
        }
        const int channels = type == ModelDecoderCheckTree ? record.analogChannels : allChannels;
        const QList<QStandardItem *> rows =
            newChannelRows(device, channels, type == ModelDeviceCheckTree, record.vendor, 2);
        if (!rows.isEmpty())
            item->appendRows(rows);
    }

    if (!camera) {
        requestChannelNames(device);
        getDecoderStatusByDevice(device);
    }
    const int vendor = record.vendor;
    if (vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10)
        requestOemStatus(device);
}

void CModelManager::onDeviceDisconnected(long device)
{
    for (int type = ModelDeviceTree; type <= ModelAlarmConfigTree; ++type) {
        QStandardItem *item = findDeviceItem(type, device);
        if (!item)
            continue;
        item->setData(0, RoleOnline);
        item->setIcon(icon(isCameraItem(item) ? "IPC_Disconnected.png" : "DVR_Disconnected.png"));
        if (type == ModelDeviceTree)
            removeModelRow(item, -1);
    }
}

void CModelManager::onDeviceStatusChanged(long device, int state)
{
    const QString text = state > 0 ? tr("Connected") : state == 0 ? tr("Offline") : CGlobalLogic::parseError(state);

    QStandardItemModel *added = m_models[ModelAddedDeviceList];
    bool refreshOem = false;
    for (QStandardItem *first : deviceItems(ModelAddedDeviceList, device)) {
        if (long(first->data(RoleId).toInt()) != device)
            continue;
        const int before = first->data(RoleLoginState).toInt();
        if (before <= 0 && state > 0)
            setTheDeviceNum(OnlineNum, 1);
        else if (before > 0 && state <= 0)
            setTheDeviceNum(OnlineNum, -1);
        // The status cell is made when missing, so that its change is announced with the rest.
        ModelBatch batch(added);
        QStandardItem *connect = added->itemFromIndex(added->index(first->row(), 6));
        batch.setText(connect, text);
        // A refusal's reason is longer than the column: the cell tells it whole on hovering.
        batch.setToolTip(connect, text);
        batch.set(first, state, RoleLoginState);
        batch.setToolTip(first, text);
        refreshOem = refreshOem || state <= 0;
    }
    // TulmoClient resets the status record of a device that went offline; show that. The record
    // stays at one address per device, so a cached device reaches it without reading the store.
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    const auto cached = m_records.constFind(device);
    if (refreshOem
        && ((cached != m_records.constEnd() && cached->oemStatus) || readDevice(device, &record) > 0))
        onUpdateOemDeviceStatusInfo(device);

    QStandardItemModel *upgrade = m_models[ModelUpgradeList];
    for (QStandardItem *first : deviceItems(ModelUpgradeList, device)) {
        if (long(first->data(RoleId).toInt()) != device)
            continue;
        ModelBatch batch(upgrade);
        batch.setText(upgrade->itemFromIndex(upgrade->index(first->row(), 2)), text);
        batch.set(first, state, RoleLoginState);
    }
}

void CModelManager::onRealPlayStarted(long device, int channel, int stream)
{
    for (int type : {ModelDeviceTree, ModelDeviceCheckTree}) {
        QStandardItem *item = findDeviceItem(type, device);
        if (!item)
            continue;
        ModelBatch batch(m_models[size_t(type)]);
        if (isCameraItem(item)) {
            batch.set(item, 1, RolePlaying);
            batch.set(item, stream, RoleStream);
            batch.setIcon(item, icon("IPC_RealPlayed.png"));
        } else if (QStandardItem *row = item->child(channel, 0)) {
            batch.setIcon(row, icon("Channel_Connected.png"));
            batch.set(row, 1, RolePlaying);
            batch.set(row, stream, RoleStream);
        }
    }
}

void CModelManager::onRealPlayStoped(long device, int channel)
{
    for (int type : {ModelDeviceTree, ModelDeviceCheckTree}) {
        QStandardItem *item = findDeviceItem(type, device);
        if (!item)
            continue;
        ModelBatch batch(m_models[size_t(type)]);
        if (isCameraItem(item)) {
            batch.setIcon(item, icon("IPC_Connected.png"));
            batch.set(item, 0, RolePlaying);
            batch.set(item, 2, RoleStream);
        } else if (QStandardItem *row = item->child(channel, 0)) {
            batch.setIcon(row, icon("Channel_Disconnected.png"));
            batch.set(row, 0, RolePlaying);
            batch.set(row, 2, RoleStream);
        }
    }
}

void CModelManager::onUpdateChannelName(long device, char *buffer, int result)
{
    // Only a buffer this manager handed out is read, and it is released on every path.
    const std::unique_ptr<char[]> owned = takeRequest(buffer);
    if (!owned)
        return;
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    if (result <= 0 || cachedDevice(device, &record) <= 0 || record.deviceType == kCameraType)
        return;
    const int channels = std::min(record.analogChannels + record.digitalChannels, kBufferChannels);
    QStringList names;
    for (int c = 0; c < channels; ++c)
        names << fieldText(owned.get() + c * kNameSize, kNameSize);
    for (int type = ModelDeviceTree; type <= ModelDecoderCheckTree; ++type) {
        QStandardItem *item = findDeviceItem(type, device);
        if (!item)
            continue;
        ModelBatch batch(m_models[size_t(type)]);
        for (int c = 0; c < channels; ++c) {
            QStandardItem *row = item->child(c, 0);
            if (!row)
                continue;
            batch.setText(row, names[c]);
            batch.setToolTip(row, names[c]);
        }
    }
}

void CModelManager::onUpdateDecoderStatus(long device, char *buffer, int result)
{
    const std::unique_ptr<char[]> owned = takeRequest(buffer);
    if (!owned)
        return;
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    if (result <= 0 || cachedDevice(device, &record) <= 0 || record.deviceType == kCameraType)
        return;
    const int first = record.analogChannels;
    const int last = first + std::min(record.digitalChannels, kBufferChannels);
    QVector<bool> connected;
    for (int c = first; c < last; ++c) {
        const char *state = owned.get() + (c - first) * kStatusRecordSize + kStatusTextOffset;
        connected << (fieldText(state, kStatusRecordSize - kStatusTextOffset) == "Connected");
    }
    const QIcon idle = icon("Channel_Disconnected.png");
    const QIcon playing = icon("Channel_Connected.png");
    const QIcon noSource = icon("Channel_NoSource.png");
    for (int type = ModelDeviceTree; type <= ModelDecoderCheckTree; ++type) {
        QStandardItem *item = findDeviceItem(type, device);
        if (!item)
            continue;
        ModelBatch batch(m_models[size_t(type)]);
        for (int c = first; c < last; ++c) {
            QStandardItem *row = item->child(c, 0);
            if (!row)
                continue;
            if (connected[c - first]) {
                batch.set(row, 1, RoleHasSource);
                batch.setIcon(row, row->data(RoleStream).toInt() == 2 ? idle : playing);
            } else {
                batch.set(row, 0, RoleHasSource);
                batch.setIcon(row, noSource);
            }
        }
    }
}

void CModelManager::onUpdateOemDeviceStatusInfo(long device)
{
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    QStandardItem *first = findDeviceItem(ModelAddedDeviceList, device);
    if (cachedDevice(device, &record) <= 0 || !first)
        return;
    setOemCells(first->row(), record);
    emit updateOemDeviceStatusInfo(device);
}

void CModelManager::setOemCells(int row, const Tulmo_DeviceInfo &record)
{
    QStandardItemModel *added = m_models[ModelAddedDeviceList];
    const Tulmo_OemDeviceStatusInfo *oem = record.oemStatus;
    const QString version = oem ? fieldText(oem->version) : QString();
    const QString connections = QString("%1").arg(oem ? oem->connections : 0);
    for (const auto &cell : {std::make_pair(4, version), std::make_pair(9, connections)}) {
        const QModelIndex index = added->index(row, cell.first);
        if (!index.isValid())
            continue;
        added->setData(index, cell.second, Qt::EditRole);
        added->setData(index, cell.second, Qt::ToolTipRole);
    }
}

void CModelManager::onOutputModeConfigChanged(long device, int)
{
    requestChannelNames(device);
}

void CModelManager::onViewProjectAdded(int id, const QString &name)
{
    QStandardItemModel *model = getModel(ModelTreeWidgetTree);
    if (!model)
        return;
    auto *item = new QStandardItem(icon("View.png"), name);
    item->setToolTip(name);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    item->setEditable(false);
    item->setData(id, RoleViewId);
    model->appendRow(item);
}

// ---- The status poll ----

void CModelManager::JudgeDeviceStatus()
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    Tulmo_DeviceGroupInfo blankGroup;
    std::memset(&blankGroup, 0, sizeof blankGroup);
    while (!pollStopping()) {
        ++m_pollPasses;
        const auto groups = tarvik::readGrowingList<Tulmo_DeviceGroupInfo>(
            kGroupCapacity, blankGroup,
            [facade](Tulmo_DeviceGroupInfo *list, int *count) { return facade->getGroupList(list, count); });
        for (size_t g = 0; g < groups.size() && !pollStopping(); ++g) {
            const long group = groups[g].groupId;
            const auto devices = tarvik::readGrowingList<Tulmo_DeviceInfo>(
                kDeviceCapacity, tarvik::defaultDeviceInfo(),
                [facade, group](Tulmo_DeviceInfo *list, int *count) {
                    return facade->GetLocalDeviceList(group, list, count);
                });
            for (size_t d = 0; d < devices.size() && !pollStopping(); ++d) {
                const Tulmo_DeviceInfo &device = devices[d];
                if (device.online <= 0)
                    continue;
                const int vendor = device.vendor;
                const bool status = (vendor != kPollSkippedVendor && device.digitalChannels >= 1)
                                    || (vendor == kPollSkippedVendor
                                        && device.analogChannels + device.digitalChannels > 0);
                const bool names = device.deviceType != kCameraType && vendor != kPollSkippedVendor;
                const bool oem = vendor != kPollSkippedVendor;
                if (!status && !names && !oem)
                    continue;
                // The requests and their buffers belong to the interface thread.
                const long id = device.deviceId;
                QMetaObject::invokeMethod(
                    this, [this, id, status, names, oem] { requestDeviceState(id, status, names, oem); },
                    Qt::QueuedConnection);
                pollWait(kRequestSpacingMs);
            }
        }
        pollWait(pollPeriodMs());
    }
    qCDebug(lcStartup) << "JudgeDeviceStatus Thread Exit";
}

void CModelManager::requestDeviceState(long device, bool status, bool names, bool oem)
{
    if (status)
        getDecoderStatusByDevice(device);
    if (names)
        requestChannelNames(device);
    if (oem)
        requestOemStatus(device);
}
