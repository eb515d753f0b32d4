// The DDNS page: the services a device lists and the entry each carries, the save of the shown
// entry only, and, while no service is listed, the direct registration with its domain check,
// its result notices, its status line and its answers taken only from the device it went to.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/network/CNetDDNSConfig.h"
#include "devconfig/network/CNetworkConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetDDNSConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::OwnedRange;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

constexpr int kNetworkButton = 17;
constexpr int kDdnsAbility = 44;
// A made-up handle for pages filled by load(), where no simulated device is running.
constexpr long kDevice = 5;

// The notice begins with "Save Config" and has no result code: it is shown when the page refuses
// to send, before any device is involved.
const QString kNotRead =
    QStringLiteral("Save Config The settings shown were not read from this device: nothing was saved");
const QString kInvalid = QStringLiteral(
    "Domain Name is Invalid (Domain Name should be between 3 to 16 characters. No special characters are allowed)");

// The reference points into the array's own storage, so the array must be a named object that
// outlives it and must hold at least a whole record. Passing a temporary would leave the reference
// dangling after the statement.
const DDNS_CONFIG_INFO &ddns(const QByteArray &bytes)
{
    return *reinterpret_cast<const DDNS_CONFIG_INFO *>(bytes.constData());
}

// A device whose record lists no service, so that the registration block is in use.
Devsim::Profile unlisted()
{
    // Record 8 begins with the number of services, so a 0 at offset 0 empties the list whatever
    // names follow it. The -1 is the channel used for this record throughout.
    return Devsim::Profile().setAbility(kDdnsAbility).setInt(8, -1, 0, 0);
}

} // namespace

class NetDdnsPageTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // QSignalSpy and queued connections can only carry argument types that the meta type
        // system knows by name.
        qRegisterMetaType<char *>("char*");
    }
    CNetDDNSConfig *openDdns(long device)
    {
        auto *page = qobject_cast<CNetDDNSConfig *>(openNetworkTab(device, "DDNS"));
        // Kept for the tests that need the container's tabs or its Apply button; it is null until
        // this helper has run.
        m_network = networkContainer();
        EXPECT_NE(page, nullptr);
        return page;
    }
    // Devices whose records list no service.
    void startUnlisted(int devices)
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = devices;
        // The simulator numbers its devices from 1, while m_devices counts from 0: device 2 in a
        // control command is m_devices[1].
        for (int d = 1; d <= devices; ++d)
            options.profiles.insert(d, unlisted());
        startDevsim(options);
    }
    // A failed ASSERT leaves only this helper; the test is marked as failed but goes on.
    void control(const QString &command) { ASSERT_EQ(m_devsim->control(command), QStringLiteral("OK")); }
    // Apply with a domain; the notice of its result once the status that follows it was answered.
    QString applyDomain(CNetDDNSConfig *page, const QString &domain, bool enable = true)
    {
        // Set up before the click so that no answer can slip by. Everything up to the status reply
        // happens inside this call, which makes successive registrations in one test independent
        // of each other.
        QSignalSpy statuses(frame(), &CDeviceConfigWidget::updateDDNSStatus);
        page->form()->checkBoxEnable->setChecked(enable);
        page->form()->lineEditDomain->setText(domain);
        // Overwrites the notice of an earlier apply, which could otherwise pass for the one
        // expected next.
        FancyMessageBox::showMessage(QStringLiteral("-"));
        // Unchecking Enable disables Apply; the notes still tell to press it then.
        if (enable)
            page->form()->toolButtonApply->click();
        else
            page->onBtnApply();
        EXPECT_EQ(notice(), QStringLiteral("Connecting..."));
        EXPECT_TRUE(page->applyPending());
        // Waits for the status reply, marked by 9 in the third argument, and not for a change of
        // the notice: the result -3 shows "Connecting..." too, so the text alone cannot tell that
        // the answer has come.
        const bool answered = waitFor([&] {
            int status = 0;
            for (const QList<QVariant> &s : statuses)
                status += s.at(2).toInt() == 9 ? 1 : 0;
            return status == 1;
        });
        EXPECT_TRUE(answered) << "no status answer after the result";
        EXPECT_FALSE(page->applyPending());
        EXPECT_TRUE(page->overlay()->isHidden()) << "the loading overlay goes with the result";
        return notice();
    }
    // Plays the part of a finished read without a device: the record is copied into the page's
    // buffer and the page is then told that record 8 has arrived. The shared _commonInfo is set
    // first, to the same device and channel as the notification.
    void load(CNetDDNSConfig &page, const DDNS_CONFIG_INFO &record)
    {
        CConfigPageBase::_commonInfo.lDeviceID = kDevice;
        CConfigPageBase::_commonInfo.nChannel = -1;
        std::memcpy(page.record(), &record, sizeof(record));
        page.onUpdateConfig(8, kDevice, -1, nullptr, 1);
    }

    CNetworkConfig *m_network = nullptr;
};

