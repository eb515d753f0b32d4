#include "CNetLocalSDKPlatformConfig.h"

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetLocalSDKPlatformConfig.h"

using R = LOCAL_SDK_PLATFORM_CONFIG_INFO;

namespace {

// By the value the record stores.
const char *const kIspItems[] = {
    QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_AUTO"),
    QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_TELCOM"),
    QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_UNIONCOM"),
    QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_CNC"),
    QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_MOBILE"),
    QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_USER"),
};

constexpr int kTextLimit = 16;

} // namespace

CNetLocalSDKPlatformConfig::CNetLocalSDKPlatformConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetLocalSDKPlatformConfig")
    , m_pUi(new Ui::CNetLocalSDKPlatformConfig)
{
    m_pUi->setupUi(this);
    // The platform takes no device name, domain id or transport modes through this record.
    hideForGood({m_pUi->lineEditDeviceName, m_pUi->lineEditDomionID, m_pUi->radioButtonMediaUDP,
                 m_pUi->radioButtonMediaTCP, m_pUi->radioButtonPlaybackTCP, m_pUi->radioButtonPlaybackUDP});
    for (QLineEdit *edit : {m_pUi->lineEditID, m_pUi->lineEditUserName, m_pUi->lineEditPassword, m_pUi->lineEditNetService})
        edit->setMaxLength(kTextLimit);
    m_pUi->comboBoxISP->clear();
    for (const char *item : kIspItems)
        m_pUi->comboBoxISP->addItem(tr(item));
    setUp({{offsetof(R, enable), 4, Kind::NumberFlag, m_pUi->checkBoxEnable},
           {offsetof(R, isp), 4, Kind::Index, m_pUi->comboBoxISP},
           {offsetof(R, netService), 32, Kind::Text, m_pUi->lineEditNetService},
           {offsetof(R, id), 32, Kind::Text, m_pUi->lineEditID},
           {offsetof(R, password), 32, Kind::Text, m_pUi->lineEditPassword},
           {offsetof(R, userName), 32, Kind::Text, m_pUi->lineEditUserName},
           {offsetof(R, serverIp), 4, Kind::Address, m_pUi->lineEditIP},
           {offsetof(R, serverPort), 4, Kind::Signed, m_pUi->lineEditPort}},
          m_pUi->checkBoxEnable, GateTest::Checked, true,
          {m_pUi->comboBoxISP, m_pUi->lineEditPort, m_pUi->lineEditID, m_pUi->lineEditIP, m_pUi->lineEditNetService,
           m_pUi->lineEditPassword, m_pUi->lineEditUserName, m_pUi->lineEditDeviceName, m_pUi->lineEditDomionID,
           m_pUi->radioButtonMediaUDP, m_pUi->radioButtonMediaTCP, m_pUi->radioButtonPlaybackTCP,
           m_pUi->radioButtonPlaybackUDP});
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetLocalSDKPlatformConfig::onStateChanged);
}

CNetLocalSDKPlatformConfig::~CNetLocalSDKPlatformConfig()
{
    delete m_pUi;
}

void CNetLocalSDKPlatformConfig::onStateChanged(int state)
{
    gate(state);
}
