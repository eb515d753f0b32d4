// The TCP/IP page: the device's addresses and ports are checked before they go out, a value no
// control shows goes back as it came, and the simulated device keeps what the page writes.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstddef>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/network/CNetTCPIPConfig.h"
#include "devconfig/network/CNetworkConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetTCPIPConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

// Drives the TCP/IP page in two ways. Most tests build a page on its own: load() fills the page's
// record directly, has the page show it, and the test then edits controls, calls onSaveConfig()
// and reads the result from the saveConfig signal, the notice and that same record. The later
// tests start the simulated device, open the page from the panel and compare the record the
// simulator holds before and after Apply. In those, the page must have received its answer before
// a control is read or edited, because the answer is what fills the controls.
constexpr int kNetworkButton = 17;
constexpr long kDevice = 5;

// The four parts are laid out in memory in the order they are written and copied as they stand, so
// the value matches the record's address fields on a host of either byte order. On a little-endian
// host address(127, 0, 1, 10) is 0x0a01007f. Comparing with a shifted constant such as 0x7f00010a
// would fail there.
unsigned int address(int a, int b, int c, int d)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(a), static_cast<unsigned char>(b),
                                    static_cast<unsigned char>(c), static_cast<unsigned char>(d)};
    unsigned int value;
    // memcpy rather than a pointer cast, as the byte array need not be aligned for an int.
    std::memcpy(&value, bytes, 4);
    return value;
}

// The result refers into the array's own buffer and copies nothing, so the array must outlive it.
// A record fetched inside an expression lasts only to the end of that full expression; read a
// single member there and do not keep the reference. The array must also hold a whole
// NET_CONFIG_INFO, as its size is not checked.
const NET_CONFIG_INFO &net(const QByteArray &record)
{
    return *reinterpret_cast<const NET_CONFIG_INFO *>(record.constData());
}

// Every part of the address field takes input.
bool editable(const CMyIpAddrEdit *edit)
{
    // all_of is true for an empty range, so without the isEmpty() test a field with no inner
    // editors would count as editable.
    const QList<QLineEdit *> parts = edit->findChildren<QLineEdit *>();
    return !parts.isEmpty() && std::all_of(parts.begin(), parts.end(), [](QLineEdit *p) { return p->isEnabled(); });
}

} // namespace

// Adds load() to the shared fixture, so that checks needing no device can run on a page the test
// creates itself. The tests that use the simulator leave load() alone and open the page through
// the panel.
class NetTcpIpPageTest : public ConfigTest
{
protected:
    // A page of its own, shown a record that passes every check.
    void load(CNetTCPIPConfig &page, int deviceType = 0, const std::function<void(NET_CONFIG_INFO &)> &change = {})
    {
        // _commonInfo is shared by the page classes and not part of one page, so a value from an
        // earlier load() would still be there. All three members are therefore set each time; the
        // device type decides which transmission policies are listed.
        CConfigPageBase::_commonInfo.lDeviceID = kDevice;
        CConfigPageBase::_commonInfo.nChannel = -1;
        CConfigPageBase::_commonInfo.nDeviceType = deviceType;
        // The page's own record is written in place, and the null data passed to onUpdateConfig()
        // below leaves it as the source of what is shown. Filling it after that call would leave
        // the controls showing something else.
        NET_CONFIG_INFO &r = *page.record();
        std::memset(&r, 0, sizeof r);
        r.dhcpSupported = r.adapSupported = r.onvifPortSupported = r.onvifCheckSupported = 1;
        r.ip = address(127, 0, 1, 10);
        r.netmask = address(255, 255, 255, 0);
        r.gateway = address(127, 0, 1, 1);
        r.dns1 = address(127, 0, 0, 53);
        r.dns2 = address(127, 0, 0, 54);
        r.tcpPort = 34567;
        r.httpPort = 80;
        r.rtspPort = 554;
        r.onvifPort = 8899;
        std::strcpy(r.mac, "00:12:34:56:78:9a");
        // Runs after the defaults, so a caller overrides only the fields it cares about. An empty
        // std::function tests false and is not called.
        if (change)
            change(r);
        // Type 2 and channel -1 match the record just filled. The change must be in place by now,
        // since this is the call that shows the record.
        page.onUpdateConfig(2, kDevice, -1, nullptr, 1);
    }
};

