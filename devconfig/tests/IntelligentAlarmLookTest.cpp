// The intelligent alarm page in the built skin, filled from a simulated recorder: the blur tab
// and a tab not built yet, no text cut short, no widgets over one another; the screenshots stay
// with the test results.
#include <QApplication>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "devconfig/detection/CBlurCheckAlarmConfig.h"
#include "devconfig/detection/CIntelligentAlarmConfig.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

class IntelligentAlarmLookTest : public ConfigTest
{
};

TEST_F(IntelligentAlarmLookTest, TabsAreLaidOutCleanly)
{
    RealSkin skin(m_folder);
    tarvik::test::EnglishCatalogue english;
    ASSERT_TRUE(english.loaded);
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    Devsim::Profile profile;
    profile.analog = 16;
    profile.alarmOutputs = 4;
    profile.setAbility(31).setAbility(177).setAbility(180);
    options.profiles.insert(1, profile);
    startDevsim(options);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);

    EXPECT_EQ(openFromPanel(m_devices[0], 3, 29), nullptr);
    f->onFunctionSelected(29);
    auto *c = qobject_cast<CIntelligentAlarmConfig *>(f->currentPage());
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->blurCheck(), nullptr);
    ASSERT_TRUE(waitForAnswer(c->blurCheck()));
    processEvents(100);
    saveShot(f->grab(), QStringLiteral("IntelligentAlarmBlur.png"));
    EXPECT_EQ(LayoutAudit().check(c), QStringList());

    c->tabWidget()->setCurrentIndex(1);
    processEvents(100);
    saveShot(f->grab(), QStringLiteral("IntelligentAlarmPlate.png"));
    EXPECT_EQ(LayoutAudit().check(c), QStringList());
}
