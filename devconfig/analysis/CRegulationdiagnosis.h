#pragma once
#include "VideoAnalyseRecords.h"
#include "widgets/CBoxDialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// The video diagnosis rule: a sensitivity and the diagnosis switches. The page loads the rule
// before each opening and takes the result from rule() after getStrRuleAVD().
class CRegulationdiagnosis : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CRegulationdiagnosis(QWidget *parent = nullptr);

    // A null rule loads an all-zero one; the flag shows the switches beside scene change.
    void setGainDataValue(tagTulmo_AVD_RULE_S *rule, bool allSwitches);

    const tagTulmo_AVD_RULE_S &rule() const { return m_rule; }
    QComboBox *sensitivityBox() const { return m_pSensitivity; }
    // The switches in the form's order, scene change first.
    QCheckBox *switchBox(int i) const;
    static constexpr int kSwitchCount = 9;
    QPushButton *okButton() const { return m_pOk; }
    QPushButton *cancelButton() const { return m_pCancel; }

signals:
    void getStrRuleAVD();

public slots:
    void onbtnOK();
    void onbtnCancel();

private:
    tagTulmo_AVD_RULE_S m_rule = {};
    QComboBox *m_pSensitivity;
    QCheckBox *m_pSwitches[kSwitchCount];
    QPushButton *m_pOk;
    QPushButton *m_pCancel;
};
