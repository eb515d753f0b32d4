// Apply and Restore Default of the Record Settings page: what reaches the store, in which
// order and on which thread, the disk test, refused writes, numbers out of their range, and the
// page while a run is on.
#include <atomic>
#include <thread>
#include <sys/statvfs.h>

#include <QApplication>
#include <QLineEdit>

#include "RecordSettingsFixture.h"

using namespace recordsettingstest;
using tarvik::test::waitFor;

namespace {

// Adds two helpers to the shared fixture. The tests compare the list of calls recorded by m_tap
// with planWrites, then read the store itself to see what was kept.
class RecordSettingsApplyTest : public RecordSettingsTest
{
protected:
    // Both ends are included, so planWrites(0, 255) holds 256 numbers. Tests append kSettingsCall
    // to it, which makes 257 entries for a complete run.
    static QList<int> planWrites(int from, int to)
    {
        QList<int> windows;
        for (int n = from; n <= to; ++n)
            windows << n;
        return windows;
    }
    // "All", recording on, the whole day: the first apply of every case below.
    void applyAll()
    {
        // Index 0 is "All", so the one plan set here goes to each of the 256 windows. The times
        // are stored as seconds of the day, 0 and 86399.
        windows()->setCurrentIndex(0);
        enable()->setChecked(true);
        start()->setTime(QTime(0, 0, 0));
        end()->setTime(QTime(23, 59, 59));
        apply();
        // An ASSERT leaves only the function it stands in. If the run does not end, the calling
        // test is marked as failed but goes on with its next statement.
        ASSERT_TRUE(runEnded());
    }
};

// The three pairs are equal times, a start one second after the end, and the widest reversed span.
// The check must come before the run starts, because the page is still enabled and not running
// right after the click.
TEST_F(RecordSettingsApplyTest, AStartNotBeforeTheEndAsksAndWritesNothing)
{
    const struct
    {
        QTime start, end;
    } cases[] = {{QTime(8, 0, 0), QTime(8, 0, 0)}, {QTime(0, 0, 1), QTime(0, 0, 0)}, {QTime(23, 59, 59), QTime(0, 0, 0)}};
    page();
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.start.toString() + " to " + c.end.toString()));
        start()->setTime(c.start);
        end()->setTime(c.end);
        apply();
        const QStringList seen = ModalAnswerer::instance().takeSeenTexts();
        // Stops the test before seen.first(), which must not be called on an empty list. Each
        // round expects exactly one text, so the texts of the round before must have been taken.
        ASSERT_EQ(seen.size(), 1);
        EXPECT_TRUE(seen.first().contains(
            "the start time is larger than or equal to the end time,please select the right time!"))
            << qPrintable(seen.first());
        EXPECT_TRUE(m_page->isEnabled());
        EXPECT_FALSE(m_page->isRunning());
    }
    // Checked once after the loop. The tap is not cleared between the cases, so one write from any
    // of the three would still be in the list.
    EXPECT_TRUE(m_tap.taken().isEmpty());
}

