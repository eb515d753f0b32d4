#include "CUserManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AccountLists.h"
#include "CUserDataManager.h"
#include "platform/common/cipher/Md5.h"

namespace {

enum {
    kAddUser = 2,
    kModifyUser = 3,
    kDeleteUser = 4,
    kAddGroup = 5,
    kModifyGroup = 6,
    kDeleteGroup = 7,
    kModifyPassword = 8,
    kSafeQuestions = 256,
};

constexpr int kField = Tulmo_AccountTextSize;

// A 32-byte field as a NUL-ended text, also when the field has no terminator.
struct FieldText {
    explicit FieldText(const char *field)
    {
        std::memcpy(text, field, kField);
        text[kField] = '\0';
    }
    char text[kField + 1];
};

// The device's form of a password: the 8-character digest in a zero-filled field.
void digestInto(char field[kField], const char *password)
{
    FieldText clear(password);
    std::memset(field, 0, kField);
    MD5Encrypt(reinterpret_cast<signed char *>(field), reinterpret_cast<unsigned char *>(clear.text));
}

// The local list's form of a password. Empty stays empty; a scrambled text too long for the
// field leaves it empty rather than cut into one that no longer decodes.
void scrambleInto(char field[kField], const char *password)
{
    FieldText clear(password);
    char *scrambled = encodePassword(clear.text);
    std::memset(field, 0, kField);
    if (scrambled && std::strlen(scrambled) < static_cast<size_t>(kField))
        std::strcpy(field, scrambled);
    std::free(scrambled);
}

// The rights a change carries: never more than the record holds.
int copyRights(char (*to)[kField], const char (*from)[kField], int count)
{
    const int n = CConfigBase::BoundedCount(count, Tulmo_AccountMaxRights);
    std::memcpy(to, from, static_cast<size_t>(n) * kField);
    return n;
}

} // namespace

CUserManager::CUserManager(CConfigManagerBase *parent)
{
    SetParent(parent);
}

_USER_MANAGE_INFO &CUserManager::accounts()
{
    return *DataManager()->GetUserManageInfo();
}

CfgoraLocalAccounts &CUserManager::localAccounts()
{
    return *DataManager()->GetLocalUserList();
}

bool CUserManager::keepsLocalAccounts()
{
    return DataManager()->KeepsLocalAccounts();
}

int CUserManager::saveLocalAccounts(int channel)
{
    return SaveConfigInfo(CFGORA_CMD_LOCAL_ACCOUNTS, reinterpret_cast<char *>(&localAccounts()),
                          CFGORA_LOCAL_ACCOUNTS_SIZE, channel, nullptr);
}

int CUserManager::GetUserManagerConfigInfo(_USER_MANAGE_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return GetConfigInfo(CFGORA_CMD_ACCOUNTS, reinterpret_cast<char *>(info), sizeof(_USER_MANAGE_INFO), -1, nullptr);
}

int CUserManager::AddGroupInfo(_USER_GROUP_INFO group)
{
    if (FindGroup(accounts(), group.groupName) >= 0)
        return CFGORA_ERR_GROUP_EXISTS;
    const int result = SaveConfigInfo(kAddGroup, reinterpret_cast<char *>(&group), sizeof(group), 0, nullptr);
    if (result > 0)
        AppendGroup(accounts(), group);
    return result;
}

int CUserManager::AddUserInfo(_USER_INFO user)
{
    if (FindUser(accounts(), user.userName) >= 0)
        return CFGORA_ERR_USER_EXISTS;
    const int result = SaveConfigInfo(kAddUser, reinterpret_cast<char *>(&user), sizeof(user), 0, nullptr);
    _USER_MANAGE_INFO &list = accounts();
    if (result <= 0 || CConfigBase::BoundedCount(list.userCount, Tulmo_AccountMaxUsers) >= Tulmo_AccountMaxUsers)
        return result;
    // Cached as the device lists it, so a password change right after finds the digest.
    _USER_INFO cached = user;
    digestInto(cached.password, user.password);
    AppendUser(list, cached);
    if (keepsLocalAccounts()) {
        _USER_INFO local = user;
        scrambleInto(local.password, user.password);
        AppendLocalUser(localAccounts(), local);
        saveLocalAccounts(-1);
    }
    return result;
}

int CUserManager::ModifyGroupInfo(_CONF_MODIFYGROUP change)
{
    if (change.rightCount < 0)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    const int result = SaveConfigInfo(kModifyGroup, reinterpret_cast<char *>(&change), sizeof(change), 0, nullptr);
    if (result <= 0)
        return result;
    _USER_MANAGE_INFO &list = accounts();
    const int at = FindGroup(list, change.oldGroupName);
    if (at >= 0) {
        _USER_GROUP_INFO &group = list.groupList[at];
        std::memcpy(group.groupName, change.groupName, kField);
        std::memcpy(group.memo, change.memo, kField);
        group.rightCount = copyRights(group.rights, change.rights, change.rightCount);
    }
    return result;
}

