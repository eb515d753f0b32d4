#include "CVideoAnalyseConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstddef>
#include <cstring>

#include "CRegulationDomeCamera.h"
#include "CRegulationGoods.h"
#include "CRegulationPainting.h"
#include "CRegulationdiagnosis.h"
#include "VideoAnalyseRecords.h"
#include "devconfig/ConfigButtonRow.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/alarms/CCheckGroupWidget.h"
#include "devconfig/alarms/CPTZActivationEditor.h"

static_assert(sizeof(tagTulmo_PEA_RULE_S) == Tulmo_AnalysePeaRuleSize, "alert rule");
static_assert(sizeof(tagTulmo_OSC_RULE_S) == Tulmo_AnalyseOscRuleSize, "goods rule");
static_assert(sizeof(tagTulmo_AVD_RULE_S) == Tulmo_AnalyseAvdRuleSize, "diagnosis rule");
static_assert(sizeof(tagTulmo_BCT_RULE_S) == Tulmo_AnalyseBctRuleSize, "dome rule");
static_assert(sizeof(Tulmo_BALLCAMERA_COVER_S) == Tulmo_AnalyseCoverSize, "shelter entry");

namespace {

constexpr int kChecked = 2;

// The pictures the frame captures for the rule dialogs.
enum RulePicture { AlertPicture = 1, GoodsPicture = 2, DomePicture = 4 };

// The goods rule: three parts of a flag word and 740 data bytes, after the two show flags.
constexpr int kGoodsParts[3] = {12, 756, 1500};
constexpr int kGoodsPartData = 740;

const struct
{
    int algorithm;
    const char *text;
} kAlgorithms[] = {
    {Tulmo_Analyse_Alert, QT_TRANSLATE_NOOP("CVideoAnalyseConfig", "Surrounding the alert")},
    {Tulmo_Analyse_Goods, QT_TRANSLATE_NOOP("CVideoAnalyseConfig", "Items care")},
    {Tulmo_Analyse_Diagnosis, QT_TRANSLATE_NOOP("CVideoAnalyseConfig", "Video diagnostic")},
    {Tulmo_Analyse_Dome, QT_TRANSLATE_NOOP("CVideoAnalyseConfig", "Dome Camera")},
};

int readInt(const unsigned char *at)
{
    int value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

void writeInt(unsigned char *at, int value)
{
    std::memcpy(at, &value, sizeof value);
}

} // namespace

CVideoAnalyseConfig::CVideoAnalyseConfig(QWidget *parent)
    : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceCOnfigWidget_CVideoAnalyseConfig"));
    buildForm();
    init(Type, reinterpret_cast<void **>(&m_pRecord), int(sizeof(VIDEO_ANALYSE_ALARM_CONFIG_INFO)));
    const Form &f = m_form;

    m_pPeriod = new CAlarmPeriod(this);
    m_pAlert = new CRegulationPainting(this);
    m_pGoods = new CRegulationGoods(this);
    m_pDiagnosis = new CRegulationdiagnosis(this);
    m_pDome = new CRegulationDomeCamera(this);