// Each row edits a fresh page and saves once. A refused save must raise the expected notice and
// emit no saveConfig; an accepted one must leave the notice empty and emit it exactly once.
TEST_F(NetTcpIpPageTest, ChecksRefuseBadInputBeforeAnythingGoesOut)
{
    struct Case
    {
        const char *name;
        const char *ip, *mask, *gateway, *dns1, *dns2;   // null: as shown
        const char *tcp, *http, *onvif;
        // Makes load() clear onvifPortSupported, so the port field is hidden and its value takes
        // no part in the conflict checks.
        bool onvifFixed;         // the device's ONVIF port cannot change
        const char *notice;      // null: saved
    };
    const Case cases[] = {
        {"all ones mask", nullptr, "255.255.255.255", "127.0.1.10", nullptr, nullptr, nullptr, nullptr, nullptr, false, nullptr},
        {"one-bit mask", nullptr, "128.0.0.0", "127.0.0.1", nullptr, nullptr, nullptr, nullptr, nullptr, false, nullptr},
        {"empty mask", nullptr, "0.0.0.0", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, "SetSubMarkFailed"},
        {"mask with a gap", nullptr, "255.0.255.0", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, "SetSubMarkFailed"},
        {"mask ending in ones", nullptr, "255.255.0.255", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, "SetSubMarkFailed"},
        {"gateway inside", nullptr, nullptr, "127.0.1.254", nullptr, nullptr, nullptr, nullptr, nullptr, false, nullptr},
        {"gateway outside", nullptr, nullptr, "127.0.2.1", nullptr, nullptr, nullptr, nullptr, nullptr, false, "SetGatewayFailed"},
        {"no address", "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, "IP address error"},
        {"no mask", nullptr, "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, "Submask address error"},
        {"no gateway", nullptr, nullptr, "", nullptr, nullptr, nullptr, nullptr, nullptr, false, "Gateway address error"},
        {"no primary DNS", nullptr, nullptr, nullptr, "", nullptr, nullptr, nullptr, nullptr, false, "DNS address error"},
        {"no secondary DNS", nullptr, nullptr, nullptr, nullptr, "", nullptr, nullptr, nullptr, false, "DNS address error"},
        {"zero DNS", nullptr, nullptr, nullptr, "0.0.0.0", "0.0.0.0", nullptr, nullptr, nullptr, false, nullptr},
        {"TCP 34568", nullptr, nullptr, nullptr, nullptr, nullptr, "34568", nullptr, nullptr, false, "Port Conflict"},
        {"HTTP 34569", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "34569", nullptr, false, "Port Conflict"},
        {"ONVIF 34570", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "34570", false, "Port Conflict"},
        {"TCP = HTTP", nullptr, nullptr, nullptr, nullptr, nullptr, "8080", "8080", nullptr, false, "TCP Port and Http Port Conflict"},
        {"TCP = RTSP", nullptr, nullptr, nullptr, nullptr, nullptr, "554", nullptr, nullptr, false, "TCP Port and RTSP Port Conflict"},
        {"TCP = ONVIF", nullptr, nullptr, nullptr, nullptr, nullptr, "8899", nullptr, nullptr, false, "TCP Port and Onvif Port Conflict"},
        {"HTTP = RTSP", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "554", nullptr, false, "Http Port and RTSP Port Conflict"},
        {"HTTP = ONVIF", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "80", false, "Http Port and Onvif Port Conflict"},
        {"RTSP = ONVIF", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "554", false, "RTSP Port and Onvif Port Conflict"},
        {"fixed ONVIF port = HTTP", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "8899", nullptr, true, nullptr},
        {"fixed ONVIF port 34570", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each row, so the edits of one row cannot decide the outcome of the next.
        CNetTCPIPConfig page;
        load(page, 0, [&](NET_CONFIG_INFO &r) {
            if (c.onvifFixed) {
                r.onvifPortSupported = 0;
                // The row's name selects the port: 34570, which is refused when typed, or 8899,
                // which the other fixed row also types as the HTTP port. The same comparison
                // appears again below, so renaming that row means changing both places.
                r.onvifPort = std::strcmp(c.name, "fixed ONVIF port 34570") == 0 ? 34570 : 8899;
            }
        });
        Ui::CNetTCPIPConfig *ui = page.form();
        // Pairs each text with its field by position. A new address column in Case has no effect
        // until it is added here too.
        const struct
        {
            const char *text;
            CMyIpAddrEdit *edit;
        } addresses[] = {{c.ip, ui->lineEditIP},           {c.mask, ui->lineEditSubmask},
                         {c.gateway, ui->lineEditGateway}, {c.dns1, ui->lineEditPrimaryDNS},
                         {c.dns2, ui->lineEditSecDNS}};
        for (const auto &a : addresses) {
            // Tests the pointer and not the text: null leaves the field as shown, while "" is
            // applied and empties it, which is what the "no address" row and its neighbours need.
            if (a.text)
                a.edit->setText(QLatin1String(a.text));
        }
        if (c.tcp)
            ui->lineEditTCPPort->setText(QLatin1String(c.tcp));
        if (c.http)
            ui->lineEditHttpPort->setText(QLatin1String(c.http));
        if (c.onvif)
            ui->lineEditOnvifPort->setText(QLatin1String(c.onvif));
        // The spy must exist before the save, since it records only what is emitted after it is
        // connected.
        QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
        // Blanks the notice of the previous row. Without this an accepted row would still read the
        // last refusal and fail its comparison with an empty string.
        FancyMessageBox::showMessage(QString());
        page.onSaveConfig();
        EXPECT_EQ(notice(), c.notice ? QString::fromLatin1(c.notice) : QString());
        EXPECT_EQ(sent.count(), c.notice ? 0 : 1);
        if (c.onvifFixed) {
            EXPECT_TRUE(ui->lineEditOnvifPort->isHidden());
            // Both fixed values would be refused as edits, 34570 as reserved and 8899 as equal to
            // HTTP. Here they must survive the save unchanged, as the user has no control to
            // correct them with.
            EXPECT_EQ(page.record()->onvifPort, std::strcmp(c.name, "fixed ONVIF port 34570") == 0 ? 34570 : 8899)
                << "a port the device does not let change goes back as it came";
        }
    }
    processEvents();
}

// Changes every control this page saves at once, each to a value of its own, so a value written to
// the wrong field shows up as a mismatch.
TEST_F(NetTcpIpPageTest, SavedFieldsLandAtTheirOffsets)
{
    CNetTCPIPConfig page;
    // A pattern other than zero, so a save that rebuilt the record from nothing or cleared the
    // bytes no control shows would be noticed.
    load(page, 0, [](NET_CONFIG_INFO &r) { std::memset(r.reserved92, 0x5a, sizeof r.reserved92); });
    Ui::CNetTCPIPConfig *ui = page.form();
    ui->lineEditIP->setText(QStringLiteral("127.0.3.4"));
    ui->lineEditSubmask->setText(QStringLiteral("255.255.0.0"));
    ui->lineEditGateway->setText(QStringLiteral("127.0.9.9"));
    ui->lineEditPrimaryDNS->setText(QStringLiteral("127.0.0.8"));
    ui->lineEditSecDNS->setText(QStringLiteral("0.0.0.0"));
    ui->lineEditTCPPort->setText(QStringLiteral("34000"));
    ui->lineEditHttpPort->setText(QStringLiteral("8081"));
    ui->lineEditOnvifPort->setText(QStringLiteral("8000"));
    ui->checkBoxEnableHSD->setChecked(true);
    ui->checkBoxEnableOnvifProtect->setChecked(true);
    ui->lineEditMAC->setText(QStringLiteral("changed"));
    QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
    page.onSaveConfig();
    // An assertion that ends the test, because the lines after it index the first recorded signal.
    ASSERT_EQ(sent.count(), 1);
    // The first argument is the record type, the same 2 that load() passes in; the third is the
    // record's length in bytes.
    EXPECT_EQ(sent.at(0).at(0).toInt(), 2);
    EXPECT_EQ(sent.at(0).at(2).toInt(), 3024);
    const NET_CONFIG_INFO &r = *page.record();
    EXPECT_EQ(r.ip, address(127, 0, 3, 4));
    EXPECT_EQ(r.netmask, address(255, 255, 0, 0));
    EXPECT_EQ(r.gateway, address(127, 0, 9, 9));
    EXPECT_EQ(r.dns1, address(127, 0, 0, 8));
    EXPECT_EQ(r.dns2, 0u);
    EXPECT_EQ(r.tcpPort, 34000);
    EXPECT_EQ(r.httpPort, 8081);
    EXPECT_EQ(r.onvifPort, 8000);
    EXPECT_EQ(r.highSpeedDownload, 1);
    EXPECT_EQ(r.onvifCheckEnabled, 1);
    EXPECT_STREQ(r.mac, "00:12:34:56:78:9a") << "the MAC address is shown, never written";
    EXPECT_EQ(r.reserved92[0], 0x5a);
    processEvents();
}

// First checks which controls each set of support flags shows, on a fresh page per row, then walks
// one page through the DHCP and ADAP switches to see when the address fields lock.
TEST_F(NetTcpIpPageTest, SwitchesAndTheAddressLock)
{
    struct Case
    {
        const char *name;
        unsigned char dhcpSupported, adapSupported, onvifSupported, checkSupported;
    };
    // Only bit 0 of a support byte counts. 2, 4, 6 and 0xfe are all nonzero with bit 0 clear, so
    // the third row must look exactly like the first; a plain nonzero test in the page would show
    // the controls and fail here.
    const Case flags[] = {{"nothing offered", 0, 0, 0, 0}, {"everything offered", 1, 1, 1, 1}, {"high bits only", 2, 4, 6, 0xfe}};
    for (const Case &c : flags) {
        SCOPED_TRACE(c.name);
        CNetTCPIPConfig page;
        load(page, 0, [&](NET_CONFIG_INFO &r) {
            r.dhcpSupported = c.dhcpSupported;
            r.adapSupported = c.adapSupported;
            r.onvifPortSupported = c.onvifSupported;
            r.onvifCheckSupported = c.checkSupported;
            // Set in every row, also where DHCP is not supported, so the hidden switch has a value
            // to hold and a lock to apply.
            r.dhcpEnabled = 1;
        });
        Ui::CNetTCPIPConfig *ui = page.form();
        const bool on = c.dhcpSupported & 1;
        // isHidden() reports the widget's own hidden flag, so it gives an answer although the page
        // itself is never shown.
        EXPECT_EQ(ui->checkBoxEnableDHCP->isHidden(), !on);
        EXPECT_EQ(ui->checkBoxEnableADAP->isHidden(), !(c.adapSupported & 1));
        EXPECT_EQ(ui->lineEditOnvifPort->isHidden(), !(c.onvifSupported & 1));
        EXPECT_EQ(ui->labelOnvifPort->isHidden(), !(c.onvifSupported & 1));
        EXPECT_EQ(ui->checkBoxEnableOnvifProtect->isHidden(), !(c.checkSupported & 1));
        EXPECT_TRUE(ui->checkBoxIPV6->isHidden());
        EXPECT_TRUE(ui->checkBoxUDP->isHidden());
        EXPECT_EQ(ui->comboBoxInterfaces->count(), 1);
        EXPECT_FALSE(ui->comboBoxInterfaces->isEnabled());
        // A hidden switch still holds the record's value and locks the address.
        EXPECT_TRUE(ui->checkBoxEnableDHCP->isChecked());
        EXPECT_FALSE(editable(ui->lineEditIP));
    }

    CNetTCPIPConfig page;
    load(page);
    Ui::CNetTCPIPConfig *ui = page.form();
    const struct
    {
        // The fields unlock only with both switches off. The fourth step turns DHCP off while ADAP
        // stays on, which catches a lock that follows whichever switch changed last; the final
        // step shows that the lock is released again.
        bool dhcp, adap, unlocked;
    } steps[] = {{false, false, true}, {true, false, false}, {true, true, false}, {false, true, false}, {false, false, true}};
    for (const auto &s : steps) {
        SCOPED_TRACE(testing::Message() << "DHCP " << s.dhcp << " ADAP " << s.adap);
        ui->checkBoxEnableDHCP->setChecked(s.dhcp);
        ui->checkBoxEnableADAP->setChecked(s.adap);
        for (CMyIpAddrEdit *locked : {ui->lineEditIP, ui->lineEditSubmask, ui->lineEditGateway})
            EXPECT_EQ(editable(locked), s.unlocked);
        // Name servers stay editable in every step, as neither switch locks them.
        EXPECT_TRUE(editable(ui->lineEditPrimaryDNS));
        EXPECT_TRUE(editable(ui->lineEditSecDNS));
    }
    // Locked fields are still checked and written.
    ui->checkBoxEnableDHCP->setChecked(true);
    ui->lineEditGateway->setText(QStringLiteral("127.0.5.1"));
    QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
    page.onSaveConfig();
    EXPECT_EQ(notice(), QStringLiteral("SetGatewayFailed"));
    EXPECT_EQ(sent.count(), 0);
    ui->lineEditGateway->setText(QStringLiteral("127.0.1.5"));
    page.onSaveConfig();
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(page.record()->gateway, address(127, 0, 1, 5));
    // DHCP was ticked again after the last step, which had left ADAP off.
    EXPECT_EQ(page.record()->dhcpEnabled, 1);
    EXPECT_EQ(page.record()->adapEnabled, 0);
    processEvents();
}

// Separates ports the device sent from ports a user typed. The former go back whatever their
// value; the latter must lie in 1 to 65535, or the save is refused with the field's label in the
// notice.
TEST_F(NetTcpIpPageTest, PortFieldsShowWhatIsTypedAndASaveOutOfRangeIsRefusedByName)
{
    CNetTCPIPConfig page;
    load(page, 0, [](NET_CONFIG_INFO &r) {
        // None of the three is in range, yet they differ from each other and from RTSP's 554, so
        // no conflict notice can hide the result.
        r.tcpPort = 70000;
        r.httpPort = 0;
        r.onvifPort = -4;
    });
    Ui::CNetTCPIPConfig *ui = page.form();
    // Ports as the device sent them show, and go back, unchanged.
    EXPECT_EQ(ui->lineEditTCPPort->text(), QStringLiteral("70000"));
    EXPECT_EQ(ui->lineEditHttpPort->text(), QStringLiteral("0"));
    EXPECT_EQ(ui->lineEditOnvifPort->text(), QStringLiteral("-4"));
    {
        QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
        // Nothing has been typed yet, so the save passes with all three values intact. Further
        // down, "0" typed into the HTTP field is refused although the record still holds 0: the
        // edit makes the difference, not the text.
        page.onSaveConfig();
        EXPECT_EQ(sent.count(), 1);
        EXPECT_EQ(page.record()->tcpPort, 70000);
        EXPECT_EQ(page.record()->httpPort, 0);
        EXPECT_EQ(page.record()->onvifPort, -4);
    }
    const struct
    {
        QLineEdit *field;
        const char *name;
    } fields[] = {{ui->lineEditTCPPort, "TCP Port"}, {ui->lineEditHttpPort, "Http Port"}, {ui->lineEditOnvifPort, "Onvif Port"}};
    for (const auto &f : fields) {
        QLineEdit *field = f.field;
        SCOPED_TRACE(field->objectName().toStdString());
        // Emptied, the field stays empty: 8080 typed next is 8080, not 18080.
        field->setFocus();
        field->selectAll();
        // Key events instead of setText(), because typing passes through the field's input
        // handling, and that handling must let the field become empty.
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), QString());
        QTest::keyClicks(field, QStringLiteral("8080"));
        EXPECT_EQ(field->text(), QStringLiteral("8080"));
        // 0 and 65536 lie just outside the two limits, 99999 is the largest five-digit number, and
        // the empty string types no key and leaves the field blank.
        for (const char *typed : {"", "0", "65536", "99999"}) {
            SCOPED_TRACE(typed);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, QLatin1String(typed));
            EXPECT_EQ(field->text(), QLatin1String(typed)) << "shown as typed";
            // A new spy for each value, so its count starts from 0.
            QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
            page.onSaveConfig();
            EXPECT_EQ(sent.count(), 0) << "nothing is sent";
            // While the first field is being tried, the HTTP and ONVIF fields still show 0 and -4
            // from the device. The notice must name the typed field and not those.
            EXPECT_EQ(notice(), QStringLiteral("%1: enter a number from 1 to 65535.").arg(QLatin1String(f.name)));
            EXPECT_EQ(field->text(), QLatin1String(typed)) << "the refusal keeps it";
        }
        // Leaves a valid port behind before the next field's turn; otherwise the next refusal
        // could name this field. The index makes the values 8000, 8001 and 8002, so the final save
        // meets no conflict either.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("%1").arg(8000 + int(&f - fields)));
    }
    QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
    page.onSaveConfig();
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(page.record()->tcpPort, 8000);
    EXPECT_EQ(page.record()->httpPort, 8001);
    EXPECT_EQ(page.record()->onvifPort, 8002);
    processEvents();
}

