// The platform access tabs against the simulated recorder: which tabs a device offers, what each
// page shows of the device's record and what one edit sends back, the refusals of a record not
// read in this show, the PMS clear and the serial transfer record's length rules.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/network/CNetworkConfig.h"
#include "devconfig/platform/CNetPMSConfig.h"
#include "devconfig/platform/CPlatformPage.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "platform/tulmoclient/TulmoClient.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;
using tarvik::test::postAnswer;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

// The function number under which both openNetwork and the round trip test reach the network page.
constexpr int kNetworkButton = 17;
// Compared as a whole text by expectApplyRefused and by the early PMS clear, so a change of
// wording in the page has to be made here too.
const QString kNotRead =
    QStringLiteral("Save Config The settings shown were not read from this device: nothing was saved");

// The nine tabs built here, and the abilities of the second device: some of them only.
const char *const kTabs[] = {"DAS",   "Cloud",         "TransFunction", "Domain Server", "God Eye",
                             "Key Board", "LocalSDKPlatForm", "Phone", "PhoneMultiMsg", "VPN", "PMS", "SPVMN"};
// TabsFollowTheDevicesAbilities expects these five abilities to give exactly five platform tabs;
// adding or removing one here changes that list as well.
const int kSecondDeviceAbilities[] = {64, 68, 69, 71, 153};

// The four bytes as the host keeps them in memory, which is how the records are compared. On a
// little-endian machine 1200, or 0x4B0, gives B0 04 00 00. The array copies the bytes, so it
// outlives the parameter.
QByteArray number(qint32 value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), 4);
}

// Fills a whole fixed-width field, so that leftovers of a longer old text behind the new one count
// as a difference. "operator" with width 64 is 8 letters and 56 zeros. The text must not be longer
// than the width.
QByteArray zeroPadded(const QByteArray &text, int width)
{
    return text + QByteArray(width - text.size(), '\0');
}

// Takes the abilities from the page table itself, so a row added there is offered by the first
// device without a change here. The expected captions in TabsFollowTheDevicesAbilities are written
// out and do need one.
Devsim::Profile everyTab()
{
    Devsim::Profile p;
    for (const auto &row : tarvik::platform::kPlatformPages)
        p.setAbility(row.ability);
    return p;
}

} // namespace

class PlatformDevsimTest : public ConfigTest
{
protected:
    // A failure ordered with TulmoTest_FailNext waits for the next matching call. A test that ends
    // early could leave it behind, so it is withdrawn here, before the base class tears down.
    void TearDown() override
    {
        TulmoTest_FailNext(nullptr, 0);
        ConfigTest::TearDown();
    }
    // Profiles are numbered from 1 and m_devices from 0: profile 1 belongs to m_devices[0],
    // profile 2 to m_devices[1]. The control commands, such as "refuse 2 -15", count like the
    // profiles.
    void startTwoDevices()
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = 2;
        options.channels = 2;
        options.profiles.insert(1, everyTab());
        Devsim::Profile some;
        for (int byte : kSecondDeviceAbilities)
            some.setAbility(byte);
        // The first two arguments are the record type and the channel, the same pair that the VPN
        // and keyboard tests hand to deviceRecord (33 and 30, each with -1). VpnInAddressMode and
        // KeyboardNameMatchingNoItemIsKept depend on these two settings.
        some.setByte(33, -1, 0, 0);   // its VPN server goes by address
        some.setText(30, -1, 12, "pelco-kbd");   // a keyboard name no listed one matches
        options.profiles.insert(2, some);
        startDevsim(options);
    }
    // Has to run before tab() or expectApplyRefused(), which both work on m_network. It returns a
    // value, so it can only use EXPECT and not ASSERT; callers check the returned pointer
    // themselves and stop there.
    CNetworkConfig *openNetwork(long device, int channel = -1)
    {
        m_network = qobject_cast<CNetworkConfig *>(openFromPanel(device, channel, kNetworkButton));
        EXPECT_NE(m_network, nullptr);
        return m_network;
    }
    // Makes the tab current; waits for its answer when `answered`.
    CPlatformPage *tab(const char *caption, bool answered = true)
    {
        // The caption is turned into the tab's row, and a page that is not a platform page comes
        // back as null after a recorded failure.
        auto *page = qobject_cast<CPlatformPage *>(m_network->page(CNetworkConfig::rowOf(caption)));
        EXPECT_NE(page, nullptr) << caption;
        if (!page)
            return nullptr;
        // Showing the tab is what asks the device for its record. Tests pass false for `answered`
        // when that read is to be refused, cut short or delayed, because they then have to look at
        // the page before, or without, a good answer.
        m_network->tabWidget()->setCurrentWidget(page);
        if (answered)
            EXPECT_TRUE(waitForAnswer(page)) << caption;
        return page;
    }
    // Into "Network" again from the home panel; once its first tab has its answer, a control
    // command meets the next request: the read of the tab the test shows next.
    void reopen(long device, const char *command)
    {
        ASSERT_NE(openNetwork(device), nullptr);
        // Without this wait the command could hit the read of the first tab, and the tab under
        // test would be answered normally. An ASSERT that fails in here leaves this helper alone;
        // the calling test goes on.
        ASSERT_TRUE(waitFor([&] { return frame()->pendingReadCount() == 0; }));
        if (command)
            ASSERT_EQ(m_devsim->control(QLatin1String(command)), QStringLiteral("OK"));
    }
    void expectApplyRefused(const char *why)
    {
        SCOPED_TRACE(why);
        // Blanks the shared notice, so that a refusal text left by an earlier step cannot satisfy
        // the comparison below.
        FancyMessageBox::showMessage(QString());
        // The count is compared with its own earlier value and not with zero, so a save already
        // under way does not disturb the check.
        const int before = frame()->pendingSaveCount();
        EXPECT_FALSE(m_network->applyButton()->isEnabled());
        EXPECT_FALSE(m_network->okButton()->isEnabled());
        // Behind the grey button the save still refuses.
        m_network->onApply();
        EXPECT_EQ(notice(), kNotRead);
        EXPECT_EQ(frame()->pendingSaveCount(), before) << "nothing went to the device";
    }
    // Finds a child by class and object name. Most callers use the result at once without a null
    // check, so the name must match the form exactly; with QWidget as the class, a widget of any
    // kind under that name will do.
    template <typename Control>
    Control *control(CPlatformPage *page, const char *name)
    {
        auto *found = page->findChild<Control *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Null until openNetwork() has run, and set anew by each call of it.
    CNetworkConfig *m_network = nullptr;
};

