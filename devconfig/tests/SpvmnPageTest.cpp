// The GB/T 28181 page without a device, sanitized over the page's own list code: its two lists
// over the device shapes it meets, which entries a save writes, the entry left stored first, and
// the 64-byte fields filled to their end.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "ConfigFixture.h"
#include "devconfig/platform/CNetSPVMNConfig.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CMyIpAddrEdit.h"
#include "ui_CNetSPVMNConfig.h"

using tarvik::test::ConfigTest;
using R = SPVMN_CONFIG_INFO;

namespace {

constexpr long kDevice = 9;
constexpr int kSize = int(sizeof(R));
constexpr int kChannelNumbers = offsetof(R, channelNumbers);
constexpr int kChannelLevels = offsetof(R, channelLevels);
constexpr int kAlarmNumbers = offsetof(R, alarmNumbers);
constexpr int kAlarmLevels = offsetof(R, alarmLevels);

// The four bytes in the machine's own order, just as an int field of the record holds them.
QByteArray number(qint32 value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), 4);
}

// The text may be at most width bytes long. A longer one gets no padding and would make the result
// wider than the field.
QByteArray zeroPadded(const QByteArray &text, int width = 64)
{
    return text + QByteArray(width - text.size(), '\0');
}

// Replaces as many bytes as it inserts, so the record keeps its size as long as the bytes end
// inside it.
void put(QByteArray &record, int offset, const QByteArray &bytes)
{
    record.replace(offset, bytes.size(), bytes);
}

// The letter in front differs from alarmNumber's, so an entry written to the wrong list shows up
// in the comparison.
QByteArray channelNumber(int entry)
{
    return "C-" + QByteArray::number(entry);
}

QByteArray alarmNumber(int entry)
{
    return "A-" + QByteArray::number(entry);
}

// A record as a device sends it: padded texts, every entry its own number and level, and
// distinct non-zero bytes where the page keeps its hands off.
QByteArray sentRecord()
{
    QByteArray r(kSize, '\0');
    // The remainder runs from 0 to 250, so each byte is between 1 and 251 and never zero.
    // Neighbours differ: byte 0 is 12 and byte 1 is 49. A save that clears or shifts bytes cannot
    // go unnoticed.
    for (int i = 0; i < kSize; ++i)
        r[i] = char(1 + (i * 37 + 11) % 251);
    // Bit 0 of the first byte is the enable flag, so the page loads with its box checked and its
    // controls usable.
    r[0] = 1;
    put(r, offsetof(R, serverAddress), zeroPadded("127.0.0.32"));
    put(r, offsetof(R, serverPort), QByteArray("\xC4\x13", 2));   // 5060
    // Ports are stored low byte first: C5 13 is 0x13C5, which is 5061. The length is passed so
    // that the byte count does not depend on the text.
    put(r, offsetof(R, localPort), QByteArray("\xC5\x13", 2));
    put(r, offsetof(R, serverNumber), zeroPadded("34020000002000000001"));
    put(r, offsetof(R, serverDomain), zeroPadded("3402000000"));
    put(r, offsetof(R, deviceNumber), zeroPadded("34020000001110000001"));
    put(r, offsetof(R, password), zeroPadded("reg-pass"));
    put(r, offsetof(R, heartbeat), number(60));
    put(r, offsetof(R, validity), number(3600));
    // Channel levels start at 100 and alarm levels at 200, so the number in an editor tells both
    // the list and the entry: 105 is channel entry 5.
    for (int e = 0; e < CNetSPVMNConfig::kEntries; ++e) {
        put(r, kChannelNumbers + 64 * e, zeroPadded(channelNumber(e)));
        put(r, kChannelLevels + 4 * e, number(100 + e));
        put(r, kAlarmNumbers + 64 * e, zeroPadded(alarmNumber(e)));
        put(r, kAlarmLevels + 4 * e, number(200 + e));
    }
    return r;
}

QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Entry e stands at index e and shows e + 1, with "All" behind the last one, so the index of "All"
// equals the count. For a count of 0, "All" is the only item and stands at index 0.
QStringList numbered(int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items << QString::number(i);
    return items << QStringLiteral("All");
}

} // namespace

class SpvmnPageTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // The common info is filled before the page is built, so the constructor already finds a
        // device, an ability table and a shape.
        CConfigPageBase::_commonInfo.lDeviceID = kDevice;
        CConfigPageBase::_commonInfo.nChannel = -1;
        CConfigPageBase::_commonInfo.pSystemFunction = &m_ability;
        setShape(4, 4, 4);
        m_pPage = std::make_unique<CNetSPVMNConfig>();
    }
    void TearDown() override
    {
        // The page goes first, while the base fixture's surroundings still exist.
        m_pPage.reset();
        ConfigTest::TearDown();
    }
    // Changes only the shared counts; the page's lists follow at the next load.
    void setShape(int analog, int digital, int alarms)
    {
        CConfigPageBase::_commonInfo.nAnalogChnNum = analog;
        CConfigPageBase::_commonInfo.nDigitalChnNum = digital;
        CConfigPageBase::_commonInfo.nAlarmInNum = alarms;
    }
    // Plays the device's answer: the bytes go into the page's own buffer and the page is then told
    // that the read succeeded. A wrong size ends this helper only, so the calling test carries on
    // with the failure recorded.
    void load(const QByteArray &record)
    {
        ASSERT_EQ(record.size(), m_pPage->recordLength());
        std::memcpy(m_pPage->record(), record.constData(), size_t(record.size()));
        m_pPage->onUpdateConfig(32, kDevice, -1, nullptr, 1);
    }
    // Returns the bytes that the page hands to saveConfig, or an empty array if it emits nothing.
    // The buffer is copied inside the slot, so later edits do not change the result.
    QByteArray save()
    {
        QByteArray sent;
        const QMetaObject::Connection capture =
            QObject::connect(m_pPage.get(), &CConfigPageBase::saveConfig, m_pPage.get(),
                             [&sent](int, char *buffer, int length) { sent = QByteArray(buffer, length); });
        m_pPage->onSaveConfig();
        // The lambda refers to the local sent, so the connection must not outlive this call; the
        // next save would otherwise write to a variable that is gone.
        QObject::disconnect(capture);
        return sent;
    }
    // What the page holds right now, without a save, so a test can see what a change of entry
    // alone has stored.
    QByteArray buffered() const { return QByteArray(m_pPage->record(), kSize); }
    Ui::CNetSPVMNConfig *ui() const { return m_pPage->form(); }

    // Starts as all zeros, so the SipIP row is hidden unless a test sets its ability bit. The
    // common info points at this member, which therefore has to live as long as the page.
    SDK_SystemFunction m_ability{};
    std::unique_ptr<CNetSPVMNConfig> m_pPage;
};

