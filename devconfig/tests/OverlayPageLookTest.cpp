// The overlay page in the built skin on a recorder's channel, the recorder itself and a camera:
// no text cut short, no controls over one another; the screenshots stay with the test results.
#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "devconfig/record/COutputModeConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "ui_COutputModeConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;
using tarvik::test::waitFor;

class OverlayPageLookTest : public ConfigTest
{
};

TEST_F(OverlayPageLookTest, PageIsLaidOutCleanly)
{
    RealSkin skin(m_folder);
    Devsim::Options options;
    options.devices = 2;
    options.profiles.insert(1, Devsim::Profile::recorder(4, 0, 1, 2));
    options.profiles.insert(2, Devsim::Profile::camera());
    startDevsim(options);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);
    const struct
    {
        int device;
        int channel;
        const char *shot;
    } pages[] = {
        {0, 0, "OutputModeConfig.png"},
        {0, -1, "OutputModeConfig-Device.png"},
        {1, 0, "OutputModeConfig-Camera.png"},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.shot);
        QSignalSpy pictures(f, &CDeviceConfigWidget::updateCapturePic);
        auto *page = openPage<COutputModeConfig>(m_devices[p.device], p.channel, 43);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitFor([&] { return !page->form()->Video->pixmap(Qt::ReturnByValue).isNull(); }));
        processEvents(100);
        saveShot(f->grab(), QLatin1String(p.shot));
        LayoutAudit audit;
        // The titles, the OSD block and the masks lie over the picture by design.
        for (const char *floating : {"OverPlayOSDLabel", "COsdInfoWidget", "CoverageWidget"})
            audit.allowOverlap(QLatin1String(floating));
        EXPECT_EQ(audit.check(page), QStringList());
    }
}

