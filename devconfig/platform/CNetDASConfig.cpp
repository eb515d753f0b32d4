#include "CNetDASConfig.h"

#include "core/LogCategories.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetDASConfig.h"

using tarvik::platform::TextCodec;
using R = NET_DAS_CONFIG_INFO;

CNetDASConfig::CNetDASConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetDASConfig")
    , m_pUi(new Ui::CNetDASConfig)
{
    m_pUi->setupUi(this);
    numberFields().add(m_pUi->lineEditServerPort, 0, 65535);
    m_pUi->lineEditSerialNo->setMaxLength(63);
    m_pUi->lineEditUserName->setMaxLength(64);
    m_pUi->lineEditPassword->setMaxLength(64);
    const TextCodec local = TextCodec::Local8Bit;
    setUp({{offsetof(R, enable), 1, Kind::Flag, m_pUi->checkBoxEnable},
           {offsetof(R, serialNo), 64, Kind::Text, m_pUi->lineEditSerialNo, local, local, Copy::Padded, 64},
           {offsetof(R, userName), 64, Kind::Text, m_pUi->lineEditUserName, local, local, Copy::Padded, 64},
           {offsetof(R, serverAddress), 67, Kind::Text, m_pUi->lineEditServerAddress, local, local, Copy::Padded, 64},
           {offsetof(R, serverPort), 4, Kind::Unsigned, m_pUi->lineEditServerPort},
           {offsetof(R, password), 64, Kind::Text, m_pUi->lineEditPassword, TextCodec::Utf8, local, Copy::Padded, 64}},
          m_pUi->checkBoxEnable, GateTest::AnyNonZero, true,
          {m_pUi->lineEditSerialNo, m_pUi->lineEditServerAddress, m_pUi->lineEditServerPort, m_pUi->lineEditUserName,
           m_pUi->lineEditPassword});
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetDASConfig::onCheckEnabledChanged);
}

CNetDASConfig::~CNetDASConfig()
{
    delete m_pUi;
}

void CNetDASConfig::onCheckEnabledChanged(int state)
{
    gate(state);
}

// What was typed and what went into the record, the password never.
void CNetDASConfig::fieldsSaved()
{
    const R *r = reinterpret_cast<const R *>(record());
    qCDebug(lcDevices) << m_pUi->lineEditSerialNo->text() << m_pUi->lineEditUserName->text()
             << m_pUi->lineEditServerAddress->text();
    qCDebug(lcDevices) << tarvik::platform::loadText(r->serialNo, 64, TextCodec::Local8Bit)
             << tarvik::platform::loadText(r->userName, 64, TextCodec::Local8Bit)
             << tarvik::platform::loadText(r->serverAddress, 64, TextCodec::Local8Bit);
}
