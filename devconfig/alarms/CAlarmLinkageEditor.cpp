#include "CAlarmLinkageEditor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "CAlarmPeriod.h"
#include "CCheckGroupWidget.h"
#include "CPTZActivationEditor.h"
#include "devconfig/CConfigPageBase.h"
#include "widgets/CIntRangeValidator.h"
#include "widgets/FancyMessageBox.h"

namespace {

void setShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *widget : widgets) {
        if (widget)
            widget->setVisible(shown);
    }
}

// An edit's text as a decimal number; empty or not a number reads 0.
int editValue(const QLineEdit *edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok, 10);
    return ok ? value : 0;
}

// A number field of the block: on a configuration page it is one of the page's number fields,
// named by the labels of its row, so that a save refuses it out of its range.
void addNumber(QWidget *page, QLineEdit *edit, std::initializer_list<const QLabel *> labels, int top)
{
    if (!edit)
        return;
    auto *config = qobject_cast<CConfigPageBase *>(page);
    if (!config) {
        edit->setValidator(new CIntRangeValidator(0, top, edit));
        return;
    }
    config->numberFields().add(edit, NumberFields::nameOfLabels(labels), 0, top);
}

unsigned char storeGroup(const AlarmLinkageGroup &group, unsigned char *mask)
{
    return group.store && group.store(mask) ? 1 : 0;
}

void loadGroup(const AlarmLinkageGroup &group, int count, unsigned char *mask)
{
    if (group.load)
        group.load(count, mask);
}

} // namespace

AlarmLinkageGroup::AlarmLinkageGroup(CCheckGroupWidget *group)
    : widget(group)
{
    if (!group)
        return;
    load = [group](int count, unsigned char *mask) { group->initData(count, mask); };
    store = [group](unsigned char *mask) { return group->getPower(mask); };
}

AlarmLinkageAbility AlarmLinkageAbility::fromSupportFlags(const unsigned char *flags)
{
    AlarmLinkageAbility ability;
    if (!flags)
        return ability;
    ability.phoneReport = flags[0] != 0;
    ability.recording = flags[1] != 0;
    ability.snapshot = flags[2] != 0;
    ability.ftp = flags[3] != 0;
    ability.ptz = flags[4] != 0;
    ability.writeLog = flags[5] != 0;
    return ability;
}

DetectionLinkageHead DetectionLinkageHead::read(const char *record)
{
    DetectionLinkageHead facts;
    if (!record)
        return facts;
    tagTulmo_DetectionHead head;
    std::memcpy(&head, record, sizeof head);
    unsigned char flags[6];
    for (int i = 0; i < 6; ++i)
        flags[i] = (&head.phoneAlarm)[i] & 1;
    facts.ability = AlarmLinkageAbility::fromSupportFlags(flags);
    facts.channels = CAlarmLinkageEditor::channelCount(head.digitalChannels, head.analogChannels);
    facts.alarmOutputs = head.alarmOutputs;
    return facts;
}

AlarmLinkageAbility &AlarmLinkageAbility::withDeviceSwitches(const sCommonInfo &info)
{
    // Any value there, not only its low bit, means the device has no buzzer.
    buzzer = !info.pSystemFunction || info.pSystemFunction->ability[Tulmo_Ability_NoBuzzer] == 0;
    showMessage = info.nDeviceType != 2;
    return *this;
}

CAlarmLinkageEditor::CAlarmLinkageEditor(QWidget *page, CAlarmPeriod *period, const AlarmLinkageControls &controls)
    : QObject(page)
    , m_context(page ? page->metaObject()->className() : "CAlarmLinkageEditor")
    , m_pPeriod(period)
    , m_controls(controls)
    , m_pPtz(new CPTZActivationEditor(this, m_context, controls.labelPTZLink, controls.comboBoxPTZActivitionChannel,
                                      controls.comboBoxPTZActionOpr, controls.lineEditPTZActivitionParam))
{
    for (const SwitchField &field : switches()) {
        if (!field.pair.combo)
            continue;
        field.pair.combo->clear();
        field.pair.combo->addItem(translated("OFF"));
        field.pair.combo->addItem(translated("ON"));
    }
    const AlarmLinkageControls &c = m_controls;
    addNumber(page, c.lineEditRecordDelay, {c.labelRecord, c.labelDelayRecord}, MostRecordDelay);
    addNumber(page, c.lineEditAlarmOutDelay, {c.labelAlarmOut, c.labelDelayAlarmOut}, MostAlarmOutDelay);
    addNumber(page, c.lineEditPTZActivitionParam, {c.labelPTZLink}, CPTZActivationEditor::MostNumber);
    addNumber(page, c.lineEditInterval, {c.labelInterval}, MostInterval);
}

CAlarmLinkageEditor::~CAlarmLinkageEditor() = default;

tagTulmo_AlarmLinkage *CAlarmLinkageEditor::linkageAt(char *record, int offset)
{
    if (!record)
        return nullptr;
    char *at = record + offset;
    Q_ASSERT(reinterpret_cast<quintptr>(at) % alignof(tagTulmo_AlarmLinkage) == 0);
    return reinterpret_cast<tagTulmo_AlarmLinkage *>(at);
}

