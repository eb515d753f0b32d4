#pragma once
// A fresh application folder with the facade (and, when asked, the models) for one test;
// messages reach the facade through TulmoClient's real delivery path.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "SignalRecorder.h"
#include "TempAppFolder.h"
#include "facade/CGlobalLogic.h"

namespace tarvik::test {

// One message as TulmoClient would deliver it. A payload given as bytes is delivered as a
// pointer into a copy that lives until the callback returned; otherwise the raw value counts.
struct TestMessage
{
    int kind = 0;
    int sub = 0;
    long device = 0;
    int p4 = 0;
    int p5 = 0;
    QByteArray payload6;
    QByteArray payload7;
    bool has6 = false;
    bool has7 = false;
    quintptr raw6 = 0;
    quintptr raw7 = 0;
    unsigned long p8 = 0;

    TestMessage() = default;
    TestMessage(int kind_, int sub_, long device_, int p4_ = 0, int p5_ = 0, unsigned long p8_ = 0)
        : kind(kind_), sub(sub_), device(device_), p4(p4_), p5(p5_), p8(p8_)
    {
    }

    TestMessage &text6(const QByteArray &text) { payload6 = text + '\0'; has6 = true; return *this; }
    TestMessage &text7(const QByteArray &text) { payload7 = text + '\0'; has7 = true; return *this; }
    TestMessage &bytes6(const QByteArray &bytes) { payload6 = bytes; has6 = true; return *this; }
    TestMessage &number6(long value) { raw6 = quintptr(value); return *this; }
    TestMessage &number7(long value) { raw7 = quintptr(value); return *this; }
};

// Hands the message to TulmoClient, which delivers it through the facade's callback.
void postMessage(const TestMessage &message);

// Runs the event loop until the predicate holds or the time is up (generous by default).
bool waitFor(const std::function<bool()> &done, int timeoutMs = 10000);
void processEvents(int ms = 0);

// Text form of recorded signals, e.g. "updateDeviceStatus(7,1)", for exact comparisons.
std::string describe(const RecordedSignal &signal);
std::vector<std::string> describe(const QList<RecordedSignal> &signalList);

// One row of the client log database, by column name.
using LogRow = QVariantMap;

class FacadeTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in the first-run client account; its login entry starts the log store for it.
    bool loginAdmin();
    // The rows of "operateLogInfo" or "alarmLogInfo" written after the login entry, once at
    // least count of them have been written.
    QList<LogRow> storedLogs(const QString &table, int count);

    TempAppFolder m_folder;
    CGlobalLogic *m_facade = nullptr;
    std::unique_ptr<SignalRecorder> m_recorder;

private:
    QList<LogRow> readLogs(const QString &table, int count);
    int m_loginRows = 0;
};

} // namespace tarvik::test
