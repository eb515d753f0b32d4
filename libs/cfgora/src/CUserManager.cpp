#include "CUserManager.h"

CUserManager::CUserManager(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CUserManager::GetUserManagerConfigInfo(_USER_MANAGE_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CUserManager::DeleteGroupInfo(char *)
{
    return CFGORA_NOTHING_DONE;
}

int CUserManager::DeleteUserInfo(char *)
{
    return CFGORA_NOTHING_DONE;
}

int CUserManager::GetUserSafeQuestionInfo(SAFE_QUESTION_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CUserManager::SaveUserSafeQuestionInfo(SAFE_QUESTION_INFO *)
{
    return CFGORA_NOTHING_DONE;
}
