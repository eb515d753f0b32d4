// The alarm input, alarm output and exception handling pages in the built skin, filled from
// simulated devices: no text cut short, no widgets over one another; the screenshots stay with
// the test results.
#include <QApplication>
#include <QComboBox>
#include <QTranslator>
#include <QToolButton>
#include <gtest/gtest.h>

#include "AlarmPageFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "devconfig/alarms/CAlarmInputConfig.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/alarms/CExceptionHandling.h"
#include "ui_CAlarmInputConfig.h"
#include "ui_CExceptionHandling.h"

using tarvik::test::AlarmPageTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

class DeviceAlarmPagesLookTest : public AlarmPageTest
{
};

TEST_F(DeviceAlarmPagesLookTest, PagesAreLaidOutCleanly)
{
    RealSkin skin(m_folder);
    // The program's own catalogue: the schedule editor's title comes from it.
    tarvik::test::EnglishCatalogue english;
    ASSERT_TRUE(english.loaded);
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 3;
    options.channels = 8;
    Devsim::Profile hybrid = Devsim::Profile::recorder(4, 4, 1, 3);
    hybrid.alarmInputs = 2;
    hybrid.alarmOutputs = 8;
    Devsim::Profile camera = Devsim::Profile::camera();
    camera.alarmInputs = 1;
    options.profiles = {{1, hybrid}, {3, camera}};
    startDevsim(options);
    const long recorder = m_devices[0];
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);

    const auto shoot = [&](QWidget *page, const char *name) {
        ASSERT_NE(page, nullptr);
        processEvents(100);
        saveShot(f->grab(), QLatin1String(name));
        EXPECT_EQ(LayoutAudit().check(page), QStringList()) << name;
    };

    auto *input = openPage<CAlarmInputConfig>(recorder, 0, 27);
    shoot(input, "AlarmInputLocal.png");
    // A digital channel: its page by its function.
    input = showFunction<CAlarmInputConfig>(recorder, 5, 27);
    shoot(input, "AlarmInputCamera.png");
    if (input) {
        input->form()->toolButtoPeriodSetting->click();
        processEvents(100);
        saveShot(input->period()->grab(), QStringLiteral("AlarmInputSchedule.png"));
        EXPECT_EQ(LayoutAudit().check(input->period()), QStringList());
        input->period()->hide();
    }
    shoot(openPage<CConfigPageBase>(recorder, -1, 28), "AlarmOutput.png");
    auto *exception = openPage<CExceptionHandling>(recorder, -1, 22);
    shoot(exception, "ExceptionHandling.png");
    exception = openPage<CExceptionHandling>(m_devices[2], -1, 22);
    if (exception)
        exception->form()->comboBoxExceptionHandlingEvent->setCurrentIndex(
            exception->form()->comboBoxExceptionHandlingEvent->count() - 1);
    shoot(exception, "ExceptionNetworkAbort.png");
    QApplication::removeTranslator(&english.translator);
}
