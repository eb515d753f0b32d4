// The human and face detection pages in the built skin, filled from simulated devices: no text cut
// short, no widgets over one another; the screenshots stay with the test results.
#include <QApplication>
#include <QLabel>
#include <QTranslator>
#include <gtest/gtest.h>

#include "AlarmPageFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "devconfig/detection/CDVRHumanDetect.h"
#include "devconfig/detection/CFaceMotionDetectConfig.h"

using tarvik::test::AlarmPageTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

class DetectionPagesLookTest : public AlarmPageTest
{
};

TEST_F(DetectionPagesLookTest, PagesAreLaidOutCleanly)
{
    RealSkin skin(m_folder);
    tarvik::test::EnglishCatalogue english;
    ASSERT_TRUE(english.loaded);
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 3;
    options.channels = 8;
    Devsim::Profile recorder;
    recorder.alarmOutputs = 4;
    recorder.setAbility(Tulmo_Ability_HumanSensitivity).setAbility(Tulmo_Ability_AlarmSound);
    Devsim::Profile camera = Devsim::Profile::camera();
    camera.setAbility(Tulmo_Ability_AlarmLights).setAbility(Tulmo_Ability_NoBuzzer);
    Devsim::Profile large;
    large.analog = 72;
    options.profiles = {{1, recorder}, {2, camera}, {3, large}};
    startDevsim(options);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);

    const auto shoot = [&](QWidget *page, const char *name) {
        ASSERT_NE(page, nullptr);
        processEvents(100);
        saveShot(f->grab(), QLatin1String(name));
        EXPECT_EQ(LayoutAudit().check(page), QStringList()) << name;
    };

    shoot(showFunction<CDVRHumanDetect>(m_devices[0], 2, 54), "HumanDetect.png");
    auto *human = showFunction<CDVRHumanDetect>(m_devices[1], 0, 54);
    if (human)
        EXPECT_EQ(human->form().labelShowMessage->text(), QStringLiteral("Alarm Lights"));
    shoot(human, "HumanDetectCamera.png");
    shoot(showFunction<CFaceMotionDetectConfig>(m_devices[0], 0, 25), "FaceDetect.png");

    // A channel beyond the human record's entries: the notice on the page.
    f->show();
    emit f->bindDeviceChannel(m_devices[2], 70);
    f->onReturnMainPanel();
    f->onFunctionSelected(54);
    shoot(f->currentPage(), "HumanDetectNoEntry.png");
    QApplication::removeTranslator(&english.translator);
}
