#pragma once
#include "shell/CBoxDialog.h"

class QLineEdit;

// Asks for the account that found devices are added with when the settings hold no default
// password, so that no device is added silently with an empty one.
class CDeviceLoginDlg : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CDeviceLoginDlg(QWidget *parent);

    // Starts a question: the user name given, an empty password.
    void prepare(const QString &user);
    QString user() const;
    QString password() const;

    QLineEdit *userField() const { return m_pUser; }
    QLineEdit *passwordField() const { return m_pPassword; }

private slots:
    void onOk();

private:
    QLineEdit *m_pUser;
    QLineEdit *m_pPassword;
};