// The stored policy is the list index itself. Device type 2 offers four entries and types 0 and 1
// offer three, so the same stored value may or may not have an entry.
TEST_F(NetTcpIpPageTest, TransmissionPoliciesByDeviceType)
{
    struct Case
    {
        int deviceType;
        int stored;
        int items;
        int shown;       // the selected index
        int pick;        // -1: left as shown
        int saved;
    };
    // In {0, 3, 3, -1, -1, 3} a stored 3 has no entry in a list of three: nothing is selected and
    // the save must return 3, not -1 or 0. In {1, 3, 3, -1, 1, 1} the user then picks entry 1 and
    // that replaces it. 9 and -1 have no entry in either list.
    const Case cases[] = {
        {2, 3, 4, 3, -1, 3}, {2, 0, 4, 0, -1, 0}, {2, 1, 4, 1, 3, 3},  {0, 2, 3, 2, -1, 2},
        {0, 3, 3, -1, -1, 3}, {1, 3, 3, -1, 1, 1}, {1, 9, 3, -1, -1, 9}, {2, -1, 4, -1, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "device type " << c.deviceType << ", stored " << c.stored);
        CNetTCPIPConfig page;
        load(page, c.deviceType, [&](NET_CONFIG_INFO &r) { r.transferPolicy = c.stored; });
        QComboBox *box = page.form()->comboBoxTransPolicy;
        ASSERT_EQ(box->count(), c.items);
        EXPECT_EQ(box->itemText(0), QStringLiteral("Adaptive"));
        EXPECT_EQ(box->itemText(2), QStringLiteral("FluencyPre"));
        if (c.items == 4)
            EXPECT_EQ(box->itemText(3), QStringLiteral("TransMission"));
        EXPECT_EQ(box->currentIndex(), c.shown);
        // Rows with pick -1 must not touch the box, as setting an index would count as a choice
        // and lose the case of a value that cannot be shown.
        if (c.pick >= 0)
            box->setCurrentIndex(c.pick);
        QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
        page.onSaveConfig();
        ASSERT_EQ(sent.count(), 1);
        EXPECT_EQ(page.record()->transferPolicy, c.saved);
    }
    processEvents();
}

