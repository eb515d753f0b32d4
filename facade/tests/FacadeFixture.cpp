#include "FacadeFixture.h"

#include <QEventLoop>
#include <QMetaType>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include "facade/CModelManager.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "core/CSqlLogManager.h"

namespace tarvik::test {

void postMessage(const TestMessage &m)
{
    const char *p6 = m.has6 ? m.payload6.constData() : reinterpret_cast<const char *>(m.raw6);
    const char *p7 = m.has7 ? m.payload7.constData() : reinterpret_cast<const char *>(m.raw7);
    const int posted = TulmoTest_PostMessage(m.kind, m.sub, m.device, m.p4, m.p5, p6, m.has6 ? m.payload6.size() : -1,
                                             p7, m.has7 ? m.payload7.size() : -1, m.p8);
    EXPECT_EQ(posted, 1) << "TulmoClient is not running";
    // Delivered through the Init thread's event loop, as the library's own messages are.
    QCoreApplication::sendPostedEvents();
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

void processEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (timer.elapsed() < ms);
}

std::string describe(const RecordedSignal &signal)
{
    QStringList args;
    for (const QVariant &arg : signal.args) {
        if (!arg.isValid())
            args << "null";
        else if (arg.userType() == QMetaType::Bool)
            args << (arg.toBool() ? "true" : "false");
        else if (arg.userType() == QMetaType::QString)
            args << "\"" + arg.toString() + "\"";
        else if (arg.userType() == QMetaType::QByteArray)
            args << "'" + QString::fromLocal8Bit(arg.toByteArray()) + "'";
        else if (arg.canConvert<qlonglong>() && arg.userType() < QMetaType::User)
            args << QString::number(arg.toLongLong());
        else
            args << QString::fromLatin1(arg.typeName());
    }
    return (QString::fromLatin1(signal.name) + "(" + args.join(",") + ")").toStdString();
}

std::vector<std::string> describe(const QList<RecordedSignal> &signalList)
{
    std::vector<std::string> all;
    for (const RecordedSignal &signal : signalList)
        all.push_back(describe(signal));
    return all;
}

void FacadeTest::SetUp()
{
    m_facade = CGlobalLogic::Instance();
    m_recorder = std::make_unique<SignalRecorder>(m_facade);
}

void FacadeTest::TearDown()
{
    m_recorder.reset();
    CModelManager::Uninstance();
    CGlobalLogic::Uninstance();
}

} // namespace tarvik::test

namespace tarvik::test {

bool FacadeTest::loginAdmin()
{
    QDir().mkpath(m_folder.filePath("data/users/admin"));
    if (m_facade->userLogin("admin", "", 0, "") <= 0)
        return false;
    processEvents();
    m_loginRows = readLogs("operateLogInfo", 1).size();
    return m_loginRows == 1;
}

QList<LogRow> FacadeTest::storedLogs(const QString &table, int count)
{
    const int skip = table == "operateLogInfo" ? m_loginRows : 0;
    return readLogs(table, count + skip).mid(skip);
}

QList<LogRow> FacadeTest::readLogs(const QString &table, int count)
{
    QList<LogRow> rows;
    auto read = [&] {
        rows.clear();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "test-reader");
            db.setDatabaseName(m_folder.filePath("data/users/admin/logs.db"));
            if (db.open()) {
                QSqlQuery query("select * from " + table + " order by id", db);
                while (query.next()) {
                    LogRow row;
                    const QSqlRecord record = query.record();
                    for (int i = 0; i < record.count(); ++i)
                        row[record.fieldName(i)] = record.value(i);
                    rows << row;
                }
            }
        }
        QSqlDatabase::removeDatabase("test-reader");
        return rows.size() >= count;
    };
    waitFor(read);
    return rows;
}

} // namespace tarvik::test
