// The remote channel dialog against the simulated recorder's network: the form from the recorder's
// remote-channel record, the entry OK gives back, both searches with their rows and row clicks,
// and the address change of a found camera through the address dialog.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "ConfigFixture.h"
#include "ModalAnswerer.h"
#include "SkinShots.h"
#include "devconfig/channels/CDigitalChannelConfig.h"
#include "devconfig/channels/CRemoteChannelDlg.h"
#include "devconfig/channels/CRemoteNetSetDlg.h"
#include "facade/tests/FacadeFixture.h"
#include "widgets/CLoadingTableView.h"
#include "widgets/CMyIpAddrEdit.h"

using tarvik::remote::dottedAddress;
using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::ModalAnswerer;
using tarvik::test::OfflineWatch;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;
using tarvik::test::waitFor;

namespace {

// Byte positions in the recorder's record 64, right behind its 64-byte text. recorderProfile
// clears them in a loop from Onvif to Nvr, so the values have to stay consecutive, Onvif lowest
// and Nvr highest.
constexpr int Onvif = 64, Mac = 65, Nat = 66, LocalSearch = 67, SetIP = 68, Nvr = 69;
// SetUp configures it as the default password and start() gives it to the three cameras, so what
// the form proposes for a new entry is also what a found camera accepts.
const char *const CameraPassword = "cam-pass";

// The recorder's remote-channel flags and version text over its built record.
Devsim::Profile recorderProfile(std::initializer_list<std::pair<int, int>> flags, const QByteArray &text = QByteArray(),
                                int analog = 0, int digital = 4)
{
    Devsim::Profile p = Devsim::Profile::recorder(analog, digital, 1, 4);
    // The flag bytes are cleared before the requested ones are set, so a flag a test doesn't name
    // is off whatever the built record holds there.
    for (int byte = Onvif; byte <= Nvr; ++byte)
        p.setByte(64, -1, byte, 0);
    for (const auto &f : flags)
        p.setByte(64, -1, f.first, f.second);
    // The text is padded with NULs to exactly 64 bytes, 0 to 63, and so ends right before the
    // Onvif flag. It may be at most 64 bytes long.
    if (!text.isEmpty())
        p.setBytes(64, -1, 0, text + QByteArray(64 - text.size(), '\0'));
    return p;
}

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// A filled entry for the edit cases. The two reserved bytes carry non-zero marks that no form
// field shows, so a test can tell whether the dialog hands such bytes back or loses them.
tagTulmo_NetDecorderConfigV3 storedEntry(int protocol, int devType, int stream = 1)
{
    tagTulmo_NetDecorderConfigV3 e;
    // Clears the padding and the bytes behind the texts as well; one test compares whole entries
    // with memcmp, where leftover stack bytes would count.
    std::memset(&e, 0, sizeof e);
    e.EntryEnable = 1;
    std::strcpy(e.LoginUser, "operator");
    std::strcpy(e.LoginPassword, "stored-pw");
    std::strcpy(e.IPAddress, "127.0.0.3");
    e.Protocol = protocol;
    e.PortNum = 34599;
    e.RemoteChannel = 0;
    e.reserved272[0] = 0x27;
    std::strcpy(e.CfgName, "front gate");
    e.DevType = devType;
    e.StreamIndex = stream;
    e.reserved348[255] = 0x5C;
    return e;
}

} // namespace

class RemoteChannelDialogTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        // Port 34999 and this password differ from the 34599 and "stored-pw" of storedEntry, so a
        // test can tell whether a shown value is a default or came from the entry.
        m_moreConfig += "[DefaultDeviceInfo]\nDefaultPort=34999\nDefaultPwd=" + QByteArray(CameraPassword) + "\n";
        ConfigTest::SetUp();
        ModalAnswerer::instance().start();
    }
    void TearDown() override
    {
        // The answerer is one shared instance that outlives the test, while a test's handler
        // captures locals by reference, which are gone once its body returns. Dropping it keeps a
        // later dialog from calling into them.
        ModalAnswerer::instance().setDialogHandler(nullptr);
        m_dialog = nullptr;
        ConfigTest::TearDown();
    }

    // A recorder (device 1) whose network holds three cameras (2 to 4) of their own password,
    // reached by their own protocol, by ONVIF and by MAC.
    void start(const Devsim::Profile &recorder, QVector<Devsim::KeptRecord> kept = {})
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = 4;
        options.channels = 1;
        options.profiles.insert(1, recorder);
        // Indexed by k - 2: camera 2 gets protocol 0, camera 3 gets 1 and camera 4 gets 2. The
        // selector searches rely on this to find one different camera each.
        const int protocols[] = {0, 1, 2};
        for (int k = 2; k <= 4; ++k) {
            Devsim::Profile camera = Devsim::Profile::camera();
            camera.password = QString::fromLatin1(CameraPassword);
            camera.ownPassword = true;
            camera.searchProtocol = protocols[k - 2];
            options.profiles.insert(k, camera);
        }
        options.kept = kept;
        startDevsim(options);
    }

    // Another set of remote-channel flags: the recorder starts again with them.
    void reprofile(const Devsim::Profile &recorder)
    {
        // The new flags reach the simulator through the file in its state folder, so they take
        // effect with the restart below. Truncating drops the tail of a longer earlier text.
        QFile file(m_devsim->stateDir() + QStringLiteral("/device-1/profile.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(recorder.text());
        file.close();
        // Made before the restart, so the loss of the connection can't slip by between the restart
        // and the wait.
        OfflineWatch watch(m_facade);
        ASSERT_TRUE(m_devsim->restart());
        ASSERT_TRUE(watch.waitRestarted(m_devices[0]));
        processEvents(300);
    }

    // The frame bound to the recorder, and the digital channel page's own dialog, which the
    // page's relays reach.
    CRemoteChannelDlg *dialog(int channel = -1)
    {
        // The wait lasts until no read is pending, so a late answer can't disturb the form during
        // a test. The dialog pointer is fetched once and reused, also after reprofile(), which
        // lets a test keep the form pointer it took earlier.
        CDeviceConfigWidget *f = frame();
        f->show();
        emit f->bindDeviceChannel(m_devices[0], channel);
        EXPECT_TRUE(waitFor([&] { return f->pendingReadCount() == 0; }));
        auto *page = qobject_cast<CDigitalChannelConfig *>(f->pageOfFunction(40));
        EXPECT_NE(page, nullptr);
        if (!m_dialog && page)
            m_dialog = page->remoteDialog();
        m_channel = channel;
        return m_dialog;
    }

    // One add (entry null) or edit, the form filled from the recorder's answer.
    bool open(CRemoteChannelDlg *d, tagTulmo_NetDecorderConfigV3 *entry, int number = 0)
    {
        auto *page = qobject_cast<CDigitalChannelConfig *>(frame()->pageOfFunction(40));
        // The spy is connected before setDigitalInfo asks the recorder, so the answer can't be
        // missed. The events processed after it let the form settle.
        QSignalSpy filled(page, &CDigitalChannelConfig::updateDigRemoteChannelConfig);
        d->setDigitalInfo(entry, number, 0, m_devices[0], m_channel);
        d->show();
        return waitFor([&] { return filled.count() >= 1; }) && (processEvents(50), true);
    }

    // Presses Search and waits for the answer's rows.
    bool search(CRemoteChannelDlg *d)
    {
        // A search signals its state twice, once when it starts and once when its answer is in, so
        // the second signal marks the end. The enabled table is awaited as well, since tests click
        // rows straight afterwards.
        QSignalSpy state(d, &CRemoteChannelDlg::searchStateChanged);
        d->form()->toolButtonSearch->click();
        return waitFor([&] { return state.count() >= 2 && d->form()->tableViewDevice->isEnabled(); });
    }

    QStringList column(CRemoteChannelDlg *d, int c)
    {
        QStringList out;
        for (int r = 0; r < d->resultModel()->rowCount(); ++r)
            out << d->resultModel()->item(r, c)->text();
        return out;
    }

    void clickRow(CRemoteChannelDlg *d, int row)
    {
        d->onClickedRow(d->resultModel()->index(row, 1));
    }

    CRemoteChannelDlg *m_dialog = nullptr;   // the page's own
    int m_channel = -1;
};

// Runs one add and one edit per case through the same dialog. In the first case R10 in the version
// text outweighs the flags and leaves TCP alone, although ONVIF and MAC are set. In the others the
// NetConfig button goes with SetIP, the protocol search with LocalSearch, and the stream row is
// missing where Nvr is set. Without flags NETIP and ONVIF are still listed, but the box is
// disabled.
TEST_F(RemoteChannelDialogTest, TheFormFollowsTheRecordersRemoteChannelFlags)
{
    const struct
    {
        const char *name;
        Devsim::Profile recorder;
        QStringList protocols;
        bool protocolEnabled;
        bool netConfigShown;
        bool protocolSearch;
        bool streamOnEdit;
    } cases[] = {
        {"a version text with R10 in its middle", recorderProfile({{Onvif, 1}, {Mac, 1}}, "V4.03.R10.NVR5016"),
         {"TCP"}, false, false, false, true},
        {"no flags", recorderProfile({}, "V4.03.R11.NVR"), {"NETIP", "ONVIF"}, false, false, false, true},
        {"ONVIF, the device list, a recorder of digital channels",
         recorderProfile({{Onvif, 1}, {LocalSearch, 1}, {SetIP, 1}, {Nvr, 1}}), {"NETIP", "ONVIF"}, true, true, true,
         false},
        {"MAC and NAT", recorderProfile({{Mac, 1}, {Nat, 1}, {SetIP, 1}}), {"NETIP", "ONVIF", "MAC", "NAT"}, true, true,
         false, true},
    };
    bool started = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!started) {
            start(c.recorder);
            started = true;
        } else {
            reprofile(c.recorder);
        }
        CRemoteChannelDlg *d = dialog();
        Ui_CRemoteChannelDlg *ui = d->form();
        // The third entry of a channel.
        ASSERT_TRUE(open(d, nullptr, 2));
        EXPECT_EQ(items(ui->comboBoxProtocol), c.protocols);
        EXPECT_EQ(ui->comboBoxProtocol->isEnabled(), c.protocolEnabled);
        EXPECT_EQ(ui->comboBoxProtocol->currentIndex(), 0);
        EXPECT_EQ(ui->toolButtonNetCommonConfig->isVisible(), c.netConfigShown);
        EXPECT_FALSE(ui->toolButtonNetCommonConfig->isEnabled());
        EXPECT_EQ(d->protocolSearch(), c.protocolSearch);
        EXPECT_EQ(items(ui->comboBoxDevType), QStringList({"IPC", "DVR", "HVR"}));
        EXPECT_EQ(ui->lineEditCfgName->text(), "chConfig3");
        EXPECT_EQ(ui->lineEditUserName->text(), "admin");
        EXPECT_EQ(ui->lineEditPortNum->text(), "34999");
        EXPECT_EQ(ui->lineEditPassword->text(), CameraPassword);
        EXPECT_EQ(ui->lineEditRemoteChannel->text(), "1");
        EXPECT_FALSE(ui->comboBoxStream->isVisible()) << "no stream row when adding";
        ui->lineEditIPAddress->setText(QStringLiteral("127.0.0.2"));
        // The form counts remote channels from 1 and the entry from 0: the typed 5 has to come
        // back as 4, and the stored 0 is shown as 1 in the edit below.
        ui->lineEditRemoteChannel->setText(QStringLiteral("5"));
        ui->toolButtonOk->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        const tagTulmo_NetDecorderConfigV3 added = d->getNetDecorderConfig();
        EXPECT_STREQ(added.CfgName, "chConfig3");
        EXPECT_STREQ(added.IPAddress, "127.0.0.2");
        EXPECT_EQ(added.Protocol, 0) << "TCP and NETIP both store 0";
        EXPECT_EQ(added.RemoteChannel, 4);
        EXPECT_EQ(added.PortNum, 34999);
        EXPECT_STREQ(added.LoginPassword, CameraPassword);

        // Editing: the stream row as the recorder says.
        tagTulmo_NetDecorderConfigV3 entry = storedEntry(0, 1);
        ASSERT_TRUE(open(d, &entry));
        EXPECT_EQ(ui->comboBoxStream->isVisible(), c.streamOnEdit);
        EXPECT_EQ(ui->comboBoxStream->currentIndex(), 1);
        EXPECT_EQ(ui->lineEditCfgName->text(), "front gate");
        EXPECT_EQ(ui->lineEditIPAddress->text(), "127.0.0.3");
        EXPECT_EQ(ui->lineEditRemoteChannel->text(), "1");
        EXPECT_EQ(ui->lineEditPassword->text(), "stored-pw");
        EXPECT_EQ(ui->comboBoxDevType->currentText(), "DVR");
        d->onbtnCancel();
    }
}

