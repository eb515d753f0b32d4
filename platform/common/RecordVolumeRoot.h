#pragma once
// Where the record disks are mounted: "Record/VolumeRoot" of the global config.ini. Shared by the
// program's disk pages and the record-plan runner, which must find the same disks.
#include <QDir>
#include <QSettings>
#include <QString>
#include <pwd.h>
#include <unistd.h>

namespace tarvik {

// The setting as written; desktop Linux mounts removable volumes under /media/<login name>.
inline QString configuredVolumeRoot(const QString &globalSettingsFile)
{
    const passwd *account = getpwuid(getuid());
    const QString login = account && account->pw_name ? QString::fromLocal8Bit(account->pw_name)
                                                       : qEnvironmentVariable("USER");
    return QSettings(globalSettingsFile, QSettings::IniFormat)
        .value(QStringLiteral("Record/VolumeRoot"), QStringLiteral("/media/") + login)
        .toString();
}

// The volume root without a trailing separator ("" for the file-system root itself).
inline QString cleanVolumeRoot(const QString &configured)
{
    QString root = QDir::cleanPath(configured);
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

} // namespace tarvik
