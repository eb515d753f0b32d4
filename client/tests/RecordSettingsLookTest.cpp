// The Record Settings page with the built skin as the operator sees it: nothing clipped,
// hidden or lying over something else, idle and under its overlay during a run.
#include "NumberRoom.h"
#include "RecordSettingsFixture.h"
#include "SkinShots.h"
#include "tests/e2e/LayoutAudit.h"

using namespace recordsettingstest;
using tarvik::test::LayoutAudit;
using tarvik::test::saveShot;

namespace {

// Adds nothing to the fixture but a suite name of its own.
class RecordSettingsLookTest : public RecordSettingsTest
{
};

TEST_F(RecordSettingsLookTest, ThePageIsLaidOutCleanlyWithTheBuiltSkin)
{
    // Made before the page, so that the page is built and first shown with the skin already in
    // place.
    tarvik::test::RealSkin skin(m_folder);
    QStringList names;
    // With nine boxes to a row, eleven volumes fill one row and put two boxes in a second, so the
    // audit sees a group of more than one row.
    for (int i = 1; i <= 11; ++i)
        names << QStringLiteral("Volume %1").arg(i);
    volumes(names);
    page();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->diskBoxes().first()->setChecked(true);
    {
        QMutexLocker guard(&m_tap.lock);
        // Gives the checked disk room enough, so that the Apply further down passes the disk test
        // and reaches the write at which it is held.
        m_tap.freeGiB = {{m_page->diskBoxes().firstKey(), 100}};
    }
    QTest::qWait(50);
    saveShot(m_page->grab(), QStringLiteral("RecordSettingsPage.png"));
    // Compared with an empty list rather than by its size, so a failure prints what the audit
    // found.
    EXPECT_EQ(LayoutAudit().check(m_page.get()), QStringList());

    // The narrowest main window the program allows.
    m_page->resize(CMainIni::minimizeSize().width() - 80, 560);
    QTest::qWait(50);
    saveShot(m_page->grab(), QStringLiteral("RecordSettingsPage-narrow.png"));
    EXPECT_EQ(LayoutAudit().check(m_page.get()), QStringList());

    // A run held at its first write: the page waits under its overlay.
    m_page->resize(909, 595);
    m_tap.holdFirst = true;
    button("Apply")->click();
    // The picture must wait for this point. The worker then stands in its first write, so the
    // overlay cannot go away while the page is grabbed.
    ASSERT_TRUE(m_tap.entered.tryAcquire(1, 60000));
    QTest::qWait(50);
    saveShot(m_page->grab(), QStringLiteral("RecordSettingsPage-running.png"));
    m_tap.release.release();
    ASSERT_TRUE(runEnded());
    // Destroys the page while the skin, a local of this test, still exists.
    m_page.reset();
}

TEST_F(RecordSettingsLookTest, WithoutAVolumeThePageSaysSoInFull)
{
    tarvik::test::RealSkin skin(m_folder);
    page();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    // The text about the missing volume is long, so it is audited at the usual width and at the
    // narrowest, where it is most likely to be cut off.
    for (int width : {909, CMainIni::minimizeSize().width() - 80}) {
        m_page->resize(width, 560);
        QTest::qWait(50);
        saveShot(m_page->grab(), QStringLiteral("RecordSettingsPage-no-disk-%1.png").arg(width));
        EXPECT_EQ(LayoutAudit().check(m_page.get()), QStringList()) << width;
    }
    m_page.reset();
}

TEST_F(RecordSettingsLookTest, ARefusedReserveShowsAsTypedUnderItsNotice)
{
    tarvik::test::RealSkin skin(m_folder);
    volumes({"Volume 1"});
    page();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    reserve()->setFocus();
    reserve()->selectAll();
    // Below the minimum of 5000. The box is not left before Apply, so this shows the refusal of a
    // text that is still being edited.
    QTest::keyClicks(reserve(), QStringLiteral("12"));
    apply();
    EXPECT_EQ(notice(), QStringLiteral("Disk Reserve Space: enter a number from 5000 to 5000000."));
    QTest::qWait(50);
    saveShot(tarvik::test::withNotice(m_page.get()), QStringLiteral("RecordSettingsPage-refused-reserve.png"));
    EXPECT_EQ(LayoutAudit().check(m_page.get()), QStringList());
    m_page.reset();
}

} // namespace

TEST_F(RecordSettingsLookTest, EachNumberFieldShowsTheLargestNumberItTakesWhole)
{
    // Disk Reserve Space takes up to 5000000: a field narrower than that showed "0000".
    tarvik::test::RealSkin skin(m_folder);
    page();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    // The line edits inside the spin boxes are measured, as they are what is left for the digits
    // beside the arrows.
    const QList<QLineEdit *> fields{reserve()->findChild<QLineEdit *>(), packet()->findChild<QLineEdit *>()};
    for (int width : {909, CMainIni::minimizeSize().width() - 80}) {
        SCOPED_TRACE(width);
        m_page->resize(width, 560);
        QTest::qWait(50);
        // Run at both widths, because a field that holds its largest number on the wide page may
        // be squeezed on the narrow one.
        EXPECT_EQ(tarvik::test::fieldsTooNarrow(fields), QStringList());
    }
    // For the picture only, taken at the narrow width left by the loop: it shows the seven digits
    // of 5000000 in the box.
    reserve()->setValue(reserve()->maximum());
    saveShot(m_page->grab(), QStringLiteral("RecordSettingsPage-largest.png"));
}
