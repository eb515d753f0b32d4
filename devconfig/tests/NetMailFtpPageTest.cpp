// The e-mail and FTP pages: their records shown and saved as the device keeps them, the rules
// between their controls, and their Test buttons, which try the form's server through the device
// and go out only with a record read from the device bound.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/network/CNetEmailConfig.h"
#include "devconfig/network/CNetFTPConfig.h"
#include "devconfig/network/CNetworkConfig.h"
#include "devconfig/network/NetServerTest.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetEmailConfig.h"
#include "ui_CNetFTPConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::OwnedRange;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

// Ability numbers. serverProfile() sets all four for a simulated device, while the tests without a
// device write the TLS and FTP test entries straight into the shared ability record.
constexpr int kEmailAbility = 45;
constexpr int kFtpAbility = 54;
constexpr int kTlsAbility = 97;
constexpr int kFtpTestAbility = 158;
// A made-up handle for pages filled by load(). The test result calls must name the same device,
// since a page tells devices apart by it.
constexpr long kDevice = 5;

// The notice expected when Test is pressed without a bound record. It has the wording of a refused
// save, heading and text in one string.
const QString kNotRead =
    QStringLiteral("Save Config The settings shown were not read from this device: nothing was saved");

// What the two Test paths share, by page.
struct TestedPage
{
    // The tab's title, which also opens the messages after a save, as in "Email Save Config
    // Success".
    const char *tab;
    // The type of the record the page reads and saves. testType below is a separate type used to
    // send the form for a test, so trying a server leaves the stored record alone.
    int type;
    int testType;
    // Object names of the server and port boxes, looked up with findChild() so one test body can
    // drive both forms.
    const char *server;
    const char *port;
    const char *button;   // the Test button's name in the form, before it is renamed
};

// The loops run the pages in this order on the same simulated devices, so each pass must finish
// its pending work before the next begins.
const TestedPage kTestedPages[] = {
    {"Email", 5, 6, "lineEditSMTPServerAddr", "lineEditSMTPPort", "pushButtonTest"},
    {"FTP", 7, 347, "lineEditServerAddr", "lineEditServerPort", "btnTest"},
};

// Searches by type because the button no longer carries its name from the form: at run time it is
// called NormalControlButton. A second push button on either page would make the result ambiguous.
QPushButton *testButton(QWidget *page)
{
    // Both pages' only push button.
    return page->findChild<QPushButton *>();
}

// A typed view of the bytes, without a copy. The array must outlive the reference, so callers keep
// it in a named variable, and it must be at least as long as Record because the length is not
// checked.
template <typename Record>
const Record &as(const QByteArray &bytes)
{
    return *reinterpret_cast<const Record *>(bytes.constData());
}

// Besides the abilities, byte 0 of both records is set to 1. That is the enable flag, and with it
// off the Test buttons would be disabled from the start.
Devsim::Profile serverProfile()
{
    return Devsim::Profile()
        .setAbility(kEmailAbility)
        .setAbility(kFtpAbility)
        .setAbility(kFtpTestAbility)
        .setAbility(kTlsAbility)
        .setByte(5, -1, 0, 1)
        .setByte(7, -1, 0, 1);
}

} // namespace