TEST_F(NetDdnsPageTest, TypeListCarriesEntryIndexes)
{
    const struct
    {
        // Only entries below this count are considered, and never more than the five the record
        // has room for, so 7 lists five. Zero and negative counts list nothing, even when names
        // are present.
        int count;
        const char *names[Tulmo_DDNSTypes];
        // In the first case entry 1 has no name and entry 3 lies beyond the count of 3, which
        // leaves 0 and 2.
        QList<int> entries;   // the entries the listed items carry
    } cases[] = {
        {3, {"Alpha", "", "Gamma", "Delta", ""}, {0, 2}},
        {0, {"Alpha", "Beta", "", "", ""}, {}},
        {7, {"A", "B", "C", "D", "E"}, {0, 1, 2, 3, 4}},
        {-1, {"A", "B", "", "", ""}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count);
        DDNS_CONFIG_INFO record;
        // Clears the names, texts and gaps not set below, so that byte comparisons and string
        // reads see defined contents.
        std::memset(&record, 0, sizeof(record));
        record.ddnsCount = c.count;
        for (int i = 0; i < Tulmo_DDNSTypes; ++i) {
            std::strcpy(record.ddnsName[i], c.names[i]);
            std::snprintf(record.ddnsServer[i].domain, sizeof(record.ddnsServer[i].domain), "domain%d", i);
            // Odd entries are enabled, so the Enable box differs between neighbouring entries.
            record.ddnsServer[i].enable = i % 2;
        }
        CNetDDNSConfig page;
        QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
        load(page, record);
        Ui::CNETDDNSConfig *ui = page.form();
        QList<int> entries;
        for (int i = 0; i < ui->comboBoxDDNSType->count(); ++i)
            entries << ui->comboBoxDDNSType->itemData(i).toInt();
        EXPECT_EQ(entries, c.entries);
        const bool listed = !c.entries.isEmpty();
        // The registration controls and the service list exclude each other: one listed service is
        // enough to hide the whole block.
        EXPECT_EQ(ui->toolButtonApply->isHidden(), listed);
        EXPECT_EQ(ui->labelDDNSNotes->isHidden(), listed);
        EXPECT_EQ(ui->labelMacText->isHidden(), listed);
        EXPECT_EQ(ui->labelDDNSStatusText->isHidden(), listed);
        EXPECT_EQ(ui->labelDomainText->isHidden(), listed);
        for (int i = 0; i < entries.size(); ++i) {
            ui->comboBoxDDNSType->setCurrentIndex(i);
            const int entry = entries[i];
            // In the first case the second item carries entry 2 and must show "domain2". A page
            // that used the item's position would show "domain1".
            EXPECT_EQ(ui->lineEditDomain->text(), QStringLiteral("domain%1").arg(entry));
            EXPECT_EQ(ui->checkBoxEnable->isChecked(), entry % 2 == 1);
            EXPECT_EQ(ui->lineEditDomain->isEnabled(), entry % 2 == 1);
        }
        // With nothing listed the save writes no entry but still sends the record.
        const QByteArray before(page.recordBuffer(), page.recordLength());
        // The bytes are copied just before this call because changing the type above may already
        // have touched the buffer.
        page.onSaveConfig();
        EXPECT_EQ(sent.count(), 1);
        if (!listed)
            EXPECT_EQ(QByteArray(page.recordBuffer(), page.recordLength()), before);
    }
    processEvents();
}

