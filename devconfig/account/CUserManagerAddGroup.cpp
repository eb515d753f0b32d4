#include "CUserManagerAddGroup.h"

#include <QSignalBlocker>
#include <QStandardItemModel>
#include <cstring>

#include "widgets/FancyMessageBox.h"
#include "ui_CUserManagerAddGroup.h"

namespace {

constexpr int kNameLength = 15;

} // namespace

CUserManagerAddGroup::CUserManagerAddGroup(QWidget *parent)
    : CAccountDialog(parent)
    , m_pUi(new Ui::CUserManagerAddGroup)
{
    setObjectName(boxObjectName("CUserManagerAddGroup"));
    m_pUi->setupUi(this);
    finishForm(m_pUi->toolButtonOK, m_pUi->toolButtonCancel);
    m_pUi->labelDescribe->hide();
    m_pUi->lineEditDescribe->hide();
    m_pUi->checkBoxSelectAll->setChecked(false);
    setupRightsTable(m_pUi->tableViewRight);
    m_pUi->lineEditGroup->setMaxLength(kNameLength);
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CUserManagerAddGroup::onbtnOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CUserManagerAddGroup::onbtnCancel);
    connect(m_pUi->checkBoxSelectAll, &QCheckBox::stateChanged, this, &CUserManagerAddGroup::onIsSelectAll);
    connect(m_pUi->comboBoxGroupName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserManagerAddGroup::onGroupNameChanged);
}

CUserManagerAddGroup::~CUserManagerAddGroup()
{
    delete m_pUi;
}

int CUserManagerAddGroup::setAddGroupInfo(long lDeviceID, int nChannel, int nType, tagTulmo_UserManageInfo *pInfo,
                                          STR_RIGHT_LANGUAGE *pRights)
{
    if (!pInfo)
        return 0;
    m_pGroup.reset();
    m_pChange.reset();
    takeList(lDeviceID, nChannel, nType, *pInfo, pRights);
    if (modifying()) {
        m_pUi->toolButtonOK->setText(tr("Modify"));
        m_pChange.reset(new _CONF_MODIFYGROUP());
    } else {
        m_pUi->toolButtonOK->setText(tr("Add"));
        m_pGroup.reset(new _USER_GROUP_INFO());
    }
    m_pUi->checkBoxSelectAll->setChecked(false);
    {
        const QSignalBlocker quiet(m_pUi->comboBoxGroupName);
        m_pUi->comboBoxGroupName->clear();
        m_pUi->labelGroup->setVisible(modifying());
        m_pUi->comboBoxGroupName->setVisible(modifying());
        if (modifying())
            account::fillGroups(m_pUi->comboBoxGroupName, *m_pCopy);
    }
    showRights(m_pCopy->rightList, m_pCopy->rightCount);
    addGroupInfo(0);
    return 1;
}

void CUserManagerAddGroup::addGroupInfo(int index)
{
    if (index < 0 || !m_pCopy)
        return;
    if (!modifying()) {
        m_pUi->lineEditGroup->clear();
        m_pUi->lineEditDescribe->clear();
        onIsSelectAll(Qt::Checked);
        return;
    }
    if (index >= groups())
        return;
    const _USER_GROUP_INFO &group = m_pCopy->groupList[index];
    m_pUi->lineEditGroup->setText(account::fieldText(group.groupName, Tulmo_AccountTextSize));
    m_pUi->lineEditDescribe->setText(account::fieldText(group.memo, Tulmo_AccountTextSize));
    checkRights(m_pCopy->rightList, group.rights, group.rightCount);
}

void CUserManagerAddGroup::onGroupNameChanged(int index)
{
    if (index >= 0)
        addGroupInfo(index);
}

bool CUserManagerAddGroup::isTrueName(const QString &name) const
{
    return nameRule(name, tr("Group name can not contain .[ ] %\\ can not begin with &, also can not be empty"));
}

void CUserManagerAddGroup::onbtnOK()
{
    if (!m_pCopy || (!m_pGroup && !m_pChange))
        return;
    const QString name = m_pUi->lineEditGroup->text();
    if (!isTrueName(name))
        return;
    // Both records carry the same fields; only the change names the group it changes.
    char *memo = modifying() ? m_pChange->memo : m_pGroup->memo;
    char *groupName = modifying() ? m_pChange->groupName : m_pGroup->groupName;
    char(*rights)[Tulmo_AccountTextSize] = modifying() ? m_pChange->rights : m_pGroup->rights;
    if (modifying()) {
        if (m_pUi->comboBoxGroupName->currentIndex() < 0)
            return;
        std::memset(m_pChange.get(), 0, sizeof(_CONF_MODIFYGROUP));
        account::putField(m_pChange->oldGroupName, Tulmo_AccountTextSize,
                          m_pUi->comboBoxGroupName->currentData().toString());
    } else {
        std::memset(m_pGroup.get(), 0, sizeof(_USER_GROUP_INFO));
    }
    if (!account::putField(groupName, Tulmo_AccountTextSize, name)) {
        account::showTooLong(m_pUi->labelGroupName->text());
        return;
    }
    if (!account::putField(memo, Tulmo_AccountTextSize, m_pUi->lineEditDescribe->text())) {
        account::showTooLong(m_pUi->labelDescribe->text());
        return;
    }
    const int count = takeCheckedRights(m_pCopy->rightList, m_pCopy->rightCount, rights);
    if (count == 0) {
        FancyMessageBox::showMessage(tr("Empty Authority"));
        return;
    }
    if (modifying()) {
        m_pChange->rightCount = count;
        send(reinterpret_cast<char *>(m_pChange.get()), int(sizeof(_CONF_MODIFYGROUP)));
    } else {
        m_pGroup->rightCount = count;
        send(reinterpret_cast<char *>(m_pGroup.get()), int(sizeof(_USER_GROUP_INFO)));
    }
}

void CUserManagerAddGroup::release()
{
    m_pGroup.reset();
    m_pChange.reset();
    releaseList();
}

void CUserManagerAddGroup::onbtnCancel()
{
    release();
    reject();
}

void CUserManagerAddGroup::showResult(int nResult, const char *success, const char *failure)
{
    FancyMessageBox::showMessage(account::resultText("CUserManagerAddGroup", nResult,
                                                     {-1, Tulmo_Account_UserExists, Tulmo_Account_GroupExists,
                                                      Tulmo_Account_NoSuchUser, Tulmo_Account_WrongPassword,
                                                      Tulmo_Account_UserReserved},
                                                     success, failure));
    if (nResult > 0) {
        release();
        accept();
    }
}

void CUserManagerAddGroup::onUpdateAddGroupResult(int nResult)
{
    showResult(nResult, QT_TR_NOOP("Add Group Success!"), QT_TR_NOOP("Add Group Failed!"));
}

void CUserManagerAddGroup::onUpdateModifyGroupResult(int nResult)
{
    showResult(nResult, QT_TR_NOOP("Modify Group Success!"), QT_TR_NOOP("Modify Group Failed!"));
}
