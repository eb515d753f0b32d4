/*
 * Opens the database under the given application folder on a connection named apart from the
 * client's own, copies each stored record back into its struct and returns them in id order.
 */
#pragma once
// What TulmoClient's own copy of the client log holds, read from its database file.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVector>
#include <cstring>
#include <gtest/gtest.h>

#include "TulmoClient.h"

inline QVector<Tulmo_LogInfo> localLog(const QString &appFolder)
{
    QVector<Tulmo_LogInfo> entries;
    {
        // The inner block destroys the query and the handle before removeDatabase runs, since Qt
        // wants no open use of a connection when its name is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(appFolder + QStringLiteral("/data/client.db"));
        EXPECT_TRUE(db.open());
        QSqlQuery query(QStringLiteral("SELECT record FROM local_log ORDER BY id"), db);
        while (query.next()) {
            const QByteArray bytes = query.value(0).toByteArray();
            Tulmo_LogInfo entry;
            // The bytes are copied straight over the struct, so a record of any other size is left
            // out.
            if (bytes.size() == int(sizeof entry)) {
                std::memcpy(&entry, bytes.constData(), sizeof entry);
                entries.append(entry);
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return entries;
}