// Typed text and setValue take different ways through a spin box: setValue pulls a number to its
// bound, while text typed by the operator must stay visible and be refused by Apply. Each case
// types one bad text, leaves the box, applies, and checks the notice, the focus, the text and the
// store.
TEST_F(RecordSettingsApplyTest, ANumberOutOfItsRangeStaysAsTypedAndIsRefusedByNameBeforeAnyWrite)
{
    volumes({"A"});
    page();
    {
        // StoreTap::freeSpace reads this table under the same lock, possibly while a run is on
        // another thread.
        QMutexLocker guard(&m_tap.lock);
        m_tap.freeGiB = {{diskPath("A"), 100}};
    }
    reserve()->setValue(6000);
    packet()->setValue(50);
    RecordSettings before;
    // Read before the first Apply. The refused cases below must leave these stored values as they
    // are, whatever the boxes show.
    Tulmo_Client_GetRecordSettings(&before);
    const QString reserveRange = QStringLiteral("Disk Reserve Space: enter a number from 5000 to 5000000.");
    const QString packetRange = QStringLiteral("File Packet Time: enter a number from 5 to 120.");
    // Each field gets a text below its minimum, an empty one and one above its maximum. For the
    // packet time, with a range of 5 to 120, these are "3", "" and "500". The notice member is a
    // reference, so the two range strings must stay declared before this array and outlive it.
    const struct
    {
        bool reserveField;
        const char *keys;
        const QString &notice;
    } cases[] = {
        {true, "12", reserveRange},  {true, "", reserveRange},     {true, "50000000", reserveRange},
        {false, "", packetRange},    {false, "500", packetRange},  {false, "3", packetRange},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.reserveField ? "reserve " : "packet ") + c.keys);
        QSpinBox *box = c.reserveField ? reserve() : packet();
        // Typed as the operator types: into the box, after erasing what it showed, then left with
        // Tab. Only an active window moves the focus and sends the box its focus-out.
        QApplication::setActiveWindow(m_page.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_page.get()));
        box->setFocus();
        box->selectAll();
        // For the empty cases this is the only key that changes the text, since keyClicks with an
        // empty string sends nothing.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromLatin1(c.keys));
        // A plain QSpinBox corrects an unacceptable text when it loses the focus. The page's boxes
        // must not, and the focus-out caused by Tab is what puts that to the test.
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_FALSE(box->hasFocus()) << "the box was left";
        // Reads the line edit inside the spin box, because value() gives a number and cannot tell
        // an empty or refused text from a corrected one.
        EXPECT_EQ(box->findChild<QLineEdit *>()->text(), QLatin1String(c.keys)) << "shown as typed";
        m_tap.clear();
        clearNotice();
        // The refusal is complete when the click returns, so the checks follow without waiting for
        // a run.
        apply();
        EXPECT_FALSE(m_page->isRunning()) << "nothing runs";
        EXPECT_TRUE(m_tap.taken().isEmpty());
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(m_page->focusWidget(), box) << "the refused field is where the operator types next";
        EXPECT_EQ(box->findChild<QLineEdit *>()->text(), QLatin1String(c.keys)) << "the refusal keeps it";
        RecordSettings after;
        Tulmo_Client_GetRecordSettings(&after);
        EXPECT_EQ(after.reserveSpace, before.reserveSpace);
        EXPECT_EQ(after.packetTime, before.packetTime);
        // Makes this field valid again. Without it the packet cases would still meet a bad reserve
        // text, and the notice might name the wrong field.
        box->setValue(c.reserveField ? 6000 : 50);
    }

    // Numbers of their ranges, typed, are what the run writes.
    for (const auto &typed : {qMakePair(reserve(), QStringLiteral("12000")), qMakePair(packet(), QStringLiteral("45"))}) {
        typed.first->setFocus();
        // The selection is replaced by the first key typed. No Tab follows, so 45 is still being
        // edited when Apply is clicked from code, which does not move the focus; the run must take
        // it all the same.
        typed.first->selectAll();
        QTest::keyClicks(typed.first, typed.second);
    }
    // The accepted run includes the disk test. A reserve of 12000 MB is 11 whole GiB, so 12 are
    // needed, and the tap reports 100 for this disk.
    m_page->diskBoxes().value(diskPath("A"))->setChecked(true);
    apply();
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(notice(), "Success!");
    RecordSettings after;
    Tulmo_Client_GetRecordSettings(&after);
    EXPECT_EQ(after.reserveSpace, 12000);
    EXPECT_EQ(after.packetTime, 45);
}

