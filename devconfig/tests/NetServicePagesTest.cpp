// The IPv6, UPnP and mobile service tabs against the simulated device: what each shows, what its
// save checks and writes, and that nothing else of its record changes.
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <iterator>
#include <gtest/gtest.h>

#include "NetworkPageFixture.h"
#include "devconfig/network/CNetIpv6Config.h"
#include "devconfig/network/CNetMobileConfig.h"
#include "devconfig/network/CNetUPNPConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetIpv6Config.h"
#include "ui_CNetMobileConfig.h"
#include "ui_CNetUPNPConfig.h"

using tarvik::test::Devsim;
using tarvik::test::NetworkPageTest;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;

namespace {

constexpr int kIpv6Ability = 87;
constexpr int kUpnpAbility = 53;
constexpr int kMobileAbility = 52;

QByteArray text(const char *field, int size)
{
    return QByteArray(field, int(strnlen(field, size_t(size))));
}

} // namespace

class NetServicePagesTest : public NetworkPageTest
{
};

TEST_F(NetServicePagesTest, Ipv6SaveChecksAddressGatewayAndPrefix)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.profiles.insert(1, Devsim::Profile().setAbility(kIpv6Ability));
    startDevsim(options);
    const long device = m_devices[0];
    auto *page = openTab<CNetIpv6Config>(device, "IPV6");
    ASSERT_NE(page, nullptr);
    Ui::CNetIpv6Config *ui = page->form();
    EXPECT_EQ(ui->lineEditIpv6Address->text(), QStringLiteral("2001:db8::10"));
    EXPECT_EQ(ui->lineEditEffctive->text(), QStringLiteral("64"));
    EXPECT_EQ(ui->lineEditDefaultGateWay->text(), QStringLiteral("2001:db8::1"));
    for (QWidget *hidden : {static_cast<QWidget *>(ui->label_4), static_cast<QWidget *>(ui->lineEditPrimaryDNS),
                            static_cast<QWidget *>(ui->lineEditSecondaryDNS)})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();

    struct Case
    {
        const char *address;
        const char *gateway;
        const char *prefix;
        const char *notice;   // null: saved
        int storedPrefix;
    };
    const Case cases[] = {
        {"2001:db8::10", "2001:db8::1", "64", nullptr, 64},
        {"2001:db8:0:1::10", "2001:db8::1", "64", "Set prefix error", 0},
        {"2001:db8:0:1::10", "2001:db8::1", "63", nullptr, 63},
        {"", "2001:db8::1", "64", "IPv6 invalid", 0},
        {"2001:db8::10", "", "64", "Gateway invalid", 0},
        {"fe80::1", "fe80::fe", "abc", nullptr, 0},
    };
    QByteArray last = deviceRecord(device, 34, -1);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.address << " / " << c.prefix << " via " << c.gateway);
        ui->lineEditIpv6Address->setText(QLatin1String(c.address));
        ui->lineEditDefaultGateWay->setText(QLatin1String(c.gateway));
        ui->lineEditEffctive->setText(QLatin1String(c.prefix));
        if (c.notice) {
            QSignalSpy sent(page, &CConfigPageBase::saveConfig);
            FancyMessageBox::showMessage(QString());
            m_network->applyButton()->click();
            EXPECT_EQ(notice(), QLatin1String(c.notice));
            EXPECT_EQ(sent.count(), 0);
            EXPECT_EQ(deviceRecord(device, 34, -1), last) << "a refused save sends nothing";
            continue;
        }
        EXPECT_TRUE(applySucceeds());
        last = deviceRecord(device, 34, -1);
        const auto &r = *reinterpret_cast<const IPV6_CONFIG_INFO *>(last.constData());
        EXPECT_EQ(text(r.address, 64), QByteArray(c.address));
        EXPECT_EQ(text(r.gateway, 64), QByteArray(c.gateway));
        EXPECT_EQ(r.prefix, c.storedPrefix);
    }

    // The texts fit their fields with room for the terminator.
    ui->lineEditIpv6Address->clear();
    QTest::keyClicks(ui->lineEditIpv6Address, QString(70, QLatin1Char('a')));
    EXPECT_EQ(ui->lineEditIpv6Address->text().size(), 63);
}

