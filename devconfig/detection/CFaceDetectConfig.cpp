#include "CFaceDetectConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "CChannelEnableCombo.h"
#include "CFaceDetectSelectAreaConfig.h"
#include "devconfig/ConfigButtonRow.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/alarms/CPTZActivationEditor.h"

namespace {

const char *const kSensitivities[] = {QT_TRANSLATE_NOOP("CFaceDetectConfig", "Lowest"),
                                      QT_TRANSLATE_NOOP("CFaceDetectConfig", "Lower"),
                                      QT_TRANSLATE_NOOP("CFaceDetectConfig", "Middle"),
                                      QT_TRANSLATE_NOOP("CFaceDetectConfig", "Higher"),
                                      QT_TRANSLATE_NOOP("CFaceDetectConfig", "Very High"),
                                      QT_TRANSLATE_NOOP("CFaceDetectConfig", "Highest")};

} // namespace

CFaceDetectConfig::CFaceDetectConfig(QWidget *parent)
    : CConfigPageBase(parent)
{
    // The face detection page carries the same name; the style sheet styles both alike.
    setObjectName(QStringLiteral("DeviceConfigWidget_CFaceDetectConfig"));
    buildForm();
    const Form &f = m_form;
    m_pPeriod = new CAlarmPeriod(this);
    init(Type, reinterpret_cast<void **>(&m_pConfig), int(sizeof(FACE_CHECK_ALARM_CONFIG_INFO)));
    for (const char *level : kSensitivities)
        f.comboBoxSensitivity->addItem(tr(level));
    // No field of the record holds a sensitivity: the selector would drive nothing.
    f.label->hide();
    f.comboBoxSensitivity->hide();
    m_pArea = new CFaceDetectSelectAreaConfig(this);
    m_pArea->hide();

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

    connect(f.checkBoxEnable, &QCheckBox::stateChanged, this, &CFaceDetectConfig::onEnableCheckStatusChanged);
    connect(f.toolButtonDetectAreaSetting, &QToolButton::clicked, this, &CFaceDetectConfig::onBtnLprInfoSetting);
    connect(f.toolButtonPeriodSetting, &QToolButton::clicked, this, &CFaceDetectConfig::onBtnPeriodSetting);
    connect(m_pPeriod, &CAlarmPeriod::getAlarmPeriod, this, &CFaceDetectConfig::onGetAlarmPeriod);
    f.connectTo(this);
    connect(f.toolButtonOK, &QToolButton::clicked, this, &CFaceDetectConfig::onOK);
    connect(f.toolButtonApply, &QToolButton::clicked, this, &CFaceDetectConfig::onApply);
    connect(f.toolButtonCancel, &QToolButton::clicked, this, &CFaceDetectConfig::returnToMainPanel);

    f.toolButtonDetectAreaSetting->setObjectName(QStringLiteral("NormalControlButton"));
    f.toolButtonPeriodSetting->setObjectName(QStringLiteral("NormalControlButton"));
    // The intelligent alarm page's row drives the tab.
    f.toolButtonOK->hide();
    f.toolButtonCancel->hide();
    f.toolButtonApply->hide();
}

CFaceDetectConfig::~CFaceDetectConfig() = default;

