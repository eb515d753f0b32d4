// The alarm output page: the mode rules of the outputs and of the "All" column, what a save
// writes, which device's modes show, and the outputs of a simulated recorder read back.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "AlarmPageFixture.h"
#include "devconfig/alarms/CAlarmOutputConfig.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CAlarmOutputConfig.h"

using tarvik::test::AlarmPageTest;
using tarvik::test::Devsim;
using tarvik::test::SaveWatch;
using tarvik::test::waitFor;

namespace {

// Checks the alarm output page along two routes. Two of the tests build a page on its own, let
// load() fill its record and report the answer, and then click radios or save. The other three
// start simulated devices with chosen profiles and reach the page through the frame. Both routes
// read the result from the widgets, found by object name, and from record bytes, found by offset.
// Outputs count from 1 in the widget names but from 0 in the record.
constexpr int kAlarmOutButton = 28;
constexpr int kType = 51;
constexpr int kNone = -1;       // no radio of the output checked
constexpr int A = CAlarmOutputConfig::Auto, M = CAlarmOutputConfig::Manual, C = CAlarmOutputConfig::Closed;

// An entry takes 8 bytes: the mode at field 0 and the state at field 4. So output 2 with field 4
// reads 8 * 2 + 4 = 20 bytes behind the start of alarmOut. The record must be long enough for the
// entry, as nothing is checked here.
int entryValue(const QByteArray &record, int output, int field)
{
    int value = 0;
    std::memcpy(&value, record.constData() + offsetof(ALARM_OUT_CONFIG_INFO, alarmOut) + 8 * output + field, 4);
    return value;
}

// Output 0 is the "All" column and 1 upwards are the outputs. The name takes mode + 1, so mode 0
// of output 3 is radioButton3_1. findChild gives null for a name that does not exist, and the
// callers use the result unchecked.
QRadioButton *radio(CAlarmOutputConfig &page, int output, int mode)
{
    return page.findChild<QRadioButton *>(QStringLiteral("radioButton%1_%2").arg(output).arg(mode + 1));
}

// The mode each output's radios show.
QVector<int> shownModes(CAlarmOutputConfig &page)
{
    // Covers every output the page has room for, also the hidden ones, so a mode left checked on a
    // hidden output shows up in the comparison.
    QVector<int> modes;
    for (int k = 1; k <= CAlarmOutputConfig::Outputs; ++k) {
        int shown = kNone;
        for (int mode : {A, M, C}) {
            if (radio(page, k, mode)->isChecked())
                shown = mode;
        }
        modes << shown;
    }
    return modes;
}

// The order Auto, Manual, Closed is the one the expected vectors use.
QVector<bool> allChecked(CAlarmOutputConfig &page)
{
    return {radio(page, 0, A)->isChecked(), radio(page, 0, M)->isChecked(), radio(page, 0, C)->isChecked()};
}

} // namespace

class AlarmOutputPageTest : public AlarmPageTest
{
protected:
    // A standalone page filled from a record the test writes, every state set.
    static void load(CAlarmOutputConfig &page, int count, const QVector<int> &modes, int deviceOutputs)
    {
        // _commonInfo is static and so shared by all pages. It is set anew on each load, and
        // before the answer comes in, because the page takes the device's number of outputs from
        // it and not from the record.
        CConfigPageBase::_commonInfo.lDeviceID = 5;
        CConfigPageBase::_commonInfo.nChannel = -1;
        CConfigPageBase::_commonInfo.nAlarmOutNum = deviceOutputs;
        // A reference into the page's own record: what is written here needs no further hand-over.
        ALARM_OUT_CONFIG_INFO &r = *page.record();
        std::memset(&r, 0, sizeof r);
        r.alarmOutputs = count;
        // Entries without a given mode become Auto. State 1 goes into all 64, so that a save that
        // clears states can be told from one that leaves an entry alone.
        for (int i = 0; i < 64; ++i) {
            const int mode = i < modes.size() ? modes[i] : A;
            const int state = 1;
            std::memcpy(r.alarmOut + 8 * i, &mode, 4);
            std::memcpy(r.alarmOut + 8 * i + 4, &state, 4);
        }
        // Disabled first, so that a page found enabled afterwards was enabled by the answer below,
        // whose device and channel match those in _commonInfo.
        page.setEnabled(false);
        page.onUpdateConfig(kType, 5, -1, nullptr, 1);
    }
};

