#include "CUserManagerConfig.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <cstring>

#include "CUserManagerAddGroup.h"
#include "CUserManagerAddUser.h"
#include "CUserManagerDeleteGroup.h"
#include "CUserManagerModifyPassword.h"
#include "CUserManagerModifyUser.h"
#include "CUserManagerSafeQuestion.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CUserManagerConfig.h"

namespace {

constexpr int kListType = 54;
constexpr int kRefreshType = 62;
constexpr int kDeleteUserType = 60;
// One user and one group fewer than the list holds, as the device counts them.
constexpr int kUserLimit = 59;
constexpr int kGroupLimit = 49;

} // namespace

CUserManagerConfig::CUserManagerConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CUserManagerConfig)
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CUserManagerConfig"));
    init(kListType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(tagTulmo_UserManageInfo)));

    m_pModel = new QStandardItemModel(0, 3, this);
    m_pModel->setHorizontalHeaderLabels({tr("No."), tr("User Name"), tr("Group")});
    QTableView *table = m_pUi->tableViewUser;
    table->setModel(m_pModel);
    table->setColumnWidth(0, 40);
    table->setColumnWidth(1, 200);
    table->setColumnWidth(2, 200);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));

    m_pAddGroup = new CUserManagerAddGroup(this);
    m_pAddUser = new CUserManagerAddUser(this);
    m_pDeleteGroup = new CUserManagerDeleteGroup(this);
    m_pModifyPassword = new CUserManagerModifyPassword(this);
    m_pModifyUser = new CUserManagerModifyUser(this);
    for (QWidget *dialog : std::initializer_list<QWidget *>{m_pAddGroup, m_pAddUser, m_pDeleteGroup,
                                                            m_pModifyPassword, m_pModifyUser})
        dialog->hide();

    m_rightLanguage = account::rightLanguage();

    const QList<QPair<QToolButton *, void (CUserManagerConfig::*)()>> actions{
        {m_pUi->toolButtonModUser, &CUserManagerConfig::onModifyUser},
        {m_pUi->toolButtonModGroup, &CUserManagerConfig::onModifyGroup},
        {m_pUi->toolButtonModPassword, &CUserManagerConfig::onModifyPassword},
        {m_pUi->toolButtonAddUser, &CUserManagerConfig::onAddUser},
        {m_pUi->toolButtonAddGroup, &CUserManagerConfig::onAddGroup},
        {m_pUi->toolButtonDeleteUser, &CUserManagerConfig::onDeleteUser},
        {m_pUi->toolButtonDeleteGroup, &CUserManagerConfig::onDeleteGroup},
        {m_pUi->toolButtonRefrush, &CUserManagerConfig::onRefrush},
    };
    for (const auto &action : actions)
        connect(action.first, &QToolButton::clicked, this, action.second);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CUserManagerConfig::returnToMainPanel);
    for (QToolButton *button : findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
        button->setObjectName(QStringLiteral("NormalControlButton"));
    m_pUi->toolButtonModPassword->hide();

    connect(this, &CUserManagerConfig::updateAddUserResult, m_pAddUser, &CUserManagerAddUser::onUpdateAddUserResult);
    connect(this, &CUserManagerConfig::updateAddGroupResult, m_pAddGroup, &CUserManagerAddGroup::onUpdateAddGroupResult);
    connect(this, &CUserManagerConfig::updateModifyGroupResult, m_pAddGroup,
            &CUserManagerAddGroup::onUpdateModifyGroupResult);
    connect(this, &CUserManagerConfig::updateModifyUserResult, m_pModifyUser,
            &CUserManagerModifyUser::onUpdateModifyUserResult);
    connect(this, &CUserManagerConfig::updateModifyPasswordResult, m_pModifyPassword,
            &CUserManagerModifyPassword::onUpdateModifyPasswordResult);
    connect(this, &CUserManagerConfig::updateDeleteGroupResult, m_pDeleteGroup,
            &CUserManagerDeleteGroup::onUpdateDeleteGroupResult);
}

CUserManagerConfig::~CUserManagerConfig()
{
    delete m_pUi;
}

void CUserManagerConfig::enableControls(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonCancel);
    // The dialogs and the safe-question window are windows of their own, not the page's form.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            child->setEnabled(true);
    }
}

void CUserManagerConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kListType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    m_pUi->btnSafeQuestion->setVisible(_commonInfo.ability(176));
    enableControls(nResult != 0);
    m_lDeviceID = lDeviceID;
    m_nChannel = nChannel;
    m_bHideDefault = nChannel != -1;
    showUserInfo();
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CUserManagerConfig::onSaveConfig()
{
}

void CUserManagerConfig::showUserInfo()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    const int users = Tulmo_AccountEntries(m_pRecord->userCount, Tulmo_AccountMaxUsers);
    for (int u = 0; u < users; ++u) {
        const _USER_INFO &user = m_pRecord->userList[u];
        const QString name = account::fieldText(user.userName, Tulmo_AccountTextSize);
        if (m_bHideDefault && name == QLatin1String("default"))
            continue;
        const QString group = account::fieldText(user.groupName, Tulmo_AccountTextSize);
        QList<QStandardItem *> row{new QStandardItem(QString::number(m_pModel->rowCount() + 1)),
                                   new QStandardItem(name), new QStandardItem(group)};
        for (QStandardItem *cell : row)
            cell->setTextAlignment(Qt::AlignCenter);
        row[0]->setToolTip(name);
        row[0]->setStatusTip(group);
        m_pModel->appendRow(row);
    }
}

void CUserManagerConfig::onUpdateUserManagerInfo(long, int, int, char *pRecord, int)
{
    if (!pRecord)
        return;
    std::memcpy(m_pRecord, pRecord, sizeof(tagTulmo_UserManageInfo));
    showUserInfo();
}

void CUserManagerConfig::onRefrush()
{
    emit getConfig(kRefreshType, reinterpret_cast<char *>(m_pRecord), int(sizeof(tagTulmo_UserManageInfo)));
}

bool CUserManagerConfig::listIsCurrent() const
{
    CDeviceConfigWidget *frame = configFrame(this);
    if (!frame)
        return false;
    if (!frame->recordIsCurrent(reinterpret_cast<const char *>(m_pRecord)) || frame->currentDevice() != m_lDeviceID
        || frame->currentChannel() != m_nChannel) {
        frame->showNotReadNotice();
        return false;
    }
    return true;
}

bool CUserManagerConfig::sendChange(long lDeviceID, int nChannel, int nType, char *pBuffer, int nLength)
{
    if (lDeviceID != m_lDeviceID || nChannel != m_nChannel) {
        if (CDeviceConfigWidget *frame = configFrame(this))
            frame->showNotReadNotice();
        return false;
    }
    if (!listIsCurrent())
        return false;
    configFrame(this)->saveDeviceConfigDirect(lDeviceID, nChannel, nType, pBuffer, nLength);
    return true;
}

void CUserManagerConfig::onAddUser()
{
    if (m_pRecord->userCount >= kUserLimit) {
        FancyMessageBox::showMessage(tr("The number of users isn't more than 60 !"));
        return;
    }
    if (!isVisible() || !listIsCurrent())
        return;
    m_pAddUser->setWindowTitle(tr("Add User Dlg"));
    m_pAddUser->setAddUserInfo(m_lDeviceID, m_nChannel, 55, m_pRecord, &m_rightLanguage);
    m_pAddUser->exec();
}

void CUserManagerConfig::onAddGroup()
{
    if (m_pRecord->groupCount >= kGroupLimit) {
        FancyMessageBox::showMessage(tr("The number of groups isn't more than 50 !"));
        return;
    }
    if (!isVisible() || !listIsCurrent())
        return;
    if (m_pAddGroup->setAddGroupInfo(m_lDeviceID, m_nChannel, 56, m_pRecord, &m_rightLanguage) > 0) {
        m_pAddGroup->setWindowTitle(tr("Add Group Dlg"));
        m_pAddGroup->exec();
    }
}

void CUserManagerConfig::onModifyUser()
{
    if (!isVisible() || !listIsCurrent())
        return;
    m_pModifyUser->setWindowTitle(tr("Modify User Dlg"));
    if (m_pModifyUser->setModifyUserInfo(m_lDeviceID, m_nChannel, 57, m_pRecord, &m_rightLanguage) > 0)
        m_pModifyUser->exec();
}

void CUserManagerConfig::onModifyGroup()
{
    if (!isVisible() || !listIsCurrent())
        return;
    if (m_pAddGroup->setAddGroupInfo(m_lDeviceID, m_nChannel, 58, m_pRecord, &m_rightLanguage) > 0) {
        m_pAddGroup->setWindowTitle(tr("Modify Group Dlg"));
        m_pAddGroup->exec();
    }
}