    // The record's "Seconds" after the record delay, the interval's and the period's labels stay
    // usable under the dome algorithm: the block is handed only what that restriction covers.
    AlarmLinkageControls controls;
    controls.labelAlarmOut = f.labelAlarmOut;
    controls.alarmOutFrame = f.alarmOutFrame;
    controls.labelDelayAlarmOut = f.labelDelayAlarmOut;
    controls.lineEditAlarmOutDelay = f.lineEditAlarmOutDelay;
    controls.labelSecondAlarmOut = f.labelSecondAlarmOut;
    controls.labelRecord = f.labelRecord;
    controls.recordFrame = f.recordFrame;
    controls.labelDelayRecord = f.labelDelayRecord;
    controls.lineEditRecordDelay = f.lineEditRecordDelay;
    controls.labelSnapshot = f.labelSnapshot;
    controls.snapFrame = f.snapFrame;
    controls.labelTour = f.labelTour;
    controls.tourFrame = f.tourFrame;
    controls.labelPTZLink = f.labelPTZLink;
    controls.comboBoxPTZActivitionChannel = f.comboBoxPTZActivitionChannel;
    controls.comboBoxPTZActionOpr = f.comboBoxPTZActionOpr;
    controls.lineEditPTZActivitionParam = f.lineEditPTZActivitionParam;
    controls.lineEditInterval = f.lineEditInterval;
    controls.toolButtonPeriodSetting = f.toolButtonPeriodSetting;
    f.addTo(&controls);
    m_pLinkage = new CAlarmLinkageEditor(this, m_pPeriod, controls);
    m_pLinkage->setSaveOrder(CAlarmLinkageEditor::AlarmOrder);
    m_pLinkage->setAlarmOutNotices(
        QT_TRANSLATE_NOOP("CVideoAnalyseConfig", "The time of intelligentAnalyse delay must be more than the 10!"),
        QT_TRANSLATE_NOOP("CVideoAnalyseConfig", "The time of intelligentAnalyse delay must be less than the 3000!"));

    connect(this, &CVideoAnalyseConfig::updateRuleCapturePic, this, &CVideoAnalyseConfig::onRuleCapturepicType);
    connect(this, &CVideoAnalyseConfig::updateRulePEACapturepic, m_pAlert, &CRegulationPainting::updateCapturePic);
    connect(this, &CVideoAnalyseConfig::updateRuleOSACapturepic, m_pGoods, &CRegulationGoods::updateCapturePic);
    connect(this, &CVideoAnalyseConfig::updateRuleBCTCapturepic, m_pDome, &CRegulationDomeCamera::updateCapturePic);
    connect(m_pDome, &CRegulationDomeCamera::ptzControllOrder, this, &CVideoAnalyseConfig::ptzControllOrder);
    connect(f.toolButtonOK, &QToolButton::clicked, this, &CVideoAnalyseConfig::onOK);
    connect(f.toolButtonCancel, &QToolButton::clicked, this, &CVideoAnalyseConfig::returnToMainPanel);
    connect(f.toolButtonApply, &QToolButton::clicked, this, &CVideoAnalyseConfig::onApply);
    connect(f.comboBoxPTZActionOpr, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVideoAnalyseConfig::onPTZActiveOprSelected);
    connect(f.comboBoxPTZActivitionChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVideoAnalyseConfig::onPTZActivitionChannelSelected);
    connect(f.lineEditPTZActivitionParam, &QLineEdit::textEdited, this, &CVideoAnalyseConfig::onPTZActivitionParamEdit);
    connect(f.toolButtonRegulation, &QToolButton::clicked, this, &CVideoAnalyseConfig::onFunctionChoice);
    connect(f.comboBoxArithmetic, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVideoAnalyseConfig::onArithmethisChoice);
    connect(f.checkBoxEnable, &QCheckBox::stateChanged, this, &CVideoAnalyseConfig::onEnableCheckStatusChanged);
    // Enable greys every other control of the page.
    numberFields().reachedBy(f.checkBoxEnable, {this});
    connect(f.toolButtonPeriodSetting, &QToolButton::clicked, this, &CVideoAnalyseConfig::onBtnPeriodSetting);
    connect(m_pPeriod, &CAlarmPeriod::getAlarmPeriod, this, &CVideoAnalyseConfig::onGetAlarmPeriod);
    connect(m_pAlert, &CRegulationPainting::getStrRulePea, this, &CVideoAnalyseConfig::onGetStrRulePea);
    connect(m_pGoods, &CRegulationGoods::getStrPuleOSC, this, &CVideoAnalyseConfig::onGetStrRuleOSC);
    connect(m_pDiagnosis, &CRegulationdiagnosis::getStrRuleAVD, this, &CVideoAnalyseConfig::onGetStrRulwAVD);
    connect(m_pDome, &CRegulationDomeCamera::getStrRuleBCT, this, &CVideoAnalyseConfig::onGetStrRulwBCT);
}

