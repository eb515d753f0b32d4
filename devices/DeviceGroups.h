#pragma once
// The client's device groups as the device-management dialogs and editors list them.
#include <QString>
#include <vector>

#include "platform/tulmoclient/TulmoClient.h"

class QComboBox;

namespace tarvik::devices {

// The most groups a list offers.
constexpr int GroupListCapacity = 128;

// The groups in the facade's order, at most GroupListCapacity; empty when they cannot be read.
std::vector<Tulmo_DeviceGroupInfo> readGroupList();

// The name a list shows: the caller's translation of "Default Group" for group 0, else the
// stored name.
QString groupDisplayName(const Tulmo_DeviceGroupInfo &group, const QString &defaultGroupName);

// Appends one item per group: the display name, the 64-bit group id as Qt::UserRole data.
void appendGroupItems(QComboBox *combo, const std::vector<Tulmo_DeviceGroupInfo> &groups,
                      const QString &defaultGroupName);

} // namespace tarvik::devices
