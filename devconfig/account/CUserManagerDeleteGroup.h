#pragma once
#include <memory>

#include "CAccountDialog.h"

namespace Ui {
class CUserManagerDeleteGroup;
}

// Deletes groups of a device one at a time (type 61), staying open: a deleted group leaves the
// list, so the item shown and the group sent stay the same.
class CUserManagerDeleteGroup : public CAccountDialog
{
    Q_OBJECT
public:
    explicit CUserManagerDeleteGroup(QWidget *parent = nullptr);
    ~CUserManagerDeleteGroup() override;

    int setAddUserInfo(long lDeviceID, int nChannel, int nType, tagTulmo_UserManageInfo *pInfo);
    void addGroupInfo(int index);

    Ui::CUserManagerDeleteGroup *form() const { return m_pUi; }
    const tagTulmo_UserManageInfo *workingCopy() const { return m_pCopy.get(); }

public slots:
    void onGroupNameChanged(int index);
    void onbtnOK();
    void onbtnCancel();
    void onUpdateDeleteGroupResult(int nResult);

private:
    Ui::CUserManagerDeleteGroup *m_pUi;
    std::unique_ptr<_USER_GROUP_INFO> m_pGroup;
};
