// The face detection tab in the intelligent alarm page and its area dialog over the channel's
// snapshot, in the built skin: no text cut short, no widgets over one another; the screenshots
// stay with the test results.
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include "DialogLookFixture.h"
#include "devconfig/detection/CFaceDetectConfig.h"
#include "devconfig/detection/CFaceDetectSelectAreaConfig.h"
#include "devconfig/detection/CIntelligentAlarmConfig.h"

using tarvik::test::DialogLookTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::ModalLook;
using tarvik::test::lookAtModal;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

class FaceDetectLookTest : public DialogLookTest
{
};

TEST_F(FaceDetectLookTest, TabAndAreaDialogAreLaidOutCleanly)
{
    RealSkin skin(m_folder);
    tarvik::test::EnglishCatalogue english;
    ASSERT_TRUE(english.loaded);
    // The tab needs detection data from the device and the dialog needs a snapshot, so the device
    // is started with video.
    Devsim::Profile profile;
    profile.analog = 16;
    profile.alarmOutputs = 4;
    profile.setAbility(180);
    CDeviceConfigWidget *f = startWithVideo(Devsim::Options(), profile);

    // The direct way from the panel is expected to yield no page here, so the function is selected
    // on the frame and the page is taken from currentPage.
    EXPECT_EQ(openFromPanel(m_devices[0], 2, 29), nullptr);
    f->onFunctionSelected(29);
    auto *c = qobject_cast<CIntelligentAlarmConfig *>(f->currentPage());
    ASSERT_NE(c, nullptr);
    CFaceDetectConfig *tab = c->faceDetect();
    ASSERT_NE(tab, nullptr);
    // The tab ignores pictures while it waits for its record, so a click on the area button before
    // the answer would open no dialog.
    ASSERT_TRUE(waitForAnswer(tab));
    processEvents(100);
    saveShot(f->grab(), QStringLiteral("FaceDetectTab.png"));
    EXPECT_EQ(LayoutAudit().check(c), QStringList());

    // The click asks for a snapshot first and the dialog follows when it arrives. The first lambda
    // therefore holds back the look until the label has a picture, and the second leaves by
    // Cancel, which keeps the record's area.
    const ModalLook look = lookAtModal<CFaceDetectSelectAreaConfig>(
        tab->form().toolButtonDetectAreaSetting, QStringLiteral("FaceDetectSelectArea.png"),
        [](CFaceDetectSelectAreaConfig *dialog) {
            return !dialog->findChild<QLabel *>(QStringLiteral("labelArea"))->pixmap(Qt::ReturnByValue).isNull();
        },
        [](CFaceDetectSelectAreaConfig *dialog) {
            dialog->findChild<QToolButton *>(QStringLiteral("toolButtonCancel"))->click();
        });
    ASSERT_TRUE(look.ready) << "no dialog over a snapshot";
    EXPECT_EQ(look.faults, QStringList());
}
