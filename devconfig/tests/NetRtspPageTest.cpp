// The RTSP page: the service switch and port over the common network record, checked against the
// other ports of the record it read, and nothing else of that record changed by its save.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/network/CNetRTSPConfig.h"
#include "devconfig/network/CNetTCPIPConfig.h"
#include "devconfig/network/CNetworkConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetRTSPConfig.h"
#include "ui_CNetTCPIPConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

constexpr int kNetworkButton = 17;
constexpr int kRtspAbility = 61;
constexpr long kDevice = 5;

const NET_CONFIG_INFO &net(const QByteArray &record)
{
    return *reinterpret_cast<const NET_CONFIG_INFO *>(record.constData());
}

} // namespace

class NetRtspPageTest : public ConfigTest
{
protected:
    // Binds the frame, opens "Network" and its "RTSP" tab, and waits for the tab's answer.
    CNetRTSPConfig *openRtsp(long device)
    {
        m_network = qobject_cast<CNetworkConfig *>(openFromPanel(device, -1, kNetworkButton));
        EXPECT_NE(m_network, nullptr);
        if (!m_network)
            return nullptr;
        auto *page = qobject_cast<CNetRTSPConfig *>(m_network->page(CNetworkConfig::rowOf("RTSP")));
        EXPECT_NE(page, nullptr) << "the device offers no RTSP";
        if (!page)
            return nullptr;
        m_network->tabWidget()->setCurrentWidget(page);
        EXPECT_TRUE(waitForAnswer(page));
        return page;
    }
    void load(CNetRTSPConfig &page, bool onvifPort, unsigned char enabled = 1)
    {
        CConfigPageBase::_commonInfo.lDeviceID = kDevice;
        CConfigPageBase::_commonInfo.nChannel = -1;
        NET_CONFIG_INFO &r = *page.record();
        std::memset(&r, 0, sizeof r);
        r.onvifPortSupported = onvifPort ? 1 : 0;
        r.tcpPort = 34567;
        r.httpPort = 80;
        r.onvifPort = 8899;
        r.rtspPort = 554;
        r.rtspEnabled = enabled;
        page.onUpdateConfig(12, kDevice, -1, nullptr, 1);
    }

    CNetworkConfig *m_network = nullptr;
};

TEST_F(NetRtspPageTest, PortIsCheckedAgainstTheRecordItRead)
{
    struct Case
    {
        const char *port;
        bool onvifPort;
        bool enabled;
        const char *notice;   // null: saved
    };
    const Case cases[] = {
        {"554", true, true, nullptr},
        {"34567", true, true, "TCP Port and RTSP Port Conflict"},
        {"80", false, false, "Http Port and RTSP Port Conflict"},
        {"8899", true, true, "RTSP Port and Onvif Port Conflict"},
        {"8899", false, true, nullptr},
        {"34570", true, false, "Port Conflict"},
        {"34568", false, true, "Port Conflict"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.port << (c.onvifPort ? ", ONVIF port changeable" : "")
                                        << (c.enabled ? ", enabled" : ", disabled"));
        CNetRTSPConfig page;
        load(page, c.onvifPort, c.enabled ? 1 : 0);
        Ui::CNetRTSPConfig *ui = page.form();
        EXPECT_EQ(ui->lineEditPort->isEnabled(), c.enabled) << "the port follows the switch";
        EXPECT_TRUE(ui->checkBoxEnableRTP->isHidden());
        ui->lineEditPort->setText(QLatin1String(c.port));
        QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
        FancyMessageBox::showMessage(QString());
        page.onSaveConfig();
        EXPECT_EQ(notice(), c.notice ? QString::fromLatin1(c.notice) : QString());
        EXPECT_EQ(sent.count(), c.notice ? 0 : 1);
        EXPECT_EQ(page.record()->rtspPort, QByteArray(c.port).toInt()) << "stored, enabled or not";
        EXPECT_EQ(page.record()->rtspEnabled, c.enabled ? 1 : 0);
    }
    processEvents();
}

TEST_F(NetRtspPageTest, ThePortShowsWhatIsTypedAndASaveOutOfRangeIsRefusedByName)
{
    qRegisterMetaType<char *>("char*");
    CNetRTSPConfig page;
    CConfigPageBase::_commonInfo.lDeviceID = kDevice;
    CConfigPageBase::_commonInfo.nChannel = -1;
    std::memset(page.record(), 0, sizeof(NET_CONFIG_INFO));
    page.record()->rtspEnabled = 1;
    page.record()->rtspPort = 70000;
    page.record()->tcpPort = 34567;
    page.record()->httpPort = 80;
    page.onUpdateConfig(12, kDevice, -1, nullptr, 1);
    QLineEdit *port = page.form()->lineEditPort;
    EXPECT_EQ(port->text(), QStringLiteral("70000")) << "as the device sent it";
    port->selectAll();
    QTest::keyClick(port, Qt::Key_Backspace);
    EXPECT_EQ(port->text(), QString()) << "an emptied port stays empty";
    for (const char *typed : {"", "0", "65536"}) {
        SCOPED_TRACE(typed);
        port->selectAll();
        QTest::keyClick(port, Qt::Key_Backspace);
        QTest::keyClicks(port, QLatin1String(typed));
        EXPECT_EQ(port->text(), QLatin1String(typed));
        QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
        page.onSaveConfig();
        EXPECT_EQ(sent.count(), 0);
        EXPECT_EQ(notice(), QStringLiteral("Port: enter a number from 1 to 65535."));
    }
    port->selectAll();
    QTest::keyClicks(port, QStringLiteral("5540"));
    QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
    page.onSaveConfig();
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(page.record()->rtspPort, 5540);
    page.form()->checkBoxEnable->setChecked(false);
    EXPECT_FALSE(port->isEnabled());
    page.form()->checkBoxEnable->setChecked(true);
    EXPECT_TRUE(port->isEnabled());
    processEvents();
}