TEST_F(AlarmOutputPageTest, ModeRules)
{
    struct Case
    {
        const char *name;
        int count;
        // What the device reports, as against count, which stands in the record; the last case
        // lets the two differ.
        int deviceOutputs;
        QVector<int> modes;
        // Runs after the load and before the checks and the save.
        std::function<void(CAlarmOutputConfig &)> act;
        QVector<int> shown;           // outputs 1 to 8
        QVector<bool> all;            // Auto, Manual, Closed
        QVector<int> saved;           // the modes sent for outputs 1 to count
    };
    // A radio of the "All" column is checked only while all outputs up to count share its mode.
    // Clicking one that is already checked is the exception: it ends up unchecked and the outputs
    // keep their modes.
    const Case cases[] = {
        {"four outputs as loaded", 4, 4, {A, A, M, C}, [](CAlarmOutputConfig &) {},
         {A, A, M, C, kNone, kNone, kNone, kNone}, {false, false, false}, {A, A, M, C}},
        {"outputs 1 and 2 made Manual: not all share it", 4, 4, {A, A, M, C},
         [](CAlarmOutputConfig &p) {
             // Output 3 is Manual already, but output 4 stays Closed, so no "All" radio may be
             // checked.
             radio(p, 1, M)->click();
             radio(p, 2, M)->click();
         },
         {M, M, M, C, kNone, kNone, kNone, kNone}, {false, false, false}, {M, M, M, C}},
        {"and output 4 too: all Manual", 4, 4, {A, A, M, C},
         [](CAlarmOutputConfig &p) {
             // Output 3 needs no click, it was loaded as Manual.
             for (int k : {1, 2, 4})
                 radio(p, k, M)->click();
         },
         {M, M, M, M, kNone, kNone, kNone, kNone}, {false, true, false}, {M, M, M, M}},
        {"All Closed with three outputs", 3, 3, {A, M, A},
         [](CAlarmOutputConfig &p) { radio(p, 0, C)->click(); },
         {C, C, C, kNone, kNone, kNone, kNone, kNone}, {false, false, true}, {C, C, C}},
        {"All Closed after All Auto", 3, 3, {A, A, A},
         [](CAlarmOutputConfig &p) { radio(p, 0, C)->click(); },
         {C, C, C, kNone, kNone, kNone, kNone, kNone}, {false, false, true}, {C, C, C}},
        {"the checked All Auto clicked again", 4, 4, {A, A, A, A},
         [](CAlarmOutputConfig &p) { radio(p, 0, A)->click(); },
         {A, A, A, A, kNone, kNone, kNone, kNone}, {false, false, false}, {A, A, A, A}},
        {"one output of a device of two", 1, 2, {M}, [](CAlarmOutputConfig &) {},
         {M, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, {false, true, false}, {M}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CAlarmOutputConfig page;
        load(page, c.count, c.modes, c.deviceOutputs);
        EXPECT_TRUE(page.isEnabled());
        c.act(page);
        EXPECT_EQ(shownModes(page), c.shown);
        EXPECT_EQ(allChecked(page), c.all);
        // Every entry was loaded with state 1, yet a box past the count must stay unchecked. The
        // boxes are disabled because they only show a state.
        for (int k = 1; k <= CAlarmOutputConfig::Outputs; ++k) {
            EXPECT_EQ(radio(page, k, A)->isHidden(), k > c.count) << "output " << k;
            EXPECT_EQ(page.findChild<QCheckBox *>(QStringLiteral("checkBox%1").arg(k))->isChecked(), k <= c.count);
            EXPECT_FALSE(page.findChild<QCheckBox *>(QStringLiteral("checkBox%1").arg(k))->isEnabled());
        }
        // Connected after the clicks, so it would miss a save sent by a click and counts just the
        // one below.
        SaveWatch sent(&page);
        page.onSaveConfig();
        ASSERT_EQ(sent.count, 1);
        // A save puts the modes and the zeroed states into the page's own record, which is why
        // they can be read from there.
        const QByteArray record = bytesOf(*page.record());
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(entryValue(record, i, 0), c.saved[i]) << "output " << i + 1;
            EXPECT_EQ(entryValue(record, i, 4), 0) << "states always go as 0";
        }
        // Index c.count is the first entry behind the shown ones; with 4 outputs it is output 5,
        // which still has the state 1 from load().
        EXPECT_EQ(entryValue(record, c.count, 4), 1) << "entries past the count go as read";
    }
}

// The record says one output in both rounds, so only the device's number of outputs can make the
// column appear.
TEST_F(AlarmOutputPageTest, TheAllColumnShowsForADeviceOfMoreThanOneOutput)
{
    for (int deviceOutputs : {1, 2}) {
        SCOPED_TRACE(deviceOutputs);
        CAlarmOutputConfig page;
        load(page, 1, {A}, deviceOutputs);
        // isHidden() and not isVisible(), since the page itself is never shown and no child of it
        // would count as visible.
        EXPECT_EQ(!page.form()->labelAll->isHidden(), deviceOutputs > 1);
        EXPECT_EQ(!radio(page, 0, M)->isHidden(), deviceOutputs > 1);
        EXPECT_FALSE(page.form()->label->isHidden());
        EXPECT_TRUE(page.form()->label_2->isHidden());
    }
}

TEST_F(AlarmOutputPageTest, ACountOutsideOneToEightStaysUnderTheOverlay)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    Devsim::Profile none = Devsim::Profile::recorder(2, 0, 1, 2);
    // 0 and 9 lie directly beside the accepted range of 1 to 8.
    none.alarmOutputs = 0;
    Devsim::Profile nine = Devsim::Profile::recorder(2, 0, 2, 2);
    nine.alarmOutputs = 9;
    options.profiles = {{1, none}, {2, nine}};
    startDevsim(options);
    for (int device : {0, 1}) {
        SCOPED_TRACE(device);
        // showFunction goes past the home panel, which may offer no button for such a device.
        // m_devices counts from 0 and the profiles from 1.
        auto *page = showFunction<CAlarmOutputConfig>(m_devices[device], -1, kAlarmOutButton);
        ASSERT_NE(page, nullptr);
        // The count has arrived, so the page is disabled because of its value and not because an
        // answer is still due.
        EXPECT_EQ(page->record()->alarmOutputs, device == 0 ? 0 : 9);
        EXPECT_FALSE(page->isEnabled());
        // isEnabled() would be false for any child of a disabled page; isEnabledTo(page) leaves
        // the page's own state out.
        EXPECT_TRUE(page->form()->toolButtonCancel->isEnabledTo(page)) << "the way out stays";
    }
}

