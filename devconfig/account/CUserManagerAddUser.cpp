#include "CUserManagerAddUser.h"

#include <QStandardItemModel>
#include <cstring>

#include "widgets/FancyMessageBox.h"
#include "ui_CUserManagerAddUser.h"

namespace {

constexpr int kNameLength = 15;

} // namespace

CUserManagerAddUser::CUserManagerAddUser(QWidget *parent)
    : CAccountDialog(parent)
    , m_pUi(new Ui::CUserManagerAddUser)
{
    setObjectName(boxObjectName("CUserManagerAddUser"));
    m_pUi->setupUi(this);
    finishForm(m_pUi->toolButtonOK, m_pUi->toolButtonCancel);
    m_pUi->checkBoxSelectAll->setChecked(false);
    m_pUi->checkBoxSharable->setChecked(true);
    setupRightsTable(m_pUi->tableViewRight);
    m_pUi->lineEditUserName->setMaxLength(kNameLength);

    connect(m_pUi->comboBoxGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserManagerAddUser::onGroupNameChanged);
    connect(m_pUi->checkBoxSelectAll, &QCheckBox::stateChanged, this, &CUserManagerAddUser::onIsSelectAll);
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CUserManagerAddUser::onbtnOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CUserManagerAddUser::onbtnCancel);
}

CUserManagerAddUser::~CUserManagerAddUser()
{
    delete m_pUi;
}

int CUserManagerAddUser::setAddUserInfo(long lDeviceID, int nChannel, int nType, tagTulmo_UserManageInfo *pInfo,
                                        STR_RIGHT_LANGUAGE *pRights)
{
    if (!pInfo)
        return 0;
    m_pUser.reset(new _USER_INFO());
    takeList(lDeviceID, nChannel, nType, *pInfo, pRights);
    m_pUi->checkBoxSelectAll->setChecked(false);
    m_pUi->checkBoxSharable->setChecked(true);
    addUserInfo();
    return 1;
}

void CUserManagerAddUser::addUserInfo()
{
    m_pUi->lineEditUserName->clear();
    m_pUi->lineEditUserPassword->clear();
    m_pUi->lineEditConfirmPassword->clear();
    m_pUi->lineEditDescribe->clear();
    m_pUi->comboBoxGroup->clear();
    if (m_pCopy)
        account::fillGroups(m_pUi->comboBoxGroup, *m_pCopy);
}

void CUserManagerAddUser::onGroupNameChanged(int index)
{
    if (index < 0 || index >= groups())
        return;
    // A new group starts with every right of it that the device lists.
    const _USER_GROUP_INFO &group = m_pCopy->groupList[index];
    showRights(group.rights, group.rightCount);
    checkRights(group.rights, m_pCopy->rightList, m_pCopy->rightCount);
}

bool CUserManagerAddUser::isTrueName(const QString &name) const
{
    return nameRule(name, tr("User name can not contain .[ ] %\\ can not begin with &, also can not be empty"));
}

void CUserManagerAddUser::onbtnOK()
{
    if (!m_pUser || !m_pCopy)
        return;
    const QString name = m_pUi->lineEditUserName->text();
    if (!isTrueName(name))
        return;
    const QString password = m_pUi->lineEditUserPassword->text();
    if (password != m_pUi->lineEditConfirmPassword->text()) {
        FancyMessageBox::showMessage(tr("The Password is not the same with the Confirm Password !"));
        return;
    }
    _USER_INFO &user = *m_pUser;
    std::memset(&user, 0, sizeof user);
    // A text cut to its field would differ from what was typed.
    const struct
    {
        char *field;
        QString text;
        const QLabel *label;
    } texts[] = {
        {user.userName, name, m_pUi->labelUserName},
        {user.password, password, m_pUi->labelUserPassword},
        {user.memo, m_pUi->lineEditDescribe->text(), m_pUi->labelDescribe},
        {user.groupName, m_pUi->comboBoxGroup->currentData().toString(), m_pUi->labelGroup},
    };
    for (const auto &t : texts) {
        if (!account::putField(t.field, Tulmo_AccountTextSize, t.text)) {
            std::memset(&user, 0, sizeof user);
            account::showTooLong(t.label->text());
            return;
        }
    }
    user.sharable = m_pUi->checkBoxSharable->isChecked() ? 1 : 0;
    const int group = m_pUi->comboBoxGroup->currentIndex();
    if (group >= 0 && group < groups()) {
        const _USER_GROUP_INFO &rights = m_pCopy->groupList[group];
        user.rightCount = takeCheckedRights(rights.rights, rights.rightCount, user.rights);
    }
    if (user.rightCount == 0) {
        std::memset(&user, 0, sizeof user);
        FancyMessageBox::showMessage(tr("Empty Authority"));
        return;
    }
    send(reinterpret_cast<char *>(&user), int(sizeof user));
    // The save took its copy: the typed password is not kept here.
    std::memset(user.password, 0, sizeof user.password);
}

void CUserManagerAddUser::release()
{
    m_pUser.reset();
    releaseList();
}

void CUserManagerAddUser::onbtnCancel()
{
    release();
    reject();
}

void CUserManagerAddUser::onUpdateAddUserResult(int nResult)
{
    FancyMessageBox::showMessage(account::resultText("CUserManagerAddUser", nResult,
                                                     {-1, Tulmo_Account_UserExists, Tulmo_Account_GroupExists,
                                                      Tulmo_Account_NoSuchUser, Tulmo_Account_WrongPassword,
                                                      Tulmo_Account_UserReserved},
                                                     QT_TR_NOOP("Add User Success!"), QT_TR_NOOP("Add User Failed!")));
    if (nResult > 0) {
        release();
        accept();
    }
}
