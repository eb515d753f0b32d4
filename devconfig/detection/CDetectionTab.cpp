#include "CDetectionTab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/alarms/CPTZActivationEditor.h"

CDetectionTab::CDetectionTab(QWidget *parent, int linkageOffset, Greying greying)
    : CConfigPageBase(parent)
    , m_linkageOffset(linkageOffset)
    , m_greying(greying)
{
}

void CDetectionTab::setUpLinkage(const DetectionTabForm &form, AlarmLinkageControls controls,
                                 QToolButton *periodButton, CAlarmLinkageEditor::SaveOrder order)
{
    m_tabForm = &form;
    keepEnabled(m_pPeriod);
    form.DetectionComboRows::addTo(&controls);
    form.DetectionSwitches::addTo(&controls);
    // The switch items and the interval, delay and PTZ validators come with the block.
    m_pLinkage = new CAlarmLinkageEditor(this, m_pPeriod, controls);
    m_pLinkage->setSaveOrder(order);

    form.connectTo(this);
    connect(form.checkBoxEnable, &QCheckBox::stateChanged, this, &CDetectionTab::onEnableCheckStatusChanged);
    // Enable greys every other control of the page.
    numberFields().reachedBy(form.checkBoxEnable, {this});
    connect(periodButton, &QToolButton::clicked, this, &CDetectionTab::onBtnPeriodSetting);
    connect(m_pPeriod, &CAlarmPeriod::getAlarmPeriod, this, &CDetectionTab::onGetAlarmPeriod);
    connect(form.toolButtonOK, &QToolButton::clicked, this, &CDetectionTab::onOK);
    connect(form.toolButtonApply, &QToolButton::clicked, this, &CDetectionTab::onApply);
    connect(form.toolButtonCancel, &QToolButton::clicked, this, &CDetectionTab::returnToMainPanel);

    periodButton->setObjectName(QStringLiteral("NormalControlButton"));
    form.toolButtonOK->hide();
    form.toolButtonCancel->hide();
    form.toolButtonApply->hide();
}

tagTulmo_AlarmLinkage *CDetectionTab::linkage() const
{
    return CAlarmLinkageEditor::linkageAt(recordBuffer(), m_linkageOffset);
}

void CDetectionTab::keepWindowsEnabled()
{
    for (QWidget *window : m_windows)
        window->setEnabled(true);
}

void CDetectionTab::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_greying == KeepButtons ? m_tabForm->toolButtonCancel : nullptr);
    keepWindowsEnabled();
}

void CDetectionTab::onEnableCheckStatusChanged(int state)
{
    const DetectionTabForm &f = *m_tabForm;
    const bool on = state == Qt::Checked;
    if (m_greying == KeepButtons)
        DetectionForm::keepingEnabled({f.checkBoxEnable, f.toolButtonCancel, f.toolButtonOK, f.toolButtonApply},
                                      [&] { enableFormControls(on, f.toolButtonCancel); });
    else
        enableFormControls(on, f.checkBoxEnable);
    keepWindowsEnabled();
}

void CDetectionTab::showRecord(bool enabled, int nResult, bool buzzer)
{
    onEnableAllControl(nResult != 0);
    onEnableCheckStatusChanged(enabled ? Qt::Checked : Qt::Unchecked);
    m_tabForm->checkBoxEnable->setChecked(enabled);

    const DetectionLinkageHead head = DetectionLinkageHead::read(recordBuffer());
    AlarmLinkageAbility ability = head.ability;
    ability.buzzer = buzzer;
    ability.showMessage = _commonInfo.nDeviceType != 2;
    m_pLinkage->setLinkage(linkage(), head.channels, head.alarmOutputs, ability);
}

void CDetectionTab::onApply()
{
    onSaveConfig();
}

void CDetectionTab::onOK()
{
    leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}

void CDetectionTab::onBtnPeriodSetting()
{
    m_pLinkage->editSchedule(linkage());
}

void CDetectionTab::onGetAlarmPeriod()
{
    m_pLinkage->storeSchedule(linkage());
}

void CDetectionTab::onAlarmOutChannelSelected(int index)
{
    m_tabForm->alarmOutSet->onChannelSelected(index);
}

void CDetectionTab::onRecordChannelSelected(int index)
{
    m_tabForm->recordSet->onChannelSelected(index);
}

void CDetectionTab::onSnapshotChannelSelected(int index)
{
    m_tabForm->snapshotSet->onChannelSelected(index);
}

void CDetectionTab::onTourChannelSelected(int index)
{
    m_tabForm->tourSet->onChannelSelected(index);
}

void CDetectionTab::onAlarmOutEnableStatusChanged(int state)
{
    m_tabForm->alarmOutSet->onEnableStatusChanged(state);
}

void CDetectionTab::onRecordEnableStatusChanged(int state)
{
    m_tabForm->recordSet->onEnableStatusChanged(state);
}

void CDetectionTab::onSnapshotEnableStatusChanged(int state)
{
    m_tabForm->snapshotSet->onEnableStatusChanged(state);
}

void CDetectionTab::onTourEnableStatusChanged(int state)
{
    m_tabForm->tourSet->onEnableStatusChanged(state);
}

void CDetectionTab::onPTZActivitionChannelSelected(int index)
{
    m_pLinkage->ptz()->onPTZActivitionChannelSelected(index);
}

void CDetectionTab::onPTZActiveOprSelected(int action)
{
    m_pLinkage->ptz()->onPTZActiveOprSelected(action);
}

void CDetectionTab::onPTZActivitionParamEdit(const QString &text)
{
    m_pLinkage->ptz()->onPTZActivitionParamEdit(text);
}

namespace {

const char *const kSensitivities[] = {"Lowest", "Lower", "Middle", "Higher", "Very High", "Highest"};

} // namespace

void PictureTabForm::buildSensitivity(const DetectionForm &form, int width)
{
    label = form.label("label", "Sensitivity");
    comboBoxSensitivity = form.combo("comboBoxSensitivity", width);
}

void PictureTabForm::buildPeriodAndInterval(const DetectionForm &form, bool fixed)
{
    label_2 = form.label("label_2", "Period");
    toolButtonPeriodSetting = form.settingButton("toolButtonPeriodSetting", fixed);
    label_4 = form.label("label_4", "Interval");
    lineEditInterval = form.sizedEdit("lineEditInterval", 80);
    label_5 = form.label("label_5", "Seconds");
}

void CPictureDetectionTab::setUpPictureTab(const PictureTabForm &form, QToolButton *pictureButton)
{
    const char *context = metaObject()->className();
    for (const char *level : kSensitivities)
        form.comboBoxSensitivity->addItem(QCoreApplication::translate(context, level));
    // No field of the record holds a sensitivity: the selector would drive nothing.
    form.label->hide();
    form.comboBoxSensitivity->hide();

    AlarmLinkageControls controls;
    controls.labelInterval = form.label_4;
    controls.lineEditInterval = form.lineEditInterval;
    controls.labelSecondInterval = form.label_5;
    controls.labelPeriod = form.label_2;
    controls.toolButtonPeriodSetting = form.toolButtonPeriodSetting;
    setUpLinkage(form, controls, form.toolButtonPeriodSetting, CAlarmLinkageEditor::IntervalFirst);
    connect(pictureButton, &QToolButton::clicked, this, &CPictureDetectionTab::onBtnLprInfoSetting);
    pictureButton->setObjectName(QStringLiteral("NormalControlButton"));
}

void CPictureDetectionTab::onBtnLprInfoSetting()
{
    emit catchPicture();
}
