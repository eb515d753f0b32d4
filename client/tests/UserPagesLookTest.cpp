// The User Manager page, a row being edited and the rights dialog as the operator sees them
// with the built skin: nothing clipped, hidden or lying over something else.
#include <QTest>

#include "UserFixture.h"
#include "tests/e2e/LayoutAudit.h"

using namespace usertest;
using tarvik::test::LayoutAudit;
using tarvik::test::saveShot;

namespace {

class UserPagesLookTest : public UserTest
{
protected:
    static LayoutAudit audit()
    {
        LayoutAudit audit;
        // The remove button and the current-user mark sit on the row's top edge by design.
        audit.allowOverlap(QStringLiteral("TabCloseButton"));
        audit.allowOverlap(QStringLiteral("ButtonUserTag"));
        return audit;
    }
};

TEST_F(UserPagesLookTest, PageRowAndRightsDialogAreLaidOutCleanly)
{
    storeUser("guard", "pw1", 0x5);
    storeUser("operator2", "", 0xffff);
    CUserListWidget *users = page();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    QTest::qWait(50);
    saveShot(m_page->grab(), QStringLiteral("UserManagePage.png"));
    EXPECT_EQ(audit().check(m_page.get()), QStringList());

    CUserInfoWidget *guard = row("guard");
    ASSERT_NE(guard, nullptr);
    QTest::mouseClick(part<QToolButton>(guard, "EditDeviceButton"), Qt::LeftButton);
    QTest::keyClicks(confirmField(guard), "pw1");
    QTest::qWait(50);
    saveShot(m_page->grab(), QStringLiteral("UserManagePage-editing.png"));
    saveShot(guard->grab(), QStringLiteral("UserRow-editing.png"));
    EXPECT_EQ(audit().check(guard), QStringList());
    QTest::mouseClick(buttonWithText(guard, "Cancel"), Qt::LeftButton);

    for (const char *name : {"guard", "admin"}) {
        withRightsDialog(row(name), [&](CUserAuthorityWidget *dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            QTest::qWait(50);
            saveShot(dialog->grab(), QStringLiteral("UserRightsDialog-%1.png").arg(name));
            EXPECT_EQ(audit().check(dialog), QStringList()) << name;
            dialog->reject();
        });
    }
    EXPECT_EQ(users->rowCount(), 3);
}

} // namespace
