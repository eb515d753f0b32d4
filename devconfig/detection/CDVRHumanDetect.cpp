/*
 * Edits one channel's human detection entry: its switch, sensitivity, wandering time and interval,
 * plus a schedule and alarm linkage that CAlarmLinkageEditor handles on the same form. A matching
 * reply in onUpdateConfig() sets m_nChannel and fills the controls; entry() then uses that index
 * for saving and for the schedule slots. onSaveConfig() writes the page's own fields, lets the
 * linkage editor add its part and calls the base only if that succeeds. For a channel without an
 * entry, showEvent() hides the settings and resets m_nChannel, so the slots find no entry to
 * change.
 */
#include "CDVRHumanDetect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/alarms/CCheckGroupWidget.h"
#include "devconfig/alarms/CPTZActivationEditor.h"
#include "widgets/CNumberSpinBox.h"
#include "widgets/FancyMessageBox.h"

namespace {

// Ordered by stored level, which counts from 1: index 0 is level 1. QT_TRANSLATE_NOOP only marks
// the texts for translation; the constructor translates them with tr() when it fills the combo.
const char *const kLevels[] = {QT_TRANSLATE_NOOP("CDVRHumanDetect", "Lowest"),
                               QT_TRANSLATE_NOOP("CDVRHumanDetect", "Lower"),
                               QT_TRANSLATE_NOOP("CDVRHumanDetect", "Middle"),
                               QT_TRANSLATE_NOOP("CDVRHumanDetect", "Higher"),
                               QT_TRANSLATE_NOOP("CDVRHumanDetect", "Very High"),
                               QT_TRANSLATE_NOOP("CDVRHumanDetect", "Highest")};

// Lays the widgets out from the left, with a stretch at the end taking the spare width. The layout
// is made without a parent and gets its owner when the caller adds it to the grid.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets, int spacing = 10)
{
    auto *layout = new QHBoxLayout;
    layout->setSpacing(spacing);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return layout;
}

} // namespace