TEST_F(PlatformDevsimTest, TabsFollowTheDevicesAbilities)
{
    startTwoDevices();
    // Collects captions in tab order and skips the network page's other tabs, so the comparison
    // covers both the choice and the order of the platform tabs. It reads m_network when called,
    // and therefore sees the page of the latest openNetwork().
    const auto platformTabs = [&] {
        QStringList shown;
        for (int i = 0; i < m_network->tabWidget()->count(); ++i) {
            const QString caption = m_network->tabWidget()->tabText(i);
            for (const auto &row : tarvik::platform::kPlatformPages) {
                if (caption == QLatin1String(row.tab))
                    shown << caption;
            }
        }
        return shown;
    };
    ASSERT_NE(openNetwork(m_devices[0]), nullptr);
    EXPECT_EQ(platformTabs(), QStringList({"DAS", "Cloud", "Alarm Center", "ARSP", "TransFunction", "Domain Server",
                                           "God Eye", "Key Board", "LocalSDKPlatForm", "Phone", "PhoneMultiMsg", "SPVMN",
                                           "VPN", "PMS"}));
    // Going from the device with all abilities to the one with five shows that tabs also disappear
    // when another device is bound.
    ASSERT_NE(openNetwork(m_devices[1]), nullptr);
    EXPECT_EQ(platformTabs(), QStringList({"DAS", "TransFunction", "Key Board", "VPN", "PMS"}));
}

