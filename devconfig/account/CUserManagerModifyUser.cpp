#include "CUserManagerModifyUser.h"

#include <QSignalBlocker>
#include <QStandardItemModel>
#include <cstring>

#include "widgets/FancyMessageBox.h"
#include "ui_CUserManagerModifyUser.h"

CUserManagerModifyUser::CUserManagerModifyUser(QWidget *parent)
    : CAccountDialog(parent)
    , m_pUi(new Ui::CUserManagerModifyUser)
{
    setObjectName(boxObjectName("CUserManagerModifyUser"));
    m_pUi->setupUi(this);
    finishForm(m_pUi->toolButtonModify, m_pUi->toolButtonCancel);
    m_pUi->checkBoxSelectAll->setChecked(false);
    m_pUi->checkBoxSharable->setChecked(true);
    setupRightsTable(m_pUi->tableViewRight);

    connect(m_pUi->toolButtonModify, &QToolButton::clicked, this, &CUserManagerModifyUser::onbtnOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CUserManagerModifyUser::onbtnCancel);
    connect(m_pUi->checkBoxSelectAll, &QCheckBox::stateChanged, this, &CUserManagerModifyUser::onIsSelectAll);
    connect(m_pUi->comboBoxUserName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserManagerModifyUser::onUserNameChanged);
    connect(m_pUi->comboBoxGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserManagerModifyUser::onGroupNameChanged);
}

CUserManagerModifyUser::~CUserManagerModifyUser()
{
    delete m_pUi;
}

QList<QWidget *> CUserManagerModifyUser::lockedForAdmin() const
{
    return {m_pUi->lineEditUser,      m_pUi->comboBoxGroup,    m_pUi->tableViewRight,
            m_pUi->checkBoxSelectAll, m_pUi->checkBoxSharable, m_pUi->toolButtonModify};
}

int CUserManagerModifyUser::setModifyUserInfo(long lDeviceID, int nChannel, int nType, tagTulmo_UserManageInfo *pInfo,
                                              STR_RIGHT_LANGUAGE *pRights)
{
    if (!pInfo)
        return 0;
    m_pChange.reset(new _CONF_MODIFYUSER());
    takeList(lDeviceID, nChannel, nType, *pInfo, pRights);
    m_bHideDefault = nChannel != -1;
    m_pUi->checkBoxSelectAll->setChecked(false);
    m_pUi->checkBoxSharable->setChecked(true);
    {
        const QSignalBlocker quiet(m_pUi->comboBoxUserName);
        m_pUi->comboBoxUserName->clear();
        for (int u = 0; u < users(); ++u) {
            const QString name = account::fieldText(m_pCopy->userList[u].userName, Tulmo_AccountTextSize);
            if (m_bHideDefault && name == QLatin1String("default"))
                continue;
            m_pUi->comboBoxUserName->addItem(name, u);
        }
        m_pUi->comboBoxUserName->setCurrentIndex(0);
    }
    ShowUserInfo(0);
    return 1;
}

int CUserManagerModifyUser::chosenEntry() const
{
    const int u = m_pUi->comboBoxUserName->currentData().toInt();
    return m_pUi->comboBoxUserName->currentIndex() >= 0 && u >= 0 && u < users() ? u : -1;
}

void CUserManagerModifyUser::ShowUserInfo(int item)
{
    if (!m_pCopy || item < 0 || item >= m_pUi->comboBoxUserName->count())
        return;
    const int u = m_pUi->comboBoxUserName->itemData(item).toInt();
    if (u < 0 || u >= users())
        return;
    const _USER_INFO &user = m_pCopy->userList[u];
    const QString name = account::fieldText(user.userName, Tulmo_AccountTextSize);
    m_pUi->lineEditUser->setText(name);
    m_pUi->lineEditDescribe->setText(account::fieldText(user.memo, Tulmo_AccountTextSize));
    for (QWidget *control : lockedForAdmin())
        control->setEnabled(name != QLatin1String("admin"));
    // As stored: a box checked whatever the user has would make an untouched Modify share it.
    m_pUi->checkBoxSharable->setChecked(user.sharable != 0);
    // A user whose group is gone shows none, so that Modify cannot move it unasked.
    int chosen = -1;
    {
        const QSignalBlocker quiet(m_pUi->comboBoxGroup);
        account::fillGroups(m_pUi->comboBoxGroup, *m_pCopy);
        for (int g = 0; g < groups(); ++g) {
            if (std::strncmp(m_pCopy->groupList[g].groupName, user.groupName, Tulmo_AccountTextSize) == 0)
                chosen = g;
        }
        m_pUi->comboBoxGroup->setCurrentIndex(chosen);
    }
    onGroupNameChanged(chosen);
}