TEST_F(NetServicePagesTest, UpnpShowsPortsOnlyWhileMappedAndSavesItsSwitchAlone)
{
    const struct
    {
        int enabled;
        int state;
        bool checked;
        const char *ports[3];
    } cases[] = {
        {1, 1, true, {"80", "34567", "34599"}},
        {1, 0, true, {"0", "0", "0"}},
        {0, 1, false, {"0", "0", "0"}},
        {3, 0xff, true, {"80", "34567", "34599"}},   // only bit 0 counts
    };
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = int(std::size(cases));
    for (int i = 0; i < options.devices; ++i)
        options.profiles.insert(i + 1, Devsim::Profile()
                                           .setAbility(kUpnpAbility)
                                           .setByte(20, -1, 0, cases[i].enabled)
                                           .setByte(20, -1, 1, cases[i].state)
                                           .setByte(20, -1, 2, 0xa5));
    startDevsim(options);
    for (int i = 0; i < options.devices; ++i) {
        SCOPED_TRACE(testing::Message() << "enable " << cases[i].enabled << ", state " << cases[i].state);
        auto *page = openTab<CNetUPNPConfig>(m_devices[i], "UPNP");
        ASSERT_NE(page, nullptr);
        Ui::CNetUPNPConfig *ui = page->form();
        EXPECT_EQ(ui->checkBoxEnableUPNP->isChecked(), cases[i].checked);
        const QLineEdit *ports[] = {ui->lineEditHttpPort, ui->lineEditTcpPort, ui->lineEditMobilePort};
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(ports[p]->text(), QLatin1String(cases[i].ports[p]));
            EXPECT_FALSE(ports[p]->isEnabled()) << "ports are only shown";
        }
        const QByteArray before = deviceRecord(m_devices[i], 20, -1);
        ui->checkBoxEnableUPNP->setChecked(!cases[i].checked);
        EXPECT_TRUE(applySucceeds());
        QByteArray expected = before;
        expected[0] = cases[i].checked ? 0 : 1;
        EXPECT_EQ(deviceRecord(m_devices[i], 20, -1).toHex(), expected.toHex()) << "a save changes byte 0 only";
    }
}

TEST_F(NetServicePagesTest, MobileSwitchAndPortAreSavedAndReadBack)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.profiles.insert(1, Devsim::Profile().setAbility(kMobileAbility));
    startDevsim(options);
    const long device = m_devices[0];
    auto *page = openTab<CNetMobileConfig>(device, "Mobile");
    ASSERT_NE(page, nullptr);
    Ui::CNetMobileConfig *ui = page->form();
    EXPECT_TRUE(ui->checkBoxEnableMobile->isChecked());
    EXPECT_TRUE(ui->lineEditHostPort->isEnabled());
    EXPECT_EQ(ui->lineEditHostPort->text(), QStringLiteral("34599"));

    const struct
    {
        bool enabled;
        const char *port;
        int stored;
    } cases[] = {{false, "8000", 8000}, {true, "", 0}, {true, "65535", 65535}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.enabled ? "on, " : "off, ") << '"' << c.port << '"');
        ui->checkBoxEnableMobile->setChecked(c.enabled);
        EXPECT_EQ(ui->lineEditHostPort->isEnabled(), c.enabled);
        ui->lineEditHostPort->setText(QLatin1String(c.port));
        EXPECT_TRUE(applySucceeds());
        const auto r = deviceRecordOf<MOBILE_CONFIG_INFO>(device, 19);
        EXPECT_EQ(r.enabled, c.enabled ? 1 : 0);
        EXPECT_EQ(r.port, c.stored);

        page = openTab<CNetMobileConfig>(device, "Mobile");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(ui->checkBoxEnableMobile->isChecked(), c.enabled);
        EXPECT_EQ(ui->lineEditHostPort->isEnabled(), c.enabled) << "the port follows its switch";
        EXPECT_EQ(ui->lineEditHostPort->text(), QString::number(c.stored)) << "disabled but filled in";
    }
    ui->lineEditHostPort->clear();
    QTest::keyClicks(ui->lineEditHostPort, QStringLiteral("65536"));
    EXPECT_EQ(ui->lineEditHostPort->text(), QStringLiteral("65536")) << "shown as typed, for the save to refuse";
}

struct ServiceTrip
{
    const char *caption;
    int ability;
    int type;
    QVector<OwnedRange> owned;
};

class NetServiceRoundTripTest : public NetworkPageTest, public testing::WithParamInterface<ServiceTrip>
{
};

TEST_P(NetServiceRoundTripTest, UneditedRecordGoesBackWithOnlyItsOwnFieldsNormalised)
{
    RoundTrip trip = tabTrip(GetParam().caption, GetParam().ability, GetParam().type);
    ASSERT_NE(trip.page, nullptr);
    trip.owned = GetParam().owned;
    EXPECT_TRUE(uneditedRoundTrip(trip));
}

const QByteArray kTripAddress("2001:db8::10\0", 13);
const QByteArray kTripGateway("2001:db8::1\0", 12);

INSTANTIATE_TEST_SUITE_P(
    Tabs, NetServiceRoundTripTest,
    testing::Values(ServiceTrip{"IPV6", kIpv6Ability, 34,
                                {OwnedRange::kept(33, kTripAddress, kTripAddress),
                                 OwnedRange::kept(97, kTripGateway, kTripGateway), OwnedRange::keptInt32(164, 64)}},
                    ServiceTrip{"UPNP", kUpnpAbility, 20, {OwnedRange::flag(0)}},
                    ServiceTrip{"Mobile", kMobileAbility, 19, {OwnedRange::flag(0), OwnedRange::same(72, 4)}}),
    [](const testing::TestParamInfo<ServiceTrip> &info) { return std::string(info.param.caption); });
