// The Wi-Fi tab against the simulated device: the key type rules, the scan's list and the picked
// network a save applies (and forgets when the record, the list or the device changes), the
// address check, the DHCP block, and texts that go back as they came.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "NetworkPageFixture.h"
#include "devconfig/network/CNetWifiConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetWifiConfig.h"

using tarvik::test::Devsim;
using tarvik::test::NetworkPageTest;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;
using tarvik::test::waitFor;

namespace {

constexpr int kWifiAbility = 55;
constexpr int kScannedNetworks = 7;
const QByteArray kUtf8Ssid("K\xc3\xbc" "che-Stra\xc3\x9f" "e");

template <size_t N>
QByteArray text(const char (&field)[N])
{
    return QByteArray(field, int(strnlen(field, N)));
}

// Every part of the address field takes input.
bool editable(const CMyIpAddrEdit *edit)
{
    const QList<QLineEdit *> parts = edit->findChildren<QLineEdit *>();
    return !parts.isEmpty() && std::all_of(parts.begin(), parts.end(), [](QLineEdit *p) { return p->isEnabled(); });
}

Devsim::Profile wifiDevice()
{
    return Devsim::Profile().setAbility(kWifiAbility);
}

} // namespace

class NetWifiPageTest : public NetworkPageTest
{
protected:
    CNetWifiConfig *openWifi(long device) { return openTab<CNetWifiConfig>(device, "Wifi"); }

    // One device as the simulator serves it; its id.
    long startOneDevice()
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.profiles.insert(1, wifiDevice());
        startDevsim(options);
        return m_devices[0];
    }

    // Presses Search and waits until the frame relayed the scan's answer.
    bool search(CNetWifiConfig *page)
    {
        QSignalSpy relayed(frame(), &CDeviceConfigWidget::getSeviceWifiDevices);
        page->form()->toolButtonSearch->click();
        return waitFor([&] { return relayed.count() > 0; });
    }

    void clickRow(CNetWifiConfig *page, int row)
    {
        QTableView *table = page->form()->tableViewAPList;
        const QModelIndex index = page->networkModel()->index(row, 0);
        table->scrollTo(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
    }

    WIFI_CONFIG_INFO wifiOf(long device) { return deviceRecordOf<WIFI_CONFIG_INFO>(device, 21); }
};

TEST_F(NetWifiPageTest, WepKeyTypeRules)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    // Device 1: WEP with a key type no item shows; device 2 serves its WEP network with a hex key.
    options.profiles.insert(1, wifiDevice().setText(21, -1, 244, "WEP").setInt(21, -1, 308, 2));
    options.profiles.insert(2, wifiDevice());
    startDevsim(options);

    CNetWifiConfig *page = openWifi(m_devices[1]);
    ASSERT_NE(page, nullptr);
    Ui::CNetWifiConfig *ui = page->form();
    EXPECT_TRUE(ui->comboBoxKeyType->isVisibleTo(page));
    EXPECT_TRUE(ui->labelKeyType->isVisibleTo(page));
    EXPECT_EQ(ui->comboBoxKeyType->currentText(), QStringLiteral("Hex"));
    EXPECT_EQ(ui->lineEditPPPoEPassWord->text(), QStringLiteral("1A2B3C4D5E"));
    EXPECT_FALSE(ui->lineEditSSID->isEnabled());
    ui->comboBoxKeyType->setCurrentIndex(1);
    EXPECT_EQ(ui->lineEditPPPoEPassWord->text(), QString()) << "switching to ASCII empties the key";
    ui->lineEditPPPoEPassWord->setText(QStringLiteral("abcde"));
    ui->comboBoxKeyType->setCurrentIndex(0);
    EXPECT_EQ(ui->lineEditPPPoEPassWord->text(), QString()) << "and switching back empties it again";

    const struct
    {
        bool enabled;
        int index;
        int stored;
    } saves[] = {{true, 0, 0}, {true, 1, 1}, {false, 0, 1}};
    for (const auto &s : saves) {
        SCOPED_TRACE(testing::Message() << (s.enabled ? "enabled, " : "disabled, ") << "index " << s.index);
        ui->checkBoxEnableWifi->setChecked(s.enabled);
        ui->comboBoxKeyType->setCurrentIndex(s.index);
        ui->lineEditPPPoEPassWord->setText(QStringLiteral("0123456789"));
        EXPECT_TRUE(applySucceeds());
        const WIFI_CONFIG_INFO r = wifiOf(m_devices[1]);
        EXPECT_EQ(r.keyType, s.stored);
        EXPECT_EQ(text(r.key), QByteArray("0123456789"));
        EXPECT_EQ(r.enabled, s.enabled ? 1 : 0);
    }

    // A key type no item shows stays as the device has it, switched on or off, until one is picked.
    page = openWifi(m_devices[0]);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ui->comboBoxKeyType->currentIndex(), -1);
    EXPECT_TRUE(ui->comboBoxKeyType->isVisibleTo(page));
    for (bool enabled : {true, false}) {
        ui->checkBoxEnableWifi->setChecked(enabled);
        EXPECT_TRUE(applySucceeds());
        EXPECT_EQ(wifiOf(m_devices[0]).keyType, 2) << (enabled ? "enabled" : "disabled");
    }
    ui->checkBoxEnableWifi->setChecked(true);
    ui->comboBoxKeyType->setCurrentIndex(1);
    EXPECT_TRUE(applySucceeds());
    EXPECT_EQ(wifiOf(m_devices[0]).keyType, 1);
}

