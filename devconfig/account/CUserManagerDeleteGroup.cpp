#include "CUserManagerDeleteGroup.h"

#include <cstring>

#include "AccountTexts.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CUserManagerDeleteGroup.h"

CUserManagerDeleteGroup::CUserManagerDeleteGroup(QWidget *parent)
    : CAccountDialog(parent)
    , m_pUi(new Ui::CUserManagerDeleteGroup)
{
    setObjectName(boxObjectName("CUserManagerDeleteGroup"));
    m_pUi->setupUi(this);
    m_pUi->labelDescribe->hide();
    m_pUi->lineEditDescribe->hide();
    finishForm(m_pUi->toolButtonOK, m_pUi->toolButtonCancel);
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CUserManagerDeleteGroup::onbtnOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CUserManagerDeleteGroup::onbtnCancel);
    connect(m_pUi->comboBoxGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserManagerDeleteGroup::onGroupNameChanged);
}

CUserManagerDeleteGroup::~CUserManagerDeleteGroup()
{
    delete m_pUi;
}

int CUserManagerDeleteGroup::setAddUserInfo(long lDeviceID, int nChannel, int nType, tagTulmo_UserManageInfo *pInfo)
{
    if (!pInfo)
        return 0;
    m_pGroup.reset(new _USER_GROUP_INFO());
    takeList(lDeviceID, nChannel, nType, *pInfo, nullptr);
    account::fillGroups(m_pUi->comboBoxGroup, *m_pCopy);
    addGroupInfo(0);
    return 1;
}

void CUserManagerDeleteGroup::addGroupInfo(int index)
{
    if (index < 0)
        return;
    if (index >= groups()) {
        m_pUi->lineEditGroupName->clear();
        m_pUi->lineEditDescribe->clear();
        return;
    }
    const _USER_GROUP_INFO &group = m_pCopy->groupList[index];
    m_pUi->lineEditGroupName->setText(account::fieldText(group.groupName, Tulmo_AccountTextSize));
    m_pUi->lineEditDescribe->setText(account::fieldText(group.memo, Tulmo_AccountTextSize));
}

void CUserManagerDeleteGroup::onGroupNameChanged(int index)
{
    addGroupInfo(index);
}

void CUserManagerDeleteGroup::onbtnOK()
{
    const int index = m_pUi->comboBoxGroup->currentIndex();
    // No group left to send.
    if (!m_pGroup || index < 0 || index >= groups())
        return;
    std::memcpy(m_pGroup.get(), &m_pCopy->groupList[index], sizeof(_USER_GROUP_INFO));
    send(reinterpret_cast<char *>(m_pGroup.get()), int(sizeof(_USER_GROUP_INFO)));
}

void CUserManagerDeleteGroup::onbtnCancel()
{
    releaseList();
    m_pGroup.reset();
    reject();
}

void CUserManagerDeleteGroup::onUpdateDeleteGroupResult(int nResult)
{
    FancyMessageBox::showMessage(account::resultText("CUserManagerDeleteGroup", nResult,
                                                     {Tulmo_Account_GroupHasUsers, Tulmo_Account_NoSuchGroup},
                                                     QT_TR_NOOP("Delete Group Success!"),
                                                     QT_TR_NOOP("Delete Group Failed!")));
    const int index = m_pUi->comboBoxGroup->currentIndex();
    if (nResult <= 0 || index < 0 || index >= groups())
        return;
    // Every later group moves up, so item k stays group k of the copy.
    const int count = groups();
    for (int g = index; g + 1 < count; ++g)
        m_pCopy->groupList[g] = m_pCopy->groupList[g + 1];
    std::memset(&m_pCopy->groupList[count - 1], 0, sizeof(_USER_GROUP_INFO));
    m_pCopy->groupCount = count - 1;
    m_pUi->comboBoxGroup->removeItem(index);
    m_pUi->comboBoxGroup->setCurrentIndex(0);
    addGroupInfo(0);
}