// Each page shows the device's record; one edit and Apply change that field on the device and
// nothing else of the record.
TEST_F(PlatformDevsimTest, EachPageShowsTheDeviceAndSavesOneEdit)
{
    startTwoDevices();
    const long device = m_devices[0];
    // One row per tab. The first two members say what the page must show, the rest describe one
    // edit and the exact bytes that it must leave in the device's record.
    struct Case
    {
        const char *tab;
        // Line edits only. Combo boxes are checked inside `edit`, ahead of the change, because the
        // callback runs on the freshly answered page.
        QVector<QPair<const char *, QString>> shown;   // line edits and what they show
        std::function<void(CPlatformPage *)> edit;
        // Counted from the start of the record. The phone row adds 16 to the field's offset to
        // reach the second of its 16-byte numbers.
        int offset;
        QByteArray bytes;
        // The whole text is compared, the leading blank included; some pages put their tab name in
        // front of it and others nothing.
        const char *savedNotice;
    };
    const Case cases[] = {
        {"DAS",
         {{"lineEditServerAddress", "127.0.0.21"}, {"lineEditServerPort", "7660"}, {"lineEditUserName", "das-user"},
          {"lineEditPassword", "das-secret"}, {"lineEditSerialNo", "SN-DAS-000123"}},
         [this](CPlatformPage *p) { control<QLineEdit>(p, "lineEditUserName")->setText("operator"); },
         offsetof(NET_DAS_CONFIG_INFO, userName), zeroPadded("operator", 64), "DAS Save Config Success"},
        {"Cloud", {{"lineEditMTU", "1400"}},
         [this](CPlatformPage *p) { control<QLineEdit>(p, "lineEditMTU")->setText("1200"); },
         offsetof(NET_CLOUD_CONFIG_INFO, mtu), number(1200), "Cloud Save Config Success"},
        {"PMS", {}, [this](CPlatformPage *p) { control<QCheckBox>(p, "checkBoxEnable")->setChecked(false); },
         offsetof(NET_PMS_CONFIG_INFO, enable), QByteArray(1, '\0'), " Save Config Success"},
        {"God Eye",
         {{"lineEditMainAddress", "127.0.0.29"}, {"lineEditMainPort", "9000"}, {"lineEditExtraAddress", "127.0.0.30"},
          {"lineEditExtraPort", "9001"}},
         [this](CPlatformPage *p) { control<QLineEdit>(p, "lineEditExtraPort")->setText("9101"); },
         offsetof(NET_GODEYE_CONFIG_INFO, extraPort), number(9101), " Save Config Success"},
        {"LocalSDKPlatForm",
         {{"lineEditIP", "192.168.1.10"}, {"lineEditPort", "8000"}, {"lineEditID", "SDK-ID-0031"},
          {"lineEditUserName", "sdk-user"}, {"lineEditPassword", "sdk-pass"}, {"lineEditNetService", "video-access"}},
         [this](CPlatformPage *p) {
             EXPECT_EQ(control<QComboBox>(p, "comboBoxISP")->currentText(), QStringLiteral("ISP_UNIONCOM"));
             control<QLineEdit>(p, "lineEditIP")->setText("127.0.0.31");
         },
         offsetof(LOCAL_SDK_PLATFORM_CONFIG_INFO, serverIp), QByteArray("\x7F\x00\x00\x1F", 4), " Save Config Success"},
        {"Phone",
         {{"lineEditPhoneNum1", "13800000001"}, {"lineEditPhoneNum3", "13800000003"}, {"lineEditSendTimes", "2"}},
         [this](CPlatformPage *p) { control<QLineEdit>(p, "lineEditPhoneNum2")->setText("13812345678"); },
         offsetof(NET_PHONE_CONFIG_INFO, phoneNumbers) + 16, zeroPadded("13812345678", 16), " Save Config Success"},
        {"PhoneMultiMsg",
         {{"lineEditGateWayDomain", "gateway.mms.local"}, {"lineEditGateWayPort", "8080"},
          {"lineEditMmscDomain", "mmsc.mms.local"}, {"lineEditMmscPort", "8180"}},
         [this](CPlatformPage *p) { control<QLineEdit>(p, "lineEditMmscPort")->setText("8280"); },
         offsetof(NET_PHONE_MMS_CONFIG_INFO, mmscPort), number(8280), " Save Config Success"},
        {"Domain Server",
         {{"lineEditServerName", "domain.server.local"}, {"lineEditServerPort", "6060"},
          {"lineEditUserName", "domain-user"}, {"lineEditPassword", "domain-pass"}},
         [this](CPlatformPage *p) { control<QLineEdit>(p, "lineEditServerPort")->setText("6161"); },
         offsetof(NET_DOMAIN_SERVER_CONFIG_INFO, serverPort), number(6161), " Save Config Success"},
        {"TransFunction", {{"lineEditServerName", "serial-server.local"}, {"lineEditHostPort", "40000"}},
         [this](CPlatformPage *p) {
             EXPECT_EQ(control<QComboBox>(p, "comboBoxTransFunction")->currentText(), QStringLiteral("RS232"));
             EXPECT_EQ(control<QComboBox>(p, "comboBoxPrototype")->currentText(), QStringLiteral("UDP"));
             // The list index itself is what goes out here: entry 0 is expected as a four-byte
             // zero.
             control<QComboBox>(p, "comboBoxPrototype")->setCurrentIndex(0);
         },
         offsetof(NET_SERIAL_TRANS_CONFIG_INFO, transport), number(0), " Save Config Success"},
        {"Key Board", {{"lineEditPort", "9800"}, {"lineEditAddress", "1"}},
         [this](CPlatformPage *p) {
             EXPECT_EQ(control<QComboBox>(p, "comboBoxTransferPro")->currentText(), QStringLiteral("UDP"));
             EXPECT_EQ(control<QComboBox>(p, "comboBoxProtocol")->currentText(), QStringLiteral("Pelco-KBD"));
             // This field holds the protocol's name and not its index. The expected change is
             // "Sony-KBD" with its terminator, nine bytes; whatever follows in the field has to
             // stay as it was.
             control<QComboBox>(p, "comboBoxProtocol")->setCurrentIndex(2);
         },
         offsetof(NET_KEYBOARD_CONFIG_INFO, keyboardProtocol), QByteArray("Sony-KBD\0", 9), " Save Config Success"},
        {"VPN",
         {{"lineEditUserName", "vpn-user"}, {"lineEditPassword", "vpn-pass"}, {"lineEditServerName", "vpn.server.local"},
          {"lineEditPort", "1723"}, {"lineEditAddress", "127.0.0.34"}},
         [this](CPlatformPage *p) {
             // The counterpart is VpnInAddressMode, where the second device's record has a zero in
             // its first byte and the visible fields are swapped.
             EXPECT_TRUE(control<QLineEdit>(p, "lineEditIP")->isHidden()) << "name mode";
             control<QLineEdit>(p, "lineEditServerName")->setText("vpn2.server.local");
         },
         offsetof(NET_VPN_CONFIG_INFO, serverName), zeroPadded("vpn2.server.local", 64), " Save Config Success"},
    };
    // All rows run in one show of the network page, so each tab is opened after the edits of the
    // tabs before it were saved.
    ASSERT_NE(openNetwork(device), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        CPlatformPage *page = tab(c.tab);
        ASSERT_NE(page, nullptr);
        // Every record starts enabled. The PMS row relies on it: clearing a box that was already
        // clear would be no edit.
        EXPECT_TRUE(control<QCheckBox>(page, "checkBoxEnable")->isChecked());
        for (const auto &shown : c.shown)
            EXPECT_EQ(control<QLineEdit>(page, shown.first)->text(), shown.second) << shown.first;
        // Taken from the device once the page has its answer and before the edit, so the
        // comparison below is between device states and does not depend on what the page believes
        // it sent.
        const QByteArray before = deviceRecord(device, page->configType(), -1);
        c.edit(page);
        EXPECT_EQ(applyAndWait(m_network->applyButton()), QLatin1String(c.savedNotice));
        QByteArray expected = before;
        // The same number of bytes goes out and in, so the record keeps its length. For God Eye,
        // 9101 is 0x238D, and on a little-endian machine the four bytes at extraPort become 8D 23
        // 00 00.
        expected.replace(c.offset, c.bytes.size(), c.bytes);
        EXPECT_EQ(deviceRecord(device, page->configType(), -1), expected) << "that field only";
        EXPECT_EQ(deviceRecord(device, page->configType(), 1), expected) << "one record for the whole device";
    }
}

