#include "CLPRDetectConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "CChannelEnableCombo.h"
#include "CLPRConfig.h"
#include "devconfig/ConfigButtonRow.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/alarms/CPTZActivationEditor.h"

CLPRDetectConfig::CLPRDetectConfig(QWidget *parent)
    : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CLPRDetectConfig"));
    setWindowTitle(tr("CLPRDetectConfig"));
    buildForm();
    m_pPeriod = new CAlarmPeriod(this);
    init(Type, reinterpret_cast<void **>(&m_pConfig), int(sizeof(PLATE_CHECK_ALARM_CONFIG_INFO)));
    const Form &f = m_form;
    for (const char *level : {"Lowest", "Lower", "Middle", "Higher", "Very High", "Highest"})
        f.comboBoxSensitivity->addItem(tr(level));
    // No field of the record holds a plate detection sensitivity: the choice would go nowhere.
    f.label->hide();
    f.comboBoxSensitivity->hide();
    m_pLprConfig = new CLPRConfig(this);
    m_pLprConfig->hide();

    AlarmLinkageControls controls;
    f.DetectionComboRows::addTo(&controls);
    controls.labelInterval = f.label_4;
    controls.lineEditInterval = f.lineEditInterval;
    controls.labelSecondInterval = f.label_5;
    controls.labelPeriod = f.label_2;
    controls.toolButtonPeriodSetting = f.toolButtonPeriodSetting;
    f.DetectionSwitches::addTo(&controls);
    // The switch items and the interval, delay and PTZ validators come with the block.
    m_pLinkage = new CAlarmLinkageEditor(this, m_pPeriod, controls);
    m_pLinkage->setSaveOrder(CAlarmLinkageEditor::IntervalFirst);

    f.connectTo(this);
    connect(f.toolButtonPeriodSetting, &QToolButton::clicked, this, &CLPRDetectConfig::onBtnPeriodSetting);
    connect(f.checkBoxEnable, &QCheckBox::stateChanged, this, &CLPRDetectConfig::onEnableCheckStatusChanged);
    connect(f.toolButtonLprSetting, &QToolButton::clicked, this, &CLPRDetectConfig::onBtnLprInfoSetting);
    connect(m_pPeriod, &CAlarmPeriod::getAlarmPeriod, this, &CLPRDetectConfig::onGetAlarmPeriod);
    connect(f.toolButtonOK, &QToolButton::clicked, this, &CLPRDetectConfig::onOK);
    connect(f.toolButtonCancel, &QToolButton::clicked, this, &CLPRDetectConfig::returnToMainPanel);
    connect(f.toolButtonApply, &QToolButton::clicked, this, &CLPRDetectConfig::onApply);

    f.toolButtonLprSetting->setObjectName(QStringLiteral("NormalControlButton"));
    f.toolButtonPeriodSetting->setObjectName(QStringLiteral("NormalControlButton"));
    // The intelligent alarm page's row drives the tab.
    f.toolButtonOK->hide();
    f.toolButtonCancel->hide();
    f.toolButtonApply->hide();
}

CLPRDetectConfig::~CLPRDetectConfig() = default;