void CFaceDetectConfig::buildForm()
{
    Form &f = m_form;
    const DetectionForm form(this);
    const auto label = [&form](const char *name, const char *text) { return form.label(name, text); };
    const auto edit = [&form](const char *name) {
        QLineEdit *e = form.edit(name, 80);
        e->setMinimumWidth(80);
        return e;
    };
    const auto setting = [this](const char *name) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(tr("Setting"));
        b->setFixedSize(80, 25);
        return b;
    };
    resize(910, 604);

    f.checkBoxEnable = new QCheckBox(tr("Enable"), this);
    f.checkBoxEnable->setObjectName(QStringLiteral("checkBoxEnable"));
    f.label = label("label", "Sensitivity");
    f.comboBoxSensitivity = form.combo("comboBoxSensitivity", 120);
    f.labelDetectArea = label("labelDetectArea", "Detect Area");
    f.toolButtonDetectAreaSetting = setting("toolButtonDetectAreaSetting");
    f.label_2 = label("label_2", "Period");
    f.toolButtonPeriodSetting = setting("toolButtonPeriodSetting");
    f.label_4 = label("label_4", "Interval");
    f.lineEditInterval = edit("lineEditInterval");
    f.label_5 = label("label_5", "Seconds");

    f.build(this, "labelSeconds");
    form.switches(&f, 90);

    // Columns: the row's label, a channel combo over two, its box, the delay's label, edit and unit.
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(15);
    grid->setContentsMargins(40, 40, 20, 20);
    grid->addWidget(f.checkBoxEnable, 0, 0);
    grid->addWidget(f.labelDetectArea, 1, 0);
    grid->addWidget(f.toolButtonDetectAreaSetting, 1, 1);
    // Hidden: beside the delays, out of the way of the shown row.
    grid->addWidget(f.label, 1, 4);
    grid->addWidget(f.comboBoxSensitivity, 1, 5, 1, 2);
    grid->addWidget(f.label_2, 2, 0);
    grid->addWidget(f.toolButtonPeriodSetting, 2, 1);
    grid->addWidget(f.label_4, 3, 0);
    grid->addWidget(f.lineEditInterval, 3, 1);
    grid->addWidget(f.label_5, 3, 2);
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
    int row = 4;
    for (const auto &set : sets) {
        grid->addWidget(set.label, row, 0);
        grid->addWidget(set.set->combo(), row, 1, 1, 2);
        grid->addWidget(set.set->checkBox(), row, 3);
        if (set.delay) {
            grid->addWidget(set.delay, row, 4);
            grid->addWidget(set.edit, row, 5);
            grid->addWidget(set.seconds, row, 6);
        }
        ++row;
    }
    grid->addWidget(f.labelPTZLink, 8, 0);
    grid->addWidget(f.comboBoxPTZActivitionChannel, 8, 1, 1, 2);
    grid->addWidget(f.comboBoxPTZActionOpr, 8, 3);
    grid->addWidget(f.lineEditPTZActivitionParam, 8, 4);
    const QList<QList<QWidget *>> switchRows = {
        {f.labelBuzzer, f.comboBoxBuzzer, f.labelFTP, f.comboBoxFTP, f.labelPMS, f.comboBoxPhoneReport},
        {f.labelShowMessage, f.comboBoxShowMessage, f.labelSendEmail, f.comboBoxSendEmail, f.labelWriteLog,
         f.comboBoxWriteLog},
    };
    for (int r = 0; r < switchRows.size(); ++r) {
        auto *line = new QHBoxLayout;
        line->setObjectName(r == 0 ? QStringLiteral("horizontalLayout_3") : QStringLiteral("horizontalLayout_2"));
        line->setSpacing(6);
        for (QWidget *widget : switchRows[r])
            line->addWidget(widget);
        line->addStretch();
        grid->addLayout(line, 9 + r, 0, 1, 8);
    }
    grid->setRowStretch(11, 1);
    grid->setColumnStretch(7, 1);
    auto *buttonGrid = new QGridLayout;
    buttonGrid->setObjectName(QStringLiteral("gridLayout"));
    const ConfigButtonRow buttons = ConfigButtonRow::add(this, buttonGrid, 0);
    f.toolButtonApply = buttons.apply;
    f.toolButtonOK = buttons.ok;
    f.toolButtonCancel = buttons.cancel;
    f.toolButtonApply->setObjectName(QStringLiteral("toolButtonApply"));
    f.toolButtonOK->setObjectName(QStringLiteral("toolButtonOK"));
    f.toolButtonCancel->setObjectName(QStringLiteral("toolButtonCancel"));
    grid->addLayout(buttonGrid, 12, 0, 1, 8);
}

Tulmo_FaceCheckEntry *CFaceDetectConfig::entry() const
{
    return reinterpret_cast<Tulmo_FaceCheckEntry *>(m_pConfig->faceCheck);
}

tagTulmo_FaceRect *CFaceDetectConfig::faceRect() const
{
    return reinterpret_cast<tagTulmo_FaceRect *>(recordBuffer() + Tulmo_FaceRectOffset);
}

tagTulmo_AlarmLinkage *CFaceDetectConfig::linkage() const
{
    return CAlarmLinkageEditor::linkageAt(recordBuffer(), Tulmo_FaceLinkageOffset);
}

