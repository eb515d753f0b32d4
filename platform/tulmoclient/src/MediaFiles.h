#pragma once
// Names of the files the media path writes: snapshots, downloads and local recordings. A device
// name becomes one folder name: no separators, no control characters, no leading dots.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tulmo {

// The device name (local 8-bit) as a single path component.
QString safeFileName(const QByteArray &deviceName);
// "<base>/<device>_<channel + 1>", created when missing; empty when it cannot be created.
QString channelFolder(const QString &base, const QByteArray &deviceName, int channel);
// `path`, or with " (2)", " (3)", ... before its suffix when a file of that name exists.
QString freePath(const QString &path);
// Creates the folder of a file the caller named; false when it cannot be created.
bool makeParentFolder(const QString &path);

} // namespace tulmo