TEST_F(AlarmOutputPageTest, OnlyTheShownDevicesModesCountAndAnUnknownModeGoesBack)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 3;
    // The number of outputs follows from the length of the list, and each mode goes to the start
    // of its 8-byte entry.
    const auto outputs = [](int self, const QVector<int> &modes) {
        Devsim::Profile p = Devsim::Profile::recorder(2, 0, self, 3);
        p.alarmOutputs = modes.size();
        for (int k = 0; k < modes.size(); ++k)
            p.setInt(kType, -1, int(offsetof(ALARM_OUT_CONFIG_INFO, alarmOut)) + 8 * k, modes[k]);
        return p;
    };
    options.profiles = {{1, outputs(1, {M, A, C, C, C, C, C, C})}, {2, outputs(2, {A, A})}, {3, outputs(3, {5, A, A, A})}};
    startDevsim(options);

    auto *page = openPage<CAlarmOutputConfig>(m_devices[0], -1, kAlarmOutButton);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shownModes(*page), QVector<int>({M, A, C, C, C, C, C, C}));
    // Outputs 3 to 8 were Closed on the device shown before. This one has two outputs, both Auto,
    // so "All" must show Auto.
    page = openPage<CAlarmOutputConfig>(m_devices[1], -1, kAlarmOutButton);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(allChecked(*page), QVector<bool>({true, false, false})) << "the hidden outputs do not count";

    // Back to the first device, so that output 1 shows Manual right before the unknown mode 5
    // arrives. Coming from the second device, a leftover would be Auto.
    openPage<CAlarmOutputConfig>(m_devices[0], -1, kAlarmOutButton);
    page = openPage<CAlarmOutputConfig>(m_devices[2], -1, kAlarmOutButton);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shownModes(*page).mid(0, 4), QVector<int>({kNone, A, A, A})) << "not the Manual of the device before";
    EXPECT_EQ(allChecked(*page), QVector<bool>({false, false, false}));
    EXPECT_TRUE(applyAndWait(page->form()->toolButtonApply).endsWith(QStringLiteral("Save Config Success")));
    // Output 1 has no radio checked, so the save must return the 5 it read and not put a known
    // mode in its place.
    EXPECT_EQ(entryValue(deviceRecord(m_devices[2], kType, -1), 0, 0), 5);

    // Once the operator picks a mode, that one replaces the 5.
    radio(*page, 1, C)->click();
    applyAndWait(page->form()->toolButtonApply);
    EXPECT_EQ(entryValue(deviceRecord(m_devices[2], kType, -1), 0, 0), C);
}