void CLPRDetectConfig::buildForm()
{
    Form &f = m_form;
    const DetectionForm form(this);
    const auto label = [&form](const char *name, const char *text) { return form.label(name, text); };
    const auto edit = [&form](const char *name, int width) {
        QLineEdit *e = form.edit(name, width);
        e->setMinimumWidth(width);
        return e;
    };
    const auto setting = [this](const char *name) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(tr("Setting"));
        button->setMinimumSize(80, 25);
        return button;
    };
    resize(849, 635);

    f.checkBoxEnable = new QCheckBox(tr("Enable"), this);
    f.checkBoxEnable->setObjectName(QStringLiteral("checkBoxEnable"));
    f.label = label("label", "Sensitivity");
    f.comboBoxSensitivity = form.combo("comboBoxSensitivity", 0);
    f.label_3 = label("label_3", "Lpr Info");
    f.toolButtonLprSetting = setting("toolButtonLprSetting");
    f.label_2 = label("label_2", "Period");
    f.toolButtonPeriodSetting = setting("toolButtonPeriodSetting");
    f.label_4 = label("label_4", "Interval");
    f.lineEditInterval = edit("lineEditInterval", 80);
    f.label_5 = label("label_5", "Seconds");

    f.build(this, "labelSeconds");
    form.switches(&f, 90);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(15);
    grid->setContentsMargins(40, 40, 20, 20);
    grid->addWidget(f.checkBoxEnable, 0, 0);
    // The plate settings take the place of the sensitivity, which stays hidden.
    grid->addWidget(f.label_3, 1, 0);
    grid->addWidget(f.toolButtonLprSetting, 1, 2);
    grid->addWidget(f.label, 1, 4);
    grid->addWidget(f.comboBoxSensitivity, 1, 5);
    grid->addWidget(f.label_2, 2, 0);
    grid->addWidget(f.toolButtonPeriodSetting, 2, 2);
    grid->addWidget(f.label_4, 3, 0);
    grid->addWidget(f.lineEditInterval, 3, 2);
    grid->addWidget(f.label_5, 3, 3);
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
    // Room for the longest item a list can hold, in the font the skin gives it.
    const auto roomFor = [](QComboBox *box, const QString &longest) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(longest.size());
    };
    int row = 4;
    for (const auto &set : sets) {
        roomFor(set.set->combo(), set.set->itemText(CChannelEnableCombo::MostItems - 1, true));
        grid->addWidget(set.label, row, 0);
        grid->addWidget(set.set->combo(), row, 2);
        grid->addWidget(set.set->checkBox(), row, 3);
        if (set.delay) {
            grid->addWidget(set.delay, row, 4);
            grid->addWidget(set.edit, row, 5);
            grid->addWidget(set.seconds, row, 6);
        }
        ++row;
    }
    grid->addWidget(f.labelPTZLink, 8, 0, 1, 2);
    roomFor(f.comboBoxPTZActivitionChannel, tr("Channel") + QStringLiteral("64-") + tr("Pattern") + QStringLiteral("-255"));
    grid->addWidget(f.comboBoxPTZActivitionChannel, 8, 2);
    grid->addWidget(f.comboBoxPTZActionOpr, 8, 3);
    grid->addWidget(f.lineEditPTZActivitionParam, 8, 4);
    const QList<QList<QWidget *>> switchRows = {
        {f.labelShowMessage, f.comboBoxShowMessage, f.labelSendEmail, f.comboBoxSendEmail, f.labelWriteLog,
         f.comboBoxWriteLog},
        {f.labelBuzzer, f.comboBoxBuzzer, f.labelFTP, f.comboBoxFTP, f.labelPMS, f.comboBoxPhoneReport},
    };
    for (int r = 0; r < switchRows.size(); ++r) {
        auto *line = new QHBoxLayout;
        line->setObjectName(r == 0 ? QStringLiteral("horizontalLayout_2") : QStringLiteral("horizontalLayout_3"));
        line->setSpacing(6);
        for (QWidget *widget : switchRows[r])
            line->addWidget(widget);
        line->addStretch();
        grid->addLayout(line, 9 + r, 0, 1, 7);
    }
    grid->setRowStretch(11, 1);
    grid->setColumnStretch(7, 1);
    auto *buttonGrid = new QGridLayout;
    buttonGrid->setObjectName(QStringLiteral("gridLayout"));
    const ConfigButtonRow buttons = ConfigButtonRow::add(this, buttonGrid, 0);
    f.toolButtonApply = buttons.apply;
    f.toolButtonOK = buttons.ok;
    f.toolButtonCancel = buttons.cancel;
    grid->addLayout(buttonGrid, 12, 0, 1, 8);
}

Tulmo_PlateCheckEntry *CLPRDetectConfig::entry() const
{
    return reinterpret_cast<Tulmo_PlateCheckEntry *>(m_pConfig->plateCheck);
}

tagTulmo_AlarmLinkage *CLPRDetectConfig::linkage() const
{
    return CAlarmLinkageEditor::linkageAt(recordBuffer(), Tulmo_PlateLinkageOffset);
}

void CLPRDetectConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_form.toolButtonCancel);
    // The schedule editor and the plate dialog are windows of their own, not controls of the
    // form: a disabled one could not be closed.
    m_pPeriod->setEnabled(true);
    m_pLprConfig->setEnabled(true);
}