TEST_F(RecordSettingsApplyTest, AllWritesEveryLiveWindowThenTheSettingsOffTheInterfaceThread)
{
    page();
    EXPECT_FALSE(m_page->overlay()->isVisible()) << "no overlay before a run";
    windows()->setCurrentIndex(0);
    enable()->setChecked(true);
    start()->setTime(QTime(0, 0, 0));
    end()->setTime(QTime(23, 59, 59));
    apply();
    // Disabled under the overlay until the run reports its end.
    EXPECT_FALSE(m_page->isEnabled());
    EXPECT_TRUE(m_page->overlay()->isVisible());
    // The event loop has not run since the click, so the page still shows the state it took when
    // the run began.
    EXPECT_EQ(notice(), "Please Wait");
    ASSERT_TRUE(runEnded());
    EXPECT_FALSE(m_page->overlay()->isVisible());
    EXPECT_EQ(notice(), "Success!");

    // The comparison covers the order too: windows 0 to 255 ascending, each once, and the storage
    // settings last.
    EXPECT_EQ(m_tap.taken(), planWrites(0, 255) << kSettingsCall);
    // The tap combines this flag over all its calls, so a single write on the interface thread
    // would make it false.
    EXPECT_TRUE(m_tap.offInterfaceThread);
    // All 256 plans must carry their own number and be enabled. The times are checked for windows
    // 0 to 24 only, which are the ones the page's list offers.
    for (int n = 0; n < 256; ++n) {
        SCOPED_TRACE(n);
        const RecordPlanUnit p = stored(n);
        EXPECT_EQ(p.window, n);
        EXPECT_EQ(p.enabled, 1);
        if (n < 25) {
            EXPECT_EQ(p.start, 0);
            EXPECT_EQ(p.end, 86399);
        }
    }

    // One window afterwards: its plan anew, the 255 others again as the page holds them.
    m_tap.clear();
    // Index 0 is "All", so index 3 stands for window 2, the one read back below. Its times 1:00
    // and 2:00 are stored as 3600 and 7200.
    windows()->setCurrentIndex(3);
    start()->setTime(QTime(1, 0, 0));
    end()->setTime(QTime(2, 0, 0));
    enable()->setChecked(false);
    apply();
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(m_tap.taken(), planWrites(0, 255) << kSettingsCall);
    const RecordPlanUnit two = stored(2);
    EXPECT_EQ(two.start, 3600);
    EXPECT_EQ(two.end, 7200);
    EXPECT_EQ(two.enabled, 0);
    // Window 1 was written again by the second run and must still hold the whole day from the
    // first, not the times just entered for window 2.
    const RecordPlanUnit one = stored(1);
    EXPECT_EQ(one.start, 0);
    EXPECT_EQ(one.end, 86399);
    EXPECT_EQ(one.enabled, 1);
    // A window beyond the 25 in the list also keeps what "All" gave it.
    EXPECT_EQ(stored(200).enabled, 1);
}

// The reserve in MB is divided by 1024 with the rest dropped, and the free space must be greater
// than that. 5000 MB gives 4, so 4 GiB fail and 5 pass; 20000 MB gives 19, so 19 fail and 20 pass.
// An unreadable disk answers -1 and fails like a full one.
TEST_F(RecordSettingsApplyTest, ACheckedDiskNeedsItsReserveInWholeGibibytesAndOneMore)
{
    volumes({"A", "B"});
    const struct
    {
        const char *name;
        int reserve;
        int freeA, freeB; // -2: not checked
        const char *failing; // nullptr: accepted
    } cases[] = {
        {"5000 MB with 4 GiB free", 5000, 4, -2, "A"},
        {"5000 MB with 5 GiB free", 5000, 5, -2, nullptr},
        {"20000 MB with 19 GiB free", 20000, 19, -2, "A"},
        {"20000 MB with 20 GiB free", 20000, 20, -2, nullptr},
        {"statistics that cannot be read", 5000, -1, -2, "A"},
        {"two short disks name the first", 5000, 2, 3, "A"},
        {"the second short", 5000, 9, 3, "B"},
        {"both fine", 5000, 9, 8, nullptr},
    };
    page();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_tap.clear();
        clearNotice();
        {
            QMutexLocker guard(&m_tap.lock);
            m_tap.freeGiB = {{diskPath("A"), c.freeA}, {diskPath("B"), c.freeB}};
        }
        // Taken anew for each case, since accepted cases change the store. The 19 GiB case, for
        // example, must leave disk A as the accepted case before it stored it.
        RecordSettings before;
        Tulmo_Client_GetRecordSettings(&before);
        reserve()->setValue(c.reserve);
        m_page->diskBoxes().value(diskPath("A"))->setChecked(true);
        // One page serves all the cases, so B is also unchecked explicitly; otherwise a check from
        // an earlier case would bring B into the next test.
        m_page->diskBoxes().value(diskPath("B"))->setChecked(c.freeB != -2);
        apply();
        ASSERT_TRUE(runEnded());
        RecordSettings after;
        Tulmo_Client_GetRecordSettings(&after);
        if (c.failing) {
            EXPECT_EQ(notice(), QStringLiteral("disk %1 was not enough free space, the free space must be more than 5GB")
                                    .arg(diskPath(c.failing)));
            // The disk test comes before the first write, so a short disk leaves even the plans
            // unwritten.
            EXPECT_TRUE(m_tap.taken().isEmpty());
            EXPECT_EQ(disksOf(after), disksOf(before));
        } else {
            EXPECT_EQ(notice(), "Success!");
            EXPECT_EQ(after.reserveSpace, c.reserve);
            // The list is compared in order, and A is expected before B whenever both are checked.
            QStringList expected{diskPath("A")};
            if (c.freeB != -2)
                expected << diskPath("B");
            EXPECT_EQ(disksOf(after), expected);
        }
    }
}

