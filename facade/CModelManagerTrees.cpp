// Building and updating the device rows of the trees and lists from the facade's events.
#include "CModelManager.h"

#include <cstring>

#include "RecordDefaults.h"
#include "CGlobalLogic.h"
#include "core/TextField.h"
#include "core/CGlobalData.h"

using tarvik::fieldText;

namespace {

constexpr int kCameraType = 2;
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

// Device types as the upgrade list names them; anything else is unknown.
const char *const kDeviceTypeNames[] = {"DVR", "NVR", "IPC", "DVR", "DVR", "DVR"};

QString deviceTypeText(int type)
{
    const int count = int(sizeof kDeviceTypeNames / sizeof kDeviceTypeNames[0]);
    return type >= 0 && type < count ? QString(kDeviceTypeNames[type]) : CModelManager::tr("Unknown");
}

bool hasCloudId(int vendor)
{
    return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10;
}

QString cloudIdText(const Tulmo_DeviceInfo &record)
{
    const QString serial = fieldText(record.serial);
    return hasCloudId(record.vendor) && !serial.isEmpty() ? serial : CModelManager::tr("Not Available");
}

QString addressText(const Tulmo_DeviceInfo &record)
{
    return QString("%1:%2").arg(fieldText(record.address), QString::number(record.port));
}

void setTreeDeviceRoles(QStandardItem *item, const Tulmo_DeviceInfo &record, const QString &name)
{
    item->setText(name);
    item->setToolTip(name);
    item->setData(name, RoleName);
    item->setData(int(record.deviceId), RoleId);
    item->setData(TreeItemDevice, RoleItemKind);
    item->setData(record.deviceType == kCameraType ? 1 : 0, RoleIsIPC);
    item->setData(record.vendor, RoleVendor);
    item->setData(record.deviceType, RoleDeviceType);
}

void setAddedDeviceRoles(QStandardItem *item, const Tulmo_DeviceInfo &record)
{
    item->setData(int(record.deviceId), RoleId);
    item->setData(fieldText(record.name), RoleDeviceName);
    item->setData(fieldText(record.address), RoleIP);
    item->setData(record.port, RolePort);
    item->setData(fieldText(record.serial), RoleSerial);
    item->setData(record.deviceType, RoleLanDeviceType);
    item->setData(record.vendor, RoleVendor);
    item->setData(int(record.groupId), RoleGroupId);
    item->setData(fieldText(record.user), RoleUser);
    item->setData(fieldText(record.password), RolePassword);
}

// Cells of the device lists are centred and carry their text as tool tip.
void setCell(QStandardItemModel *model, int row, int column, const QString &text, bool editable, bool tooltip = true)
{
    const QModelIndex index = model->index(row, column);
    if (!index.isValid())
        return;
    model->setData(index, text, Qt::EditRole);
    model->setData(index, int(kCentred), Qt::TextAlignmentRole);
    if (tooltip)
        model->setData(index, text, Qt::ToolTipRole);
    if (QStandardItem *item = model->itemFromIndex(index))
        item->setEditable(editable);
}

} // namespace

QString CModelManager::groupName(long group)
{
    if (group == 0)
        return tr("Default Group");
    Tulmo_DeviceGroupInfo info;
    std::memset(&info, 0, sizeof info);
    CGlobalLogic::Instance()->getGroupInfo(group, &info);
    return fieldText(info.name);
}

const QString &CModelManager::channelRowText(int channel) const
{
    // Made once: thousands of rows share the same few texts.
    while (m_channelTexts.size() <= channel)
        m_channelTexts << tr("Channel") + QString::number(m_channelTexts.size() + 1);
    return m_channelTexts[channel];
}

QList<QStandardItem *> CModelManager::newChannelRows(long device, int count, bool checkable, int vendor,
                                                    const QVariant &stream) const
{
    // One row made in full, the others copied from it: a device of 64 channels connects
    // without building 64 rows role by role.
    const QString channelText = tr("Channel");
    QStandardItem prototype(icon("Channel_Disconnected.png"), channelText);
    prototype.setToolTip(channelText);
    prototype.setData(0, RoleId);
    prototype.setData(TreeItemChannel, RoleItemKind);
    prototype.setData(0, RoleIsIPC);
    prototype.setData(1, RoleHasSource);
    prototype.setData(int(device), RoleOwnerDevice);
    prototype.setData(vendor, RoleVendor);
    if (stream.isValid())
        prototype.setData(stream, RoleStream);
    prototype.setEditable(false);
    prototype.setCheckable(checkable);
    QList<QStandardItem *> rows;
    rows.reserve(count);
    for (int channel = 0; channel < count; ++channel) {
        QStandardItem *item = prototype.clone();
        const QString &text = channelRowText(channel);
        item->setText(text);
        item->setToolTip(text);
        item->setData(channel, RoleId);
        rows << item;
    }
    return rows;
}

