#pragma once
// The fixture of the media tests: a simulated recorder with four channels, a client logged in
// with that recorder online, and test frames bound to play windows (unbound again at the end).
#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "CPictureFrame.h"
#include "CTulmoSession.h"
#include "Devsim.h"

class CMediaTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The client's config.ini.
    virtual QByteArray config() const { return CTulmoSession::fastLinkConfig(); }
    // Where the client reaches the recorder once it runs: devsim itself unless a test stands between.
    virtual bool route(QString *address, quint16 *port)
    {
        *address = devsim.address();
        *port = devsim.port();
        return true;
    }

    // A new frame bound to the window.
    CPictureFrame *bindFrame(int window, bool playback = false);
    bool waitUntil(const std::function<bool()> &done, int timeoutMs = 15000);
    bool isOnline() const;

    tarvik::test::Devsim devsim;
    std::unique_ptr<CTulmoSession> session;
    long device = 0;
    std::vector<std::unique_ptr<CPictureFrame>> frames;

private:
    std::vector<std::pair<int, bool>> m_windows;
};
