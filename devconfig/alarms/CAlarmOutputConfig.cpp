#include "CAlarmOutputConfig.h"

#include <QButtonGroup>
#include <cstring>

#include "core/LogCategories.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CAlarmOutputConfig.h"

namespace {

constexpr int kAlarmOutType = 51;
constexpr int kEntrySize = 8;
constexpr int kModeField = 0;
constexpr int kStateField = 4;

} // namespace

CAlarmOutputConfig::CAlarmOutputConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CAlarmOutputConfig)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CAlarmOutputConfig"));
    m_pUi->setupUi(this);
    init(kAlarmOutType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(ALARM_OUT_CONFIG_INFO)));
    Ui::CAlarmOutputConfig *u = m_pUi;
    m_autoButtons = {u->radioButton1_1, u->radioButton2_1, u->radioButton3_1, u->radioButton4_1,
                     u->radioButton5_1, u->radioButton6_1, u->radioButton7_1, u->radioButton8_1};
    m_manualButtons = {u->radioButton1_2, u->radioButton2_2, u->radioButton3_2, u->radioButton4_2,
                       u->radioButton5_2, u->radioButton6_2, u->radioButton7_2, u->radioButton8_2};
    m_closeButtons = {u->radioButton1_3, u->radioButton2_3, u->radioButton3_3, u->radioButton4_3,
                      u->radioButton5_3, u->radioButton6_3, u->radioButton7_3, u->radioButton8_3};
    m_statusBoxes = {u->checkBox1, u->checkBox2, u->checkBox3, u->checkBox4,
                     u->checkBox5, u->checkBox6, u->checkBox7, u->checkBox8};
    m_headLabels = {u->label, u->label_2, u->label_3, u->label_4, u->label_5, u->label_6, u->label_7, u->label_8};
    for (int i = 0; i < Outputs; ++i) {
        auto *group = new QButtonGroup(this);
        group->setExclusive(true);
        group->addButton(m_autoButtons[i]);
        group->addButton(m_manualButtons[i]);
        group->addButton(m_closeButtons[i]);
        m_statusBoxes[i]->setEnabled(false);
    }
    for (QWidget *button : {u->toolButtonApply, u->toolButtonOK, u->toolButtonCancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));

    for (int i = 0; i < Outputs; ++i) {
        connect(m_autoButtons[i], &QRadioButton::toggled, this, &CAlarmOutputConfig::onAutoBtnToggled);
        connect(m_manualButtons[i], &QRadioButton::toggled, this, &CAlarmOutputConfig::onManualBtnToggled);
        connect(m_closeButtons[i], &QRadioButton::toggled, this, &CAlarmOutputConfig::onCloseBtnToggled);
    }
    connect(u->toolButtonOK, &QToolButton::clicked, this, &CAlarmOutputConfig::onOK);
    connect(u->toolButtonCancel, &QToolButton::clicked, this, &CAlarmOutputConfig::returnToMainPanel);
    connect(u->toolButtonApply, &QToolButton::clicked, this, &CAlarmOutputConfig::onApply);
    connect(u->radioButton0_1, &QRadioButton::toggled, this, &CAlarmOutputConfig::onAutoAllToggled);
    connect(u->radioButton0_2, &QRadioButton::toggled, this, &CAlarmOutputConfig::onManualAllToggled);
    connect(u->radioButton0_3, &QRadioButton::toggled, this, &CAlarmOutputConfig::onCloseAllToggled);
}

CAlarmOutputConfig::~CAlarmOutputConfig()
{
    delete m_pUi;
}

int CAlarmOutputConfig::shownOutputs() const
{
    const int n = m_pRecord->alarmOutputs;
    return n >= 1 && n <= Outputs ? n : 0;
}

int CAlarmOutputConfig::entryValue(int output, int field) const
{
    int value = 0;
    std::memcpy(&value, m_pRecord->alarmOut + kEntrySize * output + field, sizeof value);
    return value;
}

void CAlarmOutputConfig::setEntryValue(int output, int field, int value)
{
    std::memcpy(m_pRecord->alarmOut + kEntrySize * output + field, &value, sizeof value);
}

void CAlarmOutputConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonCancel);
    for (QCheckBox *box : m_statusBoxes)
        box->setEnabled(false);
}

