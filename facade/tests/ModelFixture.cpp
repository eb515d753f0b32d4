/*
 * Builds what the model tests run in: a generated skin, a model tester on each shared model and,
 * for the Devsim variant, a simulated recorder with its settings file. Tester warnings travel
 * through Qt's message handler into a static list, and TearDown turns whatever was gathered into a
 * test failure. The Devsim variant starts its recorder and writes config.ini before
 * ModelTest::SetUp runs, and that begins with FacadeTest::SetUp. Devices enter the store either
 * directly, as plain records, or through the facade followed by a wait for the login.
 */
#include "ModelFixture.h"

#include <QColor>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMutex>
#include <cstring>

#include "core/CStyleManager.h"

namespace tarvik::test {

namespace {

QMutex s_logMutex;
QStringList s_complaints;
// The handler collect passes messages on to. These statics serve one ModelTesterLog at a time: a
// second one would save collect as its own predecessor, and collect would then call itself without
// end.
QtMessageHandler s_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The category is a char pointer, so it is wrapped in a QByteArray to compare the text and not
    // the address.
    if (context.category && QByteArray(context.category) == "qt.modeltest" && type != QtDebugMsg) {
        QMutexLocker lock(&s_logMutex);
        s_complaints << message;
    }
    if (s_previous)
        s_previous(type, context, message);
}

} // namespace

ModelTesterLog::ModelTesterLog()
{
    s_complaints.clear();
    s_previous = qInstallMessageHandler(collect);
}

ModelTesterLog::~ModelTesterLog()
{
    qInstallMessageHandler(s_previous);
    s_previous = nullptr;
}

QStringList ModelTesterLog::complaints() const
{
    QMutexLocker lock(&s_logMutex);
    return s_complaints;
}

void ModelTest::SetUp()
{
    FacadeTest::SetUp();
    const char *icons[] = {"Group.png",          "DVR_Connected.png",        "DVR_Disconnected.png",
                           "IPC_Connected.png",  "IPC_RealPlayed.png",       "IPC_Disconnected.png",
                           "Channel_Connected.png", "Channel_Disconnected.png", "Channel_NoSource.png",
                           "View.png"};
    QDir().mkpath(m_folder.filePath("skin/test/icons"));
    int hue = 0;
    for (const char *name : icons) {
        QImage image(8, 8, QImage::Format_RGB32);
        const QColor colour = QColor::fromHsv(hue, 255, 255);
        // Ten names in steps of 30 give hues 0 to 270. A thirteenth would reach 360, outside
        // QColor's range of 0 to 359.
        hue += 30;
        image.fill(colour);
        image.save(m_folder.filePath(QString("skin/test/icons/") + name));
        m_iconColours[colour.rgb()] = name;
    }
    CStyleManager::_styleDir = m_folder.filePath("skin/test");
    m_models = CModelManager::Instance();
    for (DeviceNum_Type counter : {OnlineDevicesNum, AllDevicesNum, OnlineNum})
        CModelManager::setTheDeviceNum(counter, 0);
    // Installed before the testers are made, because a tester already checks its model in its
    // constructor.
    m_testerLog = std::make_unique<ModelTesterLog>();
    for (int type = 0; type < ModelCount; ++type)
        m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
            m_models->getModel(type), QAbstractItemModelTester::FailureReportingMode::Warning));
}

void ModelTest::TearDown()
{
    // A set-up that failed before the testers were made leaves nothing to ask.
    if (m_testerLog) {
        const QStringList complaints = m_testerLog->complaints();
        EXPECT_TRUE(complaints.isEmpty()) << complaints.join("\n").toStdString();
    }
    // The testers go while the models they watch still stand, and before the handler is taken out.
    m_testers.clear();
    m_testerLog.reset();
    CStyleManager::_styleDir.clear();
    FacadeTest::TearDown();
}

// A row outside the list gives one empty text per column, since an invalid index has no data.
QStringList ModelTest::rowTexts(int type, int row) const
{
    QStringList texts;
    QStandardItemModel *list = model(type);
    for (int column = 0; column < list->columnCount(); ++column)
        texts << list->index(row, column).data().toString();
    return texts;
}

QStringList ModelTest::childTexts(QStandardItem *item) const
{
    QStringList texts;
    for (int row = 0; item && row < item->rowCount(); ++row)
        texts << item->child(row, 0)->text();
    return texts;
}

