#include "CBlurCheckAlarmConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "CChannelEnableCombo.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/alarms/CPTZActivationEditor.h"
#include "devconfig/record/CIntRangeValidator.h"

namespace {

// An edit's text as a decimal number; anything else reads 0.
int editValue(const QLineEdit *edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

CBlurCheckAlarmConfig::CBlurCheckAlarmConfig(QWidget *parent)
    : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CBlurCheckAlarmConfig"));
    buildForm();
    m_pPeriod = new CAlarmPeriod(this);
    const Form &f = m_form;
    f.labelChannel->hide();
    f.comboBoxChannel->hide();
    init(Type, reinterpret_cast<void **>(&m_pConfig), int(sizeof(BLUR_CHECK_ALARM_CONFIG_INFO)));

    AlarmLinkageControls controls;
    f.DetectionComboRows::addTo(&controls);
    controls.labelPeriod = f.label;
    controls.toolButtonPeriodSetting = f.toolButtoPeriodSetting;
    f.DetectionSwitches::addTo(&controls);
    // The switch items and the delay and PTZ validators come with the block.
    m_pLinkage = new CAlarmLinkageEditor(this, m_pPeriod, controls);
    m_pLinkage->setSaveOrder(CAlarmLinkageEditor::DetectionOrder);
    f.lineEditLevel->setValidator(new CIntRangeValidator(LeastLevel, MostLevel, f.lineEditLevel));

    f.connectTo(this);
    connect(f.toolButtoPeriodSetting, &QToolButton::clicked, this, &CBlurCheckAlarmConfig::onBtnPeriodSetting);
    connect(f.toolButtonOK, &QToolButton::clicked, this, &CBlurCheckAlarmConfig::onOK);
    connect(f.toolButtonCancel, &QToolButton::clicked, this, &CBlurCheckAlarmConfig::returnToMainPanel);
    connect(f.toolButtonApply, &QToolButton::clicked, this, &CBlurCheckAlarmConfig::onApply);
    connect(f.checkBoxEnable, &QCheckBox::stateChanged, this, &CBlurCheckAlarmConfig::onEnableCheckStatusChanged);
    connect(m_pPeriod, &CAlarmPeriod::getAlarmPeriod, this, &CBlurCheckAlarmConfig::onGetAlarmPeriod);

    f.toolButtoPeriodSetting->setObjectName(QStringLiteral("NormalControlButton"));
    // The intelligent alarm page's row drives the tab.
    f.toolButtonOK->hide();
    f.toolButtonCancel->hide();
    f.toolButtonApply->hide();
}

CBlurCheckAlarmConfig::~CBlurCheckAlarmConfig() = default;

void CBlurCheckAlarmConfig::buildForm()
{
    Form &f = m_form;
    const DetectionForm form(this);
    const auto label = [&form](const char *name, const char *text) { return form.label(name, text); };
    resize(768, 613);

    f.labelChannel = label("labelChannel", "Channel");
    f.comboBoxChannel = form.combo("comboBoxChannel", 0);
    f.checkBoxEnable = new QCheckBox(tr("Enable"), this);
    f.checkBoxEnable->setObjectName(QStringLiteral("checkBoxEnable"));
    f.labelCheckFrequency = label("labelCheckFrequency", "Check Frequency");
    f.lineEditCheckFrequency = new QLineEdit(this);
    f.lineEditCheckFrequency->setObjectName(QStringLiteral("lineEditCheckFrequency"));
    f.labelLevel = label("labelLevel", "Level");
    f.lineEditLevel = new QLineEdit(this);
    f.lineEditLevel->setObjectName(QStringLiteral("lineEditLevel"));
    f.label = label("label", "Period");
    f.toolButtoPeriodSetting = new QToolButton(this);
    f.toolButtoPeriodSetting->setText(tr("Setting"));
    f.toolButtoPeriodSetting->setFixedSize(80, 25);

    f.build(this, "labelSecond");
    form.switches(&f, 90);

    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->addWidget(f.labelChannel, 0, 0);
    grid->addWidget(f.comboBoxChannel, 0, 1);
    grid->addWidget(f.checkBoxEnable, 1, 0);
    grid->addWidget(f.labelCheckFrequency, 2, 0);
    grid->addWidget(f.lineEditCheckFrequency, 2, 1);
    grid->addWidget(f.labelLevel, 3, 0);
    grid->addWidget(f.lineEditLevel, 3, 1);
    grid->addWidget(f.label, 4, 0);
    grid->addWidget(f.toolButtoPeriodSetting, 4, 1);
    const struct
    {
        QLabel *label;
        CChannelEnableCombo *set;
        QLabel *delay;
        QLineEdit *edit;
        QLabel *seconds;
    } sets[] = {
        {f.labelAlarmOut, f.alarmOutSet, f.labelDelayAlarmOut, f.lineEditAlarmOutDelay, f.labelSecondAlarmOut},
        {f.labelRecord, f.recordSet, f.labelDelayRecord, f.lineEditRecordDelay, f.labelSecondRecord},
        {f.labelSnapshot, f.snapshotSet, nullptr, nullptr, nullptr},
        {f.labelTour, f.tourSet, nullptr, nullptr, nullptr},
    };
    int row = 5;
    for (const auto &set : sets) {
        grid->addWidget(set.label, row, 0);
        grid->addWidget(set.set->combo(), row, 1);
        grid->addWidget(set.set->checkBox(), row, 2);
        if (set.delay) {
            grid->addWidget(set.delay, row, 4);
            grid->addWidget(set.edit, row, 5);
            grid->addWidget(set.seconds, row, 6);
        }
        ++row;
    }
    grid->addWidget(f.labelPTZLink, 9, 0);
    grid->addWidget(f.comboBoxPTZActivitionChannel, 9, 1);
    grid->addWidget(f.comboBoxPTZActionOpr, 9, 2, 1, 2);
    grid->addWidget(f.lineEditPTZActivitionParam, 9, 4);
    const QList<QList<QWidget *>> switchRows = {
        {f.labelWriteLog, f.comboBoxWriteLog, f.labelShowMessage, f.comboBoxShowMessage, f.labelSendEmail,
         f.comboBoxSendEmail},
        {f.labelBuzzer, f.comboBoxBuzzer, f.labelFTP, f.comboBoxFTP, f.labelPMS, f.comboBoxPhoneReport},
    };
    for (int r = 0; r < switchRows.size(); ++r) {
        auto *line = new QHBoxLayout;
        line->setObjectName(r == 0 ? QStringLiteral("horizontalLayout") : QStringLiteral("horizontalLayout_2"));
        line->setSpacing(6);
        for (QWidget *widget : switchRows[r])
            line->addWidget(widget);
        line->addStretch();
        grid->addLayout(line, 10 + r, 0, 1, 7);
    }
    grid->setRowStretch(12, 1);
    // The rows keep to the left; the room past the seconds stays empty.
    grid->setColumnStretch(7, 1);
    // The tab's own buttons, hidden: the intelligent alarm page's row stands in for them.
    auto *buttonGrid = new QGridLayout;
    buttonGrid->setObjectName(QStringLiteral("gridLayout"));
    const auto button = [this](const char *name, const char *text) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(tr(text));
        b->setFixedSize(80, 35);
        return b;
    };
    f.toolButtonApply = button("toolButtonApply", "Apply");
    f.toolButtonOK = button("toolButtonOK", "OK");
    f.toolButtonCancel = button("toolButtonCancel", "Cancel");
    buttonGrid->setColumnStretch(0, 1);
    buttonGrid->addWidget(f.toolButtonApply, 0, 1);
    buttonGrid->addWidget(f.toolButtonOK, 0, 2);
    buttonGrid->addWidget(f.toolButtonCancel, 0, 3);
    grid->addLayout(buttonGrid, 13, 0, 1, 7);
}