TEST_F(RecordSettingsApplyTest, RestoreDefaultOnlyOnYes)
{
    volumes({"A"});
    page();
    {
        QMutexLocker guard(&m_tap.lock);
        // Disk A is checked for applyAll, whose run must pass the disk test. A path missing from
        // the table answers -1 and would stop the run before it stored anything.
        m_tap.freeGiB = {{diskPath("A"), 100}};
    }
    windows()->setCurrentIndex(0);
    // The reserve, the packet time, the stop choice and the checked disk all differ from the
    // defaults, so the checks after the restore cannot pass on values that never changed.
    reserve()->setValue(9000);
    packet()->setValue(15);
    stop()->setChecked(true);
    m_page->diskBoxes().value(diskPath("A"))->setChecked(true);
    applyAll();
    // Drops the writes of applyAll, so that the empty list expected after "No" speaks of the
    // restore button alone.
    m_tap.clear();

    ModalAnswerer::instance().setAnswerText("No");
    button("Restore Default")->click();
    EXPECT_TRUE(ModalAnswerer::instance().takeSeenTexts().join("|").contains("Do you want to delete the record plan?"));
    EXPECT_FALSE(m_page->isRunning());
    EXPECT_TRUE(m_tap.taken().isEmpty());
    // Still enabled by applyAll: the plan survives the "No".
    EXPECT_EQ(stored(5).enabled, 1);

    ModalAnswerer::instance().setAnswerText("Yes");
    // Selects window 1 to show that the restore does not depend on the selection: all 256 plans
    // are written, not just this one.
    windows()->setCurrentIndex(2);
    button("Restore Default")->click();
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(notice(), "Success!");
    EXPECT_EQ(m_tap.taken(), planWrites(0, 255) << kSettingsCall);
    // Samples the first two windows, the last one in the list and the last one in the store.
    for (int n : {0, 1, 24, 255}) {
        SCOPED_TRACE(n);
        const RecordPlanUnit p = stored(n);
        EXPECT_EQ(p.enabled, 0);
        EXPECT_EQ(p.value6, 0);
        EXPECT_EQ(p.start, 0);
        EXPECT_EQ(p.end, 0);
    }
    RecordSettings s;
    ASSERT_GT(Tulmo_Client_GetRecordSettings(&s), 0);
    EXPECT_EQ(s.reserveSpace, 5000);
    EXPECT_EQ(s.packetTime, 60);
    EXPECT_TRUE(s.overwrite);
    EXPECT_TRUE(s.disks.empty());
    // The page shows what was restored.
    EXPECT_FALSE(enable()->isChecked());
    EXPECT_EQ(start()->time(), QTime(0, 0, 0));
    // The stored end is 0, as checked above, yet the page shows the last second of the day, which
    // leaves start and end in an order that Apply accepts.
    EXPECT_EQ(end()->time(), QTime(23, 59, 59));
    EXPECT_EQ(reserve()->value(), 5000);
    EXPECT_EQ(packet()->value(), 60);
    EXPECT_TRUE(overwrite()->isChecked());
    EXPECT_FALSE(m_page->diskBoxes().value(diskPath("A"))->isChecked());
}