void CFaceDetectConfig::keepWindowsEnabled()
{
    m_pArea->setEnabled(true);
    m_pPeriod->setEnabled(true);
}

void CFaceDetectConfig::onEnableAllControl(bool on)
{
    enableFormControls(on, nullptr);
    keepWindowsEnabled();
}

void CFaceDetectConfig::onEnableCheckStatusChanged(int state)
{
    enableFormControls(state == Qt::Checked, m_form.checkBoxEnable);
    keepWindowsEnabled();
}

void CFaceDetectConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    const bool enabled = (entry()->enable & 1) != 0;
    onEnableAllControl(nResult != 0);
    onEnableCheckStatusChanged(enabled ? Qt::Checked : Qt::Unchecked);
    m_form.checkBoxEnable->setChecked(enabled);

    const DetectionLinkageHead head = DetectionLinkageHead::read(recordBuffer());
    AlarmLinkageAbility ability = head.ability;
    ability.buzzer = true;
    ability.showMessage = _commonInfo.nDeviceType != 2;
    m_pLinkage->setLinkage(linkage(), head.channels, head.alarmOutputs, ability);
    m_pArea->initFaceInfo(faceRect(), QString());
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CFaceDetectConfig::onSaveConfig()
{
    entry()->enable = m_form.checkBoxEnable->isChecked() ? 1 : 0;
    if (!m_pLinkage->saveLinkage(linkage()))
        return;
    m_pArea->getFaceInfo(faceRect());
    CConfigPageBase::onSaveConfig();
}

void CFaceDetectConfig::onBtnLprInfoSetting()
{
    emit catchPicture();
}

void CFaceDetectConfig::onUpdateCapturePic(QString path)
{
    // Pictures reach every picture tab; the one shown takes it, once. While the tab waits for
    // its record it is disabled, and so would be the dialog, which could not be closed then.
    if (!isVisible() || !isEnabled() || m_pArea->isVisible())
        return;
    m_pArea->initFaceInfo(faceRect(), path);
    m_pArea->exec();
}

void CFaceDetectConfig::onBtnPeriodSetting()
{
    m_pLinkage->editSchedule(linkage());
}

void CFaceDetectConfig::onGetAlarmPeriod()
{
    m_pLinkage->storeSchedule(linkage());
}

void CFaceDetectConfig::onAlarmOutChannelSelected(int index)
{
    m_form.alarmOutSet->onChannelSelected(index);
}

void CFaceDetectConfig::onRecordChannelSelected(int index)
{
    m_form.recordSet->onChannelSelected(index);
}

void CFaceDetectConfig::onSnapshotChannelSelected(int index)
{
    m_form.snapshotSet->onChannelSelected(index);
}

void CFaceDetectConfig::onTourChannelSelected(int index)
{
    m_form.tourSet->onChannelSelected(index);
}

void CFaceDetectConfig::onAlarmOutEnableStatusChanged(int state)
{
    m_form.alarmOutSet->onEnableStatusChanged(state);
}

void CFaceDetectConfig::onRecordEnableStatusChanged(int state)
{
    m_form.recordSet->onEnableStatusChanged(state);
}

void CFaceDetectConfig::onSnapshotEnableStatusChanged(int state)
{
    m_form.snapshotSet->onEnableStatusChanged(state);
}

void CFaceDetectConfig::onTourEnableStatusChanged(int state)
{
    m_form.tourSet->onEnableStatusChanged(state);
}

void CFaceDetectConfig::onPTZActiveOprSelected(int action)
{
    m_pLinkage->ptz()->onPTZActiveOprSelected(action);
}

void CFaceDetectConfig::onPTZActivitionChannelSelected(int index)
{
    m_pLinkage->ptz()->onPTZActivitionChannelSelected(index);
}

void CFaceDetectConfig::onPTZActivitionParamEdit(const QString &text)
{
    m_pLinkage->ptz()->onPTZActivitionParamEdit(text);
}

void CFaceDetectConfig::onOK()
{
    onApply();
    emit returnToMainPanel();
}

void CFaceDetectConfig::onApply()
{
    onSaveConfig();
}