int CUserManager::ModifyUserInfo(_CONF_MODIFYUSER change)
{
    if (change.user.rightCount < 0)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    const int result = SaveConfigInfo(kModifyUser, reinterpret_cast<char *>(&change), sizeof(change), 0, nullptr);
    if (result <= 0)
        return result;
    // The password of an entry stays as it is.
    auto apply = [&change](_USER_INFO &user) {
        user.reserved = change.user.reserved;
        user.sharable = change.user.sharable;
        std::memcpy(user.groupName, change.user.groupName, kField);
        std::memcpy(user.memo, change.user.memo, kField);
        std::memcpy(user.userName, change.user.userName, kField);
        user.rightCount = copyRights(user.rights, change.user.rights, change.user.rightCount);
    };
    _USER_MANAGE_INFO &list = accounts();
    const int at = FindUser(list, change.oldUserName);
    if (at >= 0)
        apply(list.userList[at]);
    if (keepsLocalAccounts()) {
        CfgoraLocalAccounts &local = localAccounts();
        const int localAt = FindLocalUser(local, change.oldUserName);
        if (localAt >= 0)
            apply(local.entries[localAt]);
        saveLocalAccounts(-1);
    }
    return result;
}

int CUserManager::ModifyPassword(_CONF_MODIFY_PSW change)
{
    const FieldText clearNew(change.newPassword);
    const int at = FindUser(accounts(), change.userName);
    if (at < 0)
        return CFGORA_ERR_NO_SUCH_USER;
    char oldDigest[kField];
    digestInto(oldDigest, change.oldPassword);
    if (!SameAccountName(oldDigest, accounts().userList[at].password))
        return CFGORA_ERR_OLD_PASSWORD;
    std::memcpy(change.oldPassword, oldDigest, kField);
    digestInto(change.newPassword, clearNew.text);

    const int result = SaveConfigInfo(kModifyPassword, reinterpret_cast<char *>(&change), sizeof(change), 0, nullptr);
    if (result <= 0)
        return result;
    _USER_MANAGE_INFO &list = accounts();
    const int again = FindUser(list, change.userName);
    if (again < 0)
        return result;
    _USER_INFO &user = list.userList[again];
    std::memcpy(user.password, change.newPassword, kField);

    if (keepsLocalAccounts()) {
        CfgoraLocalAccounts &local = localAccounts();
        const int localAt = FindLocalUser(local, change.userName);
        if (localAt >= 0) {
            scrambleInto(local.entries[localAt].password, clearNew.text);
        } else {
            _USER_INFO copy = user;
            // An empty new password leaves the digest the entry was copied with.
            if (copy.password[0] != '\0' && clearNew.text[0] != '\0')
                scrambleInto(copy.password, clearNew.text);
            AppendLocalUser(local, copy);
        }
        saveLocalAccounts(0);
    }
    return result;
}

int CUserManager::DeleteGroupInfo(char *groupName)
{
    if (!groupName)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    _USER_MANAGE_INFO &list = accounts();
    if (AnyUserInGroup(list, groupName))
        return CFGORA_ERR_GROUP_HAS_USERS;
    const int at = FindGroup(list, groupName);
    if (at < 0)
        return CFGORA_ERR_NO_SUCH_GROUP;
    _USER_GROUP_INFO entry = list.groupList[at];
    const int result = SaveConfigInfo(kDeleteGroup, reinterpret_cast<char *>(&entry), sizeof(entry), 0, nullptr);
    if (result > 0)
        RemoveGroup(list, at);
    return result;
}

int CUserManager::DeleteUserInfo(char *userName)
{
    if (!userName)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    _USER_MANAGE_INFO &list = accounts();
    const int at = FindUser(list, userName);
    if (at < 0)
        return CFGORA_ERR_NO_SUCH_USER;
    if (list.userList[at].reserved != 0)
        return CFGORA_ERR_USER_RESERVED;
    _USER_INFO entry = list.userList[at];
    const int result = SaveConfigInfo(kDeleteUser, reinterpret_cast<char *>(&entry), sizeof(entry), 0, nullptr);
    if (result <= 0)
        return result;
    RemoveUser(list, at);
    if (keepsLocalAccounts()) {
        CfgoraLocalAccounts &local = localAccounts();
        RemoveLocalUser(local, FindLocalUser(local, entry.userName));
        saveLocalAccounts(-1);
    }
    return result;
}

int CUserManager::GetUserSafeQuestionInfo(SAFE_QUESTION_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::vector<char> ability(CFGORA_SAFE_QUESTIONS_SIZE, 0);
    const int asked = GetRemoteAbility(CFGORA_ABILITY_SAFE_QUESTIONS, -1, ability.data(), CFGORA_SAFE_QUESTIONS_SIZE,
                                       nullptr);
    if (asked != 1)
        return asked;
    int count = 0;
    std::memcpy(&count, ability.data() + CFGORA_SAFE_QUESTION_COUNT_AT, sizeof(count));
    info->questionCount = CConfigBase::BoundedCount(count, Tulmo_SafeQuestionMax);
    std::memcpy(info->questionList, ability.data() + CFGORA_SAFE_QUESTION_TEXTS_AT,
                static_cast<size_t>(info->questionCount) * Tulmo_SafeQuestionTextSize);
    const int result = GetConfigInfo(kSafeQuestions, reinterpret_cast<char *>(info) + Tulmo_SafeQuestionSavedFrom,
                                     Tulmo_SafeQuestionSavedSize, -1, nullptr);
    return result == 1 || result == 2 ? CFGORA_OK : result;
}

int CUserManager::SaveUserSafeQuestionInfo(SAFE_QUESTION_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return SaveConfigInfo(kSafeQuestions, reinterpret_cast<char *>(info) + Tulmo_SafeQuestionSavedFrom,
                          Tulmo_SafeQuestionSavedSize, -1, nullptr);
}