// Two kinds of test share this fixture. Some start simulated devices and go through openTab() and
// the container's apply button; the others build a page on the stack and feed it through load(),
// which gives exact control over the record and the abilities.
class NetMailFtpPageTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // Qt has to know this type by name before a QSignalSpy can record, or a queued connection
        // can carry, a signal argument of type char*.
        qRegisterMetaType<char *>("char*");
    }
    // A failed open is reported here but does not end the test, because ASSERT macros cannot be
    // used in a function that returns a value. Callers therefore assert on the returned page
    // before using it.
    CConfigPageBase *openTab(long device, const char *tab, bool answered = true)
    {
        CConfigPageBase *page = openNetworkTab(device, tab, answered);
        m_network = networkContainer();
        EXPECT_NE(page, nullptr) << "the device offers no " << tab;
        return page;
    }
    void startServerDevices(int devices)
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = devices;
        // Profiles are numbered from 1, so profile d belongs to m_devices[d - 1].
        for (int d = 1; d <= devices; ++d)
            options.profiles.insert(d, serverProfile());
        startDevsim(options);
    }
    // The assertion leaves only this helper. After a rejected command the test is marked as failed
    // but carries on with the next statement.
    void control(const QString &command) { ASSERT_EQ(m_devsim->control(command), QStringLiteral("OK")); }
    // A page filled as an accepted answer fills it, without a device.
    template <typename Page, typename Record>
    void load(Page &page, const Record &record)
    {
        // The shared information must name the same device and channel as the onUpdateConfig()
        // call below, so that the answer counts as one for the page's current device.
        CConfigPageBase::_commonInfo.lDeviceID = kDevice;
        CConfigPageBase::_commonInfo.nChannel = -1;
        // The record goes into the page's buffer first because the call after it passes no data:
        // the controls are filled from this buffer.
        std::memcpy(page.record(), &record, sizeof(Record));
        page.onUpdateConfig(page.configType(), kDevice, -1, nullptr, 1);
    }
    // Every text of the background goes back as it came.
    ::testing::AssertionResult roundTrip(const char *tab, int type, const QVector<OwnedRange> &owned)
    {
        // Both abilities are set whichever page is under test, so the two round trips run against
        // the same set of tabs.
        return networkRoundTrip(tab, type, {kEmailAbility, kFtpAbility}, owned);
    }
    static QString status(QWidget *page) { return page->findChild<QLabel *>(QStringLiteral("labelStatus"))->text(); }

    // Set by openTab(). It stays null in the tests that use load(), so those call onSaveConfig()
    // directly instead of pressing the apply button.
    CNetworkConfig *m_network = nullptr;
};

