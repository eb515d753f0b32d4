// The network container's own tabs in the built skin: no text cut short, no widgets over one
// another; the screenshots stay with the test results.
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTabWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "devconfig/network/CNetWifiConfig.h"
#include "devconfig/network/CNetworkConfig.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;
using tarvik::test::withoutAddressEditInsides;
using tarvik::test::waitFor;

namespace {

} // namespace

// Adds nothing to ConfigTest; it gives the test below its own suite name.
class NetworkPagesLookTest : public ConfigTest
{
};

TEST_F(NetworkPagesLookTest, TabsAreLaidOutCleanly)
{
    // Declared before the other locals, so the skin stays in place through every grab and layout
    // check and is destroyed last.
    RealSkin skin(m_folder);
    Devsim::Options options = Devsim::withoutVideo();
    // Profiles are keyed from 1 while m_devices counts from 0: profile 1 belongs to m_devices[0],
    // profile 2 to m_devices[1], the camera of the last two rows.
    options.devices = 2;
    options.channels = 4;
    options.profiles.insert(1, Devsim::Profile()
                                   .setAbility(61)
                                   .setAbility(55)
                                   .setAbility(71)
                                   .setAbility(87)
                                   .setAbility(53)
                                   .setAbility(52)
                                   .setAbility(42)
                                   .setAbility(51)
                                   .setAbility(48)
                                   .setByte(2, -1, 1, 1));
    options.profiles.insert(2, Devsim::Profile::camera().setAbility(61).setAbility(55));
    startDevsim(options);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);
    const struct
    {
        // An index into m_devices; the caption after it must match a tab that device offers, or
        // the null check on the page ends the test.
        int device;
        const char *tab;
        const char *shot;
    } shots[] = {
        {0, "TCP/IP", "NetworkTcpIpTab.png"},
        {0, "RTSP", "NetworkRtspTab.png"},
        {0, "Wifi", "NetworkWifiTab.png"},
        {0, "IPV6", "NetworkIpv6Tab.png"},
        {0, "UPNP", "NetworkUpnpTab.png"},
        {0, "Mobile", "NetworkMobileTab.png"},
        {0, "IPFiliter", "NetworkIpFilterTab.png"},
        {0, "NTP", "NetworkNtpTab.png"},
        {0, "3G", "Network3GTab.png"},
        {0, "PPPoE", "NetworkPppoeTab.png"},
        {1, "TCP/IP", "NetworkTcpIpTab-Camera.png"},
        {1, "Wifi", "NetworkWifiTab-Wep.png"},
    };
    for (const auto &s : shots) {
        SCOPED_TRACE(s.shot);
        // Opened anew for each row, because the same container is bound to a different device in
        // the last two.
        auto *network = qobject_cast<CNetworkConfig *>(openFromPanel(m_devices[s.device], -1, 17));
        ASSERT_NE(network, nullptr);
        QWidget *page = network->page(CNetworkConfig::rowOf(s.tab));
        ASSERT_NE(page, nullptr);
        network->tabWidget()->setCurrentWidget(page);
        // A tab that is no CConfigPageBase has no answer to wait for and is checked as it stands.
        if (auto *configPage = qobject_cast<CConfigPageBase *>(page))
            ASSERT_TRUE(waitForAnswer(configPage));
        // The Wi-Fi tab with the networks its device sees.
        if (auto *wifi = qobject_cast<CNetWifiConfig *>(page)) {
            // The search fills the list later, so the shot waits for the first row; without the
            // wait it could show an empty list.
            wifi->onbtnSearch();
            ASSERT_TRUE(waitFor([wifi] { return wifi->networkModel()->rowCount() > 0; }));
        }
        processEvents(100);
        saveShot(f->grab(), QLatin1String(s.shot));
        // The shot covers the whole frame, the audit only the tab. Being an EXPECT, a finding here
        // leaves the remaining tabs to be checked.
        EXPECT_EQ(withoutAddressEditInsides(LayoutAudit().check(page)), QStringList());
    }
}
