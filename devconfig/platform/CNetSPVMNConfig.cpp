#include "CNetSPVMNConfig.h"

#include <algorithm>

#include "CEntrySelector.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetSPVMNConfig.h"

using namespace tarvik::platform;
using R = SPVMN_CONFIG_INFO;

namespace {

constexpr int kTextWidth = 64;
constexpr int kSipAbility = 90;

// "1" to "count", then "All"; never more entries than the record holds, none for a count
// below 1.
QVector<CEntrySelector::Item> listItems(int count, const QString &all)
{
    QVector<CEntrySelector::Item> items;
    const int listed = std::clamp(count, 0, CNetSPVMNConfig::kEntries);
    for (int i = 0; i < listed; ++i)
        items.append({QStringLiteral("%1").arg(i + 1), i});
    items.append({all, CEntrySelector::kAll});
    return items;
}

} // namespace

CNetSPVMNConfig::CNetSPVMNConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetSPVMNConfig")
    , m_pUi(new Ui::CNetSPVMNConfig)
{
    m_pUi->setupUi(this);
    numberFields().add(m_pUi->lineEditSerPort, 1, 65535);
    numberFields().add(m_pUi->lineEditLocalSer, 1, 65535);
    const auto text = [](int offset, QLineEdit *edit) {
        return Field{offset, kTextWidth, Kind::Text, edit, TextCodec::Local8Bit, TextCodec::Local8Bit, Copy::Padded,
                     kTextWidth};
    };
    // The SipIP editor is shown by the device's ability but edits nothing of the record.
    setUp({{offsetof(R, enable), 1, Kind::Flag, m_pUi->checkBoxEnable},
           text(offsetof(R, serverNumber), m_pUi->lineEditSerSerialNo),
           text(offsetof(R, serverDomain), m_pUi->lineEditSerDNS),
           text(offsetof(R, serverAddress), m_pUi->lineEditSerIP),
           {offsetof(R, serverPort), 2, Kind::Unsigned16, m_pUi->lineEditSerPort},
           text(offsetof(R, deviceNumber), m_pUi->lineEditDevNo),
           text(offsetof(R, password), m_pUi->lineEditRegPasswd),
           {offsetof(R, localPort), 2, Kind::Unsigned16, m_pUi->lineEditLocalSer},
           {offsetof(R, validity), 4, Kind::Signed, m_pUi->lineEditRegEffect},
           {offsetof(R, heartbeat), 4, Kind::Signed, m_pUi->lineEditHeartBeat}},
          m_pUi->checkBoxEnable, GateTest::Checked, true, formControls(m_pUi->checkBoxEnable));
    m_channelEditors = {m_pUi->lineEditChanSerialNo, m_pUi->lineEditChanAlarmLevel, int(offsetof(R, channelNumbers)),
                        int(offsetof(R, channelLevels))};
    m_alarmEditors = {m_pUi->lineEditAlarmSerialNo, m_pUi->lineEditAlarmLevel, int(offsetof(R, alarmNumbers)),
                      int(offsetof(R, alarmLevels))};
    numberFields().add(m_pUi->lineEditChanAlarmLevel);
    numberFields().add(m_pUi->lineEditAlarmLevel);
    m_pChannels = makeSelector(m_pUi->comboBoxChannel, m_channelEditors);
    m_pAlarms = makeSelector(m_pUi->comboBoxAlarm, m_alarmEditors);
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetSPVMNConfig::onCheckEnabledChanged);
}

CNetSPVMNConfig::~CNetSPVMNConfig()
{
    delete m_pUi;
}

CEntrySelector *CNetSPVMNConfig::makeSelector(QComboBox *list, const EntryEditors &editors)
{
    auto *selector = new CEntrySelector(
        list, [this, editors](int entry) { storeEntry(editors, entry); },
        [this, editors](int entry) { loadEntry(editors, entry); }, this);
    selector->setLeaveCheck([this] { return numberFields().check(); });
    return selector;
}

void CNetSPVMNConfig::onCheckEnabledChanged(int state)
{
    gate(state);
}

void CNetSPVMNConfig::fieldsLoading()
{
    const bool sip = _commonInfo.ability(kSipAbility);
    m_pUi->labelSipIP->setVisible(sip);
    m_pUi->ipAddressSipIP->setVisible(sip);
    const int channels = _commonInfo.nAnalogChnNum + _commonInfo.nDigitalChnNum;
    const int alarms = _commonInfo.nAlarmInNum;
    for (QWidget *row : {static_cast<QWidget *>(m_pUi->labelAlarm), static_cast<QWidget *>(m_pUi->comboBoxAlarm),
                         static_cast<QWidget *>(m_pUi->labelAlarmSerialNo),
                         static_cast<QWidget *>(m_pUi->lineEditAlarmSerialNo),
                         static_cast<QWidget *>(m_pUi->labelAlarmLevel),
                         static_cast<QWidget *>(m_pUi->lineEditAlarmLevel)})
        row->setVisible(alarms > 0);
    m_pChannels->refill(listItems(channels, tr("All")));
    m_pAlarms->refill(listItems(alarms, tr("All")));
}

void CNetSPVMNConfig::loadEntry(const EntryEditors &editors, int entry)
{
    const char *at = record();
    editors.number->setText(loadText(at + editors.numbers + entry * kTextWidth, kTextWidth, TextCodec::Local8Bit));
    editors.level->setText(QString::number(loadNumber(at + editors.levels + entry * 4)));
}

void CNetSPVMNConfig::storeEntry(const EntryEditors &editors, int entry)
{
    if (entry < 0 || entry >= kEntries)
        return;
    char *at = record();
    paddedCopy(at + editors.numbers + entry * kTextWidth, kTextWidth,
               encodeText(editors.number->text(), TextCodec::Local8Bit));
    saveNumber(at + editors.levels + entry * 4, signedNumber(editors.level->text()));
}

void CNetSPVMNConfig::fieldsSaved()
{
    m_pChannels->storeChosen();
    m_pAlarms->storeChosen();
}
