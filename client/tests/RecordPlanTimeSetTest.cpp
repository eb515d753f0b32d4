// The record plan's Time Set tab over the real client store: the planned channels, the change
// question, copy targets, Save and Default on the worker, and refused stores.
#include <QCheckBox>
#include <QComboBox>
#include <QTimeEdit>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <cstring>

#include "ModalAnswerer.h"
#include "core/CMainIni.h"
#include "client/CRecordPlanPeriodWidget.h"
#include "client/CRecordPlanTimWeekDayWidget.h"
#include "client/CRecordPlanTimeSetWidget.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "widgets/CCheckCombox.h"
#include "widgets/FancyMessageBox.h"

namespace {

using tarvik::test::ModalAnswerer;
using tarvik::test::waitFor;

// Runs the tab against the client store: a test plans channels, opens the tab, edits days through
// the period editor and presses buttons, then compares the stored weeks with what the tab shows.
// Saving happens on a worker, so results are read only after the run has ended. Modal questions
// and the period editor are answered by a shared answerer, and the outcome is read from a shared
// message box. Both outlive a test, which is why their state is reset around each one.
struct Planned
{
    long device;
    int channel;
    const char *deviceName;
    const char *channelName;
};
// Device ids and channels differ in all three, so a week stored under the wrong key cannot pass
// for the right one.
const Planned kHall{11, 0, "Hall", "CAM01"};
const Planned kYard{12, 1, "Yard", "CAM02"};
const Planned kGate{13, 3, "Gate", "CAM04"};

class RecordPlanTimeSetTest : public tarvik::test::FacadeTest
{
protected:
    void SetUp() override
    {
        CMainIni::_bInit = false;
        FacadeTest::SetUp();
        ASSERT_TRUE(loginAdmin());
        // The message box is one shared instance, so an old text could otherwise be taken for this
        // test's notice.
        FancyMessageBox::Instance()->setText(QString());
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT skips its own cleanup, so the handler, the answer
        // and the seen texts are reset here.
        ModalAnswerer::instance().setDialogHandler(nullptr);
        ModalAnswerer::instance().resetAnswer();
        ModalAnswerer::instance().takeSeenTexts();
        TulmoTest_FailNext(nullptr, 0);
        // Destroys the tab while the base fixture is still up. As a plain member it would live on
        // until after the base teardown.
        m_tab.reset();
        FancyMessageBox::Instance()->setText(QString());
        FacadeTest::TearDown();
        CMainIni::_bInit = false;
    }

