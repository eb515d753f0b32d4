#include "CNetPMSConfig.h"

#include <utility>

#include "devconfig/CDeviceConfigWidget.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetPMSConfig.h"

using R = NET_PMS_CONFIG_INFO;

namespace {

constexpr int kClearType = 25;

} // namespace

CNetPMSConfig::CNetPMSConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetPMSConfig")
    , m_pUi(new Ui::CNetPMSConfig)
{
    m_pUi->setupUi(this);
    numberFields().add(m_pUi->lineEditServerPort, 1, 65535);
    // Only the switch is the operator's; the device keeps the rest. The Clear button stays
    // unconnected: the clear has no way in from the form.
    hideForGood({m_pUi->labelBoxID, m_pUi->labelServerAddress, m_pUi->labelServerPort, m_pUi->labelMaxSub,
                 m_pUi->lineEditServerPort, m_pUi->lineEditServerAddress, m_pUi->toolButtonClear});
    setUp({{offsetof(R, enable), 1, Kind::Flag, m_pUi->checkBoxEnable}}, m_pUi->checkBoxEnable, GateTest::Checked,
          false, {});
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetPMSConfig::onstateChanged);
}

CNetPMSConfig::~CNetPMSConfig()
{
    delete m_pUi;
}

void CNetPMSConfig::onstateChanged(int)
{
}

// The clear saves on the device outside Apply: only for the binding the page's record was
// read from in this show.
void CNetPMSConfig::onbtnClear()
{
    CDeviceConfigWidget *frame = configFrame(this);
    if (!frame || !frame->recordIsCurrent(record())) {
        if (frame)
            frame->showNotReadNotice();
        return;
    }
    m_clearDevice = frame->currentDevice();
    m_clearChannel = frame->currentChannel();
    char zero[4] = {};
    emit emitclearPhoneInfoNum(kClearType, zero, int(sizeof zero));
}

void CNetPMSConfig::onUpdateNetPMSClearPhoneInfoNum(int nResult)
{
    const long device = std::exchange(m_clearDevice, 0);
    const int channel = m_clearChannel;
    CDeviceConfigWidget *frame = configFrame(this);
    if (nResult <= 0 || device <= 0 || !frame || frame->currentDevice() != device
        || frame->currentChannel() != channel || !frame->recordIsCurrent(record()))
        return;
    auto *r = reinterpret_cast<R *>(record());
    r->subscribers = 0;
    m_pUi->labelMaxSub->setText(QStringLiteral("%1 %2").arg(tr("MaxSub")).arg(r->subscribers));
}