// Follows a save through the link: edit, apply, read the record from the simulator, then open the
// page again and see the new values arrive. A second device with other support flags then uses the
// same page.
TEST_F(NetTcpIpPageTest, DeviceKeepsWhatThePageSaves)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    // Profiles are keyed by device number counted from 1, so 2 belongs to m_devices[1]. Each
    // setByte() names record type, channel, byte offset and value; the four bytes are support
    // flags at the start of record 2, of which only the one at offset 1 is set.
    options.profiles.insert(2, Devsim::Profile()
                                   .setByte(2, -1, 0, 0)
                                   .setByte(2, -1, 1, 1)
                                   .setByte(2, -1, 3, 0)
                                   .setByte(2, -1, 5, 0));
    startDevsim(options);
    const long device = m_devices[0];
    // Taken before any edit, as the reference for the fields that must come back unchanged.
    const QByteArray before = deviceRecord(device, 2, -1);
    auto *network = qobject_cast<CNetworkConfig *>(openFromPanel(device, -1, kNetworkButton));
    ASSERT_NE(network, nullptr);
    auto *page = qobject_cast<CNetTCPIPConfig *>(network->page(0));
    ASSERT_NE(page, nullptr);
    // The controls hold the device's values only once its answer has arrived, so a failed wait
    // ends the test here.
    ASSERT_TRUE(waitForAnswer(page));
    Ui::CNetTCPIPConfig *ui = page->form();
    EXPECT_EQ(ui->lineEditIP->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ui->lineEditSubmask->text(), QStringLiteral("255.0.0.0"));
    EXPECT_EQ(ui->lineEditGateway->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ui->lineEditPrimaryDNS->text(), QStringLiteral("127.0.0.53"));
    // The simulator reports the port it really listens on, which can differ from run to run, so
    // the expected text is taken from it.
    EXPECT_EQ(ui->lineEditTCPPort->text(), QString::number(m_devsim->port()));
    EXPECT_EQ(ui->lineEditOnvifPort->text(), QStringLiteral("8899"));
    EXPECT_EQ(ui->lineEditMAC->text(), QString::fromLatin1(net(before).mac));
    EXPECT_FALSE(ui->checkBoxEnableDHCP->isHidden());
    EXPECT_TRUE(ui->checkBoxEnableADAP->isHidden());

    ui->lineEditIP->setText(QStringLiteral("127.0.0.9"));
    ui->lineEditSubmask->setText(QStringLiteral("255.255.255.0"));
    ui->lineEditGateway->setText(QStringLiteral("127.0.0.254"));
    ui->lineEditSecDNS->setText(QStringLiteral("0.0.0.0"));
    ui->lineEditHttpPort->setText(QStringLiteral("8080"));
    ui->lineEditOnvifPort->setText(QStringLiteral("8900"));
    ui->checkBoxEnableDHCP->setChecked(true);
    EXPECT_EQ(applyAndWait(network->applyButton()), QStringLiteral("TCP/IP Save Config Success"));
    // Read from the simulator and not from the page, so it shows what arrived and was stored.
    const QByteArray after = deviceRecord(device, 2, -1);
    EXPECT_EQ(net(after).ip, address(127, 0, 0, 9));
    EXPECT_EQ(net(after).netmask, address(255, 255, 255, 0));
    EXPECT_EQ(net(after).gateway, address(127, 0, 0, 254));
    EXPECT_EQ(net(after).dns2, 0u);
    EXPECT_EQ(net(after).httpPort, 8080);
    EXPECT_EQ(net(after).onvifPort, 8900);
    EXPECT_EQ(net(after).dhcpEnabled, 1);
    // Wrapped in QByteArray to compare the text up to its terminator; comparing the two char
    // arrays directly would compare their addresses.
    EXPECT_EQ(QByteArray(net(after).mac), QByteArray(net(before).mac));
    EXPECT_EQ(net(after).rtspPort, net(before).rtspPort);
    EXPECT_EQ(deviceRecord(device, 12, -1), after) << "types 2 and 12 are one record";
    // The device still answers where it listens, and the next read shows the new address.
    EXPECT_TRUE(openFromPanel(device, -1, kNetworkButton) == network);
    // The panel hands back the same network widget, so the page and ui pointers taken earlier
    // remain usable. The wait is needed again, because the fields still show the earlier values
    // until the new answer is in.
    ASSERT_TRUE(waitForAnswer(page));
    EXPECT_EQ(ui->lineEditIP->text(), QStringLiteral("127.0.0.9"));
    EXPECT_TRUE(ui->checkBoxEnableDHCP->isChecked());
    EXPECT_FALSE(editable(ui->lineEditIP));

    // The second device offers ADAP but no DHCP, no ONVIF port change and no ONVIF check.
    const long other = m_devices[1];
    // The page was left with DHCP ticked and ADAP hidden by the first device. The second device's
    // answer has to reverse the visibility of both.
    EXPECT_TRUE(openFromPanel(other, -1, kNetworkButton) == network);
    ASSERT_TRUE(waitForAnswer(page));
    EXPECT_TRUE(ui->checkBoxEnableDHCP->isHidden());
    EXPECT_FALSE(ui->checkBoxEnableADAP->isHidden());
    EXPECT_TRUE(ui->lineEditOnvifPort->isHidden());
    EXPECT_TRUE(ui->checkBoxEnableOnvifProtect->isHidden());
    EXPECT_EQ(net(deviceRecord(other, 12, -1)).adapSupported, 1);
    ui->checkBoxEnableADAP->setChecked(true);
    // Noted before the save, since the port field is hidden for this device and the saved record
    // must return the same number.
    const int onvifBefore = net(deviceRecord(other, 2, -1)).onvifPort;
    EXPECT_EQ(applyAndWait(network->applyButton()), QStringLiteral("TCP/IP Save Config Success"));
    const QByteArray saved = deviceRecord(other, 2, -1);
    EXPECT_EQ(net(saved).adapEnabled, 1);
    EXPECT_EQ(net(saved).adapSupported, 1);
    EXPECT_EQ(net(saved).onvifPort, onvifBefore);
}