    // Adds one record per channel, with slots counted from 1. It has to run before tab(), because
    // the tests never ask an open tab to reload. The ASSERT leaves only this helper, not the test
    // that called it.
    static void plan(const QList<Planned> &channels)
    {
        long slot = 1;
        for (const Planned &p : channels) {
            tagTulmo_RecordPlanDevice record;
            std::memset(&record, 0, sizeof record);
            record.slot = slot++;
            record.deviceId = p.device;
            std::strcpy(record.deviceName, p.deviceName);
            std::strcpy(record.address, "127.0.0.1");
            record.channel = p.channel;
            std::strcpy(record.channelName, p.channelName);
            ASSERT_GT(Tulmo_Client_AddRecordPlanDevice(record), 0);
        }
    }
    // Built on request and not in SetUp, so that a test can plan its channels first. A second call
    // replaces the earlier tab.
    CRecordPlanTimeSetWidget *tab()
    {
        m_tab = std::make_unique<CRecordPlanTimeSetWidget>();
        m_tab->resize(900, 560);
        m_tab->show();
        return m_tab.get();
    }
    QComboBox *channels() const { return m_tab->findChild<QComboBox *>("comboBoxRecordChannel"); }
    QStringList targets() const
    {
        QStringList texts;
        for (int i = 0; i < m_tab->copyTargets()->count(); ++i)
            texts << m_tab->copyTargets()->itemText(i);
        return texts;
    }
    // Ticks by row, the way the combo box addresses its entries. A target that is not offered
    // gives row -1 and is reported instead of being passed on.
    void tick(const QString &target) const
    {
        const int row = m_tab->copyTargets()->findText(target);
        ASSERT_GE(row, 0) << qPrintable(target);
        m_tab->copyTargets()->onSetCheckedState(row, true);
    }
    // Clicks the first button with exactly this text and stops there. A missing button fails the
    // test, since otherwise a press that did nothing would go unnoticed.
    void press(const QString &text) const
    {
        for (QToolButton *b : m_tab->findChildren<QToolButton *>()) {
            if (b->text() == text) {
                b->click();
                return;
            }
        }
        ADD_FAILURE() << qPrintable(text);
    }
    // A stopped thread alone is not the end of a run: the tab is disabled while saving and must be
    // enabled again before its state is read.
    bool runEnded() const
    {
        return waitFor([this] { return !m_tab->isRunning() && m_tab->isEnabled(); }, 60000);
    }
    // Edits a day in the period editor as an operator would: row 1 set and OK.
    void editDay(int day, int kinds, const QTime &start, const QTime &end)
    {
        // Installed before the click and removed right after it, so the editor has to be answered
        // while the click is still being handled. Any window other than the editor returns false
        // and is left to the answerer.
        ModalAnswerer::instance().setDialogHandler([=](QWidget *w) {
            auto *dialog = qobject_cast<CRecordPlanPeriodWidget *>(w);
            if (!dialog)
                return false;
            // The kinds are bits: 4 normal, 2 motion, 1 alarm. A value of 6 ticks the first two
            // boxes and clears the third.
            dialog->findChild<QCheckBox *>("checkBoxNormal_1")->setChecked(kinds & 4);
            dialog->findChild<QCheckBox *>("checkBoxMontion_1")->setChecked(kinds & 2);
            dialog->findChild<QCheckBox *>("checkBoxAlarm_1")->setChecked(kinds & 1);
            dialog->findChild<QTimeEdit *>("timeEditStartTime_1")->setTime(start);
            dialog->findChild<QTimeEdit *>("timeEditEndTime_1")->setTime(end);
            dialog->onBtnOK();
            return true;
        });
        m_tab->findChild<QToolButton *>(QStringLiteral("periodSet%1").arg(day))->click();
        ModalAnswerer::instance().setDialogHandler(nullptr);
    }
    // Zeroes the week before the lookup, so a channel without a stored week cannot show values
    // from an earlier call. Only a positive result counts as found.
    static bool storedWeek(const Planned &p, tagTulmo_RecordPlanTime *week)
    {
        std::memset(week, 0, sizeof *week);
        return Tulmo_Client_GetRecordPlanTimeByIDandChannel(week, p.device, p.channel) > 0;
    }
    static QString nameOf(const Planned &p) { return QStringLiteral("%1:%2").arg(p.deviceName, p.channelName); }
    static QString notice() { return FancyMessageBox::Instance()->text(); }