Tulmo_BlurCheckEntry *CBlurCheckAlarmConfig::entry() const
{
    return reinterpret_cast<Tulmo_BlurCheckEntry *>(m_pConfig->blurCheck);
}

tagTulmo_AlarmLinkage *CBlurCheckAlarmConfig::linkage() const
{
    return CAlarmLinkageEditor::linkageAt(recordBuffer(), Tulmo_BlurLinkageOffset);
}

void CBlurCheckAlarmConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_form.toolButtonCancel);
    // The schedule editor is a window of its own, not a control of the form.
    m_pPeriod->setEnabled(true);
}

void CBlurCheckAlarmConfig::onEnableCheckStatusChanged(int state)
{
    const Form &f = m_form;
    DetectionForm::keepingEnabled({f.checkBoxEnable, f.toolButtonCancel, f.toolButtonOK, f.toolButtonApply},
                                  [&] { enableFormControls(state == Qt::Checked, f.toolButtonCancel); });
    m_pPeriod->setEnabled(true);
}

void CBlurCheckAlarmConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qDebug() << "update BlurCheck";
    const Form &f = m_form;
    Tulmo_BlurCheckEntry &e = *entry();
    const bool enabled = (e.enable & 1) != 0;
    onEnableAllControl(nResult != 0);
    onEnableCheckStatusChanged(enabled ? Qt::Checked : Qt::Unchecked);
    f.checkBoxEnable->setChecked(enabled);
    f.lineEditCheckFrequency->setText(QString::number(e.blurFields[1]));
    f.lineEditLevel->setText(QString::number(e.blurFields[0]));

    const DetectionLinkageHead head = DetectionLinkageHead::read(recordBuffer());
    AlarmLinkageAbility ability = head.ability;
    ability.buzzer = !_commonInfo.ability(Tulmo_Ability_NoBuzzer);
    ability.showMessage = _commonInfo.nDeviceType != 2;
    m_pLinkage->setLinkage(linkage(), head.channels, head.alarmOutputs, ability);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CBlurCheckAlarmConfig::onSaveConfig()
{
    const Form &f = m_form;
    Tulmo_BlurCheckEntry &e = *entry();
    e.enable = f.checkBoxEnable->isChecked() ? 1 : 0;
    e.blurFields[1] = editValue(f.lineEditCheckFrequency);
    e.blurFields[0] = editValue(f.lineEditLevel);
    if (!m_pLinkage->saveLinkage(linkage()))
        return;
    CConfigPageBase::onSaveConfig();
}

