/*
 * Sets up and tears down the client's settings, logic and models around each device test, and
 * starts simulated recorders for the tests that need them. DevicesTest writes the settings into a
 * folder of its own, logs in and loads the device list; DevsimTest starts the recorders first and
 * points the settings at them. The helpers add groups and devices through the same logic object
 * that the page uses. Because that object and the models are process-wide singletons, the order of
 * SetUp and TearDown matters.
 */
#include "DevicesFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <cstring>

#include "ModalAnswerer.h"
#include "core/CMainIni.h"
#include "facade/RecordDefaults.h"
#include "widgets/FancyMessageBox.h"

namespace tarvik::test {

// Keeps the event loop running while it waits, so timers and queued signals are still handled.
void spin(int ms)
{
    QTest::qWait(ms);
}

// Compares the whole text and returns the first match at any depth below the parent. A missing
// button is recorded as a test failure and gives null.
QAbstractButton *buttonWithText(const QWidget *parent, const QString &text)
{
    for (QAbstractButton *button : parent->findChildren<QAbstractButton *>()) {
        if (button->text() == text)
            return button;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// Returns the text of the one shared message box, so it can still be that of an earlier notice in
// the same test.
QString notice()
{
    return FancyMessageBox::Instance()->text();
}

QByteArray DevicesTest::config() const
{
    // No recorder answers these tests: the library does not try to reach their devices.
    return "[DeviceLink]\nAutoLogin=false\n";
}

void DevicesTest::SetUp()
{
    // config() is virtual, so a derived fixture's settings are written here. They must be on disk
    // before initData() reads them and before the logic object is first requested.
    ASSERT_TRUE(m_folder.writeFile(QStringLiteral("config.ini"), config()));
    CMainIni::initData();
    FancyMessageBox::Instance()->clear(); // the notice of an earlier test
    m_facade = CGlobalLogic::Instance();
    m_models = CModelManager::Instance();
    // The counters are process-wide; an earlier test's devices are not this one's.
    for (DeviceNum_Type counter : {OnlineDevicesNum, AllDevicesNum, OnlineNum})
        CModelManager::setTheDeviceNum(counter, 0);
    QDir().mkpath(m_folder.filePath(QStringLiteral("data/users/admin")));
    // Logs in as admin with an empty password; a result above 0 means success. The device list is
    // loaded only after that.
    ASSERT_GT(m_facade->userLogin(QStringLiteral("admin"), QString(), 0, QString()), 0);
    m_facade->updateDeviceList();
    QCoreApplication::processEvents();
}

void DevicesTest::TearDown()
{
    // The handlers capture local variables of the test body by reference, and those are gone by
    // now, so the handler is removed before anything else can open a dialog.
    ModalAnswerer::instance().setDialogHandler(nullptr);
    ModalAnswerer::instance().resetAnswer();
    // Widgets go first, then the models they show, then the logic object.
    destroyWidgets();
    CModelManager::Uninstance();
    CGlobalLogic::Uninstance();
}

long DevicesTest::addGroup(const QString &name)
{
    const long id = m_facade->addGroup(name);
    EXPECT_GT(id, 0) << name.toStdString();
    return id;
}

long DevicesTest::addDevice(const QString &name, const QString &address, long group, int vendor)
{
    const long id = m_facade->addDevice(group, 0, address, m_port, QString(), QStringLiteral("admin"), QString(), name,
                                        vendor, 1, 2, 1);
    EXPECT_GT(id, 0) << name.toStdString();
    return id;
}

Tulmo_DeviceInfo DevicesTest::device(long id) const
{
    // Starts from the default record, so an unknown id gives defaults instead of uninitialised
    // fields.
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    m_facade->getDeviceInfo(id, &record);
    return record;
}

// Writes the row straight into the database file, past the logic object, which therefore is not
// told of it. Returns false when opening or inserting fails.
bool DevicesTest::insertStoredGroup(qlonglong id, const QByteArray &name)
{
    bool done = false;
    {
        // The inner block ends the lives of the query and the database handle. Qt requires that
        // before removeDatabase(), which would otherwise find the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-store"));
        db.setDatabaseName(m_folder.filePath(QStringLiteral("data/client.db")));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("INSERT INTO device_groups(id, name) VALUES(?, ?)"));
            query.addBindValue(id);
            query.addBindValue(name);
            done = query.exec();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-store"));
    return done;
}

DevsimTest::DevsimTest(int devices)
    : m_devsim([devices] {
        Devsim::Options options;
        options.devices = devices;
        options.rebootMs = 300;
        return options;
    }())
{
}

void DevsimTest::SetUp()
{
    // The recorders must run before the base SetUp, because that calls config(), which needs their
    // addresses and port.
    ASSERT_TRUE(m_devsim.start()) << qPrintable(m_devsim.error());
    DevicesTest::SetUp();
}

QByteArray DevsimTest::config() const
{
    QStringList targets;
    // Lists eight addresses however many recorders were started; a search finds only those that
    // answer.
    for (int k = 1; k <= 8; ++k)
        targets << m_devsim.address(k);
    return QByteArray("[DeviceLink]\nConnectTimeoutMs=1000\nAnswerTimeoutMs=4000\nKeepAliveMs=5000\nReconnectMs=300\n"
                      "[Search]\nTargets=\"")
        + targets.join(QLatin1Char(',')).toLatin1() + "\"\nPort=" + QByteArray::number(m_devsim.port()) + "\n";
}

// Waits on the stored record and not on a page, so it works before makePage(). A timeout is
// recorded as a failure, but the id is still returned.
long DevsimTest::addOnline(int k, long group)
{
    const long id = m_facade->addDevice(group, 0, m_devsim.address(k), m_devsim.port(), QString(),
                                        QStringLiteral("admin"), QString(), QStringLiteral("Recorder %1").arg(k), 0, 4,
                                        0, 1);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(waitFor([&] { return device(id).online > 0; })) << "recorder " << k;
    return id;
}

void DevsimTest::search(int timeoutMs)
{
    // Done by hand because no search thread runs here; the models have to hear of the start before
    // results arrive. The events processed at the end deliver queued results, so callers can read
    // the list at once.
    m_models->onStartSearchDevice(); // as the search thread announces a search
    m_facade->searchDevices(timeoutMs, false, Tulmo_Search_IPv4);
    QCoreApplication::processEvents();
}

} // namespace tarvik::test

namespace tarvik::test {

bool DevsimTest::searched(const QString &key, Tulmo_LanDeviceInfo *record)
{
    // Cleared first, so a key that is not found leaves zeros and no values of an earlier lookup.
    std::memset(record, 0, sizeof *record);
    return m_facade->getLanDeviceInfo(key, record) > 0;
}

} // namespace tarvik::test
