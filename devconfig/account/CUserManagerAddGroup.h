#pragma once
#include <memory>

#include "CAccountDialog.h"

namespace Ui {
class CUserManagerAddGroup;
}

// Adds a group (type 56) or changes one (type 58): its name and which of the device's rights it
// grants, always in the order of the device's list.
class CUserManagerAddGroup : public CAccountDialog
{
    Q_OBJECT
public:
    explicit CUserManagerAddGroup(QWidget *parent = nullptr);
    ~CUserManagerAddGroup() override;

    int setAddGroupInfo(long lDeviceID, int nChannel, int nType, tagTulmo_UserManageInfo *pInfo,
                        STR_RIGHT_LANGUAGE *pRights);
    void addGroupInfo(int index);
    bool isTrueName(const QString &name) const;

    Ui::CUserManagerAddGroup *form() const { return m_pUi; }

public slots:
    void onGroupNameChanged(int index);
    void onbtnOK();
    void onbtnCancel();
    void onUpdateAddGroupResult(int nResult);
    void onUpdateModifyGroupResult(int nResult);

private:
    bool modifying() const { return m_nType == 58; }
    void showResult(int nResult, const char *success, const char *failure);
    void release();

    Ui::CUserManagerAddGroup *m_pUi;
    std::unique_ptr<_USER_GROUP_INFO> m_pGroup;
    std::unique_ptr<_CONF_MODIFYGROUP> m_pChange;
};