CVideoAnalyseConfig::~CVideoAnalyseConfig() = default;

void CVideoAnalyseConfig::buildForm()
{
    Form &f = m_form;
    const DetectionForm form(this);
    const auto label = [&form](const char *name, const char *text) { return form.label(name, text); };
    const auto edit = [&form](const char *name, int width) { return form.edit(name, width); };
    const auto tool = [this](const char *name) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(tr("Setting"));
        b->setMinimumSize(80, 25);
        return b;
    };

    f.checkBoxEnable = form.checkBox("checkBoxEnable", "Enable");
    f.labelArithmetic = label("labelArithmetic", "Arithmetic");
    f.comboBoxArithmetic = form.combo("comboBoxArithmetic", 170);
    f.labelPeriod = label("labelPeriod", "Period");
    f.toolButtonPeriodSetting = tool("toolButtonPeriodSetting");
    f.labelRegulation = label("labelRegulation", "Regulation");
    f.toolButtonRegulation = tool("toolButtonRegulation");
    f.toolButtonRegulation->setEnabled(false);
    f.checkBoxShowTraces = form.checkBox("checkBoxShowTraces", "Show traces");
    f.checkBoxDisplayRegulation = form.checkBox("checkBoxDisplayRegulation", "DisplayRegulation");
    f.labelInterval = label("labelInterval", "Interval");
    f.lineEditInterval = edit("lineEditInterval", 130);
    f.labelSecondInterval = label("labelSecondInterval", "Seconds");
    f.labelAlarmOut = label("labelAlarmOut", "AlarmOut");
    f.alarmOutFrame = form.checkGroup("alarmOutFrame");
    // The delay follows the outputs rather than the far edge.
    f.alarmOutFrame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    f.labelDelayAlarmOut = label("labelDelayAlarmOut", "Delay");
    f.lineEditAlarmOutDelay = edit("lineEditAlarmOutDelay", 130);
    f.labelSecondAlarmOut = label("labelSecondAlarmOut", "Seconds");
    f.labelRecord = label("labelRecord", "Record");
    f.recordFrame = form.checkGroup("recordFrame");
    f.labelDelayRecord = label("labelDelayRecord", "Delay");
    f.lineEditRecordDelay = edit("lineEditRecordDelay", 130);
    f.labelSecondRecord = label("labelSecondRecord", "Seconds");
    f.labelSnapshot = label("labelSnapshot", "Snapshot");
    f.snapFrame = form.checkGroup("snapFrame");
    f.labelTour = label("labelTour", "Tour");
    f.tourFrame = form.checkGroup("tourFrame");
    for (CCheckGroupWidget *g : {f.recordFrame, f.snapFrame, f.tourFrame})
        g->setMinimumWidth(640);
    f.labelPTZLink = label("labelPTZLink", "PTZ Activation");
    f.comboBoxPTZActivitionChannel = form.combo("comboBoxPTZActivitionChannel", 170);
    f.comboBoxPTZActionOpr = form.combo("comboBoxPTZActionOpr", 80);
    f.lineEditPTZActivitionParam = edit("lineEditPTZActivitionParam", 80);
    f.lineEditPTZActivitionParam->setMinimumWidth(80);
    form.switches(&f, 90);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // The switch rows' own spacing, so that their first combos line up with the column's controls.
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(16);
    grid->setContentsMargins(20, 20, 20, 20);
    DetectionForm::alignColumns({f.labelArithmetic, f.labelPeriod, f.labelInterval, f.labelAlarmOut, f.labelRecord,
                                 f.labelDelayRecord, f.labelSnapshot, f.labelTour, f.labelPTZLink, f.labelShowMessage,
                                 f.labelSendEmail, f.labelWriteLog, f.labelBuzzer, f.labelFTP, f.labelPMS},
                                90);
    using Row = QList<QWidget *>;
    grid->addWidget(f.checkBoxEnable, 0, 0, 1, 2);
    grid->addWidget(f.labelArithmetic, 1, 0);
    grid->addLayout(DetectionForm::row(Row{f.comboBoxArithmetic}), 1, 1);
    grid->addWidget(f.labelPeriod, 2, 0);
    auto *rule = DetectionForm::row(Row{f.toolButtonPeriodSetting, f.labelRegulation, f.toolButtonRegulation,
                                        f.checkBoxShowTraces, f.checkBoxDisplayRegulation});
    rule->insertSpacing(1, 30);
    grid->addLayout(rule, 2, 1);
    grid->addWidget(f.labelInterval, 3, 0);
    grid->addLayout(DetectionForm::row(Row{f.lineEditInterval, f.labelSecondInterval}), 3, 1);
    grid->addWidget(f.labelAlarmOut, 4, 0);
    grid->addLayout(
        DetectionForm::row(Row{f.alarmOutFrame, f.labelDelayAlarmOut, f.lineEditAlarmOutDelay, f.labelSecondAlarmOut}),
        4, 1);
    grid->addWidget(f.labelRecord, 5, 0);
    grid->addLayout(DetectionForm::row(Row{f.recordFrame}), 5, 1);
    grid->addWidget(f.labelDelayRecord, 6, 0);
    grid->addLayout(DetectionForm::row(Row{f.lineEditRecordDelay, f.labelSecondRecord}), 6, 1);
    grid->addWidget(f.labelSnapshot, 7, 0);
    grid->addLayout(DetectionForm::row(Row{f.snapFrame}), 7, 1);
    grid->addWidget(f.labelTour, 8, 0);
    grid->addLayout(DetectionForm::row(Row{f.tourFrame}), 8, 1);
    grid->addWidget(f.labelPTZLink, 9, 0);
    grid->addLayout(DetectionForm::row(Row{f.comboBoxPTZActivitionChannel, f.comboBoxPTZActionOpr,
                                           f.lineEditPTZActivitionParam}),
                    9, 1);
    grid->addLayout(DetectionForm::row(Row{f.labelShowMessage, f.comboBoxShowMessage, f.labelSendEmail,
                                           f.comboBoxSendEmail, f.labelWriteLog, f.comboBoxWriteLog}),
                    10, 0, 1, 2);
    grid->addLayout(DetectionForm::row(Row{f.labelBuzzer, f.comboBoxBuzzer, f.labelFTP, f.comboBoxFTP, f.labelPMS,
                                           f.comboBoxPhoneReport}),
                    11, 0, 1, 2);
    grid->setRowStretch(12, 1);
    grid->setColumnStretch(1, 1);
    auto *buttonGrid = new QGridLayout;
    buttonGrid->setSpacing(6);
    const ConfigButtonRow buttons = ConfigButtonRow::add(this, buttonGrid, 0);
    f.toolButtonApply = buttons.apply;
    f.toolButtonOK = buttons.ok;
    f.toolButtonCancel = buttons.cancel;
    grid->addLayout(buttonGrid, 13, 0, 1, 2);
}

