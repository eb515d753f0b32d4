#include "CNetSerialTransConfig.h"

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetSerialTransConfig.h"

using tarvik::platform::TextCodec;
using R = NET_SERIAL_TRANS_CONFIG_INFO;

CNetSerialTransConfig::CNetSerialTransConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetSerialTransConfig")
    , m_pUi(new Ui::CNetSerialTransConfig)
{
    m_pUi->setupUi(this);
    m_pUi->comboBoxTransFunction->addItem(tr("RS485"));
    m_pUi->comboBoxTransFunction->addItem(tr("RS232"));
    m_pUi->comboBoxPrototype->addItem(tr("TCP"));
    m_pUi->comboBoxPrototype->addItem(tr("UDP"));
    numberFields().add(m_pUi->lineEditHostPort, 1, 65535);
    const TextCodec local = TextCodec::Local8Bit;
    setUp({{offsetof(R, enable), 1, Kind::Flag, m_pUi->checkBoxEnable},
           {offsetof(R, serialKind), 4, Kind::Index, m_pUi->comboBoxTransFunction},
           {offsetof(R, transport), 4, Kind::Index, m_pUi->comboBoxPrototype},
           {offsetof(R, serverName), 64, Kind::Text, m_pUi->lineEditServerName, local, local, Copy::Padded, 64},
           {offsetof(R, hostPort), 4, Kind::Signed, m_pUi->lineEditHostPort}},
          m_pUi->checkBoxEnable, GateTest::Checked, true,
          {m_pUi->labelTransFunction, m_pUi->comboBoxTransFunction, m_pUi->labelPrototype, m_pUi->comboBoxPrototype,
           m_pUi->labelServerName, m_pUi->lineEditServerName, m_pUi->labelHostPort, m_pUi->lineEditHostPort});
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetSerialTransConfig::onCheckEnabledChanged);
}

CNetSerialTransConfig::~CNetSerialTransConfig()
{
    delete m_pUi;
}

void CNetSerialTransConfig::onCheckEnabledChanged(int state)
{
    gate(state);
}
