#pragma once
// Lookups and removals in the cached account list and the local account list. Names are
// compared within their 32-byte fields, so a field without a terminator is read safely; every
// walk is bounded by the list's capacity whatever count the device reported.
#include "CConfigBase.h"

bool SameAccountName(const char *a, const char *b);

// The position of the first entry of that name, or -1.
int FindUser(const _USER_MANAGE_INFO &list, const char *userName);
int FindGroup(const _USER_MANAGE_INFO &list, const char *groupName);
int FindLocalUser(const CfgoraLocalAccounts &list, const char *userName);
bool AnyUserInGroup(const _USER_MANAGE_INFO &list, const char *groupName);

// Appends when the list has room, counting it; false when full.
bool AppendUser(_USER_MANAGE_INFO &list, const _USER_INFO &user);
bool AppendGroup(_USER_MANAGE_INFO &list, const _USER_GROUP_INFO &group);
bool AppendLocalUser(CfgoraLocalAccounts &list, const _USER_INFO &user);

// The entries behind `at` move up one place and the count drops by one.
void RemoveUser(_USER_MANAGE_INFO &list, int at);
void RemoveGroup(_USER_MANAGE_INFO &list, int at);
void RemoveLocalUser(CfgoraLocalAccounts &list, int at);

// Keeps the first entry of each name the cached list has; drops empty names, names the device
// no longer has and later entries of a name already kept.
void FilterLocalAccounts(CfgoraLocalAccounts &local, const _USER_MANAGE_INFO &accounts);
