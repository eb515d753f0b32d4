#include "AccountLists.h"

#include <cstring>

namespace {

template <typename Entry, typename Name>
int find(const Entry *entries, int count, int capacity, const char *name, Name nameOf)
{
    if (!name)
        return -1;
    const int n = CConfigBase::BoundedCount(count, capacity);
    for (int i = 0; i < n; ++i) {
        if (SameAccountName(nameOf(entries[i]), name))
            return i;
    }
    return -1;
}

template <typename Entry>
bool append(Entry *entries, int &count, int capacity, const Entry &entry)
{
    const int n = CConfigBase::BoundedCount(count, capacity);
    if (n >= capacity)
        return false;
    entries[n] = entry;
    count = n + 1;
    return true;
}

template <typename Entry>
void remove(Entry *entries, int &count, int capacity, int at)
{
    const int n = CConfigBase::BoundedCount(count, capacity);
    if (at < 0 || at >= n)
        return;
    std::memmove(&entries[at], &entries[at + 1], sizeof(Entry) * static_cast<size_t>(n - at - 1));
    // The freed place holds nothing of the removed entry.
    std::memset(&entries[n - 1], 0, sizeof(Entry));
    count = n - 1;
}

const char *userNameOf(const _USER_INFO &user) { return user.userName; }
const char *groupNameOf(const _USER_GROUP_INFO &group) { return group.groupName; }

} // namespace

bool SameAccountName(const char *a, const char *b)
{
    return std::strncmp(a, b, Tulmo_AccountTextSize) == 0;
}

int FindUser(const _USER_MANAGE_INFO &list, const char *userName)
{
    return find(list.userList, list.userCount, Tulmo_AccountMaxUsers, userName, userNameOf);
}

int FindGroup(const _USER_MANAGE_INFO &list, const char *groupName)
{
    return find(list.groupList, list.groupCount, Tulmo_AccountMaxGroups, groupName, groupNameOf);
}

int FindLocalUser(const CfgoraLocalAccounts &list, const char *userName)
{
    return find(list.entries, list.count, CFGORA_LOCAL_ACCOUNTS_MAX, userName, userNameOf);
}

bool AnyUserInGroup(const _USER_MANAGE_INFO &list, const char *groupName)
{
    return find(list.userList, list.userCount, Tulmo_AccountMaxUsers, groupName,
                [](const _USER_INFO &user) { return user.groupName; }) >= 0;
}

bool AppendUser(_USER_MANAGE_INFO &list, const _USER_INFO &user)
{
    return append(list.userList, list.userCount, Tulmo_AccountMaxUsers, user);
}

bool AppendGroup(_USER_MANAGE_INFO &list, const _USER_GROUP_INFO &group)
{
    return append(list.groupList, list.groupCount, Tulmo_AccountMaxGroups, group);
}

bool AppendLocalUser(CfgoraLocalAccounts &list, const _USER_INFO &user)
{
    return append(list.entries, list.count, CFGORA_LOCAL_ACCOUNTS_MAX, user);
}

void RemoveUser(_USER_MANAGE_INFO &list, int at)
{
    remove(list.userList, list.userCount, Tulmo_AccountMaxUsers, at);
}

void RemoveGroup(_USER_MANAGE_INFO &list, int at)
{
    remove(list.groupList, list.groupCount, Tulmo_AccountMaxGroups, at);
}

void RemoveLocalUser(CfgoraLocalAccounts &list, int at)
{
    remove(list.entries, list.count, CFGORA_LOCAL_ACCOUNTS_MAX, at);
}

void FilterLocalAccounts(CfgoraLocalAccounts &local, const _USER_MANAGE_INFO &accounts)
{
    // One pass, each kept entry moved once: removing entries one by one moved the whole tail of
    // a list of 64 entries of 6.5 KB for every entry dropped.
    const int n = CConfigBase::BoundedCount(local.count, CFGORA_LOCAL_ACCOUNTS_MAX);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const char *name = local.entries[i].userName;
        bool drop = name[0] == '\0' || FindUser(accounts, name) < 0;
        for (int k = 0; k < kept && !drop; ++k)
            drop = SameAccountName(local.entries[k].userName, name);
        if (drop)
            continue;
        if (kept != i)
            std::memcpy(&local.entries[kept], &local.entries[i], sizeof(local.entries[kept]));
        ++kept;
    }
    // The freed places hold nothing of the removed entries.
    std::memset(&local.entries[kept], 0, sizeof(local.entries[0]) * static_cast<size_t>(n - kept));
    local.count = kept;
}
