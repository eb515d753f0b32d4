// The NTP, 3G and PPPoE tabs against the simulated device: server mode and zone, network type
// presets, the obtained addresses, and texts that go back as they came unless edited.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

#include "NetworkPageFixture.h"
#include "devconfig/network/CNet3GConfig.h"
#include "devconfig/network/CNetNTPConfig.h"
#include "devconfig/network/CNetPPOEConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNet3GConfig.h"
#include "ui_CNetNTPConfig.h"
#include "ui_CNetPPOEConfig.h"

using tarvik::test::Devsim;
using tarvik::test::NetworkPageTest;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;

namespace {

// Runs the NTP, 3G and PPPoE tabs against simulated devices whose records are prepared byte by
// byte. A test starts one device per profile, opens the tab, edits its controls or leaves them
// alone, applies, and then reads the record back from the simulator. Opening a tab for another
// device refills the widgets already in use, so several tests keep one ui pointer and rely on
// openTab() having waited for the new answer. The parameterised test at the end sends each tab's
// record through an unedited round trip.
constexpr int kNtpAbility = 47;
constexpr int k3GAbility = 51;
constexpr int kPppoeAbility = 48;

// strnlen stops at the field's size, so a field filled to its last byte without a terminator
// yields N bytes instead of reading into the next field. The PPPoE user name can be such a field.
template <size_t N>
QByteArray text(const char (&field)[N])
{
    return QByteArray(field, int(strnlen(field, N)));
}

// The text and zeros up to the field's end.
QByteArray padded(const QByteArray &bytes, int size)
{
    return bytes + QByteArray(size - bytes.size(), '\0');
}

} // namespace

// Adds the start-up shared by most tests here, where every device needs the same ability before
// its tab is offered.
class NetTimeAndDialUpPagesTest : public NetworkPageTest
{
protected:
    // The devices as the simulator serves them, each with its own profile over the ability.
    void startDevices(int ability, const QVector<Devsim::Profile> &profiles)
    {
        Devsim::Options options = Devsim::withoutVideo();
        // One device per profile, so profiles[i] describes m_devices[i].
        options.devices = profiles.size();
        for (int i = 0; i < profiles.size(); ++i) {
            // A copy, since the caller's list is const and setAbility() adds to the profile. The
            // key is i + 1 because devices are numbered from 1.
            Devsim::Profile profile = profiles[i];
            options.profiles.insert(i + 1, profile.setAbility(ability));
        }
        startDevsim(options);
    }
};

