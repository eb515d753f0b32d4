#include "CNetDomainServerSetConfig.h"

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetDomainServerSetConfig.h"

using R = NET_DOMAIN_SERVER_CONFIG_INFO;

CNetDomainServerSetConfig::CNetDomainServerSetConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetDomainServerSetConfig")
    , m_pUi(new Ui::CNetDomainServerSetConfig)
{
    m_pUi->setupUi(this);
    // No field of the record is known to hold a heartbeat.
    hideForGood({m_pUi->labelHeart, m_pUi->lineEditHeart});
    setUp({{offsetof(R, enable), 1, Kind::Flag, m_pUi->checkBoxEnable},
           {offsetof(R, serverName), 64, Kind::Text, m_pUi->lineEditServerName},
           {offsetof(R, serverPort), 4, Kind::Signed, m_pUi->lineEditServerPort},
           {offsetof(R, userName), 64, Kind::Text, m_pUi->lineEditUserName},
           {offsetof(R, password), 64, Kind::Text, m_pUi->lineEditPassword}},
          m_pUi->checkBoxEnable, GateTest::Checked, false,
          {m_pUi->lineEditServerName, m_pUi->lineEditServerPort, m_pUi->lineEditUserName, m_pUi->lineEditPassword});
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetDomainServerSetConfig::onStateChanged);
}

CNetDomainServerSetConfig::~CNetDomainServerSetConfig()
{
    delete m_pUi;
}

void CNetDomainServerSetConfig::onStateChanged(int state)
{
    gate(state);
}