// A run stops at its first refused write and shows that error. A refused plan for window 0 is
// reported as window 1 after a single call; refused settings come after 256 plans, so the tap has
// 257. A result of 0 counts as refused too, since only results above 0 mean success.
TEST_F(RecordSettingsApplyTest, ARefusedWriteEndsInItsErrorNotSuccess)
{
    const struct
    {
        const char *name;
        bool restore;
        const char *function;
        int result;
        const char *expected;
        int writes; // calls the tap saw before the run stopped
    } cases[] = {
        {"apply, a plan", false, "Tulmo_Client_SetRecordPlan", -1,
         "The record plan of window 1 was not saved,Invalid Param", 1},
        {"apply, the settings", false, "Tulmo_Client_SetRecordSettings", -4,
         "The storage settings were not saved,Timeout", 257},
        {"restore, a plan", true, "Tulmo_Client_SetRecordPlan", 0,
         "The record plan of window 1 was not saved,Unknow Error", 1},
        {"restore, the settings", true, "Tulmo_Client_SetRecordSettings", -1,
         "The storage settings were not saved,Invalid Param", 257},
    };
    page();
    // Leaves the page with a plan and settings that Apply accepts, so that the cases below reach
    // the store and fail there.
    applyAll();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_tap.clear();
        // Removes the notice of the run before, which could otherwise be mistaken for this one's.
        clearNotice();
        ASSERT_EQ(TulmoTest_FailNext(c.function, c.result), 1);
        if (c.restore) {
            ModalAnswerer::instance().setAnswerText("Yes");
            button("Restore Default")->click();
        } else {
            apply();
        }
        ASSERT_TRUE(runEnded());
        EXPECT_EQ(notice(), c.expected);
        EXPECT_EQ(m_tap.taken().size(), c.writes);
        // A failed run must give the page back just as a successful one does.
        EXPECT_TRUE(m_page->isEnabled());
        EXPECT_FALSE(m_page->overlay()->isVisible());
    }
}

// A show normally sets the list back to "All". Here the worker is held inside its first write, the
// page is hidden and shown, and the index must stay at 5 until the run is over; only then does it
// become 0.
TEST_F(RecordSettingsApplyTest, AShowDuringARunWaitsForItsEnd)
{
    page();
    windows()->setCurrentIndex(5);
    // Must be set before Apply, because the tap reads it on the worker thread without the lock.
    m_tap.holdFirst = true;
    start()->setTime(QTime(3, 0, 0));
    end()->setTime(QTime(4, 0, 0));
    apply();
    // Once this succeeds, the worker is known to stand inside its first write. The limit of 60
    // seconds turns a run that never starts into a failure instead of a hang.
    ASSERT_TRUE(m_tap.entered.tryAcquire(1, 60000));
    leaveAndReturn();
    // Held while the worker has the plans.
    EXPECT_EQ(windows()->currentIndex(), 5);
    EXPECT_FALSE(m_page->isEnabled());
    m_tap.release.release();
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(windows()->currentIndex(), 0) << "the show's refresh came after the run";
    // Index 5 is window 4. The times entered before the show are the ones stored, 3:00 being 10800
    // seconds.
    EXPECT_EQ(stored(4).start, 3 * 3600);
}