TEST_F(NetWifiPageTest, ScanListsTheNetworksAndThePickedOneIsSaved)
{
    const long device = startOneDevice();
    CNetWifiConfig *page = openWifi(device);
    ASSERT_NE(page, nullptr);
    Ui::CNetWifiConfig *ui = page->form();
    EXPECT_FALSE(ui->comboBoxKeyType->isVisibleTo(page)) << "no key type for a WPA network";
    EXPECT_EQ(ui->lineEditSSID->text(), QStringLiteral("Tarvik-Office"));
    const WIFI_CONFIG_INFO before = wifiOf(device);
    ASSERT_EQ(before.networkMode, 1);

    ASSERT_TRUE(search(page));
    QStandardItemModel *model = page->networkModel();
    ASSERT_EQ(model->rowCount(), kScannedNetworks);
    const struct
    {
        int row;
        QString ssid;
        const char *auth;
        const char *signal;
    } rows[] = {
        {0, QStringLiteral("Tarvik-Office"), "WPA2PSK", "Excellent"},
        {1, QString::fromUtf8(kUtf8Ssid), "WPA2PSK", "VeryGood"},
        {2, QStringLiteral("Lager"), "SHARE", "Good"},
        {4, QStringLiteral("Hof"), "WPA2PSK", "VeryLow"},
        {5, QStringLiteral("Keller"), "OPEN", "NoSignal"},
        {6, QStringLiteral("Tor"), "WPA2PSK", "NoSignal"},   // level 7
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(model->item(r.row, 0)->text(), r.ssid);
        EXPECT_EQ(model->item(r.row, 1)->text(), QLatin1String(r.auth));
        EXPECT_EQ(model->item(r.row, 2)->text(), QLatin1String(r.signal));
        EXPECT_EQ(model->item(r.row, 2)->textAlignment(), Qt::AlignCenter);
    }

    // A WEP network shows its key type at "Hex"; a WPA one hides it again.
    clickRow(page, 2);
    EXPECT_TRUE(ui->comboBoxKeyType->isVisibleTo(page));
    EXPECT_EQ(ui->comboBoxKeyType->currentText(), QStringLiteral("Hex"));
    EXPECT_EQ(ui->comboBoxEncrypType->currentText(), QStringLiteral("WEP"));
    clickRow(page, 3);
    EXPECT_FALSE(ui->comboBoxKeyType->isVisibleTo(page));
    EXPECT_EQ(ui->lineEditSSID->text(), QStringLiteral("Werkstatt"));
    ASSERT_TRUE(page->hasPickedNetwork());
    EXPECT_TRUE(applySucceeds());
    WIFI_CONFIG_INFO r = wifiOf(device);
    EXPECT_EQ(text(r.ssid), QByteArray("Werkstatt"));
    EXPECT_EQ(text(r.encrypType), QByteArray("TKIP"));
    EXPECT_EQ(text(r.authMode), QByteArray("WPAPSK"));
    EXPECT_EQ(text(r.networkText), QByteArray("Infra"));
    EXPECT_EQ(r.networkMode, 0);
    EXPECT_EQ(r.keyType, 1);
    EXPECT_EQ(text(r.key), QByteArray()) << "the WEP network's \"Hex\" emptied the key";
    EXPECT_EQ(r.ip, before.ip);

    // A name that is not ASCII travels as the device listed it.
    clickRow(page, 1);
    EXPECT_TRUE(applySucceeds());
    r = wifiOf(device);
    EXPECT_EQ(text(r.ssid), kUtf8Ssid);
    EXPECT_EQ(QByteArray(r.ssid + kUtf8Ssid.size(), int(sizeof r.ssid) - kUtf8Ssid.size()),
              QByteArray(int(sizeof r.ssid) - kUtf8Ssid.size(), '\0'));
}

