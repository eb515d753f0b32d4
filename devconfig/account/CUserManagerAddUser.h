#pragma once
#include <memory>

#include "CAccountDialog.h"

namespace Ui {
class CUserManagerAddUser;
}

// Adds one user to a device (type 55): name, password twice, memo, group, "Sharable" and the
// rights it gets out of its group's. Stays open until the device accepts it.
class CUserManagerAddUser : public CAccountDialog
{
    Q_OBJECT
public:
    explicit CUserManagerAddUser(QWidget *parent = nullptr);
    ~CUserManagerAddUser() override;

    int setAddUserInfo(long lDeviceID, int nChannel, int nType, tagTulmo_UserManageInfo *pInfo,
                       STR_RIGHT_LANGUAGE *pRights);
    void addUserInfo();
    bool isTrueName(const QString &name) const;

    Ui::CUserManagerAddUser *form() const { return m_pUi; }

public slots:
    void onGroupNameChanged(int index);
    void onbtnOK();
    void onbtnCancel();
    void onUpdateAddUserResult(int nResult);

private:
    void release();

    Ui::CUserManagerAddUser *m_pUi;
    std::unique_ptr<_USER_INFO> m_pUser;
};
