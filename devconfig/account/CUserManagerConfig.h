#pragma once
#include <QList>
#include <memory>

#include "AccountTexts.h"
#include "devconfig/CConfigPageBase.h"
#include "platform/tulmoclient/DeviceAccountRecords.h"

class QStandardItemModel;
class QToolButton;
class CUserManagerAddGroup;
class CUserManagerAddUser;
class CUserManagerDeleteGroup;
class CUserManagerModifyPassword;
class CUserManagerModifyUser;
class CUserManagerSafeQuestion;

namespace Ui {
class CUserManagerConfig;
}

// The bound device's users and groups (type 54, never saved whole). Every change goes to the
// device at once as a record of its own, from a dialog or, for deleting a user, from the page;
// after each success the list is read again (type 62).
class CUserManagerConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CUserManagerConfig(QWidget *parent = nullptr);
    ~CUserManagerConfig() override;

    Ui::CUserManagerConfig *form() const { return m_pUi; }
    tagTulmo_UserManageInfo *record() const { return m_pRecord; }
    QStandardItemModel *model() const { return m_pModel; }
    const STR_RIGHT_LANGUAGE &rightLanguage() const { return m_rightLanguage; }
    CUserManagerAddUser *addUserDialog() const { return m_pAddUser; }
    CUserManagerDeleteGroup *deleteGroupDialog() const { return m_pDeleteGroup; }
    CUserManagerAddGroup *groupDialog() const { return m_pAddGroup; }
    CUserManagerModifyUser *modifyUserDialog() const { return m_pModifyUser; }
    CUserManagerModifyPassword *passwordDialog() const { return m_pModifyPassword; }
    // Null until first opened.
    CUserManagerSafeQuestion *safeQuestionWindow() const { return m_pSafeQuestion; }
    long deviceId() const { return m_lDeviceID; }
    int channel() const { return m_nChannel; }

    // Sends one account change for the device and channel the page holds, while its list holds
    // the answer of its present show for the binding; otherwise shows why and sends nothing.
    bool sendChange(long lDeviceID, int nChannel, int nType, char *pBuffer, int nLength);

signals:
    void returnToMainPanel();
    void updateAddUserResult(int nResult);
    void updateAddGroupResult(int nResult);
    void updateModifyUserResult(int nResult);
    void updateModifyGroupResult(int nResult);
    void updateModifyPasswordResult(int nResult);
    void updateDeleteGroupResult(int nResult);

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onUpdateUserManagerResult(long lDeviceID, int nChannel, int nType, int nResult);
    void onUpdateUserManagerInfo(long lDeviceID, int nChannel, int nType, char *pRecord, int nResult);
    void onAddUser();
    void onAddGroup();
    void onModifyUser();
    void onModifyGroup();
    void onModifyPassword();
    void onDeleteUser();
    void onDeleteGroup();
    void onRefrush();
    void on_btnSafeQuestion_clicked();

private:
    void showUserInfo();
    // Whether the list may prepare a dialog or a change: the notice when not.
    bool listIsCurrent() const;
    void enableControls(bool enable);

    Ui::CUserManagerConfig *m_pUi;
    tagTulmo_UserManageInfo *m_pRecord = nullptr;
    long m_lDeviceID = -1;
    int m_nChannel = -1;
    bool m_bHideDefault = false;
    STR_RIGHT_LANGUAGE m_rightLanguage;
    QStandardItemModel *m_pModel = nullptr;
    CUserManagerAddUser *m_pAddUser = nullptr;
    CUserManagerDeleteGroup *m_pDeleteGroup = nullptr;
    CUserManagerAddGroup *m_pAddGroup = nullptr;
    CUserManagerModifyUser *m_pModifyUser = nullptr;
    CUserManagerModifyPassword *m_pModifyPassword = nullptr;
    CUserManagerSafeQuestion *m_pSafeQuestion = nullptr;
    std::unique_ptr<_USER_INFO> m_pDeleteBuffer;
};