void CLPRDetectConfig::onEnableCheckStatusChanged(int state)
{
    const Form &f = m_form;
    DetectionForm::keepingEnabled({f.checkBoxEnable, f.toolButtonCancel, f.toolButtonOK, f.toolButtonApply},
                                  [&] { enableFormControls(state == Qt::Checked, f.toolButtonCancel); });
    m_pPeriod->setEnabled(true);
    m_pLprConfig->setEnabled(true);
}

void CLPRDetectConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    Tulmo_PlateCheckEntry &e = *entry();
    const bool enabled = (e.enable & 1) != 0;
    onEnableAllControl(nResult != 0);
    onEnableCheckStatusChanged(enabled ? Qt::Checked : Qt::Unchecked);
    m_form.checkBoxEnable->setChecked(enabled);

    const DetectionLinkageHead head = DetectionLinkageHead::read(recordBuffer());
    AlarmLinkageAbility ability = head.ability;
    ability.buzzer = true;
    ability.showMessage = _commonInfo.nDeviceType != 2;
    m_pLinkage->setLinkage(linkage(), head.channels, head.alarmOutputs, ability);
    m_pLprConfig->initPlateInfo(&e.plateDetect, QString());
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CLPRDetectConfig::onSaveConfig()
{
    Tulmo_PlateCheckEntry &e = *entry();
    e.enable = m_form.checkBoxEnable->isChecked() ? 1 : 0;
    if (!m_pLinkage->saveLinkage(linkage()))
        return;
    m_pLprConfig->getPlateInfo(&e.plateDetect);
    CConfigPageBase::onSaveConfig();
}

void CLPRDetectConfig::onApply()
{
    onSaveConfig();
}

void CLPRDetectConfig::onOK()
{
    onApply();
    emit returnToMainPanel();
}

void CLPRDetectConfig::onBtnLprInfoSetting()
{
    emit catchPicture();
}

void CLPRDetectConfig::onUpdateCapturePic(QString path)
{
    // Every snapshot reaches both picture tabs: only the one on show, with no dialog open,
    // takes it.
    if (!isVisible() || m_pLprConfig->isVisible())
        return;
    m_pLprConfig->initPlateInfo(&entry()->plateDetect, path);
    m_pLprConfig->exec();
}

void CLPRDetectConfig::onBtnPeriodSetting()
{
    m_pLinkage->editSchedule(linkage());
}

void CLPRDetectConfig::onGetAlarmPeriod()
{
    m_pLinkage->storeSchedule(linkage());
}

void CLPRDetectConfig::onRecordChannelSelected(int index)
{
    m_form.recordSet->onChannelSelected(index);
}

void CLPRDetectConfig::onAlarmOutChannelSelected(int index)
{
    m_form.alarmOutSet->onChannelSelected(index);
}

void CLPRDetectConfig::onSnapshotChannelSelected(int index)
{
    m_form.snapshotSet->onChannelSelected(index);
}

void CLPRDetectConfig::onTourChannelSelected(int index)
{
    m_form.tourSet->onChannelSelected(index);
}

void CLPRDetectConfig::onRecordEnableStatusChanged(int state)
{
    m_form.recordSet->onEnableStatusChanged(state);
}

void CLPRDetectConfig::onAlarmOutEnableStatusChanged(int state)
{
    m_form.alarmOutSet->onEnableStatusChanged(state);
}

void CLPRDetectConfig::onSnapshotEnableStatusChanged(int state)
{
    m_form.snapshotSet->onEnableStatusChanged(state);
}

void CLPRDetectConfig::onTourEnableStatusChanged(int state)
{
    m_form.tourSet->onEnableStatusChanged(state);
}

void CLPRDetectConfig::onPTZActivitionChannelSelected(int index)
{
    m_pLinkage->ptz()->onPTZActivitionChannelSelected(index);
}

void CLPRDetectConfig::onPTZActiveOprSelected(int action)
{
    m_pLinkage->ptz()->onPTZActiveOprSelected(action);
}

void CLPRDetectConfig::onPTZActivitionParamEdit(const QString &text)
{
    m_pLinkage->ptz()->onPTZActivitionParamEdit(text);
}