// The entry-selector pages show the device's entries; edits of two entries in one Apply arrive
// together, every other byte (the untouched host name and non-ASCII texts included) as it was.
TEST_F(PlatformDevsimTest, EditsOfTwoEntriesArriveInOneApply)
{
    startTwoDevices();
    const long device = m_devices[0];
    struct Case
    {
        const char *tab;
        QStringList items;
        // `port` is the offset inside one entry, so entry n has its port at n * entrySize + port.
        int entrySize, port;
        int second;   // the entry of item 1
    };
    const Case cases[] = {
        {"ARSP", {"ZKARSP", "IPServer", "DDNS-ARSP"}, 344, 204, 2},
        {"Alarm Center", {"CID", "SIA", "Contact-ID2"}, 276, 136, 2},
    };
    ASSERT_NE(openNetwork(device), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        CPlatformPage *page = tab(c.tab);
        ASSERT_NE(page, nullptr);
        auto *list = control<QComboBox>(page, "comboBoxType");
        QStringList items;
        // The texts are compared in list order because the edits below choose entries by index.
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, c.items);
        const QByteArray before = deviceRecord(device, page->configType(), -1);
        control<QLineEdit>(page, "lineEditPort")->setText(QStringLiteral("8101"));
        // Item 0 is left with an unsaved port, item 2 is shown without an edit, and item 1 gets
        // the second edit. The page has to keep the first edit while its editors show other
        // entries, and showing an entry must not change it.
        list->setCurrentIndex(2);
        list->setCurrentIndex(1);
        control<QLineEdit>(page, "lineEditPort")->setText(QStringLiteral("8102"));
        EXPECT_EQ(applyAndWait(m_network->applyButton()), QStringLiteral(" Save Config Success"));
        QByteArray expected = before;
        expected.replace(c.port, 4, number(8101));
        // The list order is not the record's order: item 1 is entry 2. Its port lies at 2 * 344 +
        // 204 = 892 for ARSP and at 2 * 276 + 136 = 688 for Alarm Center.
        expected.replace(c.second * c.entrySize + c.port, 4, number(8102));
        EXPECT_EQ(deviceRecord(device, page->configType(), -1), expected);
    }
}

// The GB/T 28181 page over a 4 + 4-channel recorder with 4 alarm inputs: it shows the device's
// numbers; channel 6's number and, with "All" in the alarm list, a level go out in one Apply,
// and nothing else of the record changes.
TEST_F(PlatformDevsimTest, SpvmnSavesTheShownChannelAndEveryAlarmInput)
{
    using R = SPVMN_CONFIG_INFO;
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    options.channels = 8;
    Devsim::Profile recorder;
    // The two kinds of channel add up to the eight set in the options.
    recorder.analog = 4;
    recorder.digital = 4;
    recorder.alarmInputs = 4;
    recorder.setAbility(70).setAbility(90);
    options.profiles.insert(1, recorder);
    startDevsim(options);
    const long device = m_devices[0];
    ASSERT_NE(openNetwork(device), nullptr);
    CPlatformPage *page = tab("SPVMN");
    ASSERT_NE(page, nullptr);
    const QVector<QPair<const char *, QString>> shown = {
        {"lineEditSerSerialNo", "34020000002000000001"}, {"lineEditSerDNS", "3402000000"},
        {"lineEditSerIP", "127.0.0.32"}, {"lineEditSerPort", "5060"}, {"lineEditDevNo", "34020000001110000001"},
        {"lineEditRegPasswd", "gb-register-42"}, {"lineEditLocalSer", "5061"}, {"lineEditRegEffect", "3600"},
        {"lineEditHeartBeat", "60"}, {"lineEditChanSerialNo", "34020000001321000001"},
        {"lineEditChanAlarmLevel", "1"}, {"lineEditAlarmSerialNo", "34020000001342000001"},
        {"lineEditAlarmLevel", "4"}};
    for (const auto &s : shown)
        EXPECT_EQ(control<QLineEdit>(page, s.first)->text(), s.second) << s.first;
    EXPECT_TRUE(control<QCheckBox>(page, "checkBoxEnable")->isChecked());
    EXPECT_FALSE(control<QWidget>(page, "ipAddressSipIP")->isHidden()) << "the device offers the SipIP row";
    auto *channels = control<QComboBox>(page, "comboBoxChannel");
    auto *alarms = control<QComboBox>(page, "comboBoxAlarm");
    // The channel list has one item more than the eight channels, and the alarm list has "All"
    // behind its four inputs, at index 4.
    EXPECT_EQ(channels->count(), 9);
    EXPECT_EQ(alarms->count(), 5);
    EXPECT_EQ(alarms->itemText(4), QStringLiteral("All"));

    const QByteArray before = deviceRecord(device, 32, -1);
    // Index 5 is channel 6. The editor has to be refilled with that channel's number before it is
    // overwritten; the number belongs 5 * 64 = 320 bytes into channelNumbers.
    channels->setCurrentIndex(5);
    EXPECT_EQ(control<QLineEdit>(page, "lineEditChanSerialNo")->text(), QStringLiteral("34020000001321000006"));
    control<QLineEdit>(page, "lineEditChanSerialNo")->setText(QStringLiteral("34020000001329999906"));
    alarms->setCurrentIndex(4);
    control<QLineEdit>(page, "lineEditAlarmLevel")->setText(QStringLiteral("3"));
    EXPECT_EQ(applyAndWait(m_network->applyButton()), QStringLiteral("SPVMN Save Config Success"));
    QByteArray expected = before;
    expected.replace(offsetof(R, channelNumbers) + 5 * 64, 64, zeroPadded("34020000001329999906", 64));
    for (int e = 0; e < 4; ++e) {
        // The alarm editors still hold alarm input 1's number.
        expected.replace(offsetof(R, alarmNumbers) + e * 64, 64, zeroPadded("34020000001342000001", 64));
        // With four inputs the loop sets the levels at 0, 4, 8 and 12 bytes into alarmLevels, and
        // the numbers above at 0, 64, 128 and 192 into alarmNumbers.
        expected.replace(offsetof(R, alarmLevels) + e * 4, 4, number(3));
    }
    const QByteArray after = deviceRecord(device, 32, -1);
    // Equal sizes keep the index of the loop below in range. Comparing byte by byte lets a failure
    // name the offset, which a comparison of whole arrays would not.
    ASSERT_EQ(after.size(), expected.size());
    for (int i = 0; i < after.size(); ++i)
        ASSERT_EQ(after.at(i), expected.at(i)) << "offset " << i;
    EXPECT_NE(after, before);
}