TEST_F(NetWifiPageTest, PickIsForgottenByAReloadANewListOrAnotherDevice)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.profiles.insert(1, wifiDevice());
    options.profiles.insert(2, wifiDevice());
    startDevsim(options);
    const struct
    {
        const char *name;
        int saved;   // the device saved, 0 or 1
        std::function<void(CNetWifiConfig *)> after;
    } cases[] = {
        {"reload", 0, [this](CNetWifiConfig *) { openWifi(m_devices[0]); }},
        {"new list", 0, [this](CNetWifiConfig *page) { EXPECT_TRUE(search(page)); }},
        {"other device", 1, [this](CNetWifiConfig *) { openWifi(m_devices[1]); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CNetWifiConfig *page = openWifi(m_devices[0]);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(search(page));
        clickRow(page, 3);
        ASSERT_TRUE(page->hasPickedNetwork());
        c.after(page);
        EXPECT_FALSE(page->hasPickedNetwork());
        const long device = m_devices[c.saved];
        const WIFI_CONFIG_INFO before = wifiOf(device);
        EXPECT_EQ(page->form()->lineEditSSID->text(), QString::fromLatin1(text(before.ssid)));
        EXPECT_TRUE(applySucceeds());
        const WIFI_CONFIG_INFO r = wifiOf(device);
        EXPECT_EQ(text(r.ssid), text(before.ssid)) << "the record's own network";
        EXPECT_EQ(text(r.encrypType), text(before.encrypType));
        EXPECT_EQ(text(r.authMode), text(before.authMode));
        EXPECT_EQ(r.networkMode, before.networkMode);
        EXPECT_EQ(r.keyType, before.keyType);
    }
}

TEST_F(NetWifiPageTest, GatewayMustLieInTheAddressNetwork)
{
    const long device = startOneDevice();
    CNetWifiConfig *page = openWifi(device);
    ASSERT_NE(page, nullptr);
    Ui::CNetWifiConfig *ui = page->form();
    EXPECT_EQ(ui->lineEditIPAddress->text(), QStringLiteral("192.168.10.101"));
    const struct
    {
        const char *ip, *mask, *gateway;
        bool refused;
        quint8 ipBytes[4];
    } cases[] = {
        {"192.168.1.10", "255.255.255.0", "192.168.2.1", true, {}},
        {"192.168.1.10", "255.255.255.0", "192.168.1.1", false, {0xc0, 0xa8, 0x01, 0x0a}},
        {"", "", "", false, {0, 0, 0, 0}},
        {"10.1.2.3", "255.0.0.0", "10.200.0.1", false, {10, 1, 2, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ip << " / " << c.mask << " via " << c.gateway);
        const QByteArray last = deviceRecord(device, 21, -1);
        ui->lineEditIPAddress->setText(QLatin1String(c.ip));
        ui->lineEditNetMask->setText(QLatin1String(c.mask));
        ui->lineEditDefaultGateWay->setText(QLatin1String(c.gateway));
        if (c.refused) {
            QSignalSpy sent(page, &CConfigPageBase::saveConfig);
            FancyMessageBox::showMessage(QString());
            m_network->applyButton()->click();
            EXPECT_EQ(notice(), QStringLiteral("SetGatewayFailed!"));
            EXPECT_EQ(sent.count(), 0);
            EXPECT_EQ(deviceRecord(device, 21, -1), last);
            continue;
        }
        EXPECT_TRUE(applySucceeds());
        const WIFI_CONFIG_INFO r = wifiOf(device);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&r.ip), 4).toHex(),
                  QByteArray(reinterpret_cast<const char *>(c.ipBytes), 4).toHex());
    }
}

TEST_F(NetWifiPageTest, DhcpIsWrittenOnlyWithItsBlock)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.profiles.insert(1, wifiDevice());
    // Device 2 has no DHCP block, yet its byte says on.
    options.profiles.insert(2, wifiDevice().setByte(21, -1, 67, 1));
    startDevsim(options);

    CNetWifiConfig *page = openWifi(m_devices[1]);
    ASSERT_NE(page, nullptr);
    Ui::CNetWifiConfig *ui = page->form();
    EXPECT_FALSE(ui->checkBoxEnableNetDHCP->isVisibleTo(page));
    EXPECT_FALSE(editable(ui->lineEditIPAddress)) << "the hidden box still holds the addresses";
    ui->checkBoxEnableNetDHCP->setChecked(false);
    EXPECT_TRUE(editable(ui->lineEditIPAddress));
    EXPECT_TRUE(applySucceeds());
    EXPECT_EQ(wifiOf(m_devices[1]).dhcpEnabled, 1) << "byte 67 stays as fetched";

    page = openWifi(m_devices[0]);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ui->checkBoxEnableNetDHCP->isVisibleTo(page));
    EXPECT_TRUE(ui->checkBoxEnableNetDHCP->isChecked());
    EXPECT_FALSE(editable(ui->lineEditNetMask));
    ui->checkBoxEnableNetDHCP->setChecked(false);
    EXPECT_TRUE(editable(ui->lineEditNetMask));
    ui->checkBoxEnableWifi->setChecked(false);
    EXPECT_FALSE(editable(ui->lineEditNetMask)) << "Wi-Fi off holds the addresses";
    EXPECT_FALSE(ui->lineEditPPPoEPassWord->isEnabled());
    EXPECT_TRUE(applySucceeds());
    EXPECT_EQ(wifiOf(m_devices[0]).dhcpEnabled, 0);
}

