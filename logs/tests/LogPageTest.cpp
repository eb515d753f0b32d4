// The log page: its device list from the online devices of every group, and Home's "Log" button.
#include <QAbstractButton>
#include <QDir>

#include "LogPageFixture.h"
#include "widgets/CButtonPanel.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CHomeWidget.h"
#include "shell/CMainTabBar.h"
#include "shell/CTarvikMainWidget.h"

namespace tarvik::test {
namespace {

TEST_F(LogPageTest, TheDeviceListHoldsTheOnlineDevicesOfEveryGroupByIdOnEveryShowAndTabSwitch)
{
    {
        // Nothing online: an empty list, and both phases still told.
        CLogInfoWidget page;
        EXPECT_EQ(page.objectName(), QStringLiteral("MainWidget_CLogInfoWidget"));
        // Created before show(), because showing the page already emits both phases.
        QSignalSpy phases(&page, &CLogInfoWidget::updateDevicesInfo);
        page.show();
        // ASSERT rather than EXPECT, as the next lines index into the two entries.
        ASSERT_EQ(phases.size(), 2);
        EXPECT_EQ(phases[0][0].toInt(), 0);
        EXPECT_EQ(phases[1][0].toInt(), 1);
        EXPECT_EQ(page.deviceTab()->deviceList()->count(), 0);
        EXPECT_EQ(page.tabs()->tabText(0), QStringLiteral("Client"));
        EXPECT_EQ(page.tabs()->tabText(1), QStringLiteral("Device"));
    }
    start();
    // A device of group 1 with a lower name but a higher id, and one that never comes online.
    const long offline = m_facade->addDevice(1, 0, QStringLiteral("127.0.0.250"), 1, QString(), QStringLiteral("admin"),
                                             QString(), QStringLiteral("a offline"), 0, 4, 0, 1);
    // The device must really have been added, or its absence from the list would prove nothing.
    ASSERT_GT(offline, 0);
    CLogInfoWidget page;
    QSignalSpy phases(&page, &CLogInfoWidget::updateDevicesInfo);
    page.show();
    QComboBox *list = page.deviceTab()->deviceList();
    // Reads the box anew on every call, each item as id and name, so a device 7 called "recorder
    // 2" gives "7=recorder 2".
    const auto listed = [list] {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << QStringLiteral("%1=%2").arg(list->itemData(i, Qt::UserRole).toInt()).arg(list->itemText(i));
        return items;
    };
    const QStringList all = {QStringLiteral("%1=recorder 1").arg(m_devices[0]),
                             QStringLiteral("%1=recorder 2").arg(m_devices[1]),
                             QStringLiteral("%1=recorder 3").arg(m_devices[2])};
    EXPECT_EQ(listed(), all) << "ascending ids across groups, the default group's recorder 3 too; not the offline device";
    EXPECT_EQ(page.deviceMap().size(), 3);

    // Gone offline while shown: listed until the next show or tab switch.
    m_facade->logoutDevice(m_devices[1]);
    ASSERT_TRUE(waitFor([&] {
        Tulmo_DeviceInfo info;
        std::memset(&info, 0, sizeof(info));
        // The first condition matters: info is zeroed, so after a failed lookup online would be 0
        // as well and pass for a logout.
        return m_facade->getDeviceInfo(m_devices[1], &info) > 0 && info.online <= 0;
    }));
    EXPECT_EQ(listed(), all);
    // From here on only tab switches are counted, two phases each: 2 after the first and 4 after
    // the second.
    phases.clear();
    page.tabs()->setCurrentIndex(1);
    EXPECT_EQ(phases.size(), 2);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(listed(), (QStringList{all[0], all[2]}));
    page.tabs()->setCurrentIndex(0);
    EXPECT_EQ(phases.size(), 4) << "each switch refills";
}

// Both users go through the same click and differ only in their right, so the outcome depends on
// that alone.
TEST_F(LogPageTest, HomesLogButtonOpensThePageOnlyWithTheClientLogRight)
{
    // Rights are passed as a bit mask, one bit per right, so each user holds exactly one.
    ASSERT_GT(m_facade->addUser(QStringLiteral("op"), QStringLiteral("pw"), 1 << Tulmo_Right_Monitor), 0);
    ASSERT_GT(m_facade->addUser(QStringLiteral("auditor"), QStringLiteral("pw"), 1 << Tulmo_Right_ClientLog), 0);
    for (const char *user : {"op", "auditor"}) {
        QDir().mkpath(m_folder.filePath(QStringLiteral("data/users/") + QLatin1String(user)));
        ASSERT_GT(m_facade->userLogin(QLatin1String(user), QStringLiteral("pw"), 0, QString()), 0) << user;
        // Clears what the login may have shown, so that "No Power!" can only come from the click.
        FancyMessageBox::Instance()->clear();
        {
            // The block destroys the window before the page manager is dropped below.
            CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
            window.show();
            QAbstractButton *log = window.homeWidget()->panel(PanelGeneral)->button(FW_Log);
            ASSERT_TRUE(log);
            QTest::mouseClick(log, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            const bool allowed = QLatin1String(user) == QLatin1String("auditor");
            EXPECT_EQ(window.tabBar()->hasTab(FW_Log), allowed) << user;
            // For "op" the lookup must give null, and qobject_cast passes a null through. For
            // "auditor" the page must exist and be of this very class, not just have a tab.
            EXPECT_EQ(qobject_cast<CLogInfoWidget *>(CFuncWidgetManager::Instance()->findFuncWidget(FW_Log)) != nullptr,
                      allowed)
                << user;
            if (!allowed)
                EXPECT_EQ(ConfigTest::notice(), QStringLiteral("No Power!"));
        }
        // Drops the pages of this round, so a page found for the second user was opened by that
        // user's click.
        CFuncWidgetManager::Uninstance();
    }
}

} // namespace
} // namespace tarvik::test
