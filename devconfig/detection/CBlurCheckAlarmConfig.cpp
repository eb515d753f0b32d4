#include "CBlurCheckAlarmConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/LogCategories.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CAlarmPeriod.h"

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
    : CDetectionTab(parent, Tulmo_BlurLinkageOffset, KeepButtons)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CBlurCheckAlarmConfig"));
    buildForm();
    m_pPeriod = new CAlarmPeriod(this);
    const Form &f = m_form;
    f.labelChannel->hide();
    f.comboBoxChannel->hide();
    init(Type, reinterpret_cast<void **>(&m_pConfig), int(sizeof(BLUR_CHECK_ALARM_CONFIG_INFO)));

    AlarmLinkageControls controls;
    controls.labelPeriod = f.label;
    controls.toolButtonPeriodSetting = f.toolButtoPeriodSetting;
    setUpLinkage(f, controls, f.toolButtoPeriodSetting, CAlarmLinkageEditor::DetectionOrder);
    numberFields().add(f.lineEditLevel, f.labelLevel->text(), LeastLevel, MostLevel);
    numberFields().add(f.lineEditCheckFrequency, f.labelCheckFrequency->text());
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
    f.checkBoxEnable = form.checkBox("checkBoxEnable", "Enable");
    f.labelCheckFrequency = label("labelCheckFrequency", "Check Frequency");
    f.lineEditCheckFrequency = new QLineEdit(this);
    f.lineEditCheckFrequency->setObjectName(QStringLiteral("lineEditCheckFrequency"));
    f.labelLevel = label("labelLevel", "Level");
    f.lineEditLevel = new QLineEdit(this);
    f.lineEditLevel->setObjectName(QStringLiteral("lineEditLevel"));
    f.label = label("label", "Period");
    f.toolButtoPeriodSetting = form.settingButton("");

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
    f.placeSets(grid, 5, 1, 1, 2);
    grid->addWidget(f.labelPTZLink, 9, 0);
    grid->addWidget(f.comboBoxPTZActivitionChannel, 9, 1);
    grid->addWidget(f.comboBoxPTZActionOpr, 9, 2, 1, 2);
    grid->addWidget(f.lineEditPTZActivitionParam, 9, 4);
    grid->addLayout(DetectionForm::line("horizontalLayout", {f.labelWriteLog, f.comboBoxWriteLog, f.labelShowMessage,
                                                             f.comboBoxShowMessage, f.labelSendEmail,
                                                             f.comboBoxSendEmail}),
                    10, 0, 1, 7);
    grid->addLayout(DetectionForm::line("horizontalLayout_2", {f.labelBuzzer, f.comboBoxBuzzer, f.labelFTP, f.comboBoxFTP,
                                                               f.labelPMS, f.comboBoxPhoneReport}),
                    11, 0, 1, 7);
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

void CBlurCheckAlarmConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "update BlurCheck";
    const Form &f = m_form;
    Tulmo_BlurCheckEntry &e = *entry();
    showRecord((e.enable & 1) != 0, nResult, !_commonInfo.ability(Tulmo_Ability_NoBuzzer));
    f.lineEditCheckFrequency->setText(QString::number(e.blurFields[1]));
    f.lineEditLevel->setText(QString::number(e.blurFields[0]));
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