// The record's first byte chooses between server name and address. startTwoDevices sets it to zero
// on the second device, so the page must show the address editor and hide name and port.
TEST_F(PlatformDevsimTest, VpnInAddressMode)
{
    startTwoDevices();
    const long device = m_devices[1];
    reopen(device, nullptr);
    CPlatformPage *vpn = tab("VPN");
    ASSERT_NE(vpn, nullptr);
    EXPECT_FALSE(control<QLineEdit>(vpn, "lineEditIP")->isHidden());
    EXPECT_TRUE(control<QLineEdit>(vpn, "lineEditServerName")->isHidden());
    EXPECT_TRUE(control<QLineEdit>(vpn, "lineEditPort")->isHidden());
    EXPECT_EQ(control<QLineEdit>(vpn, "lineEditIP")->text(), QStringLiteral("127.0.0.33"));
    EXPECT_EQ(control<QLineEdit>(vpn, "lineEditAddress")->text(), QStringLiteral("127.0.0.34"));
    const QByteArray before = deviceRecord(device, 33, -1);
    control<QLineEdit>(vpn, "lineEditIP")->setText(QStringLiteral("127.0.0.37"));
    EXPECT_EQ(applyAndWait(m_network->applyButton()), QStringLiteral(" Save Config Success"));
    QByteArray expected = before;
    expected.replace(offsetof(NET_VPN_CONFIG_INFO, address), 4, QByteArray("\x7F\x00\x00\x25", 4));
    EXPECT_EQ(deviceRecord(device, 33, -1), expected) << "the first address only; name and port as they were";
}

TEST_F(PlatformDevsimTest, KeyboardNameMatchingNoItemIsKept)
{
    startTwoDevices();
    const long device = m_devices[1];
    reopen(device, nullptr);
    CPlatformPage *keyboard = tab("Key Board");
    ASSERT_NE(keyboard, nullptr);
    // "pelco-kbd" differs from the listed "Pelco-KBD" in case alone, so this pins an exact match.
    // The count of four shows that the unknown name was not added to the list either.
    EXPECT_EQ(control<QComboBox>(keyboard, "comboBoxProtocol")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(keyboard, "comboBoxProtocol")->count(), 4);
    const QByteArray before = deviceRecord(device, 30, -1);
    // Another field is edited so that there is something to save. With no item selected, the page
    // must leave the name in the record and not write an empty one.
    control<QLineEdit>(keyboard, "lineEditPort")->setText(QStringLiteral("9900"));
    EXPECT_EQ(applyAndWait(m_network->applyButton()), QStringLiteral(" Save Config Success"));
    QByteArray expected = before;
    expected.replace(offsetof(NET_KEYBOARD_CONFIG_INFO, port), 4, number(9900));
    EXPECT_EQ(deviceRecord(device, 30, -1), expected) << "the device's keyboard name stays";
}

