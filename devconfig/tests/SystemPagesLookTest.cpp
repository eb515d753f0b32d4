// The version, PTZ, serial port, defaults, disk and maintenance pages in the built skin: no text cut short, no
// widgets over one another; the screenshots stay with the test results.
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "devconfig/system/CDiskPartitionWidget.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

class SystemPagesLookTest : public ConfigTest
{
protected:
    // The simulator is started before the base set-up. The tests add its devices themselves, so
    // that one can be reached by address and the other by its identifier.
    void SetUp() override
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = 2;
        options.channels = 4;
        options.profiles.insert(2, Devsim::Profile::camera());
        startDevsimForSearch(options);
        // A fatal failure inside the helper returns from the helper alone, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        ConfigTest::SetUp();
    }
};

TEST_F(SystemPagesLookTest, PagesAreLaidOutCleanly)
{
    // Made before any page, so that the widgets are laid out and measured with the skin's fonts
    // and sizes.
    RealSkin skin(m_folder);
    const long recorder = m_facade->addDevice(0, 0, m_devsim->address(1), m_devsim->port(), QString(),
                                              QStringLiteral("admin"), QString(), QStringLiteral("recorder"), 0, 4, 0, 1);
    // The camera is added with an empty address and port 0, by its identifier alone, which gives
    // the version page a second form to check.
    const long camera = m_facade->addDevice(0, 4, QString(), 0, QStringLiteral("TVRK51A002"), QStringLiteral("admin"),
                                            QString(), QStringLiteral("camera"), 0, 0, 2, 1);
    ASSERT_TRUE(waitOnline(recorder));
    ASSERT_TRUE(waitOnline(camera));
    CDeviceConfigWidget *f = frame();
    // A fixed size keeps the screenshots and the audit comparable between runs.
    f->resize(1280, 760);
    const struct
    {
        long device;
        int channel;
        int function;
        const char *shot;
    } pages[] = {
        {recorder, -1, 34, "VersionPage.png"}, {camera, 0, 34, "VersionPage-UUID.png"},
        {recorder, 1, 19, "PtzPage.png"},      {recorder, -1, 21, "SerialPortPage.png"},
        {recorder, -1, 37, "DefaultsPage.png"},
        {recorder, -1, 30, "DiskPage.png"},    {recorder, -1, 38, "MaintenancePage.png"},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.shot);
        auto *page = qobject_cast<CConfigPageBase *>(openFromPanel(p.device, p.channel, p.function));
        ASSERT_NE(page, nullptr);
        // Waits for the device's values, as the audit has to measure the real texts and not an
        // empty or disabled page.
        ASSERT_TRUE(waitForAnswer(page));
        processEvents(100);
        // The picture is taken before the audit, so a page that fails still leaves one to look at.
        saveShot(f->grab(), QLatin1String(p.shot));
        // Comparing with an empty list makes a failure print each finding.
        EXPECT_EQ(LayoutAudit().check(page), QStringList());
    }
}

TEST_F(SystemPagesLookTest, PartitionDialogIsLaidOutCleanly)
{
    RealSkin skin(m_folder);
    CDiskPartitionWidget dialog;
    // The two partitions add up to the disk: 900000 + 53869 = 953869. The sizes are set before the
    // dialog is shown.
    dialog.nRecordPartitionSize = 900000;
    dialog.nPicturePartitionSize = 53869;
    dialog.nDiskSize = 953869;
    // show() returns at once, unlike exec(), so the test can take the picture itself.
    dialog.show();
    processEvents(100);
    saveShot(dialog.grab(), QStringLiteral("DiskPartitionDialog.png"));
    EXPECT_EQ(LayoutAudit().check(&dialog), QStringList());
}