// Delays the simulator's reply to the save, so the page runs into its timeout after the new
// address has gone out. The result must be the text about a moved device and not a plain failure.
TEST_F(NetTcpIpPageTest, SaveWithoutAnAnswerSaysTheDeviceMayHaveMoved)
{
    startDevsim(1, 2);
    const long device = m_devices[0];
    auto *network = qobject_cast<CNetworkConfig *>(openFromPanel(device, -1, kNetworkButton));
    ASSERT_NE(network, nullptr);
    auto *page = qobject_cast<CNetTCPIPConfig *>(network->page(0));
    ASSERT_TRUE(waitForAnswer(page));
    page->form()->lineEditIP->setText(QStringLiteral("127.0.0.77"));
    // Longer than the link waits for an answer.
    ASSERT_EQ(m_devsim->control(QStringLiteral("delay 1 4800 save")), QStringLiteral("OK"));
    // Connected before the click, so the result cannot be missed. The 15 second limit below is
    // well above the 4.8 second delay.
    QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    network->applyButton()->click();
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }, 15000));
    // The second argument carries the result code; -4 is the one that goes with the notice about a
    // missing answer.
    EXPECT_EQ(saved.at(0).at(1).toInt(), -4);
    EXPECT_EQ(notice(), QStringLiteral("TCP/IP Save Config No answer came from the device; it may have moved to its "
                                       "new address"));
}