QString ModelTest::iconFile(const QStandardItem *item) const
{
    const QIcon icon = item ? item->icon() : QIcon();
    if (icon.isNull())
        return QString();
    // Each picture is one flat colour, so one pixel identifies it: hue 240 is read back as pure
    // blue and gives "Channel_NoSource.png". A colour outside the map gives "?", while a missing
    // item or icon gives an empty string.
    return m_iconColours.value(icon.pixmap(8, 8).toImage().pixel(2, 2), "?");
}

long ModelTest::addGroup(const QString &name)
{
    return m_facade->addGroup(name);
}

long ModelTest::addDevice(long group, const QString &name, int analog, int digital, int deviceType, int vendor,
                          const QString &serial)
{
    ++m_addresses;
    const QByteArray address = QString("127.0.%1.%2").arg(m_addresses / 250).arg(m_addresses % 250 + 1).toLatin1();
    const long id = Tulmo_Client_AddDeviceByIP(address.constData(), 34567, "admin", "", vendor,
                                               name.toLocal8Bit().constData(), group, analog, deviceType, 1);
    if (id <= 0)
        return id;
    // The add call takes neither a digital channel count nor a serial, so both are put in by
    // editing the stored record.
    Tulmo_DeviceInfo record = deviceRecord(id);
    record.digitalChannels = digital;
    std::strncpy(record.serial, serial.toLocal8Bit().constData(), sizeof record.serial - 1);
    if (Tulmo_Client_EditDevice(id, &record) < 0)
        return -1;
    // The record is read again so that the signal carries what the store holds after the edit.
    emit m_facade->deviceAdded(deviceRecord(id));
    return id;
}

Tulmo_DeviceInfo ModelTest::deviceRecord(long device) const
{
    Tulmo_DeviceInfo record;
    Tulmo_DefaultDeviceInfo(&record);
    m_facade->getDeviceInfo(device, &record);
    return record;
}

// Needs SetUp to have run, and is meant for one call per test: a second would connect the lambdas
// again and keep each request twice. The buffer pointer is stored as it came, so an answer is
// written straight into the requester's memory.
void ModelTest::answerRequestsByHand()
{
    QObject::disconnect(m_models, &CModelManager::getChannelName, m_facade, &CGlobalLogic::onGetChannelName);
    QObject::disconnect(m_models, &CModelManager::getDecoderStatus, m_facade, &CGlobalLogic::onGetDecoderStatus);
    QObject::connect(m_models, &CModelManager::getChannelName, m_models,
                     [this](long device, char *buffer) { m_requests << Request{device, buffer, true}; });
    QObject::connect(m_models, &CModelManager::getDecoderStatus, m_models,
                     [this](long device, char *buffer) { m_requests << Request{device, buffer, false}; });
}

namespace {

Devsim::Options devsimOptions(int devices, int channels)
{
    Devsim::Options options;
    options.devices = devices;
    options.channels = channels;
    return options;
}

} // namespace

DevsimModelTest::DevsimModelTest(int devices, int channels)
    : m_devsim(devsimOptions(devices, channels))
{
}

void DevsimModelTest::SetUp()
{
    ASSERT_TRUE(m_devsim.start()) << m_devsim.error().toStdString();
    QStringList targets;
    // Four targets are listed however many devices are simulated, so a search also asks addresses
    // where no recorder was set up.
    for (int k = 1; k <= 4; ++k)
        targets << m_devsim.address(k);
    m_folder.writeFile("config.ini", QString("[DeviceLink]\nConnectTimeoutMs=1000\nAnswerTimeoutMs=4000\n"
                                             "KeepAliveMs=5000\nReconnectMs=300\n[Search]\nPort=%1\nTargets=\"%2\"\n")
                                         .arg(m_devsim.port())
                                         .arg(targets.join(","))
                                         .toLatin1()
                             + moreSettings());
    ModelTest::SetUp();
    ASSERT_TRUE(loginAdmin());
}

// A positive result means that the device was added. The outcome of the wait is not part of it, so
// a test that depends on the login checks waitOnline itself.
long DevsimModelTest::addSimulated(int k, long group, const QString &name)
{
    const QString label = name.isEmpty() ? QString("sim %1").arg(k) : name;
    const long id = m_facade->addDevice(group, 0, m_devsim.address(k), m_devsim.port(), "", "admin", "", label, 0,
                                        1, 0, 1);
    if (id > 0)
        waitOnline(id);
    return id;
}

bool DevsimModelTest::waitOnline(long device, bool online, int timeoutMs)
{
    return waitFor(
        [&] {
            Tulmo_DeviceInfo record = deviceRecord(device);
            return (record.online > 0) == online;
        },
        timeoutMs);
}

} // namespace tarvik::test
