// A program's whole road through TulmoClient.h alone: log in, read and write configuration,
// search, receive an alarm, all against a running devsim.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QVector>
#include <gtest/gtest.h>

#include "Devsim.h"
#include "TempAppFolder.h"
#include "TulmoClient.h"

namespace {

struct Seen
{
    int kind;
    int sub;
    long device;
    int p4;
    int p5;
};
QVector<Seen> seen;

void onMessage(tagTulmo_MsgType kind, int sub, long device, int p4, int p5, char *, char *, unsigned long, void *)
{
    seen.append({int(kind), sub, device, p4, p5});
}

bool waitFor(int kind, int sub)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (const Seen &s : seen) {
            if (s.kind == kind && s.sub == sub)
                return true;
        }
        QThread::msleep(5);
    }
    return false;
}

TEST(WalkthroughTest, LoginConfigurationSearchAndAlarm)
{
    tarvik::test::Devsim devsim;
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    tarvik::test::TempAppFolder folder;
    folder.writeFile(QStringLiteral("config.ini"), "[Search]\nPort=" + QByteArray::number(devsim.port()) + "\n");
    ASSERT_EQ(Tulmo_Client_Init(0, &onMessage, nullptr, 0), 1);
    ASSERT_EQ(Tulmo_Client_UserLogin("admin", "", 0, ""), 1);

    const long device = Tulmo_Client_AddDeviceByIP("127.0.0.1", devsim.port(), "admin", "", 0, "Recorder", 0, 1, 0, 1);
    ASSERT_GT(device, 0);
    ASSERT_TRUE(waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult));
    EXPECT_EQ(seen.last().p5, 1);

    char version[1076] = {};
    ASSERT_EQ(Tulmo_Client_GetDeviceConfig_V2(device, -1, 1, version, sizeof(version), -1), 1);
    EXPECT_EQ(version[0], 'V');
    char upnp[16] = {1, 2, 3};
    ASSERT_EQ(Tulmo_Client_SetDeviceConfig_V2(device, -1, 20, upnp, sizeof(upnp)), 1);
    char back[16] = {};
    ASSERT_EQ(Tulmo_Client_GetDeviceConfig_V2(device, -1, 20, back, sizeof(back), -1), 1);
    EXPECT_EQ(back[2], 3);

    Tulmo_LanDeviceInfo found[4];
    int count = 4;
    ASSERT_EQ(Tulmo_Client_SearchDevice(found, &count, 1, 500, Tulmo_Search_IPv4), 1);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(found[0].ip, "127.0.0.1");

    ASSERT_EQ(devsim.control(QStringLiteral("alarm 1 1 2 1")), QStringLiteral("OK"));
    ASSERT_TRUE(waitFor(Tulmo_Msg_Alarm, 1));
    EXPECT_EQ(seen.last().p4, 2);
    EXPECT_EQ(Tulmo_Client_UnInit(), 1);
}

} // namespace
