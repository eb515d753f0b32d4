// The record schedule, snapshot schedule and timed snapshot pages in the built skin: no text cut
// short, no widgets over one another; the screenshots stay with the test results.
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "core/CProgramClock.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

class RecordPagesLookTest : public ConfigTest
{
};

// One simulated setup serves four page views in turn: each is opened from the panel, waited for,
// drawn to a picture and then audited. A failed audit lets the loop go on, while a page that does
// not open or answer ends the test.
TEST_F(RecordPagesLookTest, PagesAreLaidOutCleanly)
{
    RealSkin skin(m_folder);
    // Pinned because a week that differs by day opens on today's weekday; 3 June 2024 is a Monday,
    // so the pictures do not change with the run date.
    CProgramClock::setToday(QDate(2024, 6, 3));
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.channels = 2;
    Devsim::Profile timed;
    timed.setAbility(Tulmo_Ability_SnapV2).setAbility(Tulmo_Ability_Breviary);
    // Key 2 is the second device, m_devices[1], which the last row opens for function 52.
    options.profiles.insert(2, timed);
    startDevsim(options);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);
    const struct
    {
        int device;
        // -1 opens the page for the whole device instead of one channel.
        int channel;
        int function;
        const char *shot;
    } pages[] = {
        {0, 1, 31, "RecordConfig.png"},
        {0, -1, 31, "RecordConfig-AllChannels.png"},
        {0, 0, 32, "SnapConfig.png"},
        {1, 1, 52, "SnapScheduleConfig.png"},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.shot);
        auto *page = qobject_cast<CConfigPageBase *>(openFromPanel(m_devices[p.device], p.channel, p.function));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitForAnswer(page));
        processEvents(100);
        saveShot(f->grab(), QLatin1String(p.shot));
        EXPECT_EQ(LayoutAudit().check(page), QStringList());
    }
    CProgramClock::reset();
}