void CUserManagerConfig::onModifyPassword()
{
    if (!isVisible() || !listIsCurrent())
        return;
    if (m_pModifyPassword->setAddUserInfo(m_lDeviceID, m_nChannel, 59, m_pRecord) < 1)
        return;
    m_pModifyPassword->setWindowTitle(tr("Modify Password Dlg"));
    if (m_pModifyPassword->exec() == QDialog::Accepted && m_pModifyPassword->isAdmin())
        on_btnSafeQuestion_clicked();
}

void CUserManagerConfig::on_btnSafeQuestion_clicked()
{
    // A window of its own, kept by the page so that it reaches the frame that holds the page; it
    // closes when the frame binds another device, whose record it does not hold.
    if (!m_pSafeQuestion) {
        m_pSafeQuestion = new CUserManagerSafeQuestion(this);
        if (CDeviceConfigWidget *frame = configFrame(this))
            connect(frame, &CDeviceConfigWidget::deviceChanged, m_pSafeQuestion, &QWidget::close);
    }
    m_pSafeQuestion->show();
}

void CUserManagerConfig::onDeleteGroup()
{
    if (!isVisible() || !listIsCurrent())
        return;
    if (m_pDeleteGroup->setAddUserInfo(m_lDeviceID, m_nChannel, 61, m_pRecord) > 0) {
        m_pDeleteGroup->setWindowTitle(tr("Delete Group Dlg"));
        m_pDeleteGroup->exec();
    }
}

void CUserManagerConfig::onDeleteUser()
{
    const QModelIndexList selected = m_pUi->tableViewUser->selectionModel()->selectedIndexes();
    const int row = selected.isEmpty() ? -1 : selected.first().row();
    if (row < 0 || row >= m_pModel->rowCount()) {
        FancyMessageBox::showMessage(tr("Please Select One User!"));
        return;
    }
    const QString name = m_pModel->item(row, 0)->toolTip();
    if (name == QLatin1String("admin")) {
        FancyMessageBox::showMessage(tr("Admin are not allowed to delete!"));
        return;
    }
    const _USER_INFO *entry = nullptr;
    const int users = Tulmo_AccountEntries(m_pRecord->userCount, Tulmo_AccountMaxUsers);
    for (int u = 0; u < users && !entry; ++u) {
        if (account::fieldText(m_pRecord->userList[u].userName, Tulmo_AccountTextSize) == name)
            entry = &m_pRecord->userList[u];
    }
    // The list was read again meanwhile and the user is gone from it.
    if (!entry) {
        FancyMessageBox::showMessage(tr("Please Select One User!"));
        return;
    }
    if (!listIsCurrent())
        return;
    if (CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), tr("Are you sure to delete this User?"),
                              tr("Yes"), tr("No"), QString(), 0, -1)
        != 0)
        return;
    if (!m_pDeleteBuffer)
        m_pDeleteBuffer.reset(new _USER_INFO());
    std::memcpy(m_pDeleteBuffer.get(), entry, sizeof(_USER_INFO));
    sendChange(m_lDeviceID, m_nChannel, kDeleteUserType, reinterpret_cast<char *>(m_pDeleteBuffer.get()),
               int(sizeof(_USER_INFO)));
}

void CUserManagerConfig::onUpdateUserManagerResult(long lDeviceID, int nChannel, int nType, int nResult)
{
    // A result of a change made while another device was held is not this list's.
    if (lDeviceID != m_lDeviceID || nChannel != m_nChannel)
        return;
    switch (nType) {
    case 55:
        emit updateAddUserResult(nResult);
        break;
    case 56:
        emit updateAddGroupResult(nResult);
        break;
    case 57:
        emit updateModifyUserResult(nResult);
        break;
    case 58:
        emit updateModifyGroupResult(nResult);
        break;
    case 59:
        emit updateModifyPasswordResult(nResult);
        break;
    case kDeleteUserType:
        FancyMessageBox::showMessage(nResult > 0 ? tr("Delete User Success!") : tr("Delete User Failed!"));
        break;
    case 61:
        emit updateDeleteGroupResult(nResult);
        break;
    default:
        return;
    }
    if (nResult > 0)
        onRefrush();
}
