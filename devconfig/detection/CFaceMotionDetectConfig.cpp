#include "CFaceMotionDetectConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "devconfig/ConfigButtonRow.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/alarms/CCheckGroupWidget.h"
#include "devconfig/alarms/CPTZActivationEditor.h"

CFaceMotionDetectConfig::CFaceMotionDetectConfig(QWidget *parent)
    : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CFaceDetectConfig"));
    setWindowTitle(tr("CFaceMotionDetectConfig"));
    buildForm();
    m_pPeriod = new CAlarmPeriod(this);
    init(Type, reinterpret_cast<void **>(&m_pRecord), int(sizeof(FACEMOTION_CHECK_ALARM_CONFIG_INFO)));
    const Form &f = m_form;

    AlarmLinkageControls controls;
    controls.labelTour = f.labelTour;
    controls.tourFrame = f.tourFrame;
    controls.labelPTZLink = f.labelPTZLink;
    controls.comboBoxPTZActivitionChannel = f.comboBoxPTZActivitionChannel;
    controls.comboBoxPTZActionOpr = f.comboBoxPTZActionOpr;
    controls.lineEditPTZActivitionParam = f.lineEditPTZActivitionParam;
    controls.labelPeriod = f.label_2;
    controls.toolButtonPeriodSetting = f.toolButtonPeriodSetting;
    f.addTo(&controls);
    m_pLinkage = new CAlarmLinkageEditor(this, m_pPeriod, controls);
    m_pLinkage->setSaveOrder(CAlarmLinkageEditor::TourAndSwitches);

    connect(f.checkBoxEnable, &QCheckBox::stateChanged, this, &CFaceMotionDetectConfig::onEnableCheckStatusChanged);
    // Enable greys every other control of the page.
    numberFields().reachedBy(f.checkBoxEnable, {this});
    connect(f.toolButtonPeriodSetting, &QToolButton::clicked, this, &CFaceMotionDetectConfig::onBtnPeriodSetting);
    connect(f.comboBoxPTZActivitionChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CFaceMotionDetectConfig::onPTZActivitionChannelSelected);
    connect(f.comboBoxPTZActionOpr, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CFaceMotionDetectConfig::onPTZActiveOprSelected);
    connect(f.lineEditPTZActivitionParam, &QLineEdit::textEdited, this,
            &CFaceMotionDetectConfig::onPTZActivitionParamEdit);
    connect(m_pPeriod, &CAlarmPeriod::getAlarmPeriod, this, &CFaceMotionDetectConfig::onGetAlarmPeriod);
    connect(f.toolButtonApply, &QToolButton::clicked, this, &CFaceMotionDetectConfig::onApply);
    connect(f.toolButtonOK, &QToolButton::clicked, this, &CFaceMotionDetectConfig::onOK);
    connect(f.toolButtonCancel, &QToolButton::clicked, this, &CFaceMotionDetectConfig::returnToMainPanel);
}

CFaceMotionDetectConfig::~CFaceMotionDetectConfig() = default;