TEST_F(NetDdnsPageTest, TypeChangeDropsEditsAndSaveWritesTheShownEntry)
{
    Devsim::Options options = Devsim::withoutVideo();
    // The service entries start at offset 324, are 336 bytes each and hold the domain 66 bytes in,
    // so this writes the domain of entry 1 at offset 726.
    options.profiles.insert(1, Devsim::Profile().setAbility(kDdnsAbility).setText(8, -1, 324 + 336 + 66, "second"));
    startDevsim(options);
    const long device = m_devices[0];
    const QByteArray before = deviceRecord(device, 8, -1);
    CNetDDNSConfig *page = openDdns(device);
    ASSERT_NE(page, nullptr);
    Ui::CNETDDNSConfig *ui = page->form();
    ASSERT_EQ(ui->comboBoxDDNSType->count(), 3);
    EXPECT_EQ(ui->comboBoxDDNSType->itemText(0), QStringLiteral("Brelt DDNS"));
    EXPECT_TRUE(ui->toolButtonApply->isHidden());
    EXPECT_EQ(ui->lineEditDomain->text(), QStringLiteral("recorder1"));

    ui->lineEditDomain->setText(QStringLiteral("edited"));
    // The box is refilled from the record, which never received the typed text; that is why coming
    // back to entry 0 shows "recorder1" again.
    ui->comboBoxDDNSType->setCurrentIndex(1);
    EXPECT_EQ(ui->lineEditDomain->text(), QStringLiteral("second"));
    ui->comboBoxDDNSType->setCurrentIndex(0);
    EXPECT_EQ(ui->lineEditDomain->text(), QStringLiteral("recorder1")) << "a type change keeps no edit";

    ui->comboBoxDDNSType->setCurrentIndex(1);
    ui->checkBoxEnable->setChecked(true);
    ui->lineEditDomain->setText(QStringLiteral("renamed"));
    // 64 bytes typed in one go are kept to the 63 that fit with their zero.
    ui->lineEditUserName->setText(QString(64, QLatin1Char('u')));
    EXPECT_EQ(applyAndWait(m_network->applyButton()), QStringLiteral("DDNS Save Config Success"));
    const QByteArray after = deviceRecord(device, 8, -1);
    const Tulmo_DDNSServer &second = ddns(after).ddnsServer[1];
    EXPECT_EQ(second.enable, 1);
    EXPECT_STREQ(second.domain, "renamed");
    // Compares the whole 64-byte field, so the closing zero is checked along with the 63
    // characters.
    EXPECT_EQ(QByteArray(second.userName, 64), QByteArray(63, 'u') + '\0');
    QByteArray expected = before;
    // Puts the new entry 1 into the old record and expects the result to equal what the device now
    // holds. A changed byte anywhere else, such as in the discarded edit of entry 0, makes the
    // comparison fail.
    expected.replace(324 + 336, 336, QByteArray(reinterpret_cast<const char *>(&second), 336));
    EXPECT_EQ(after, expected) << "only the shown entry changed";
}