void CModelManager::onDeviceAdded(Tulmo_DeviceInfo record)
{
    const QString name = fieldText(record.name);
    const bool camera = record.deviceType == kCameraType;
    Tulmo_DeviceInfo present = tarvik::defaultDeviceInfo();
    if (readDevice(record.deviceId, &present) <= 0)
        return;
    setTheDeviceNum(AllDevicesNum, 1);

    const char *deviceIcon = camera ? "IPC_Disconnected.png" : "DVR_Disconnected.png";
    const int channels = record.analogChannels + record.digitalChannels;
    for (int type = ModelDeviceTree; type <= ModelAlarmConfigTree; ++type) {
        if (type == ModelDecoderTree || type == ModelDecoderCheckTree)
            continue; // their device rows are made when a device of the matching type connects
        QStandardItem *group = findGroupItem(type, record.groupId);
        if (!group)
            continue;
        auto *item = new QStandardItem(icon(deviceIcon), name);
        setTreeDeviceRoles(item, record, name);
        item->setData(0, RoleOnline);
        item->setData(int(record.groupId), RoleGroupId);
        item->setEditable(false);
        if (type == ModelDeviceCheckTree) {
            item->setCheckable(true);
            if (!camera) {
                item->appendRows(newChannelRows(record.deviceId, channels, true, record.vendor, QVariant()));
            }
        }
        group->appendRow(item);
    }

    appendAddedDeviceRow(record);
    appendUpgradeRow(record);

    auto *runtime = new DEVICE_INFO;
    runtime->nVendor = record.vendor;
    runtime->lDeviceID = record.deviceId;
    runtime->bTalking = false;
    CGlobalData::Instance()->AddDevice(runtime);

    // TulmoClient logs stored devices in as soon as the client user logs in, which can be before
    // the lists are built: that login message found no row, so the state is taken from the store.
    if (present.online > 0) {
        onDeviceConnected(record.deviceId);
        onDeviceStatusChanged(record.deviceId, 1);
    }
}

void CModelManager::appendAddedDeviceRow(const Tulmo_DeviceInfo &record)
{
    QStandardItemModel *model = m_models[ModelAddedDeviceList];
    const int row = model->rowCount();
    auto *first = new QStandardItem;
    first->setCheckable(true);
    first->setEditable(false);
    setAddedDeviceRoles(first, record);
    first->setData(0, RoleLoginState);
    model->appendRow(first);

    const Tulmo_OemDeviceStatusInfo *oem = record.oemStatus;
    model->setData(model->index(row, 0), QString(), Qt::EditRole);
    setCell(model, row, 1, fieldText(record.name), true);
    const QString serial = fieldText(record.serial);
    setCell(model, row, 2, hasCloudId(record.vendor) ? serial : tr("Not Available"), false);
    setCell(model, row, 3, addressText(record), false);
    setCell(model, row, 4, oem ? fieldText(oem->version) : QString(), false);
    setCell(model, row, 5, groupName(record.groupId), false);
    setCell(model, row, 6, tr("Not Connected"), false);
    setCell(model, row, 9, QString("%1").arg(oem ? oem->connections : 0), false);
}

void CModelManager::appendUpgradeRow(const Tulmo_DeviceInfo &record)
{
    QStandardItemModel *model = m_models[ModelUpgradeList];
    const int row = model->rowCount();
    auto *first = new QStandardItem;
    first->setCheckable(true);
    first->setData(int(record.deviceId), RoleId);
    model->appendRow(first);
    setCell(model, row, 0, "", true, false);
    setCell(model, row, 1, fieldText(record.name), false, false);
    setCell(model, row, 2, tr("Not Connected"), true, false);
    setCell(model, row, 3, deviceTypeText(record.deviceType), false, false);
    setCell(model, row, 4, groupName(record.groupId), false, false);
    setCell(model, row, 6, "", false, false);
}

