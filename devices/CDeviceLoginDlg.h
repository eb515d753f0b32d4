#pragma once
#include "widgets/CBoxDialog.h"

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

    // The account found devices are added with: the configured default account when it has a
    // password, otherwise the one the operator gives in this dialog (made on first use as a
    // child of parent); false when the operator cancels.
    static bool foundDeviceAccount(QWidget *parent, CDeviceLoginDlg *&dialog, QString *user, QString *password);

    QLineEdit *userField() const { return m_pUser; }
    QLineEdit *passwordField() const { return m_pPassword; }

private slots:
    void onOk();

private:
    QLineEdit *m_pUser;
    QLineEdit *m_pPassword;
};
