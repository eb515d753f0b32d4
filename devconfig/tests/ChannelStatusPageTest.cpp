// The channel status page: the texts it shows for what the recorder reports, the table from the
// simulated recorder's digital channels, and a failed read that greys it but lets the user leave.
#include <QSignalSpy>
#include <cstring>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "SkinShots.h"
#include "devconfig/channels/CDigitalChannelStatusConfig.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;
using tarvik::test::waitFor;

TEST(ChannelStatusTextsTest, ReportedTextsShowAsThePageTranslatesThem)
{
    const struct
    {
        const char *reported;
        const char *max;
        const char *current;
        const char *state;
    } cases[] = {
        {"0x0", "UnKnown", "UnKnown", "0x0"},
        {"Unknown", "UnKnown", "UnKnown", "Unknown"},
        {"unknown", "unknown", "unknown", "unknown"},
        {"1920x1080", "1920x1080", "1920x1080", "1920x1080"},
        {"0x0/0x0", "0x0/0x0", "UnKnown/UnKnown", "0x0/0x0"},
        {"Connected", "Connected", "Connected", "Connected"},
        {"connected", "connected", "connected", "connected"},
        {"Connected ", "Connected ", "Connected ", "Connected "},
        {"LoginFailed", "LoginFailed", "LoginFailed", "LoginFailed"},
        {"UnKnown", "UnKnown", "UnKnown", "UnKnown"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reported);
        const QString in = QString::fromLatin1(c.reported);
        EXPECT_EQ(CDigitalChannelStatusConfig::maxResolutionText(in), QLatin1String(c.max));
        EXPECT_EQ(CDigitalChannelStatusConfig::currentResolutionText(in), QLatin1String(c.current));
        EXPECT_EQ(CDigitalChannelStatusConfig::stateText(in), QLatin1String(c.state));
    }
}

class ChannelStatusPageTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = 3;
        options.channels = 1;
        Devsim::Profile recorder = Devsim::Profile::recorder(0, 4, 1, 3);
        recorder.digitalLogins.remove(3);
        options.profiles.insert(1, recorder);
        options.profiles.insert(2, Devsim::Profile::camera());
        options.profiles.insert(3, Devsim::Profile::camera());
        startDevsim(options);
    }
};

TEST_F(ChannelStatusPageTest, TheTableShowsEveryDigitalChannel)
{
    RealSkin skin(m_folder);
    frame()->resize(1280, 760);
    auto *page = openPage<CDigitalChannelStatusConfig>(m_devices[0], -1, 42);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->model()->rowCount() == 4; }));
    const QStringList states{"Connected", "Connected", "Connected", "NoConfig"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(page->model()->item(r, 0)->text(), QStringLiteral("D%1").arg(r + 1));
        EXPECT_EQ(page->model()->item(r, 3)->text(), states[r]);
        EXPECT_EQ(page->model()->item(r, 1)->text(), r < 3 ? "1920x1080" : "UnKnown");
    }
    EXPECT_TRUE(page->table()->isEnabled());
    int shown = 0;
    for (QToolButton *b : page->findChildren<QToolButton *>(QStringLiteral("NormalControlButton")))
        shown += b->isVisibleTo(page) ? 1 : 0;
    EXPECT_EQ(shown, 1) << "Apply and OK are hidden";
    processEvents(100);
    saveShot(frame()->grab(), QStringLiteral("ChannelStatusPage.png"));

    // An answer for another channel changes nothing; a failed read greys the table, empty.
    SDK_NetDecorderChnStatusAll other{};
    std::strcpy(other.entries[0].channel, "X");
    page->onUpdateConfig(70, m_devices[0], 2, reinterpret_cast<char *>(&other), 1);
    page->onUpdateConfig(70, m_devices[1], -1, reinterpret_cast<char *>(&other), 1);
    EXPECT_EQ(page->model()->rowCount(), 4);
    char empty[] = "";
    page->onUpdateConfig(70, m_devices[0], -1, empty, 0);
    EXPECT_EQ(page->model()->rowCount(), 0);
    EXPECT_FALSE(page->table()->isEnabled());
    EXPECT_TRUE(page->cancelButton()->isEnabled());
    QSignalSpy back(page, &CDigitalChannelStatusConfig::returnToMainPanel);
    page->cancelButton()->click();
    EXPECT_EQ(back.count(), 1);
}
