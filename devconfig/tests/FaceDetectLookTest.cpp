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
using tarvik::test::ModalAnswerer;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;
using tarvik::test::waitFor;

class FaceDetectLookTest : public DialogLookTest
{
};

TEST_F(FaceDetectLookTest, TabAndAreaDialogAreLaidOutCleanly)
{
    RealSkin skin(m_folder);
    tarvik::test::EnglishCatalogue english;
    ASSERT_TRUE(english.loaded);
    Devsim::Profile profile;
    profile.analog = 16;
    profile.alarmOutputs = 4;
    profile.setAbility(180);
    CDeviceConfigWidget *f = startWithVideo(Devsim::Options(), profile);

    EXPECT_EQ(openFromPanel(m_devices[0], 2, 29), nullptr);
    f->onFunctionSelected(29);
    auto *c = qobject_cast<CIntelligentAlarmConfig *>(f->currentPage());
    ASSERT_NE(c, nullptr);
    CFaceDetectConfig *tab = c->faceDetect();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitForAnswer(tab));
    processEvents(100);
    saveShot(f->grab(), QStringLiteral("FaceDetectTab.png"));
    EXPECT_EQ(LayoutAudit().check(c), QStringList());

    QStringList faults;
    bool shown = false;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        auto *dialog = qobject_cast<CFaceDetectSelectAreaConfig *>(window);
        if (!dialog)
            return false;
        processEvents(50);
        saveShot(dialog->grab(), QStringLiteral("FaceDetectSelectArea.png"));
        faults = LayoutAudit().check(dialog);
        shown = !dialog->findChild<QLabel *>(QStringLiteral("labelArea"))->pixmap(Qt::ReturnByValue).isNull();
        dialog->findChild<QToolButton *>(QStringLiteral("toolButtonCancel"))->click();
        return true;
    });
    tab->form().toolButtonDetectAreaSetting->click();
    ASSERT_TRUE(waitFor([&] { return shown; }, 20000)) << "no dialog over a snapshot";
    EXPECT_EQ(faults, QStringList());
}