unsigned char *CVideoAnalyseConfig::bytes(int offset) const
{
    return reinterpret_cast<unsigned char *>(m_pRecord) + offset;
}

tagTulmo_AlarmLinkage *CVideoAnalyseConfig::linkage() const
{
    return &m_pRecord->setting.linkage;
}

unsigned char *CVideoAnalyseConfig::coverEntry() const
{
    if (m_nChannel < 0 || m_nChannel >= Tulmo_AnalyseCoverChannels)
        return nullptr;
    return m_pRecord->rules[m_nChannel];
}

int CVideoAnalyseConfig::selectedAlgorithm() const
{
    const QComboBox *list = m_form.comboBoxArithmetic;
    return list->currentIndex() < 0 ? -1 : list->currentData().toInt();
}

void CVideoAnalyseConfig::fillAlgorithms()
{
    QComboBox *list = m_form.comboBoxArithmetic;
    list->clear();
    const int ch = m_nChannel;
    const tagTulmo_VideoAnalyseAbility &a = m_pRecord->ability;
    // The support bytes hold channels 0..127, the shelter table (which the dome rule needs)
    // channels 0..63.
    const bool supported = ch >= 0 && ch < Tulmo_AnalyseChannels;
    const bool offered[] = {supported && a.alert.channels[ch] != 0, supported && a.goods.channels[ch] != 0,
                            supported && a.diagnosis.channels[ch] != 0,
                            coverEntry() && _commonInfo.ability(Tulmo_Ability_DomeTracking)};
    for (int i = 0; i < 4; ++i) {
        if (offered[i])
            list->addItem(tr(kAlgorithms[i].text), kAlgorithms[i].algorithm);
    }
    int stored = m_pRecord->setting.algorithm;
    if (stored == Tulmo_Analyse_DomeOld)
        stored = Tulmo_Analyse_Dome;
    // An algorithm the channel no longer offers selects nothing, and a save keeps it.
    list->setCurrentIndex(list->findData(stored));
}

