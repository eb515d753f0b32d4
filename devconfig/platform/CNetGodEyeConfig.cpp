#include "CNetGodEyeConfig.h"

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetGodEyeConfig.h"

using tarvik::platform::TextCodec;
using R = NET_GODEYE_CONFIG_INFO;

CNetGodEyeConfig::CNetGodEyeConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetGodEyeConfig")
    , m_pUi(new Ui::CNetGodEyeConfig)
{
    m_pUi->setupUi(this);
    m_pUi->lineEditMainAddress->setMaxLength(64);
    m_pUi->lineEditExtraAddress->setMaxLength(64);
    const TextCodec local = TextCodec::Local8Bit;
    setUp({{offsetof(R, enable), 1, Kind::Flag, m_pUi->checkBoxEnable},
           {offsetof(R, mainAddress), 67, Kind::Text, m_pUi->lineEditMainAddress},
           {offsetof(R, mainPort), 4, Kind::Signed, m_pUi->lineEditMainPort},
           {offsetof(R, extraAddress), 64, Kind::Text, m_pUi->lineEditExtraAddress, local, local, Copy::Padded, 64},
           {offsetof(R, extraPort), 4, Kind::Signed, m_pUi->lineEditExtraPort}},
          m_pUi->checkBoxEnable, GateTest::Checked, false,
          {m_pUi->lineEditMainAddress, m_pUi->lineEditMainPort, m_pUi->lineEditExtraAddress, m_pUi->lineEditExtraPort});
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetGodEyeConfig::onStateChanged);
}

CNetGodEyeConfig::~CNetGodEyeConfig()
{
    delete m_pUi;
}

void CNetGodEyeConfig::onStateChanged(int state)
{
    gate(state);
}
