/*
 * Gives tests the expected bytes of an alarm linkage block around a save, and a hand-built page
 * that runs the linkage editor without a real form. On an update the page passes the block, the
 * channel and output counts and the device's abilities to the editor. On a save the editor writes
 * the block first, and the base class is called only if it agrees. The page's other slots forward
 * to the editor or its PTZ part, and linkage() supplies the block within the shared record buffer.
 */
#include "AlarmLinkageFixture.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/alarms/CCheckGroupWidget.h"
#include "devconfig/alarms/CPTZActivationEditor.h"
#include "platform/tulmoclient/ConfigTypes.h"

namespace tarvik::test {

namespace {

// Mask bytes as the device keeps them: the channels below the count with values other than 0
// and 1 among them, and stray bytes from the count on.
QByteArray keptMask(int count, int pattern)
{
    QByteArray mask(Tulmo_LinkageMaskSize, '\0');
    // Pattern 0 has a 7 and pattern 1 has 0x80, which is negative where char is signed, so a check
    // for "equals 1" or "greater than 0" would miss a marked channel. Pattern 2 marks none.
    const char values[][4] = {{0, 1, 7, 0}, {char(0x80), 0, 0, 1}, {0, 0, 0, 0}};
    // The four values repeat up to the count. Pattern 0 with a count of 8 gives 0, 1, 7, 0, 0, 1,
    // 7, 0, and byte 8 is the stray value 0x5a + 8 = 0x62.
    for (int i = 0; i < mask.size(); ++i)
        mask[i] = i < count ? values[pattern][i % 4] : char(0x5a + i);
    return mask;
}

// The mask expected after a save: any value but 0 becomes 1, and the bytes from the count on
// become 0. The kept 0, 1, 7, 0 with a count of 4 turns into 0, 1, 1, 0 followed by zeros.
QByteArray sentMask(const QByteArray &kept, int count)
{
    QByteArray mask(kept.size(), '\0');
    for (int i = 0; i < count; ++i)
        mask[i] = kept[i] != 0 ? 1 : 0;
    return mask;
}

} // namespace

// Lists the expected ranges of one linkage block; offset is where the block starts in its record,
// so one list serves blocks at different places.
QVector<OwnedRange> alarmLinkageRanges(int offset, int channels, int alarmOutputs)
{
    // The counts are held to the mask's size because sentMask() indexes up to them.
    const int count = std::clamp(channels, 0, int(Tulmo_LinkageMaskSize));
    const int outputs = std::clamp(alarmOutputs, 0, int(Tulmo_LinkageMaskSize));
    QVector<OwnedRange> ranges;
    // One row per mask: its offset, the offset of its "on" byte, how many entries count and which
    // pattern fills them. The alarm output mask goes by the number of outputs, the other three by
    // the number of channels.
    const struct
    {
        int mask;
        int on;
        int count;
        int pattern;
    } masks[] = {
        {offsetof(tagTulmo_AlarmLinkage, recordChannels), offsetof(tagTulmo_AlarmLinkage, recordOn), count, 0},
        {offsetof(tagTulmo_AlarmLinkage, tourChannels), offsetof(tagTulmo_AlarmLinkage, tourOn), count, 1},
        {offsetof(tagTulmo_AlarmLinkage, snapChannels), offsetof(tagTulmo_AlarmLinkage, snapOn), count, 2},
        {offsetof(tagTulmo_AlarmLinkage, alarmOutChannels), offsetof(tagTulmo_AlarmLinkage, alarmOutOn), outputs, 0},
    };
    for (const auto &m : masks) {
        const QByteArray kept = keptMask(m.count, m.pattern);
        const QByteArray sent = sentMask(kept, m.count);
        ranges << OwnedRange::kept(offset + m.mask, kept, sent);
        // The "on" byte follows from the mask: 1 as soon as one entry is marked. Two outputs in
        // pattern 0 are 0, 1 and give 1; the snapshot mask with pattern 2 gives 0.
        ranges << OwnedRange::fixed(offset + m.on, QByteArray(1, sent.count('\1') > 0 ? 1 : 0));
    }
    // The delays have fixed values here, the PTZ table and the schedule must come back unchanged
    // over their full length, and ptzOn is expected to be 1.
    ranges << OwnedRange::keptInt32(offset + offsetof(tagTulmo_AlarmLinkage, recordDelay), 30)
           << OwnedRange::keptInt32(offset + offsetof(tagTulmo_AlarmLinkage, alarmOutDelay), 120)
           << OwnedRange::same(offset + offsetof(tagTulmo_AlarmLinkage, ptz), sizeof(tagTulmo_AlarmLinkage::ptz))
           << OwnedRange::same(offset + offsetof(tagTulmo_AlarmLinkage, workSheet), sizeof(tagTulmo_WorkSheet))
           << OwnedRange::fixed(offset + offsetof(tagTulmo_AlarmLinkage, ptzOn), QByteArray(1, 1));
    // These six flags take one byte each. The interval, mobileMessage and multiMedia get no range
    // in this list.
    for (int flag : {offsetof(tagTulmo_AlarmLinkage, showMessage), offsetof(tagTulmo_AlarmLinkage, sendEmail),
                     offsetof(tagTulmo_AlarmLinkage, phoneReport), offsetof(tagTulmo_AlarmLinkage, buzzer),
                     offsetof(tagTulmo_AlarmLinkage, ftp), offsetof(tagTulmo_AlarmLinkage, writeLog)})
        ranges << OwnedRange::flag(offset + flag);
    return ranges;
}

// Creates the controls, lays them out, hands them to the editor and connects the signals last, in
// that order.
LinkageTestPage::LinkageTestPage(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pPeriod(new CAlarmPeriod(this))
{
    setObjectName(QStringLiteral("DeviceConfigWidget_LinkageTestPage"));
    // The base gets the address of the record pointer, which linkage() and head() read later.
    init(Type, reinterpret_cast<void **>(&m_pRecord), Tulmo_ConfigRecordSize(Type, -1));
    // The four helpers create a child of the page and give it its object name; as children, the
    // widgets are deleted with the page.
    const auto label = [this](const char *name, const char *text) {
        auto *l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto group = [this](const char *name) {
        auto *g = new CCheckGroupWidget(this);
        g->setObjectName(QString::fromLatin1(name));
        return g;
    };
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedWidth(60);
        return e;
    };
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    labelAlarmOut = label("labelAlarmOut", "AlarmOut");
    alarmOutFrame = group("alarmOutFrame");
    labelDelayAlarmOut = label("labelDelayAlarmOut", "Delay");
    lineEditAlarmOutDelay = edit("lineEditAlarmOutDelay");
    labelSecondAlarmOut = label("labelSecondAlarmOut", "Seconds");
    labelRecord = label("labelRecord", "Record");
    recordFrame = group("recordFrame");
    labelDelayRecord = label("labelDelayRecord", "Delay");
    lineEditRecordDelay = edit("lineEditRecordDelay");
    labelSecondsRecord = label("labelSecondsRecord", "Seconds");
    labelSnapshot = label("labelSnapshot", "Snapshot");
    snapFrame = group("snapFrame");
    labelTour = label("labelTour", "Tour");
    tourFrame = group("tourFrame");
    labelPTZLink = label("labelPTZLink", "PTZ Activation");
    comboBoxPTZActivitionChannel = combo("comboBoxPTZActivitionChannel");
    comboBoxPTZActivitionChannel->setMinimumWidth(170);
    comboBoxPTZActionOpr = combo("comboBoxPTZActionOpr");
    lineEditPTZActivitionParam = edit("lineEditPTZActivitionParam");
    // The object names here differ from the members: labelInterval is found as "label",
    // labelSecondInterval as "label_3".
    labelInterval = label("label", "Interval");
    lineEditInterval = edit("lineEditInterval");
    labelSecondInterval = label("label_3", "Seconds");
    label_2 = label("label_2", "Period");
    toolButtonPeriodSetting = new QToolButton(this);
    toolButtonPeriodSetting->setText(QStringLiteral("Setting"));
    toolButtonPeriodSetting->setMinimumSize(80, 25);
    labelShowMessage = label("labelShowMessage", "Show Message");
    comboBoxShowMessage = combo("comboBoxShowMessage");
    labelSendEmail = label("labelSendEmail", "Send Email");
    comboBoxSendEmail = combo("comboBoxSendEmail");
    labelWriteLog = label("labelWriteLog", "Write Log");
    comboBoxWriteLog = combo("comboBoxWriteLog");
    labelBuzzer = label("labelBuzzer", "Buzzer");
    comboBoxBuzzer = combo("comboBoxBuzzer");
    labelFTP = label("labelFTP", "FTP");
    comboBoxFTP = combo("comboBoxFTP");
    labelPMS = label("labelPMS", "Phone Report");
    comboBoxPhoneReport = combo("comboBoxPhoneReport");
    labelMobileMsg = label("labelMobileMsg", "MobileMsg");
    comboBoxMobileMsg = combo("comboBoxMobileMsg");
    labelMultiMedia = label("labelMultiMedia", "MultiMedia");
    comboBoxMultiMedia = combo("comboBoxMultiMedia");

    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(40, 40, 20, 20);
    grid->addWidget(label_2, 0, 0);
    grid->addWidget(toolButtonPeriodSetting, 0, 1);
    grid->addWidget(labelInterval, 1, 0);
    grid->addWidget(lineEditInterval, 1, 1);
    grid->addWidget(labelSecondInterval, 1, 2);
    grid->addWidget(labelAlarmOut, 2, 0);
    grid->addWidget(alarmOutFrame, 2, 1, 1, 2);
    grid->addWidget(labelDelayAlarmOut, 2, 3);
    grid->addWidget(lineEditAlarmOutDelay, 2, 4);
    grid->addWidget(labelSecondAlarmOut, 2, 5);
    grid->addWidget(labelRecord, 3, 0);
    // The group spans six columns, so it can use the width beside its label.
    grid->addWidget(recordFrame, 3, 1, 1, 6);
    grid->addWidget(labelDelayRecord, 4, 0);
    grid->addWidget(lineEditRecordDelay, 4, 1);
    grid->addWidget(labelSecondsRecord, 4, 2);
    grid->addWidget(labelSnapshot, 5, 0);
    grid->addWidget(snapFrame, 5, 1, 1, 6);
    grid->addWidget(labelTour, 6, 0);
    grid->addWidget(tourFrame, 6, 1, 1, 6);
    grid->addWidget(labelPTZLink, 7, 0);
    grid->addWidget(comboBoxPTZActivitionChannel, 7, 1);
    grid->addWidget(comboBoxPTZActionOpr, 7, 2);
    grid->addWidget(lineEditPTZActivitionParam, 7, 3);
    // Labels and boxes alternate, each label standing before its own box.
    const QList<QList<QWidget *>> rows = {
        {labelShowMessage, comboBoxShowMessage, labelSendEmail, comboBoxSendEmail, labelWriteLog, comboBoxWriteLog},
        {labelBuzzer, comboBoxBuzzer, labelFTP, comboBoxFTP, labelPMS, comboBoxPhoneReport},
        {labelMobileMsg, comboBoxMobileMsg, labelMultiMedia, comboBoxMultiMedia},
    };
    for (int r = 0; r < rows.size(); ++r) {
        auto *row = new QHBoxLayout;
        // Gives the names horizontalLayout, horizontalLayout_2 and horizontalLayout_3.
        row->setObjectName(r == 0 ? QStringLiteral("horizontalLayout") : QStringLiteral("horizontalLayout_%1").arg(r + 1));
        row->setSpacing(15);
        for (QWidget *widget : rows[r]) {
            // The cast succeeds for labels alone, so labels get 110 pixels and boxes 80, and the
            // columns line up across the three rows.
            widget->setFixedWidth(qobject_cast<QLabel *>(widget) ? 110 : 80);
            row->addWidget(widget);
        }
        row->addStretch();
        // The three rows take grid rows 8 to 10; row 11 and column 7 below soak up the spare
        // space.
        grid->addLayout(row, 8 + r, 0, 1, 7);
    }
    grid->setRowStretch(11, 1);
    grid->setColumnStretch(7, 1);
    toolButtonPeriodSetting->setObjectName(QStringLiteral("NormalControlButton"));

    // The editor gets pointers to the page's own widgets. A new control has to be created above
    // and also entered here.
    AlarmLinkageControls controls;
    controls.labelAlarmOut = labelAlarmOut;
    controls.alarmOutFrame = alarmOutFrame;
    controls.labelDelayAlarmOut = labelDelayAlarmOut;
    controls.lineEditAlarmOutDelay = lineEditAlarmOutDelay;
    controls.labelSecondAlarmOut = labelSecondAlarmOut;
    controls.labelRecord = labelRecord;
    controls.recordFrame = recordFrame;
    controls.labelDelayRecord = labelDelayRecord;
    controls.lineEditRecordDelay = lineEditRecordDelay;
    controls.labelSecondRecord = labelSecondsRecord;
    controls.labelSnapshot = labelSnapshot;
    controls.snapFrame = snapFrame;
    controls.labelTour = labelTour;
    controls.tourFrame = tourFrame;
    controls.labelPTZLink = labelPTZLink;
    controls.comboBoxPTZActivitionChannel = comboBoxPTZActivitionChannel;
    controls.comboBoxPTZActionOpr = comboBoxPTZActionOpr;
    controls.lineEditPTZActivitionParam = lineEditPTZActivitionParam;
    controls.labelInterval = labelInterval;
    controls.lineEditInterval = lineEditInterval;
    controls.labelSecondInterval = labelSecondInterval;
    controls.labelPeriod = label_2;
    controls.toolButtonPeriodSetting = toolButtonPeriodSetting;
    controls.showMessage = {labelShowMessage, comboBoxShowMessage};
    controls.sendEmail = {labelSendEmail, comboBoxSendEmail};
    controls.writeLog = {labelWriteLog, comboBoxWriteLog};
    controls.buzzer = {labelBuzzer, comboBoxBuzzer};
    controls.ftp = {labelFTP, comboBoxFTP};
    controls.phoneReport = {labelPMS, comboBoxPhoneReport};
    controls.mobileMessage = {labelMobileMsg, comboBoxMobileMsg};
    controls.multiMedia = {labelMultiMedia, comboBoxMultiMedia};
    // Has to come after the controls exist and before the connections, since the connected slots
    // use m_pLinkage without testing it.
    m_pLinkage = new CAlarmLinkageEditor(this, m_pPeriod, controls);

    // QOverload picks the int form of the signal, which has a second form in Qt 5.
    connect(comboBoxPTZActivitionChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LinkageTestPage::onPTZActivitionChannelSelected);
    connect(comboBoxPTZActionOpr, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LinkageTestPage::onPTZActiveOprSelected);
    // textEdited reports typing but not setText(), so filling the field from the code does not run
    // this slot.
    connect(lineEditPTZActivitionParam, &QLineEdit::textEdited, this, &LinkageTestPage::onPTZActivitionParamEdit);
    connect(toolButtonPeriodSetting, &QToolButton::clicked, this, &LinkageTestPage::onBtnPeriodSetting);
    connect(m_pPeriod, &CAlarmPeriod::getAlarmPeriod, this, &LinkageTestPage::onGetAlarmPeriod);
}

// Worked out from the record pointer on each call, so no second pointer into the buffer has to be
// kept up to date.
tagTulmo_AlarmLinkage *LinkageTestPage::linkage() const
{
    return CAlarmLinkageEditor::linkageAt(m_pRecord, LinkageOffset);
}

void LinkageTestPage::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    // Answers for another type, device or channel are dropped before the record is read.
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    const tagTulmo_DetectionHead *h = head();
    // The support flags are read from the record's head starting at phoneAlarm, then combined with
    // the switches known for the device.
    AlarmLinkageAbility ability =
        AlarmLinkageAbility::fromSupportFlags(&h->phoneAlarm).withDeviceSwitches(_commonInfo);
    // The editor receives the block in place together with the sizes that say how many mask
    // entries count.
    m_pLinkage->setLinkage(linkage(), CAlarmLinkageEditor::channelCount(h->digitalChannels, h->analogChannels),
                           h->alarmOutputs, ability);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void LinkageTestPage::onSaveConfig()
{
    // A refusal by the editor ends the save here, so the base class never gets to it.
    if (!m_pLinkage->saveLinkage(linkage()))
        return;
    CConfigPageBase::onSaveConfig();
}

void LinkageTestPage::onPTZActivitionChannelSelected(int index)
{
    // The slots for the PTZ controls pass straight through, as the editor's PTZ part holds the
    // logic.
    m_pLinkage->ptz()->onPTZActivitionChannelSelected(index);
}

void LinkageTestPage::onPTZActiveOprSelected(int action)
{
    m_pLinkage->ptz()->onPTZActiveOprSelected(action);
}

void LinkageTestPage::onPTZActivitionParamEdit(const QString &text)
{
    m_pLinkage->ptz()->onPTZActivitionParamEdit(text);
}

void LinkageTestPage::onBtnPeriodSetting()
{
    // The block is looked up at the click, so the schedule opened is the one in the record now.
    m_pLinkage->editSchedule(linkage());
}

void LinkageTestPage::onGetAlarmPeriod()
{
    // Runs on the schedule editor's signal and puts its sheet into the record buffer; this slot
    // itself starts no save.
    m_pLinkage->storeSchedule(linkage());
}

} // namespace tarvik::test
