// The "Network" container: its tab row follows the bound device's ability record on every show,
// its pages and their relays are made once, and Apply saves a tab only once that tab's record
// holds the bound device's answer of this show.
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/network/CNetTCPIPConfig.h"
#include "devconfig/network/CNetWifiConfig.h"
#include "devconfig/network/CNetworkConfig.h"
#include "devconfig/platform/CNetPMSConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetTCPIPConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

constexpr int kNetworkButton = 17;
const QString kNotRead =
    QStringLiteral("Save Config The settings shown were not read from this device: nothing was saved");

QStringList captions(const CNetworkConfig *network)
{
    QStringList list;
    for (int i = 0; i < network->tabWidget()->count(); ++i)
        list << network->tabWidget()->tabText(i);
    return list;
}

} // namespace

class NetworkContainerTest : public ConfigTest
{
protected:
    CNetworkConfig *network() { return qobject_cast<CNetworkConfig *>(frame()->pageOfFunction(kNetworkButton)); }

    // The ability record as an unbound frame holds it: whatever the test writes there.
    void setAbilities(std::initializer_list<std::pair<int, int>> bytes)
    {
        frame();   // the home panel holds the record
        SDK_SystemFunction *ability = CConfigPageBase::_commonInfo.pSystemFunction;
        ASSERT_NE(ability, nullptr);
        std::memset(ability, 0, sizeof *ability);
        for (const auto &byte : bytes)
            ability->ability[byte.first] = static_cast<unsigned char>(byte.second);
    }
    // The operator's way in: back to the home panel, then the "Network" function.
    void showNetwork()
    {
        frame()->show();
        frame()->onReturnMainPanel();
        frame()->onFunctionSelected(kNetworkButton);
        processEvents();
    }
};