void CFaceMotionDetectConfig::buildForm()
{
    Form &f = m_form;
    const DetectionForm form(this);
    const auto label = [&form](const char *name, const char *text) { return form.label(name, text); };
    f.checkBoxEnable = new QCheckBox(tr("Enable"), this);
    f.checkBoxEnable->setObjectName(QStringLiteral("checkBoxEnable"));
    f.label_2 = label("label_2", "Period");
    f.toolButtonPeriodSetting = new QToolButton(this);
    f.toolButtonPeriodSetting->setObjectName(QStringLiteral("toolButtonPeriodSetting"));
    f.toolButtonPeriodSetting->setText(tr("Setting"));
    f.toolButtonPeriodSetting->setMinimumSize(80, 25);
    f.labelTour = label("labelTour", "Tour");
    f.tourFrame = new CCheckGroupWidget(this);
    f.tourFrame->setObjectName(QStringLiteral("tourFrame"));
    f.tourFrame->setMinimumWidth(640);
    f.labelPTZLink = label("labelPTZLink", "PTZ Activation");
    f.comboBoxPTZActivitionChannel = form.combo("comboBoxPTZActivitionChannel", 170);
    f.comboBoxPTZActionOpr = form.combo("comboBoxPTZActionOpr", 80);
    f.lineEditPTZActivitionParam = form.edit("lineEditPTZActivitionParam", 80);
    f.lineEditPTZActivitionParam->setMinimumWidth(80);
    form.switches(&f, 0);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(20);
    grid->setContentsMargins(40, 40, 20, 20);
    grid->addWidget(f.checkBoxEnable, 0, 0);
    grid->addWidget(f.label_2, 1, 0);
    grid->addWidget(f.toolButtonPeriodSetting, 1, 1);
    grid->addWidget(f.labelTour, 2, 0);
    grid->addWidget(f.tourFrame, 2, 1, 1, 4);
    grid->addWidget(f.labelPTZLink, 3, 0);
    grid->addWidget(f.comboBoxPTZActivitionChannel, 3, 1);
    grid->addWidget(f.comboBoxPTZActionOpr, 3, 2);
    grid->addWidget(f.lineEditPTZActivitionParam, 3, 3);
    const QList<QList<QWidget *>> rows = {
        {f.labelBuzzer, f.comboBoxBuzzer, f.labelFTP, f.comboBoxFTP, f.labelPMS, f.comboBoxPhoneReport},
        {f.labelShowMessage, f.comboBoxShowMessage, f.labelSendEmail, f.comboBoxSendEmail, f.labelWriteLog,
         f.comboBoxWriteLog},
    };
    for (int r = 0; r < rows.size(); ++r) {
        auto *line = new QHBoxLayout;
        line->setObjectName(r == 0 ? QStringLiteral("horizontalLayout_3") : QStringLiteral("horizontalLayout_2"));
        line->setSpacing(10);
        for (QWidget *widget : rows[r])
            line->addWidget(widget);
        line->addStretch();
        grid->addLayout(line, 4 + r, 0, 1, 5);
    }
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(4, 1);
    auto *buttonGrid = new QGridLayout;
    buttonGrid->setObjectName(QStringLiteral("gridLayout"));
    buttonGrid->setSpacing(6);
    const ConfigButtonRow buttons = ConfigButtonRow::add(this, buttonGrid, 0);
    f.toolButtonApply = buttons.apply;
    f.toolButtonOK = buttons.ok;
    f.toolButtonCancel = buttons.cancel;
    grid->addLayout(buttonGrid, 7, 0, 1, 5);
}

Tulmo_FaceCheckEntry *CFaceMotionDetectConfig::entry() const
{
    return reinterpret_cast<Tulmo_FaceCheckEntry *>(m_pRecord->faceMotion);
}

void CFaceMotionDetectConfig::onEnableAllControl(bool enabled)
{
    enableFormControls(enabled, m_form.toolButtonCancel);
    m_pPeriod->setEnabled(true);
}

void CFaceMotionDetectConfig::onEnableCheckStatusChanged(int state)
{
    const Form &f = m_form;
    DetectionForm::keepingEnabled({f.checkBoxEnable, f.toolButtonCancel, f.toolButtonOK, f.toolButtonApply},
                                  [&] { enableFormControls(state == Qt::Checked, f.toolButtonCancel); });
    m_pPeriod->setEnabled(true);
}

void CFaceMotionDetectConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    Tulmo_FaceCheckEntry &e = *entry();
    const bool enabled = (e.enable & 1) != 0;
    onEnableAllControl(nResult != 0);
    onEnableCheckStatusChanged(enabled ? Qt::Checked : Qt::Unchecked);
    m_form.checkBoxEnable->setChecked(enabled);

    const DetectionLinkageHead head = DetectionLinkageHead::read(reinterpret_cast<const char *>(m_pRecord));
    AlarmLinkageAbility ability = head.ability;
    ability.ftp = false;   // never offered here; its byte goes back as stored
    ability.buzzer = true;
    ability.showMessage = _commonInfo.nDeviceType != 2;
    m_pLinkage->setLinkage(&e.linkage, head.channels, head.alarmOutputs, ability);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CFaceMotionDetectConfig::onSaveConfig()
{
    Tulmo_FaceCheckEntry &e = *entry();
    e.enable = m_form.checkBoxEnable->isChecked() ? 1 : 0;
    m_pLinkage->saveLinkage(&e.linkage);
    CConfigPageBase::onSaveConfig();
}

void CFaceMotionDetectConfig::onApply()
{
    onSaveConfig();
}

void CFaceMotionDetectConfig::onOK()
{
    leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}

void CFaceMotionDetectConfig::onBtnPeriodSetting()
{
    m_pLinkage->editSchedule(&entry()->linkage);
}

void CFaceMotionDetectConfig::onGetAlarmPeriod()
{
    m_pLinkage->storeSchedule(&entry()->linkage);
}

void CFaceMotionDetectConfig::onPTZActivitionChannelSelected(int index)
{
    m_pLinkage->ptz()->onPTZActivitionChannelSelected(index);
}

void CFaceMotionDetectConfig::onPTZActiveOprSelected(int action)
{
    m_pLinkage->ptz()->onPTZActiveOprSelected(action);
}

void CFaceMotionDetectConfig::onPTZActivitionParamEdit(const QString &text)
{
    m_pLinkage->ptz()->onPTZActivitionParamEdit(text);
}
