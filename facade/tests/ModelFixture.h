#pragma once
// The facade and the shared models for one test, every model watched by Qt's model tester.
#include <QAbstractItemModelTester>
#include <QMap>
#include <QStandardItem>
#include <memory>
#include <vector>

#include "Devsim.h"
#include "FacadeFixture.h"
#include "facade/CModelManager.h"

namespace tarvik::test {

// Counts what the model testers report; a test fails when any of them complained.
class ModelTesterLog
{
public:
    ModelTesterLog();
    ~ModelTesterLog();
    QStringList complaints() const;
};

class ModelTest : public FacadeTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    QStandardItemModel *model(int type) const { return m_models->getModel(type); }
    QStandardItem *deviceItem(int type, long device) const { return m_models->findDeviceItem(type, device); }
    // Texts of a list row, column by column.
    QStringList rowTexts(int type, int row) const;
    QStringList childTexts(QStandardItem *item) const;
    // The skin picture an item shows: each icon file of the test skin has its own colour.
    QString iconFile(const QStandardItem *item) const;

    // Adds a group or a device to TulmoClient's store and announces it as the facade does.
    long addGroup(const QString &name);
    long addDevice(long group, const QString &name, int analog, int digital, int deviceType = 0, int vendor = 0,
                   const QString &serial = QString());
    Tulmo_DeviceInfo deviceRecord(long device) const;

    // Takes over the answers to the models' channel-name and status requests, as a device
    // would give them: the requests are kept until answer() is called.
    void answerRequestsByHand();
    struct Request
    {
        long device;
        char *buffer;
        bool names;
    };
    QList<Request> m_requests;

    CModelManager *m_models = nullptr;
    int m_addresses = 0;
    QMap<QRgb, QString> m_iconColours;
    std::unique_ptr<ModelTesterLog> m_testerLog;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

// The same with a simulated recorder on loopback; TulmoClient searches it and reaches it
// with short time-outs, and the first-run client account is logged in.
class DevsimModelTest : public ModelTest
{
protected:
    explicit DevsimModelTest(int devices = 1, int channels = 4);
    void SetUp() override;
    // More of the library's settings (INI sections) for a fixture of its own.
    virtual QByteArray moreSettings() const { return QByteArray(); }

    // Adds the simulated device k (127.0.0.k) through the facade and waits for its login.
    long addSimulated(int k = 1, long group = 0, const QString &name = QString());
    bool waitOnline(long device, bool online = true, int timeoutMs = 10000);

    Devsim m_devsim;
};

} // namespace tarvik::test