void CVideoAnalyseConfig::onEnableAllControl(bool on)
{
    for (QWidget *widget : formControls(m_form.toolButtonCancel)) {
        if (!widget->isWindow())
            widget->setEnabled(on);
    }
}

void CVideoAnalyseConfig::updateRegulationButton()
{
    // Without a selected algorithm there is no rule to open.
    m_form.toolButtonRegulation->setEnabled(selectedAlgorithm() >= 0 && m_form.checkBoxEnable->isChecked());
}

void CVideoAnalyseConfig::onEnableCheckStatusChanged(int state)
{
    const Form &f = m_form;
    DetectionForm::keepingEnabled({f.checkBoxEnable, f.toolButtonApply, f.toolButtonOK}, [&] {
        for (QWidget *widget : formControls(f.toolButtonCancel)) {
            if (!widget->isWindow())
                widget->setEnabled(state == kChecked);
        }
    });
    updateRegulationButton();
    if (isDome(m_pRecord->setting.algorithm))
        ControlButtonDisplayEnable(false);
}

void CVideoAnalyseConfig::ControlButtonDisplayEnable(bool on)
{
    const Form &f = m_form;
    // The diagnosis algorithm has no traces to show whatever the restriction says.
    f.checkBoxShowTraces->setVisible(on && selectedAlgorithm() != Tulmo_Analyse_Diagnosis);
    // The number edit is not in the restriction.
    DetectionForm::keepingEnabled({f.lineEditPTZActivitionParam}, [&] { m_pLinkage->enableLinkage(on); });
}

void CVideoAnalyseConfig::onArithmethisChoice(int)
{
    const Form &f = m_form;
    const int algorithm = selectedAlgorithm();
    const bool diagnosis = algorithm == Tulmo_Analyse_Diagnosis;
    f.checkBoxShowTraces->setVisible(!diagnosis);
    f.checkBoxDisplayRegulation->setVisible(!diagnosis);
    ControlButtonDisplayEnable(!isDome(algorithm));
    updateRegulationButton();
}

void CVideoAnalyseConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    const Form &f = m_form;
    const tagTulmo_VideoAnalyseSetting &s = m_pRecord->setting;
    m_nChannel = nChannel;
    onEnableAllControl(nResult != 0);
    fillAlgorithms();
    f.checkBoxEnable->setChecked(s.enable & 1);

    AlarmLinkageAbility ability;
    ability.recording = true;
    ability.ftp = true;
    ability.phoneReport = m_pRecord->phoneAlarm & 1;
    ability.snapshot = m_pRecord->snap & 1;
    ability.ptz = m_pRecord->ptz & 1;
    ability.writeLog = m_pRecord->writeLog & 1;
    ability.buzzer = !_commonInfo.ability(Tulmo_Ability_NoBuzzer);
    ability.showMessage = _commonInfo.nDeviceType != 2;
    const int channels = CAlarmLinkageEditor::channelCount(m_pRecord->digitalChannels, m_pRecord->analogChannels);
    m_pLinkage->setLinkage(linkage(), channels, m_pRecord->alarmOutputs, ability);

    const int stored = s.algorithm;
    const bool diagnosis = stored == Tulmo_Analyse_Diagnosis;
    f.checkBoxShowTraces->setVisible(!diagnosis);
    f.checkBoxDisplayRegulation->setVisible(!diagnosis);
    if (isDome(stored))
        ControlButtonDisplayEnable(false);
    if (stored == Tulmo_Analyse_Alert || stored == Tulmo_Analyse_Goods) {
        const int at = stored == Tulmo_Analyse_Alert ? Tulmo_Analyse_AlertRuleAt : Tulmo_Analyse_GoodsRuleAt;
        f.checkBoxShowTraces->setChecked(readInt(bytes(at)) != 0);
        f.checkBoxDisplayRegulation->setChecked(readInt(bytes(at + 4)) != 0);
    } else if (stored == Tulmo_Analyse_Dome) {
        f.checkBoxShowTraces->setChecked(readInt(bytes(Tulmo_Analyse_DomeRuleAt)) != 0);
    }
    onEnableCheckStatusChanged(f.checkBoxEnable->isChecked() ? kChecked : 0);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CVideoAnalyseConfig::onSaveConfig()
{
    const Form &f = m_form;
    tagTulmo_VideoAnalyseSetting &s = m_pRecord->setting;
    s.enable = f.checkBoxEnable->isChecked() ? 1 : 0;
    const int algorithm = selectedAlgorithm();
    if (algorithm >= 0)
        s.algorithm = algorithm;
    if (algorithm == Tulmo_Analyse_Alert || algorithm == Tulmo_Analyse_Goods) {
        const int at = algorithm == Tulmo_Analyse_Alert ? Tulmo_Analyse_AlertRuleAt : Tulmo_Analyse_GoodsRuleAt;
        writeInt(bytes(at), f.checkBoxShowTraces->isChecked() ? 1 : 0);
        writeInt(bytes(at + 4), f.checkBoxDisplayRegulation->isChecked() ? 1 : 0);
    }
    if (!m_pLinkage->saveLinkage(linkage()))
        return;
    CConfigPageBase::onSaveConfig();
}

void CVideoAnalyseConfig::onApply()
{
    onSaveConfig();
}

void CVideoAnalyseConfig::onOK()
{
    leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}

void CVideoAnalyseConfig::onBtnPeriodSetting()
{
    m_pLinkage->editSchedule(linkage());
}

void CVideoAnalyseConfig::onGetAlarmPeriod()
{
    m_pLinkage->storeSchedule(linkage());
}

void CVideoAnalyseConfig::onPTZActivitionChannelSelected(int index)
{
    m_pLinkage->ptz()->onPTZActivitionChannelSelected(index);
}

void CVideoAnalyseConfig::onPTZActiveOprSelected(int action)
{
    m_pLinkage->ptz()->onPTZActiveOprSelected(action);
}

void CVideoAnalyseConfig::onPTZActivitionParamEdit(const QString &text)
{
    m_pLinkage->ptz()->onPTZActivitionParamEdit(text);
}

