#include "CFaceDetectConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "CFaceDetectSelectAreaConfig.h"
#include "devconfig/ConfigButtonRow.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CAlarmPeriod.h"

CFaceDetectConfig::CFaceDetectConfig(QWidget *parent)
    : CPictureDetectionTab(parent, Tulmo_FaceLinkageOffset, GreyButtons)
{
    // The face detection page carries the same name; the style sheet styles both alike.
    setObjectName(QStringLiteral("DeviceConfigWidget_CFaceDetectConfig"));
    buildForm();
    m_pPeriod = new CAlarmPeriod(this);
    init(Type, reinterpret_cast<void **>(&m_pConfig), int(sizeof(FACE_CHECK_ALARM_CONFIG_INFO)));
    m_pArea = new CFaceDetectSelectAreaConfig(this);
    m_pArea->hide();
    keepEnabled(m_pArea);
    setUpPictureTab(m_form, m_form.toolButtonDetectAreaSetting);
}

CFaceDetectConfig::~CFaceDetectConfig() = default;

void CFaceDetectConfig::buildForm()
{
    Form &f = m_form;
    const DetectionForm form(this);
    resize(910, 604);

    f.checkBoxEnable = form.checkBox("checkBoxEnable", "Enable");
    f.buildSensitivity(form, 120);
    f.labelDetectArea = form.label("labelDetectArea", "Detect Area");
    f.toolButtonDetectAreaSetting = form.settingButton("toolButtonDetectAreaSetting");
    f.buildPeriodAndInterval(form, true);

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
    f.placeSets(grid, 4, 1, 2, 3);
    grid->addWidget(f.labelPTZLink, 8, 0);
    grid->addWidget(f.comboBoxPTZActivitionChannel, 8, 1, 1, 2);
    grid->addWidget(f.comboBoxPTZActionOpr, 8, 3);
    grid->addWidget(f.lineEditPTZActivitionParam, 8, 4);
    grid->addLayout(DetectionForm::line("horizontalLayout_3", {f.labelBuzzer, f.comboBoxBuzzer, f.labelFTP, f.comboBoxFTP,
                                                               f.labelPMS, f.comboBoxPhoneReport}),
                    9, 0, 1, 8);
    grid->addLayout(DetectionForm::line("horizontalLayout_2", {f.labelShowMessage, f.comboBoxShowMessage,
                                                               f.labelSendEmail, f.comboBoxSendEmail,
                                                               f.labelWriteLog, f.comboBoxWriteLog}),
                    10, 0, 1, 8);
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

void CFaceDetectConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    showRecord((entry()->enable & 1) != 0, nResult, true);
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

void CFaceDetectConfig::onUpdateCapturePic(QString path)
{
    // Pictures reach every picture tab; the one shown takes it, once. While the tab waits for
    // its record it is disabled, and so would be the dialog, which could not be closed then.
    if (!isVisible() || !isEnabled() || m_pArea->isVisible())
        return;
    m_pArea->initFaceInfo(faceRect(), path);
    m_pArea->exec();
}
