#include "CNetVPNConfig.h"

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetVPNConfig.h"

using tarvik::platform::TextCodec;
using R = NET_VPN_CONFIG_INFO;

namespace {

constexpr int kTextWidth = 64;

} // namespace

CNetVPNConfig::CNetVPNConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetVPNConfig")
    , m_pUi(new Ui::CNetVPNConfig)
{
    m_pUi->setupUi(this);
    for (QLineEdit *edit : {m_pUi->lineEditUserName, m_pUi->lineEditPassword, m_pUi->lineEditServerName})
        edit->setMaxLength(kTextWidth);
    const TextCodec local = TextCodec::Local8Bit;
    // "IP" edits the first address and "Address" the second, loading and saving alike, so an
    // untouched save changes neither.
    m_common = {{offsetof(R, enable), 1, Kind::Flag, m_pUi->checkBoxEnable},
                {offsetof(R, password), 64, Kind::Text, m_pUi->lineEditPassword, local, local, Copy::Padded, 64},
                {offsetof(R, userName), 64, Kind::Text, m_pUi->lineEditUserName, local, local, Copy::Padded, 64},
                {offsetof(R, secondAddress), 4, Kind::Address, m_pUi->lineEditAddress}};
    m_byName = {{offsetof(R, serverName), 64, Kind::Text, m_pUi->lineEditServerName, local, local, Copy::Padded, 64},
                {offsetof(R, serverPort), 4, Kind::Signed, m_pUi->lineEditPort}};
    m_byAddress = {{offsetof(R, address), 4, Kind::Address, m_pUi->lineEditIP}};
    setUp({}, m_pUi->checkBoxEnable, GateTest::Checked, true,
          {m_pUi->lineEditUserName, m_pUi->lineEditPassword, m_pUi->lineEditIP});
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetVPNConfig::onStateChanged);
}

CNetVPNConfig::~CNetVPNConfig()
{
    delete m_pUi;
}

void CNetVPNConfig::onStateChanged(int state)
{
    gate(state);
}

bool CNetVPNConfig::nameMode() const
{
    return tarvik::platform::loadFlag(record() + offsetof(R, nameMode));
}

QVector<CPlatformPage::Field> CNetVPNConfig::activeFields() const
{
    return m_common + (nameMode() ? m_byName : m_byAddress);
}

// The rows of the mode the record names, at every load.
void CNetVPNConfig::fieldsLoading()
{
    const bool byName = nameMode();
    m_pUi->labelIP->setVisible(!byName);
    m_pUi->lineEditIP->setVisible(!byName);
    const QList<QWidget *> nameRows{m_pUi->labelServerName, m_pUi->lineEditServerName, m_pUi->labelPort,
                                    m_pUi->lineEditPort};
    for (QWidget *row : nameRows)
        row->setVisible(byName);
    if (byName) {
        m_pUi->lineEditPort->setEnabled(false);
    } else {
        m_pUi->lineEditServerName->clear();
        m_pUi->lineEditPort->clear();
    }
}