TEST_F(NetWifiPageTest, ScanCountIsBoundedByTheAnswer)
{
    const struct
    {
        int count;
        int rows;
    } cases[] = {{40, 32}, {-3, 0}, {0, 0}};
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = int(std::size(cases));
    for (int i = 0; i < options.devices; ++i)
        options.profiles.insert(i + 1, wifiDevice().setInt(22, -1, 0, cases[i].count));
    startDevsim(options);
    for (int i = 0; i < options.devices; ++i) {
        SCOPED_TRACE(cases[i].count);
        CNetWifiConfig *page = openWifi(m_devices[i]);
        ASSERT_NE(page, nullptr);
        page->networkModel()->appendRow(new QStandardItem(QStringLiteral("stale")));
        ASSERT_TRUE(search(page));
        EXPECT_EQ(page->networkModel()->rowCount(), cases[i].rows);
    }
}

TEST_F(NetWifiPageTest, UneditedTextsGoBackByteForByte)
{
    // Bytes after the terminator, and bytes that are no UTF-8 at all.
    const QByteArray utf8Field = kUtf8Ssid + QByteArray("\0old", 4);
    const QByteArray rawField("\xff\xfe" "Lager\x80\0tail", 12);
    const QByteArray rawKey("\xe4\xf6\xfc\0rest", 8);
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.profiles.insert(1, wifiDevice().setBytes(21, -1, 169, utf8Field));
    options.profiles.insert(2, wifiDevice().setBytes(21, -1, 169, rawField).setBytes(21, -1, 312, rawKey));
    startDevsim(options);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "UTF-8 SSID" : "SSID and key that are no UTF-8");
        const QByteArray before = deviceRecord(m_devices[i], 21, -1);
        CNetWifiConfig *page = openWifi(m_devices[i]);
        ASSERT_NE(page, nullptr);
        if (i == 0)
            EXPECT_EQ(page->form()->lineEditSSID->text(), QString::fromUtf8(kUtf8Ssid));
        EXPECT_TRUE(applySucceeds());
        const QByteArray after = deviceRecord(m_devices[i], 21, -1);
        EXPECT_EQ(after.mid(169, 36).toHex(), before.mid(169, 36).toHex());
        EXPECT_EQ(after.mid(312, 128).toHex(), before.mid(312, 128).toHex());
    }
    // An edited key is written in the encoding the record was read with.
    CNetWifiConfig *page = openWifi(m_devices[1]);
    ASSERT_NE(page, nullptr);
    const QString key = QStringLiteral("Schl\u00fcssel");
    page->form()->lineEditPPPoEPassWord->setText(key);
    EXPECT_TRUE(applySucceeds());
    const WIFI_CONFIG_INFO r = wifiOf(m_devices[1]);
    EXPECT_EQ(text(r.key), key.toLocal8Bit());
    EXPECT_EQ(QByteArray(r.key + 10, 118), QByteArray(118, '\0')) << "zeros after the edited key";

    // Longer texts than the record holds cannot be typed.
    QLineEdit *field = page->form()->lineEditPPPoEPassWord;
    field->clear();
    QTest::keyClicks(field, QString(130, QLatin1Char('k')));
    EXPECT_EQ(field->text().size(), 127);
}

TEST_F(NetWifiPageTest, UneditedRecordGoesBackWithOnlyItsOwnFieldsNormalised)
{
    RoundTrip trip = tabTrip("Wifi", kWifiAbility, 21);
    ASSERT_NE(trip.page, nullptr);
    const auto address = [](quint8 a, quint8 b, quint8 c, quint8 d) {
        const char bytes[4] = {char(a), char(b), char(c), char(d)};
        return QByteArray(bytes, 4);
    };
    const QByteArray addresses = address(192, 168, 3, 20) + address(255, 255, 255, 0) + address(192, 168, 3, 1);
    trip.owned = {
        OwnedRange::kept(0, QByteArray(1, '\x01'), QByteArray(1, '\x01')),   // with the DHCP block
        OwnedRange::flag(67),
        OwnedRange::flag(168),
        OwnedRange::int32(308, 1),   // the background's encryption is no "WEP"
        OwnedRange::kept(440, addresses, addresses),
    };
    EXPECT_TRUE(uneditedRoundTrip(trip));
}
