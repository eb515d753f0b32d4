// The parking detection page on a recorder's channel and on the whole device, and its area
// dialog over the channel's captured picture, in the built skin: no text cut short, no widgets
// over one another; the screenshots stay with the test results.
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "DialogLookFixture.h"
#include "devconfig/detection/CCarParkingConfig.h"
#include "devconfig/detection/CDistrictSetDisplay.h"

using tarvik::test::DialogLookTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::ModalLook;
using tarvik::test::lookAtModal;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

class ParkingLookTest : public DialogLookTest
{
};

TEST_F(ParkingLookTest, PageAndDialogAreLaidOutCleanly)
{
    RealSkin skin(m_folder);
    Devsim::Profile profile;
    profile.setAbility(Tulmo_Ability_PlateDetect);
    CDeviceConfigWidget *f = startWithVideo(Devsim::Options(), profile);

    auto *page = openPage<CCarParkingConfig>(m_devices[0], 2, 26);
    ASSERT_NE(page, nullptr);
    processEvents(100);
    saveShot(f->grab(), QStringLiteral("CarParkingConfig.png"));
    EXPECT_EQ(LayoutAudit().check(page), QStringList());

    LayoutAudit audit;
    audit.allowOverlap(QStringLiteral("CCoverArea"));   // the places lie over the picture
    const ModalLook look = lookAtModal<CDistrictSetDisplay>(
        page->areaButton(), QStringLiteral("DistrictSetDisplay.png"),
        [](CDistrictSetDisplay *dialog) { return !dialog->pictureLabel()->pixmap(Qt::ReturnByValue).isNull(); },
        [](CDistrictSetDisplay *dialog) { dialog->reject(); }, audit);
    ASSERT_TRUE(look.ready) << "no dialog over a picture";
    EXPECT_EQ(look.faults, QStringList());

    // The whole device: the notice in place of the settings.
    openFromPanel(m_devices[0], -1, 17);
    f->onFunctionSelected(26);
    processEvents(100);
    saveShot(f->grab(), QStringLiteral("CarParkingConfig-Device.png"));
    EXPECT_EQ(LayoutAudit().check(page), QStringList());
}