// The cases hold values with no matching item: protocol 2 where the list has NETIP and ONVIF,
// device type 4 beside IPC, DVR and HVR (0 to 2), and stream index 7. Taking the box's current
// index on OK would overwrite them, so a box left alone has to give back the stored value.
TEST_F(RemoteChannelDialogTest, OkGivesBackTheEntryWithStoredValuesNoItemShows)
{
    start(recorderProfile({{Onvif, 1}}));
    CRemoteChannelDlg *d = dialog();
    Ui_CRemoteChannelDlg *ui = d->form();
    const struct
    {
        const char *name;
        int protocol, devType, stream;
    } cases[] = {{"protocol 2 on a recorder without MAC", 2, 0, 0},
                 {"device type NVR", 1, 4, 1},
                 {"stream index 7", 0, 2, 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        tagTulmo_NetDecorderConfigV3 entry = storedEntry(c.protocol, c.devType, c.stream);
        ASSERT_TRUE(open(d, &entry));
        ui->toolButtonOk->click();
        const tagTulmo_NetDecorderConfigV3 back = d->getNetDecorderConfig();
        EXPECT_EQ(back.Protocol, c.protocol);
        EXPECT_EQ(back.DevType, c.devType);
        EXPECT_EQ(back.StreamIndex, c.stream);
        EXPECT_EQ(std::memcmp(&back, &entry, sizeof entry), 0) << "an unedited entry comes back byte for byte";
    }
    // Texts are cut inside their fields.
    tagTulmo_NetDecorderConfigV3 entry = storedEntry(0, 0);
    ASSERT_TRUE(open(d, &entry));
    ui->lineEditCfgName->setText(QString(100, QLatin1Char('n')));
    // U+00E9 takes two bytes in UTF-8, so 70 of them make 140 bytes. The 31 that come back are 62
    // bytes; a cut by bytes alone could leave half a character.
    ui->lineEditUserName->setText(QString(70, QChar(0x00E9)));
    // Text that is no number reads as 0, and the step from the form's 1-based count to the stored
    // 0-based one makes it -1. The empty port has no such step and stays 0.
    ui->lineEditRemoteChannel->setText(QStringLiteral("x"));
    ui->lineEditPortNum->setText(QString());
    ui->toolButtonOk->click();
    const tagTulmo_NetDecorderConfigV3 back = d->getNetDecorderConfig();
    EXPECT_EQ(strnlen(back.CfgName, sizeof back.CfgName), 63u);
    EXPECT_EQ(QString::fromUtf8(back.LoginUser), QString(31, QChar(0x00E9))) << "cut at a character boundary";
    EXPECT_EQ(back.RemoteChannel, -1);
    EXPECT_EQ(back.PortNum, 0);
    EXPECT_EQ(back.reserved272[0], 0x27);
    EXPECT_EQ(back.reserved348[255], 0x5C);
}

TEST_F(RemoteChannelDialogTest, NatAndLockedEntriesOpenAsStored)
{
    start(recorderProfile({{Onvif, 1}, {Mac, 1}, {Nat, 1}, {SetIP, 1}}));
    CRemoteChannelDlg *d = dialog();
    Ui_CRemoteChannelDlg *ui = d->form();

    // Protocol 3 is NAT, where IPAddress carries an identifier instead of an IP address. The form
    // shows it in lineEditOtherAddress and hides the port, the search and the table. Opening also
    // writes to the caller's entry through the pointer: its port 34599 becomes 34999.
    tagTulmo_NetDecorderConfigV3 nat = storedEntry(3, 0);
    std::strcpy(nat.IPAddress, "SN-7781-AB");
    ASSERT_TRUE(open(d, &nat));
    EXPECT_EQ(nat.PortNum, 34999) << "the page's entry takes the default port";
    EXPECT_EQ(ui->comboBoxProtocol->currentText(), "NAT");
    EXPECT_EQ(ui->labelIPAddress->text(), "SeriesID");
    EXPECT_TRUE(ui->lineEditOtherAddress->isVisible());
    EXPECT_EQ(ui->lineEditOtherAddress->text(), "SN-7781-AB");
    EXPECT_FALSE(ui->lineEditIPAddress->isVisible());
    for (QWidget *w : {static_cast<QWidget *>(ui->lineEditPortNum), static_cast<QWidget *>(ui->toolButtonSearch),
                       static_cast<QWidget *>(ui->tableViewDevice), static_cast<QWidget *>(ui->comboBoxProtocol1)})
        EXPECT_FALSE(w->isVisible()) << qPrintable(w->objectName());
    ui->lineEditOtherAddress->setText(QStringLiteral("SN-7781-AC"));
    ui->toolButtonOk->click();
    EXPECT_STREQ(d->getNetDecorderConfig().IPAddress, "SN-7781-AC");
    EXPECT_EQ(d->getNetDecorderConfig().Protocol, 3);

    // Device type 3 lies past the last item of the box, so it has to come back from the stored
    // entry. The protocol box is disabled too, although this recorder's flags would enable it.
    tagTulmo_NetDecorderConfigV3 locked = storedEntry(1, 3);
    ASSERT_TRUE(open(d, &locked));
    EXPECT_EQ(ui->labelIPAddress->text(), "IPAddress");
    EXPECT_TRUE(ui->toolButtonSearch->isVisible());
    for (QWidget *w : {static_cast<QWidget *>(ui->toolButtonSearch), static_cast<QWidget *>(ui->comboBoxDevType),
                       static_cast<QWidget *>(ui->lineEditRemoteChannel),
                       static_cast<QWidget *>(ui->toolButtonNetCommonConfig),
                       static_cast<QWidget *>(ui->comboBoxProtocol)})
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    ui->toolButtonOk->click();
    EXPECT_EQ(d->getNetDecorderConfig().DevType, 3);
    ASSERT_TRUE(open(d, nullptr, 0));
    EXPECT_TRUE(ui->toolButtonSearch->isEnabled()) << "the next entry is not locked";
    EXPECT_TRUE(ui->comboBoxDevType->isEnabled());
}

// The per-channel search lists the recorder's network in the order of the stored address value.
TEST_F(RemoteChannelDialogTest, AChannelSearchListsTheNetworkByAddress)
{
    // Digital channel 2 (channel 1) answers from a kept record: .20, .5 twice, and zeros.
    QByteArray kept(72000, '\0');
    auto *records = reinterpret_cast<tagTulmo_NetworkCommon *>(kept.data());
    const struct
    {
        int at;
        const char *name;
        int last;
        int port;
    } stored[] = {{0, "twenty", 20, 34567}, {5, "five", 5, 34567}, {9, "five again", 5, 34568}};
    for (const auto &s : stored) {
        std::strcpy(records[s.at].Name, s.name);
        records[s.at].Address = Tulmo_IPAddress{{127, 0, 0, static_cast<unsigned char>(s.last)}};
        records[s.at].TcpPort = s.port;
    }
    // The record is kept for channel 1 alone, so a search on channel -1 is still answered from the
    // three simulated cameras.
    start(recorderProfile({{Onvif, 1}, {SetIP, 1}}), {{1, 65, 1, kept}});

    const struct
    {
        int channel;
        QStringList addresses;
        QStringList names;
    } cases[] = {{-1, {"0.0.0.0", "127.0.0.2", "127.0.0.3", "127.0.0.4"},
                  {"", "Simulated recorder 2", "Simulated recorder 3", "Simulated recorder 4"}},
                 {1, {"0.0.0.0", "127.0.0.5", "127.0.0.20"}, {"", "five again", "twenty"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.channel);
        CRemoteChannelDlg *d = dialog(c.channel);
        ASSERT_TRUE(open(d, nullptr, 0));
        ASSERT_FALSE(d->protocolSearch());
        ASSERT_TRUE(search(d));
        EXPECT_EQ(column(d, 3), c.addresses);
        EXPECT_EQ(column(d, 1), c.names);
        EXPECT_EQ(column(d, 0).last(), QString::number(c.addresses.size()));
        EXPECT_TRUE(d->form()->tableViewDevice->isEnabled());
        // A click takes the address and port; NetConfig follows the device's protocol.
        clickRow(d, 1);
        EXPECT_EQ(d->form()->lineEditIPAddress->text(), c.addresses[1]);
        EXPECT_TRUE(d->form()->toolButtonNetCommonConfig->isEnabled());
        d->form()->toolButtonOk->click();
        EXPECT_EQ(d->resultModel()->rowCount(), 0) << "OK empties the table";
    }
}

TEST_F(RemoteChannelDialogTest, AProtocolSearchSendsTheSelectorAndRowClicksPickTheProtocol)
{
    start(recorderProfile({{Onvif, 1}, {Mac, 1}, {LocalSearch, 1}, {SetIP, 1}}));
    CRemoteChannelDlg *d = dialog();
    Ui_CRemoteChannelDlg *ui = d->form();
    ASSERT_TRUE(open(d, nullptr, 0));
    ASSERT_TRUE(d->protocolSearch());
    EXPECT_EQ(items(ui->comboBoxProtocol1), QStringList({"NETIP", "ONVIF", "MAC", "All"}));
    // devsim answers each selector with the cameras it finds: by their own protocol, ONVIF, MAC.
    const struct
    {
        const char *selector;
        QStringList addresses;
    } searches[] = {{"NETIP", {"127.0.0.2"}},
                    {"ONVIF", {"127.0.0.3"}},
                    {"MAC", {"127.0.0.4"}},
                    {"All", {"127.0.0.2", "127.0.0.3", "127.0.0.4"}}};
    for (const auto &s : searches) {
        SCOPED_TRACE(s.selector);
        ui->comboBoxProtocol1->setCurrentText(QLatin1String(s.selector));
        ASSERT_TRUE(search(d));
        EXPECT_EQ(column(d, 3), s.addresses);
    }
    EXPECT_EQ(column(d, 5), QStringList({"TVRK51A002", "TVRK51A003", "TVRK51A004"}));
    // The order matters. ONVIF turns NetConfig off, so the NETIP click after it must turn it on
    // again; MAC comes last because the checks after the loop read the form as that click left it.
    const struct
    {
        int row;
        const char *protocol;
        bool netConfig;
        const char *label;
    } clicks[] = {{1, "ONVIF", false, "IPAddress"}, {0, "NETIP", true, "IPAddress"}, {2, "MAC", true, "MACAddress"}};
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.row);
        clickRow(d, c.row);
        EXPECT_EQ(ui->comboBoxProtocol->currentText(), c.protocol);
        EXPECT_EQ(ui->toolButtonNetCommonConfig->isEnabled(), c.netConfig);
        EXPECT_EQ(ui->labelIPAddress->text(), c.label);
        // The port comes from the clicked row and replaces the default 34999 that the new entry
        // began with.
        EXPECT_EQ(ui->lineEditPortNum->text(), QString::number(m_devsim->port()));
    }
    const QString mac = column(d, 2).at(2);
    EXPECT_FALSE(mac.isEmpty());
    EXPECT_EQ(ui->lineEditOtherAddress->text(), mac) << "the MAC text is shown";
    ui->toolButtonOk->click();
    EXPECT_EQ(d->getNetDecorderConfig().Protocol, 2);
    EXPECT_EQ(QString::fromLatin1(d->getNetDecorderConfig().IPAddress), mac);

    // With NAT every found device is reached by NAT, which hides the table.
    reprofile(recorderProfile({{Onvif, 1}, {Nat, 1}, {LocalSearch, 1}}));
    d = dialog();
    ASSERT_TRUE(open(d, nullptr, 0));
    ui->comboBoxProtocol1->setCurrentText(QStringLiteral("All"));
    ASSERT_TRUE(search(d));
    ASSERT_EQ(d->resultModel()->rowCount(), 3);
    // Row 1 is the ONVIF camera, yet the click selects NAT: on such a recorder it outranks the
    // device's own protocol.
    clickRow(d, 1);
    EXPECT_EQ(ui->comboBoxProtocol->currentText(), "NAT");
    EXPECT_FALSE(ui->tableViewDevice->isVisible());
    ui->toolButtonCancel->click();
    EXPECT_EQ(d->resultModel()->rowCount(), 0) << "Cancel leaves an empty table for the next use";
}