// An exclusive group keeps its checked button: it is opened for the moment it takes to clear.
void CAlarmOutputConfig::clearModes(int output)
{
    QButtonGroup *group = m_autoButtons[output]->group();
    group->setExclusive(false);
    for (QRadioButton *button : {m_autoButtons[output], m_manualButtons[output], m_closeButtons[output]})
        button->setChecked(false);
    group->setExclusive(true);
}

void CAlarmOutputConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kAlarmOutType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "update AlarmOutputConfig";
    onEnableAllControl(nResult != 0);
    const int n = shownOutputs();
    if (n == 0)
        return;

    const bool all = _commonInfo.nAlarmOutNum > 1;
    for (QWidget *w : {static_cast<QWidget *>(m_pUi->labelAll), static_cast<QWidget *>(m_pUi->radioButton0_1),
                       static_cast<QWidget *>(m_pUi->radioButton0_2), static_cast<QWidget *>(m_pUi->radioButton0_3)})
        w->setVisible(all);
    for (int i = 0; i < Outputs; ++i) {
        for (QWidget *w : {static_cast<QWidget *>(m_autoButtons[i]), static_cast<QWidget *>(m_manualButtons[i]),
                           static_cast<QWidget *>(m_closeButtons[i]), static_cast<QWidget *>(m_statusBoxes[i]),
                           static_cast<QWidget *>(m_headLabels[i])})
            w->setVisible(i < n);
    }
    for (int i = 0; i < n; ++i) {
        switch (entryValue(i, kModeField)) {
        case Auto:
            m_autoButtons[i]->setChecked(true);
            break;
        case Manual:
            m_manualButtons[i]->setChecked(true);
            break;
        case Closed:
            m_closeButtons[i]->setChecked(true);
            break;
        default:
            // A mode the page does not know shows none; the save sends it back as it came.
            clearModes(i);
            break;
        }
        m_statusBoxes[i]->setChecked(entryValue(i, kStateField) != 0);
    }
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CAlarmOutputConfig::onSaveConfig()
{
    const int n = qMin(m_pRecord->alarmOutputs, int(Outputs));
    for (int i = 0; i < n; ++i) {
        setEntryValue(i, kStateField, 0);
        if (m_manualButtons[i]->isChecked())
            setEntryValue(i, kModeField, Manual);
        else if (m_closeButtons[i]->isChecked())
            setEntryValue(i, kModeField, Closed);
        else if (m_autoButtons[i]->isChecked())
            setEntryValue(i, kModeField, Auto);
    }
    CConfigPageBase::onSaveConfig();
}

void CAlarmOutputConfig::onApply()
{
    onSaveConfig();
}

void CAlarmOutputConfig::onOK()
{
    leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}

void CAlarmOutputConfig::setAll(const QList<QRadioButton *> &buttons, bool checked)
{
    const int n = shownOutputs();
    for (int i = 0; i < n; ++i)
        buttons[i]->setChecked(checked);
}

void CAlarmOutputConfig::followAll(const QList<QRadioButton *> &buttons, QRadioButton *all)
{
    const int n = shownOutputs();
    if (n == 0)
        return;
    int checked = 0;
    for (int i = 0; i < n; ++i)
        checked += buttons[i]->isChecked() ? 1 : 0;
    all->setChecked(checked == n);
}

void CAlarmOutputConfig::onAutoAllToggled(bool checked)
{
    setAll(m_autoButtons, checked);
    if (checked) {
        m_pUi->radioButton0_2->setChecked(false);
        m_pUi->radioButton0_3->setChecked(false);
    }
}

void CAlarmOutputConfig::onManualAllToggled(bool checked)
{
    setAll(m_manualButtons, checked);
    if (checked) {
        m_pUi->radioButton0_1->setChecked(false);
        m_pUi->radioButton0_3->setChecked(false);
    }
}

void CAlarmOutputConfig::onCloseAllToggled(bool checked)
{
    setAll(m_closeButtons, checked);
    if (checked) {
        m_pUi->radioButton0_1->setChecked(false);
        m_pUi->radioButton0_2->setChecked(false);
    }
}

void CAlarmOutputConfig::onAutoBtnToggled(bool)
{
    followAll(m_autoButtons, m_pUi->radioButton0_1);
}

void CAlarmOutputConfig::onManualBtnToggled(bool)
{
    followAll(m_manualButtons, m_pUi->radioButton0_2);
}

void CAlarmOutputConfig::onCloseBtnToggled(bool)
{
    followAll(m_closeButtons, m_pUi->radioButton0_3);
}
