// The model catalogue: headers, lookups, device counters and check propagation.
#include <QSignalSpy>

#include "ModelFixture.h"
#include "core/CMainIni.h"

using namespace tarvik::test;

namespace {

class ModelCatalogueTest : public ModelTest
{
protected:
    // Walks columnCount() and not a fixed number, so a column too many or too few changes the
    // length of the list and fails the comparison.
    QStringList headers(int type) const
    {
        QStringList texts;
        for (int c = 0; c < model(type)->columnCount(); ++c)
            texts << model(type)->headerData(c, Qt::Horizontal).toString();
        return texts;
    }

    // A group of the checkable tree with two devices of three channels each, built by hand.
    QStandardItem *buildCheckTree()
    {
        // The ids are 1 for the group, 10 and 11 for the devices and 0 to 2 for the channels of
        // each device, so a channel id is unique only below its device. The items start unchecked.
        // Appending hands each item to its parent and the group to the model, which deletes them.
        auto *group = new QStandardItem("group");
        group->setCheckable(true);
        group->setData(TreeItemGroup, RoleItemKind);
        group->setData(1, RoleId);
        model(ModelDeviceCheckTree)->appendRow(group);
        for (int d = 0; d < 2; ++d) {
            auto *device = new QStandardItem(QString("device %1").arg(d));
            device->setCheckable(true);
            device->setData(TreeItemDevice, RoleItemKind);
            device->setData(10 + d, RoleId);
            group->appendRow(device);
            for (int c = 0; c < 3; ++c) {
                auto *channel = new QStandardItem(QString("channel %1").arg(c));
                channel->setCheckable(true);
                channel->setData(TreeItemChannel, RoleItemKind);
                channel->setData(c, RoleId);
                device->appendRow(channel);
            }
        }
        return group;
    }
};

TEST_F(ModelCatalogueTest, ModelsCarryTheirColumnHeaders)
{
    // The cloud column takes its title from this variable, so the expected lists use the same
    // value and not a fixed text.
    const QString cloud = CMainIni::_CloudName;
    EXPECT_EQ(headers(ModelAddedDeviceList),
              (QStringList{"", "Name", cloud, "IP/Port", "Version", "Group", "Connect", "Disk Status",
                           "Record Status", "Connections", "Operation"}));
    EXPECT_EQ(headers(ModelAlarmList),
              (QStringList{"No.", "Processing Status", "Alarm Type", "Time", "Device", "Channel"}));
    EXPECT_EQ(headers(ModelPlanList), (QStringList{"Plan Name", "Plan Description", "Operation"}));
    EXPECT_EQ(headers(ModelUpgradeList), (QStringList{"", "Device Name", "Device Status", "Device Type", "Group",
                                                      "Upgrade Progress", "Result"}));
    // The vendor column appears only when TulmoClient supports more than one vendor.
    const bool vendors = quint32(m_facade->getVendorCap()) > 1;
    // Built step by step because the vendor column, when present, stands between IP/Port and
    // Group.
    QStringList search{"", "Name", cloud, "IP/Port"};
    if (vendors)
        search << "Vendor";
    search << "Group";
    EXPECT_EQ(headers(ModelLanSearchList), search);
    for (int type : {ModelDeviceTree, ModelDeviceCheckTree, ModelDecoderTree, ModelDecoderCheckTree,
                     ModelAlarmConfigTree, ModelTreeWidgetTree, ModelMapTree})
        EXPECT_EQ(model(type)->rowCount(), 0) << type;
}

TEST_F(ModelCatalogueTest, LookupsAnswerOnlyForTheirModels)
{
    // -1 and ModelCount are the nearest values outside the valid range on either side and must
    // give null; the loop covers the indices between them.
    EXPECT_EQ(m_models->getModel(-1), nullptr);
    EXPECT_EQ(m_models->getModel(ModelCount), nullptr);
    for (int type = 0; type < ModelCount; ++type)
        EXPECT_NE(m_models->getModel(type), nullptr);

    // Two of the models get an item with id 3, so for these the null answers below come from the
    // kind of model and not from a missing id.
    auto *row = new QStandardItem;
    row->setData(3, RoleId);
    model(ModelLanSearchList)->appendRow(row);
    auto *alarm = new QStandardItem;
    alarm->setData(3, RoleId);
    model(ModelAlarmList)->appendRow(alarm);
    for (int type : {int(ModelLanSearchList), int(ModelTreeWidgetTree), int(ModelAlarmList), int(ModelMapTree), int(ModelPlanList), 12})
        EXPECT_EQ(m_models->findDeviceItem(type, 3), nullptr) << type;
    for (int type : {ModelLanSearchList, ModelAddedDeviceList, ModelUpgradeList})
        EXPECT_EQ(m_models->findGroupItem(type, 3), nullptr) << type;

    // A camera's row stands for its one channel, whatever channel is asked for.
    auto *group = new QStandardItem("g");
    group->setData(TreeItemGroup, RoleItemKind);
    group->setData(0, RoleId);
    model(ModelDeviceTree)->appendRow(group);
    auto *camera = new QStandardItem("camera");
    camera->setData(TreeItemDevice, RoleItemKind);
    camera->setData(21, RoleId);
    camera->setData(1, RoleIsIPC);
    group->appendRow(camera);
    EXPECT_EQ(m_models->findGroupItem(ModelDeviceTree, 0), group);
    EXPECT_EQ(m_models->findDeviceItem(ModelDeviceTree, 21), camera);
    // The camera has no child items, so there is no channel 7 to find; its RoleIsIPC mark makes
    // the lookup return the device row itself. An unknown device still gives null.
    EXPECT_EQ(m_models->findChannelItem(ModelDeviceTree, 21, 7, TreeItemChannel), camera);
    EXPECT_EQ(m_models->findChannelItem(ModelDeviceTree, 22, 0, TreeItemChannel), nullptr);
}

TEST_F(ModelCatalogueTest, CountersAddResetAndAlwaysAnnounce)
{
    QSignalSpy announced(m_models, &CModelManager::updateAllDevicesNum);
    // The counters are static and may hold a value from earlier tests, so this one starts with a
    // reset. A 0 resets, other values are added: 0, 3 and -1 leave 2.
    CModelManager::setTheDeviceNum(AllDevicesNum, 0);
    CModelManager::setTheDeviceNum(AllDevicesNum, 3);
    CModelManager::setTheDeviceNum(AllDevicesNum, -1);
    EXPECT_EQ(CModelManager::m_nAllDevicesNum, 2);
    CModelManager::setTheDeviceNum(AllDevicesNum, 0);
    EXPECT_EQ(CModelManager::m_nAllDevicesNum, 0);
    const int online = CModelManager::m_nOnlineNum;
    const int searched = CModelManager::m_nOnlineDevicesNum;
    // A type outside the known ones returns 0 and leaves the other counters as they were.
    EXPECT_EQ(CModelManager::setTheDeviceNum(DeviceNum_Type(7), 3), 0);
    EXPECT_EQ(CModelManager::m_nOnlineNum, online);
    EXPECT_EQ(CModelManager::m_nOnlineDevicesNum, searched);
    // Five calls, five announcements: the two resets, the two additions and the unknown type count
    // alike.
    EXPECT_EQ(announced.count(), 5);
}

TEST_F(ModelCatalogueTest, ChecksSpreadDownFromGroupsAndUpFromWholeDevices)
{
    QStandardItem *group = buildCheckTree();
    QStandardItem *first = group->child(0);
    QStandardItem *second = group->child(1);

    // One change at the top reaches two levels down, to the devices and their channels.
    group->setCheckState(Qt::Checked);
    for (QStandardItem *device : {first, second}) {
        EXPECT_EQ(device->checkState(), Qt::Checked);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(device->child(c)->checkState(), Qt::Checked);
    }

    // One channel unchecked: the device keeps its state (no item is tristate).
    first->child(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(first->checkState(), Qt::Checked);
    EXPECT_EQ(first->child(0)->checkState(), Qt::Checked);

    // All channels unchecked: the device follows, the group does not.
    first->child(0)->setCheckState(Qt::Unchecked);
    first->child(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(first->checkState(), Qt::Unchecked);
    EXPECT_EQ(group->checkState(), Qt::Checked);

    // Checking the last unchecked channel checks the device, and not the group above it.
    group->setCheckState(Qt::Unchecked);
    for (int c = 0; c < 2; ++c)
        second->child(c)->setCheckState(Qt::Checked);
    // Two of three channels are not enough: the device follows once its channels agree.
    EXPECT_EQ(second->checkState(), Qt::Unchecked);
    second->child(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(second->checkState(), Qt::Checked);
    EXPECT_EQ(group->checkState(), Qt::Unchecked);

    // Any change of a device item re-applies its state to its channels.
    second->child(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(second->checkState(), Qt::Checked);
    // Just the text changes, but the model reports it as an item change like that of a check
    // state, so the device's checked state overwrites the unchecked one of channel 0.
    second->setText("renamed");
    EXPECT_EQ(second->child(0)->checkState(), Qt::Checked);
}

} // namespace