// The wrong password comes first, so the second pass shows that a failed change leaves the row and
// the button usable for another try.
TEST_F(RemoteChannelDialogTest, NetConfigMovesAFoundCamera)
{
    start(recorderProfile({{Onvif, 1}, {LocalSearch, 1}, {SetIP, 1}}));
    CRemoteChannelDlg *d = dialog();
    Ui_CRemoteChannelDlg *ui = d->form();
    ASSERT_TRUE(open(d, nullptr, 0));
    ui->comboBoxProtocol1->setCurrentText(QStringLiteral("All"));
    ASSERT_TRUE(search(d));
    clickRow(d, 0);
    ASSERT_TRUE(ui->toolButtonNetCommonConfig->isEnabled());

    const struct
    {
        const char *password;
        const char *notice;
        const char *address;   // row 0 afterwards
    } cases[] = {{"wrong", "Modify Device IP failed!", "127.0.0.2"},
                 {CameraPassword, "Modify Device IP Success!", "127.0.0.12"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.password);
        QString shownAddress;
        // Installed before the click, because the address dialog opens in answer to it. The
        // handler returns false for other windows and true once it has filled in and confirmed
        // this one. It refers to locals of this loop turn, so the next turn sets its own.
        ModalAnswerer::instance().setDialogHandler([&](QWidget *w) {
            auto *net = qobject_cast<CRemoteNetSetDlg *>(w);
            if (!net)
                return false;
            shownAddress = net->findChild<QLineEdit *>(QStringLiteral("lineEditIPAddress"))->text();
            net->findChild<QLineEdit *>(QStringLiteral("lineEditIPAddress"))->setText(QStringLiteral("127.0.0.12"));
            net->findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->setText(QLatin1String(c.password));
            net->onbtnOK();
            return true;
        });
        QSignalSpy result(frame(), &CDeviceConfigWidget::updateDigitalChannelModifyDeviceIP);
        ui->toolButtonNetCommonConfig->click();
        ASSERT_TRUE(waitFor([&] { return result.count() == 1; }));
        EXPECT_EQ(shownAddress, "127.0.0.2") << "the found record's address";
        EXPECT_EQ(notice(), QLatin1String(c.notice));
        EXPECT_EQ(column(d, 3).at(0), QLatin1String(c.address));
        EXPECT_EQ(d->lastChangedRecord().Address.c[3], 12);
    }
    EXPECT_EQ(ui->lineEditIPAddress->text(), "127.0.0.12");
    EXPECT_EQ(d->lastNewAddress(), "127.0.0.12");
    ASSERT_TRUE(search(d));
    EXPECT_EQ(column(d, 3), QStringList({"127.0.0.12", "127.0.0.3", "127.0.0.4"})) << "the recorder's list changed";
}