// The order matters: buildForm() creates the controls that everything below points to, the period
// window must exist before the linkage editor receives it, and the editor must exist before the
// signals are connected.
CDVRHumanDetect::CDVRHumanDetect(QWidget *parent)
    : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CDVRHumanDetect"));
    setWindowTitle(tr("CDVRHumanDetect"));
    buildForm();
    m_pPeriod = new CAlarmPeriod(this);
    // Hands init() the address of m_pRecord and the record's size; entry() and onUpdateConfig()
    // work through that pointer.
    init(Type, reinterpret_cast<void **>(&m_pRecord), int(sizeof(HUMAN_MOTION_DETECT_CONFIG)));
    const Form &f = m_form;
    for (const char *level : kLevels)
        f.comboBoxSensitivity->addItem(tr(level));
    // The spin box carries its own range, so it is registered without limits, while the interval
    // is a plain line edit and has to pass 0 and MostInterval.
    f.spinBoxWanderingTime->setRange(LeastWandering, MostWandering);
    numberFields().add(f.spinBoxWanderingTime, f.label_3->text());

    // Gathers the controls that the linkage editor fills in setLinkage() and reads in
    // saveLinkage(). The set has to be complete before the editor is constructed with it.
    AlarmLinkageControls controls;
    controls.labelAlarmOut = f.labelAlarmOut;
    controls.alarmOutFrame = f.alarmOutFrame;
    controls.labelDelayAlarmOut = f.labelDelayAlarmOut;
    controls.lineEditAlarmOutDelay = f.lineEditAlarmOutDelay;
    controls.labelSecondAlarmOut = f.labelSecondsAlarmOut;
    controls.labelRecord = f.labelRecord;
    controls.recordFrame = f.recordFrame;
    controls.labelDelayRecord = f.labelDelayRecord;
    controls.lineEditRecordDelay = f.lineEditRecordDelay;
    controls.labelSecondRecord = f.labelSecondsRecord;
    controls.labelSnapshot = f.labelSnapshot;
    controls.snapFrame = f.snapFrame;
    controls.labelTour = f.labelTour;
    controls.tourFrame = f.tourFrame;
    controls.labelPTZLink = f.labelPTZLink;
    controls.comboBoxPTZActivitionChannel = f.comboBoxPTZActivitionChannel;
    controls.comboBoxPTZActionOpr = f.comboBoxPTZActionOpr;
    controls.lineEditPTZActivitionParam = f.lineEditPTZActivitionParam;
    controls.labelPeriod = f.label_2;
    controls.toolButtonPeriodSetting = f.toolButtonPeriodSetting;
    f.addTo(&controls);
    controls.alarmSound = {f.labelAlarmSound, f.comboBoxAlarmSound};
    controls.checkBoxAlarmLights = f.checkBoxAlarmLights;
    m_pLinkage = new CAlarmLinkageEditor(this, m_pPeriod, controls);
    // The interval is the page's own field.
    m_pLinkage->setSaveOrder(CAlarmLinkageEditor::DetectionOrder);
    numberFields().add(f.lineEditInterval, f.label_4->text(), 0, CAlarmLinkageEditor::MostInterval);

    // The list mixes a QToolButton with QPushButtons, so each is cast to QWidget to give the list
    // one type. The shared name replaces the names set in buildForm().
    for (QWidget *button : {static_cast<QWidget *>(f.toolButtonPeriodSetting), static_cast<QWidget *>(f.btnApply),
                            static_cast<QWidget *>(f.btnOK), static_cast<QWidget *>(f.btnCancel)})
        button->setObjectName(QStringLiteral("NormalControlButton"));

    // The PTZ slots go through m_pLinkage without a null test, so they are connected only after
    // the editor exists.
    connect(f.comboBoxPTZActionOpr, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDVRHumanDetect::onPTZActiveOprSelected);
    connect(f.comboBoxPTZActivitionChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDVRHumanDetect::onPTZActivitionChannelSelected);
    // textEdited fires only when the user types, so text set by code does not come back through
    // the slot.
    connect(f.lineEditPTZActivitionParam, &QLineEdit::textEdited, this, &CDVRHumanDetect::onPTZActivitionParamEdit);
    connect(f.toolButtonPeriodSetting, &QToolButton::clicked, this, &CDVRHumanDetect::onBtnPeriodSetting);
    connect(f.checkBoxEnable, &QCheckBox::stateChanged, this, &CDVRHumanDetect::onEnableCheckStatusChanged);
    // Enable greys every other control of the page.
    numberFields().reachedBy(f.checkBoxEnable, {this});
    // The second half of editing a schedule: onBtnPeriodSetting() starts it, and this signal
    // brings the result to onGetAlarmPeriod().
    connect(m_pPeriod, &CAlarmPeriod::getAlarmPeriod, this, &CDVRHumanDetect::onGetAlarmPeriod);
    connect(f.btnOK, &QPushButton::clicked, this, &CDVRHumanDetect::onOK);
    connect(f.btnCancel, &QPushButton::clicked, this, &CDVRHumanDetect::returnToMainPanel);
    connect(f.btnApply, &QPushButton::clicked, this, &CDVRHumanDetect::onApply);
}

CDVRHumanDetect::~CDVRHumanDetect() = default;

