#pragma once
#include "widgets/CBoxDialog.h"

class QComboBox;
class QToolButton;

// Picks the group that the checked searched devices go into.
class CChoiceGroupdlg : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CChoiceGroupdlg(QWidget *parent);

    // Refills the list from the facade; the owner calls it before every showing.
    void updateGroupInfo();

    QComboBox *groupBox() const { return m_pGroups; }
    QToolButton *saveButton() const { return m_pSave; }
    QToolButton *cancelButton() const { return m_pCancel; }

signals:
    void choiceGroupInfo(long group);

public slots:
    void onSave();

private:
    QComboBox *m_pGroups;
    QToolButton *m_pSave;
    QToolButton *m_pCancel;
};