// The same page object serves both devices and every show, so its editors can hold values of an
// earlier read or of another device. Saving has to depend on a good read in the present show,
// which is tried here with a refused read, another device's values and an answer still on its way.
TEST_F(PlatformDevsimTest, ARecordNotReadInThisShowIsNeverSaved)
{
    startTwoDevices();
    const long first = m_devices[0];
    const long second = m_devices[1];
    reopen(first, nullptr);
    CPlatformPage *das = tab("DAS");
    ASSERT_NE(das, nullptr);
    auto *user = control<QLineEdit>(das, "lineEditUserName");
    EXPECT_EQ(user->text(), QStringLiteral("das-user"));
    const QByteArray onFirst = deviceRecord(first, 3, -1);

    // A refused read keeps what the last read showed, with the controls the page names.
    reopen(first, "refuse 1 -15");
    tab("DAS", false);
    // A refused read also ends the waiting and enables the page again, so the test waits for both
    // and not for a good answer.
    ASSERT_TRUE(waitFor([&] { return frame()->pendingReadCount() == 0 && das->isEnabled(); }));
    EXPECT_TRUE(notice().startsWith(QStringLiteral("DAS Get Config "))) << qPrintable(notice());
    EXPECT_EQ(user->text(), QStringLiteral("das-user"));
    EXPECT_FALSE(control<QCheckBox>(das, "checkBoxEnable")->isEnabled());
    EXPECT_TRUE(user->isEnabled()) << "the record's flag is set";
    // A typed change gives Apply something to send, so the refusal cannot come merely from an
    // unedited page.
    user->setText(QStringLiteral("typed"));
    expectApplyRefused("after a failed read");
    EXPECT_EQ(deviceRecord(first, 3, -1), onFirst);

    // The second device, bound after a good read of the first: its read refused, then delayed.
    reopen(first, nullptr);
    // A good read of the first device comes just before the switch. If the page carried its "was
    // read" state over to the next binding, the save below would put the first device's record on
    // the second.
    ASSERT_TRUE(waitForAnswer(tab("DAS")));
    reopen(second, "refuse 2 -15");
    tab("DAS", false);
    ASSERT_TRUE(waitFor([&] { return frame()->pendingReadCount() == 0 && das->isEnabled(); }));
    EXPECT_EQ(user->text(), QStringLiteral("das-user")) << "the first device's values, shown disabled";
    expectApplyRefused("the first device's record on the second");
    reopen(second, "delay 2 2500");
    tab("DAS", false);
    // The answer is held back for 2500, so these checks run while the page is still waiting. Once
    // it has arrived, OK must work again, which shows that the refusal was not permanent.
    expectApplyRefused("the second device's answer still on its way");
    ASSERT_TRUE(waitForAnswer(das));
    m_network->okButton()->click();
    EXPECT_TRUE(waitFor([&] { return frame()->currentPage() == frame()->panel(); }))
        << "OK returns once the device accepted";
    // Gives a save wrongly aimed at the first device time to arrive before its record is compared.
    processEvents(200);
    EXPECT_EQ(deviceRecord(first, 3, -1), onFirst);
}

// Follows the count in three places, the device's record, the page's own copy and the label,
// through an early clear, a good one, a refused one and one whose result comes late.
TEST_F(PlatformDevsimTest, PmsClearResetsTheSubscriberCountOfTheBindingItWasSentFor)
{
    startTwoDevices();
    const long first = m_devices[0];
    const long second = m_devices[1];
    // An offset into the record and not a number of subscribers; it is used for looking at the
    // four raw bytes and for overwriting them.
    constexpr int count = offsetof(NET_PMS_CONFIG_INFO, subscribers);
    const auto subscribers = [&](long device) {
        // deviceRecord returns a temporary array, which lives to the end of this expression. The
        // member is therefore read here and the pointer is not kept.
        return reinterpret_cast<const NET_PMS_CONFIG_INFO *>(deviceRecord(device, 24, -1).constData())->subscribers;
    };
    // The page's copy of the record, as opposed to `subscribers`, which asks the device.
    const auto buffered = [](CPlatformPage *page) {
        return reinterpret_cast<const NET_PMS_CONFIG_INFO *>(page->record())->subscribers;
    };
    // One result signal per clear that was sent, so the waits below expect totals of 1, 2 and 3.
    // The first argument is positive for success and zero or less for a refusal.
    QSignalSpy results(frame(), &CDeviceConfigWidget::updateNetPMSClearPhoneInfoNum);

    // Before the page's answer: nothing is sent.
    reopen(first, "delay 1 2500");
    auto *pms = static_cast<CNetPMSConfig *>(tab("PMS", false));
    ASSERT_NE(pms, nullptr);
    FancyMessageBox::showMessage(QString());
    pms->onbtnClear();
    EXPECT_EQ(notice(), kNotRead);
    EXPECT_EQ(frame()->pendingSaveCount(), 0);
    // The delayed answer has to arrive first, because a clear is accepted only over a record that
    // was read. The untouched count of 3 also shows that the early attempt did not reach the
    // device.
    ASSERT_TRUE(waitForAnswer(pms));
    EXPECT_EQ(subscribers(first), 3);
    EXPECT_EQ(buffered(pms), 3);

    // A clear: the device's count and the page's become 0, without a notice.
    FancyMessageBox::showMessage(QString());
    pms->onbtnClear();
    ASSERT_TRUE(waitFor([&] { return results.count() == 1; }));
    EXPECT_GT(results.last().at(0).toInt(), 0);
    EXPECT_EQ(subscribers(first), 0);
    EXPECT_EQ(buffered(pms), 0);
    EXPECT_EQ(pms->findChild<QLabel *>(QStringLiteral("labelMaxSub"))->text(), QStringLiteral("MaxSub 0"));
    EXPECT_EQ(notice(), QString());
    EXPECT_EQ(QByteArray(pms->record() + count, 4), number(0));

    // A refused clear changes and shows nothing.
    reopen(second, nullptr);
    tab("PMS");
    // A marker text without a number. A successful clear would write "MaxSub 0" over it, so any
    // write by the refused clear, or later by the late result, becomes visible.
    pms->findChild<QLabel *>(QStringLiteral("labelMaxSub"))->setText(QStringLiteral("MaxSub"));
    // Fails the next call of this client function, which is the one that the clear makes.
    TulmoTest_FailNext("Tulmo_Client_SetDeviceConfig", Tulmo_Err_NoPower);
    pms->onbtnClear();
    ASSERT_TRUE(waitFor([&] { return results.count() == 2; }));
    EXPECT_LE(results.last().at(0).toInt(), 0);
    EXPECT_EQ(buffered(pms), 3);
    EXPECT_EQ(pms->findChild<QLabel *>(QStringLiteral("labelMaxSub"))->text(), QStringLiteral("MaxSub"));
    EXPECT_EQ(notice(), QString());
    EXPECT_EQ(subscribers(second), 3);

    // A clear whose result comes after another device was bound leaves that device's record.
    ASSERT_EQ(m_devsim->control(QStringLiteral("delay 2 2500 save")), QStringLiteral("OK"));
    // The clear is sent for the second device and the page is bound to the first straight away,
    // while the device still holds back the result.
    pms->onbtnClear();
    reopen(first, nullptr);
    ASSERT_TRUE(waitForAnswer(tab("PMS")));
    // If the result had already come, it would have met the old binding and the rest would prove
    // nothing, so the test stops here in that case.
    ASSERT_EQ(results.count(), 2) << "the clear's result is still on its way";
    // The pattern differs from both the 3 that was read and the 0 that a clear writes, so either
    // value would show up as a change.
    std::memset(pms->record() + count, 0x11, 4);   // a count the result must not touch
    ASSERT_TRUE(waitFor([&] { return results.count() == 3; }));
    EXPECT_GT(results.last().at(0).toInt(), 0);
    EXPECT_EQ(subscribers(second), 0) << "the device cleared its own count";
    EXPECT_EQ(QByteArray(pms->record() + count, 4), QByteArray(4, '\x11'));
    EXPECT_EQ(pms->findChild<QLabel *>(QStringLiteral("labelMaxSub"))->text(), QStringLiteral("MaxSub"));
    EXPECT_EQ(notice(), QString());
}

