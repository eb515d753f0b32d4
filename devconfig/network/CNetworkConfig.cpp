#include "CNetworkConfig.h"

#include <QTabWidget>
#include <QToolButton>
#include <cstring>

#include "CNet3GConfig.h"
#include "CNetDDNSConfig.h"
#include "CNetEmailConfig.h"
#include "CNetFTPConfig.h"
#include "CNetIPFiliter.h"
#include "CNetIpv6Config.h"
#include "CNetMobileConfig.h"
#include "CNetNTPConfig.h"
#include "CNetPPOEConfig.h"
#include "CNetRTSPConfig.h"
#include "CNetTCPIPConfig.h"
#include "CNetUPNPConfig.h"
#include "CNetWifiConfig.h"
#include "devconfig/CConfigPageBase.h"
#include "devconfig/platform/CNetARSPConfig.h"
#include "devconfig/platform/CNetAlarmCenterConfig.h"
#include "devconfig/platform/CNetDASConfig.h"
#include "devconfig/platform/CNetDomainServerSetConfig.h"
#include "devconfig/platform/CNetGodEyeConfig.h"
#include "devconfig/platform/CNetKeyBoardConfig.h"
#include "devconfig/platform/CNetLocalSDKPlatformConfig.h"
#include "devconfig/platform/CNetPMSConfig.h"
#include "devconfig/platform/CNetPhoneConfig.h"
#include "devconfig/platform/CNetPhoneMultiMediaMsgConfig.h"
#include "devconfig/platform/CNetSPVMNConfig.h"
#include "devconfig/platform/CNetSerialTransConfig.h"
#include "devconfig/platform/CNetVPNConfig.h"
#include "devconfig/platform/CNetZKCloudConfig.h"

namespace {

constexpr int kAlwaysShown = -1;

template <typename Page>
Page *make(CNetworkConfig *container)
{
    return new Page(container);
}

template <typename Page>
QWidget *plain(CNetworkConfig *container)
{
    return make<Page>(container);
}

QWidget *wifi(CNetworkConfig *c)
{
    auto *page = make<CNetWifiConfig>(c);
    QObject::connect(c, &CNetworkConfig::getSeviceWifiDevices, page, &CNetWifiConfig::ongetSeviceWifiDevices);
    QObject::connect(page, &CNetWifiConfig::emitSearchWifiDevices, c, &CNetworkConfig::emitSearchWifiDevices);
    return page;
}

QWidget *email(CNetworkConfig *c)
{
    auto *page = make<CNetEmailConfig>(c);
    QObject::connect(c, &CNetworkConfig::updateNetEmailTestResult, page, &CNetEmailConfig::onUpdateNetEmailTestResult);
    return page;
}

QWidget *ftp(CNetworkConfig *c)
{
    auto *page = make<CNetFTPConfig>(c);
    QObject::connect(c, &CNetworkConfig::updateNetFtpTestResult, page, &CNetFTPConfig::onUpdateNetFtpTestResult);
    return page;
}

QWidget *ddns(CNetworkConfig *c)
{
    auto *page = make<CNetDDNSConfig>(c);
    QObject::connect(c, &CNetworkConfig::updateDDNSStatus, page, &CNetDDNSConfig::onUpdateConfigByType);
    return page;
}

QWidget *pms(CNetworkConfig *c)
{
    auto *page = make<CNetPMSConfig>(c);
    QObject::connect(page, &CNetPMSConfig::emitclearPhoneInfoNum, c, &CNetworkConfig::emitclearPhoneInfoNum);
    QObject::connect(c, &CNetworkConfig::updateNetPMSClearPhoneInfoNum, page,
                     &CNetPMSConfig::onUpdateNetPMSClearPhoneInfoNum);
    return page;
}

struct Tab
{
    const char *caption;
    int ability;               // the ability byte whose bit 0 offers the service
    QWidget *(*create)(CNetworkConfig *);
};

const Tab kTabs[CNetworkConfig::kTabCount] = {
    {QT_TRANSLATE_NOOP("CNetworkConfig", "TCP/IP"), kAlwaysShown, plain<CNetTCPIPConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "IPV6"), 87, plain<CNetIpv6Config>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "DAS"), 64, plain<CNetDASConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Cloud"), 67, plain<CNetZKCloudConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Email"), 45, email},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "FTP"), 54, ftp},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "DDNS"), 44, ddns},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "PPPoE"), 48, plain<CNetPPOEConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "RTSP"), 61, plain<CNetRTSPConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "IPFiliter"), 42, plain<CNetIPFiliter>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "NTP"), 47, plain<CNetNTPConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "3G"), 51, plain<CNet3GConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Alarm Center"), 56, plain<CNetAlarmCenterConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "ARSP"), 50, plain<CNetARSPConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "TransFunction"), 153, plain<CNetSerialTransConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Mobile"), 52, plain<CNetMobileConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "UPNP"), 53, plain<CNetUPNPConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Wifi"), 55, wifi},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Domain Server"), 74, plain<CNetDomainServerSetConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "God Eye"), 66, plain<CNetGodEyeConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Key Board"), 69, plain<CNetKeyBoardConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "LocalSDKPlatForm"), 65, plain<CNetLocalSDKPlatformConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Phone"), 62, plain<CNetPhoneConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "PhoneMultiMsg"), 63, plain<CNetPhoneMultiMediaMsgConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "SPVMN"), 70, plain<CNetSPVMNConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "VPN"), 68, plain<CNetVPNConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "PMS"), 71, pms},
};

} // namespace

CNetworkConfig::CNetworkConfig(QWidget *parent)
    : CTabbedConfigPage(QStringLiteral("DeviceConfigWidget_CNetworkConfig"), parent, QSize(1400, 400))
{
    connect(cancelButton(), &QToolButton::clicked, this, &CNetworkConfig::onCancel);
}

QWidget *CNetworkConfig::page(int row) const
{
    return row >= 0 && row < kTabCount ? m_pages[row] : nullptr;
}

int CNetworkConfig::rowOf(const char *caption)
{
    for (int row = 0; row < kTabCount; ++row) {
        if (std::strcmp(kTabs[row].caption, caption) == 0)
            return row;
    }
    return -1;
}

void CNetworkConfig::rebuildTabs()
{
    QTabWidget *tabs = tabWidget();
    tabs->clear();
    for (int row = 0; row < kTabCount; ++row) {
        const Tab &tab = kTabs[row];
        if (tab.ability != kAlwaysShown && !CConfigPageBase::_commonInfo.ability(tab.ability))
            continue;
        if (!m_pages[row])
            m_pages[row] = tab.create(this);
        tabs->addTab(m_pages[row], tr(tab.caption));
    }
    tabs->setCurrentIndex(0);
}

void CNetworkConfig::onCancel()
{
    // Edits left in the page are replaced by the device's values at its next show.
}