TEST_F(NetDdnsPageTest, ApplyChecksTheDomainAndRegistersIt)
{
    startUnlisted(2);
    CNetDDNSConfig *page = openDdns(m_devices[0]);
    ASSERT_NE(page, nullptr);
    Ui::CNETDDNSConfig *ui = page->form();
    EXPECT_EQ(ui->comboBoxDDNSType->count(), 0);
    ASSERT_FALSE(ui->toolButtonApply->isHidden());
    EXPECT_EQ(ui->labelMacText->text(), QStringLiteral("00-00-00-00-00-00"));

    // In turn: 2 characters, 17 characters, a capital, a hyphen, a space and a letter outside
    // ASCII. What passes is 3 to 16 lower-case letters and digits.
    const char *const refused[] = {"ab", "abcdefghijklmnopq", "Abc", "ab-cd", "ab cd", "caf\xc3\xa9"};
    ui->checkBoxEnable->setChecked(true);
    for (const char *domain : refused) {
        SCOPED_TRACE(domain);
        ui->lineEditDomain->setText(QString::fromUtf8(domain));
        FancyMessageBox::showMessage(QStringLiteral("-"));
        ui->toolButtonApply->click();
        EXPECT_EQ(notice(), kInvalid);
        // The check comes before anything is sent, so neither a save nor a waiting apply may exist
        // afterwards.
        EXPECT_EQ(frame()->pendingSaveCount(), 0);
        EXPECT_FALSE(page->applyPending());
    }

    // Three characters, the shortest allowed. The first registration of a device reports a
    // creation; the next one, with 16 characters, the longest allowed, reports an update.
    EXPECT_EQ(applyDomain(page, QStringLiteral("abc")), QStringLiteral("Domain name successfully created (910)"));
    EXPECT_EQ(ui->labelDDNSStatusText->text(), QStringLiteral("Connected(abc.ddns.lan)"));
    EXPECT_EQ(applyDomain(page, QStringLiteral("a1b2c3d4e5f6g7h8")), QStringLiteral("Domain name successfully updated (908)"));
    EXPECT_EQ(ui->labelDDNSStatusText->text(), QStringLiteral("Connected(a1b2c3d4e5f6g7h8.ddns.lan)"));

    // The other device may not take it; the box returns to the domain last answered there.
    CNetDDNSConfig *second = openDdns(m_devices[1]);
    // There is one page object for all devices: opening another device loads new data into it, so
    // state from the previous device must not linger.
    ASSERT_EQ(second, page);
    EXPECT_EQ(applyDomain(page, QStringLiteral("a1b2c3d4e5f6g7h8")),
              QStringLiteral("The Domain name is already in use, please choose a different Domain name (907)"));
    EXPECT_EQ(ui->lineEditDomain->text(), QStringLiteral("a1b2c3d4e5f6g7h8")) << "the last answered domain";
    EXPECT_EQ(ui->labelDDNSStatusText->text(), QStringLiteral("DisConnected"));
    EXPECT_EQ(applyDomain(page, QStringLiteral("other2")), QStringLiteral("Domain name successfully created (910)"));
    ui->lineEditDomain->setText(QStringLiteral("other3"));
    // Makes device 2 answer the save with -907, although no other device holds "other3", so the
    // refused name differs from the one registered before it.
    control(QStringLiteral("refuse 2 -907 save"));
    EXPECT_EQ(applyDomain(page, QStringLiteral("other3")),
              QStringLiteral("The Domain name is already in use, please choose a different Domain name (907)"));
    // The refused text is gone from the box and the last domain this device accepted is back.
    EXPECT_EQ(ui->lineEditDomain->text(), QStringLiteral("other2"));

    // Removal: Enable off.
    ui->checkBoxEnable->setChecked(false);
    EXPECT_FALSE(ui->toolButtonApply->isEnabled());
    EXPECT_FALSE(ui->lineEditDomain->isEnabled());
    // With Enable off the same call removes the registration. Doing it again finds nothing left to
    // remove and gives 701.
    EXPECT_EQ(applyDomain(page, QStringLiteral("other2"), false), QStringLiteral("Domain name successfully removed(601)"));
    EXPECT_EQ(ui->labelDDNSStatusText->text(), QStringLiteral("DisConnected"));
    EXPECT_EQ(applyDomain(page, QStringLiteral("other2"), false), QStringLiteral("No record found(701)"));
}