void CModelManager::onUpdateDeviceInfo(Tulmo_DeviceInfo record)
{
    m_records.insert(record.deviceId, record);
    const QString name = fieldText(record.name);
    for (int type = ModelDeviceTree; type <= ModelAlarmConfigTree; ++type) {
        QStandardItem *item = findDeviceItem(type, record.deviceId);
        if (!item)
            continue;
        const long stored = long(uint(item->data(RoleGroupId).toInt()));
        QStandardItem *from = item->parent();
        QStandardItem *to = findGroupItem(type, record.groupId);
        if (stored != record.groupId && from && to) {
            QList<QStandardItem *> row = from->takeRow(item->row());
            to->appendRow(row);
            item->setData(int(record.groupId), RoleGroupId);
        }
        setTreeDeviceRoles(item, record, name);
    }

    QStandardItemModel *added = m_models[ModelAddedDeviceList];
    const QString group = record.groupId == 0 ? tr("Default Group") : [&] {
        Tulmo_DeviceGroupInfo info;
        std::memset(&info, 0, sizeof info);
        return CGlobalLogic::Instance()->getGroupInfo(record.groupId, &info) < 1 ? tr("Default Group")
                                                                                  : fieldText(info.name);
    }();
    if (QStandardItem *first = findDeviceItem(ModelAddedDeviceList, record.deviceId)) {
        const int row = first->row();
        auto set = [&](int column, const QString &text) {
            const QModelIndex index = added->index(row, column);
            added->setData(index, text, Qt::EditRole);
            added->setData(index, text, Qt::ToolTipRole);
        };
        set(1, name);
        set(2, cloudIdText(record));
        set(3, addressText(record));
        const Tulmo_OemDeviceStatusInfo *oem = record.oemStatus;
        set(4, oem ? fieldText(oem->version) : QString());
        set(5, group);
        set(9, QString("%1").arg(oem ? oem->connections : 0));
        setAddedDeviceRoles(first, record);
    }

    QStandardItemModel *upgrade = m_models[ModelUpgradeList];
    if (QStandardItem *first = findDeviceItem(ModelUpgradeList, record.deviceId)) {
        const int row = first->row();
        upgrade->setData(upgrade->index(row, 1), name, Qt::EditRole);
        upgrade->setData(upgrade->index(row, 3), deviceTypeText(record.deviceType), Qt::EditRole);
        upgrade->setData(upgrade->index(row, 4), group, Qt::EditRole);
        first->setData(int(record.deviceId), RoleId);
    }
}

void CModelManager::onDeviceRemoved(Tulmo_DeviceInfo record)
{
    setTheDeviceNum(AllDevicesNum, -1);
    for (int type = ModelDeviceTree; type <= ModelAlarmConfigTree; ++type) {
        QStandardItem *group = findGroupItem(type, record.groupId);
        QStandardItem *item = findDeviceItem(type, record.deviceId);
        if (group && item && item->parent() == group)
            group->removeRow(item->row());
    }

    QStandardItemModel *added = m_models[ModelAddedDeviceList];
    for (int row = added->rowCount() - 1; row >= 0; --row) {
        QStandardItem *first = added->item(row, 0);
        if (!first || long(first->data(RoleId).toInt()) != record.deviceId)
            continue;
        if (first->data(RoleLoginState).toInt() > 0)
            setTheDeviceNum(OnlineNum, -1);
        added->removeRow(row);
    }
    emit removeDevice(record.deviceId);

    QStandardItemModel *upgrade = m_models[ModelUpgradeList];
    for (int row = upgrade->rowCount() - 1; row >= 0; --row) {
        QStandardItem *first = upgrade->item(row, 0);
        if (first && long(first->data(RoleId).toInt()) == record.deviceId)
            upgrade->removeRow(row);
    }
    releaseRequests(record.deviceId);
    m_records.remove(record.deviceId);
    CGlobalData::Instance()->RemoveDevice(record.deviceId);
}

void CModelManager::onGroupRemoved(long group)
{
    for (int type = ModelDeviceTree; type <= ModelAlarmConfigTree; ++type) {
        if (QStandardItem *item = findGroupItem(type, group))
            m_models[size_t(type)]->removeRow(item->row());
    }
}
