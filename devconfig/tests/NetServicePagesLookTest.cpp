// The e-mail, FTP and DDNS tabs in the built skin, the DDNS tab also with its registration block:
// no text cut short, no widgets over one another; the screenshots stay with the test results.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "devconfig/network/CNetworkConfig.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

class NetServicePagesLookTest : public ConfigTest
{
};

TEST_F(NetServicePagesLookTest, TabsAreLaidOutCleanly)
{
    RealSkin skin(m_folder);
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    const Devsim::Profile services =
        Devsim::Profile().setAbility(44).setAbility(45).setAbility(54).setAbility(97).setAbility(158)
            .setByte(5, -1, 0, 1).setByte(7, -1, 0, 1);
    options.profiles.insert(1, Devsim::Profile(services).setInt(8, -1, 0, 0));
    options.profiles.insert(2, services);
    startDevsim(options);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);
    // The registration block shows only until a device lists a service: device 1 first.
    const struct
    {
        int device;
        const char *tab;
        const char *shot;
    } shots[] = {
        {0, "DDNS", "NetworkDdnsTab-Registration.png"},
        {0, "Email", "NetworkEmailTab.png"},
        {1, "FTP", "NetworkFtpTab.png"},
        {1, "DDNS", "NetworkDdnsTab.png"},
    };
    for (const auto &s : shots) {
        SCOPED_TRACE(s.shot);
        auto *network = qobject_cast<CNetworkConfig *>(openFromPanel(m_devices[s.device], -1, 17));
        ASSERT_NE(network, nullptr);
        auto *page = qobject_cast<CConfigPageBase *>(network->page(CNetworkConfig::rowOf(s.tab)));
        ASSERT_NE(page, nullptr);
        network->tabWidget()->setCurrentWidget(page);
        ASSERT_TRUE(waitForAnswer(page));
        if (auto *status = page->findChild<QLabel *>(QStringLiteral("labelStatus")))
            status->setText(QStringLiteral("Connect Server Failed!"));
        processEvents(100);
        saveShot(f->grab(), QLatin1String(s.shot));
        EXPECT_EQ(LayoutAudit().check(page), QStringList());
    }
}
