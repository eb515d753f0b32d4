/*
 * Turns device names into folder names and finds paths not yet taken, creating folders on the way.
 */
#include "MediaFiles.h"

#include <QDir>
#include <QFileInfo>

namespace tulmo {

QString safeFileName(const QByteArray &deviceName)
{
    QString name = QString::fromLocal8Bit(deviceName);
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    // Replaces just the leading run of dots: ".." becomes "__" and cannot climb out of the base
    // folder, while "cam.1" stays as it is.
    for (int i = 0; i < name.size() && name[i] == QLatin1Char('.'); ++i)
        name[i] = QLatin1Char('_');
    return name;
}

QString channelFolder(const QString &base, const QByteArray &deviceName, int channel)
{
    // Channels count from 0, folders from 1: channel 0 of "Gate" goes to "Gate_1".
    const QString folder = QStringLiteral("%1/%2_%3").arg(base, safeFileName(deviceName)).arg(channel + 1);
    return QDir().mkpath(folder) ? folder : QString();
}

QString freePath(const QString &path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    // Only the last suffix moves behind the number: "a.tar.gz" becomes "a.tar (2).gz".
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

bool makeParentFolder(const QString &path)
{
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

} // namespace tulmo