// The time zone field doubles as the server mode: 13 stands for a custom server and 14 for the
// automatic one. Clicking a mode writes its number, and any other zone goes back unchanged until
// then.
TEST_F(NetTimeAndDialUpPagesTest, NtpServerModeTravelsInTheZoneField)
{
    const struct
    {
        // Zone 0 has to stay the first row. It expects neither button checked, which holds on a
        // page that has shown no other device; the later rows leave a mode selected.
        int zone;
        bool custom, automatic, serverShown;
        int clicked;   // -1: no click
        int saved;
    } cases[] = {
        // The first answer on a fresh page: neither mode, the server shown.
        {0, false, false, true, -1, 0},
        {13, true, false, true, 1, 14},
        {14, false, true, false, 0, 13},
    };
    QVector<Devsim::Profile> profiles;
    // Offset 212 of record 16 is the zone field, read back below as timeZone.
    for (const auto &c : cases)
        profiles << Devsim::Profile().setInt(16, -1, 212, c.zone);
    startDevices(kNtpAbility, profiles);
    for (int i = 0; i < profiles.size(); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(testing::Message() << "zone " << c.zone);
        auto *page = openTab<CNetNTPConfig>(m_devices[i], "NTP");
        ASSERT_NE(page, nullptr);
        Ui::CNetNTPConfig *ui = page->form();
        EXPECT_EQ(ui->radioButtonCustom->isChecked(), c.custom);
        EXPECT_EQ(ui->radioButtonAuto->isChecked(), c.automatic);
        // isVisibleTo(page) asks whether the widget would be visible if the page were, so the
        // answer does not depend on whether the window is on screen.
        EXPECT_EQ(ui->lineEditHostIP->isVisibleTo(page), c.serverShown);
        EXPECT_EQ(ui->lineEditHostPort->isVisibleTo(page), c.serverShown);
        // The list is hidden but still follows the record, with its index equal to the stored
        // zone.
        EXPECT_EQ(ui->comboBoxTimeZone->currentIndex(), c.zone);
        EXPECT_FALSE(ui->comboBoxTimeZone->isVisibleTo(page));
        EXPECT_EQ(ui->lineEditHostIP->text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(ui->lineEditHostPort->text(), QStringLiteral("123"));
        EXPECT_EQ(ui->lineEditUpdateInterval->text(), QStringLiteral("60"));
        if (c.clicked == 0)
            ui->radioButtonCustom->click();
        else if (c.clicked == 1)
            ui->radioButtonAuto->click();
        // Automatic mode hides the server fields and custom mode brings them back, at the click
        // and before anything is saved.
        if (c.clicked >= 0)
            EXPECT_EQ(ui->lineEditHostIP->isVisibleTo(page), c.clicked == 0);
        EXPECT_TRUE(applySucceeds());
        const auto r = deviceRecordOf<NTP_CONFIG_INFO>(m_devices[i], 16);
        EXPECT_EQ(r.timeZone, c.saved);
        // The address must survive in automatic mode too, where its field is hidden at the time of
        // the save.
        EXPECT_EQ(text(r.server), QByteArray("127.0.0.1"));
    }
}

TEST_F(NetTimeAndDialUpPagesTest, NtpKeepsWhatItCannotShowUntilItIsEdited)
{
    // The length is given because the text holds a zero byte: 16 characters, the zero and "rest"
    // make 21. Without it the array would end at the zero, and the test could not tell whether the
    // bytes after the terminator are kept.
    const QByteArray hostName("pool.ntp.example\0rest", 21);
    startDevices(kNtpAbility, {Devsim::Profile().setBytes(16, -1, 4, hostName),
                               Devsim::Profile().setInt(16, -1, 212, 40)});
    // A host name shows as no address and stays until the address is edited.
    auto *page = openTab<CNetNTPConfig>(m_devices[0], "NTP");
    ASSERT_NE(page, nullptr);
    Ui::CNetNTPConfig *ui = page->form();
    // The address field with all four parts empty reads as three dots.
    EXPECT_EQ(ui->lineEditHostIP->text(), QStringLiteral("..."));
    const QByteArray before = deviceRecord(m_devices[0], 16, -1);
    EXPECT_TRUE(applySucceeds());
    // The server field is 68 bytes from offset 4. The whole range is compared, so the bytes after
    // the terminator count as well.
    EXPECT_EQ(deviceRecord(m_devices[0], 16, -1).mid(4, 68), before.mid(4, 68));
    ui->lineEditHostIP->setText(QStringLiteral("127.0.0.5"));
    EXPECT_TRUE(applySucceeds());
    auto r = deviceRecordOf<NTP_CONFIG_INFO>(m_devices[0], 16);
    // Once edited, the field is written in full: nothing of the host name or of "rest" may remain
    // behind the new address.
    EXPECT_EQ(QByteArray(r.server, 68), padded("127.0.0.5", 68));
    // Emptied again after that save, it is an edit like any other.
    ui->lineEditHostIP->setText(QString());
    EXPECT_TRUE(applySucceeds());
    r = deviceRecordOf<NTP_CONFIG_INFO>(m_devices[0], 16);
    // An emptied address is stored as the text the field shows, three dots and 65 zeros. The saved
    // address does not come back, so a save must leave later edits still recognised as edits.
    EXPECT_EQ(QByteArray(r.server, 68), padded("...", 68));

    // A zone no entry stands for stays until a mode is clicked.
    page = openTab<CNetNTPConfig>(m_devices[1], "NTP");
    ASSERT_NE(page, nullptr);
    // ui still points at the page opened for the first device, which now shows the second one. 40
    // is beyond the list, so nothing is selected.
    EXPECT_EQ(ui->comboBoxTimeZone->currentIndex(), -1);
    EXPECT_TRUE(applySucceeds());
    EXPECT_EQ(deviceRecordOf<NTP_CONFIG_INFO>(m_devices[1], 16).timeZone, 40);
    // The click is the edit that replaces 40, and automatic mode writes 14.
    ui->radioButtonAuto->click();
    EXPECT_TRUE(applySucceeds());
    EXPECT_EQ(deviceRecordOf<NTP_CONFIG_INFO>(m_devices[1], 16).timeZone, 14);
}

// Covers the limits of the two number fields and what the Enable switch does to them. The numbers
// are saved even when NTP is off, so they are checked then as well.
TEST_F(NetTimeAndDialUpPagesTest, NtpNumbersAndEnableSwitch)
{
    startDevices(kNtpAbility, {Devsim::Profile()});
    auto *page = openTab<CNetNTPConfig>(m_devices[0], "NTP");
    ASSERT_NE(page, nullptr);
    Ui::CNetNTPConfig *ui = page->form();
    // An emptied number is no number: the save is refused by the field's name, nothing is sent.
    const NTP_CONFIG_INFO before = deviceRecordOf<NTP_CONFIG_INFO>(m_devices[0], 16);
    for (QLineEdit *emptied : {ui->lineEditHostPort, ui->lineEditUpdateInterval}) {
        const QString was = emptied->text();
        emptied->clear();
        // Blanks the notice, so the text read after the click can only come from this attempt.
        FancyMessageBox::showMessage(QString());
        m_network->applyButton()->click();
        // A refused save sends nothing, so there is no answer to wait for; running events for a
        // fixed time takes its place.
        tarvik::test::processEvents(300);
        EXPECT_EQ(notice(), emptied == ui->lineEditHostPort ? QStringLiteral("Port: enter a number from 1 to 65535.")
                                                           : QStringLiteral("Update Interval: enter a number from 1 to 99999."));
        // Puts the valid number back, or the next round would be refused because of this field
        // instead of its own.
        emptied->setText(was);
    }
    auto r = deviceRecordOf<NTP_CONFIG_INFO>(m_devices[0], 16);
    EXPECT_EQ(r.port, before.port);
    EXPECT_EQ(r.interval, before.interval);
    // Past the top, the numbers show as typed; switched off, the page would still save them as
    // they stand, so they are refused then too.
    ui->lineEditHostPort->clear();
    ui->lineEditUpdateInterval->clear();
    // Typed and not set, to show that the fields accept the sixth digit of 100000 as well as a
    // port one above the limit. The check happens at the save, not during typing.
    QTest::keyClicks(ui->lineEditHostPort, QStringLiteral("65536"));
    EXPECT_EQ(ui->lineEditHostPort->text(), QStringLiteral("65536"));
    QTest::keyClicks(ui->lineEditUpdateInterval, QStringLiteral("100000"));
    EXPECT_EQ(ui->lineEditUpdateInterval->text(), QStringLiteral("100000"));

    ui->checkBoxEnableNtp->setChecked(false);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->lineEditHostPort, ui->lineEditUpdateInterval,
                                                       ui->radioButtonCustom, ui->radioButtonAuto, ui->comboBoxTimeZone})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    FancyMessageBox::showMessage(QString());
    m_network->applyButton()->click();
    tarvik::test::processEvents(300);
    // Both numbers are out of range, and the port is the one reported. The added sentence tells
    // the user how to reach a field that is disabled at that moment.
    EXPECT_EQ(notice(), QStringLiteral("Port: enter a number from 1 to 65535. Tick Enable to correct it."))
        << "the greyed field's switch is named";
    r = deviceRecordOf<NTP_CONFIG_INFO>(m_devices[0], 16);
    EXPECT_EQ(r.port, before.port);

    // Enabled again first, as a disabled field takes no key events. Each selectAll() makes the
    // typed digits replace the old number.
    ui->checkBoxEnableNtp->setChecked(true);
    ui->lineEditHostPort->selectAll();
    QTest::keyClicks(ui->lineEditHostPort, QStringLiteral("6553"));
    ui->lineEditUpdateInterval->selectAll();
    QTest::keyClicks(ui->lineEditUpdateInterval, QStringLiteral("10000"));
    // Switched off again before the save, so both new numbers have to be stored from disabled
    // fields.
    ui->checkBoxEnableNtp->setChecked(false);
    EXPECT_TRUE(applySucceeds());
    r = deviceRecordOf<NTP_CONFIG_INFO>(m_devices[0], 16);
    EXPECT_EQ(r.enabled, 0);
    EXPECT_EQ(r.port, 6553);
    EXPECT_EQ(r.interval, 10000);
}

