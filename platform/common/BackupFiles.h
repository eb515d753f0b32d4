#pragma once
// The copies of a backup and of its restore: each goes to a temporary name in the target folder
// and replaces the file there only once it is whole; a database is copied through SQLite, so
// that a writer busy with it meanwhile cannot tear the copy.
#include <QString>
#include <QStringList>

namespace tarvik::backup {

// The name patterns of a user's data files and of its map pictures (letter case ignored).
QStringList dataPatterns();
QStringList mapPatterns();
// The plain files of `folder` matching `patterns`: no folders, links or hidden files.
QStringList filesOf(const QString &folder, const QStringList &patterns);
// Copies `source` to `target`, replacing it only after the copy succeeded; false otherwise, the
// old target then left as it was.
bool copyReplacing(const QString &source, const QString &target);

} // namespace tarvik::backup
