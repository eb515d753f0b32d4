// The video detect container in the built skin, opened from the home panel of a simulated
// recorder: each tab filled from the device, no text cut short, no widgets over one another;
// the screenshots stay with the test results.
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/alarms/CVDBlindDetect.h"
#include "devconfig/alarms/CVDMotionDetect.h"
#include "devconfig/alarms/CVDVideoLoss.h"
#include "devconfig/alarms/CVideoDetectConfig.h"
#include "devconfig/analysis/CPeaInHumanPed.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

class VideoDetectLookTest : public ConfigTest
{
};

TEST_F(VideoDetectLookTest, TabsAreLaidOutCleanly)
{
    RealSkin skin(m_folder);
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.channels = 16;
    Devsim::Profile large;
    large.analog = 80;
    large.alarmOutputs = 16;
    options.profiles.insert(2, large);
    options.profiles.insert(1, Devsim::Profile().setAbility(187));   // the alarm sound row shows
    startDevsim(options);

    CDeviceConfigWidget *f = frame();
    f->resize(1280, 800);
    const char *names[] = {"VideoDetectMotion.png", "VideoDetectMasking.png", "VideoDetectLoss.png"};
    for (int device = 0; device < 2; ++device) {
        auto *c = qobject_cast<CVideoDetectConfig *>(openFromPanel(m_devices[device], 0, 23));
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->tabWidget()->count(), 3);
        for (int tab = device == 0 ? 0 : 1; tab < 3; ++tab) {
            c->tabWidget()->setCurrentIndex(tab);
            auto *page = qobject_cast<CConfigPageBase *>(c->tabWidget()->currentWidget());
            ASSERT_TRUE(waitForAnswer(page));
            processEvents(100);
            const QString name = QString::fromLatin1(names[tab]);
            saveShot(f->grab(), device == 0 ? name : name.left(name.size() - 4) + QStringLiteral("80.png"));
            LayoutAudit audit;
            EXPECT_EQ(audit.check(c), QStringList()) << names[tab];
        }
    }
}

TEST_F(VideoDetectLookTest, RuleDialogShowsThePicture)
{
    RealSkin skin(m_folder);
    QImage picture(704, 576, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 140));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("channel 3"));
    painter.end();
    const QString path = m_folder.filePath(QStringLiteral("capture.png"));
    ASSERT_TRUE(picture.save(path));

    CVDMotionDetect tab;
    CPeaInHumanPed *dialog = tab.humanPed();
    dialog->onUpdateCapturePic(path);
    dialog->show();
    processEvents(100);
    EXPECT_EQ(dialog->picturePath(), path);
    saveShot(dialog->grab(), QStringLiteral("HumanRuleDialog.png"));
    EXPECT_EQ(LayoutAudit().check(dialog), QStringList());
    dialog->hide();
}
