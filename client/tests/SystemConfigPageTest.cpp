// The System Config page as the operator reaches it: Home's entry with and without the
// client-configuration right.
#include "SysConfigFixture.h"
#include "widgets/CButtonPanel.h"
#include "shell/CHomeWidget.h"
#include "shell/CMainTabBar.h"
#include "shell/CTarvikMainWidget.h"

using namespace sysconfigtest;

namespace {

class SystemConfigPageTest : public SysConfigTest
{
};

TEST_F(SystemConfigPageTest, HomesEntryOpensThePageOnlyWithTheConfigurationRight)
{
    // The third mask keeps the ten low bits except the configuration one, so a refusal there hangs
    // on that single bit.
    const struct
    {
        const char *name;
        int rights; // -1: the administrator
        bool opens;
    } cases[] = {
        {"administrator", -1, true},
        {"operator with the right", 1 << Tulmo_Right_ClientConfig, true},
        {"operator without it", ~(1 << Tulmo_Right_ClientConfig) & 0x3ff, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The administrator row keeps the login made by SetUp(). The other rows log in an account
        // named after its rights value, which keeps the names distinct.
        if (c.rights >= 0) {
            const QByteArray name = QByteArray("op") + QByteArray::number(c.rights);
            ASSERT_GT(m_facade->addUser(name.constData(), "pw", c.rights), 0);
            QDir().mkpath(m_folder.filePath("data/users/" + QString::fromLatin1(name)));
            ASSERT_GT(m_facade->userLogin(name.constData(), "pw", 0, ""), 0);
        }
        // Dropping earlier notices means that "No Power!" below can only come from this row's
        // click.
        clearNotice();
        {
            // The inner block destroys the window before the page manager is dropped below.
            CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
            window.show();
            QAbstractButton *entry = window.homeWidget()->panel(PanelConfig)->button(FW_SystemConfig);
            ASSERT_NE(entry, nullptr);
            QTest::mouseClick(entry, Qt::LeftButton);
            // The cast gives null both for no page and for a page of another type, so one pointer
            // answers for either outcome.
            auto *opened = qobject_cast<CSystemConfigWidget *>(window.currentPage());
            EXPECT_EQ(opened != nullptr, c.opens);
            EXPECT_EQ(window.tabBar()->hasTab(FW_SystemConfig), c.opens);
            if (opened) {
                EXPECT_EQ(opened->objectName(), "SystemConfigWidget");
                EXPECT_EQ(opened->tabWidget()->count(), 1);
                EXPECT_EQ(opened->tabWidget()->tabText(0), "Basic Config");
                EXPECT_EQ(opened->baseConfig()->objectName(), "BasicConfig");
            } else {
                EXPECT_EQ(notice(), "No Power!");
            }
        }
        // The next account starts with no page manager left from this one.
        CFuncWidgetManager::Uninstance();
    }
}

} // namespace
