/*
 * Shows a device's serial port record in a form and writes the form back into that record. An
 * update fills the function list and the line boxes from the record; a save copies the picked
 * values into it before the base class takes over. Both work on the one buffer behind m_pRecord,
 * and m_shownFunction links them by telling a new pick from the item the update selected.
 */
#include "cuartconfig.h"

#include <QComboBox>
#include <cstring>

#include "core/LogCategories.h"
#include "core/TextField.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_cuartconfig.h"

using tarvik::fieldBytes;

namespace {

constexpr int kUartType = 67;
} // namespace

cuartconfig::cuartconfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::cuartconfig)
{
    // The base gets the address of m_pRecord, because this class itself sets it to nothing but
    // null and the slots dereference it.
    init(kUartType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(UART_CONFIG_INFO)));
    m_pUi->setupUi(this);
    // These five names stand until the first accepted update clears them for the device's own
    // list.
    m_pUi->comboBoxFunction->addItems({tr("None"), tr("GPS"), tr("General"), tr("Ranging"), tr("Transparent")});
    lineBoxes().fill({tr("None"), tr("Odd"), tr("Even"), tr("Mark"), tr("Space")});
    for (QWidget *button : {m_pUi->toolButtonApply, m_pUi->toolButtonOK, m_pUi->toolButtonCancel})
        button->setObjectName(QStringLiteral("CommonToolButton"));
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &cuartconfig::onOK);
    connect(m_pUi->toolButtonApply, &QToolButton::clicked, this, &cuartconfig::onApply);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &cuartconfig::returnToMainPanel);
}

cuartconfig::~cuartconfig()
{
    delete m_pUi;
}

SerialLineBoxes cuartconfig::lineBoxes() const
{
    return {m_pUi->comboBoxBaudRate, m_pUi->comboBoxDataBits, m_pUi->comboBoxStopBits, m_pUi->comboBoxPartity};
}

void cuartconfig::showEvent(QShowEvent *event)
{
    CConfigPageBase::showEvent(event);
}

void cuartconfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    // An answer for another type, device or channel must not repaint this form.
    if (nType != kUartType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "update UartConfig";
    onEnableAllControl(nResult != 0);

    const UART_CONFIG_INFO &r = *m_pRecord;
    m_pUi->comboBoxFunction->clear();
    // The count comes from the record, so it is bounded before it drives the loop: 250 lists 100
    // names, -1 lists none.
    const int listed = qBound(0, r.functionCount, kMaxFunctions);
    const QByteArray current = fieldBytes(r.function);
    int selected = -1;
    for (int i = 0; i < listed; ++i) {
        const QByteArray name = fieldBytes(r.functions[i]);
        m_pUi->comboBoxFunction->addItem(QString::fromUtf8(name));
        // Without a break, the last of several equal names is selected.
        if (name == current)
            selected = i;
    }
    m_pUi->comboBoxFunction->setCurrentIndex(selected);
    m_shownFunction = selected;
    lineBoxes().show(r.baudRate, r.dataBits, r.stopBits, r.parity);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void cuartconfig::onSaveConfig()
{
    UART_CONFIG_INFO &r = *m_pRecord;
    // Only another item picked writes its name: the shown one, a function the list does not show
    // or an empty list keep the record's bytes, also those after the name's end.
    const int function = m_pUi->comboBoxFunction->currentIndex();
    if (function != m_shownFunction && function >= 0 && function < qBound(0, r.functionCount, kMaxFunctions))
        std::memcpy(r.function, r.functions[function], sizeof r.function);
    lineBoxes().take(&r.baudRate, &r.dataBits, &r.stopBits, &r.parity);
    CConfigPageBase::onSaveConfig();
}

void cuartconfig::onApply()
{
    onSaveConfig();
}

void cuartconfig::onOK()
{
    // The save and the return are handed over as separate steps, whereas Cancel returns without
    // saving.
    leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}

void cuartconfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonCancel);
}
