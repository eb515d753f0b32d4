#include "CUserListWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

#include "CUserInfoWidget.h"
#include "facade/CGlobalLogic.h"
#include "core/TextField.h"
#include "ui_CUserListWidget.h"

namespace {

// A new user has every right until the administrator sets them in the rights dialog.
constexpr int NewUserRights = 0xffff;

} // namespace

CUserListWidget::CUserListWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CUserListWidget)
{
    ui->setupUi(this);
    ui->groupBoxUserList->setObjectName(QStringLiteral("ButtonPanelGroup"));
    m_pLayout = new QHBoxLayout(ui->groupBoxUserList);

    m_pAddButton = new QToolButton(this);
    m_pAddButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pAddButton->setFixedSize(150, 115);
    m_pAddButton->setObjectName(QStringLiteral("AddUserButton"));
    m_pAddButton->setToolTip(tr("Add"));
    m_pLayout->addWidget(m_pAddButton);
    m_pFiller = new QFrame(this);
    m_pLayout->addWidget(m_pFiller);

    connect(m_pAddButton, &QToolButton::clicked, this, &CUserListWidget::onAddUser);
    connect(CGlobalLogic::Instance(), &CGlobalLogic::userAdded, this, &CUserListWidget::onUserAdded);
    // Emits userAdded for every stored user before it returns.
    CGlobalLogic::Instance()->getUserList();
}

CUserListWidget::~CUserListWidget() = default;

QList<CUserInfoWidget *> CUserListWidget::rows() const
{
    QList<CUserInfoWidget *> found;
    for (int i = 0; i < m_pLayout->count(); ++i) {
        if (auto *row = qobject_cast<CUserInfoWidget *>(m_pLayout->itemAt(i)->widget()))
            found << row;
    }
    return found;
}

void CUserListWidget::onUserAdded(Tulmo_UserInfo user)
{
    auto *row = new CUserInfoWidget(this);
    row->initWithInfo(user);
    m_pLayout->addWidget(row);
    ++m_nRowCount;
    // Rows in order of arrival, then the add button, then the filler.
    m_pLayout->removeWidget(m_pAddButton);
    m_pLayout->addWidget(m_pAddButton);
    m_pLayout->removeWidget(m_pFiller);
    m_pLayout->addWidget(m_pFiller);
    connect(row, &CUserInfoWidget::removeUser, this, &CUserListWidget::onUserRemoved);
    if (m_nRowCount >= MaxShownForAdd)
        m_pAddButton->hide();
}

void CUserListWidget::onAddUser()
{
    // The store refuses a taken name; the first name it takes is the new user's.
    CGlobalLogic *facade = CGlobalLogic::Instance();
    if (facade->addUser(QStringLiteral("operator"), QString(), NewUserRights) > 0)
        return;
    for (int n = 2; n <= LastOperatorNumber; ++n) {
        if (facade->addUser(QStringLiteral("operator%1").arg(n), QString(), NewUserRights) > 0)
            return;
    }
}

void CUserListWidget::onUserRemoved(long id)
{
    for (CUserInfoWidget *row : rows()) {
        const Tulmo_UserInfo user = row->userInfo();
        if (user.userId != id)
            continue;
        if (!CGlobalLogic::Instance()->removeUser(tarvik::fieldText(user.name)))
            return;
        --m_nRowCount;
        m_pLayout->removeWidget(row);
        row->hide();
        // The click that asked for the removal is still being delivered to the row.
        row->deleteLater();
        if (m_nRowCount < MaxShownForAdd)
            m_pAddButton->show();
        return;
    }
}
