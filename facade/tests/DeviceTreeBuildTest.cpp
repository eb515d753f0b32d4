// Device rows in the trees and lists: built when a device is added, moved and renamed when its
// record changes, taken away with the device or its group.
#include <QSignalSpy>

#include "ModelFixture.h"

using namespace tarvik::test;

namespace {

// Adds a lookup of group rows to the fixture. Each tree holds its own row for the same group id,
// so a device's parent must be compared with the group row found in that same tree.
class DeviceTreeBuildTest : public ModelTest
{
protected:
    QStandardItem *group(int type, long id) const { return m_models->findGroupItem(type, id); }
};

// Adds four devices to one group and removes none between rounds, so the expected total equals
// `added`, provided the counter is zero when the test starts.
TEST_F(DeviceTreeBuildTest, EachKindOfDeviceGetsItsRows)
{
    const long hall = addGroup("Hall");
    ASSERT_GT(hall, 0);
    struct Build
    {
        const char *what;
        int analog, digital, type, vendor;
        // Analog and digital channels are numbered in one run: 4 + 4 gives Channel1 to Channel8.
        // The camera expects an empty list although it is added with one analog channel.
        QStringList checkChannels; // channel rows of the checkable tree
        const char *icon;
        const char *cloud;
        const char *typeText;
    };
    // Type 2 alone has the IPC icon and no channel rows. Type 9 falls back to the DVR icon but
    // reads "Unknown". Vendor 5 shows "Not Available" even though the loop passes "SN" for it as
    // well.
    const Build builds[] = {
        {"recorder with digital channels", 4, 4, 0, 0,
         {"Channel1", "Channel2", "Channel3", "Channel4", "Channel5", "Channel6", "Channel7", "Channel8"},
         "DVR_Disconnected.png", "SN", "DVR"},
        {"camera", 1, 0, 2, 0, {}, "IPC_Disconnected.png", "SN", "IPC"},
        {"decoder of another vendor", 2, 0, 3, 5, {"Channel1", "Channel2"}, "DVR_Disconnected.png",
         "Not Available", "DVR"},
        {"unknown device type", 1, 0, 9, 0, {"Channel1"}, "DVR_Disconnected.png", "SN", "Unknown"},
    };
    int added = 0;
    for (const Build &b : builds) {
        const long id = addDevice(hall, b.what, b.analog, b.digital, b.type, b.vendor, "SN");
        ASSERT_GT(id, 0) << b.what;
        ++added;
        EXPECT_EQ(CModelManager::m_nAllDevicesNum, added) << b.what;
        // These three trees get the device row as soon as it is added; only the checkable one has
        // channel rows beneath it and check boxes.
        for (int type : {ModelDeviceTree, ModelDeviceCheckTree, ModelAlarmConfigTree}) {
            QStandardItem *item = deviceItem(type, id);
            ASSERT_NE(item, nullptr) << b.what << " in " << type;
            EXPECT_EQ(item->parent(), group(type, hall));
            EXPECT_EQ(item->text(), b.what);
            EXPECT_EQ(item->data(RoleName).toString(), b.what);
            EXPECT_EQ(item->data(RoleItemKind).toInt(), TreeItemDevice);
            EXPECT_EQ(item->data(RoleIsIPC).toInt(), b.type == 2 ? 1 : 0);
            EXPECT_EQ(item->data(RoleOnline).toInt(), 0);
            EXPECT_EQ(item->data(RoleGroupId).toInt(), hall);
            EXPECT_EQ(item->data(RoleVendor).toInt(), b.vendor);
            EXPECT_EQ(item->isCheckable(), type == ModelDeviceCheckTree);
            EXPECT_EQ(iconFile(item), b.icon);
            EXPECT_EQ(childTexts(item), type == ModelDeviceCheckTree ? b.checkChannels : QStringList()) << b.what;
        }
        // For the camera, child(0) is null and the block is skipped. For the others the channel id
        // counts from 0, so the row shown as "Channel1" carries id 0.
        QStandardItem *channel = deviceItem(ModelDeviceCheckTree, id)->child(0);
        if (channel) {
            EXPECT_EQ(channel->data(RoleId).toInt(), 0);
            EXPECT_EQ(channel->data(RoleItemKind).toInt(), TreeItemChannel);
            EXPECT_EQ(channel->data(RoleOwnerDevice).toInt(), id);
            EXPECT_EQ(channel->data(RoleHasSource).toInt(), 1);
            EXPECT_TRUE(channel->isCheckable());
            EXPECT_EQ(iconFile(channel), "Channel_Disconnected.png");
        }
        for (int type : {ModelDecoderTree, ModelDecoderCheckTree})
            EXPECT_EQ(deviceItem(type, id), nullptr) << "made when the device connects";

        // The item found by device id supplies the row number through which the remaining cells
        // are read.
        QStandardItem *row = deviceItem(ModelAddedDeviceList, id);
        ASSERT_NE(row, nullptr);
        const QStringList cells = rowTexts(ModelAddedDeviceList, row->row());
        EXPECT_EQ(cells[1], b.what);
        EXPECT_EQ(cells[2].toStdString(), b.cloud);
        // Only the port at the end is compared, so the address chosen by the fixture does not
        // matter here.
        EXPECT_TRUE(cells[3].endsWith(":34567"));
        EXPECT_EQ(cells[5], "Hall");
        EXPECT_EQ(cells[6], "Not Connected");
        EXPECT_EQ(cells[9], "0");
        EXPECT_TRUE(model(ModelAddedDeviceList)->item(row->row(), 1)->isEditable());
        EXPECT_FALSE(model(ModelAddedDeviceList)->item(row->row(), 2)->isEditable());
        EXPECT_EQ(row->data(RoleLoginState).toInt(), 0);
        EXPECT_EQ(row->data(RoleDeviceName).toString(), b.what);

        QStandardItem *upgrade = deviceItem(ModelUpgradeList, id);
        ASSERT_NE(upgrade, nullptr);
        const QStringList upgradeCells = rowTexts(ModelUpgradeList, upgrade->row());
        EXPECT_EQ(upgradeCells[1], b.what);
        EXPECT_EQ(upgradeCells[2], "Not Connected");
        EXPECT_EQ(upgradeCells[3].toStdString(), b.typeText);
        EXPECT_EQ(upgradeCells[4], "Hall");
    }
}

// Emits the signal by hand for an id that no addDevice call returned. A filled-in record alone
// must neither create a list row nor raise the device counter.
TEST_F(DeviceTreeBuildTest, AnUnknownDeviceGetsNoRows)
{
    Tulmo_DeviceInfo ghost;
    Tulmo_DefaultDeviceInfo(&ghost);
    // Set after the defaults, so that filling them in cannot replace the id.
    ghost.deviceId = 4242;
    emit m_facade->deviceAdded(ghost);
    EXPECT_EQ(model(ModelAddedDeviceList)->rowCount(), 0);
    EXPECT_EQ(CModelManager::m_nAllDevicesNum, 0);
}

// The edit is stored first, then the update signal is emitted with the record read back. The rows
// must follow that record in every tree checked and in the device list.
TEST_F(DeviceTreeBuildTest, ARecordNamingAnotherGroupMovesTheDeviceWithItsChannels)
{
    const long from = addGroup("From");
    const long to = addGroup("To");
    const long first = addDevice(to, "already there", 1, 0);
    const long id = addDevice(from, "mover", 3, 0, 0, 0, "");
    // An empty identifier stays an empty cell when the device is added; the same cell reads "Not
    // Available" once an update has passed through, as checked below.
    EXPECT_EQ(rowTexts(ModelAddedDeviceList, deviceItem(ModelAddedDeviceList, id)->row())[2], "");

    // Starts from the stored record, so the edit changes the group and the name and leaves the
    // other fields as they were.
    Tulmo_DeviceInfo record = deviceRecord(id);
    record.groupId = to;
    std::strcpy(record.name, "moved");
    ASSERT_GE(m_facade->editDevice(id, &record), 0);
    emit m_facade->updateDeviceInfo(deviceRecord(id));

    for (int type : {ModelDeviceTree, ModelDeviceCheckTree, ModelAlarmConfigTree}) {
        QStandardItem *item = deviceItem(type, id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->parent(), group(type, to)) << type;
        // "already there" holds row 0 of the target group, so the moved device lands on row 1.
        EXPECT_EQ(item->row(), 1) << "appended after the group's devices";
        EXPECT_EQ(item->text(), "moved");
        EXPECT_EQ(item->data(RoleGroupId).toInt(), to);
        EXPECT_EQ(group(type, from)->rowCount(), 0);
    }
    // The channel rows must travel with their device: three analog channels before the move, the
    // same three after it.
    EXPECT_EQ(childTexts(deviceItem(ModelDeviceCheckTree, id)), (QStringList{"Channel1", "Channel2", "Channel3"}));
    const QStringList cells = rowTexts(ModelAddedDeviceList, deviceItem(ModelAddedDeviceList, id)->row());
    EXPECT_EQ(cells[1], "moved");
    EXPECT_EQ(cells[2], "Not Available") << "an empty cloud identifier after the first update";
    EXPECT_EQ(cells[5], "To");
    EXPECT_NE(deviceItem(ModelDeviceTree, first), nullptr);

    // A group that a tree does not have leaves the device where it was.
    model(ModelAlarmConfigTree)->removeRow(group(ModelAlarmConfigTree, from)->row());
    // Only the alarm tree loses the group; the device tree still has it. One update can therefore
    // be seen to succeed in one tree and be passed over in the other.
    record = deviceRecord(id);
    record.groupId = from;
    ASSERT_GE(m_facade->editDevice(id, &record), 0);
    emit m_facade->updateDeviceInfo(deviceRecord(id));
    EXPECT_EQ(deviceItem(ModelDeviceTree, id)->parent(), group(ModelDeviceTree, from));
    EXPECT_EQ(deviceItem(ModelAlarmConfigTree, id)->parent(), group(ModelAlarmConfigTree, to));
    // The group role stays in step with the row's place: it keeps the old group although the
    // record now names another one.
    EXPECT_EQ(deviceItem(ModelAlarmConfigTree, id)->data(RoleGroupId).toInt(), to);
}

// Traces both counters, online/all, through 1/2, then 0/1, then 0/0. Removing the offline device
// must leave the online count at 0 and not take it to -1.
TEST_F(DeviceTreeBuildTest, RemovalsLowerTheCountersOfWhatWasThere)
{
    const long group = addGroup("G");
    const long online = addDevice(group, "online", 1, 0);
    const long offline = addDevice(group, "offline", 1, 0);
    // Calls the status slot directly, so one device counts as online without any real connection.
    m_models->onDeviceStatusChanged(online, 1);
    EXPECT_EQ(CModelManager::m_nOnlineNum, 1);
    EXPECT_EQ(CModelManager::m_nAllDevicesNum, 2);

    // Created just before the removals, so its count of 2 means one signal for each removed
    // device.
    QSignalSpy removedRows(m_models, &CModelManager::removeDevice);
    EXPECT_GT(m_facade->removeDevice(online), 0);
    EXPECT_EQ(CModelManager::m_nOnlineNum, 0);
    EXPECT_EQ(CModelManager::m_nAllDevicesNum, 1);
    EXPECT_GT(m_facade->removeDevice(offline), 0);
    EXPECT_EQ(CModelManager::m_nOnlineNum, 0);
    EXPECT_EQ(CModelManager::m_nAllDevicesNum, 0);
    EXPECT_EQ(removedRows.count(), 2);
    for (int type : {ModelDeviceTree, ModelDeviceCheckTree, ModelAlarmConfigTree, ModelAddedDeviceList,
                     ModelUpgradeList})
        EXPECT_EQ(deviceItem(type, online), nullptr) << type;
}

// Emits the group's removal without removing the device. The tree rows go with their group, while
// both lists keep the device and the total stays at 1.
TEST_F(DeviceTreeBuildTest, AGroupRemovedAloneTakesItsTreeRowsOnly)
{
    const long group = addGroup("Lonely");
    const long id = addDevice(group, "left behind", 2, 0);
    emit m_facade->groupRemoved(group);
    // Walks the model types as a numeric range, so the result depends on the order of the
    // enumerators: a type placed between these two is checked as well.
    for (int type = ModelDeviceTree; type <= ModelAlarmConfigTree; ++type) {
        EXPECT_EQ(m_models->findGroupItem(type, group), nullptr);
        EXPECT_EQ(deviceItem(type, id), nullptr);
    }
    EXPECT_NE(deviceItem(ModelAddedDeviceList, id), nullptr);
    EXPECT_NE(deviceItem(ModelUpgradeList, id), nullptr);
    EXPECT_EQ(CModelManager::m_nAllDevicesNum, 1);
}

} // namespace