// Choosing a network type fills in access point and dial number from a preset, while showing a
// record must leave its own texts alone. The stored type is the list position plus one.
TEST_F(NetTimeAndDialUpPagesTest, ThreeGPresetsFollowTheListPosition)
{
    // Three devices: one with its own access point, one with the 4G ability and a stored type of
    // 6, and one with the same 6 but without the ability.
    startDevices(k3GAbility, {Devsim::Profile().setText(18, -1, 8, "internet.corp"),
                              Devsim::Profile().setAbility(CNet3GConfig::k4GAbility).setInt(18, -1, 4, 6),
                              Devsim::Profile().setInt(18, -1, 4, 6)});
    auto *page = openTab<CNet3GConfig>(m_devices[0], "3G");
    ASSERT_NE(page, nullptr);
    Ui::CNet3GConfig *ui = page->form();
    EXPECT_EQ(ui->comboBoxWirelessType->count(), 5);
    EXPECT_EQ(ui->comboBoxWirelessType->currentText(), QStringLiteral("WCDMA"));
    EXPECT_EQ(ui->lineEditWirelessAP->text(), QStringLiteral("internet.corp")) << "the record's, not the preset";
    EXPECT_EQ(ui->lineEditWirelessDialNum->text(), QStringLiteral("*99#"));
    const struct
    {
        // Each position differs from the one before it, because a combo box reports only a real
        // change of index. Positions 4 and 3 share one preset, so the access point is cleared
        // before each step to prove that it was filled again.
        int position;
        const char *accessPoint, *dialNumber;
    } presets[] = {{0, "cmnet", "*99***1#"}, {1, "3gnet", "*99#"}, {4, "ChinaNet", "#777"}, {3, "ChinaNet", "#777"}};
    for (const auto &p : presets) {
        SCOPED_TRACE(p.position);
        ui->lineEditWirelessAP->clear();
        ui->comboBoxWirelessType->setCurrentIndex(p.position);
        EXPECT_EQ(ui->lineEditWirelessAP->text(), QLatin1String(p.accessPoint));
        EXPECT_EQ(ui->lineEditWirelessDialNum->text(), QLatin1String(p.dialNumber));
    }
    EXPECT_TRUE(applySucceeds());
    auto r = deviceRecordOf<WIRELESS_CONFIG_INFO>(m_devices[0], 18);
    // The last preset picked was position 3.
    EXPECT_EQ(r.netType, 4) << "position + 1";
    EXPECT_EQ(QByteArray(r.accessPoint, 64), padded("ChinaNet", 64));
    EXPECT_EQ(text(r.dialNumber), QByteArray("#777"));

    // With "4G" a stored 6 shows it; "4G" has no preset.
    page = openTab<CNet3GConfig>(m_devices[1], "3G");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ui->comboBoxWirelessType->count(), 6);
    EXPECT_EQ(ui->comboBoxWirelessType->currentText(), QStringLiteral("4G"));
    // Position 1 fills in "3gnet", and moving on to position 5 leaves it there, which shows that
    // 4G neither sets nor clears the texts.
    ui->comboBoxWirelessType->setCurrentIndex(1);
    ui->comboBoxWirelessType->setCurrentIndex(5);
    EXPECT_EQ(ui->lineEditWirelessAP->text(), QStringLiteral("3gnet"));
    EXPECT_TRUE(applySucceeds());
    EXPECT_EQ(deviceRecordOf<WIRELESS_CONFIG_INFO>(m_devices[1], 18).netType, 6);

    // Without it a stored 6 selects nothing and goes back as it came, until a type is picked.
    page = openTab<CNet3GConfig>(m_devices[2], "3G");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ui->comboBoxWirelessType->count(), 5);
    // A stored 6 would be position 5 and this list ends at 4. The empty selection must not be
    // saved as -1 + 1 = 0.
    EXPECT_EQ(ui->comboBoxWirelessType->currentIndex(), -1);
    EXPECT_TRUE(applySucceeds());
    EXPECT_EQ(deviceRecordOf<WIRELESS_CONFIG_INFO>(m_devices[2], 18).netType, 6);
    // Position 2 is stored as 3, so a pick replaces the value that could not be shown.
    ui->comboBoxWirelessType->setCurrentIndex(2);
    EXPECT_TRUE(applySucceeds());
    EXPECT_EQ(deviceRecordOf<WIRELESS_CONFIG_INFO>(m_devices[2], 18).netType, 3);
}

