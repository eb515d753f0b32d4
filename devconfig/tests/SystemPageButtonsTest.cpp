// The home panel's buttons of the version, PTZ, serial port and defaults pages follow the bound
// device, its channel and its ability bytes, and each opens its own page.
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "facade/CModelManager.h"
#include "facade/tests/FacadeFixture.h"
#include "devconfig/CDeviceConfigPanel.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::waitFor;

// Adds nothing to ConfigTest and serves to give the suite its own name.
class SystemPageButtonsTest : public ConfigTest
{
};

TEST_F(SystemPageButtonsTest, ButtonsFollowTheDeviceAndOpenTheirPages)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 4;
    options.channels = 4;
    // Profiles are keyed by the simulator's device number, which starts at 1, so key 2 is
    // m_devices[1]. Device 1 has no entry here and keeps the default profile.
    options.profiles[2] = Devsim::Profile::camera();
    options.profiles[3].setAbility(101, false).setAbility(102, false);
    options.profiles[4] = Devsim::Profile::recorder(0, 2, 4, 4);
    // The models hear the logins and know each channel's status, which the panel asks.
    CModelManager::Instance();
    m_facade->updateDeviceList();
    startDevsim(options);
    const long recorder = m_devices[0], camera = m_devices[1], bare = m_devices[2], nvr = m_devices[3];
    // The panel decides by channel status, so the digital channel must be online first; otherwise
    // its empty button list could just mean it was not connected yet.
    ASSERT_TRUE(waitFor([&] { return CModelManager::Instance()->getDecoderStatusByIDAndChannelNo(nvr, 0) == 1; }));

    // QMap walks its keys in ascending order, so the expected lists below must be ascending too.
    const QMap<int, QString> pages{{19, "CPTZConfig"}, {21, "cuartconfig"}, {34, "CSystemVersion"},
                                   {37, "CResumeDefaultConfig"}};
    struct Case
    {
        const char *name;
        long device;
        int channel;
        QList<int> shown;
    };
    // Channel -1 stands for the device itself, which offers 21, 34 and 37; an analog channel
    // offers 19. Channel 0 of an IP camera gets both sets.
    const Case cases[] = {
        {"recorder itself", recorder, -1, {21, 34, 37}},
        {"recorder's analog channel", recorder, 1, {19}},
        {"IP camera channel 0", camera, 0, {19, 21, 34, 37}},
        {"IP camera itself", camera, -1, {21, 34, 37}},
        {"recorder without PTZ and UART, itself", bare, -1, {34, 37}},
        {"recorder without PTZ and UART, a channel", bare, 2, {}},
        {"recorder of digital channels only, itself", nvr, -1, {21, 34, 37}},
        {"recorder of digital channels only, a channel", nvr, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<int> shown;
        for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
            // A null page means that the panel offers no button for this function, which is an
            // expected outcome here and not a failure.
            QWidget *page = openFromPanel(c.device, c.channel, it.key());
            if (!page)
                continue;
            shown << it.key();
            EXPECT_EQ(QString::fromLatin1(page->metaObject()->className()), it.value()) << it.key();
        }
        EXPECT_EQ(shown, c.shown);
    }
}
