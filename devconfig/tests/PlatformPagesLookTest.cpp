// The platform access tabs in the built skin, filled from the simulated recorder: no text
// cut short, no widgets over one another; the screenshots stay with the test results.
#include <QTabWidget>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "devconfig/network/CNetworkConfig.h"
#include "devconfig/platform/PlatformPages.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

class PlatformPagesLookTest : public ConfigTest
{
};

TEST_F(PlatformPagesLookTest, TabsAreLaidOutCleanly)
{
    // Created before the frame is asked for and alive until the test ends, so the pages are built,
    // measured and grabbed under the same skin.
    RealSkin skin(m_folder);
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.channels = 4;
    Devsim::Profile profile;
    // Switches on the ability of each row in the page table, so a row added there is enabled here
    // as well. It still gets no screenshot until it is listed in the shots below.
    for (const auto &row : tarvik::platform::kPlatformPages)
        profile.setAbility(row.ability);
    profile.setAbility(90);   // the SipIP row
    profile.alarmInputs = 4;
    options.profiles.insert(1, profile);
    // VPN by address; SPVMN without alarm rows
    Devsim::Profile second = Devsim::Profile().setAbility(68).setAbility(70).setByte(33, -1, 0, 0);
    second.alarmInputs = 0;
    options.profiles.insert(2, second);
    startDevsim(options);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);
    const struct
    {
        const char *tab;
        const char *shot;
        // Index into m_devices, counted from 0, while the profiles above are keyed from 1. Rows
        // that leave it out use the first device, and a 1 picks the device with the second
        // profile.
        int device = 0;
    } shots[] = {
        {"DAS", "PlatformDasTab.png"},
        {"Cloud", "PlatformCloudTab.png"},
        {"TransFunction", "PlatformSerialTransferTab.png"},
        {"Domain Server", "PlatformDomainServerTab.png"},
        {"God Eye", "PlatformGodEyeTab.png"},
        {"LocalSDKPlatForm", "PlatformSdkTab.png"},
        {"Phone", "PlatformPhoneTab.png"},
        {"PhoneMultiMsg", "PlatformMultimediaMessageTab.png"},
        {"PMS", "PlatformPmsTab.png"},
        {"Key Board", "PlatformKeyboardTab.png"},
        {"ARSP", "PlatformArspTab.png"},
        {"Alarm Center", "PlatformAlarmCenterTab.png"},
        {"VPN", "PlatformVpnTab-NameMode.png"},
        {"VPN", "PlatformVpnTab-AddressMode.png", 1},
        {"SPVMN", "PlatformSpvmnTab.png"},
        {"SPVMN", "PlatformSpvmnTab-NoAlarms.png", 1},
    };
    // A missing page or answer is fatal and ends the whole loop, while a layout finding is
    // recorded and the remaining tabs are still shot.
    for (const auto &s : shots) {
        SCOPED_TRACE(s.shot);
        auto *network = qobject_cast<CNetworkConfig *>(openFromPanel(m_devices[s.device], -1, 17));
        ASSERT_NE(network, nullptr);
        auto *page = qobject_cast<CConfigPageBase *>(network->page(CNetworkConfig::rowOf(s.tab)));
        ASSERT_NE(page, nullptr);
        // The page is brought to the front before the wait, so that the grab of the whole frame
        // shows this tab with its controls filled from the answer.
        network->tabWidget()->setCurrentWidget(page);
        ASSERT_TRUE(waitForAnswer(page));
        processEvents(100);
        // Saved before the layout is checked, so a tab that fails the audit still leaves its
        // picture for comparison.
        saveShot(f->grab(), QLatin1String(s.shot));
        EXPECT_EQ(tarvik::test::withoutAddressEditInsides(LayoutAudit().check(page)), QStringList());
    }
}
