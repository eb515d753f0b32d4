#pragma once
// What the tabs of the intelligent alarm page share: the enable switch and the linkage block
// with its four channel sets as combos, its PTZ row and schedule, and the tab's own buttons.
#include <QList>
#include <QString>

#include "DetectionComboRows.h"
#include "DetectionForm.h"
#include "devconfig/CConfigPageBase.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class CAlarmPeriod;

// The controls every tab's form has beside its own rows.
struct DetectionTabForm : DetectionSwitches, DetectionComboRows
{
    QCheckBox *checkBoxEnable;
    QToolButton *toolButtonApply, *toolButtonOK, *toolButtonCancel;
};

// The rows of the tabs that work over a picture of the channel: a sensitivity no field of their
// records holds, the period and the interval.
struct PictureTabForm : DetectionTabForm
{
    QLabel *label;
    QComboBox *comboBoxSensitivity;
    QLabel *label_2;
    QToolButton *toolButtonPeriodSetting;
    QLabel *label_4, *label_5;
    QLineEdit *lineEditInterval;

    void buildSensitivity(const DetectionForm &form, int width);
    // `fixed`: the period button never grows past 80.
    void buildPeriodAndInterval(const DetectionForm &form, bool fixed);
};

class CDetectionTab : public CConfigPageBase
{
    Q_OBJECT
public:
    CAlarmPeriod *period() const { return m_pPeriod; }
    CAlarmLinkageEditor *linkageEditor() const { return m_pLinkage; }
    CChannelEnableCombo *alarmOutSet() const { return m_tabForm->alarmOutSet; }
    CChannelEnableCombo *recordSet() const { return m_tabForm->recordSet; }
    CChannelEnableCombo *snapshotSet() const { return m_tabForm->snapshotSet; }
    CChannelEnableCombo *tourSet() const { return m_tabForm->tourSet; }

    void onEnableAllControl(bool enable);

signals:
    void returnToMainPanel();

public slots:
    void onEnableCheckStatusChanged(int state);
    void onOK();
    void onApply();
    void onBtnPeriodSetting();
    void onGetAlarmPeriod();
    void onAlarmOutChannelSelected(int index);
    void onRecordChannelSelected(int index);
    void onSnapshotChannelSelected(int index);
    void onTourChannelSelected(int index);
    void onAlarmOutEnableStatusChanged(int state);
    void onRecordEnableStatusChanged(int state);
    void onSnapshotEnableStatusChanged(int state);
    void onTourEnableStatusChanged(int state);
    void onPTZActivitionChannelSelected(int index);
    void onPTZActiveOprSelected(int action);
    void onPTZActivitionParamEdit(const QString &text);

protected:
    // How the switch greys the form: all of it but the switch, or all but the switch and the
    // tab's buttons, which keep their own states.
    enum Greying { GreyButtons, KeepButtons };

    CDetectionTab(QWidget *parent, int linkageOffset, Greying greying);

    // After the form and the period editor are made: creates the block over `controls` (the
    // tab's own period and interval rows) and the form's rows and switches, wires the form to
    // the slots above and hides the tab's buttons: the intelligent alarm page's row drives it.
    void setUpLinkage(const DetectionTabForm &form, AlarmLinkageControls controls, QToolButton *periodButton,
                      CAlarmLinkageEditor::SaveOrder order);
    // The tab's other windows, which a disabled form must not disable: they could not be closed.
    void keepEnabled(QWidget *window) { m_windows << window; }
    // Shows the switch as read and the record's linkage; `buzzer`: the buzzer switch is shown.
    void showRecord(bool enabled, int nResult, bool buzzer);
    tagTulmo_AlarmLinkage *linkage() const;

    CAlarmPeriod *m_pPeriod = nullptr;
    CAlarmLinkageEditor *m_pLinkage = nullptr;

private:
    void keepWindowsEnabled();

    const int m_linkageOffset;
    const Greying m_greying;
    const DetectionTabForm *m_tabForm = nullptr;
    QList<QWidget *> m_windows;
};

// A tab whose dialog opens over a snapshot of the bound channel.
class CPictureDetectionTab : public CDetectionTab
{
    Q_OBJECT
signals:
    // Asks the frame for a snapshot of the bound channel.
    void catchPicture();

public slots:
    void onBtnLprInfoSetting();

protected:
    using CDetectionTab::CDetectionTab;

    // The hidden sensitivity's items, the block over the form with its period and interval rows;
    // `pictureButton` asks for the snapshot.
    void setUpPictureTab(const PictureTabForm &form, QToolButton *pictureButton);
};
