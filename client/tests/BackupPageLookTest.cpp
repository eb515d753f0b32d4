// The backup page with the built skin as the operator sees it: nothing clipped, hidden or lying
// over something else.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "SkinShots.h"
#include "client/CBackupWidget.h"
#include "facade/tests/FacadeFixture.h"
#include "shell/CFuncWidgetManager.h"
#include "tests/e2e/LayoutAudit.h"

using tarvik::test::LayoutAudit;
using tarvik::test::saveShot;

// Shows the backup page with both paths filled in, saves a picture of it and has LayoutAudit look
// for layout faults.
class BackupPageLookTest : public tarvik::test::FacadeTest
{
};

TEST_F(BackupPageLookTest, TheFormIsLaidOutCleanlyWithTheBuiltSkin)
{
    // Set up before the page is created and kept in scope until the test ends.
    tarvik::test::RealSkin skin(m_folder);
    ASSERT_TRUE(loginAdmin());
    auto *page = qobject_cast<CBackupWidget *>(CFuncWidgetManager::Instance()->getFuncWidget(FW_Backup));
    ASSERT_NE(page, nullptr);
    page->backupPath()->setText(QStringLiteral("/media/usb/backup"));
    page->recordFile()->setText(QStringLiteral("/rec/cam1.h264"));
    page->resize(1100, 600);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    // Gives pending layout and paint events time to run before the grab.
    QTest::qWait(50);
    saveShot(page->grab(), QStringLiteral("BackupPage.png"));
    // Comparing with an empty list makes a failure print the audit's findings.
    EXPECT_EQ(LayoutAudit().check(page), QStringList());
    CFuncWidgetManager::Uninstance();
}