TEST_F(NetMailFtpPageTest, EmailIsShownSavedAndReadBack)
{
    startServerDevices(1);
    const long device = m_devices[0];
    // Kept to the end of the first save, where it shows that bytes outside the page's fields came
    // back unchanged.
    const QByteArray before = deviceRecord(device, 5, -1);
    auto *page = qobject_cast<CNetEmailConfig *>(openTab(device, "Email"));
    ASSERT_NE(page, nullptr);
    Ui::CNetEmailConfig *ui = page->form();
    EXPECT_EQ(ui->lineEditSMTPServerAddr->text(), QStringLiteral("smtp.lan"));
    EXPECT_EQ(ui->lineEditSMTPPort->text(), QStringLiteral("25"));
    EXPECT_EQ(ui->lineEditRecipient->text(), QString()) << "\"none\" is no recipient";
    // The third item is the TLS mode, present because the profile has the TLS ability; without it
    // the box has two.
    EXPECT_EQ(ui->comboBoxSSL->count(), 3);
    EXPECT_TRUE(ui->checkBoxEnable->isChecked());
    EXPECT_TRUE(ui->checkBoxSafeConnection->isHidden());

    ui->lineEditSMTPServerAddr->setText(QStringLiteral("mail.lan"));
    // Choosing mode 2 must replace port 25 with 587 by itself. The port is not typed, so the 587
    // found in the saved record comes from this rule.
    ui->comboBoxSSL->setCurrentIndex(2);
    EXPECT_EQ(ui->lineEditSMTPPort->text(), QStringLiteral("587"));
    ui->lineEditUserName->setText(QStringLiteral("alarm"));
    ui->lineEditPassword->setText(QStringLiteral("s3cret"));
    ui->lineEditSender->setText(QStringLiteral("dvr@lan"));
    ui->lineEditRecipient->setText(QStringLiteral("guard@lan"));
    ui->lineEditSubject->setText(QStringLiteral("Motion"));
    EXPECT_EQ(applyAndWait(m_network->applyButton()), QStringLiteral("Email Save Config Success"));

    // Held in a named variable because r below points into it.
    const QByteArray after = deviceRecord(device, 5, -1);
    const auto &r = as<EMAIL_CONFIG_INFO>(after);
    EXPECT_STREQ(r.server, "mail.lan");
    EXPECT_EQ(r.port, 587);
    EXPECT_EQ(r.encryption, 2);
    EXPECT_STREQ(r.userName, "alarm");
    EXPECT_STREQ(r.password, "s3cret");
    EXPECT_STREQ(r.sender, "dvr@lan");
    EXPECT_STREQ(r.recipients, "guard@lan");
    EXPECT_STREQ(r.subject, "Motion");
    // What the page does not name is the device's.
    EXPECT_EQ(after.mid(657), before.mid(657));
    // The two 64-byte login texts start at 76 and end at 76 + 128 = 204. These four bytes come
    // right after them and belong to no control.
    EXPECT_EQ(after.mid(204, 4), before.mid(204, 4));

    // A recipient emptied goes as 32 zero bytes; beyond them the old list stays.
    ui->lineEditRecipient->clear();
    EXPECT_EQ(applyAndWait(m_network->applyButton()), QStringLiteral("Email Save Config Success"));
    EXPECT_EQ(deviceRecord(device, 5, -1).mid(273, 32), QByteArray(32, '\0'));

    // This edit is not applied. Reopening must bring back "Motion" from the device, which shows
    // that the form is filled from a new read and not from what was left in it.
    ui->lineEditSubject->setText(QStringLiteral("changed, not saved"));
    page = qobject_cast<CNetEmailConfig *>(openTab(device, "Email"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ui->lineEditSMTPServerAddr->text(), QStringLiteral("mail.lan"));
    EXPECT_EQ(ui->lineEditSubject->text(), QStringLiteral("Motion"));
    EXPECT_EQ(ui->comboBoxSSL->currentIndex(), 2);
    EXPECT_EQ(ui->lineEditSMTPPort->text(), QStringLiteral("587"));
    EXPECT_EQ(ui->lineEditPassword->text(), QStringLiteral("s3cret"));
}

TEST_F(NetMailFtpPageTest, EmailPortFollowsTheEncryptionMode)
{
    frame();   // the ability record's holder
    EMAIL_CONFIG_INFO record;
    // Clears the fields that are not set below, so the texts are empty and no stray bytes reach
    // the form.
    std::memset(&record, 0, sizeof(record));
    record.enable = 1;
    // 2525 is the standard port of none of the modes, so seeing it in the box proves it came from
    // the record.
    record.port = 2525;
    record.encryption = 1;
    // The ability is in place before the page is loaded, since it decides whether the encryption
    // box offers the TLS mode.
    CConfigPageBase::_commonInfo.pSystemFunction->ability[kTlsAbility] = 1;
    CNetEmailConfig page;
    load(page, record);
    Ui::CNetEmailConfig *ui = page.form();
    EXPECT_EQ(ui->lineEditSMTPPort->text(), QStringLiteral("2525")) << "the record's mode shows the record's port";
    // Modes 0 and 2 bring their standard ports, 25 and 587. Mode 1 is the record's own, so
    // returning to it restores 2525. The last step ends on mode 0, which is the encryption the
    // save below has to store.
    const struct
    {
        int mode;
        const char *port;
    } steps[] = {{0, "25"}, {2, "587"}, {1, "2525"}, {2, "587"}, {0, "25"}};
    for (const auto &step : steps) {
        ui->comboBoxSSL->setCurrentIndex(step.mode);
        EXPECT_EQ(ui->lineEditSMTPPort->text(), QLatin1String(step.port)) << "mode " << step.mode;
    }
    ui->lineEditSMTPPort->clear();
    page.onSaveConfig();
    EXPECT_EQ(page.record()->port, 0) << "an empty port box saves 0";
    EXPECT_EQ(page.record()->encryption, 0);

    // Without the TLS ability a stored TLS mode has no item: the port and the mode stay the record's.
    CConfigPageBase::_commonInfo.pSystemFunction->ability[kTlsAbility] = 0;
    record.encryption = 2;
    record.port = 2587;
    load(page, record);
    EXPECT_EQ(ui->comboBoxSSL->count(), 2);
    // Stored mode 2 has no item among the two left, so nothing is selected. The save below must
    // not turn this -1 into a mode: the record keeps encryption 2 and port 2587.
    EXPECT_EQ(ui->comboBoxSSL->currentIndex(), -1);
    EXPECT_EQ(ui->lineEditSMTPPort->text(), QStringLiteral("2587"));
    page.onSaveConfig();
    EXPECT_EQ(page.record()->encryption, 2);
    EXPECT_EQ(page.record()->port, 2587);

    // Enable governs the nine controls, Test included.
    ui->checkBoxEnable->setChecked(false);
    for (QWidget *w : QList<QWidget *>{ui->lineEditSMTPServerAddr, ui->lineEditSMTPPort, ui->comboBoxSSL,
                                       ui->lineEditUserName, ui->lineEditPassword, ui->lineEditSender,
                                       ui->lineEditRecipient, ui->lineEditSubject, ui->pushButtonTest})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // A test result enables Test again whatever Enable says.
    page.onUpdateNetEmailTestResult(kDevice, -1, 1);
    EXPECT_TRUE(ui->pushButtonTest->isEnabled());
    EXPECT_EQ(ui->labelStatus->text(), QStringLiteral("Test Success!"));
    page.onUpdateNetEmailTestResult(kDevice, -1, 2);
    EXPECT_EQ(ui->labelStatus->text(), QStringLiteral("Connect Server Failed!"));
    // Lets events that are already queued run while the page, a local variable, still exists.
    processEvents();
}

TEST_F(NetMailFtpPageTest, FtpLoginAndPortRules)
{
    frame();   // the ability record's holder
    FTP_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    record.enable = 1;
    // Deliberately above 65535: a value from the device is shown as it is, and the range is
    // checked on saving.
    record.port = 70000;
    record.anonymous = 1;
    std::strcpy(record.userName, "upload");
    std::strcpy(record.password, "pw");
    std::strcpy(record.remotePath, "/cam");
    // Seven digits for a box that takes five. The first five, 12345, are what the box shows and
    // what the later save writes back.
    record.maxFileLength = 1234567;
    // Zero hides the Test button and its status label. The end of the test sets it to 1 and loads
    // again.
    CConfigPageBase::_commonInfo.pSystemFunction->ability[kFtpTestAbility] = 0;
    CNetFTPConfig page;
    load(page, record);
    Ui::CNetFTPConfig *ui = page.form();
    EXPECT_TRUE(ui->btnTest->isHidden()) << "Test only where the device offers it";
    EXPECT_TRUE(ui->labelStatus->isHidden());
    EXPECT_EQ(ui->lineEditServerPort->text(), QStringLiteral("70000")) << "as the device sent it";
    EXPECT_EQ(ui->lineEditMaxFileLen->text(), QStringLiteral("12345")) << "five characters at most";
    EXPECT_TRUE(ui->checkBoxAnonymous->isChecked());
    EXPECT_FALSE(ui->lineEditUserName->isEnabled());
    EXPECT_FALSE(ui->lineEditPassword->isEnabled());
    EXPECT_EQ(ui->lineEditUserName->text(), QStringLiteral("upload"));

    // The port box shows what is typed, an emptied one too; out of range it is refused by name.
    const struct
    {
        const char *typed;
        const char *shown;
        bool refused;
    } ports[] = {{"", "", true}, {"0", "0", true}, {"99999", "99999", true}, {"2121", "2121", false}};
    // Each pass starts from 21, selects it, deletes it and types the new text as a user would, so
    // key handling is tested and not just setText(). 99999 has five digits and fits the box, yet
    // lies above 65535.
    for (const auto &p : ports) {
        SCOPED_TRACE(p.typed);
        ui->lineEditServerPort->setText(QStringLiteral("21"));
        ui->lineEditServerPort->selectAll();
        QTest::keyClick(ui->lineEditServerPort, Qt::Key_Backspace);
        QTest::keyClicks(ui->lineEditServerPort, QLatin1String(p.typed));
        EXPECT_EQ(ui->lineEditServerPort->text(), QLatin1String(p.shown));
        // The valid port comes last and stays in the box, where the deletion below starts from it.
        if (!p.refused)
            continue;
        // A new spy for each refused port: onSaveConfig() must show the notice and emit no
        // saveConfig at all.
        QSignalSpy refused(&page, &CConfigPageBase::saveConfig);
        page.onSaveConfig();
        EXPECT_EQ(refused.count(), 0);
        EXPECT_EQ(notice(), QStringLiteral("Server Port: enter a number from 1 to 65535."));
    }
    // Puts the cursor behind the fourth digit of 2121, so four Backspace presses remove them one
    // by one. The box must accept being empty and not bring a digit back.
    ui->lineEditServerPort->setCursorPosition(4);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(ui->lineEditServerPort, Qt::Key_Backspace);
    EXPECT_EQ(ui->lineEditServerPort->text(), QString()) << "deleting the last digit";
    // Typed so the next save has a valid port; 21 is the value checked in the record below.
    QTest::keyClicks(ui->lineEditServerPort, QStringLiteral("21"));

    // Anonymous keeps the login texts and saves them with the flag.
    ui->checkBoxAnonymous->setChecked(false);
    EXPECT_TRUE(ui->lineEditUserName->isEnabled());
    ui->lineEditUserName->setText(QStringLiteral("ops"));
    ui->checkBoxAnonymous->setChecked(true);
    EXPECT_FALSE(ui->lineEditPassword->isEnabled());
    EXPECT_EQ(ui->lineEditUserName->text(), QStringLiteral("ops"));
    QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
    page.onSaveConfig();
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(page.record()->anonymous, 1);
    EXPECT_STREQ(page.record()->userName, "ops");
    // The password was not edited, so the record's own text must survive being saved from a
    // disabled box.
    EXPECT_STREQ(page.record()->password, "pw");
    EXPECT_EQ(page.record()->port, 21);
    EXPECT_EQ(page.record()->maxFileLength, 12345);

    // Enable off: every editing control and Test; the anonymous box keeps its state.
    ui->checkBoxEnable->setChecked(false);
    for (QWidget *w : QList<QWidget *>{ui->checkBoxAnonymous, ui->lineEditMaxFileLen, ui->lineEditRemotePath,
                                       ui->lineEditServerAddr, ui->lineEditServerPort, ui->btnTest,
                                       ui->lineEditUserName, ui->lineEditPassword})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(ui->checkBoxAnonymous->isChecked());
    // Enabling again must not simply switch on every control: the login boxes stay off while
    // anonymous is checked.
    ui->checkBoxEnable->setChecked(true);
    EXPECT_FALSE(ui->lineEditUserName->isEnabled()) << "still anonymous";

    CConfigPageBase::_commonInfo.pSystemFunction->ability[kFtpTestAbility] = 1;
    // The same page object is loaded again, so the ability has to be looked at on each load and
    // not just when the page is built.
    load(page, record);
    EXPECT_FALSE(ui->btnTest->isHidden());
    processEvents();
}

TEST_F(NetMailFtpPageTest, TestTriesTheFormsServerThroughTheDevice)
{
    // The tests run against the first device. The second is there to supply an answer that the
    // page must not take for its own.
    startServerDevices(2);
    for (const TestedPage &tested : kTestedPages) {
        SCOPED_TRACE(tested.tab);
        const long device = m_devices[0];
        const QByteArray before = deviceRecord(device, tested.type, -1);
        CConfigPageBase *page = openTab(device, tested.tab);
        ASSERT_NE(page, nullptr);
        QPushButton *test = testButton(page);
        ASSERT_NE(test, nullptr);
        EXPECT_EQ(test->objectName(), QStringLiteral("NormalControlButton"));
        EXPECT_TRUE(test->isEnabled());

        QTcpServer listener;
        // Port 0 lets the system pick a free port, which is then read back into the form. Nothing
        // has to accept the connection: a listening socket is enough for the connect to succeed.
        ASSERT_TRUE(listener.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        page->findChild<QLineEdit *>(QLatin1String(tested.server))->setText(QStringLiteral("127.0.0.1"));
        page->findChild<QLineEdit *>(QLatin1String(tested.port))->setText(QString::number(listener.serverPort()));
        // Started before the first click and read at the end of the pass, so it covers every test
        // run on this page.
        QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
        test->click();
        // Checked straight after the click with no events processed, so the page must disable the
        // button and set the status before the answer can arrive.
        EXPECT_FALSE(test->isEnabled()) << "disabled while checking";
        EXPECT_EQ(status(page), QStringLiteral("Checking..."));
        EXPECT_TRUE(waitFor([&] { return status(page) == QStringLiteral("Test Success!"); })) << status(page).toStdString();
        EXPECT_TRUE(test->isEnabled());

        // Read before close(), because a server that no longer listens reports port 0. With the
        // listener gone, the same address and port must now fail.
        const quint16 closed = listener.serverPort();
        listener.close();
        test->click();
        EXPECT_TRUE(waitFor([&] { return status(page) == QStringLiteral("Connect Server Failed!"); }))
            << status(page).toStdString();

        // A server off this machine is never tried.
        page->findChild<QLineEdit *>(QLatin1String(tested.server))->setText(QStringLiteral("192.0.2.1"));
        page->findChild<QLineEdit *>(QLatin1String(tested.port))->setText(QString::number(closed));
        test->click();
        // The wait is on the button, which the click disables and the answer enables again. The
        // expected text is the one left by the previous try, so on its own it would say little.
        EXPECT_TRUE(waitFor([&] { return test->isEnabled(); }));
        EXPECT_EQ(status(page), QStringLiteral("Connect Server Failed!"));

        // The answer of another device's test is not this device's.
        QByteArray other(page->recordLength(), '\0');
        frame()->saveDeviceConfigDirect(m_devices[1], -1, tested.testType, other.data(), other.size());
        EXPECT_TRUE(waitFor([&] { return status(page) == QStringLiteral("Checking Failed!"); }))
            << status(page).toStdString();
        // Waits until nothing is outstanding, so a late answer cannot slip past the save count
        // below or reach the next page's pass.
        EXPECT_TRUE(waitFor([&] { return frame()->pendingSaveCount() == 0; }));

        EXPECT_EQ(saved.count(), 0) << "a test is no save";
        EXPECT_EQ(deviceRecord(device, tested.type, -1), before) << "and saves nothing";
        page->findChild<QCheckBox *>(QStringLiteral("checkBoxEnable"))->setChecked(false);
        EXPECT_FALSE(test->isEnabled());
    }
}

TEST_F(NetMailFtpPageTest, TestAfterARefusedReadSendsNothing)
{
    startServerDevices(2);
    for (const TestedPage &tested : kTestedPages) {
        SCOPED_TRACE(tested.tab);
        // Fills the form and the page's buffer from the first device. Those values stay behind
        // when the second device's read fails.
        CConfigPageBase *page = openTab(m_devices[0], tested.tab);
        ASSERT_NE(page, nullptr);
        page->findChild<QLineEdit *>(QLatin1String(tested.server))->setText(QStringLiteral("127.0.0.1"));

        // The second device's read of the tab is refused.
        ASSERT_NE(openTab(m_devices[1], "TCP/IP"), nullptr);
        // Must come before the tab change, because showing the tab is what sends the read that is
        // to be refused.
        control(QStringLiteral("refuse 2"));
        m_network->tabWidget()->setCurrentWidget(page);
        ASSERT_TRUE(waitFor([&] { return page->isEnabled(); })) << "the refusal never came";
        QPushButton *test = testButton(page);
        ASSERT_TRUE(test->isEnabled()) << "the first device's enable bit still stands in the buffer";
        const QString before = status(page);
        // A marker text, so finding kNotRead afterwards proves that this click raised it.
        FancyMessageBox::showMessage(QStringLiteral("-"));
        test->click();
        EXPECT_EQ(frame()->pendingSaveCount(), 0) << "nothing went to the device";
        EXPECT_EQ(notice(), kNotRead);
        EXPECT_EQ(status(page), before);
        EXPECT_TRUE(test->isEnabled());
        // Gives an answer time to arrive. If a test had gone out despite the notice, the status
        // would change during this wait.
        processEvents(200);
        EXPECT_EQ(status(page), before) << "no answer came either";
    }
}

TEST_F(NetMailFtpPageTest, UneditedTextsGoBackByteForByte)
{
    // Latin-1 bytes that are no UTF-8, beside UTF-8 letters.
    const QByteArray server("m\xe4il.lan", 8);
    const QByteArray user("J\xc3\xbcrgen");
    const QByteArray password("caf\xe9!", 5);
    Devsim::Options options = Devsim::withoutVideo();
    Devsim::Profile profile = serverProfile();
    // Both record types keep the server at 4, the user name at 76 and the password at 140, so one
    // loop prepares both.
    for (int type : {5, 7}) {
        profile.setText(type, -1, 4, server);
        profile.setText(type, -1, 76, user);
        profile.setText(type, -1, 140, password);
    }
    options.profiles.insert(1, profile);
    startDevsim(options);
    const long device = m_devices[0];
    for (const TestedPage &tested : kTestedPages) {
        SCOPED_TRACE(tested.tab);
        const QByteArray before = deviceRecord(device, tested.type, -1);
        // Confirms that the simulated device really holds the raw bytes and their terminating
        // zero; otherwise a match after the save would prove nothing.
        ASSERT_EQ(before.mid(4, server.size() + 1), server + '\0');
        ASSERT_NE(openTab(device, tested.tab), nullptr);
        EXPECT_EQ(applyAndWait(m_network->applyButton()),
                  QStringLiteral("%1 Save Config Success").arg(QLatin1String(tested.tab)));
        const QByteArray after = deviceRecord(device, tested.type, -1);
        // Compares the full 64 bytes and not just the text, so whatever follows the terminator
        // must come back too. The next check covers the user name and password in one stretch of
        // 128 bytes.
        EXPECT_EQ(after.mid(4, 64), before.mid(4, 64));
        EXPECT_EQ(after.mid(76, 128), before.mid(76, 128));
    }
}

TEST_F(NetMailFtpPageTest, UneditedEmailRecordGoesBackWithOnlyItsOwnFieldsNormalised)
{
    // The page may rewrite the enable flag at 0 and the port at 72. Any other difference between
    // the record read and the record saved fails the test.
    EXPECT_TRUE(roundTrip("Email", 5, {OwnedRange::flag(0), OwnedRange::keptInt32(72, 25)}));
}

TEST_F(NetMailFtpPageTest, UneditedFtpRecordGoesBackWithOnlyItsOwnFieldsNormalised)
{
    // FTP owns two ranges more than e-mail: the anonymous flag at 204, right behind the login
    // texts, and a number at 468.
    EXPECT_TRUE(roundTrip("FTP", 7, {OwnedRange::flag(0), OwnedRange::flag(204), OwnedRange::keptInt32(72, 21),
                                     OwnedRange::keptInt32(468, 128)}));
}
