#pragma once
#include "widgets/CBoxDialog.h"

class QLabel;
class QLineEdit;
class QToolButton;

// "Add View": names the current window layout of a live page before it is saved as a view
// project. It only checks the name; the live page creates the project and reports on it.
class CAddViewProjectDlg : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxNameBytes = 64;

    explicit CAddViewProjectDlg(QWidget *parent);

    QLineEdit *nameField() const { return m_pNameEdit; }
    QToolButton *saveButton() const { return m_pSave; }
    QToolButton *cancelButton() const { return m_pCancel; }

signals:
    void viewSaved(QString);

public slots:
    void onSave();
    void onCancel();

private:
    QLabel *m_pNameLabel = nullptr;
    QLineEdit *m_pNameEdit = nullptr;
    QToolButton *m_pSave = nullptr;
    QToolButton *m_pCancel = nullptr;
};