// The address a dial-up link has obtained is only displayed, yet the page writes it back on every
// save. It must return the same four bytes, or zeros if the field is empty.
TEST_F(NetTimeAndDialUpPagesTest, ObtainedAddressesGoBackAsShownOrZero)
{
    Devsim::Options options = Devsim::withoutVideo();
    // One device gets both abilities, so both tabs can be tried without a second start.
    options.profiles.insert(1, Devsim::Profile().setAbility(k3GAbility).setAbility(kPppoeAbility));
    startDevsim(options);
    const long device = m_devices[0];
    const struct
    {
        const char *tab;
        int type;
        int offset;
    } cases[] = {{"3G", 18, 264}, {"PPPoE", 11, 208}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        m_network = qobject_cast<CNetworkConfig *>(openFromPanel(device, -1, kNetworkButton));
        ASSERT_NE(m_network, nullptr);
        auto *page = qobject_cast<CConfigPageBase *>(m_network->page(CNetworkConfig::rowOf(c.tab)));
        ASSERT_NE(page, nullptr);
        m_network->tabWidget()->setCurrentWidget(page);
        ASSERT_TRUE(waitForAnswer(page));
        // The two pages name their address field differently, so the record type selects the name
        // to look up.
        auto *address = page->findChild<CMyIpAddrEdit *>(c.type == 18 ? "lineEditIPAddress" : "lineEditIP");
        ASSERT_NE(address, nullptr);
        const QList<QLineEdit *> parts = address->findChildren<QLineEdit *>();
        // isEmpty() is evaluated first, so first() is not called on an empty list, and an address
        // field without inner editors fails the check.
        EXPECT_FALSE(parts.isEmpty() || parts.first()->isEnabled()) << "shown only";
        const QByteArray before = deviceRecord(device, c.type, -1);
        // The address has to be nonzero to begin with; otherwise the zeros expected at the end
        // would prove nothing.
        EXPECT_NE(before.mid(c.offset, 4), QByteArray(4, '\0'));
        EXPECT_TRUE(applySucceeds());
        EXPECT_EQ(deviceRecord(device, c.type, -1), before) << "written back as shown";
        // Emptied by code, since the user cannot edit this field.
        address->setText(QString());
        EXPECT_TRUE(applySucceeds());
        EXPECT_EQ(deviceRecord(device, c.type, -1).mid(c.offset, 4), QByteArray(4, '\0'));
    }
}