// Answers that no pending search of their kind asked for change nothing; answers of two
// searches both append; a list whose count exceeds it is read within it.
TEST_F(RemoteChannelDialogTest, AnswersAreTakenOnlyForTheirPendingSearch)
{
    QByteArray list(int(sizeof(SDK_NetDevList)), '\0');
    auto *devices = reinterpret_cast<SDK_NetDevList *>(list.data());
    devices->Count = 300;
    for (int i = 0; i < Tulmo_DeviceListEntries; ++i) {
        devices->List[i].Address = Tulmo_IPAddress{{127, 0, 1, static_cast<unsigned char>(i)}};
        devices->List[i].DeviceProtocol = i % 2;
    }
    start(recorderProfile({{Onvif, 1}, {LocalSearch, 1}, {SetIP, 1}}), {{1, 65, -1, list}});
    CRemoteChannelDlg *d = dialog();
    ASSERT_TRUE(open(d, nullptr, 0));
    ASSERT_TRUE(search(d));
    ASSERT_EQ(d->resultModel()->rowCount(), 256);
    EXPECT_EQ(column(d, 3).last(), "127.0.1.255");

    // A channel answer while only the list was asked for, and a list answer nobody asked for.
    QByteArray stray(72000, '\x11');
    // The search above has had its answer, so these calls must leave the table alone. They differ
    // in the length they report: -1, a whole device list, and 72000, the size of a channel answer.
    d->onUpdateSearchDevice(m_devices[0], -1, 65, stray.data(), 1, -1);
    d->onUpdateSearchDevice(m_devices[0], -1, 65, list.data(), 1, int(sizeof(SDK_NetDevList)));
    d->onUpdateSearchDevice(m_devices[0], -1, 65, list.data(), 1, 72000);
    EXPECT_EQ(d->resultModel()->rowCount(), 256);

    // Two searches before any answer: the table is emptied once more, then both answers append.
    QSignalSpy state(d, &CRemoteChannelDlg::searchStateChanged);
    // Both searches are pending together, so the four signals are two starts and two answers. Both
    // starts are over before the first answer arrives, and no rows are lost: 256 + 256 = 512.
    d->onbtnSearch();
    d->onbtnSearch();
    ASSERT_TRUE(waitFor([&] { return state.count() == 4; }));
    processEvents(200);
    EXPECT_EQ(d->resultModel()->rowCount(), 512);
    EXPECT_EQ(d->searchRows().size(), 512);
    // A row of the second answer reads its own copy, far past the list's 256 entries.
    clickRow(d, 300);
    EXPECT_EQ(d->form()->lineEditIPAddress->text(), "127.0.1.44");
    EXPECT_EQ(d->form()->comboBoxProtocol->currentText(), "NETIP");
    d->onbtnCancel();
}

