#include "CToolsManager.h"

CToolsManager::CToolsManager(CConfigManagerBase *parent)
    : m_hddManager(new CHDDManager(parent))
    , m_userManager(new CUserManager(parent))
    , m_autoMaintain(new CAutoMaintain(parent))
    , m_setDefault(new CSetDefault(parent))
    , m_importConfig(new CImportConfig(parent))
    , m_reboot(new CReboot(parent))
    , m_systemUpgrade(new CSystemUpgrade(parent))
{
}

// Areas go in the order they were made.
CToolsManager::~CToolsManager()
{
    m_hddManager.reset();
    m_userManager.reset();
    m_autoMaintain.reset();
    m_setDefault.reset();
    m_importConfig.reset();
    m_reboot.reset();
    m_systemUpgrade.reset();
}

int CToolsManager::GetUserManagerConfigInfo(_USER_MANAGE_INFO *info)
{
    return m_userManager->GetUserManagerConfigInfo(info);
}

int CToolsManager::AddGroupInfo(_USER_GROUP_INFO group)
{
    return m_userManager->AddGroupInfo(group);
}

int CToolsManager::AddUserInfo(_USER_INFO user)
{
    return m_userManager->AddUserInfo(user);
}

int CToolsManager::ModifyGroupInfo(_CONF_MODIFYGROUP change)
{
    return m_userManager->ModifyGroupInfo(change);
}

int CToolsManager::ModifyUserInfo(_CONF_MODIFYUSER change)
{
    return m_userManager->ModifyUserInfo(change);
}

int CToolsManager::ModifyPassword(_CONF_MODIFY_PSW change)
{
    return m_userManager->ModifyPassword(change);
}

int CToolsManager::DeleteGroupInfo(char *groupName)
{
    return m_userManager->DeleteGroupInfo(groupName);
}

int CToolsManager::DeleteUserInfo(char *userName)
{
    return m_userManager->DeleteUserInfo(userName);
}

int CToolsManager::GetUserSafeQuestionInfo(SAFE_QUESTION_INFO *info)
{
    return m_userManager->GetUserSafeQuestionInfo(info);
}

int CToolsManager::SaveUserSafeQuestionInfo(SAFE_QUESTION_INFO *info)
{
    return m_userManager->SaveUserSafeQuestionInfo(info);
}

int CToolsManager::GetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info)
{
    return m_autoMaintain->GetAutoMaintainConfigInfo(info);
}

int CToolsManager::SaveAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info)
{
    return m_autoMaintain->SetAutoMaintainConfigInfo(info);
}

int CToolsManager::GetDefaultSetInfo(RESUME_DEFAULT_INFO *info)
{
    return m_setDefault->GetResumeDefaultConfigInfo(info);
}

int CToolsManager::ResumeDefault(RESUME_DEFAULT_INFO *info)
{
    return m_setDefault->ResumeDefaultConfig(info);
}

int CToolsManager::GetExportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info)
{
    return m_importConfig->GetDeviceExportConfigInfo(info);
}

int CToolsManager::SaveImportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info)
{
    return m_importConfig->SaveDeviceImportConfigInfo(info);
}

int CToolsManager::Reboot()
{
    return m_reboot->Reboot();
}

int CToolsManager::GetUpgradeConfigInfo(UPGRADE_CONFIG *info)
{
    return m_systemUpgrade->GetUpgradeDeviceInfo(info);
}