// The lists over the device shapes: their items, which entries a save with "All" writes, and
// the entries behind the device's count (or behind 64) as they came.
TEST_F(SpvmnPageTest, ListsFollowTheDevicesCounts)
{
    // The channel count is the sum of both kinds: 4 + 4 gives 8 entries, 64 + 6 is cut to the 64
    // the record holds, and -1 + 0 gives none.
    const struct
    {
        const char *name;
        int analog, digital, alarms;
        int channelEntries, alarmEntries;
    } shapes[] = {
        {"4 + 4 channels, 4 alarm inputs", 4, 4, 4, 8, 4},
        {"no alarm inputs", 4, 0, 0, 4, 0},
        {"2 channels, 4 alarm inputs", 2, 0, 4, 2, 4},
        {"70 channels and alarm inputs", 64, 6, 70, 64, 64},
        {"counts of -1", -1, 0, -1, 0, 0},
    };
    // A widget inside a hidden page never reports itself visible, so the page has to be shown for
    // the checks of the alarm rows.
    m_pPage->show();
    const QByteArray r = sentRecord();
    for (const auto &s : shapes) {
        SCOPED_TRACE(s.name);
        setShape(s.analog, s.digital, s.alarms);
        // Each shape starts again from the same record, so nothing written under "All" in the
        // round before is left.
        load(r);
        EXPECT_EQ(itemsOf(ui()->comboBoxChannel), numbered(s.channelEntries));
        EXPECT_EQ(itemsOf(ui()->comboBoxAlarm), numbered(s.alarmEntries));
        EXPECT_EQ(ui()->comboBoxChannel->currentIndex(), 0);
        EXPECT_EQ(ui()->comboBoxAlarm->currentIndex(), 0);
        // Entry 0 shows whatever the counts.
        EXPECT_EQ(ui()->lineEditChanSerialNo->text(), QString::fromLatin1(channelNumber(0)));
        EXPECT_EQ(ui()->lineEditChanAlarmLevel->text(), QStringLiteral("100"));
        EXPECT_EQ(ui()->lineEditAlarmSerialNo->text(), QString::fromLatin1(alarmNumber(0)));
        EXPECT_EQ(ui()->lineEditAlarmLevel->text(), QStringLiteral("200"));
        const bool alarmRows = s.alarmEntries > 0;
        for (QWidget *w : {static_cast<QWidget *>(ui()->labelAlarm), static_cast<QWidget *>(ui()->comboBoxAlarm),
                           static_cast<QWidget *>(ui()->labelAlarmSerialNo),
                           static_cast<QWidget *>(ui()->lineEditAlarmSerialNo),
                           static_cast<QWidget *>(ui()->labelAlarmLevel),
                           static_cast<QWidget *>(ui()->lineEditAlarmLevel)})
            EXPECT_EQ(w->isVisible(), alarmRows) << qPrintable(w->objectName());
        EXPECT_EQ(save(), r) << "unedited, every byte goes back";

        // "All" keeps the editors; a save writes them into every listed entry and no other.
        ui()->comboBoxChannel->setCurrentIndex(s.channelEntries);
        // Entry 0 was shown before, and its text stays although "All" is now current.
        EXPECT_EQ(ui()->lineEditChanSerialNo->text(), QString::fromLatin1(channelNumber(0)));
        ui()->lineEditChanSerialNo->setText(QStringLiteral("C-all"));
        ui()->lineEditChanAlarmLevel->setText(QStringLiteral("7"));
        ui()->comboBoxAlarm->setCurrentIndex(s.alarmEntries);
        ui()->lineEditAlarmSerialNo->setText(QStringLiteral("A-all"));
        ui()->lineEditAlarmLevel->setText(QStringLiteral("-2"));
        QByteArray expected = r;
        // With no entries "All" was already current at index 0 and this loop adds nothing, so the
        // text typed above must not reach any entry, not even the entry 0 on show.
        for (int e = 0; e < s.channelEntries; ++e) {
            put(expected, kChannelNumbers + 64 * e, zeroPadded("C-all"));
            put(expected, kChannelLevels + 4 * e, number(7));
        }
        for (int e = 0; e < s.alarmEntries; ++e) {
            put(expected, kAlarmNumbers + 64 * e, zeroPadded("A-all"));
            put(expected, kAlarmLevels + 4 * e, number(-2));
        }
        const QByteArray sent = save();
        ASSERT_EQ(sent.size(), kSize);
        // Compared byte by byte so that a failure names the first wrong offset, which leads
        // straight to the field.
        for (int i = 0; i < kSize; ++i)
            ASSERT_EQ(sent.at(i), expected.at(i)) << "offset " << i;
    }
}

