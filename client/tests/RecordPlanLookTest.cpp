// The record plan's Time Set tab and its period editor with the built skin, as the operator
// sees them: nothing clipped, hidden or lying over something else.
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QDir>
#include <cstring>

#include "ModalAnswerer.h"
#include "SkinShots.h"
#include "core/CMainIni.h"
#include "client/CRecordPlanPeriodWidget.h"
#include "client/CRecordPlanTimeSetWidget.h"
#include "client/CRecordPlanDeviceSetWidget.h"
#include "client/CRecordPlanDiskSetWidget.h"
#include "client/CRecordPlanWidget.h"
#include <QLabel>
#include <QSettings>
#include "facade/tests/FacadeFixture.h"
#include "tests/e2e/LayoutAudit.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CRecordPlanDiskSetWidget.h"

namespace {

using tarvik::test::LayoutAudit;
using tarvik::test::saveShot;

// Fixture for checks on appearance. Each test fills the store, shows the real widgets with the
// built skin, saves a picture and expects the layout audit to return an empty list.
class RecordPlanLookTest : public tarvik::test::FacadeTest
{
protected:
    void SetUp() override
    {
        CMainIni::_bInit = false;
        FacadeTest::SetUp();
        ASSERT_TRUE(loginAdmin());
    }
};

TEST_F(RecordPlanLookTest, TheTimeSetTabAndThePeriodEditorAreLaidOutCleanly)
{
    // Declared before the widgets, so it is destroyed after them and the skin stays in place while
    // they exist.
    tarvik::test::RealSkin skin(m_folder);
    tagTulmo_RecordPlanDevice slot;
    std::memset(&slot, 0, sizeof slot);
    slot.slot = 1;
    slot.deviceId = 21;
    std::strcpy(slot.deviceName, "127.0.0.1");
    slot.channel = 0;
    std::strcpy(slot.channelName, "CAM01");
    ASSERT_GT(Tulmo_Client_AddRecordPlanDevice(slot), 0);
    tagTulmo_RecordPlanTime week;
    std::memset(&week, 0, sizeof week);
    week.deviceId = 21;
    // Each day differs a little. The second period starts half an hour later per day, from 9:00 to
    // 12:00 on day 6, and the third ends ten minutes later, from 20:00 to 21:00, where it meets
    // the fourth. The second and third overlap from 12:00 to 14:00, so the drawing has to cope
    // with shared time.
    for (int d = 0; d < 7; ++d) {
        week.days[d].periods[0] = {4, 0, 8 * 3600};
        week.days[d].periods[1] = {2, 9 * 3600 + d * 1800, 14 * 3600};
        week.days[d].periods[2] = {1, 12 * 3600, 20 * 3600 + d * 600};
        // 86399 is the last second of the day.
        week.days[d].periods[3] = {7, 21 * 3600, 86399};
    }
    ASSERT_GT(Tulmo_Client_AddRecordPlanTime(&week), 0);

    // Under its title in the record plan page's tabs.
    QTabWidget page;
    // Created without a parent; addTab() hands it to the page, which deletes it.
    auto *tab = new CRecordPlanTimeSetWidget;
    page.addTab(tab, QStringLiteral("Time Set"));
    page.resize(920, 600);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // Gives layout and painting still waiting in the event loop time to finish before the picture
    // is taken.
    QTest::qWait(50);
    saveShot(page.grab(), QStringLiteral("RecordPlanTimeSet.png"));
    EXPECT_EQ(LayoutAudit().check(&page), QStringList());

    // The editor gets a pointer to the week, which is declared earlier and so outlives it.
    CRecordPlanPeriodWidget dialog(&week, 2);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(50);
    saveShot(dialog.grab(), QStringLiteral("RecordPlanPeriodEditor.png"));
    EXPECT_EQ(LayoutAudit().check(&dialog), QStringList());
}

TEST_F(RecordPlanLookTest, TheDeviceSetAndDiskSetTabsAreLaidOutCleanly)
{
    tarvik::test::RealSkin skin(m_folder);
    ASSERT_GT(m_facade->addDevice(0, 0, QStringLiteral("127.0.0.9"), 1, QString(), QStringLiteral("admin"), QString(),
                                  QStringLiteral("Gate"), 0, 4, 0, 1),
              0);
    const char *names[] = {"Gate", "Hall", "Yard", "Parking lot west"};
    // Seven tiles over four devices: i % 4 repeats names and ids, so the fifth tile is Gate on
    // device 31 again, now with channel 4. The streams alternate, and the longest name tests how
    // much room a caption has.
    for (int i = 0; i < 7; ++i) {
        tagTulmo_RecordPlanDevice slot;
        std::memset(&slot, 0, sizeof slot);
        slot.slot = i + 1;
        slot.deviceId = 31 + i % 4;
        std::strcpy(slot.deviceName, names[i % 4]);
        slot.channel = i;
        slot.stream = i % 2;
        ASSERT_GT(Tulmo_Client_AddRecordPlanDevice(slot), 0);
    }
    for (const char *volume : {"DATA1", "Backup", "USB stick"})
        ASSERT_TRUE(QDir().mkpath(m_folder.filePath(QStringLiteral("volumes/") + volume)));
    CMainIni::writeSetting(CMainIni::globalSettingsFile(), QStringLiteral("Record/VolumeRoot"),
                           m_folder.filePath(QStringLiteral("volumes")));
    CMainIni::_bInit = false;
    CMainIni::SetRecordPlanDiskNo(QStringLiteral("DATA1"));
    // Kept so that the shared query can be put back at the end of the test.
    const auto saved = CRecordPlanDiskSetWidget::spaceQuery();
    CRecordPlanDiskSetWidget::spaceQuery() = [](const QString &path, tarvik::VolumeSpace *space) {
        // The stick is nearly full and read-only, 2 of 32 GB free, so the table shows a locked row
        // beside ordinary ones with 588 of 1000 GB free.
        const bool usb = path.contains(QStringLiteral("USB"));
        space->total = (usb ? 32ull : 1000ull) << 30;
        space->used = (usb ? 30ull : 412ull) << 30;
        space->free = space->total - space->used;
        space->readOnly = usb;
        return true;
    };

    QTabWidget page;
    // The order of the two tabs matters: Disk Set is fetched below by index 1.
    page.addTab(new CRecordPlanDeviceSetWidget, QStringLiteral("Device Set"));
    page.addTab(new CRecordPlanDiskSetWidget, QStringLiteral("Disk Set"));
    page.resize(1100, 640);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QTest::qWait(50);
    saveShot(page.grab(), QStringLiteral("RecordPlanDeviceSet.png"));
    EXPECT_EQ(LayoutAudit().check(&page), QStringList());

    page.setCurrentIndex(1);
    QTest::qWait(50);
    saveShot(page.grab(), QStringLiteral("RecordPlanDiskSet.png"));
    EXPECT_EQ(LayoutAudit().check(&page), QStringList());

    // A packet time typed past its range: shown as typed, refused by name.
    auto *disks = qobject_cast<CRecordPlanDiskSetWidget *>(page.widget(1));
    QSpinBox *packet = disks->form()->lineEditPackageTime;
    packet->setFocus();
    // Typing replaces the selected number; without this the digits would be added to it.
    packet->selectAll();
    QTest::keyClicks(packet, QStringLiteral("500"));
    disks->form()->toolButtonOK->click();
    EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("File Packet Time: enter a number from 10 to 60."));
    QTest::qWait(50);
    saveShot(tarvik::test::withNotice(&page), QStringLiteral("RecordPlanDiskSet-refused-packet.png"));
    CRecordPlanDiskSetWidget::spaceQuery() = saved;
}

