// The System Config page with the built skin as the operator sees it: nothing clipped,
// hidden or lying over something else.
#include "SkinShots.h"
#include "SysConfigFixture.h"
#include "tests/e2e/LayoutAudit.h"

using namespace sysconfigtest;
using tarvik::test::LayoutAudit;
using tarvik::test::saveShot;

namespace {

// The tests need nothing beyond the fixture's page; the class only gives them a suite name of
// their own.
class SystemConfigLookTest : public SysConfigTest
{
};

TEST_F(SystemConfigLookTest, TheFormIsLaidOutCleanlyWithTheBuiltSkin)
{
    // The catalogues are empty files. They and the global key must be in place before page(),
    // because the form loads when it is shown.
    translations({"English.qm", "SimpChinese.qm", "Russian.qm"});
    tarvik::test::RealSkin skin(m_folder);
    global("GUI/AutoCapture", true);
    page();
    m_page->resize(1100, 760);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    // The event loop runs so that pending layout and paint work is done before the grab and the
    // audit.
    QTest::qWait(50);
    saveShot(m_page->grab(), QStringLiteral("SystemConfigPage.png"));
    EXPECT_EQ(LayoutAudit().check(m_page.get()), QStringList());

    // The narrowest main window the program allows.
    m_page->resize(CMainIni::minimizeSize().width() - 80, 560);
    QTest::qWait(50);
    saveShot(m_page->grab(), QStringLiteral("SystemConfigPage-narrow.png"));
    EXPECT_EQ(LayoutAudit().check(m_page.get()), QStringList());
    // The page goes while the local skin still exists; TearDown() would drop it only after the
    // skin had left scope.
    m_page.reset();
}

TEST_F(SystemConfigLookTest, ARefusedAutoCapturePeriodShowsAsTypedUnderItsNotice)
{
    tarvik::test::RealSkin skin(m_folder);
    global("GUI/AutoCapture", true);
    page();
    m_page->resize(1100, 760);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    period()->setFocus();
    // Selecting everything makes the typed digits replace the old period. Keys are used because
    // setValue() would clamp the number to the spin box's range.
    period()->selectAll();
    QTest::keyClicks(period(), QStringLiteral("10"));
    apply();
    EXPECT_EQ(notice(), QStringLiteral("Auto capture time interval must be more than 30 seconds"));
    QTest::qWait(50);
    saveShot(tarvik::test::withNotice(m_page.get()), QStringLiteral("SystemConfigPage-refused-period.png"));
    m_page.reset();
}

} // namespace
