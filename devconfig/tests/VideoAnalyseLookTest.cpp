// The video analysis page in the built skin, filled from the simulated recorder: each algorithm's
// form with no text cut short and no widgets over one another; the screenshots stay with the
// test results.
#include <QApplication>
#include <QTranslator>
#include <gtest/gtest.h>

#include "AlarmPageFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "devconfig/analysis/CVideoAnalyseConfig.h"

using tarvik::test::AlarmPageTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

// Starts two simulated devices, one with a recorder's profile and one with a camera's, opens the
// page for four device and channel pairs, and audits the layout of what appears. Skin and English
// catalogue are in place before the page opens, since both affect how much room the texts take.
class VideoAnalyseLookTest : public AlarmPageTest
{
};

TEST_F(VideoAnalyseLookTest, PageIsLaidOutCleanlyForEachAlgorithm)
{
    RealSkin skin(m_folder);
    tarvik::test::EnglishCatalogue english;
    ASSERT_TRUE(english.loaded);
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.channels = 16;
    Devsim::Profile recorder;
    recorder.alarmOutputs = 4;
    recorder.setAbility(Tulmo_Ability_DomeTracking);
    Devsim::Profile camera = Devsim::Profile::camera();
    camera.setAbility(Tulmo_Ability_DomeTracking).setAbility(Tulmo_Ability_NoBuzzer);
    options.profiles = {{1, recorder}, {2, camera}};
    startDevsim(options);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);

    // A page that fails to open ends just its own shot: ASSERT_NE returns from the lambda, not
    // from the test, so the remaining pairs are still tried.
    const auto shoot = [&](long device, int channel, const char *name) {
        auto *page = showFunction<CVideoAnalyseConfig>(device, channel, 24);
        ASSERT_NE(page, nullptr);
        processEvents(100);
        // Saved ahead of the audit, so the picture is there to explain a layout the next line
        // rejects.
        saveShot(f->grab(), QLatin1String(name));
        EXPECT_EQ(LayoutAudit().check(page), QStringList()) << name;
    };
    shoot(m_devices[0], 0, "VideoAnalyseAlert.png");
    shoot(m_devices[0], 2, "VideoAnalyseDiagnosis.png");
    shoot(m_devices[0], 3, "VideoAnalyseDome.png");
    shoot(m_devices[1], 0, "VideoAnalyseCamera.png");
    QApplication::removeTranslator(&english.translator);
}
