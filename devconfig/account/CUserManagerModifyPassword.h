#pragma once
#include <memory>

#include "CAccountDialog.h"

namespace Ui {
class CUserManagerModifyPassword;
}

// Changes a user's password on the device (type 59): the current one and the new one as typed;
// the device compares and keeps the digests.
class CUserManagerModifyPassword : public CAccountDialog
{
    Q_OBJECT
public:
    explicit CUserManagerModifyPassword(QWidget *parent = nullptr);
    ~CUserManagerModifyPassword() override;

    int setAddUserInfo(long lDeviceID, int nChannel, int nType, tagTulmo_UserManageInfo *pInfo);
    void addUserInfo();
    // Whether the user of the last OK was "admin".
    bool isAdmin() const { return m_bIsAdmin; }

    Ui::CUserManagerModifyPassword *form() const { return m_pUi; }

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onUpdateModifyPasswordResult(int nResult);

private:
    void release();

    Ui::CUserManagerModifyPassword *m_pUi;
    std::unique_ptr<_CONF_MODIFY_PSW> m_pChange;
    bool m_bIsAdmin = false;
    bool m_bHideDefault = false;
};