TEST_F(RecordPlanLookTest, ThePageWithItsFourTabsAndTheRunnerStateIsLaidOutCleanly)
{
    tarvik::test::RealSkin skin(m_folder);
    // Written before the page is built, so that its Version tab has something to show.
    ASSERT_TRUE(m_folder.writeFile(QStringLiteral("version.txt"),
                                   "[RecordPlanInfo]\nappname=RecordPlan\nversion=V1.1.0.20261227\n"));
    tagTulmo_RecordPlanDevice slot;
    std::memset(&slot, 0, sizeof slot);
    slot.slot = 1;
    slot.deviceId = 41;
    std::strcpy(slot.deviceName, "Gate");
    std::strcpy(slot.channelName, "CAM01");
    ASSERT_GT(Tulmo_Client_AddRecordPlanDevice(slot), 0);
    const auto setStatus = [&](int status) {
        // A temporary settings object writes its value to the file when it is destroyed at the end
        // of the call, which is how the page gets to see the new status.
        QSettings s(CMainIni::globalSettingsFile(), QSettings::IniFormat);
        s.setValue(QStringLiteral("RecordPlan/RunStatus"), status);
    };
    setStatus(0);
    CRecordPlanWidget page;
    page.resize(1260, 640);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // In the order of the page's tabs, because the loop uses one index for both.
    const char *shots[] = {"RecordPlanPage-DeviceSet.png", "RecordPlanPage-DiskSet.png", "RecordPlanPage-TimeSet.png",
                           "RecordPlanPage-Version.png"};
    for (int tab = 0; tab < 4; ++tab) {
        page.tabWidget()->setCurrentIndex(tab);
        QTest::qWait(150);
        saveShot(page.grab(), QLatin1String(shots[tab]));
        EXPECT_EQ(LayoutAudit().check(&page), QStringList()) << shots[tab];
    }
    // The longest run text, with the runner counted as running and the tabs locked.
    setStatus(4);
    // Nothing tells the page about the change. It has to notice the new status by itself, and this
    // wait gives it time to do so.
    QTest::qWait(300);
    ASSERT_TRUE(page.isRunning());
    EXPECT_EQ(page.runStateLabel()->text(), QStringLiteral("Run status is running(no power)"));
    saveShot(page.grab(), QStringLiteral("RecordPlanPage-Running.png"));
    EXPECT_EQ(LayoutAudit().check(&page), QStringList());
    setStatus(0);
}

} // namespace
