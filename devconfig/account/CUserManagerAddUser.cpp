#include "CUserManagerAddUser.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <cstring>

#include "CUserManagerConfig.h"
#include "shell/FancyMessageBox.h"
#include "ui_CUserManagerAddUser.h"

namespace {

constexpr int kNameLength = 15;

} // namespace

CUserManagerAddUser::CUserManagerAddUser(QWidget *parent)
    : CBoxDialog(parent)
    , m_pUi(new Ui::CUserManagerAddUser)
    , m_pModel(new QStandardItemModel(0, 2, this))
{
    setObjectName(boxObjectName("CUserManagerAddUser"));
    m_pUi->setupUi(this);
    const QRect desktop = QApplication::desktop()->geometry();
    move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
    m_pUi->checkBoxSelectAll->setChecked(false);
    m_pUi->checkBoxSharable->setChecked(true);

    m_pModel->setHorizontalHeaderLabels({tr("No."), tr("Authority")});
    QTableView *table = m_pUi->tableViewRight;
    table->setModel(m_pModel);
    table->setColumnWidth(0, 70);
    table->setColumnWidth(1, 300);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    m_pUi->lineEditUserName->setMaxLength(kNameLength);

    connect(m_pUi->comboBoxGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserManagerAddUser::onGroupNameChanged);
    connect(m_pUi->checkBoxSelectAll, &QCheckBox::stateChanged, this, &CUserManagerAddUser::onIsSelectAll);
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CUserManagerAddUser::onbtnOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CUserManagerAddUser::onbtnCancel);
    m_pUi->toolButtonOK->setObjectName(QStringLiteral("NormalControlButton"));
    m_pUi->toolButtonCancel->setObjectName(QStringLiteral("NormalControlButton"));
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
    m_pCopy.reset(new tagTulmo_UserManageInfo(*pInfo));
    m_lDeviceID = lDeviceID;
    m_nChannel = nChannel;
    m_nType = nType;
    m_pUi->checkBoxSelectAll->setChecked(false);
    m_pUi->checkBoxSharable->setChecked(true);
    m_rightNames = pRights ? pRights->rightNames : QStringList();
    m_rightTexts = pRights ? pRights->rightTexts : QStringList();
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

int CUserManagerAddUser::getNumByRightLanguage(const QString &right) const
{
    return m_rightNames.indexOf(right);
}

void CUserManagerAddUser::onGroupNameChanged(int index)
{
    if (index < 0 || !m_pCopy || index >= Tulmo_AccountEntries(m_pCopy->groupCount, Tulmo_AccountMaxGroups))
        return;
    m_pModel->removeRows(0, m_pModel->rowCount());
    const _USER_GROUP_INFO &group = m_pCopy->groupList[index];
    const int rights = Tulmo_AccountEntries(group.rightCount, Tulmo_AccountMaxRights);
    const int listed = Tulmo_AccountEntries(m_pCopy->rightCount, Tulmo_AccountMaxRights);
    for (int r = 0; r < rights; ++r) {
        auto *number = new QStandardItem(QString::number(r + 1));
        number->setTextAlignment(Qt::AlignCenter);
        number->setCheckable(true);
        const QString name = account::fieldText(group.rights[r], Tulmo_AccountTextSize);
        const int known = getNumByRightLanguage(name);
        auto *text = new QStandardItem(known >= 0 && known < m_rightTexts.size() ? m_rightTexts.at(known) : name);
        text->setTextAlignment(Qt::AlignCenter);
        // A new group starts with every right of it that the device lists.
        bool granted = false;
        for (int l = 0; l < listed && !granted; ++l)
            granted = std::strncmp(group.rights[r], m_pCopy->rightList[l], Tulmo_AccountTextSize) == 0;
        number->setCheckState(granted ? Qt::Checked : Qt::Unchecked);
        m_pModel->appendRow({number, text});
    }
}

void CUserManagerAddUser::onIsSelectAll(int state)
{
    for (int r = 0; r < m_pModel->rowCount(); ++r)
        m_pModel->item(r, 0)->setCheckState(Qt::CheckState(state));
}

bool CUserManagerAddUser::isTrueName(const QString &name) const
{
    const QByteArray text = name.trimmed().toLocal8Bit();
    const bool refused = text.isEmpty() || text.startsWith('&') || text.contains('.') || text.contains('[')
        || text.contains(']') || text.contains('%') || text.contains('"') || text.contains('\\');
    if (refused)
        FancyMessageBox::showMessage(tr("User name can not contain .[ ] %\\ can not begin with &, also can not be empty"));
    return !refused;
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
    if (group >= 0 && group < Tulmo_AccountEntries(m_pCopy->groupCount, Tulmo_AccountMaxGroups)) {
        const _USER_GROUP_INFO &rights = m_pCopy->groupList[group];
        for (int r = 0; r < m_pModel->rowCount() && r < Tulmo_AccountMaxRights; ++r) {
            if (m_pModel->item(r, 0)->checkState() == Qt::Checked)
                std::memcpy(user.rights[user.rightCount++], rights.rights[r], Tulmo_AccountTextSize);
        }
    }
    if (user.rightCount == 0) {
        std::memset(&user, 0, sizeof user);
        FancyMessageBox::showMessage(tr("Empty Authority"));
        return;
    }
    if (auto *page = qobject_cast<CUserManagerConfig *>(parentWidget()))
        page->sendChange(m_lDeviceID, m_nChannel, 55, reinterpret_cast<char *>(&user), int(sizeof user));
    // The save took its copy: the typed password is not kept here.
    std::memset(user.password, 0, sizeof user.password);
}

void CUserManagerAddUser::release()
{
    m_pUser.reset();
    m_pCopy.reset();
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
