#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// The device's accounts: names are checked against the cached account list, which follows every
// successful change; devices with a local account list get it written after each change.
class CUserManager final : public CConfigBase
{
public:
    explicit CUserManager(CConfigManagerBase *parent);

    int GetUserManagerConfigInfo(_USER_MANAGE_INFO *info);
    int AddGroupInfo(_USER_GROUP_INFO group);
    int AddUserInfo(_USER_INFO user);
    int ModifyGroupInfo(_CONF_MODIFYGROUP change);
    int ModifyUserInfo(_CONF_MODIFYUSER change);
    int ModifyPassword(_CONF_MODIFY_PSW change);
    int DeleteGroupInfo(char *groupName);
    int DeleteUserInfo(char *userName);
    int GetUserSafeQuestionInfo(SAFE_QUESTION_INFO *info);
    int SaveUserSafeQuestionInfo(SAFE_QUESTION_INFO *info);

private:
    _USER_MANAGE_INFO &accounts();
    CfgoraLocalAccounts &localAccounts();
    bool keepsLocalAccounts();
    int saveLocalAccounts(int channel);
};
