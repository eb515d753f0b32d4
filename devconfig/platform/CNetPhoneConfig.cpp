#include "CNetPhoneConfig.h"

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetPhoneConfig.h"

using tarvik::platform::TextCodec;
using R = NET_PHONE_CONFIG_INFO;

namespace {

constexpr int kNumberWidth = 16;

} // namespace

CNetPhoneConfig::CNetPhoneConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetPhoneConfig")
    , m_pUi(new Ui::CNetPhoneConfig)
{
    m_pUi->setupUi(this);
    QLineEdit *numbers[] = {m_pUi->lineEditPhoneNum1, m_pUi->lineEditPhoneNum2, m_pUi->lineEditPhoneNum3};
    QVector<Field> fields{{offsetof(R, enable), 1, Kind::Flag, m_pUi->checkBoxEnable}};
    for (int i = 0; i < 3; ++i) {
        numbers[i]->setMaxLength(kNumberWidth);
        fields.append({int(offsetof(R, phoneNumbers) + i * kNumberWidth), kNumberWidth, Kind::Text, numbers[i],
                       TextCodec::Local8Bit, TextCodec::Local8Bit, Copy::Padded, kNumberWidth});
    }
    fields.append({offsetof(R, sendTimes), 4, Kind::Signed, m_pUi->lineEditSendTimes});
    setUp(fields, m_pUi->checkBoxEnable, GateTest::Checked, true,
          {numbers[0], numbers[1], numbers[2], m_pUi->lineEditSendTimes});
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetPhoneConfig::onStateChanged);
}

CNetPhoneConfig::~CNetPhoneConfig()
{
    delete m_pUi;
}

void CNetPhoneConfig::onStateChanged(int state)
{
    gate(state);
}
