#pragma once
#include <memory>

#include "AccountTexts.h"
#include "platform/tulmoclient/DeviceAccountRecords.h"
#include "shell/CBoxDialog.h"

class QStandardItemModel;

namespace Ui {
class CUserManagerAddUser;
}

// Adds one user to a device (type 55): name, password twice, memo, group, "Sharable" and the
// rights it gets out of its group's. Stays open until the device accepts it.
class CUserManagerAddUser : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CUserManagerAddUser(QWidget *parent = nullptr);
    ~CUserManagerAddUser() override;

    int setAddUserInfo(long lDeviceID, int nChannel, int nType, tagTulmo_UserManageInfo *pInfo,
                       STR_RIGHT_LANGUAGE *pRights);
    void addUserInfo();
    int getNumByRightLanguage(const QString &right) const;
    bool isTrueName(const QString &name) const;

    Ui::CUserManagerAddUser *form() const { return m_pUi; }
    QStandardItemModel *rightsModel() const { return m_pModel; }
    // The entry the last OK built, null before a fill or after the dialog ended.
    const _USER_INFO *userEntry() const { return m_pUser.get(); }

public slots:
    void onGroupNameChanged(int index);
    void onIsSelectAll(int state);
    void onbtnOK();
    void onbtnCancel();
    void onUpdateAddUserResult(int nResult);

private:
    void release();

    Ui::CUserManagerAddUser *m_pUi;
    long m_lDeviceID = -1;
    int m_nChannel = -1;
    int m_nType = -1;
    std::unique_ptr<tagTulmo_UserManageInfo> m_pCopy;
    std::unique_ptr<_USER_INFO> m_pUser;
    QStringList m_rightNames;
    QStringList m_rightTexts;
    QStandardItemModel *m_pModel;
};