// The prepared texts lose something when decoded and encoded again, so an unedited field passes
// only if its original bytes are kept and sent back.
TEST_F(NetTimeAndDialUpPagesTest, DialUpTextsGoBackByteForByteUnlessEdited)
{
    // Each length counts the bytes with the terminator. Here 7 plain characters, 2 bytes for the
    // umlaut, the zero and 3 bytes behind it make 13.
    const QByteArray accessPoint("Zugang-\xc3\xa4\0old", 13);   // UTF-8, bytes after its end
    const QByteArray user("Benutzer\xe4\0", 10);                // Latin-1, no UTF-8
    const QByteArray password("Passw\xc3\xb6rt\0", 10);
    // 0xff and 0xfe do not occur in UTF-8, so a password read as UTF-8 could not be rebuilt from
    // the text shown.
    const QByteArray rawPassword("\xff\xfe" "XY\0", 5);
    startDevices(k3GAbility, {Devsim::Profile()
                                  .setBytes(18, -1, 8, accessPoint)
                                  .setBytes(18, -1, 136, user)
                                  .setAbility(kPppoeAbility)
                                  .setBytes(11, -1, 140, password),
                              Devsim::Profile().setAbility(kPppoeAbility).setBytes(11, -1, 140, rawPassword)});
    const struct
    {
        const char *tab;
        // The device is an index into m_devices; the trace adds 1 to match the profile numbers.
        // Offset and size mark the text field inside the record.
        int device, type, offset, size;
    } fields[] = {
        {"3G", 0, 18, 8, 64}, {"3G", 0, 18, 136, 64}, {"PPPoE", 0, 11, 76, 64},
        {"PPPoE", 0, 11, 140, 64}, {"PPPoE", 1, 11, 140, 64},
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(testing::Message() << f.tab << " of device " << f.device + 1 << " at " << f.offset);
        const QByteArray before = deviceRecord(m_devices[f.device], f.type, -1);
        if (f.type == 18)
            ASSERT_NE(openTab<CNet3GConfig>(m_devices[f.device], f.tab), nullptr);
        else
            ASSERT_NE(openTab<CNetPPOEConfig>(m_devices[f.device], f.tab), nullptr);
        EXPECT_TRUE(applySucceeds());
        // Compared as hex so that a failure prints readable bytes; the fields contain zeros and
        // bytes that are not text.
        EXPECT_EQ(deviceRecord(m_devices[f.device], f.type, -1).mid(f.offset, f.size).toHex(),
                  before.mid(f.offset, f.size).toHex());
    }

    // Edited texts go in the encoding they were read with: the 3G texts in the local one, the
    // PPPoE password in UTF-8.
    auto *threeG = openTab<CNet3GConfig>(m_devices[0], "3G");
    ASSERT_NE(threeG, nullptr);
    const QString edited = QStringLiteral("Zugangspunkt-\u00f6");
    threeG->form()->lineEditWirelessAP->setText(edited);
    EXPECT_TRUE(applySucceeds());
    const auto r = deviceRecordOf<WIRELESS_CONFIG_INFO>(m_devices[0], 18);
    EXPECT_EQ(QByteArray(r.accessPoint, 64), padded(edited.toLocal8Bit(), 64));
    // Editing the access point must not cause its neighbour to be encoded again: the single byte
    // 0xe4 is still there.
    EXPECT_EQ(text(r.user), QByteArray("Benutzer\xe4")) << "the unedited neighbour as it was";
    QLineEdit *userEdit = threeG->form()->lineEditUserName;
    userEdit->clear();
    QTest::keyClicks(userEdit, QString(70, QLatin1Char('u')));
    // 70 keys leave 63 characters, so a 64-byte field keeps room for its terminator.
    EXPECT_EQ(userEdit->text().size(), 63);

    auto *pppoe = openTab<CNetPPOEConfig>(m_devices[1], "PPPoE");
    ASSERT_NE(pppoe, nullptr);
    const QString secret = QStringLiteral("Kennw\u00f6rt");
    // This device's stored password was not valid UTF-8, but the edited one is written as UTF-8
    // all the same: 8 characters become 9 bytes, followed by 55 zeros.
    pppoe->form()->lineEditPassword->setText(secret);
    EXPECT_TRUE(applySucceeds());
    EXPECT_EQ(QByteArray(deviceRecordOf<PPPOE_CONFIG_INFO>(m_devices[1], 11).password, 64),
              padded(secret.toUtf8(), 64));
}