void CVideoAnalyseConfig::onFunctionChoice()
{
    switch (selectedAlgorithm()) {
    case Tulmo_Analyse_Alert:
        emit catchRulePicture(AlertPicture);
        m_pAlert->setGainDataValue(reinterpret_cast<tagTulmo_PEA_RULE_S *>(bytes(Tulmo_Analyse_AlertRuleAt)));
        m_pAlert->exec();
        break;
    case Tulmo_Analyse_Goods:
        emit catchRulePicture(GoodsPicture);
        m_pGoods->setGainGoodsDataValue(reinterpret_cast<tagTulmo_OSC_RULE_S *>(bytes(Tulmo_Analyse_GoodsRuleAt)),
                                        m_pRecord->ability.goods.value);
        m_pGoods->exec();
        break;
    case Tulmo_Analyse_Diagnosis:
        m_pDiagnosis->setGainDataValue(reinterpret_cast<tagTulmo_AVD_RULE_S *>(bytes(Tulmo_Analyse_DiagnosisRuleAt)),
                                       false);
        m_pDiagnosis->exec();
        break;
    case Tulmo_Analyse_Dome:
        if (unsigned char *cover = coverEntry()) {
            m_pDome->setGainDomeCameraDataValue(reinterpret_cast<tagTulmo_BCT_RULE_S *>(bytes(Tulmo_Analyse_DomeRuleAt)),
                                                m_nChannel, reinterpret_cast<Tulmo_BALLCAMERA_COVER_S *>(cover));
            m_pDome->exec();
        }
        break;
    default:
        break;
    }
}

void CVideoAnalyseConfig::onGetStrRulePea()
{
    const auto *rule = reinterpret_cast<const unsigned char *>(&m_pAlert->rule());
    unsigned char *record = bytes(Tulmo_Analyse_AlertRuleAt);
    const int areaFlag = offsetof(tagTulmo_PEA_RULE_S, areaFlag);
    const int lineFlag = offsetof(tagTulmo_PEA_RULE_S, lineFlag);
    std::memcpy(record + areaFlag, rule + areaFlag, 4);
    std::memcpy(record + lineFlag, rule + lineFlag, 4);
    if (m_pAlert->rule().lineFlag != 0)
        std::memcpy(record + offsetof(tagTulmo_PEA_RULE_S, line), rule + offsetof(tagTulmo_PEA_RULE_S, line),
                    sizeof(tagTulmo_PEA_LINE_S));
    else
        std::memcpy(record + offsetof(tagTulmo_PEA_RULE_S, area), rule + offsetof(tagTulmo_PEA_RULE_S, area),
                    sizeof(tagTulmo_PEA_AREA_S));
}

void CVideoAnalyseConfig::onGetStrRuleOSC()
{
    takeGoodsRule(reinterpret_cast<const unsigned char *>(&m_pGoods->rule()));
}

void CVideoAnalyseConfig::takeGoodsRule(const unsigned char *rule)
{
    if (!rule)
        return;
    unsigned char *record = bytes(Tulmo_Analyse_GoodsRuleAt);
    int part = 2;
    for (int i = 2; i >= 0; --i) {
        std::memcpy(record + kGoodsParts[i], rule + kGoodsParts[i], 4);
        if (readInt(rule + kGoodsParts[i]) != 0)
            part = i;
    }
    const int data = kGoodsParts[part] + 4;
    std::memcpy(record + data, rule + data, kGoodsPartData);
}

void CVideoAnalyseConfig::onGetStrRulwAVD()
{
    auto &rule = *reinterpret_cast<tagTulmo_AVD_RULE_S *>(bytes(Tulmo_Analyse_DiagnosisRuleAt));
    rule.level = m_pDiagnosis->rule().level;
    rule.sceneChange = m_pDiagnosis->rule().sceneChange;
}

void CVideoAnalyseConfig::onGetStrRulwBCT()
{
    // The first word (show traces) stays the page's.
    constexpr int from = 4, length = 320;
    std::memcpy(bytes(Tulmo_Analyse_DomeRuleAt + from), reinterpret_cast<const unsigned char *>(&m_pDome->rule()) + from,
                length);
    if (unsigned char *cover = coverEntry())
        std::memcpy(cover, &m_pDome->cover(), Tulmo_AnalyseCoverSize);
}

void CVideoAnalyseConfig::onRuleCapturepicType(QString path, int type)
{
    switch (type) {
    case AlertPicture:
        emit updateRulePEACapturepic(path);
        break;
    case GoodsPicture:
        emit updateRuleOSACapturepic(path);
        break;
    case DomePicture:
        emit updateRuleBCTCapturepic(path);
        break;
    default:
        break;
    }
}