void CUserManagerModifyUser::onUserNameChanged(int index)
{
    if (index >= 0)
        ShowUserInfo(index);
}

void CUserManagerModifyUser::onGroupNameChanged(int index)
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    if (index < 0 || index >= groups() || m_pUi->comboBoxUserName->currentIndex() < 0)
        return;
    const _USER_GROUP_INFO &group = m_pCopy->groupList[index];
    showRights(group.rights, group.rightCount);
    // The user's stored rights, whatever was checked by hand before.
    int u = m_pUi->comboBoxUserName->currentIndex();
    const QString name = m_pUi->comboBoxUserName->currentText();
    for (int e = 0; e < users(); ++e) {
        if (account::fieldText(m_pCopy->userList[e].userName, Tulmo_AccountTextSize) == name) {
            u = e;
            break;
        }
    }
    if (u < users())
        checkRights(group.rights, m_pCopy->userList[u].rights, m_pCopy->userList[u].rightCount);
}

bool CUserManagerModifyUser::isTrueName(const QString &name) const
{
    return nameRule(name, tr("User name can not contain .[ ] %\\ can not begin with &, also can not be empty"));
}

void CUserManagerModifyUser::onbtnOK()
{
    const int entry = chosenEntry();
    if (!m_pChange || entry < 0)
        return;
    const QString name = m_pUi->lineEditUser->text();
    if (!isTrueName(name))
        return;
    _CONF_MODIFYUSER &change = *m_pChange;
    std::memset(&change, 0, sizeof change);
    const _USER_INFO &stored = m_pCopy->userList[entry];
    std::memcpy(change.oldUserName, stored.userName, Tulmo_AccountTextSize);
    const struct
    {
        char *field;
        QString text;
        const QLabel *label;
    } texts[] = {
        {change.user.userName, name, m_pUi->labelUserName},
        {change.user.memo, m_pUi->lineEditDescribe->text(), m_pUi->labelDescribe},
        {change.user.groupName, m_pUi->comboBoxGroup->currentData().toString(), m_pUi->labelGroup},
    };
    for (const auto &t : texts) {
        if (!account::putField(t.field, Tulmo_AccountTextSize, t.text)) {
            account::showTooLong(t.label->text());
            return;
        }
    }
    change.user.reserved = stored.reserved;
    change.user.sharable = m_pUi->checkBoxSharable->isChecked() ? 1 : 0;
    const int group = m_pUi->comboBoxGroup->currentIndex();
    if (group >= 0 && group < groups())
        change.user.rightCount = takeCheckedRights(m_pCopy->groupList[group].rights,
                                                   m_pCopy->groupList[group].rightCount, change.user.rights);
    if (change.user.rightCount == 0) {
        FancyMessageBox::showMessage(tr("Empty Authority"));
        return;
    }
    // Handed over with the length of a user entry; the buffer holds the whole change.
    send(reinterpret_cast<char *>(&change), int(sizeof(_USER_INFO)));
}

void CUserManagerModifyUser::release()
{
    m_pChange.reset();
    releaseList();
}

void CUserManagerModifyUser::onbtnCancel()
{
    release();
    reject();
}

void CUserManagerModifyUser::onUpdateModifyUserResult(int nResult)
{
    FancyMessageBox::showMessage(account::resultText("CUserManagerModifyUser", nResult,
                                                     {-1, Tulmo_Account_UserExists, Tulmo_Account_GroupExists,
                                                      Tulmo_Account_NoSuchUser, Tulmo_Account_WrongPassword,
                                                      Tulmo_Account_UserReserved},
                                                     QT_TR_NOOP("Modify User Success!"),
                                                     QT_TR_NOOP("Modify User Failed!")));
    if (nResult > 0) {
        release();
        accept();
    }
}