int CAlarmLinkageEditor::channelCount(qint64 digital, qint64 analog)
{
    return int(std::clamp<qint64>(digital + analog, 0, Tulmo_LinkageMaskSize));
}

QString CAlarmLinkageEditor::translated(const char *source) const
{
    return QCoreApplication::translate(m_context, source);
}

QList<CAlarmLinkageEditor::SwitchField> CAlarmLinkageEditor::switches() const
{
    const AlarmLinkageControls &c = m_controls;
    using L = tagTulmo_AlarmLinkage;
    using A = AlarmLinkageAbility;
    return {
        {c.showMessage, &L::showMessage, &A::showMessage, true},
        {c.sendEmail, &L::sendEmail, nullptr, true},
        {c.writeLog, &L::writeLog, &A::writeLog, true},
        {c.phoneReport, &L::phoneReport, &A::phoneReport, true},
        {c.ftp, &L::ftp, &A::ftp, true},
        {c.buzzer, &L::buzzer, &A::buzzer, true},
        {c.mobileMessage, &L::mobileMessage, &A::mobileMessage, false},
        {c.multiMedia, &L::multiMedia, &A::multiMedia, false},
        {c.alarmSound, &L::alarmSound, &A::alarmSound, true},
    };
}

void CAlarmLinkageEditor::setLinkage(tagTulmo_AlarmLinkage *linkage, int channels, int alarmOutputs,
                                     const AlarmLinkageAbility &ability)
{
    if (!linkage)
        return;
    const AlarmLinkageControls &c = m_controls;
    // A channel group holds at most one mask's channels.
    const int outputs = std::clamp(alarmOutputs, 0, int(Tulmo_LinkageMaskSize));
    const int count = std::clamp(channels, 0, int(Tulmo_LinkageMaskSize));

    setShown({c.alarmOutFrame.widget, c.alarmOutFrame.companion, c.lineEditAlarmOutDelay, c.labelAlarmOut, c.labelDelayAlarmOut,
              c.labelSecondAlarmOut},
             outputs > 0);
    loadGroup(c.alarmOutFrame, outputs, linkage->alarmOutChannels);
    if (c.lineEditInterval)
        c.lineEditInterval->setText(QString::number(linkage->interval));
    if (c.lineEditAlarmOutDelay)
        c.lineEditAlarmOutDelay->setText(QString::number(linkage->alarmOutDelay));

    setShown({c.recordFrame.widget, c.recordFrame.companion, c.lineEditRecordDelay, c.labelRecord, c.labelDelayRecord, c.labelSecondRecord},
             ability.recording);
    loadGroup(c.recordFrame, count, linkage->recordChannels);
    if (c.lineEditRecordDelay)
        c.lineEditRecordDelay->setText(QString::number(linkage->recordDelay));

    setShown({c.snapFrame.widget, c.snapFrame.companion, c.labelSnapshot}, ability.snapshot);
    loadGroup(c.snapFrame, count, linkage->snapChannels);
    setShown({c.tourFrame.widget, c.tourFrame.companion, c.labelTour}, count > 1);
    loadGroup(c.tourFrame, count, linkage->tourChannels);

    m_pPtz->load(linkage->ptz, count, ability.ptz);

    const QList<SwitchField> fields = switches();
    for (const SwitchField &field : fields)
        setShown({field.pair.label, field.pair.combo}, !field.shown || ability.*field.shown);
    for (const SwitchField &field : fields) {
        if (field.pair.combo)
            field.pair.combo->setCurrentIndex(linkage->*field.byte & 1);
    }
    if (c.checkBoxAlarmLights)
        c.checkBoxAlarmLights->setChecked(linkage->alarmLights & 1);

    if (m_pPeriod)
        m_pPeriod->setTimePeriod(&linkage->workSheet, true);
}

bool CAlarmLinkageEditor::checkDelay(QLineEdit *edit, int value, int most, const char *tooShort, const char *tooLong) const
{
    if (value >= LeastDelay && value <= most)
        return true;
    const QString text = translated(value < LeastDelay ? tooShort : tooLong);
    // On a page the refusal goes as the page's own number checks go: a greyed delay names its switch.
    if (auto *config = qobject_cast<CConfigPageBase *>(parent()))
        return config->numberFields().refuse(edit, text);
    FancyMessageBox::showMessage(text);
    return false;
}

bool CAlarmLinkageEditor::saveAlarmOut(tagTulmo_AlarmLinkage *linkage) const
{
    const AlarmLinkageControls &c = m_controls;
    if (c.alarmOutFrame.store)
        linkage->alarmOutOn = storeGroup(c.alarmOutFrame, linkage->alarmOutChannels);
    if (!c.lineEditAlarmOutDelay)
        return true;
    linkage->alarmOutDelay = editValue(c.lineEditAlarmOutDelay);
    return checkDelay(c.lineEditAlarmOutDelay, linkage->alarmOutDelay, MostAlarmOutDelay, m_alarmOutShort,
                      m_alarmOutLong);
}

