#include "CLPRDetectConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "CChannelEnableCombo.h"
#include "CLPRConfig.h"
#include "devconfig/ConfigButtonRow.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CAlarmPeriod.h"

CLPRDetectConfig::CLPRDetectConfig(QWidget *parent)
    : CPictureDetectionTab(parent, Tulmo_PlateLinkageOffset, KeepButtons)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CLPRDetectConfig"));
    setWindowTitle(tr("CLPRDetectConfig"));
    buildForm();
    m_pPeriod = new CAlarmPeriod(this);
    init(Type, reinterpret_cast<void **>(&m_pConfig), int(sizeof(PLATE_CHECK_ALARM_CONFIG_INFO)));
    m_pLprConfig = new CLPRConfig(this);
    m_pLprConfig->hide();
    keepEnabled(m_pLprConfig);
    setUpPictureTab(m_form, m_form.toolButtonLprSetting);
}

CLPRDetectConfig::~CLPRDetectConfig() = default;

void CLPRDetectConfig::buildForm()
{
    Form &f = m_form;
    const DetectionForm form(this);
    resize(849, 635);

    f.checkBoxEnable = form.checkBox("checkBoxEnable", "Enable");
    f.buildSensitivity(form, 0);
    f.label_3 = form.label("label_3", "Lpr Info");
    f.toolButtonLprSetting = form.settingButton("toolButtonLprSetting", false);
    f.buildPeriodAndInterval(form, false);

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
    // Room for the longest item a list can hold, in the font the skin gives it.
    const auto roomFor = [](QComboBox *box, const QString &longest) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(longest.size());
    };
    for (CChannelEnableCombo *set : {f.alarmOutSet, f.recordSet, f.snapshotSet, f.tourSet})
        roomFor(set->combo(), set->itemText(CChannelEnableCombo::MostItems - 1, true));
    f.placeSets(grid, 4, 2, 1, 3);
    grid->addWidget(f.labelPTZLink, 8, 0, 1, 2);
    roomFor(f.comboBoxPTZActivitionChannel, tr("Channel") + QStringLiteral("64-") + tr("Pattern") + QStringLiteral("-255"));
    grid->addWidget(f.comboBoxPTZActivitionChannel, 8, 2);
    grid->addWidget(f.comboBoxPTZActionOpr, 8, 3);
    grid->addWidget(f.lineEditPTZActivitionParam, 8, 4);
    grid->addLayout(DetectionForm::line("horizontalLayout_2", {f.labelShowMessage, f.comboBoxShowMessage,
                                                               f.labelSendEmail, f.comboBoxSendEmail,
                                                               f.labelWriteLog, f.comboBoxWriteLog}),
                    9, 0, 1, 7);
    grid->addLayout(DetectionForm::line("horizontalLayout_3", {f.labelBuzzer, f.comboBoxBuzzer, f.labelFTP, f.comboBoxFTP,
                                                               f.labelPMS, f.comboBoxPhoneReport}),
                    10, 0, 1, 7);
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

void CLPRDetectConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    Tulmo_PlateCheckEntry &e = *entry();
    showRecord((e.enable & 1) != 0, nResult, true);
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

void CLPRDetectConfig::onUpdateCapturePic(QString path)
{
    // Every snapshot reaches both picture tabs: only the one on show, with no dialog open,
    // takes it.
    if (!isVisible() || m_pLprConfig->isVisible())
        return;
    m_pLprConfig->initPlateInfo(&entry()->plateDetect, path);
    m_pLprConfig->exec();
}
