/*
 * Turns the configured volume root into folder names and record disk paths, and asks the file
 * system whether a volume takes writes and how full it is.
 */
#include "RecordVolumes.h"

#include <QDir>
#include <QFile>
#include <sys/statvfs.h>

#include "RecordVolumeRoot.h"
#include "core/CMainIni.h"

namespace tarvik {

namespace {

QString configuredRoot()
{
    return configuredVolumeRoot(CMainIni::globalSettingsFile());
}

} // namespace

QString recordVolumeRoot()
{
    return cleanVolumeRoot(configuredRoot());
}

QStringList recordVolumeNames()
{
    const QString root = recordVolumeRoot();
    // An empty cleaned root means "/" only if something was configured; without a setting nothing
    // is listed.
    if (root.isEmpty() && configuredRoot().isEmpty())
        return {};
    return QDir(root.isEmpty() ? QStringLiteral("/") : root)
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString recordDiskPath(const QString &volume)
{
    return recordVolumeRoot() + QLatin1Char('/') + volume + QLatin1Char('/');
}

bool recordVolumeWritable(const QString &volume)
{
    const QString probe = recordDiskPath(volume) + QStringLiteral("snvrtest/");
    QDir dir;
    // mkdir makes only the last level, so a missing volume fails here instead of being created.
    if (!dir.mkdir(probe))
        return false;
    dir.rmdir(probe);
    return true;
}

bool recordVolumeSpace(const QString &path, VolumeSpace *space)
{
    struct statvfs stats;
    if (!space || statvfs(QFile::encodeName(path).constData(), &stats) != 0)
        return false;
    const unsigned long long block = stats.f_frsize ? stats.f_frsize : stats.f_bsize;
    space->total = block * stats.f_blocks;
    // f_bfree counts root's reserved blocks, f_bavail does not: of 100 blocks with 10 free and 5
    // available, 90 are used and 5 free.
    space->used = block * (stats.f_blocks - stats.f_bfree);
    space->free = block * stats.f_bavail;
    space->readOnly = (stats.f_flag & ST_RDONLY) != 0;
    return true;
}

} // namespace tarvik
