// The client log store under load: how long one writeLog call holds a callback thread while the
// writer inserts, how many records the writer stores per second, and how long one page query (and
// the ageing walk) holds the interface thread as the table grows.
//   build/bench/logstore [--records N]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "facade/CGlobalLogic.h"
#include "core/LogRecord.h"
#include "core/CSqlLogManager.h"
#include "BenchArgs.h"

namespace {

using bench::argument;

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// The highest id of the operation table, read over a connection of the benchmark's own.
int lastId(QSqlDatabase &db)
{
    QSqlQuery query("select max(id) from operateLogInfo", db);
    return query.next() ? query.value(0).toInt() : 0;
}

// Adds rows to the operation table in one transaction, bound as the store binds them.
bool addRows(QSqlDatabase &db, int n, const QDateTime &when)
{
    db.transaction();
    QSqlQuery query(db);
    query.prepare("INSERT INTO operateLogInfo(time,DeviceID,ChannelID,LogType,SubLogType,DeviceName,Info,Status)"
                  "VALUES (:time,:DeviceID,:ChannelID,:LogType,:SubLogType,:DeviceName,:Info,:Status)");
    for (int i = 0; i < n; ++i) {
        query.bindValue(":time", when);
        query.bindValue(":DeviceID", i % 64);
        query.bindValue(":ChannelID", i % 16);
        query.bindValue(":LogType", 0);
        query.bindValue(":SubLogType", 5 + i % 12);
        query.bindValue(":DeviceName", QVariant(QVariant::String));
        query.bindValue(":Info", QString("Stream Type:Main Stream"));
        query.bindValue(":Status", 0);
        if (!query.exec()) {
            std::fprintf(stderr, "logstore: %s\n", qPrintable(query.lastError().text()));
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

// Median milliseconds of a few runs of one call.
template <typename F>
double medianMs(int runs, F call)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        call();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return percentile(times, 0.5);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("TARVIK_APP_DIR", folder.path().toLocal8Bit());
    QApplication app(argc, argv);
    const int records = argument(app.arguments(), "--records", 100000);

    CGlobalLogic::Instance();
    QDir().mkpath(folder.filePath("data/users/admin"));
    if (Tulmo_Client_UserLogin("admin", "", 0, "") <= 0) {
        std::fprintf(stderr, "logstore: the first-run login failed\n");
        return 1;
    }
    CSqlLogManager *store = CSqlLogManager::Instance();
    const QString file = CSqlLogManager::databasePath();
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench");
    db.setDatabaseName(file);

    // Writing: one callback thread logs as fast as it can while the writer inserts.
    std::vector<double> callUs;
    callUs.reserve(size_t(records));
    QElapsedTimer writing;
    writing.start();
    std::thread callback([&] {
        Tulmo_LogInfo record = tarvik::makeOperationLog(tarvik::LogPtzControl);
        for (int i = 0; i < records; ++i) {
            record.deviceId = i % 64;
            record.channel = i % 16;
            const auto begin = std::chrono::steady_clock::now();
            store->writeLog(record);
            callUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        }
    });
    callback.join();
    const double queuedMs = double(writing.nsecsElapsed()) / 1e6;
    if (!db.open()) {
        std::fprintf(stderr, "logstore: %s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    while (lastId(db) < records && writing.elapsed() < 600000)
        QThread::msleep(5);
    const double writtenMs = double(writing.nsecsElapsed()) / 1e6;
    std::printf("logstore: %d records from one callback thread\n", records);
    std::printf("  writeLog call: median %.4f ms, 99th percentile %.4f ms (all queued in %.1f ms)\n",
                percentile(callUs, 0.5) / 1000, percentile(callUs, 0.99) / 1000, queuedMs);
    std::printf("  writer: %d records stored in %.1f ms, %.0f records/s\n", lastId(db), writtenMs,
                double(records) / (writtenMs / 1000));

    // Reading: page queries on this (the interface) thread over a growing table.
    QSqlQuery(db).exec("delete from operateLogInfo");
    const QDateTime now = QDateTime::currentDateTime();
    int rows = 0;
    int shown = 0;
    QObject::connect(store, &CSqlLogManager::queryLogInfoResult, [&](Tulmo_LogInfo) { ++shown; });
    for (int size : {10000, 100000, 500000}) {
        if (!addRows(db, size - rows, now))
            return 1;
        rows = size;
        shown = 0;
        const double first = medianMs(5, [&] { store->queryLogInfo(128, now.addDays(-1), now.addDays(1), 0, 0, 0); });
        const int firstShown = shown / 5;
        // A range no row matches: the query walks the whole table.
        const double walk = medianMs(3, [&] { store->queryLogInfo(128, now.addDays(-9), now.addDays(-8), 0, 0, 0); });
        const double ageing = medianMs(3, [&] { store->DeleteLogInfo(); });
        std::printf("  %6d rows: first page (%d shown) %.2f ms, page over the whole table %.2f ms, "
                    "ageing walk %.2f ms\n",
                    size, firstShown, first, walk, ageing);
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("bench");
    CGlobalLogic::Uninstance();
    return 0;
}