TEST_F(NetDdnsPageTest, EachResultCodeGivesItsNotice)
{
    startUnlisted(1);
    CNetDDNSConfig *page = openDdns(m_devices[0]);
    ASSERT_NE(page, nullptr);
    const struct
    {
        // Results are negative throughout, successes such as -910 and -601 included, so the sign
        // says nothing about the outcome. The last three codes have no text of their own and fall
        // back to "Failed!".
        int code;
        const char *notice;
    } results[] = {
        {-912, "Server is temporarily down, please try again later or contact support (912)"},
        {-911, "Domain name creation failed, please try again later or contact support (911)"},
        {-910, "Domain name successfully created (910)"},
        {-909, "Domain name replaced successfully (909)"},
        {-908, "Domain name successfully updated (908)"},
        {-907, "The Domain name is already in use, please choose a different Domain name (907)"},
        {-906, "Domain name creation failed, please try again later or contact support (906)"},
        {-905, "Domain name creation failed, please try again later or contact support (905)"},
        {-904, "Domain name creation failed, please try again later or contact support (904)"},
        {-903, "This device is not allowed to work with Brelt DDNS \xe2\x80\x93 Free (903)"},
        {-902, "Domain name creation failed, please try again later or contact support (902)"},
        {-901, "Please enter a valid domain name (901)"},
        {-803, "Flood Detected 30 second block(803)"},
        {-701, "No record found(701)"},
        {-601, "Domain name successfully removed(601)"},
        {-3, "Connecting..."},
        {-1, "Failed!"},
        {-5, "Failed!"},
        {-900, "Failed!"},
    };
    for (const auto &r : results) {
        SCOPED_TRACE(r.code);
        control(QStringLiteral("refuse 1 %1 save").arg(r.code));
        // The code without its sign makes a valid name for each round, from "cam1" to "cam912".
        // The texts are read as UTF-8 because the one for -903 contains a dash outside ASCII.
        EXPECT_EQ(applyDomain(page, QStringLiteral("cam%1").arg(-r.code)), QString::fromUtf8(r.notice));
        // The simulator only reports the code and registers nothing, so the status line stays
        // disconnected even for the success codes: it follows the status reply and not the result.
        EXPECT_EQ(page->form()->labelDDNSStatusText->text(), QStringLiteral("DisConnected"))
            << "nothing was registered";
    }
}

TEST_F(NetDdnsPageTest, StatusShowsWhatTheDeviceReports)
{
    const struct
    {
        // Any non-zero value counts as connected, 5 as well as 1. The text is shown in brackets
        // even when empty, and is ignored when the value is 0.
        int connected;
        const char *text;
        const char *shown;
    } statuses[] = {
        {1, "up 3h", "Connected(up 3h)"},
        {5, "", "Connected()"},
        {0, "stale text", "DisConnected"},
    };
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = int(std::size(statuses));
    // In record 9 the status text starts at offset 0 and the connected value is at offset 32.
    for (int d = 0; d < options.devices; ++d)
        options.profiles.insert(d + 1, unlisted().setInt(9, -1, 32, statuses[d].connected)
                                           .setBytes(9, -1, 0, QByteArray(statuses[d].text) + '\0'));
    startDevsim(options);
    for (int d = 0; d < options.devices; ++d) {
        SCOPED_TRACE(statuses[d].shown);
        CNetDDNSConfig *page = openDdns(m_devices[d]);
        ASSERT_NE(page, nullptr);
        // The registration is made to fail so that it cannot alter the status set in the profile;
        // the page asks for the status after a failure too.
        control(QStringLiteral("refuse %1 -1 save").arg(d + 1));
        EXPECT_EQ(applyDomain(page, QStringLiteral("status%1").arg(d)), QStringLiteral("Failed!"));
        EXPECT_EQ(page->form()->labelDDNSStatusText->text(), QLatin1String(statuses[d].shown));
    }
}

