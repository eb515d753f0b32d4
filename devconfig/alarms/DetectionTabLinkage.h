#pragma once
// What the video detect tabs share of the linkage block: their forms give its controls the same
// names but for the period label and button and the two delays' units, and the camera masking
// and video loss heads size it the same way.
#include "CAlarmLinkageEditor.h"
#include "devconfig/CConfigPageBase.h"

class QAbstractButton;
class QLabel;

template <typename Form>
AlarmLinkageControls detectionLinkageControls(Form *ui, QLabel *labelPeriod, QAbstractButton *periodButton,
                                              QLabel *labelSecondRecord, QLabel *labelSecondAlarmOut)
{
    AlarmLinkageControls c;
    c.labelAlarmOut = ui->labelAlarmOut;
    c.alarmOutFrame = ui->alarmOutFrame;
    c.labelDelayAlarmOut = ui->labelDelayAlarmOut;
    c.lineEditAlarmOutDelay = ui->lineEditAlarmOutDelay;
    c.labelSecondAlarmOut = labelSecondAlarmOut;
    c.labelRecord = ui->labelRecord;
    c.recordFrame = ui->recordFrame;
    c.labelDelayRecord = ui->labelDelayRecord;
    c.lineEditRecordDelay = ui->lineEditRecordDelay;
    c.labelSecondRecord = labelSecondRecord;
    c.labelSnapshot = ui->labelSnapshot;
    c.snapFrame = ui->snapFrame;
    c.labelTour = ui->labelTour;
    c.tourFrame = ui->tourFrame;
    c.labelPTZLink = ui->labelPTZLink;
    c.comboBoxPTZActivitionChannel = ui->comboBoxPTZActivitionChannel;
    c.comboBoxPTZActionOpr = ui->comboBoxPTZActionOpr;
    c.lineEditPTZActivitionParam = ui->lineEditPTZActivitionParam;
    c.labelPeriod = labelPeriod;
    c.toolButtonPeriodSetting = periodButton;
    c.showMessage = {ui->labelShowMessage, ui->comboBoxShowMessage};
    c.sendEmail = {ui->labelSendEmail, ui->comboBoxSendEmail};
    c.writeLog = {ui->labelWriteLog, ui->comboBoxWriteLog};
    c.buzzer = {ui->labelBuzzer, ui->comboBoxBuzzer};
    c.ftp = {ui->labelFTP, ui->comboBoxFTP};
    c.phoneReport = {ui->labelPMS, ui->comboBoxPhoneReport};
    return c;
}

// Loads the block with the rows the head's support flags and counts call for.
inline void loadDetectionLinkage(CAlarmLinkageEditor *editor, const tagTulmo_DetectionHead &head,
                                 tagTulmo_AlarmLinkage *linkage)
{
    const AlarmLinkageAbility ability =
        AlarmLinkageAbility::fromSupportFlags(&head.phoneAlarm).withDeviceSwitches(CConfigPageBase::_commonInfo);
    editor->setLinkage(linkage, CAlarmLinkageEditor::channelCount(head.digitalChannels, head.analogChannels),
                       head.alarmOutputs, ability);
}