// Leaving an entry stores the editors into it before the next one loads; "All" then another
// channel stores the last one shown; a reload keeps nothing of the old editors.
TEST_F(SpvmnPageTest, TheEntryLeftIsStoredFirst)
{
    const QByteArray r = sentRecord();
    load(r);
    QComboBox *channels = ui()->comboBoxChannel;
    // With the fixture's 4 + 4 channels, indexes 0 to 7 are entries and 8 is "All". Leaving entry
    // 0 stores its unedited editors, which changes no byte.
    channels->setCurrentIndex(2);
    EXPECT_EQ(ui()->lineEditChanSerialNo->text(), QString::fromLatin1(channelNumber(2)));
    ui()->lineEditChanSerialNo->setText(QStringLiteral("C-third"));
    ui()->lineEditChanAlarmLevel->setText(QStringLiteral("33"));
    channels->setCurrentIndex(5);
    QByteArray expected = r;
    put(expected, kChannelNumbers + 64 * 2, zeroPadded("C-third"));
    put(expected, kChannelLevels + 4 * 2, number(33));
    // Looks at the buffer and not at a save, because a save would itself store the editors and
    // hide a change of entry that did not.
    EXPECT_EQ(buffered(), expected) << "entry 2 stored, nothing sent";
    EXPECT_EQ(ui()->lineEditChanSerialNo->text(), QString::fromLatin1(channelNumber(5)));
    EXPECT_EQ(ui()->lineEditChanAlarmLevel->text(), QStringLiteral("105"));

    ui()->lineEditChanSerialNo->setText(QStringLiteral("C-sixth"));
    // A level that is no number is stored as 0, which the comparison after the return to entry 0
    // expects for entry 5.
    ui()->lineEditChanAlarmLevel->setText(QStringLiteral("letters"));
    channels->setCurrentIndex(8);   // "All"
    EXPECT_EQ(ui()->lineEditChanSerialNo->text(), QStringLiteral("C-sixth")) << "All keeps the editors";
    ui()->lineEditChanSerialNo->setText(QStringLiteral("C-sixth-2"));
    // Leaving "All" stores into entry 5, the one shown last, and not into every entry: only a save
    // made while "All" is current spreads the editors.
    channels->setCurrentIndex(0);
    put(expected, kChannelNumbers + 64 * 5, zeroPadded("C-sixth-2"));
    put(expected, kChannelLevels + 4 * 5, number(0));
    EXPECT_EQ(buffered(), expected) << "the last shown channel took the editors";
    EXPECT_EQ(ui()->lineEditChanSerialNo->text(), QString::fromLatin1(channelNumber(0)));

    // "All", then the channel it came from: nothing moves, the typed values stay for the save.
    ui()->comboBoxAlarm->setCurrentIndex(3);
    ui()->comboBoxAlarm->setCurrentIndex(4);
    ui()->lineEditAlarmLevel->setText(QStringLiteral("44"));
    ui()->comboBoxAlarm->setCurrentIndex(3);
    // Loading entry 3 again would show 203 here and lose the typed 44, which the save below has to
    // send.
    EXPECT_EQ(ui()->lineEditAlarmLevel->text(), QStringLiteral("44"));
    put(expected, kAlarmLevels + 4 * 3, number(44));
    EXPECT_EQ(save(), expected);

    ui()->lineEditChanSerialNo->setText(QStringLiteral("typed, not saved"));
    // The load puts both lists back to index 0 without storing first; otherwise the typed text
    // would land in the fresh record. The changes of index that follow then store only what this
    // load has shown.
    load(r);
    channels->setCurrentIndex(1);
    ui()->comboBoxAlarm->setCurrentIndex(1);
    EXPECT_EQ(save(), r) << "a reload stores nothing of the old editors";
}

