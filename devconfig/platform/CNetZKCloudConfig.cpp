#include "CNetZKCloudConfig.h"

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetZKCloudConfig.h"

using R = NET_CLOUD_CONFIG_INFO;

CNetZKCloudConfig::CNetZKCloudConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetZKCloudConfig")
    , m_pUi(new Ui::CNetZKCloudConfig)
{
    m_pUi->setupUi(this);
    numberFields().add(m_pUi->lineEditMTU, 0, 65535);
    setUp({{offsetof(R, enable), 1, Kind::Flag, m_pUi->checkBoxEnable},
           {offsetof(R, mtu), 4, Kind::Unsigned, m_pUi->lineEditMTU}},
          m_pUi->checkBoxEnable, GateTest::AnyNonZero, true, {m_pUi->lineEditMTU});
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetZKCloudConfig::onCheckEnabledChanged);
    // The device reports no cloud status or codes through this record.
    hideForGood({m_pUi->labelStatus, m_pUi->labelStatusValue, m_pUi->labelIphoneApp, m_pUi->labelIphoneAppCode,
                 m_pUi->labelAndroidApp, m_pUi->labelAndroidAppCode, m_pUi->labelNexloID, m_pUi->labelNexloIDCode,
                 m_pUi->checkBoxIGMP, m_pUi->checkBoxSNMP});
}

CNetZKCloudConfig::~CNetZKCloudConfig()
{
    delete m_pUi;
}

void CNetZKCloudConfig::onCheckEnabledChanged(int state)
{
    gate(state);
}
