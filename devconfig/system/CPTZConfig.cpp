#include "CPTZConfig.h"

#include <QComboBox>
#include <QLineEdit>
#include <cstring>

#include "core/LogCategories.h"
#include "core/TextField.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CPTZConfig.h"

using tarvik::fieldBytes;

namespace {

constexpr int kPtzType = 44;
constexpr int kAddressLength = 4;
enum StateKindIndex { PowerOff = 0, Preset = 1, Tour = 2 };

unsigned char &stateFlag(PTZ_CONFIG_INFO &r, int kind)
{
    return kind == PowerOff ? r.powerOffSelected : kind == Preset ? r.presetSelected : r.tourSelected;
}

int &stateNumber(PTZ_CONFIG_INFO &r, int kind)
{
    return kind == PowerOff ? r.powerOffNumber : kind == Preset ? r.presetNumber : r.tourNumber;
}

} // namespace

const CPTZConfig::StateKind CPTZConfig::kStateKinds[3] = {
    {QT_TRANSLATE_NOOP("CPTZConfig", "PoweroffState"), 21, 100},
    {QT_TRANSLATE_NOOP("CPTZConfig", "PresetState"), 1, 64},
    {QT_TRANSLATE_NOOP("CPTZConfig", "TourState"), 1, 4},
};

struct CPTZConfig::Column
{
    QComboBox *protocol;
    QLineEdit *address;
    SerialLineBoxes line;
};

CPTZConfig::CPTZConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CPTZConfig)
{
    init(kPtzType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(PTZ_CONFIG_INFO)));
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CPTZConfig"));
    m_pUi->lineEditAddress->setMaxLength(kAddressLength);
    m_pUi->lineEditAddress485->setMaxLength(kAddressLength);
    // Each column's address is named by its column and its row.
    numberFields().add(m_pUi->lineEditAddress, NumberFields::nameOfLabels({m_pUi->labelPTZ, m_pUi->labelAddress}), 0,
                       255);
    numberFields().add(m_pUi->lineEditAddress485, NumberFields::nameOfLabels({m_pUi->labelRS485, m_pUi->labelAddress}),
                       0, 255);
    const QStringList parities{tr("None"), tr("Odd"), tr("Even"), tr("Mark"), tr("Space")};
    ptzColumn().line.fill(parities);
    rs485Column().line.fill(parities);
    for (const StateKind &kind : kStateKinds)
        m_pUi->comboBoxState->addItem(tr(kind.name));
    for (QWidget *button : {m_pUi->toolButtonApply, m_pUi->toolButtonOK, m_pUi->toolButtonCancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));

    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CPTZConfig::onOK);
    connect(m_pUi->toolButtonApply, &QToolButton::clicked, this, &CPTZConfig::onApply);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CPTZConfig::returnToMainPanel);
    connect(m_pUi->comboBoxState, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CPTZConfig::OnCbnSelchangeComboState);
    connect(m_pUi->comboBoxStateId, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CPTZConfig::OnCbnSelchangeComboStateId);
    connect(m_pUi->checkBoxPowerboot, &QCheckBox::stateChanged, this, &CPTZConfig::onPowerbootEnabled);
}

CPTZConfig::~CPTZConfig()
{
    delete m_pUi;
}

CPTZConfig::Column CPTZConfig::ptzColumn() const
{
    return {m_pUi->comboBoxProtocol,
            m_pUi->lineEditAddress,
            {m_pUi->comboBoxBaudRate, m_pUi->comboBoxDataBits, m_pUi->comboBoxStopBits, m_pUi->comboBoxPartity}};
}

CPTZConfig::Column CPTZConfig::rs485Column() const
{
    return {m_pUi->comboBoxProtocol485,
            m_pUi->lineEditAddress485,
            {m_pUi->comboBoxBaudRate485, m_pUi->comboBoxDataBits485, m_pUi->comboBoxStopBits485,
             m_pUi->comboBoxPartity485}};
}

void CPTZConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kPtzType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "Update PTZ Config";
    const bool usable = nResult != 0;
    onEnableAllControl(usable);

    PTZ_CONFIG_INFO &r = *m_pRecord;
    const int channel = _commonInfo.nChannel;
    if (channel >= 0 && channel < kLineChannels) {
        showLine(ptzColumn(), r.ptzLines[channel], r.ptzProtocols, r.ptzProtocolCount);
        showLine(rs485Column(), r.rs485Lines[channel], r.rs485Protocols, r.rs485ProtocolCount);
    } else {
        clearLine(ptzColumn());
        clearLine(rs485Column());
    }

    const bool supported = (r.powerOnSupported & 1) != 0;
    for (QWidget *w : {static_cast<QWidget *>(m_pUi->checkBoxPowerboot), static_cast<QWidget *>(m_pUi->comboBoxState),
                       static_cast<QWidget *>(m_pUi->comboBoxStateId)})
        w->setVisible(supported);
    if (supported) {
        const bool anySet = (r.powerOffSelected & 1) || (r.presetSelected & 1) || (r.tourSelected & 1);
        m_pUi->checkBoxPowerboot->setChecked(anySet);
        if (anySet) {
            // Several set flags: the last one applied wins.
            for (int kind : {PowerOff, Preset, Tour}) {
                if (!(stateFlag(r, kind) & 1))
                    continue;
                m_pUi->comboBoxState->setCurrentIndex(kind);
                m_pUi->comboBoxStateId->clear();
                ChangeStateID();
                selectStateNumber(kind, stateNumber(r, kind));
            }
        } else {
            m_pUi->comboBoxState->setCurrentIndex(PowerOff);
            ChangeStateID();
            m_pUi->comboBoxStateId->setCurrentIndex(0);
        }
        // A failed read leaves them disabled with everything else.
        m_pUi->comboBoxState->setEnabled(usable && anySet);
        m_pUi->comboBoxStateId->setEnabled(usable && anySet);
    }
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CPTZConfig::showLine(const Column &column, const Tulmo_SerialLine &line, const char (*names)[32], int count)
{
    column.protocol->clear();
    const int listed = qBound(0, count, kMaxProtocols);
    for (int i = 0; i < listed; ++i)
        column.protocol->addItem(QString::fromUtf8(fieldBytes(names[i])));
    // The last equal name; a name no entry carries shows none and goes back unchanged.
    const QByteArray current = fieldBytes(line.protocol);
    int selected = -1;
    for (int i = 0; i < listed; ++i) {
        if (fieldBytes(names[i]) == current)
            selected = i;
    }
    column.protocol->setCurrentIndex(selected);
    column.address->setText(QString::number(line.address));
    column.line.show(line.baudRate, line.dataBits, line.stopBits, line.parity);
}

// A channel without a line entry: nothing to show, and nothing of it is sent.
void CPTZConfig::clearLine(const Column &column)
{
    column.protocol->clear();
    column.address->clear();
    for (QComboBox *box : {column.line.baudRate, column.line.dataBits, column.line.stopBits, column.line.parity})
        box->setCurrentIndex(-1);
    for (QWidget *w : {static_cast<QWidget *>(column.protocol), static_cast<QWidget *>(column.address),
                       static_cast<QWidget *>(column.line.baudRate), static_cast<QWidget *>(column.line.dataBits),
                       static_cast<QWidget *>(column.line.stopBits), static_cast<QWidget *>(column.line.parity)})
        w->setEnabled(false);
}

