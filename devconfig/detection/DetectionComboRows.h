#pragma once
// The linkage rows of the intelligent detection tabs, their channel sets as combos: alarm output
// and record with their delays, snapshot, tour and the PTZ row, under the forms' names.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "CChannelEnableCombo.h"

class QGridLayout;
class QLabel;
class CConfigPageBase;
struct AlarmLinkageControls;

struct DetectionComboRows
{
    QLabel *labelAlarmOut, *labelDelayAlarmOut, *labelSecondAlarmOut;
    QLineEdit *lineEditAlarmOutDelay;
    QLabel *labelRecord, *labelDelayRecord, *labelSecondRecord;
    QLineEdit *lineEditRecordDelay;
    QLabel *labelSnapshot, *labelTour, *labelPTZLink;
    QComboBox *comboBoxPTZActivitionChannel, *comboBoxPTZActionOpr;
    QLineEdit *lineEditPTZActivitionParam;
    CChannelEnableCombo *alarmOutSet, *recordSet, *snapshotSet, *tourSet;

    // Creates the rows on the page; the unit labels are named `unitStem` + "AlarmOut" and
    // + "Record", as the forms differ there.
    void build(CConfigPageBase *page, const char *unitStem);
    // Hands them to the block.
    void addTo(AlarmLinkageControls *controls) const;
    // Lays the four sets out one under the other from `row`: the label in column 0, the combo
    // over `comboSpan` columns from `comboColumn`, its box in `boxColumn`, the delay rows' label,
    // edit and unit in columns 4 to 6.
    void placeSets(QGridLayout *grid, int row, int comboColumn, int comboSpan, int boxColumn) const;

    // Connects the sets and the PTZ row to the tab's slots of the same names, in the forms' order.
    template <typename Tab>
    void connectTo(Tab *tab) const
    {
        const auto selected = QOverload<int>::of(&QComboBox::currentIndexChanged);
        QObject::connect(alarmOutSet->combo(), selected, tab, &Tab::onAlarmOutChannelSelected);
        QObject::connect(recordSet->combo(), selected, tab, &Tab::onRecordChannelSelected);
        QObject::connect(snapshotSet->combo(), selected, tab, &Tab::onSnapshotChannelSelected);
        QObject::connect(tourSet->combo(), selected, tab, &Tab::onTourChannelSelected);
        QObject::connect(alarmOutSet->checkBox(), &QCheckBox::stateChanged, tab, &Tab::onAlarmOutEnableStatusChanged);
        QObject::connect(recordSet->checkBox(), &QCheckBox::stateChanged, tab, &Tab::onRecordEnableStatusChanged);
        QObject::connect(snapshotSet->checkBox(), &QCheckBox::stateChanged, tab, &Tab::onSnapshotEnableStatusChanged);
        QObject::connect(tourSet->checkBox(), &QCheckBox::stateChanged, tab, &Tab::onTourEnableStatusChanged);
        QObject::connect(comboBoxPTZActionOpr, selected, tab, &Tab::onPTZActiveOprSelected);
        QObject::connect(comboBoxPTZActivitionChannel, selected, tab, &Tab::onPTZActivitionChannelSelected);
        QObject::connect(lineEditPTZActivitionParam, &QLineEdit::textEdited, tab, &Tab::onPTZActivitionParamEdit);
    }
};