TEST_F(NetworkContainerTest, TabsFollowTheAbilityBytes)
{
    const QStringList all{"TCP/IP", "IPV6", "DAS", "Cloud", "Email", "FTP", "DDNS", "PPPoE", "RTSP",
                          "IPFiliter", "NTP", "3G", "Alarm Center", "ARSP", "TransFunction", "Mobile",
                          "UPNP", "Wifi", "Domain Server", "God Eye", "Key Board", "LocalSDKPlatForm",
                          "Phone", "PhoneMultiMsg", "SPVMN", "VPN", "PMS"};
    const int bytes[] = {87, 64, 67, 45, 54, 44, 48, 61, 42, 47, 51, 56, 50, 153,
                         52, 53, 55, 74, 66, 69, 65, 62, 63, 70, 68, 71};
    const struct
    {
        const char *name;
        std::initializer_list<std::pair<int, int>> abilities;
        QStringList tabs;
    } cases[] = {
        {"nothing offered", {}, {"TCP/IP"}},
        {"bit 0 clear hides", {{61, 2}, {71, 0xfe}}, {"TCP/IP"}},
        {"bit 0 set shows", {{61, 3}, {71, 0x81}}, {"TCP/IP", "RTSP", "PMS"}},
        {"made late, shown in order", {{71, 1}, {153, 1}, {87, 1}}, {"TCP/IP", "IPV6", "TransFunction", "PMS"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setAbilities(c.abilities);
        showNetwork();
        EXPECT_EQ(captions(network()), c.tabs);
        EXPECT_EQ(network()->tabWidget()->currentIndex(), 0);
    }
    SDK_SystemFunction *ability = CConfigPageBase::_commonInfo.pSystemFunction;
    for (int byte : bytes)
        ability->ability[byte] = 1;
    showNetwork();
    EXPECT_EQ(captions(network()), all) << "pages made in any order keep the table's order";
    for (int row = 0; row < CNetworkConfig::kTabCount; ++row) {
        QWidget *page = network()->page(row);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page, network()->tabWidget()->widget(row));
        EXPECT_EQ(CNetworkConfig::rowOf(all.at(row).toLatin1().constData()), row);
        // Every tab is a page of its own over its own record.
        EXPECT_NE(qobject_cast<CConfigPageBase *>(page), nullptr) << page->metaObject()->className();
    }
    EXPECT_EQ(network()->tabWidget()->minimumSize(), QSize(1400, 400));
    EXPECT_TRUE(network()->scrollArea()->widgetResizable());
}

TEST_F(NetworkContainerTest, PagesAndRelaysAreMadeOnce)
{
    CDeviceConfigWidget *f = frame();
    setAbilities({});
    showNetwork();
    // Relays before their pages exist reach nothing.
    emit f->updateNetPMSClearPhoneInfoNum(1);
    emit f->updateNetEmailTestResult(1, 0, 1);
    emit f->getSeviceWifiDevices(nullptr);
    for (const char *caption : {"PMS", "Email", "Wifi", "FTP", "DDNS"})
        EXPECT_EQ(network()->page(CNetworkConfig::rowOf(caption)), nullptr) << caption;

    setAbilities({{71, 1}, {45, 1}, {54, 1}, {44, 1}, {55, 1}});
    showNetwork();
    QWidget *pages[CNetworkConfig::kTabCount];
    for (int row = 0; row < CNetworkConfig::kTabCount; ++row)
        pages[row] = network()->page(row);
    showNetwork();
    showNetwork();
    for (int row = 0; row < CNetworkConfig::kTabCount; ++row)
        EXPECT_EQ(network()->page(row), pages[row]) << "row " << row << " made again";

    emit f->updateNetPMSClearPhoneInfoNum(1);
    emit f->updateNetEmailTestResult(1, 0, 1);
    emit f->updateNetFtpTestResult(1, 0, 1);
    emit f->updateDDNSStatus(1, 0, 9, nullptr, 1);
    emit f->getSeviceWifiDevices(nullptr);
    // The built pages show what their relays brought: results of a device they never tested.
    const auto shown = [&](const char *caption, const char *label) {
        return network()->page(CNetworkConfig::rowOf(caption))->findChild<QLabel *>(QLatin1String(label))->text();
    };
    EXPECT_EQ(shown("Email", "labelStatus"), QStringLiteral("Checking Failed!"));
    EXPECT_EQ(shown("FTP", "labelStatus"), QStringLiteral("Checking Failed!"));
    EXPECT_EQ(shown("DDNS", "labelDDNSStatusText"), QStringLiteral("DisConnected"));
    auto *wifiPage = static_cast<CNetWifiConfig *>(network()->page(CNetworkConfig::rowOf("Wifi")));
    wifiPage->searchBuffer()->count = 2;
    emit f->getSeviceWifiDevices(nullptr);
    EXPECT_EQ(wifiPage->networkModel()->rowCount(), 2) << "the scan's relay reaches the Wi-Fi list";
    QSignalSpy clear(network(), &CNetworkConfig::emitclearPhoneInfoNum);
    QSignalSpy search(network(), &CNetworkConfig::emitSearchWifiDevices);
    char zero[4] = {};
    emit static_cast<CNetPMSConfig *>(network()->page(CNetworkConfig::rowOf("PMS")))->emitclearPhoneInfoNum(25, zero, 4);
    emit static_cast<CNetWifiConfig *>(network()->page(CNetworkConfig::rowOf("Wifi")))->emitSearchWifiDevices(zero);
    EXPECT_EQ(clear.count(), 1);
    EXPECT_EQ(search.count(), 1);

    // A device without Wi-Fi, then one with it again: the same page comes back.
    QWidget *wifi = network()->page(CNetworkConfig::rowOf("Wifi"));
    setAbilities({{71, 1}});
    showNetwork();
    EXPECT_FALSE(captions(network()).contains("Wifi"));
    EXPECT_EQ(network()->page(CNetworkConfig::rowOf("Wifi")), wifi) << "a hidden tab keeps its page";
    setAbilities({{55, 1}});
    showNetwork();
    EXPECT_EQ(captions(network()), QStringList({"TCP/IP", "Wifi"}));
    EXPECT_EQ(network()->tabWidget()->widget(1), wifi);
}

TEST_F(NetworkContainerTest, EveryShowOpensOnTcpIpAndCancelReturns)
{
    setAbilities({{61, 1}, {47, 1}, {71, 1}});
    showNetwork();
    network()->tabWidget()->setCurrentIndex(3);
    QSignalSpy sent(network()->page(0), SIGNAL(saveConfig(int, char *, int)));
    network()->cancelButton()->click();
    EXPECT_TRUE(frame()->currentPage() == frame()->panel());
    EXPECT_EQ(sent.count(), 0);
    frame()->onFunctionSelected(kNetworkButton);
    EXPECT_EQ(network()->tabWidget()->currentIndex(), 0);
    EXPECT_EQ(network()->tabWidget()->tabText(0), QStringLiteral("TCP/IP"));
    EXPECT_TRUE(network()->page(0)->isVisible());
}

TEST_F(NetworkContainerTest, ApplySavesOnlyARecordReadInThisShow)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    // Besides TCP/IP, tabs of pages over records of their own.
    options.profiles.insert(1, Devsim::Profile().setAbility(61).setAbility(45).setAbility(68).setAbility(71).setAbility(70));
    startDevsim(options);
    const long device = m_devices[0];
    CDeviceConfigWidget *f = frame();
    auto *container = qobject_cast<CNetworkConfig *>(openFromPanel(device, -1, kNetworkButton));
    ASSERT_NE(container, nullptr);
    auto *tcpip = qobject_cast<CNetTCPIPConfig *>(container->page(0));
    ASSERT_NE(tcpip, nullptr);
    ASSERT_TRUE(waitForAnswer(tcpip));
    EXPECT_EQ(captions(container), QStringList({"TCP/IP", "Email", "RTSP", "NTP", "SPVMN", "VPN", "PMS"}));

    QSignalSpy sent(f, &CDeviceConfigWidget::notifySaveConfigResult);
    QSignalSpy handed(tcpip, &CConfigPageBase::saveConfig);
    const auto expectRefused = [&](const char *why) {
        SCOPED_TRACE(why);
        FancyMessageBox::showMessage(QString());
        EXPECT_FALSE(container->applyButton()->isEnabled());
        EXPECT_FALSE(container->okButton()->isEnabled());
        // Behind the grey button the save still refuses.
        container->onApply();
        EXPECT_EQ(notice(), kNotRead);
        EXPECT_EQ(handed.count(), 0);
        EXPECT_EQ(f->pendingSaveCount(), 0);
    };
    // The home panel reads first; the command then meets the network tab's read.
    const auto reopen = [&](const char *command) {
        f->onReturnMainPanel();
        ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0; }));
        if (command)
            ASSERT_EQ(m_devsim->control(QLatin1String(command)), QStringLiteral("OK"));
        f->onFunctionSelected(kNetworkButton);
    };
    // The answer still on its way; an invalid address shown must not even be checked.
    reopen("delay 1 2500");
    tcpip->form()->lineEditIP->setText(QString());
    expectRefused("answer pending");
    ASSERT_TRUE(waitForAnswer(tcpip));

    reopen("refuse 1 -15");
    ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0; }));
    expectRefused("read refused");

    // Another tab's good answer counts for nothing: the SPVMN tab with its own read on its way
    // saves nothing, and once answered saves its own record only.
    reopen(nullptr);
    ASSERT_TRUE(waitForAnswer(tcpip));
    auto *spvmn = qobject_cast<CConfigPageBase *>(container->page(CNetworkConfig::rowOf("SPVMN")));
    ASSERT_NE(spvmn, nullptr);
    ASSERT_EQ(m_devsim->control(QStringLiteral("delay 1 2500")), QStringLiteral("OK"));
    container->tabWidget()->setCurrentWidget(spvmn);
    QSignalSpy spvmnHanded(spvmn, &CConfigPageBase::saveConfig);
    expectRefused("the SPVMN tab before its answer");
    EXPECT_EQ(spvmnHanded.count(), 0);
    ASSERT_TRUE(waitForAnswer(spvmn));
    EXPECT_EQ(sent.count(), 0);
    EXPECT_EQ(applyAndWait(container->applyButton()), QStringLiteral("SPVMN Save Config Success"));
    EXPECT_EQ(spvmnHanded.count(), 1);
    EXPECT_EQ(handed.count(), 0) << "TCP/IP's record stays where it is";

    // OK on a failing check shows its notice and keeps the tab with the operator's edit.
    container->tabWidget()->setCurrentIndex(0);
    ASSERT_TRUE(waitForAnswer(tcpip)) << "the tab fetches again when it shows";
    tcpip->form()->lineEditSubmask->setText(QStringLiteral("255.0.255.0"));
    container->okButton()->click();
    EXPECT_EQ(notice(), QStringLiteral("SetSubMarkFailed"));
    EXPECT_EQ(f->currentPage(), static_cast<QWidget *>(container));
    EXPECT_EQ(tcpip->form()->lineEditSubmask->text(), QStringLiteral("255.0.255.0"));
    EXPECT_EQ(handed.count(), 0);

    // Read in this show: Apply goes out.
    reopen(nullptr);
    ASSERT_TRUE(waitForAnswer(tcpip));
    EXPECT_EQ(applyAndWait(container->applyButton()), QStringLiteral("TCP/IP Save Config Success"));
    EXPECT_EQ(handed.count(), 1);
}
