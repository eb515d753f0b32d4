// The camera parameter page in the built skin, with every row a device can offer and with the
// fewest: no text cut short, no widgets over one another; the screenshots stay with the results.
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "facade/CModelManager.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::processEvents;
using tarvik::test::RealSkin;
using tarvik::test::saveShot;

class CameraParamLookTest : public ConfigTest
{
};

TEST_F(CameraParamLookTest, PageIsLaidOutCleanly)
{
    RealSkin skin(m_folder);
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.channels = 2;
    // A fisheye camera with every setting, in a soft-photosensitive mode.
    Devsim::Profile camera = Devsim::Profile::camera();
    camera.setAbility(Tulmo_Ability_CameraOrientation)
        .setAbility(Tulmo_Ability_PlateDetectMode)
        .setAbility(Tulmo_Ability_SoftPhotosensitive)
        .setByte(45, -1, int(offsetof(CAMERA_PARAM_INFO, cameraAbility) + offsetof(SDK_CameraAbility, noRedFaceExposure)), 1)
        .setByte(45, -1, 4, 1)
        .setInt(45, -1, int(offsetof(CAMERA_PARAM_INFO, fisheyeBitrate)) + 4, 6)
        .setInt(45, -1, int(offsetof(CAMERA_PARAM_INFO, camera) + offsetof(SDK_CameraParam, dayNightMode)),
                Tulmo_DayNight_VariableLight);
    Devsim::Profile recorder = Devsim::Profile::recorder(0, 2, 2, 2);
    recorder.setAbility(Tulmo_Ability_CameraParam);
    options.profiles.insert(1, camera);
    options.profiles.insert(2, recorder);
    // The models hear the logins and ask for the digital channels' states.
    CModelManager::Instance();
    m_facade->updateDeviceList();
    startDevsim(options);
    ASSERT_TRUE(tarvik::test::waitFor(
        [&] { return CModelManager::Instance()->getDecoderStatusByIDAndChannelNo(m_devices[1], 1) == 1; }));
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);
    const struct
    {
        int device;
        int channel;
        const char *shot;
    } pages[] = {
        {0, 0, "CameraParamConfig-Fisheye.png"},
        {1, 1, "CameraParamConfig-Recorder.png"},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.shot);
        auto *page = qobject_cast<CConfigPageBase *>(openFromPanel(m_devices[p.device], p.channel, 20));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitForAnswer(page));
        processEvents(100);
        saveShot(f->grab(), QLatin1String(p.shot));
        EXPECT_EQ(LayoutAudit().check(page), QStringList());
    }
}
