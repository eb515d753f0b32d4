#pragma once
#include <memory>

#include "platform/tulmoclient/DeviceAccountRecords.h"
#include "shell/CBoxDialog.h"

namespace Ui {
class CUserManagerDeleteGroup;
}

// Deletes groups of a device one at a time (type 61), staying open: a deleted group leaves the
// list, so the item shown and the group sent stay the same.
class CUserManagerDeleteGroup : public CBoxDialog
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
    int groups() const;

    Ui::CUserManagerDeleteGroup *m_pUi;
    long m_lDeviceID = -1;
    int m_nChannel = -1;
    int m_nType = -1;
    std::unique_ptr<tagTulmo_UserManageInfo> m_pCopy;
    std::unique_ptr<_USER_GROUP_INFO> m_pGroup;
};
