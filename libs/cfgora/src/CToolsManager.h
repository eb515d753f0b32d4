#pragma once
#include <memory>

#include "CHDDManager.h"
#include "CUserManager.h"
#include "CAutoMaintain.h"
#include "CSetDefault.h"
#include "CImportConfig.h"
#include "CReboot.h"
#include "CSystemUpgrade.h"

class CConfigManagerBase;

// The maintenance tool areas of a login.
class CToolsManager
{
public:
    explicit CToolsManager(CConfigManagerBase *parent);
    ~CToolsManager();

    CHDDManager *GetHDDManager() const { return m_hddManager.get(); }
    CUserManager *GetUserManager() const { return m_userManager.get(); }
    CAutoMaintain *GetAutoMaintain() const { return m_autoMaintain.get(); }
    CSetDefault *GetSetDefault() const { return m_setDefault.get(); }
    CImportConfig *GetImportConfig() const { return m_importConfig.get(); }
    CReboot *GetReboot() const { return m_reboot.get(); }
    CSystemUpgrade *GetSystemUpgrade() const { return m_systemUpgrade.get(); }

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
    int GetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info);
    int SaveAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info);
    int GetDefaultSetInfo(RESUME_DEFAULT_INFO *info);
    int ResumeDefault(RESUME_DEFAULT_INFO *info);
    int GetExportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info);
    int SaveImportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info);
    int Reboot();
    int GetUpgradeConfigInfo(UPGRADE_CONFIG *info);

private:
    std::unique_ptr<CHDDManager> m_hddManager;
    std::unique_ptr<CUserManager> m_userManager;
    std::unique_ptr<CAutoMaintain> m_autoMaintain;
    std::unique_ptr<CSetDefault> m_setDefault;
    std::unique_ptr<CImportConfig> m_importConfig;
    std::unique_ptr<CReboot> m_reboot;
    std::unique_ptr<CSystemUpgrade> m_systemUpgrade;
};
