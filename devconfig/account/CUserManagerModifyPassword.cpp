#include "CUserManagerModifyPassword.h"

#include <cstring>

#include "core/LogCategories.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CUserManagerModifyPassword.h"

CUserManagerModifyPassword::CUserManagerModifyPassword(QWidget *parent)
    : CAccountDialog(parent)
    , m_pUi(new Ui::CUserManagerModifyPassword)
{
    setObjectName(boxObjectName("CUserManagerModifyPassword"));
    m_pUi->setupUi(this);
    finishForm(m_pUi->toolButtonOK, m_pUi->toolButtonCancel);
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CUserManagerModifyPassword::onbtnOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CUserManagerModifyPassword::onbtnCancel);
}

CUserManagerModifyPassword::~CUserManagerModifyPassword()
{
    delete m_pUi;
}

int CUserManagerModifyPassword::setAddUserInfo(long lDeviceID, int nChannel, int nType, tagTulmo_UserManageInfo *pInfo)
{
    if (!pInfo)
        return -1;
    m_pChange.reset(new _CONF_MODIFY_PSW());
    takeList(lDeviceID, nChannel, nType, *pInfo, nullptr);
    m_bHideDefault = nChannel != -1;
    addUserInfo();
    return 1;
}

void CUserManagerModifyPassword::addUserInfo()
{
    m_pUi->lineEditOldPassword->clear();
    m_pUi->lineEditNewPassword->clear();
    m_pUi->lineEditConfirmPassword->clear();
    m_pUi->comboBoxUserName->clear();
    for (int u = 0; u < users(); ++u) {
        const QString name = account::fieldText(m_pCopy->userList[u].userName, Tulmo_AccountTextSize);
        if (m_bHideDefault && name == QLatin1String("default"))
            continue;
        m_pUi->comboBoxUserName->addItem(name, name);
    }
}

void CUserManagerModifyPassword::onbtnOK()
{
    if (!m_pChange)
        return;
    const QString password = m_pUi->lineEditNewPassword->text();
    if (password != m_pUi->lineEditConfirmPassword->text()) {
        FancyMessageBox::showMessage(tr("The New Password is not the same with the Confirm Password !"));
        return;
    }
    const QString name = m_pUi->comboBoxUserName->currentData().toString();
    m_bIsAdmin = name == QLatin1String("admin");
    _CONF_MODIFY_PSW &change = *m_pChange;
    std::memset(&change, 0, sizeof change);
    const struct
    {
        char *field;
        QString text;
        const QLabel *label;
    } texts[] = {
        {change.userName, name, m_pUi->labelUserName},
        {change.oldPassword, m_pUi->lineEditOldPassword->text(), m_pUi->labelOldPassword},
        {change.newPassword, password, m_pUi->labelNewPassword},
    };
    for (const auto &t : texts) {
        if (!account::putField(t.field, Tulmo_AccountTextSize, t.text)) {
            std::memset(&change, 0, sizeof change);
            account::showTooLong(t.label->text());
            return;
        }
    }
    send(reinterpret_cast<char *>(&change), int(sizeof change));
    // The save took its copy: no typed password stays here.
    std::memset(&change, 0, sizeof change);
}

void CUserManagerModifyPassword::release()
{
    m_pChange.reset();
    releaseList();
}

void CUserManagerModifyPassword::onbtnCancel()
{
    release();
    reject();
}

void CUserManagerModifyPassword::onUpdateModifyPasswordResult(int nResult)
{
    if (nResult <= 0)
        qCDebug(lcDevices) << "ModifyPassword:Result:" << nResult;
    FancyMessageBox::showMessage(account::resultText("CUserManagerModifyPassword", nResult,
                                                     {-1, Tulmo_Account_UserExists, Tulmo_Account_GroupExists,
                                                      Tulmo_Account_NoSuchUser, Tulmo_Account_WrongPassword,
                                                      Tulmo_Account_UserReserved},
                                                     QT_TR_NOOP("Modify Password Success!"),
                                                     QT_TR_NOOP("Modify Password Failed!")));
    if (nResult > 0) {
        release();
        accept();
    }
}
