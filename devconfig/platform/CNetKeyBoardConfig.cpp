#include "CNetKeyBoardConfig.h"

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetKeyBoardConfig.h"

using tarvik::platform::TextCodec;
using R = NET_KEYBOARD_CONFIG_INFO;

CNetKeyBoardConfig::CNetKeyBoardConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetKeyBoardConfig")
    , m_pUi(new Ui::CNetKeyBoardConfig)
{
    m_pUi->setupUi(this);
    const TextCodec local = TextCodec::Local8Bit;
    setUp({{offsetof(R, enable), 1, Kind::Flag, m_pUi->checkBoxEnable},
           {offsetof(R, port), 4, Kind::Signed, m_pUi->lineEditPort},
           {offsetof(R, address), 4, Kind::Signed, m_pUi->lineEditAddress},
           {offsetof(R, transferProtocol), 7, Kind::Choice, m_pUi->comboBoxTransferPro, local, local, Copy::Terminated, 0,
            offsetof(R, transferNames), offsetof(R, transferCount)},
           {offsetof(R, keyboardProtocol), 32, Kind::Choice, m_pUi->comboBoxProtocol, local, local, Copy::Terminated, 0,
            offsetof(R, keyboardNames), offsetof(R, keyboardCount)}},
          m_pUi->checkBoxEnable, GateTest::Checked, false,
          {m_pUi->comboBoxTransferPro, m_pUi->lineEditPort, m_pUi->comboBoxProtocol, m_pUi->lineEditAddress});
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetKeyBoardConfig::onStateChanged);
}

CNetKeyBoardConfig::~CNetKeyBoardConfig()
{
    delete m_pUi;
}

void CNetKeyBoardConfig::onStateChanged(int state)
{
    gate(state);
}
