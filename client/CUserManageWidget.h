#pragma once
// The User Manager page: the client's own users, managed by the administrator.
#include "widgets/CDropWidget.h"

class CUserListWidget;

class CUserManageWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CUserManageWidget(QWidget *parent = nullptr);

    CUserListWidget *userList() const { return m_pUserList; }

private:
    CUserListWidget *m_pUserList = nullptr;
};