void CBlurCheckAlarmConfig::onApply()
{
    onSaveConfig();
}

void CBlurCheckAlarmConfig::onOK()
{
    onApply();
    emit returnToMainPanel();
}

void CBlurCheckAlarmConfig::onBtnPeriodSetting()
{
    m_pLinkage->editSchedule(linkage());
}

void CBlurCheckAlarmConfig::onGetAlarmPeriod()
{
    m_pLinkage->storeSchedule(linkage());
}

void CBlurCheckAlarmConfig::onAlarmOutChannelSelected(int index)
{
    m_form.alarmOutSet->onChannelSelected(index);
}

void CBlurCheckAlarmConfig::onRecordChannelSelected(int index)
{
    m_form.recordSet->onChannelSelected(index);
}

void CBlurCheckAlarmConfig::onSnapshotChannelSelected(int index)
{
    m_form.snapshotSet->onChannelSelected(index);
}

void CBlurCheckAlarmConfig::onTourChannelSelected(int index)
{
    m_form.tourSet->onChannelSelected(index);
}

void CBlurCheckAlarmConfig::onAlarmOutEnableStatusChanged(int state)
{
    m_form.alarmOutSet->onEnableStatusChanged(state);
}

void CBlurCheckAlarmConfig::onRecordEnableStatusChanged(int state)
{
    m_form.recordSet->onEnableStatusChanged(state);
}

void CBlurCheckAlarmConfig::onSnapshotEnableStatusChanged(int state)
{
    m_form.snapshotSet->onEnableStatusChanged(state);
}

void CBlurCheckAlarmConfig::onTourEnableStatusChanged(int state)
{
    m_form.tourSet->onEnableStatusChanged(state);
}

void CBlurCheckAlarmConfig::onPTZActivitionChannelSelected(int index)
{
    m_pLinkage->ptz()->onPTZActivitionChannelSelected(index);
}

void CBlurCheckAlarmConfig::onPTZActiveOprSelected(int action)
{
    m_pLinkage->ptz()->onPTZActiveOprSelected(action);
}

void CBlurCheckAlarmConfig::onPTZActivitionParamEdit(const QString &text)
{
    m_pLinkage->ptz()->onPTZActivitionParamEdit(text);
}