// The PPPoE user name may use all 64 bytes, unlike the 3G texts, which stop at 63. The record then
// has no terminator, and writing and reading both have to go by the field's size.
TEST_F(NetTimeAndDialUpPagesTest, PppoeUserNameFillsItsWholeField)
{
    // Clears the enable byte at offset 0, so the page opens with its texts disabled.
    startDevices(kPppoeAbility, {Devsim::Profile().setByte(11, -1, 0, 0)});
    auto *page = openTab<CNetPPOEConfig>(m_devices[0], "PPPoE");
    ASSERT_NE(page, nullptr);
    Ui::CNetPPOEConfig *ui = page->form();
    EXPECT_FALSE(ui->checkBoxEnable->isChecked());
    EXPECT_FALSE(ui->lineEditUserName->isEnabled());
    EXPECT_FALSE(ui->lineEditPassword->isEnabled());
    EXPECT_EQ(ui->lineEditUserName->text(), QStringLiteral("tarvik@isp")) << "disabled but filled in";
    ui->checkBoxEnable->setChecked(true);
    EXPECT_TRUE(ui->lineEditUserName->isEnabled());
    ui->lineEditUserName->clear();
    QTest::keyClicks(ui->lineEditUserName, QString(70, QLatin1Char('u')));
    EXPECT_EQ(ui->lineEditUserName->text().size(), 64);
    EXPECT_TRUE(applySucceeds());
    const auto r = deviceRecordOf<PPPOE_CONFIG_INFO>(m_devices[0], 11);
    EXPECT_EQ(QByteArray(r.user, 64), QByteArray(64, 'u')) << "no terminator in a full field";
    // The password field follows directly after the user name, so a terminator written behind the
    // 64th character would have cut it to nothing.
    EXPECT_EQ(text(r.password), QByteArray("dsl-secret"));
    page = openTab<CNetPPOEConfig>(m_devices[0], "PPPoE");
    ASSERT_NE(page, nullptr);
    // Read back from the device, the name must end after 64 characters and not run on into the
    // password.
    EXPECT_EQ(ui->lineEditUserName->text(), QString(64, QLatin1Char('u')));
}