TEST_F(RemoteChannelDialogTest, DialogsAreLaidOutCleanly)
{
    RealSkin skin(m_folder);
    start(recorderProfile({{Onvif, 1}, {Mac, 1}, {LocalSearch, 1}, {SetIP, 1}}));
    CRemoteChannelDlg *d = dialog();
    tagTulmo_NetDecorderConfigV3 entry = storedEntry(0, 0);
    ASSERT_TRUE(open(d, &entry));
    d->form()->comboBoxProtocol1->setCurrentText(QStringLiteral("All"));
    ASSERT_TRUE(search(d));
    clickRow(d, 0);
    processEvents(200);
    saveShot(d->grab(), QStringLiteral("RemoteChannelDialog.png"));

    // The address dialog is filled by hand with row 0 as a found device and opened with show(), so
    // the test keeps control while it is open and needs no handler.
    CRemoteNetSetDlg *net = d->addressDialog();
    net->setUserName(QStringLiteral("admin"));
    net->setPassword(QStringLiteral("secret"));
    net->setNetworkRecord(d->searchRows().at(0).networkRecord());
    net->setSearchedRecord(true);
    net->show();
    processEvents(200);
    saveShot(net->grab(), QStringLiteral("RemoteNetSetDialog.png"));
    net->onbtnCancel();
    d->onbtnCancel();
}
