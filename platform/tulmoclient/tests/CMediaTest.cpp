/*
 * Starts a simulated recorder, connects a logged-in client session to it and lends test frames to
 * play windows for one test. SetUp runs in dependency order: the recorder must be up before route
 * can name its address and port.
 */
#include "CMediaTest.h"

#include <QElapsedTimer>

void CMediaTest::SetUp()
{
    // Sound goes nowhere in these tests; OpenAL need not look for a card.
    qputenv("ALSOFT_DRIVERS", "null");
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    session = std::make_unique<CTulmoSession>(config());
    ASSERT_TRUE(session->started());
    ASSERT_EQ(session->loginAdmin(), 1);
    QString address;
    quint16 port = 0;
    ASSERT_TRUE(route(&address, &port));
    int result = 0;
    device = session->addDevice(address, port, "", &result);
    ASSERT_EQ(result, 1);
}

void CMediaTest::TearDown()
{
    // Frames leave only after their windows are unbound.
    for (const auto &[window, playback] : m_windows)
        Tulmo_Client_CreatePlayWindow(window, nullptr, playback ? 1 : 0);
    // Stopping the client here keeps the frames alive until it is down; left to member
    // destruction, frames would go before session.
    session.reset();
}

CPictureFrame *CMediaTest::bindFrame(int window, bool playback)
{
    // Held by pointer, so a frame's address stays valid for its window when the vector grows.
    frames.push_back(std::make_unique<CPictureFrame>());
    m_windows.emplace_back(window, playback);
    EXPECT_EQ(Tulmo_Client_CreatePlayWindow(window, frames.back().get(), playback ? 1 : 0), 1);
    return frames.back().get();
}

bool CMediaTest::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        session->processEvents(20);
    }
    return true;
}

bool CMediaTest::isOnline() const
{
    Tulmo_DeviceInfo info;
    return Tulmo_Client_GetDeviceInfo(device, &info) > 0 && info.online > 0;
}
