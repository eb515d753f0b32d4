// What one on the path between TulmoClient and a recorder sees: a relay on loopback keeps every
// byte while the client saves records full of passwords, reads them back and shows live video
// that it records. Nothing of it may be readable there.
#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "CMediaTest.h"
#include "ConfigTypes.h"
#include "DeviceAccountRecords.h"
#include "DeviceConfigRecords.h"
#include "LoopbackRelay.h"

namespace {

constexpr int Window = 3;
constexpr int RunSize = 16;

class WireSecrecyTest : public CMediaTest
{
protected:
    bool route(QString *address, quint16 *port) override
    {
        // Names set before the client first asks for them.
        for (int c = 0; c < 4; ++c) {
            if (devsim.control(QStringLiteral("name 1 %1 %2").arg(c).arg(channelName(c))) != QLatin1String("OK"))
                return false;
        }
        relay = std::make_unique<tarvik::test::LoopbackRelay>(devsim.address(), devsim.port());
        if (!relay->start())
            return false;
        *address = relay->address();
        *port = relay->port();
        return true;
    }

    static QString channelName(int channel)
    {
        return QStringLiteral("Entrance %1 kmq").arg(channel + 1);
    }

    std::unique_ptr<tarvik::test::LoopbackRelay> relay;
};

void putText(char *field, const QByteArray &text)
{
    std::memcpy(field, text.constData(), size_t(text.size()));
}

// The record of a type with a marker secret and a marker text: an account added with them, the
// password of that account changed to the secret, or both at two places of any other record.
QByteArray markedRecord(int type, const QByteArray &secret, const QByteArray &text)
{
    if (type == 55) {
        _USER_INFO user = {};
        putText(user.userName, "wire-user");
        putText(user.password, secret);
        putText(user.memo, text);
        putText(user.groupName, "user");
        return QByteArray(reinterpret_cast<const char *>(&user), sizeof user);
    }
    if (type == 59) {
        _CONF_MODIFY_PSW change = {};
        putText(change.userName, "wire-user");
        putText(change.oldPassword, QStringLiteral("Pässwort-55-zQ").toUtf8());
        putText(change.newPassword, secret);
        return QByteArray(reinterpret_cast<const char *>(&change), sizeof change);
    }
    QByteArray record(Tulmo_ConfigRecordSize(type, -1), '\0');
    putText(record.data(), secret);
    putText(record.data() + record.size() / 2, text);
    return record;
}

// Every 16-byte run of `haystack` that also appears in `needles` (sampled every `step` bytes).
int sharedRuns(const QByteArray &needles, int step, const QByteArray &haystack)
{
    std::unordered_set<std::string_view> runs;
    for (int i = 0; i + RunSize <= needles.size(); i += step)
        runs.insert(std::string_view(needles.constData() + i, RunSize));
    int found = 0;
    for (int i = 0; i + RunSize <= haystack.size(); ++i)
        found += runs.count(std::string_view(haystack.constData() + i, RunSize)) ? 1 : 0;
    return found;
}

TEST_F(WireSecrecyTest, NothingReadableCrossesTheWire)
{
    // Saves through the real calls, each with a secret and a text of its own.
    const QList<int> readable{3, 5, 7, 8, 11, 21, 32, 33};
    const QList<int> saveOnly{66, 55, 59};
    QStringList markers;
    for (const int type : readable + saveOnly) {
        SCOPED_TRACE(type);
        const QString secret = QStringLiteral("Pässwort-%1-zQ").arg(type);
        const QString text = type == 59 ? QString() : QStringLiteral("Notiz für Typ %1").arg(type);
        markers << secret;
        if (!text.isEmpty())
            markers << text;
        QByteArray record = markedRecord(type, secret.toUtf8(), text.toUtf8());
        // An address change names no device of the recorder's network here: refused, but sent.
        ASSERT_EQ(Tulmo_Client_SetDeviceConfig_V2(device, -1, type, record.data(), record.size()),
                  type == 66 ? int(Tulmo_Err_DeviceNotExist) : 1);
        if (readable.contains(type)) {
            QByteArray back(record.size(), '\0');
            ASSERT_EQ(Tulmo_Client_GetDeviceConfig_V2(device, -1, type, back.data(), back.size(), -1), 1);
            EXPECT_EQ(back, record) << "the record crossed the link";
        }
    }

    // Texts the recorder answers with.
    SYSTEM_VIRSION_INFO version;
    ASSERT_EQ(Tulmo_Client_GetDeviceConfig_V2(device, -1, 1, reinterpret_cast<char *>(&version), sizeof version, -1), 1);
    const QByteArray versionText(version.version);
    ASSERT_FALSE(versionText.isEmpty());
    std::vector<char> names(Tulmo_ChannelNameBufferSize);
    session->clearMessages();
    ASSERT_EQ(Tulmo_Client_GetChannelName(device, names.data()), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Config, Tulmo_Cfg_ChannelNames, device));
    ASSERT_EQ(QString::fromUtf8(names.data()), channelName(0));
    Tulmo_DeviceInfo info;
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(device, &info), 1);

    // Live video of one channel for a few seconds, recorded by the client.
    CPictureFrame *live = bindFrame(Window);
    RecordSettings storage;
    storage.reserveSpace = 1;
    ASSERT_EQ(Tulmo_Client_SetRecordSettings(&storage), 1);
    const qint64 since = QDateTime::currentSecsSinceEpoch();
    ASSERT_EQ(Tulmo_Client_StartPreview(device, Window, 0, 0, 0), 1);
    ASSERT_TRUE(waitUntil([&] { return live->pictures() > 3; }));
    RecordPlanUnit plan;
    Tulmo_DefaultRecordPlanUnit(&plan);
    plan.window = Window;
    plan.enabled = 1;
    session->clearMessages();
    ASSERT_EQ(Tulmo_Client_SetRecordPlan(&plan), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_LocalRecordStarted, device));
    const quint64 before = live->pictures();
    ASSERT_TRUE(waitUntil([&] { return live->pictures() > before + 75; })) << "three seconds of video";
    plan.enabled = 0;
    ASSERT_EQ(Tulmo_Client_SetRecordPlan(&plan), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_RecordStateInverse, device));
    Tulmo_RecordInfo rows[4];
    int count = 4;
    ASSERT_GT(Tulmo_Client_QureyLocalRecordByChannel(device, 0, uint(since - 5),
                                                     uint(QDateTime::currentSecsSinceEpoch() + 5), 0, rows, &count),
              0);
    ASSERT_GT(count, 0);
    QFile file(QString::fromLocal8Bit(rows[0].fileName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    const QByteArray recorded = file.readAll();
    ASSERT_GT(recorded.size(), 64 * 1024);
    Tulmo_Client_StopPreviewByWnd(Window, 0);

    const QByteArray wire = relay->allBytes();
    const QVector<tarvik::test::LoopbackRelay::Connection> connections = relay->connections();
    ASSERT_FALSE(connections.isEmpty());
    // The relay saw the whole exchange: the login's user name, as the login sends it, and more
    // bytes than the recording holds.
    EXPECT_TRUE(connections[0].toTarget.contains("admin"));
    EXPECT_GT(wire.size(), recorded.size());

    for (const QString &marker : markers) {
        EXPECT_FALSE(wire.contains(marker.toUtf8())) << qPrintable(marker);
        EXPECT_FALSE(wire.contains(marker.toLatin1())) << qPrintable(marker);
    }
    EXPECT_FALSE(wire.contains(versionText)) << "the version text of type 1";
    EXPECT_FALSE(wire.contains(QByteArray("Simulated recorder"))) << "the device name";
    for (int c = 0; c < 4; ++c)
        EXPECT_FALSE(wire.contains(channelName(c).toUtf8())) << qPrintable(channelName(c));
    EXPECT_EQ(sharedRuns(recorded, 61, wire), 0) << "runs of the recorded stream on the wire";
}

} // namespace