TEST_F(NetDdnsPageTest, ResultIsTakenOnlyFromTheDeviceApplied)
{
    startUnlisted(2);
    CNetDDNSConfig *page = openDdns(m_devices[0]);
    ASSERT_NE(page, nullptr);
    // The device applied to keeps its answer until the link gives up on it.
    control(QStringLiteral("freeze 1"));
    page->form()->checkBoxEnable->setChecked(true);
    page->form()->lineEditDomain->setText(QStringLiteral("mine"));
    page->form()->toolButtonApply->click();
    ASSERT_TRUE(page->applyPending());
    EXPECT_FALSE(page->overlay()->isHidden());

    // Another device's registration result reaches the page first.
    QByteArray other(int(sizeof(DDNS_CONFIG_INFO)), '\0');
    // A plausible registration from the second device, with a domain and the enable flag, so that
    // only the sender tells it from the awaited one.
    reinterpret_cast<DDNS_CONFIG_INFO *>(other.data())->ddnsServer[0].enable = 1;
    std::strcpy(reinterpret_cast<DDNS_CONFIG_INFO *>(other.data())->ddnsServer[0].domain, "theirs");
    QSignalSpy relayed(frame(), &CDeviceConfigWidget::updateDDNSStatus);
    frame()->saveDeviceConfigDirect(m_devices[1], -1, 10, other.data(), other.size());
    // Waits until the foreign answer has really been relayed. Without this the checks below would
    // pass simply because nothing had arrived yet.
    ASSERT_TRUE(waitFor([&] {
        for (const QList<QVariant> &r : relayed) {
            if (r.at(0).toLongLong() == m_devices[1])
                return true;
        }
        return false;
    }));
    EXPECT_TRUE(page->applyPending()) << "not this device's answer";
    EXPECT_EQ(notice(), QStringLiteral("Connecting..."));
    EXPECT_FALSE(page->overlay()->isHidden());

    control(QStringLiteral("thaw 1"));
    // A longer wait than elsewhere, to leave room for the link's time-out. Either ending is
    // accepted, so the notice is only required to have moved on.
    EXPECT_TRUE(waitFor([&] { return !page->applyPending(); }, 20000));
    // Its own answer: the registration, or the link's time-out.
    EXPECT_NE(notice(), QStringLiteral("Connecting..."));
    EXPECT_TRUE(page->overlay()->isHidden());
}

TEST_F(NetDdnsPageTest, ApplyAfterARefusedReadSendsNothing)
{
    startUnlisted(2);
    CNetDDNSConfig *page = openDdns(m_devices[0]);
    ASSERT_NE(page, nullptr);
    // Valid input is entered while the first device's record is loaded, so the later refusal
    // cannot be put down to the domain check.
    page->form()->checkBoxEnable->setChecked(true);
    page->form()->lineEditDomain->setText(QStringLiteral("valid1"));

    ASSERT_NE(openFromPanel(m_devices[1], -1, kNetworkButton), nullptr);
    // The reads of the opening window must be over before the refusal is armed, or one of them
    // would use it up in place of the DDNS read.
    ASSERT_TRUE(waitFor([&] { return frame()->pendingReadCount() == 0; }));
    control(QStringLiteral("refuse 2"));
    // Showing the tab starts the read that gets refused; the page is enabled again once the answer
    // is in.
    m_network->tabWidget()->setCurrentWidget(page);
    ASSERT_TRUE(waitFor([&] { return page->isEnabled(); })) << "the refusal never came";
    // The buffer does not hold this device's record, and this is the condition on which Apply has
    // to stop.
    EXPECT_FALSE(frame()->recordIsCurrent(page->recordBuffer()));
    const QString status = page->form()->labelDDNSStatusText->text();
    FancyMessageBox::showMessage(QStringLiteral("-"));
    // Called directly, so the check inside is reached whatever state the button is in.
    page->onBtnApply();
    EXPECT_EQ(frame()->pendingSaveCount(), 0);
    EXPECT_FALSE(page->applyPending());
    EXPECT_EQ(notice(), kNotRead);
    EXPECT_EQ(page->form()->labelDDNSStatusText->text(), status);
    EXPECT_TRUE(page->overlay()->isHidden());
}

// Besides the random texts, three ranges are held to known values: a count of 1 at offset 0, the
// first service's name at offset 4 and its enable flag at 324. The byte 0xe9 on its own is not
// valid UTF-8, so a name converted carelessly on the way would not come back the same.
TEST_F(NetDdnsPageTest, UneditedTextsAndRecordGoBackAsTheyCame)
{
    // One listed service (entry 0, non-ASCII name), whose texts are random bytes.
    EXPECT_TRUE(networkRoundTrip("DDNS", 8, {kDdnsAbility},
                                 {
                                     OwnedRange::keptInt32(0, 1),
                                     OwnedRange::kept(4, QByteArray("D\xe9N\0", 4), QByteArray("D\xe9N\0", 4)),
                                     OwnedRange::flag(324),
                                 }));
}
