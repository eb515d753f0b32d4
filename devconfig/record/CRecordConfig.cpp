#include "CRecordConfig.h"

#include <cstddef>

#include "CIntRangeValidator.h"
#include "CWeekSheetEditor.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "shell/FancyMessageBox.h"
#include "ui_CRecordConfig.h"

namespace {

constexpr int kRecordType = 37;
constexpr int kSettings = offsetof(RECORDSETTING_CONFIG, settings);
constexpr CWeekSheetEditor::Layout kWeekLayout{kSettings + int(offsetof(tagTulmo_RecordChannel, workSheet)),
                                               kSettings + int(offsetof(tagTulmo_RecordChannel, kinds)),
                                               kSettings + int(offsetof(tagTulmo_RecordChannel, recordMode))};
static_assert(kWeekLayout.sheet == 24 && kWeekLayout.kinds == 1200 && kWeekLayout.mode == 20, "RECORDSETTING_CONFIG");

} // namespace

CRecordConfig::CRecordConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CRecordConfig)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CRecordConfig"));
    init(kRecordType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(RECORDSETTING_CONFIG)));
    m_pUi->setupUi(this);
    m_pWeek = new CWeekSheetEditor(this, recordBuffer(), kWeekLayout, "CRecordConfig");

    m_pUi->lineEditRecordLen->setValidator(new CIntRangeValidator(0, 120, m_pUi->lineEditRecordLen));
    m_pUi->lineEditPreRecord->setValidator(new CIntRangeValidator(0, 30, m_pUi->lineEditPreRecord));
    m_pUi->lineEditRecordLen->setContextMenuPolicy(Qt::NoContextMenu);
    m_pUi->lineEditPreRecord->setContextMenuPolicy(Qt::NoContextMenu);
    for (QToolButton *button : {m_pUi->toolButtonApply, m_pUi->toolButtonOK, m_pUi->toolButtonCancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));

    for (QRadioButton *mode : {m_pUi->radioButtonAuto, m_pUi->radioButtonManual, m_pUi->radioButtonClosed})
        connect(mode, &QRadioButton::clicked, this, &CRecordConfig::onModeChanged);
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CRecordConfig::onOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CRecordConfig::returnToMainPanel);
    connect(m_pUi->toolButtonApply, &QToolButton::clicked, this, &CRecordConfig::onApply);
}

CRecordConfig::~CRecordConfig()
{
    delete m_pUi;
}

void CRecordConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kRecordType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    const RECORDSETTING_CONFIG &r = *m_pRecord;
    m_pUi->labelChannel->setText(QStringLiteral("%1    %2").arg(tr("Channel"),
                                                                nChannel == -1 ? tr("All") : QString::number(nChannel + 1)));
    onEnableAllControl(nResult != 0);

    // One page serves every device: what one device lacks may be there on the next.
    const bool localAlarm = r.localAlarmSupported & 1;
    m_pUi->labelAlarm->setVisible(localAlarm);
    for (QCheckBox *alarm : {m_pUi->checkBoxAlarm1, m_pUi->checkBoxAlarm2, m_pUi->checkBoxAlarm3, m_pUi->checkBoxAlarm4})
        alarm->setVisible(localAlarm);
    m_pUi->checkBoxEnableSD->setVisible(r.sdSupported & 1);
    m_pUi->checkBoxEnableUSB->setVisible(r.usbSupported & 1);

    m_pUi->checkBoxEnableReduce->setChecked(r.settings.redundancy & 1);
    m_pUi->checkBoxEnableSD->setChecked(r.storage.toSd & 1);
    m_pUi->checkBoxEnableUSB->setChecked(r.storage.toUsb & 1);
    m_pUi->lineEditRecordLen->setText(QString::number(r.settings.recordLength));
    m_pUi->lineEditPreRecord->setText(QString::number(r.settings.preRecord));
    m_pWeek->load();
    // A failed read shows what the page held before, but offers nothing to save.
    if (nResult == 0)
        onEnableAllControl(false);

    if (!m_weekAttached) {
        connect(m_pUi->comboBoxWeek, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CRecordConfig::onWeekChanged);
        m_weekAttached = true;
    }
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CRecordConfig::onSaveConfig()
{
    RECORDSETTING_CONFIG &r = *m_pRecord;
    r.settings.redundancy = m_pUi->checkBoxEnableReduce->isChecked() ? 1 : 0;
    r.storage.toSd = m_pUi->checkBoxEnableSD->isChecked() ? 1 : 0;
    r.storage.toUsb = m_pUi->checkBoxEnableUSB->isChecked() ? 1 : 0;
    r.settings.recordLength = m_pUi->lineEditRecordLen->text().toInt();
    r.settings.preRecord = m_pUi->lineEditPreRecord->text().toInt();
    m_pWeek->storeShownDay();
    CConfigPageBase::onSaveConfig();
}

void CRecordConfig::onWeekChanged(int index)
{
    m_pWeek->weekChanged(index);
}

void CRecordConfig::onModeChanged()
{
    m_pWeek->modeClicked(sender());
}

bool CRecordConfig::validate()
{
    const QString length = m_pUi->lineEditRecordLen->text();
    if (length.isEmpty()) {
        FancyMessageBox::showMessage(tr("record length can't empty"));
        return false;
    }
    if (length.toInt() == 0) {
        FancyMessageBox::showMessage(tr("record length can't equal zero"));
        return false;
    }
    if (!checkTime()) {
        FancyMessageBox::showMessage(tr("begin time bigger than or equal to the end time"));
        return false;
    }
    return true;
}

void CRecordConfig::onOK()
{
    if (!validate())
        return;
    onSaveConfig();
    emit returnToMainPanel();
}

void CRecordConfig::onApply()
{
    if (validate())
        onSaveConfig();
}

void CRecordConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonCancel);
}

void CRecordConfig::enableTimeWindow(bool enable)
{
    m_pWeek->enableTimeWindow(enable);
}

void CRecordConfig::saveWeekInfo(int day)
{
    m_pWeek->saveWeekInfo(day);
}

bool CRecordConfig::checkTime() const
{
    return m_pWeek->checkTime();
}