// One row of the round trip: the tab's caption, the ability that makes it available, its record
// type and the byte ranges the page writes itself.
struct DialUpTrip
{
    const char *caption;
    int ability;
    int type;
    QVector<OwnedRange> owned;
};

// Combines the network page fixture with the parameter, so one test body serves all three tabs.
class DialUpRoundTripTest : public NetworkPageTest, public testing::WithParamInterface<DialUpTrip>
{
};

TEST_P(DialUpRoundTripTest, UneditedRecordGoesBackWithOnlyItsOwnFieldsNormalised)
{
    RoundTrip trip = tabTrip(GetParam().caption, GetParam().ability, GetParam().type);
    // A tab that could not be opened leaves no page, and the round trip needs one.
    ASSERT_NE(trip.page, nullptr);
    trip.owned = GetParam().owned;
    EXPECT_TRUE(uneditedRoundTrip(trip));
}

// The ranges are those the tabs write from controls other than texts: in the 3G record 4 is the
// network type and 264 the obtained address, in PPPoE 208 is the obtained address, and in NTP 212
// is the zone. Text fields are not listed, as they go back byte for byte unless edited. A control
// added to a tab needs its range here.
INSTANTIATE_TEST_SUITE_P(
    Tabs, DialUpRoundTripTest,
    testing::Values(DialUpTrip{"NTP", kNtpAbility, 16,
                               {OwnedRange::flag(0), OwnedRange::same(72, 4), OwnedRange::same(208, 4),
                                OwnedRange::same(212, 4)}},
                    DialUpTrip{"3G", k3GAbility, 18, {OwnedRange::flag(0), OwnedRange::same(4, 4), OwnedRange::same(264, 4)}},
                    DialUpTrip{"PPPoE", kPppoeAbility, 11, {OwnedRange::flag(0), OwnedRange::same(208, 4)}}),
    [](const testing::TestParamInfo<DialUpTrip> &info) {
        // googletest accepts only letters, digits and underscores in these names. "NTP" and
        // "PPPoE" are used as they are, and a caption starting with 3 becomes "ThreeG".
        return std::string(info.param.caption[0] == '3' ? "ThreeG" : info.param.caption);
    });