// Creates the widgets and lays them out without touching the record, which is why it can run
// before init().
void CDVRHumanDetect::buildForm()
{
    Form &f = m_form;
    const DetectionForm form(this);
    const auto label = [&form](const char *name, const char *text) { return form.label(name, text); };
    const auto edit = [&form](const char *name, int width) { return form.edit(name, width); };
    const auto button = [this](const char *name, const char *text) {
        auto *b = new QPushButton(tr(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(80, 30);
        return b;
    };

    f.labelNotice = label("labelNotice", "");
    f.labelNotice->setWordWrap(true);
    // Starts hidden; showNoEntry() is what shows it, and showEvent() hides it again once a channel
    // with an entry is bound.
    f.labelNotice->hide();
    f.checkBoxEnable = form.checkBox("checkBoxEnable", "Enable");
    f.labelSensitive = label("labelSensitive", "Sensitivity");
    f.comboBoxSensitivity = form.combo("comboBoxSensitivity", 130);
    f.checkBoxAlarmLights = form.checkBox("checkBoxAlarmLights", "AlarmLights");
    f.label_2 = label("label_2", "Period");
    f.toolButtonPeriodSetting = new QToolButton(this);
    f.toolButtonPeriodSetting->setText(tr("Setting"));
    f.toolButtonPeriodSetting->setMinimumSize(80, 25);
    f.label_3 = label("label_3", "Wanderingtime");
    f.label_3->setMinimumWidth(100);
    f.spinBoxWanderingTime = new CNumberSpinBox(this);
    f.spinBoxWanderingTime->setObjectName(QStringLiteral("spinBoxWanderingTime"));
    f.spinBoxWanderingTime->setButtonSymbols(QAbstractSpinBox::NoButtons);
    f.spinBoxWanderingTime->setMinimumWidth(130);
    f.label_7 = label("label_7", "Seconds");
    f.label_4 = label("label_4", "Interval");
    f.lineEditInterval = edit("lineEditInterval", 130);
    f.label_5 = label("label_5", "Seconds");
    f.labelAlarmOut = label("labelAlarmOut", "AlarmOut");
    f.alarmOutFrame = form.checkGroup("alarmOutFrame");
    f.labelDelayAlarmOut = label("labelDelayAlarmOut", "Delay");
    f.lineEditAlarmOutDelay = edit("lineEditAlarmOutDelay", 130);
    f.labelSecondsAlarmOut = label("labelSecondsAlarmOut", "Seconds");
    f.labelRecord = label("labelRecord", "Record");
    f.recordFrame = form.checkGroup("recordFrame");
    f.labelDelayRecord = label("labelDelayRecord", "Delay");
    f.lineEditRecordDelay = edit("lineEditRecordDelay", 130);
    f.labelSecondsRecord = label("labelSecondsRecord", "Seconds");
    f.labelSnapshot = label("labelSnapshot", "Snapshot");
    f.snapFrame = form.checkGroup("snapFrame");
    f.labelTour = label("labelTour", "Tour");
    f.tourFrame = form.checkGroup("tourFrame");
    for (CCheckGroupWidget *g : {f.recordFrame, f.snapFrame, f.tourFrame})
        g->setMinimumWidth(640);
    // The delay follows the outputs rather than the far edge.
    f.alarmOutFrame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    f.labelPTZLink = label("labelPTZLink", "PTZ Activation");
    f.comboBoxPTZActivitionChannel = form.combo("comboBoxPTZActivitionChannel", 170);
    f.comboBoxPTZActionOpr = form.combo("comboBoxPTZActionOpr", 80);
    f.lineEditPTZActivitionParam = edit("lineEditPTZActivitionParam", 80);
    // Has to come before switches(), which is given the label created here.
    form.switchPair(&f.labelAlarmSound, &f.comboBoxAlarmSound, "labelAlarmSound", "comboBoxAlarmSound", "Alarm Sound");
    form.switches(&f, 90, {f.labelAlarmSound});
    f.btnApply = button("btnApply", "Apply");
    f.btnOK = button("btnOK", "OK");
    f.btnCancel = button("btnCancel", "Cancel");

    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(20);
    outer->setContentsMargins(20, 20, 20, 20);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(20);
    outer->addLayout(grid);
    grid->addWidget(f.checkBoxEnable, 0, 0);
    grid->addWidget(f.labelNotice, 0, 1);
    grid->addWidget(f.labelSensitive, 1, 0);
    grid->addLayout(row({f.comboBoxSensitivity, f.checkBoxAlarmLights}, 40), 1, 1);
    grid->addWidget(f.label_2, 2, 0);
    grid->addLayout(row({f.toolButtonPeriodSetting}), 2, 1);
    grid->addWidget(f.label_3, 3, 0);
    grid->addLayout(row({f.spinBoxWanderingTime, f.label_7}), 3, 1);
    grid->addWidget(f.label_4, 4, 0);
    grid->addLayout(row({f.lineEditInterval, f.label_5}), 4, 1);
    grid->addWidget(f.labelAlarmOut, 5, 0);
    grid->addLayout(row({f.alarmOutFrame, f.labelDelayAlarmOut, f.lineEditAlarmOutDelay, f.labelSecondsAlarmOut}), 5,
                    1);
    grid->addWidget(f.labelRecord, 6, 0);
    grid->addLayout(row({f.recordFrame}), 6, 1);
    grid->addWidget(f.labelDelayRecord, 7, 0);
    grid->addLayout(row({f.lineEditRecordDelay, f.labelSecondsRecord}), 7, 1);
    grid->addWidget(f.labelSnapshot, 8, 0);
    grid->addLayout(row({f.snapFrame}), 8, 1);
    grid->addWidget(f.labelTour, 9, 0);
    grid->addLayout(row({f.tourFrame}), 9, 1);
    grid->addWidget(f.labelPTZLink, 10, 0);
    grid->addLayout(row({f.comboBoxPTZActivitionChannel, f.comboBoxPTZActionOpr, f.lineEditPTZActivitionParam}), 10,
                    1);
    // The two rows of switches span both grid columns, so their labels do not line up with the
    // label column above.
    grid->addLayout(row({f.labelShowMessage, f.comboBoxShowMessage, f.labelSendEmail, f.comboBoxSendEmail,
                         f.labelWriteLog, f.comboBoxWriteLog}),
                    11, 0, 1, 2);
    grid->addLayout(row({f.labelBuzzer, f.comboBoxBuzzer, f.labelFTP, f.comboBoxFTP, f.labelPMS, f.comboBoxPhoneReport,
                         f.labelAlarmSound, f.comboBoxAlarmSound}),
                    12, 0, 1, 2);
    // Row 13 is empty and takes all spare height, which keeps the buttons at the bottom of the
    // page.
    grid->setRowStretch(13, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    buttons->addWidget(f.btnApply);
    buttons->addWidget(f.btnOK);
    buttons->addWidget(f.btnCancel);
    grid->addLayout(buttons, 14, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

// Uses m_nChannel, the channel the controls were filled from, and not the current binding, so an
// edit goes back to the entry it was read from. Returns null for an index outside 0..Entries-1,
// and callers must expect that.
Tulmo_HumanDetectEntry *CDVRHumanDetect::entry() const
{
    if (m_nChannel < 0 || m_nChannel >= Entries)
        return nullptr;
    return reinterpret_cast<Tulmo_HumanDetectEntry *>(m_pRecord->channels[m_nChannel]);
}

// Reports twice: the label stays on the page, and the message box also answers a save attempt that
// could otherwise seem to have worked.
void CDVRHumanDetect::showNoEntry()
{
    const QString text = tr("Human detection is set for channels 1 to %1 only; this channel has none").arg(Entries);
    m_form.labelNotice->setText(text);
    m_form.labelNotice->show();
    FancyMessageBox::showMessage(text);
}

void CDVRHumanDetect::showEvent(QShowEvent *event)
{
    if (channelHasEntry(_commonInfo.nChannel)) {
        m_form.labelNotice->hide();
        // Shows only what this method hid earlier. Widgets hidden for another reason, such as a
        // sensitivity combo the device does not support, stay hidden.
        for (QWidget *widget : m_hiddenSettings)
            widget->show();
        m_hiddenSettings.clear();
        CConfigPageBase::showEvent(event);
        // A page left off by a channel without entry covers itself while it reads.
        emit showLoading();
        return;
    }
    // The record has no entry for the channel: nothing is asked for, and the page stays off
    // without the loading overlay.
    CLoadingWidget::showEvent(event);
    // Makes entry() return null, so the schedule slots cannot change the entry of the channel
    // shown before.
    m_nChannel = -1;
    // What another binding left in the controls is no setting of this channel: only the notice
    // and Cancel remain.
    const QList<QWidget *> remain{m_form.labelNotice, m_form.btnCancel, overlay(), pictureLabel(), upgradeLabel(),
                                  progressBar(), m_pPeriod};
    // Direct children are enough, because hiding a widget hides whatever it contains.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // isHidden() tells whether the widget itself was hidden, whereas isVisible() also depends
        // on its parents. Skipping hidden ones also keeps a second show without an entry from
        // listing a widget twice.
        if (!remain.contains(child) && !child->isHidden()) {
            child->hide();
            m_hiddenSettings << child;
        }
    }
    // The page itself must be enabled first, or Cancel would stay dead inside a disabled parent.
    setEnabled(true);
    emit hideLoading();
    onEnableAllControl(false);
    // Follows onEnableAllControl(false) so that the notice is not left grey with the rest of the
    // form.
    m_form.labelNotice->setEnabled(true);
    showNoEntry();
}

void CDVRHumanDetect::onEnableAllControl(bool enabled)
{
    enableFormControls(enabled, m_form.btnCancel);
    // The schedule editor is a window of its own, not a control of the form.
    m_pPeriod->setEnabled(true);
}

// Runs when the operator changes the box and is also called by onUpdateConfig(). Enable and the
// three buttons go through keepingEnabled(), because switching detection off must still leave a
// way to apply that change or switch it on again.
void CDVRHumanDetect::onEnableCheckStatusChanged(int state)
{
    const Form &f = m_form;
    DetectionForm::keepingEnabled({f.checkBoxEnable, f.btnOK, f.btnCancel, f.btnApply},
                                  [&] { enableFormControls(state == Qt::Checked, f.btnCancel); });
    // Needed here as well, since enableFormControls() was called directly and not through
    // onEnableAllControl().
    m_pPeriod->setEnabled(true);
}

void CDVRHumanDetect::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    // Replies for another type, device or channel are dropped. The channelHasEntry() test also
    // protects the code below, which dereferences entry() without a null test.
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel
        || !channelHasEntry(nChannel))
        return;
    // A negative channel that passes the test above works on entry 0: -1 becomes 0, while 5 stays
    // 5.
    m_nChannel = nChannel < 0 ? 0 : nChannel;
    const Form &f = m_form;
    Tulmo_HumanDetectEntry &e = *entry();
    // Only bit 0 counts as the switch: a stored 3 reads as on, a stored 2 as off.
    const bool enabled = (e.enable & 1) != 0;
    onEnableAllControl(nResult != 0);
    // Called directly because setChecked() below emits nothing if the box already has that state.
    // It follows onEnableAllControl(), which sets the button states from the result.
    onEnableCheckStatusChanged(enabled ? Qt::Checked : Qt::Unchecked);
    // Channel count, alarm outputs and abilities are read from the start of the record and not
    // from the channel's entry.
    const DetectionLinkageHead head = DetectionLinkageHead::read(reinterpret_cast<const char *>(m_pRecord));

    f.checkBoxEnable->setChecked(enabled);
    const bool sensitivity = _commonInfo.ability(Tulmo_Ability_HumanSensitivity);
    // Hiding affects only the display: the combo is still loaded below, so a save returns the same
    // level on a device without this ability.
    f.labelSensitive->setVisible(sensitivity);
    f.comboBoxSensitivity->setVisible(sensitivity);
    f.spinBoxWanderingTime->setValue(e.wanderingTime);
    // A level the list does not hold selects nothing and goes back as it came.
    f.comboBoxSensitivity->setCurrentIndex(e.sensitivity >= 1 && e.sensitivity <= Levels ? e.sensitivity - 1 : -1);
    f.lineEditInterval->setText(QString::number(e.linkage.interval));

    // Works on a copy of the abilities from the record and replaces some with what the device
    // itself reports. The buzzer is inverted, because the device reports the lack of one.
    AlarmLinkageAbility ability = head.ability;
    ability.buzzer = !_commonInfo.ability(Tulmo_Ability_NoBuzzer);
    ability.alarmSound = _commonInfo.ability(Tulmo_Ability_AlarmSound);
    // A camera shows the switch only with its alarm lights, and under their name.
    if (_commonInfo.nDeviceType == 2) {
        ability.showMessage = _commonInfo.ability(Tulmo_Ability_AlarmLights);
        f.labelShowMessage->setText(tr("Alarm Lights"));
    } else {
        // Sets both values back explicitly, since the same page can be bound to another device
        // later and would otherwise keep the camera's label.
        ability.showMessage = true;
        f.labelShowMessage->setText(tr("Show Message"));
    }
    // The editor gets the address of the linkage inside the record entry, the same block that
    // saveLinkage() later writes.
    m_pLinkage->setLinkage(&e.linkage, head.channels, head.alarmOutputs, ability);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

// Copies the controls into the entry and then calls the base. The first test looks at the current
// binding and tells the operator; the second covers the case where no channel has been loaded into
// m_nChannel.
void CDVRHumanDetect::onSaveConfig()
{
    if (!channelHasEntry(_commonInfo.nChannel)) {
        showNoEntry();
        return;
    }
    Tulmo_HumanDetectEntry *e = entry();
    if (!e)
        return;
    const Form &f = m_form;
    e->enable = f.checkBoxEnable->isChecked() ? 1 : 0;
    // Turns the list index back into the stored level: index 3, "Higher", is saved as 4. With no
    // selection the stored level is left alone.
    if (f.comboBoxSensitivity->currentIndex() >= 0)
        e->sensitivity = f.comboBoxSensitivity->currentIndex() + 1;
    // toInt() gives 0 for empty or non-numeric text.
    e->linkage.interval = f.lineEditInterval->text().toInt();
    e->wanderingTime = f.spinBoxWanderingTime->value();
    // When the linkage editor refuses, the base save is not reached.
    if (!m_pLinkage->saveLinkage(&e->linkage))
        return;
    CConfigPageBase::onSaveConfig();
}

void CDVRHumanDetect::onApply()
{
    onSaveConfig();
}

void CDVRHumanDetect::onOK()
{
    // Leaving is passed as a second callback, so leaveOnceSaved() decides when the return signal
    // is sent.
    leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}

void CDVRHumanDetect::onBtnPeriodSetting()
{
    // Without an entry the button does nothing, because the schedule needs a linkage block to work
    // on.
    if (Tulmo_HumanDetectEntry *e = entry())
        m_pLinkage->editSchedule(&e->linkage);
}

void CDVRHumanDetect::onGetAlarmPeriod()
{
    // Puts the edited schedule into the record in memory only; onSaveConfig() has to run before it
    // goes any further.
    if (Tulmo_HumanDetectEntry *e = entry())
        m_pLinkage->storeSchedule(&e->linkage);
}

// This slot and the two below only forward to the PTZ editor inside the linkage editor, which is
// why the page keeps no PTZ state here.
void CDVRHumanDetect::onPTZActivitionChannelSelected(int index)
{
    m_pLinkage->ptz()->onPTZActivitionChannelSelected(index);
}

void CDVRHumanDetect::onPTZActiveOprSelected(int action)
{
    m_pLinkage->ptz()->onPTZActiveOprSelected(action);
}

void CDVRHumanDetect::onPTZActivitionParamEdit(const QString &text)
{
    m_pLinkage->ptz()->onPTZActivitionParamEdit(text);
}
