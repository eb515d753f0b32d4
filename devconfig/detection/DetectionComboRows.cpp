#include "DetectionComboRows.h"

#include <QByteArray>
#include <QGridLayout>
#include <QLabel>

#include "DetectionForm.h"
#include "devconfig/CConfigPageBase.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"

void DetectionComboRows::build(CConfigPageBase *page, const char *unitStem)
{
    const DetectionForm form(page);
    const auto label = [&form](const char *name, const char *text) { return form.label(name, text); };
    const auto edit = [&form](const char *name) { return form.sizedEdit(name, 80); };
    const QByteArray alarmOutUnit = QByteArray(unitStem) + "AlarmOut";
    const QByteArray recordUnit = QByteArray(unitStem) + "Record";
    labelAlarmOut = label("labelAlarmOut", "AlarmOut");
    alarmOutSet = new CChannelEnableCombo(page, "comboBoxAlarmOutChannel", "checkBoxEnableAlarmOut");
    labelDelayAlarmOut = label("labelDelayAlarmOut", "Delay");
    lineEditAlarmOutDelay = edit("lineEditAlarmOutDelay");
    labelSecondAlarmOut = label(alarmOutUnit.constData(), "Seconds");
    labelRecord = label("labelRecord", "Record");
    recordSet = new CChannelEnableCombo(page, "comboBoxRecordChannel", "checkBoxEnableRecord");
    labelDelayRecord = label("labelDelayRecord", "Delay");
    lineEditRecordDelay = edit("lineEditRecordDelay");
    labelSecondRecord = label(recordUnit.constData(), "Seconds");
    for (QLabel *delay : {labelDelayAlarmOut, labelDelayRecord})
        delay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labelSnapshot = label("labelSnapshot", "Snapshot");
    snapshotSet = new CChannelEnableCombo(page, "comboBoxSnapshotChannel", "checkBoxEnableSnapshot");
    labelTour = label("labelTour", "Tour");
    tourSet = new CChannelEnableCombo(page, "comboBoxTourChannel", "checkBoxEnableTour");
    labelPTZLink = label("labelPTZLink", "PTZ Activation");
    comboBoxPTZActivitionChannel = form.combo("comboBoxPTZActivitionChannel", 0);
    comboBoxPTZActionOpr = form.combo("comboBoxPTZActionOpr", 0);
    lineEditPTZActivitionParam = edit("lineEditPTZActivitionParam");
}

void DetectionComboRows::addTo(AlarmLinkageControls *controls) const
{
    AlarmLinkageControls &c = *controls;
    c.labelAlarmOut = labelAlarmOut;
    c.alarmOutFrame = alarmOutSet->group();
    c.labelDelayAlarmOut = labelDelayAlarmOut;
    c.lineEditAlarmOutDelay = lineEditAlarmOutDelay;
    c.labelSecondAlarmOut = labelSecondAlarmOut;
    c.labelRecord = labelRecord;
    c.recordFrame = recordSet->group();
    c.labelDelayRecord = labelDelayRecord;
    c.lineEditRecordDelay = lineEditRecordDelay;
    c.labelSecondRecord = labelSecondRecord;
    c.labelSnapshot = labelSnapshot;
    c.snapFrame = snapshotSet->group();
    c.labelTour = labelTour;
    c.tourFrame = tourSet->group();
    c.labelPTZLink = labelPTZLink;
    c.comboBoxPTZActivitionChannel = comboBoxPTZActivitionChannel;
    c.comboBoxPTZActionOpr = comboBoxPTZActionOpr;
    c.lineEditPTZActivitionParam = lineEditPTZActivitionParam;
}

void DetectionComboRows::placeSets(QGridLayout *grid, int row, int comboColumn, int comboSpan, int boxColumn) const
{
    const struct
    {
        QLabel *label;
        CChannelEnableCombo *set;
        QLabel *delay;
        QLineEdit *edit;
        QLabel *seconds;
    } sets[] = {
        {labelAlarmOut, alarmOutSet, labelDelayAlarmOut, lineEditAlarmOutDelay, labelSecondAlarmOut},
        {labelRecord, recordSet, labelDelayRecord, lineEditRecordDelay, labelSecondRecord},
        {labelSnapshot, snapshotSet, nullptr, nullptr, nullptr},
        {labelTour, tourSet, nullptr, nullptr, nullptr},
    };
    for (const auto &set : sets) {
        grid->addWidget(set.label, row, 0);
        grid->addWidget(set.set->combo(), row, comboColumn, 1, comboSpan);
        grid->addWidget(set.set->checkBox(), row, boxColumn);
        if (set.delay) {
            grid->addWidget(set.delay, row, 4);
            grid->addWidget(set.edit, row, 5);
            grid->addWidget(set.seconds, row, 6);
        }
        ++row;
    }
}