// The length decides whether an answer is used: a whole record is taken, a longer one is dropped
// as if it had not come, and a shorter one counts as a failed read.
TEST_F(PlatformDevsimTest, SerialTransferTakesOnlyAWholeRecordOfItsRequest)
{
    startTwoDevices();
    const long device = m_devices[0];
    reopen(device, nullptr);
    CPlatformPage *serial = tab("TransFunction");
    ASSERT_NE(serial, nullptr);
    auto *name = control<QLineEdit>(serial, "lineEditServerName");
    EXPECT_EQ(name->text(), QStringLiteral("serial-server.local")) << "the 84-byte answer reached the page";
    const QByteArray onDevice = deviceRecord(device, 188, -1);

    // Longer than the request: dropped, the page stays disabled until its own answer.
    reopen(device, "delay 1 2500");
    tab("TransFunction", false);
    // Created after the tab was shown, so it counts just the updates from here on, while the real
    // answer is still delayed.
    QSignalSpy updates(frame(), &CDeviceConfigWidget::updateConfig);
    // The device's own bytes with 36 more behind them: the front is a good record, so only the
    // length can be the reason for dropping it.
    QByteArray longer = onDevice + QByteArray(36, 'L');
    postAnswer(device, -1, 188, &longer, longer.size(), 1);
    processEvents(300);
    EXPECT_EQ(updates.count(), 0);
    EXPECT_FALSE(serial->isEnabled());
    // The dropped answer must not have used up the request; the page still takes its own answer
    // when that comes.
    ASSERT_TRUE(waitForAnswer(serial));

    // Cut short: a failed read, and Apply sends nothing.
    reopen(device, "short 1 40");
    tab("TransFunction", false);
    // An answer cut to 40 bytes ends the read and enables the page, but no record may count as
    // read afterwards, which expectApplyRefused checks.
    ASSERT_TRUE(waitFor([&] { return frame()->pendingReadCount() == 0 && serial->isEnabled(); }));
    EXPECT_TRUE(notice().startsWith(QStringLiteral(" Get Config "))) << qPrintable(notice());
    EXPECT_FALSE(control<QCheckBox>(serial, "checkBoxEnable")->isEnabled());
    EXPECT_TRUE(name->isEnabled()) << "the record's flag is set";
    expectApplyRefused("after a short answer");
    EXPECT_EQ(deviceRecord(device, 188, -1), onDevice);
}

// An unedited save over a record of random bytes: the page sends back every byte it does not
// own, and its own fields as it makes them.
class PlatformRoundTripTest : public ConfigTest, public ::testing::WithParamInterface<const char *>
{
};