void CPTZConfig::takeLine(const Column &column, Tulmo_SerialLine *line) const
{
    const int protocol = column.protocol->currentIndex();
    if (protocol >= 0) {
        // The list's own bytes, zero-filled to the cell as strncpy would.
        const char(*names)[32] = column.protocol == m_pUi->comboBoxProtocol ? m_pRecord->ptzProtocols
                                                                            : m_pRecord->rs485Protocols;
        const QByteArray name = fieldBytes(names[protocol]);
        std::memset(line->protocol, 0, sizeof line->protocol);
        std::memcpy(line->protocol, name.constData(), size_t(name.size()));
    }
    line->address = column.address->text().toInt();
    column.line.take(&line->baudRate, &line->dataBits, &line->stopBits, &line->parity);
}

void CPTZConfig::onSaveConfig()
{
    PTZ_CONFIG_INFO &r = *m_pRecord;
    const int channel = _commonInfo.nChannel;
    if (channel >= 0 && channel < kLineChannels) {
        takeLine(ptzColumn(), &r.ptzLines[channel]);
        takeLine(rs485Column(), &r.rs485Lines[channel]);
    }
    if (r.powerOnSupported & 1) {
        const int kind = m_pUi->comboBoxState->currentIndex();
        const int item = m_pUi->comboBoxStateId->currentIndex();
        if (!m_pUi->checkBoxPowerboot->isChecked()) {
            for (int k : {PowerOff, Preset, Tour}) {
                stateFlag(r, k) = 0;
                stateNumber(r, k) = kStateKinds[k].first;
            }
            r.powerOnEnabled = 0;
        } else if (kind >= 0 && kind < 3) {
            for (int k : {PowerOff, Preset, Tour}) {
                if (k != kind && (stateFlag(r, k) & 1)) {
                    stateFlag(r, k) = 0;
                    stateNumber(r, k) = kStateKinds[k].first;
                }
            }
            stateFlag(r, kind) = 1;
            r.powerOnEnabled = 1;
            // A stored number its list does not show stays as it was.
            if (item >= 0)
                stateNumber(r, kind) = item + kStateKinds[kind].first;
        }
    }
    CConfigPageBase::onSaveConfig();
}

void CPTZConfig::onApply()
{
    onSaveConfig();
}

void CPTZConfig::onOK()
{
    leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}

void CPTZConfig::ChangeStateID()
{
    const int kind = m_pUi->comboBoxState->currentIndex();
    m_pUi->comboBoxStateId->clear();
    if (kind < 0 || kind >= 3)
        return;
    QStringList numbers;
    for (int i = 0; i < kStateKinds[kind].count; ++i)
        numbers << QString::number(kStateKinds[kind].first + i);
    m_pUi->comboBoxStateId->addItems(numbers);
}

bool CPTZConfig::storedState(int kind, int *number) const
{
    if (kind < 0 || kind >= 3 || !(stateFlag(*m_pRecord, kind) & 1))
        return false;
    *number = stateNumber(*m_pRecord, kind);
    return true;
}

void CPTZConfig::selectStateNumber(int kind, int number)
{
    const qint64 item = qint64(number) - kStateKinds[kind].first;
    m_pUi->comboBoxStateId->setCurrentIndex(item >= 0 && item < kStateKinds[kind].count ? int(item) : -1);
}

void CPTZConfig::OnCbnSelchangeComboState(int nIndex)
{
    if (nIndex < 0)
        return;
    ChangeStateID();
    int number = 0;
    if (storedState(nIndex, &number))
        selectStateNumber(nIndex, number);
    else
        m_pUi->comboBoxStateId->setCurrentIndex(0);
}

void CPTZConfig::OnCbnSelchangeComboStateId(int nIndex)
{
    const int kind = m_pUi->comboBoxState->currentIndex();
    if (nIndex < 0 || kind < 0 || kind >= 3)
        return;
    if (nIndex >= kStateKinds[kind].count)
        m_pUi->comboBoxStateId->setCurrentIndex(kStateKinds[kind].count - 1);
}

void CPTZConfig::onPowerbootEnabled(int nState)
{
    m_pUi->comboBoxState->setEnabled(nState != 0);
    m_pUi->comboBoxStateId->setEnabled(nState != 0);
}

void CPTZConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonCancel);
}
