// The PTZ page: only the bound channel's two lines and the power-on state change, and a stored
// value that no item shows goes back as the device sent it.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "facade/tests/FacadeFixture.h"
#include "devconfig/system/CPTZConfig.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CPTZConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::waitFor;

namespace {

// Position handed to openPage by the tests that go through the panel. The tests that build a
// CPTZConfig themselves never use it.
constexpr int kPtzButton = 19;
constexpr int kLineSize = int(sizeof(Tulmo_SerialLine));
// Byte offset of channel 1's entry: the start of the array plus one whole line. Tests use it both
// to plant values in a device profile and to mark the bytes a save may change, so it must match
// the channel passed to openPage.
constexpr int kPtzLine1 = int(offsetof(PTZ_CONFIG_INFO, ptzLines)) + kLineSize;
constexpr int kRs485Line1 = int(offsetof(PTZ_CONFIG_INFO, rs485Lines)) + kLineSize;
// Start of the half-open byte range that holds the power-on state. It ends after the four bytes of
// powerOffNumber, and a change anywhere between the two counts as allowed, so the range depends on
// the field order in PTZ_CONFIG_INFO.
constexpr int kPowerOnFields = int(offsetof(PTZ_CONFIG_INFO, powerOnEnabled));
constexpr int kPowerOnFieldsEnd = int(offsetof(PTZ_CONFIG_INFO, powerOffNumber)) + 4;

const PTZ_CONFIG_INFO &ptz(const QByteArray &record)
{
    // The reference points into the array's own buffer. The array must hold a full record, outlive
    // the reference and stay unmodified while it is in use.
    return *reinterpret_cast<const PTZ_CONFIG_INFO *>(record.constData());
}

// `after` with the given ranges taken from `before`: equal to `before` when nothing else changed.
QByteArray outside(const QByteArray &after, const QByteArray &before, const QVector<QPair<int, int>> &ranges)
{
    // Starts from the old record and copies in only the listed ranges of the new one. The result
    // therefore equals `after` exactly when every difference lies inside those ranges; one changed
    // byte elsewhere keeps its old value here and breaks the comparison.
    QByteArray merged = before;
    // Ranges are half-open, start to end. Each replacement has the length of what it replaces, so
    // the offsets of later ranges stay valid.
    for (const auto &range : ranges)
        merged.replace(range.first, range.second - range.first, after.mid(range.first, range.second - range.first));
    return merged;
}

// A device record as devsim builds it: three protocols, every line PELCOD 9600 8N1, power-on supported.
void typical(PTZ_CONFIG_INFO &r)
{
    // Everything not set below stays zero: parity 0 shows as None, no power-on state is selected
    // and powerOnEnabled is off.
    std::memset(&r, 0, sizeof r);
    r.powerOnSupported = 1;
    // 1 and 21 are the first entries of their lists, and also the numbers a save writes back for a
    // state that is not selected.
    r.tourNumber = r.presetNumber = 1;
    r.powerOffNumber = 21;
    const char *protocols[] = {"NONE", "PELCOD", "PELCOP"};
    r.ptzProtocolCount = r.rs485ProtocolCount = 3;
    for (int i = 0; i < 3; ++i) {
        std::strcpy(r.ptzProtocols[i], protocols[i]);
        std::strcpy(r.rs485Protocols[i], protocols[i]);
    }
    for (int c = 0; c < 64; ++c) {
        for (Tulmo_SerialLine *line : {&r.ptzLines[c], &r.rs485Lines[c]}) {
            std::strcpy(line->protocol, "PELCOD");
            // Entries count from 1, so each channel has its own address and a page reading the
            // wrong entry shows up: channel 1 must show 2.
            line->address = c + 1;
            line->dataBits = 8;
            line->stopBits = 1;
            line->baudRate = 9600;
        }
    }
}

QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class PtzPageTest : public ConfigTest
{
protected:
    void startWith(const Devsim::Profile &profile)
    {
        // The profile is passed in with the start options, so it must be complete before this
        // call; later edits to the caller's object do not count.
        Devsim::Options options = Devsim::withoutVideo();
        options.channels = 4;
        options.profiles.insert(1, profile);
        startDevsim(options);
    }

    // A standalone page filled from a record the test writes.
    void load(CPTZConfig &page, int channel, const std::function<void(PTZ_CONFIG_INFO &)> &edit)
    {
        // The binding is static state shared by all pages, so it is set before the update below,
        // which is called with the same device and channel.
        CConfigPageBase::_commonInfo.lDeviceID = 5;
        CConfigPageBase::_commonInfo.nChannel = channel;
        // Defaults come first, so each test's edit names only what differs from them.
        typical(*page.record());
        edit(*page.record());
        // Fills the widgets from the record just written. Edits made to the record after this call
        // do not show until the next load.
        page.onUpdateConfig(44, 5, channel, nullptr, 1);
    }
};

TEST_F(PtzPageTest, SavesOnlyTheBoundChannelsLinesAndThePowerOnState)
{
    startDevsim(1, 4);
    const long device = m_devices[0];
    // The baseline is read before the page opens, so a write caused by merely opening it would
    // also show in the comparison.
    const QByteArray before = deviceRecord(device, 44, -1);
    CPTZConfig *page = openPage<CPTZConfig>(device, 1, kPtzButton);
    ASSERT_NE(page, nullptr);
    Ui::CPTZConfig *ui = page->form();
    EXPECT_EQ(items(ui->comboBoxProtocol), QStringList({"NONE", "PELCOD", "PELCOP"}));
    EXPECT_EQ(ui->comboBoxProtocol->currentText(), QStringLiteral("PELCOD"));
    EXPECT_EQ(ui->lineEditAddress->text(), QStringLiteral("2")) << "channel 1's own entry";
    EXPECT_EQ(ui->comboBoxBaudRate->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(ui->comboBoxDataBits485->currentText(), QStringLiteral("8"));
    EXPECT_EQ(ui->comboBoxPartity485->currentText(), QStringLiteral("None"));
    EXPECT_FALSE(ui->checkBoxPowerboot->isHidden());
    EXPECT_FALSE(ui->checkBoxPowerboot->isChecked());
    EXPECT_FALSE(ui->comboBoxState->isEnabled()) << "no power-on state set";

    // Protocol and baud rate belong to the first line, parity to the RS485 line. Changing
    // different fields on each shows that the two are written separately.
    ui->comboBoxProtocol->setCurrentText(QStringLiteral("PELCOP"));
    ui->comboBoxBaudRate->setCurrentText(QStringLiteral("2400"));
    ui->comboBoxPartity485->setCurrentText(QStringLiteral("Odd"));
    ui->checkBoxPowerboot->setChecked(true);
    EXPECT_TRUE(ui->comboBoxState->isEnabled());
    // The kind must be picked before the number. With no state set the number list runs from 21 to
    // 120, where 5 does not exist; choosing PresetState refills it with 1 to 64.
    ui->comboBoxState->setCurrentText(QStringLiteral("PresetState"));
    EXPECT_EQ(ui->comboBoxStateId->count(), 64);
    ui->comboBoxStateId->setCurrentText(QStringLiteral("5"));
    EXPECT_EQ(applyAndWait(page->form()->toolButtonApply), QStringLiteral("PTZ Save Config Success"));

    const QByteArray after = deviceRecord(device, 44, -1);
    const PTZ_CONFIG_INFO &r = ptz(after);
    EXPECT_STREQ(r.ptzLines[1].protocol, "PELCOP");
    EXPECT_EQ(r.ptzLines[1].baudRate, 2400);
    // Parity is stored as a number: the item Odd becomes 1.
    EXPECT_EQ(r.rs485Lines[1].parity, 1);
    EXPECT_EQ(r.presetSelected, 1);
    EXPECT_EQ(r.presetNumber, 5);
    EXPECT_EQ(r.powerOnEnabled, 1);
    EXPECT_EQ(r.powerOffSelected, 0);
    EXPECT_EQ(outside(after, before,
                      {{kPtzLine1, kPtzLine1 + kLineSize}, {kRs485Line1, kRs485Line1 + kLineSize},
                       {kPowerOnFields, kPowerOnFieldsEnd}}),
              after)
        << "nothing else of the record changed";
    // Guards the check above, which would also hold if the save had written nothing at all.
    EXPECT_NE(before, after);
}

TEST_F(PtzPageTest, WithoutPowerOnSupportTheBlockComesBackByteForByte)
{
    Devsim::Profile profile;
    // These values would not survive a rewrite of the block: 150 is outside the power-off list and
    // 3 is not a plain on/off flag. An identical record after the save therefore shows that the
    // page left the block alone.
    profile.setByte(44, -1, offsetof(PTZ_CONFIG_INFO, powerOnSupported), 0)
        .setByte(44, -1, offsetof(PTZ_CONFIG_INFO, powerOffSelected), 1)
        .setInt(44, -1, offsetof(PTZ_CONFIG_INFO, powerOffNumber), 150)
        .setByte(44, -1, offsetof(PTZ_CONFIG_INFO, presetSelected), 3)
        .setBytes(44, -1, 200, QByteArray::fromHex("5a5a0102"));
    startWith(profile);
    const QByteArray before = deviceRecord(m_devices[0], 44, -1);
    CPTZConfig *page = openPage<CPTZConfig>(m_devices[0], 2, kPtzButton);
    ASSERT_NE(page, nullptr);
    for (QWidget *w : {static_cast<QWidget *>(page->form()->checkBoxPowerboot),
                       static_cast<QWidget *>(page->form()->comboBoxState),
                       static_cast<QWidget *>(page->form()->comboBoxStateId)})
        EXPECT_TRUE(w->isHidden()) << qPrintable(w->objectName());
    EXPECT_EQ(applyAndWait(page->form()->toolButtonApply), QStringLiteral("PTZ Save Config Success"));
    EXPECT_EQ(deviceRecord(m_devices[0], 44, -1), before);
}

TEST_F(PtzPageTest, StoredValuesNoItemShowsComeBackUnchanged)
{
    Devsim::Profile profile;
    // None of these values has an item in its combo box. The text is written at the bare line
    // offset, which relies on protocol being the first member of Tulmo_SerialLine.
    profile.setInt(44, -1, kPtzLine1 + offsetof(Tulmo_SerialLine, baudRate), 14400)
        .setInt(44, -1, kPtzLine1 + offsetof(Tulmo_SerialLine, dataBits), 9)
        .setInt(44, -1, kPtzLine1 + offsetof(Tulmo_SerialLine, parity), 7)
        .setText(44, -1, kRs485Line1, "VENDORX")
        .setInt(44, -1, kRs485Line1 + offsetof(Tulmo_SerialLine, stopBits), 0)
        .setByte(44, -1, offsetof(PTZ_CONFIG_INFO, powerOnEnabled), 1)
        .setByte(44, -1, offsetof(PTZ_CONFIG_INFO, powerOffSelected), 1)
        .setInt(44, -1, offsetof(PTZ_CONFIG_INFO, powerOffNumber), 150);
    startWith(profile);
    const QByteArray before = deviceRecord(m_devices[0], 44, -1);
    CPTZConfig *page = openPage<CPTZConfig>(m_devices[0], 1, kPtzButton);
    ASSERT_NE(page, nullptr);
    Ui::CPTZConfig *ui = page->form();
    // Index -1 means no item is selected. The save has to treat that as "keep the stored value"
    // and not turn it into a number.
    EXPECT_EQ(ui->comboBoxBaudRate->currentIndex(), -1);
    EXPECT_EQ(ui->comboBoxDataBits->currentIndex(), -1);
    EXPECT_EQ(ui->comboBoxPartity->currentIndex(), -1);
    EXPECT_EQ(ui->comboBoxProtocol485->currentIndex(), -1) << "a name no entry carries shows no protocol";
    EXPECT_EQ(ui->comboBoxStopBits485->currentIndex(), -1);
    EXPECT_TRUE(ui->checkBoxPowerboot->isChecked());
    EXPECT_EQ(ui->comboBoxState->currentText(), QStringLiteral("PoweroffState"));
    EXPECT_EQ(ui->comboBoxStateId->currentIndex(), -1) << "150 lies beyond 21..120";

    // One real edit makes sure that the save carries a change while the unlisted values travel
    // with it.
    ui->lineEditAddress->setText(QStringLiteral("7"));
    EXPECT_EQ(applyAndWait(page->form()->toolButtonApply), QStringLiteral("PTZ Save Config Success"));
    const QByteArray after = deviceRecord(m_devices[0], 44, -1);
    EXPECT_EQ(ptz(after).ptzLines[1].address, 7);
    QByteArray expected = before;
    // The non-const data() detaches the copy, so patching it leaves `before` as it was read.
    reinterpret_cast<PTZ_CONFIG_INFO *>(expected.data())->ptzLines[1].address = 7;
    EXPECT_EQ(after, expected) << "only the address changed";
}

TEST_F(PtzPageTest, AnAddressShowsAsTypedAndOneOutOfRangeIsRefusedByName)
{
    // QSignalSpy records arguments by meta type, so the type has to be registered before the spy
    // on saveConfig is created.
    qRegisterMetaType<char *>("char*");
    CPTZConfig page;
    load(page, 0, [](PTZ_CONFIG_INFO &) {});
    // Digits only: no sign, no letter enters; what is typed stays (as long as the field is), and a
    // number out of 0..255, or none, is refused a save that names the field: nothing is sent.
    const struct
    {
        // Keys are filtered one at a time: "-7" loses its sign and leaves 7, while "99999" stops
        // at four digits and the remaining 9999 is then refused as out of range.
        const char *typed;
        const char *shown;
        int saved; // -1: the save is refused
    } cases[] = {{"300", "300", -1}, {"-7", "7", 7},   {"abc", "", -1}, {"12", "12", 12}, {"255", "255", 255},
                 {"0", "0", 0},      {"256", "256", -1}, {"99999", "9999", -1}};
    for (QLineEdit *edit : {page.form()->lineEditAddress, page.form()->lineEditAddress485}) {
        const QString name = edit == page.form()->lineEditAddress ? QStringLiteral("PTZ Address")
                                                                  : QStringLiteral("RS485 Address");
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            edit->clear();
            // Real key events pass through the field's input filter; setText would bypass a
            // validator. The field is cleared first because typing adds to what is there.
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(edit->text(), QLatin1String(c.shown)) << qPrintable(edit->objectName());
            // A new spy for each case, so the count is 0 or 1 and not a running total.
            QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
            page.onSaveConfig();
            EXPECT_EQ(sent.count(), c.saved < 0 ? 0 : 1);
            if (c.saved < 0) {
                EXPECT_EQ(notice(), name + QStringLiteral(": enter a number from 0 to 255."));
                EXPECT_EQ(edit->text(), QLatin1String(c.shown)) << "the refusal keeps what was typed";
                continue;
            }
            const Tulmo_SerialLine &line = edit == page.form()->lineEditAddress ? page.record()->ptzLines[0]
                                                                                 : page.record()->rs485Lines[0];
            EXPECT_EQ(line.address, c.saved);
        }
        // The last case leaves 9999 in the field. Without a valid number here, every save in the
        // second round would be refused because of this field and not the one being tested.
        edit->setText(QStringLiteral("1"));
    }
}

TEST_F(PtzPageTest, StateListsFollowTheKind)
{
    CPTZConfig page;
    Ui::CPTZConfig *ui = page.form();
    const struct
    {
        const char *name;
        std::function<void(PTZ_CONFIG_INFO &)> edit;
        const char *switchTo;     // the kind the operator then picks, or null
        const char *kind;
        int count;
        const char *first;
        const char *last;
        // An empty string stands for no selected number, as currentText is empty at index -1.
        const char *selected;
    } cases[] = {
        {"nothing set", [](PTZ_CONFIG_INFO &) {}, nullptr, "PoweroffState", 100, "21", "120", "21"},
        {"power-off 40", [](PTZ_CONFIG_INFO &r) { r.powerOffSelected = 1, r.powerOffNumber = 40; }, nullptr,
         "PoweroffState", 100, "21", "120", "40"},
        {"preset and tour: the tour wins",
         [](PTZ_CONFIG_INFO &r) { r.presetSelected = 1, r.presetNumber = 9, r.tourSelected = 1, r.tourNumber = 3; },
         nullptr, "TourState", 4, "1", "4", "3"},
        {"preset 9, then tours without a tour set", [](PTZ_CONFIG_INFO &r) { r.presetSelected = 1, r.presetNumber = 9; },
         "TourState", "TourState", 4, "1", "4", "1"},
        {"preset 64 and tour 2, then presets", [](PTZ_CONFIG_INFO &r) {
             // The tour wins on loading, yet switching to presets brings up the preset's own
             // stored number, 64, and not the first item.
             r.presetSelected = 1, r.presetNumber = 64, r.tourSelected = 1, r.tourNumber = 2;
         }, "PresetState", "PresetState", 64, "1", "64", "64"},
        {"power-off 30 and tour 2, then power-off", [](PTZ_CONFIG_INFO &r) {
             r.powerOffSelected = 1, r.powerOffNumber = 30, r.tourSelected = 1, r.tourNumber = 2;
         }, "PoweroffState", "PoweroffState", 100, "21", "120", "30"},
        {"preset below its list", [](PTZ_CONFIG_INFO &r) { r.presetSelected = 1, r.presetNumber = 0; }, nullptr,
         "PresetState", 64, "1", "64", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One page serves all cases, so each load must also replace the list and selection left by
        // the case before.
        load(page, 0, c.edit);
        if (c.switchTo)
            ui->comboBoxState->setCurrentText(QLatin1String(c.switchTo));
        EXPECT_EQ(ui->comboBoxState->currentText(), QLatin1String(c.kind));
        // Stops the test on a wrong length, since the last item is looked up by this count: 21 to
        // 120 makes 100 entries, with the last at index 99.
        ASSERT_EQ(ui->comboBoxStateId->count(), c.count);
        EXPECT_EQ(ui->comboBoxStateId->itemText(0), QLatin1String(c.first));
        EXPECT_EQ(ui->comboBoxStateId->itemText(c.count - 1), QLatin1String(c.last));
        EXPECT_EQ(ui->comboBoxStateId->currentText(), QLatin1String(c.selected));
    }
}

TEST_F(PtzPageTest, SavingThePowerOnState)
{
    CPTZConfig page;
    Ui::CPTZConfig *ui = page.form();
    load(page, 0, [](PTZ_CONFIG_INFO &r) {
        r.presetSelected = 1, r.presetNumber = 9, r.tourSelected = 1, r.tourNumber = 3;
        r.ptzLines[0].stopBits = 2;
        r.ptzLines[0].parity = 4;
    });
    EXPECT_EQ(ui->comboBoxStopBits->currentText(), QStringLiteral("2"));
    EXPECT_EQ(ui->comboBoxPartity->currentText(), QStringLiteral("Space"));
    page.onSaveConfig();
    // Refers to the page's own record, so the checks after the second save see the new values
    // without fetching it again.
    const PTZ_CONFIG_INFO &r = *page.record();
    EXPECT_EQ(r.tourSelected, 1);
    EXPECT_EQ(r.tourNumber, 3);
    EXPECT_EQ(r.presetSelected, 0) << "TourState clears the preset";
    // The number goes back from 9 to 1 together with its flag.
    EXPECT_EQ(r.presetNumber, 1);
    // The loaded record had this flag at 0. The selected tour alone is enough for the page to show
    // the state as on and save it so.
    EXPECT_EQ(r.powerOnEnabled, 1);

    ui->checkBoxPowerboot->setChecked(false);
    EXPECT_FALSE(ui->comboBoxState->isEnabled());
    EXPECT_FALSE(ui->comboBoxStateId->isEnabled());
    page.onSaveConfig();
    // Unchecking the box clears whichever kind was selected and resets its number, here the tour's
    // from 3 to 1.
    EXPECT_EQ(r.tourSelected, 0);
    EXPECT_EQ(r.tourNumber, 1);
    EXPECT_EQ(r.powerOffSelected, 0);
    EXPECT_EQ(r.powerOffNumber, 21);
    EXPECT_EQ(r.powerOnEnabled, 0);
}

TEST_F(PtzPageTest, ProtocolListsAndChannelsWithoutALine)
{
    CPTZConfig page;
    Ui::CPTZConfig *ui = page.form();

    load(page, 3, [](PTZ_CONFIG_INFO &r) {
        // The list now reads NONE, PELCOD, PELCOD, and the stored name matches indexes 1 and 2.
        std::strcpy(r.ptzProtocols[2], "PELCOD");   // the same name twice: the later one
        // The names stay in the array; the count alone decides how many are listed.
        r.rs485ProtocolCount = 0;
    });
    EXPECT_EQ(ui->comboBoxProtocol->currentIndex(), 2);
    EXPECT_EQ(ui->comboBoxProtocol485->count(), 0);
    page.onSaveConfig();
    EXPECT_STREQ(page.record()->rs485Lines[3].protocol, "PELCOD") << "an empty list keeps the name";

    load(page, 0, [](PTZ_CONFIG_INFO &r) {
        // Counts from the device are held to 0 to 100: 150 lists 100 entries and -5 lists none.
        r.ptzProtocolCount = 150;
        r.rs485ProtocolCount = -5;
    });
    EXPECT_EQ(ui->comboBoxProtocol->count(), 100);
    EXPECT_EQ(ui->comboBoxProtocol485->count(), 0);

    // The record has lines for channels 0 to 63, so 64 is the first one past the end and -1 lies
    // just before the start.
    for (int channel : {64, -1, 1000}) {
        SCOPED_TRACE(channel);
        load(page, channel, [](PTZ_CONFIG_INFO &) {});
        // A deep copy, needed because a save changes the page's record in place.
        const QByteArray before(reinterpret_cast<const char *>(page.record()), int(sizeof(PTZ_CONFIG_INFO)));
        for (QWidget *w : {static_cast<QWidget *>(ui->comboBoxProtocol), static_cast<QWidget *>(ui->lineEditAddress485),
                           static_cast<QWidget *>(ui->comboBoxBaudRate), static_cast<QWidget *>(ui->comboBoxPartity485)})
            EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
        // The load before this loop listed 100 protocols, so an empty list also shows that old
        // entries are cleared.
        EXPECT_EQ(ui->comboBoxProtocol->count(), 0);
        EXPECT_TRUE(ui->lineEditAddress->text().isEmpty());
        EXPECT_EQ(ui->comboBoxBaudRate485->currentIndex(), -1);
        EXPECT_TRUE(ui->checkBoxPowerboot->isEnabled()) << "the power-on state is the device's";
        page.onSaveConfig();
        // The power-on part is still written, but typical() already holds what an unchecked box
        // saves: flags at 0 and the numbers 1, 1 and 21.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(page.record()), int(sizeof(PTZ_CONFIG_INFO))), before);
    }
}
