#pragma once
#include <memory>

#include "CAccountDialog.h"

namespace Ui {
class CUserManagerModifyUser;
}

// Changes one user of a device (type 57): name, memo, group, "Sharable" and rights; never its
// password. "admin" keeps its name, group and rights.
class CUserManagerModifyUser : public CAccountDialog
{
    Q_OBJECT
public:
    explicit CUserManagerModifyUser(QWidget *parent = nullptr);
    ~CUserManagerModifyUser() override;

    int setModifyUserInfo(long lDeviceID, int nChannel, int nType, tagTulmo_UserManageInfo *pInfo,
                          STR_RIGHT_LANGUAGE *pRights);
    void ShowUserInfo(int item);
    bool isTrueName(const QString &name) const;

    Ui::CUserManagerModifyUser *form() const { return m_pUi; }
    // What the controls of "admin" are: locked for it, free for any other user.
    QList<QWidget *> lockedForAdmin() const;

public slots:
    void onUserNameChanged(int index);
    void onGroupNameChanged(int index);
    void onbtnOK();
    void onbtnCancel();
    void onUpdateModifyUserResult(int nResult);

private:
    // The entry of the user chosen, -1 without one.
    int chosenEntry() const;
    void release();

    Ui::CUserManagerModifyUser *m_pUi;
    std::unique_ptr<_CONF_MODIFYUSER> m_pChange;
    bool m_bHideDefault = false;
};