TEST_F(RecordSettingsApplyTest, DestroyingThePageWaitsForItsRun)
{
    page();
    m_tap.holdFirst = true;
    enable()->setChecked(true);
    apply();
    ASSERT_TRUE(m_tap.entered.tryAcquire(1, 60000));
    // Atomic because one thread sets it while the other polls it.
    std::atomic<bool> deleting{false};
    // The held write has to be let go by a second thread, since this one will be blocked in the
    // page's destructor until the run ends.
    std::thread releaser([&] {
        while (!deleting)
            std::this_thread::yield();
        m_tap.release.release();
    });
    // Must come before the reset. Otherwise the releaser would go on spinning, and the destructor
    // would wait until the tap's own limit of 60 seconds ran out.
    deleting = true;
    m_page.reset();
    // A std::thread that is still joinable when it is destroyed ends the program, so it is joined
    // before the check.
    releaser.join();
    // Every write of the run was made before the page was gone.
    EXPECT_EQ(m_tap.taken().size(), 257);
}

// Stores one plan and the settings, takes the facade down and up again, and reads them back.
// Nothing kept in the page or the old facade can answer, as both are gone by then.
TEST_F(RecordSettingsApplyTest, TheValuesOutliveTheLibrary)
{
    volumes({"A"});
    page();
    {
        QMutexLocker guard(&m_tap.lock);
        m_tap.freeGiB = {{diskPath("A"), 50}};
    }
    windows()->setCurrentIndex(2);
    enable()->setChecked(true);
    start()->setTime(QTime(6, 30, 0));
    end()->setTime(QTime(18, 15, 0));
    reserve()->setValue(12000);
    packet()->setValue(45);
    overwrite()->setChecked(true);
    m_page->diskBoxes().value(diskPath("A"))->setChecked(true);
    apply();
    ASSERT_TRUE(runEnded());
    ASSERT_EQ(notice(), "Success!");
    m_page.reset();

    // The recorder was made for the old facade, so it goes first. Both fixture members are then
    // renewed, so that they refer to the new instance.
    m_recorder.reset();
    CGlobalLogic::Uninstance();
    m_facade = CGlobalLogic::Instance();
    m_recorder = std::make_unique<tarvik::test::SignalRecorder>(m_facade);

    // Index 2 in the list is window 1. 6:30 is 23400 seconds and 18:15 is 65700.
    const RecordPlanUnit p = stored(1);
    EXPECT_EQ(p.enabled, 1);
    EXPECT_EQ(p.start, 6 * 3600 + 30 * 60);
    EXPECT_EQ(p.end, 18 * 3600 + 15 * 60);
    RecordSettings s;
    ASSERT_GT(Tulmo_Client_GetRecordSettings(&s), 0);
    EXPECT_EQ(s.reserveSpace, 12000);
    EXPECT_EQ(s.packetTime, 45);
    EXPECT_TRUE(s.overwrite);
    EXPECT_EQ(disksOf(s), QStringList{diskPath("A")});
}

TEST_F(RecordSettingsApplyTest, FreeSpaceIsWholeGibibytesForUnprivilegedUsers)
{
    struct statvfs stats;
    const QByteArray here = m_folder.path().toLocal8Bit();
    ASSERT_EQ(statvfs(here.constData(), &stats), 0);
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize. The cast widens
    // the product before the shift by 30 turns bytes into whole GiB: 2621440 blocks of 4096 bytes
    // are 10737418240 bytes, which gives 10.
    const long long expected = (static_cast<unsigned long long>(stats.f_frsize) * stats.f_bavail) >> 30;
    // The function takes a non-const char pointer, so it gets a writable copy and the original
    // path stays as it is.
    QByteArray path = here;
    const int found = CRecordSettings::GetDiskFreeSpace(path.data());
    // Other writers may change the free space between the two looks by a little.
    EXPECT_NEAR(found, expected, 1);
    QByteArray missing = m_folder.filePath("no/such/volume/").toLocal8Bit();
    // -1 stands for statistics that cannot be read, which keeps it apart from a full disk's 0.
    EXPECT_EQ(CRecordSettings::GetDiskFreeSpace(missing.data()), -1);
}

} // namespace
