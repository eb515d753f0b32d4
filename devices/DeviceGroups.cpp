#include "DeviceGroups.h"

#include <QComboBox>
#include <cstring>

#include "facade/CGlobalLogic.h"
#include "core/TextField.h"

namespace tarvik::devices {

std::vector<Tulmo_DeviceGroupInfo> readGroupList()
{
    std::vector<Tulmo_DeviceGroupInfo> groups(GroupListCapacity);
    std::memset(groups.data(), 0, groups.size() * sizeof(Tulmo_DeviceGroupInfo));
    int count = GroupListCapacity;
    if (CGlobalLogic::Instance()->getGroupList(groups.data(), &count) <= 0)
        return {};
    groups.resize(size_t(qBound(0, count, GroupListCapacity)));
    return groups;
}

QString groupDisplayName(const Tulmo_DeviceGroupInfo &group, const QString &defaultGroupName)
{
    return group.groupId == 0 ? defaultGroupName : fieldText(group.name);
}

void appendGroupItems(QComboBox *combo, const std::vector<Tulmo_DeviceGroupInfo> &groups,
                      const QString &defaultGroupName)
{
    for (const Tulmo_DeviceGroupInfo &group : groups)
        combo->addItem(groupDisplayName(group, defaultGroupName), qlonglong(group.groupId));
}

} // namespace tarvik::devices