// Hands the page to uneditedRoundTrip() with a list of the byte ranges it writes from its
// controls, so a change in any other byte can be told apart from the page's own output.
TEST_F(NetTcpIpPageTest, UneditedRecordGoesBackWithOnlyItsOwnFieldsNormalised)
{
    RoundTrip trip;
    auto *network = qobject_cast<CNetworkConfig *>(frame()->pageOfFunction(kNetworkButton));
    ASSERT_NE(network, nullptr);
    frame()->show();
    frame()->onFunctionSelected(kNetworkButton);
    trip.page = qobject_cast<CConfigPageBase *>(network->page(0));
    ASSERT_NE(trip.page, nullptr);
    trip.type = 2;
    trip.channel = -1;
    // Both callbacks run while this test body is still active, which is what makes capturing this
    // and the local network pointer valid.
    trip.show = [this] { openFromPanel(m_devices[0], -1, kNetworkButton); };
    trip.apply = [network] { network->applyButton()->click(); };
    const auto bytes = [](std::initializer_list<int> list) {
        QByteArray b;
        for (int v : list)
            b.append(char(v));
        // char(v) keeps the low eight bits, so 255 becomes the byte 0xff.
        return b;
    };
    trip.owned = {
        // Addresses that pass the checks, and ports that neither clash nor need clamping.
        OwnedRange::kept(72, bytes({127, 0, 0, 1}), bytes({127, 0, 0, 1})),
        OwnedRange::kept(76, bytes({255, 0, 0, 0}), bytes({255, 0, 0, 0})),
        OwnedRange::kept(80, bytes({127, 0, 0, 1}), bytes({127, 0, 0, 1})),
        OwnedRange::keptInt32(84, 8080),
        OwnedRange::keptInt32(88, 34567),
        OwnedRange::keptInt32(552, 8899),
        OwnedRange::keptInt32(2680, 554),
        OwnedRange::flag(116),
        OwnedRange::flag(152),
        OwnedRange::flag(317),
        OwnedRange::flag(3020),
    };
    EXPECT_TRUE(uneditedRoundTrip(trip));
}
