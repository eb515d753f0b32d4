// The face detection tab in the intelligent alarm page and its area dialog over the channel's
// snapshot, in the built skin: no text cut short, no widgets over one another; the screenshots
// stay with the test results.
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "ModalAnswerer.h"
#include "SkinShots.h"
#include "devconfig/detection/CFaceDetectConfig.h"
#include "devconfig/detection/CFaceDetectSelectAreaConfig.h"
#include "devconfig/detection/CIntelligentAlarmConfig.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::ModalAnswerer;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;
using tarvik::test::waitFor;

class FaceDetectLookTest : public ConfigTest
{
protected:
    void TearDown() override
    {
        ModalAnswerer::instance().setDialogHandler(nullptr);
        ConfigTest::TearDown();
    }
};

TEST_F(FaceDetectLookTest, TabAndAreaDialogAreLaidOutCleanly)
{
    RealSkin skin(m_folder);
    tarvik::test::EnglishCatalogue english;
    ASSERT_TRUE(english.loaded);
    Devsim::Options options;   // with video: the dialog shows a real snapshot
    options.devices = 1;
    Devsim::Profile profile;
    profile.analog = 16;
    profile.alarmOutputs = 4;
    profile.setAbility(180);
    options.profiles.insert(1, profile);
    startDevsim(options);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);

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