// Texts are padded copies of 64 bytes: a longer one fills its field with no terminator and
// reads back as those 64 bytes; numbers that are none store 0; the SipIP editor stays unbound.
TEST_F(SpvmnPageTest, FieldsFillTheirWidthAndNoMore)
{
    const QByteArray r = sentRecord();
    load(r);
    EXPECT_TRUE(ui()->checkBoxEnable->isChecked());
    EXPECT_EQ(ui()->lineEditSerPort->text(), QStringLiteral("5060"));
    EXPECT_EQ(ui()->lineEditRegPasswd->echoMode(), QLineEdit::Password);
    const QString seventy(70, QLatin1Char('n'));
    ui()->lineEditChanSerialNo->setText(seventy);
    ui()->lineEditSerSerialNo->setText(seventy);
    // 40000 is above the signed 16-bit range, so it shows that the port is handled as unsigned: it
    // is stored as 0x9C40, bytes 40 9C, and reads back as 40000.
    ui()->lineEditSerPort->setText(QStringLiteral("40000"));
    // An empty port is stored as 0 and therefore shows as "0" after the reload, not as an empty
    // box.
    ui()->lineEditLocalSer->setText(QString());
    ui()->lineEditHeartBeat->setText(QStringLiteral("abc"));
    ui()->lineEditRegEffect->setText(QStringLiteral("-5"));
    // There is no matching change in the expected record: whatever is typed here must not reach
    // it.
    ui()->ipAddressSipIP->setText(QStringLiteral("127.0.0.99"));
    QByteArray expected = r;
    put(expected, kChannelNumbers, QByteArray(64, 'n'));
    put(expected, offsetof(R, serverNumber), QByteArray(64, 'n'));
    put(expected, offsetof(R, serverPort), QByteArray("\x40\x9C", 2));
    put(expected, offsetof(R, localPort), QByteArray(2, '\0'));
    put(expected, offsetof(R, heartbeat), number(0));
    put(expected, offsetof(R, validity), number(-5));
    const QByteArray sent = save();
    // Six of the 70 characters have to be cut. Written in full, they would run over the start of
    // channel entry 1.
    EXPECT_EQ(sent, expected) << "the next fields start where they did";

    load(sent);
    // The field has no terminator, so the reader must stop at 64 by itself; reading on would add
    // the text of the next entry.
    EXPECT_EQ(ui()->lineEditChanSerialNo->text(), QString(64, QLatin1Char('n')));
    EXPECT_EQ(ui()->lineEditSerSerialNo->text(), QString(64, QLatin1Char('n')));
    EXPECT_EQ(ui()->lineEditSerDNS->text(), QStringLiteral("3402000000"));
    EXPECT_EQ(ui()->lineEditSerPort->text(), QStringLiteral("40000"));
    EXPECT_EQ(ui()->lineEditLocalSer->text(), QStringLiteral("0"));
    // A second round changes nothing more, so cut texts and replaced numbers are already in their
    // final form.
    EXPECT_EQ(save(), sent);
}

// The SipIP row by bit 0 of ability byte 90, decided at every load; the box gates every
// control of the form but itself.
TEST_F(SpvmnPageTest, SipRowAndEnableGate)
{
    m_pPage->show();
    QByteArray r = sentRecord();
    // Bit 0 is set in 1 and 3 and clear in 2 and 0, so the row appears, goes, appears and goes
    // again. The value 2 shows that another bit does not count.
    for (const int ability : {1, 2, 3, 0}) {
        SCOPED_TRACE(ability);
        m_ability.ability[90] = static_cast<unsigned char>(ability);
        load(r);
        EXPECT_EQ(ui()->labelSipIP->isVisible(), (ability & 1) != 0);
        EXPECT_EQ(ui()->ipAddressSipIP->isVisible(), (ability & 1) != 0);
    }
    // The byte is not zero, so a test of the whole byte would wrongly check the box.
    r[0] = 2;   // bit 0 clear
    load(r);
    EXPECT_FALSE(ui()->checkBoxEnable->isChecked());
    const QList<QWidget *> gated = m_pPage->gatedControls();
    EXPECT_TRUE(gated.contains(ui()->comboBoxChannel));
    EXPECT_TRUE(gated.contains(ui()->labelSeparator));
    EXPECT_TRUE(gated.contains(ui()->ipAddressSipIP));
    // If the box were among the controls it switches, clearing it would disable it and nobody
    // could switch the page on again.
    EXPECT_FALSE(gated.contains(ui()->checkBoxEnable));
    EXPECT_FALSE(gated.contains(m_pPage->overlay()));
    for (QWidget *w : gated)
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    EXPECT_TRUE(ui()->checkBoxEnable->isEnabled());
    // The same list is checked both ways, so a control that is disabled but never enabled again
    // fails here.
    ui()->checkBoxEnable->setChecked(true);
    for (QWidget *w : gated)
        EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
    EXPECT_EQ(ui()->labelSeparator->text(), QString(80, QLatin1Char('-')));
}