    std::unique_ptr<CRecordPlanTimeSetWidget> m_tab;
};

TEST_F(RecordPlanTimeSetTest, ThePlannedChannelsAndTheirCopyTargets)
{
    plan({kHall, kYard, kGate});
    tab();
    ASSERT_EQ(channels()->count(), 3);
    EXPECT_EQ(channels()->itemText(0), "Hall:CAM01");
    EXPECT_EQ(channels()->itemData(0).toString(), "11:0");
    EXPECT_EQ(channels()->itemData(2).toString(), "13:3");
    const QStringList all{"All", nameOf(kHall), nameOf(kYard), nameOf(kGate)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The first channel is current from the start, so the first pass checks the list as it was
        // built.
        channels()->setCurrentIndex(i);
        QStringList expected = all;
        // "All" occupies row 0, so channel i sits at i + 1: with Yard shown, i is 1 and row 2
        // goes.
        expected.removeAt(i + 1);
        EXPECT_EQ(targets(), expected) << "never the shown channel";
        EXPECT_EQ(m_tab->workingWeek().deviceId, i == 0 ? 11 : i == 1 ? 12 : 13);
    }
    EXPECT_EQ(m_tab->copyTargets()->itemData(0).toString(), "-100:-100:0");
}

TEST_F(RecordPlanTimeSetTest, LeavingEditsAsksAndYesStoresTheWeekLeft)
{
    plan({kHall, kYard});
    tab();
    editDay(2, 6, QTime(1, 0), QTime(2, 0));
    ASSERT_TRUE(m_tab->isHasChanged());
    EXPECT_EQ(m_tab->dayBar(2)->week().days[2].periods[0].kinds, 6) << "the bars show the edit";

    // The answer has to be set first, because the question comes up inside setCurrentIndex.
    ModalAnswerer::instance().setAnswerText("No");
    channels()->setCurrentIndex(1);
    EXPECT_EQ(ModalAnswerer::instance().takeSeenTexts().join("|").count("Time config has changed!Whether to save?"), 1);
    tagTulmo_RecordPlanTime week;
    EXPECT_FALSE(storedWeek(kHall, &week)) << "No drops the edits";
    EXPECT_EQ(m_tab->workingWeek().deviceId, kYard.device);
    EXPECT_FALSE(m_tab->isHasChanged());

    // Unchanged: no question.
    channels()->setCurrentIndex(0);
    EXPECT_TRUE(ModalAnswerer::instance().takeSeenTexts().isEmpty());

    // The start lies after the end, a span across midnight. It must be stored as entered, 18 *
    // 3600 = 64800 and 6 * 3600 = 21600, neither swapped nor split.
    editDay(5, 1, QTime(18, 0), QTime(6, 0));
    ModalAnswerer::instance().setAnswerText("Yes");
    channels()->setCurrentIndex(1);
    EXPECT_FALSE(ModalAnswerer::instance().takeSeenTexts().isEmpty());
    // Checked before waiting for the run: the working week already belongs to Yard, so the store
    // must use the week that was left and not the one now shown.
    EXPECT_EQ(m_tab->workingWeek().deviceId, kYard.device) << "the next channel loads meanwhile";
    ASSERT_TRUE(runEnded());
    ASSERT_TRUE(storedWeek(kHall, &week));
    EXPECT_EQ(week.deviceId, kHall.device);
    EXPECT_EQ(week.days[5].periods[0].kinds, 1);
    EXPECT_EQ(week.days[5].periods[0].start, 64800);
    EXPECT_EQ(week.days[5].periods[0].end, 21600);
    EXPECT_EQ(notice(), "Save Success");
}

TEST_F(RecordPlanTimeSetTest, SaveStoresTheWeekAndItsCopiesOffTheInterfaceThread)
{
    plan({kHall, kYard, kGate});
    tab();
    editDay(0, 4, QTime(8, 0), QTime(17, 30));
    tick(nameOf(kYard));
    tick(nameOf(kGate));
    QThread *storedOn = nullptr;
    // A direct connection runs the lambda on the emitting thread. A queued one would run on the
    // tab's thread and hide where the store took place.
    QObject::connect(m_tab.get(), &CRecordPlanTimeSetWidget::SaveSucess, m_tab.get(),
            [&storedOn] { storedOn = QThread::currentThread(); }, Qt::DirectConnection);
    press("Save");
    // Disabled as soon as the click returns, which keeps edits and a second Save out while the
    // worker runs.
    EXPECT_FALSE(m_tab->isEnabled());
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(notice(), "Save Success");
    // A signal that never came would leave null, which also differs from the interface thread and
    // would pass the next check.
    EXPECT_NE(storedOn, nullptr);
    EXPECT_NE(storedOn, qApp->thread());
    for (const Planned &p : {kHall, kYard, kGate}) {
        SCOPED_TRACE(p.deviceName);
        tagTulmo_RecordPlanTime week;
        ASSERT_TRUE(storedWeek(p, &week));
        // Each copy carries its own target's device and channel, and only the periods are shared.
        EXPECT_EQ(week.deviceId, p.device);
        EXPECT_EQ(week.channel, p.channel);
        EXPECT_EQ(week.days[0].periods[0].kinds, 4);
        EXPECT_EQ(week.days[0].periods[0].start, 8 * 3600);
        EXPECT_EQ(week.days[0].periods[0].end, 17 * 3600 + 1800);
    }
    EXPECT_FALSE(m_tab->isHasChanged());
    EXPECT_EQ(m_tab->workingWeek().deviceId, kHall.device) << "the shown week keeps its own channel";
}

TEST_F(RecordPlanTimeSetTest, DefaultGivesEveryDayOneNormalBlock)
{
    plan({kHall});
    tab();
    // Kinds 3 lack the normal bit, so Default has to overwrite this day and cannot pass by merging
    // with it.
    editDay(3, 3, QTime(1, 0), QTime(2, 0));
    press("Default");
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(notice(), "Default Success");
    tagTulmo_RecordPlanTime week;
    // Save was never pressed: Default stores the week by itself.
    ASSERT_TRUE(storedWeek(kHall, &week));
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(d);
        const tagTulmo_RecordPlanTime &shown = m_tab->dayBar(d)->week();
        for (int p = 0; p < 6; ++p) {
            // The stored week and the one on the bar must agree. Only period 0 has a kind, yet all
            // six span 0 to 86399, the last second of the day.
            for (const tagTulmo_RecordPlanTime *w : {static_cast<const tagTulmo_RecordPlanTime *>(&week), &shown}) {
                EXPECT_EQ(w->days[d].periods[p].kinds, p == 0 ? 4 : 0);
                EXPECT_EQ(w->days[d].periods[p].start, 0);
                EXPECT_EQ(w->days[d].periods[p].end, 86399);
            }
        }
    }
    EXPECT_FALSE(m_tab->isHasChanged());
}

