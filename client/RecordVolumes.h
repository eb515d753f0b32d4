#pragma once
// The mounted volumes that can serve as record disks: the entries of the volume root
// ("Record/VolumeRoot" of the global config.ini) in name order.
#include <QString>
#include <QStringList>

namespace tarvik {

// The volume root without a trailing separator ("" for the file-system root itself).
QString recordVolumeRoot();
// Names of the folders under the volume root, in name order; none when it cannot be listed.
QStringList recordVolumeNames();
// The record disk path of a volume: root + "/" + name + "/".
QString recordDiskPath(const QString &volume);
// True when a test folder can be made on the volume and removed again: a volume that cannot
// take it, or already holds one, is not offered.
bool recordVolumeWritable(const QString &volume);

// Size and use of the file system that holds a path, in bytes.
struct VolumeSpace
{
    unsigned long long total = 0;
    unsigned long long used = 0;
    unsigned long long free = 0; // what an unprivileged writer may still use
    bool readOnly = false;
};
bool recordVolumeSpace(const QString &path, VolumeSpace *space);

} // namespace tarvik
