/*
 * Lists a folder's files by pattern and copies single files so that a target changes only through
 * a final rename. copyReplacing() goes by the source's ending: a .db file is copied through SQLite
 * by copyDatabase(), anything else by QFile::copy. Both write to a temporary file first, which is
 * removed again when the copy or the rename fails.
 */
#include "BackupFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtDebug>
#include <cstdio>

namespace tarvik::backup {

namespace {

bool isDatabase(const QString &path)
{
    return path.endsWith(QLatin1String(".db"), Qt::CaseInsensitive);
}

// A consistent copy whatever another connection writes meanwhile.
bool copyDatabase(const QString &source, const QString &target)
{
    // Qt keeps connections by name for the whole process, so a unique name keeps copies running at
    // once apart.
    const QString connection = QStringLiteral("backup-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool copied = false;
    {
        // The block ends the life of the query and the handle before removeDatabase(), which must
        // not find them in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(source);
        // The source is never written to, and a lock held by a writer is waited out for up to 10
        // seconds.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open()) {
            QSqlQuery vacuum(db);
            // SQLite refuses a target that already has content, which the fresh temporary name
            // rules out.
            vacuum.prepare(QStringLiteral("VACUUM INTO ?"));
            vacuum.addBindValue(target);
            copied = vacuum.exec();
            if (!copied)
                qWarning().noquote() << "backup: copying" << source << "failed:" << vacuum.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return copied;
}

} // namespace

QStringList dataPatterns()
{
    return {QStringLiteral("*.db"), QStringLiteral("*.ini"), QStringLiteral("*.xml")};
}

QStringList mapPatterns()
{
    return {QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.bmp")};
}

QStringList filesOf(const QString &folder, const QStringList &patterns)
{
    return QDir(folder).entryList(patterns, QDir::Files | QDir::NoSymLinks, QDir::Name);
}

bool copyReplacing(const QString &source, const QString &target)
{
    const QFileInfo to(target);
    // In the target's own folder, so the rename stays within one file system. For logs.db the name
    // is ".logs.db.", 32 hex digits and ".part".
    const QString temporary = to.absolutePath() + QStringLiteral("/.") + to.fileName() + QStringLiteral(".")
        + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".part");
    const bool copied = isDatabase(source) ? copyDatabase(source, temporary) : QFile::copy(source, temporary);
    // rename() replaces the old file in one step, or leaves it.
    if (copied && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(temporary);
    return false;
}

} // namespace tarvik::backup
