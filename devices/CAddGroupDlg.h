#pragma once
#include "widgets/CBoxDialog.h"

class QLabel;
class QLineEdit;

// Creates device groups by name; Save and Continue keeps it open for the next one.
class CAddGroupDlg : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CAddGroupDlg(QWidget *parent);

    QLineEdit *nameField() const { return m_pName; }

public slots:
    void onSave();
    void onSaveAndContinue();
    void onCancel();
    void onEditGroupName(const QString &text);

private:
    // The checks both save buttons make before anything is written.
    bool nameAcceptable(const QString &name);

    QLabel *m_pLabel;
    QLineEdit *m_pName;
    QString m_strLastName;
};
