#include "CNetPhoneMultiMediaMsgConfig.h"

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetPhoneMultiMediaMsgConfig.h"

using tarvik::platform::TextCodec;
using R = NET_PHONE_MMS_CONFIG_INFO;

namespace {

constexpr int kNumberWidth = 16;

} // namespace

CNetPhoneMultiMediaMsgConfig::CNetPhoneMultiMediaMsgConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetPhoneMultiMediaMsgConfig")
    , m_pUi(new Ui::CNetPhoneMultiMediaMsgConfig)
{
    m_pUi->setupUi(this);
    QLineEdit *numbers[] = {m_pUi->lineEditPhoneNum1, m_pUi->lineEditPhoneNum2, m_pUi->lineEditPhoneNum3};
    QVector<Field> fields{{offsetof(R, enable), 1, Kind::Flag, m_pUi->checkBoxEnable}};
    for (int i = 0; i < 3; ++i)
        fields.append({int(offsetof(R, phoneNumbers) + i * kNumberWidth), kNumberWidth, Kind::Text, numbers[i],
                       TextCodec::Local8Bit, TextCodec::Local8Bit, Copy::Padded, kNumberWidth});
    fields << Field{offsetof(R, gatewayDomain), 43, Kind::Text, m_pUi->lineEditGateWayDomain}
           << Field{offsetof(R, gatewayPort), 4, Kind::Signed, m_pUi->lineEditGateWayPort}
           << Field{offsetof(R, mmscDomain), 40, Kind::Text, m_pUi->lineEditMmscDomain}
           << Field{offsetof(R, mmscPort), 4, Kind::Signed, m_pUi->lineEditMmscPort};
    setUp(fields, m_pUi->checkBoxEnable, GateTest::Checked, true,
          {numbers[0], numbers[1], numbers[2], m_pUi->lineEditGateWayDomain, m_pUi->lineEditGateWayPort,
           m_pUi->lineEditMmscDomain, m_pUi->lineEditMmscPort});
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetPhoneMultiMediaMsgConfig::onStateChanged);
}

CNetPhoneMultiMediaMsgConfig::~CNetPhoneMultiMediaMsgConfig()
{
    delete m_pUi;
}

void CNetPhoneMultiMediaMsgConfig::onStateChanged(int state)
{
    gate(state);
}