TEST_F(NetRtspPageTest, DeviceKeepsThePortAndNothingElse)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    options.profiles.insert(1, Devsim::Profile().setAbility(kRtspAbility).setInt(2, -1, 2680, 7554).setByte(2, -1, 2608, 0));
    startDevsim(options);
    const long device = m_devices[0];
    const QByteArray before = deviceRecord(device, 2, -1);
    CNetRTSPConfig *page = openRtsp(device);
    ASSERT_NE(page, nullptr);
    Ui::CNetRTSPConfig *ui = page->form();
    EXPECT_EQ(ui->lineEditPort->text(), QStringLiteral("7554"));
    EXPECT_FALSE(ui->checkBoxEnable->isChecked());
    EXPECT_FALSE(ui->lineEditPort->isEnabled());

    // The ports the check uses are those the RTSP read brought, not what the TCP/IP tab shows.
    auto *tcpip = qobject_cast<CNetTCPIPConfig *>(m_network->page(0));
    tcpip->form()->lineEditHttpPort->setText(QStringLiteral("554"));
    ui->checkBoxEnable->setChecked(true);
    ui->lineEditPort->setText(QString::number(m_devsim->port()));
    QSignalSpy sent(page, &CConfigPageBase::saveConfig);
    m_network->applyButton()->click();
    EXPECT_EQ(notice(), QStringLiteral("TCP Port and RTSP Port Conflict"));
    ui->lineEditPort->setText(QStringLiteral("34570"));
    m_network->applyButton()->click();
    EXPECT_EQ(notice(), QStringLiteral("Port Conflict"));
    EXPECT_EQ(sent.count(), 0);

    ui->lineEditPort->setText(QStringLiteral("554"));
    EXPECT_EQ(applyAndWait(m_network->applyButton()), QStringLiteral("RTSP Save Config Success"));
    const QByteArray after = deviceRecord(device, 2, -1);
    EXPECT_EQ(net(after).rtspPort, 554);
    EXPECT_EQ(net(after).rtspEnabled, 1);
    QByteArray expected = before;
    const int port = 554;
    expected.replace(2680, 4, QByteArray(reinterpret_cast<const char *>(&port), 4));
    expected[2608] = 1;
    EXPECT_EQ(after, expected) << "an RTSP save changes the switch and the port only";
    EXPECT_EQ(deviceRecord(device, 12, -1), after);

    // Read back on the next show.
    page = openRtsp(device);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ui->lineEditPort->text(), QStringLiteral("554"));
    EXPECT_TRUE(ui->checkBoxEnable->isChecked());
    const QString http = QString::number(net(before).httpPort);
    EXPECT_TRUE(waitFor([&] { return tcpip->form()->lineEditHttpPort->text() == http; }))
        << "the TCP/IP fields are the device's, untouched by the RTSP save";
}

TEST_F(NetRtspPageTest, UneditedRecordGoesBackWithOnlyItsOwnFieldsNormalised)
{
    frame()->show();
    auto *network = qobject_cast<CNetworkConfig *>(frame()->pageOfFunction(kNetworkButton));
    ASSERT_NE(network, nullptr);
    CConfigPageBase::_commonInfo.pSystemFunction->ability[kRtspAbility] = 1;
    frame()->onFunctionSelected(kNetworkButton);
    RoundTrip trip;
    trip.page = qobject_cast<CConfigPageBase *>(network->page(CNetworkConfig::rowOf("RTSP")));
    ASSERT_NE(trip.page, nullptr);
    trip.type = 12;
    trip.recordType = 2;
    trip.channel = -1;
    trip.devsim.profiles.insert(1, Devsim::Profile().setAbility(kRtspAbility));
    trip.show = [this, network, &trip] {
        openFromPanel(m_devices[0], -1, kNetworkButton);
        network->tabWidget()->setCurrentWidget(trip.page);
    };
    trip.apply = [network] { network->applyButton()->click(); };
    trip.owned = {
        // Ports that neither clash nor need clamping.
        OwnedRange::keptInt32(84, 8080),
        OwnedRange::keptInt32(88, 34567),
        OwnedRange::keptInt32(552, 8899),
        OwnedRange::keptInt32(2680, 554),
        OwnedRange::flag(2608),
    };
    EXPECT_TRUE(uneditedRoundTrip(trip));
}
