#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// The device's accounts.
class CUserManager final : public CConfigBase
{
public:
    explicit CUserManager(CConfigManagerBase *parent);

    int GetUserManagerConfigInfo(_USER_MANAGE_INFO *info);
    int DeleteGroupInfo(char *groupName);
    int DeleteUserInfo(char *userName);
    int GetUserSafeQuestionInfo(SAFE_QUESTION_INFO *info);
    int SaveUserSafeQuestionInfo(SAFE_QUESTION_INFO *info);
};
