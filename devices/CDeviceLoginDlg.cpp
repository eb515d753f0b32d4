#include "CDeviceLoginDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "CCapsLockTipsLineEdit.h"
#include "core/CMainIni.h"
#include "widgets/FancyMessageBox.h"

CDeviceLoginDlg::CDeviceLoginDlg(QWidget *parent)
    : CBoxDialog(parent)
    , m_pUser(new QLineEdit(this))
    , m_pPassword(new CCapsLockTipsLineEdit(this))
{
    setObjectName(boxObjectName("CDeviceLoginDlg"));
    setWindowTitle(tr("Device Login"));
    setFixedSize(400, 220);
    m_pUser->setMaxLength(31);
    m_pPassword->setMaxLength(31);
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pPassword->setContextMenuPolicy(Qt::NoContextMenu);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, titleHeight() + 15, 30, 15);
    auto *form = new QFormLayout;
    form->addRow(tr("UserName:"), m_pUser);
    form->addRow(tr("Password:"), m_pPassword);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QToolButton(this);
    auto *cancel = new QToolButton(this);
    ok->setText(tr("OK"));
    cancel->setText(tr("Cancel"));
    for (QToolButton *button : {ok, cancel}) {
        button->setObjectName(QStringLiteral("CommonToolButton"));
        button->setFixedSize(80, 33);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(ok, &QToolButton::clicked, this, &CDeviceLoginDlg::onOk);
    connect(cancel, &QToolButton::clicked, this, &QDialog::reject);
}

void CDeviceLoginDlg::prepare(const QString &user)
{
    m_pUser->setText(user);
    m_pPassword->clear();
}

QString CDeviceLoginDlg::user() const
{
    return m_pUser->text();
}

QString CDeviceLoginDlg::password() const
{
    return m_pPassword->text();
}

void CDeviceLoginDlg::onOk()
{
    if (m_pUser->text().isEmpty()) {
        FancyMessageBox::showMessage(tr("User name is Empty!"));
        return;
    }
    accept();
}

bool CDeviceLoginDlg::foundDeviceAccount(QWidget *parent, CDeviceLoginDlg *&dialog, QString *user, QString *password)
{
    // Without a default password the operator says which account to use, rather than "admin"
    // and an empty password going out unasked.
    if (!CMainIni::DeviceDefaultPwd().isEmpty()) {
        *user = CMainIni::DeviceDefaultUser();
        *password = CMainIni::DeviceDefaultPwd();
        return true;
    }
    if (!dialog)
        dialog = new CDeviceLoginDlg(parent);
    dialog->prepare(CMainIni::DeviceDefaultUser());
    if (dialog->exec() != QDialog::Accepted)
        return false;
    *user = dialog->user();
    *password = dialog->password();
    dialog->prepare(QString()); // the password is not kept in the dialog
    return true;
}