void CAlarmLinkageEditor::saveTourPtzAndSwitches(tagTulmo_AlarmLinkage *linkage) const
{
    const AlarmLinkageControls &c = m_controls;
    if (c.tourFrame.store)
        linkage->tourOn = storeGroup(c.tourFrame, linkage->tourChannels);
    m_pPtz->save(linkage->ptz);
    linkage->ptzOn = 1;
    for (const SwitchField &field : switches()) {
        if (field.saved && field.pair.combo)
            linkage->*field.byte = field.pair.combo->currentIndex() != 0 ? 1 : 0;
    }
    if (c.checkBoxAlarmLights)
        linkage->alarmLights = c.checkBoxAlarmLights->isChecked() ? 1 : 0;
}

bool CAlarmLinkageEditor::saveLinkage(tagTulmo_AlarmLinkage *linkage)
{
    if (!linkage)
        return false;
    const AlarmLinkageControls &c = m_controls;
    if (m_order == TourAndSwitches) {
        saveTourPtzAndSwitches(linkage);
        return true;
    }
    if (m_order == IntervalFirst && c.lineEditInterval)
        linkage->interval = editValue(c.lineEditInterval);
    // Hidden rows are written and checked like shown ones, but for the alarm-output step of
    // the interval-first order, which follows its delay edit.
    const bool alarmOut =
        m_order != IntervalFirst || (c.lineEditAlarmOutDelay && !c.lineEditAlarmOutDelay->isHidden());
    if (alarmOut && !saveAlarmOut(linkage))
        return false;
    if (c.recordFrame.store)
        linkage->recordOn = storeGroup(c.recordFrame, linkage->recordChannels);
    if (m_order == AlarmOrder && c.lineEditInterval)
        linkage->interval = editValue(c.lineEditInterval);
    if (c.lineEditRecordDelay) {
        linkage->recordDelay = editValue(c.lineEditRecordDelay);
        if (!checkDelay(c.lineEditRecordDelay, linkage->recordDelay, MostRecordDelay,
                        "The time of record delay must be more than the 10!",
                        "The time of record delay must be less than the 300!"))
            return false;
    }
    if (c.snapFrame.store)
        linkage->snapOn = storeGroup(c.snapFrame, linkage->snapChannels);
    saveTourPtzAndSwitches(linkage);
    return true;
}

void CAlarmLinkageEditor::enableLinkage(bool enable)
{
    const AlarmLinkageControls &c = m_controls;
    for (QWidget *widget : {static_cast<QWidget *>(c.labelAlarmOut), c.alarmOutFrame.widget,
                            static_cast<QWidget *>(c.labelDelayAlarmOut), static_cast<QWidget *>(c.lineEditAlarmOutDelay),
                            static_cast<QWidget *>(c.labelSecondAlarmOut), static_cast<QWidget *>(c.labelRecord),
                            c.recordFrame.widget, static_cast<QWidget *>(c.labelDelayRecord),
                            static_cast<QWidget *>(c.lineEditRecordDelay), static_cast<QWidget *>(c.labelSecondRecord),
                            static_cast<QWidget *>(c.labelSnapshot), c.snapFrame.widget,
                            static_cast<QWidget *>(c.labelTour), c.tourFrame.widget,
                            static_cast<QWidget *>(c.labelPTZLink), static_cast<QWidget *>(c.comboBoxPTZActivitionChannel),
                            static_cast<QWidget *>(c.comboBoxPTZActionOpr),
                            static_cast<QWidget *>(c.lineEditPTZActivitionParam), static_cast<QWidget *>(c.labelInterval),
                            static_cast<QWidget *>(c.lineEditInterval), static_cast<QWidget *>(c.labelSecondInterval),
                            static_cast<QWidget *>(c.labelPeriod), static_cast<QWidget *>(c.toolButtonPeriodSetting),
                            static_cast<QWidget *>(c.checkBoxAlarmLights)}) {
        if (widget)
            widget->setEnabled(enable);
    }
    for (const AlarmLinkageGroup *group : {&c.alarmOutFrame, &c.recordFrame, &c.snapFrame, &c.tourFrame}) {
        if (group->companion)
            group->companion->setEnabled(enable);
    }
    for (const SwitchField &field : switches()) {
        if (field.pair.label)
            field.pair.label->setEnabled(enable);
        if (field.pair.combo)
            field.pair.combo->setEnabled(enable);
    }
}

void CAlarmLinkageEditor::editSchedule(tagTulmo_AlarmLinkage *linkage, bool modal)
{
    if (!m_pPeriod)
        return;
    if (linkage)
        m_pPeriod->setTimePeriod(&linkage->workSheet, true);
    if (modal) {
        m_pPeriod->exec();
    } else {
        m_pPeriod->show();
        m_pPeriod->raise();
        m_pPeriod->activateWindow();
    }
}

void CAlarmLinkageEditor::storeSchedule(tagTulmo_AlarmLinkage *linkage)
{
    if (!linkage || !m_pPeriod)
        return;
    std::memcpy(&linkage->workSheet, &m_pPeriod->m_workSheet, sizeof linkage->workSheet);
}
