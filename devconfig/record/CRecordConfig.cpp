#include "CRecordConfig.h"

#include <cstddef>

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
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
    : CWeekSchedulePage(parent)
    , m_pUi(new Ui::CRecordConfig)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CRecordConfig"));
    init(kRecordType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(RECORDSETTING_CONFIG)));
    m_pUi->setupUi(this);
    setUpWeekSheet(kWeekLayout, "CRecordConfig", m_pUi->toolButtonApply, m_pUi->toolButtonOK,
                   m_pUi->toolButtonCancel);
    numberFields().add(m_pUi->lineEditRecordLen, 0, 120);
    numberFields().add(m_pUi->lineEditPreRecord, 0, 30);
    m_pUi->lineEditRecordLen->setContextMenuPolicy(Qt::NoContextMenu);
    m_pUi->lineEditPreRecord->setContextMenuPolicy(Qt::NoContextMenu);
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
    loadWeekSheet(nResult);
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
    weekSheet()->storeShownDay();
    CConfigPageBase::onSaveConfig();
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
    return CWeekSchedulePage::validate();
}