// Each caption runs as a test of its own. The ranges listed in `owned` are the bytes that the page
// rebuilds from its controls; all others have to come back just as the device sent them.
TEST_P(PlatformRoundTripTest, UneditedSaveSendsTheRecordBack)
{
    const char *caption = GetParam();
    const tarvik::platform::PlatformPageInfo *row = nullptr;
    for (const auto &r : tarvik::platform::kPlatformPages) {
        // Both sides are plain C strings, so the texts have to be compared and not the pointers.
        if (std::strcmp(r.tab, caption) == 0)
            row = &r;
    }
    ASSERT_NE(row, nullptr);
    frame()->show();
    auto *network = qobject_cast<CNetworkConfig *>(frame()->pageOfFunction(kNetworkButton));
    ASSERT_NE(network, nullptr);
    // The ability is set in the shared common info before the page is selected, so the tab is
    // already offered before a device has been bound.
    CConfigPageBase::_commonInfo.pSystemFunction->ability[row->ability] = 1;
    frame()->onFunctionSelected(kNetworkButton);
    RoundTrip trip;
    trip.page = qobject_cast<CConfigPageBase *>(network->page(CNetworkConfig::rowOf(caption)));
    ASSERT_NE(trip.page, nullptr);
    trip.type = row->type;
    trip.channel = -1;
    // Profile 1 is m_devices[0], the device that trip.show opens. It gets the tested tab's ability
    // and no other platform ability from this test.
    trip.devsim.profiles.insert(1, Devsim::Profile().setAbility(row->ability));
    // Captures `trip` by reference and reads trip.page when it runs; this works because
    // uneditedRoundTrip is called while `trip` is still in scope.
    trip.show = [this, network, &trip] {
        openFromPanel(m_devices[0], -1, kNetworkButton);
        network->tabWidget()->setCurrentWidget(trip.page);
    };
    trip.apply = [network] { network->applyButton()->click(); };
    const auto text = [](int offset, const QByteArray &bytes) { return OwnedRange::kept(offset, bytes, bytes); };
    const auto padded = [&](int offset, const QByteArray &t, int width) { return text(offset, zeroPadded(t, width)); };
    const auto terminated = [&](int offset, const QByteArray &t) { return text(offset, t + QByteArray(1, '\0')); };
    // Offsets count from the start of each record. The first range of LocalSDKPlatForm has a
    // function of its own, because the page turns any nonzero four-byte value into 1: 05 00 00 00
    // comes back as number(1), and four zeros stay zero.
    const QMap<QString, QVector<OwnedRange>> owned = {
        {"DAS",
         {OwnedRange::flag(0), padded(1, "127.0.0.21", 64), OwnedRange::keptInt32(68, 7660), padded(72, "user", 64),
          padded(136, "pw", 64), padded(200, "SN", 64)}},
        {"Cloud", {OwnedRange::flag(0), OwnedRange::keptInt32(4, 1400)}},
        {"PMS", {OwnedRange::flag(4)}},
        {"God Eye", {OwnedRange::flag(0), terminated(1, "127.0.0.29"), padded(72, "127.0.0.30", 64)}},
        {"LocalSDKPlatForm",
         {OwnedRange(0, 4, [](const QByteArray &b) { return number(b != QByteArray(4, '\0') ? 1 : 0); }),
          OwnedRange::keptInt32(4, 7), terminated(8, "svc"), terminated(40, "id"), terminated(72, "user"),
          terminated(104, "pw")}},
        {"Phone", {OwnedRange::flag(0), padded(1, "1", 16), padded(17, "2", 16), padded(33, "3", 16)}},
        {"PhoneMultiMsg",
         {OwnedRange::flag(0), padded(1, "1", 16), padded(17, "2", 16), padded(33, "3", 16), terminated(49, "gw"),
          terminated(96, "mmsc")}},
        {"Domain Server", {OwnedRange::flag(0), terminated(8, "name"), terminated(76, "u"), terminated(140, "p")}},
        {"TransFunction", {OwnedRange::flag(0), OwnedRange::keptInt32(4, 5), padded(12, "serial", 64)}},
        {"Key Board", {OwnedRange::flag(0)}},
        {"VPN",
         {OwnedRange::kept(0, QByteArray(1, '\x01'), QByteArray(1, '\x01')), OwnedRange::flag(4), padded(12, "user", 64),
          padded(76, "pw", 64), padded(144, "vpn", 64)}},
        // The shown channel and alarm entries go back through their editors.
        {"SPVMN",
         {OwnedRange::flag(0), padded(1, "127.0.0.32", 64), padded(70, "server", 64), padded(134, "domain", 64),
          padded(198, "device", 64), padded(262, "pw", 64), padded(336, "channel-1", 64), padded(4688, "alarm-1", 64)}},
    };
    trip.owned = owned.value(QLatin1String(caption));
    // A caption without a row in the table yields an empty list; the test then stops here with a
    // clear cause and does not report the page's own fields as differences.
    ASSERT_FALSE(trip.owned.isEmpty());
    EXPECT_TRUE(uneditedRoundTrip(trip));
}

INSTANTIATE_TEST_SUITE_P(NinePages, PlatformRoundTripTest, ::testing::ValuesIn(kTabs),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // GoogleTest does not accept blanks in parameter names, so "God Eye"
                             // becomes "GodEye". Captions must still differ once their blanks are
                             // gone, since test names have to be unique.
                             QString name = QString::fromLatin1(info.param);
                             name.remove(' ');
                             return name.toStdString();
                         });
