#pragma once
// The device list file "%1_Device.xml": the export of the added devices with their group names
// and enciphered passwords, and the reading of such a file for an import. The file is outside
// input when it is imported: every value is read as text or a checked number.
#include <QList>
#include <QPair>
#include <QString>

#include "platform/tulmoclient/TulmoClient.h"

namespace DeviceListFile {

// One "Device" element as an import takes it.
struct Entry
{
    QString groupName;
    QString name;
    QString address;
    QString serial;
    QString user;
    QString password;
    bool foreignPassword = false; // enciphered under another installation's key: taken as empty
    int groupId = 0;
    int port = 0;
    int loginType = 0;
    int vendor = 0;
    int channels = 0;
    int deviceType = 0;
};

using Device = QPair<Tulmo_DeviceInfo, Tulmo_DeviceGroupInfo>;

// Writes the devices with their groups, owner-only (the file holds enciphered passwords). False
// when it could not be written.
bool write(const QString &path, const QList<Device> &devices);
// The "Device" elements under "DeviceManager", in order; false for a file that cannot be read or
// parsed, or that has no "DeviceManager".
bool read(const QString &path, QList<Entry> *entries);

} // namespace DeviceListFile
