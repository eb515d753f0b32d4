#pragma once
// A file that QSettings then writes in place of: it keeps the rights it finds, so the file is
// made owner-only before, from its creation on, and one that others could read is narrowed.
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <unistd.h>

namespace tarvik {

// False when the file can neither be made nor narrowed.
inline bool prepareOwnerOnlyFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    return QFile::permissions(path) == ownerOnly || QFile::setPermissions(path, ownerOnly);
}

} // namespace tarvik