TEST_F(RecordPlanTimeSetTest, ARefusedStoreNamesItsChannelAndKeepsTheQuestion)
{
    // Our store refuses a week for channel -1: a real refusal of the copy target's store.
    const Planned broken{14, -1, "Dock", "CAM??"};
    // A refusal does not end the run. In the first case Hall's own store fails and Yard is still
    // stored; in the second Hall and Yard are stored and only the last target fails.
    const struct
    {
        const char *name;
        bool failOwn; // through the test switch, on the first store of the run
        QList<Planned> targets;
        QString expected;
        QList<Planned> stored;
    } cases[] = {
        {"the shown channel's store", true, {kYard}, "The week of Hall:CAM01 was not stored", {kYard}},
        {"the last copy target's store", false, {kYard, broken}, "The week of Dock:CAM?? was not stored",
         {kHall, kYard}},
    };
    plan({kHall, kYard, broken});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Yard is stored in both cases, so a week left from the first would make the second pass
        // without storing anything.
        for (const Planned &p : {kHall, kYard})
            Tulmo_Client_RemoveRecordPlanTime(p.device, p.channel);
        FancyMessageBox::Instance()->setText(QString());
        tab();
        editDay(1, 4, QTime(9, 0), QTime(10, 0));
        for (const Planned &t : c.targets)
            tick(nameOf(t));
        // Armed only now, right before Save, so that the shown channel's store is the call that
        // meets it.
        if (c.failOwn)
            ASSERT_EQ(TulmoTest_FailNext("Tulmo_Client_AddRecordPlanTime", -1), 1);
        press("Save");
        ASSERT_TRUE(runEnded());
        EXPECT_EQ(notice(), c.expected);
        // Holds in the second case too, where the shown channel's own week was stored and just a
        // copy was refused.
        EXPECT_TRUE(m_tab->isHasChanged()) << "the saved week stays as it was";
        for (const Planned &p : c.stored) {
            tagTulmo_RecordPlanTime week;
            EXPECT_TRUE(storedWeek(p, &week)) << p.deviceName;
        }
        // "No" leaves without starting another run, so the tab can be destroyed straight away.
        ModalAnswerer::instance().setAnswerText("No");
        channels()->setCurrentIndex(1);
        EXPECT_FALSE(ModalAnswerer::instance().takeSeenTexts().isEmpty()) << "the question comes again";
        m_tab.reset();
    }
}

TEST_F(RecordPlanTimeSetTest, WithNoPlannedChannelNothingIsStored)
{
    tab();
    EXPECT_EQ(channels()->count(), 0);
    // With nothing to copy to, even the "All" entry is absent.
    EXPECT_EQ(m_tab->copyTargets()->count(), 0);
    for (const char *button : {"Save", "Default"}) {
        SCOPED_TRACE(button);
        FancyMessageBox::Instance()->setText(QString());
        press(button);
        ASSERT_TRUE(runEnded());
        // There is no channel to name, so the notice comes without one.
        EXPECT_EQ(notice(), "The week was not stored");
        tagTulmo_RecordPlanTime week;
        std::memset(&week, 0, sizeof week);
        // Device 0 and channel 0 are the key a zeroed week would carry, so a stray store would
        // turn up here.
        EXPECT_EQ(Tulmo_Client_GetRecordPlanTimeByIDandChannel(&week, 0, 0), 0);
    }
}

} // namespace