TEST_F(AlarmOutputPageTest, SavedModesAndTheStatesTheyBringAreReadBack)
{
    Devsim::Profile dvr = Devsim::Profile::recorder(2, 0, 1, 1);
    dvr.alarmOutputs = 4;
    startOne(dvr);
    const long device = m_devices[0];
    auto *page = openPage<CAlarmOutputConfig>(device, -1, kAlarmOutButton);
    ASSERT_NE(page, nullptr);
    // Captures the variable page by reference, so after the page is opened again it reads the new
    // pointer.
    const auto states = [&] {
        QVector<bool> on;
        for (int k = 1; k <= 4; ++k)
            on << page->findChild<QCheckBox *>(QStringLiteral("checkBox%1").arg(k))->isChecked();
        return on;
    };
    EXPECT_EQ(shownModes(*page).mid(0, 4), QVector<int>({A, M, C, A}));
    // Without an alarm only the Manual output is on; Auto and Closed are off.
    EXPECT_EQ(states(), QVector<bool>({false, true, false, false}));

    // An alarm switches the Auto outputs on (a video loss starts with status 0).
    ASSERT_TRUE(m_devsim->control(QStringLiteral("alarm 1 0 0 0")).startsWith(QStringLiteral("OK")));
    // Opened again to fetch the record with the new states. Outputs 1 and 4 are Auto and now on, 2
    // stays on as Manual, 3 stays off as Closed.
    page = openPage<CAlarmOutputConfig>(device, -1, kAlarmOutButton);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(states(), QVector<bool>({true, true, false, true}));

    // Takes a copy of the bytes during the signal, to hold what was sent against what the device
    // stores.
    QByteArray sent;
    QObject::connect(page, &CConfigPageBase::saveConfig, page,
                     [&](int, char *buffer, int length) { sent = QByteArray(buffer, length); });
    radio(*page, 1, C)->click();
    radio(*page, 3, M)->click();
    EXPECT_TRUE(applyAndWait(page->form()->toolButtonApply).endsWith(QStringLiteral("Save Config Success")));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(entryValue(sent, i, 4), 0) << "the page sends no state";
    const QByteArray stored = deviceRecord(device, kType, -1);
    const int modes[] = {C, M, M, A};
    // The device works the states out from the modes: Closed is off, Manual is on, and output 4 is
    // still on as Auto under the alarm. None of the ones can come from the page, which sent zeros.
    const int on[] = {0, 1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(entryValue(stored, i, 0), modes[i]) << "output " << i + 1;
        EXPECT_EQ(entryValue(stored, i, 4), on[i]) << "output " << i + 1;
    }
}
