// The device accounts: name checks against the cached account list, the commands each change
// sends, the cached list after it and, on devices that keep one, the local account list.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "CConfigBase.h"
#include "CUserDataManager.h"
#include "CfgoraAreaTest.h"
#include "platform/common/cipher/Md5.h"

using namespace cfgora_test;

namespace {

constexpr int kLocalListByte = 154;
using Names = std::vector<std::string>;

std::string field(const char *text)
{
    return std::string(text, strnlen(text, Tulmo_AccountTextSize));
}

void setField(char *to, const std::string &text)
{
    std::memset(to, 0, Tulmo_AccountTextSize);
    std::memcpy(to, text.data(), std::min<size_t>(text.size(), Tulmo_AccountTextSize));
}

std::string digest(const std::string &password)
{
    char out[Tulmo_AccountTextSize] = {};
    std::string text = password;
    MD5Encrypt(reinterpret_cast<signed char *>(out), reinterpret_cast<unsigned char *>(&text[0]));
    return field(out);
}

std::string scrambled(const std::string &password)
{
    std::string text = password;
    char *s = encodePassword(&text[0]);
    const std::string out = s ? s : "";
    std::free(s);
    return out;
}

std::string decoded(const char *passwordField)
{
    std::string text = field(passwordField);
    char *clear = decodePassword(&text[0]);
    const std::string out = clear ? clear : "<not a scramble>";
    std::free(clear);
    return out;
}

_USER_INFO makeUser(const std::string &name, const std::string &group, const std::string &password,
                    bool reserved = false)
{
    _USER_INFO user{};
    setField(user.userName, name);
    setField(user.groupName, group);
    setField(user.password, password);
    setField(user.memo, name + " memo");
    user.reserved = reserved;
    user.rightCount = 2;
    setField(user.rights[0], "Monitor_01");
    setField(user.rights[1], "Replay_01");
    return user;
}

_USER_GROUP_INFO makeGroup(const std::string &name)
{
    _USER_GROUP_INFO group{};
    setField(group.groupName, name);
    setField(group.memo, name + " memo");
    group.rightCount = 1;
    setField(group.rights[0], "Monitor_01");
    return group;
}

// A device account list (command 1); counts other than the entries given when set.
std::vector<unsigned char> accountRecord(const std::vector<_USER_INFO> &users, const std::vector<_USER_GROUP_INFO> &groups,
                                         int userCount = -1, int groupCount = -1)
{
    std::vector<unsigned char> bytes(sizeof(_USER_MANAGE_INFO), 0);
    auto *list = reinterpret_cast<_USER_MANAGE_INFO *>(bytes.data());
    for (size_t i = 0; i < users.size(); ++i)
        list->userList[i] = users[i];
    for (size_t i = 0; i < groups.size(); ++i)
        list->groupList[i] = groups[i];
    list->userCount = userCount < 0 ? static_cast<int>(users.size()) : userCount;
    list->groupCount = groupCount < 0 ? static_cast<int>(groups.size()) : groupCount;
    return bytes;
}

// A local account list (command 187) of these names with scrambled passwords.
std::vector<unsigned char> localRecord(const Names &names, int count = -1)
{
    std::vector<unsigned char> bytes(sizeof(CfgoraLocalAccounts), 0);
    auto *list = reinterpret_cast<CfgoraLocalAccounts *>(bytes.data());
    for (size_t i = 0; i < names.size(); ++i) {
        list->entries[i] = makeUser(names[i], "user", scrambled(names[i] + "-pw"));
    }
    list->count = count < 0 ? static_cast<int>(names.size()) : count;
    return bytes;
}

Names userNames(const _USER_INFO *entries, int count)
{
    Names names;
    for (int i = 0; i < count; ++i)
        names.push_back(field(entries[i].userName));
    return names;
}

class CfgoraAccountTest : public CfgoraAreaTest
{
protected:
    CUserDataManager *data() { return CUserDataManager::instance(kLogin); }
    _USER_MANAGE_INFO &cached() { return *data()->GetUserManageInfo(); }
    CfgoraLocalAccounts &local() { return *data()->GetLocalUserList(); }

    Names cachedUsers() { return userNames(cached().userList, cached().userCount); }
    Names cachedGroups()
    {
        Names names;
        for (int i = 0; i < cached().groupCount; ++i)
            names.push_back(field(cached().groupList[i].groupName));
        return names;
    }
    Names localUsers() { return userNames(local().entries, local().count); }
    // The local list as the device last received it.
    Names savedLocalUsers(int channel)
    {
        const std::vector<unsigned char> bytes = device.record(187, channel);
        if (bytes.size() != sizeof(CfgoraLocalAccounts))
            return {"<not saved>"};
        const auto *list = reinterpret_cast<const CfgoraLocalAccounts *>(bytes.data());
        return userNames(list->entries, CConfigBase::BoundedCount(list->count, 64));
    }
    const _USER_INFO *savedLocalEntry(int channel, const std::string &name)
    {
        m_saved = device.record(187, channel);
        if (m_saved.size() != sizeof(CfgoraLocalAccounts))
            return nullptr;
        const auto *list = reinterpret_cast<const CfgoraLocalAccounts *>(m_saved.data());
        for (int i = 0; i < list->count; ++i) {
            if (field(list->entries[i].userName) == name)
                return &list->entries[i];
        }
        return nullptr;
    }

    // Logs in afresh on a new device with (or without) a local list, and reads the account list.
    void loginAndRead(bool localList, std::vector<unsigned char> accounts, std::vector<unsigned char> localAccounts)
    {
        Cfgora_UnInit(kLogin);
        device = FakeDevice();
        device.setRecord(1, FakeDevice::kAnyChannel, std::move(accounts));
        device.setRecord(187, FakeDevice::kAnyChannel, std::move(localAccounts));
        loginWith(SystemInfoSeed(), {{kLocalListByte, localList ? 1 : 0}});
        HeapRecord record(sizeof(_USER_MANAGE_INFO));
        ASSERT_EQ(Cfgora_GetUserManagerConfigInfo(record.as<_USER_MANAGE_INFO>(), kLogin), 1);
        device.clearCalls();
    }

    // Three users (guest first; admin reserved), three groups, and a local list in another order.
    void standardLists(bool localList)
    {
        loginAndRead(localList,
                     accountRecord({makeUser("guest", "user", digest("guest1")),
                                    makeUser("admin", "admin", digest("admin1"), true),
                                    makeUser("op", "user", digest("op1"))},
                                   {makeGroup("admin"), makeGroup("user"), makeGroup("spare")}),
                     localRecord({"admin", "guest", "op"}));
    }

private:
    std::vector<unsigned char> m_saved;
};

_CONF_MODIFY_PSW passwordChange(const std::string &user, const std::string &oldPassword, const std::string &newPassword)
{
    _CONF_MODIFY_PSW change{};
    setField(change.userName, user);
    setField(change.oldPassword, oldPassword);
    setField(change.newPassword, newPassword);
    return change;
}

_CONF_MODIFYUSER userChange(const std::string &oldName, const _USER_INFO &user)
{
    _CONF_MODIFYUSER change{};
    setField(change.oldUserName, oldName);
    change.user = user;
    return change;
}

_CONF_MODIFYGROUP groupChange(const std::string &oldName, const std::string &newName, int rightCount)
{
    _CONF_MODIFYGROUP change{};
    setField(change.oldGroupName, oldName);
    setField(change.groupName, newName);
    setField(change.memo, "renamed");
    change.rightCount = rightCount;
    for (int i = 0; i < Tulmo_AccountMaxRights; ++i)
        setField(change.rights[i], "right" + std::to_string(i));
    return change;
}

char *name(const char *text)
{
    static char buffer[64];
    std::strncpy(buffer, text, sizeof(buffer) - 1);
    return buffer;
}

struct AccountCase {
    const char *name;
    bool localList;
    std::function<int()> operation;
    unsigned long command;       // whose save answers deviceAnswer
    int deviceAnswer;
    int result;
    Names calls;
    Names users, groups, localAfter;
};

const Names kUsers = {"guest", "admin", "op"};
const Names kGroups = {"admin", "user", "spare"};
const Names kLocal = {"admin", "guest", "op"};
const std::string kSaveLocal = "save 187 -1 418308";

TEST_F(CfgoraAccountTest, ChangesAreCheckedSentAndFollowedByBothLists)
{
    const AccountCase cases[] = {
        {"add a group differing in letter case", true, [] { return Cfgora_AddGroupInfo(makeGroup("User"), kLogin); },
         5, 1, 1, {"save 5 0 6468"}, kUsers, {"admin", "user", "spare", "User"}, kLocal},
        {"add an existing group", true, [] { return Cfgora_AddGroupInfo(makeGroup("user"), kLogin); },
         5, 1, -1007, {}, kUsers, kGroups, kLocal},
        {"add a group the device refuses", true, [] { return Cfgora_AddGroupInfo(makeGroup("new"), kLogin); },
         5, -12, -12, {"save 5 0 6468"}, kUsers, kGroups, kLocal},
        {"add an existing user", true, [] { return Cfgora_AddUserInfo(makeUser("guest", "user", "x"), kLogin); },
         2, 1, -1006, {}, kUsers, kGroups, kLocal},
        {"add a user", true, [] { return Cfgora_AddUserInfo(makeUser("viewer", "user", "view1"), kLogin); },
         2, 3, 3, {"save 2 0 6536", kSaveLocal}, {"guest", "admin", "op", "viewer"}, kGroups,
         {"admin", "guest", "op", "viewer"}},
        {"add a user on a device without a local list", false,
         [] { return Cfgora_AddUserInfo(makeUser("viewer", "user", "view1"), kLogin); },
         2, 1, 1, {"save 2 0 6536"}, {"guest", "admin", "op", "viewer"}, kGroups, {}},
        {"add a user the device refuses", true, [] { return Cfgora_AddUserInfo(makeUser("viewer", "user", "v"), kLogin); },
         2, -11, -11, {"save 2 0 6536"}, kUsers, kGroups, kLocal},
        {"delete an unknown user", true, [] { return Cfgora_DeleteUserInfo(name("nobody"), kLogin); },
         4, 1, -1008, {}, kUsers, kGroups, kLocal},
        {"delete a reserved user", true, [] { return Cfgora_DeleteUserInfo(name("admin"), kLogin); },
         4, 1, -1011, {}, kUsers, kGroups, kLocal},
        {"delete the user at position 0", true, [] { return Cfgora_DeleteUserInfo(name("guest"), kLogin); },
         4, 1, 1, {"save 4 0 6536", kSaveLocal}, {"admin", "op"}, kGroups, {"admin", "op"}},
        {"delete a user the device refuses", true, [] { return Cfgora_DeleteUserInfo(name("op"), kLogin); },
         4, 0, 0, {"save 4 0 6536"}, kUsers, kGroups, kLocal},
        {"delete a user without a local list", false, [] { return Cfgora_DeleteUserInfo(name("op"), kLogin); },
         4, 1, 1, {"save 4 0 6536"}, {"guest", "admin"}, kGroups, {}},
        {"delete a group with users", true, [] { return Cfgora_DeleteGroupInfo(name("user"), kLogin); },
         7, 1, -1013, {}, kUsers, kGroups, kLocal},
        {"delete an unknown group", true, [] { return Cfgora_DeleteGroupInfo(name("nothing"), kLogin); },
         7, 1, -1010, {}, kUsers, kGroups, kLocal},
        {"delete an empty group", true, [] { return Cfgora_DeleteGroupInfo(name("spare"), kLogin); },
         7, 1, 1, {"save 7 0 6468"}, kUsers, {"admin", "user"}, kLocal},
        {"delete a null group name", true, [] { return Cfgora_DeleteGroupInfo(nullptr, kLogin); },
         7, 1, -1, {}, kUsers, kGroups, kLocal},
        {"change the password of an unknown user", true,
         [] { return Cfgora_ModifyPassword(passwordChange("nobody", "x", "y"), kLogin); },
         8, 1, -1008, {}, kUsers, kGroups, kLocal},
        {"change a password with a wrong old one", true,
         [] { return Cfgora_ModifyPassword(passwordChange("guest", "guest2", "new"), kLogin); },
         8, 1, -1009, {}, kUsers, kGroups, kLocal},
        {"change a password", true, [] { return Cfgora_ModifyPassword(passwordChange("guest", "guest1", "new"), kLogin); },
         8, 1, 1, {"save 8 0 96", "save 187 0 418308"}, kUsers, kGroups, kLocal},
        {"change a password the device refuses", true,
         [] { return Cfgora_ModifyPassword(passwordChange("guest", "guest1", "new"), kLogin); },
         8, -3, -3, {"save 8 0 96"}, kUsers, kGroups, kLocal},
        {"rename a user", true,
         [] { return Cfgora_ModifyUserInfo(userChange("op", makeUser("operator", "admin", "ignored")), kLogin); },
         3, 1, 1, {"save 3 0 6568", kSaveLocal}, {"guest", "admin", "operator"}, kGroups, {"admin", "guest", "operator"}},
        {"a user change with a negative right count", true,
         [] {
             _USER_INFO user = makeUser("operator", "admin", "");
             user.rightCount = -1;
             return Cfgora_ModifyUserInfo(userChange("op", user), kLogin);
         },
         3, 1, -1, {}, kUsers, kGroups, kLocal},
        {"rename a group", true, [] { return Cfgora_ModifyGroupInfo(groupChange("user", "users", 3), kLogin); },
         6, 1, 1, {"save 6 0 6500"}, kUsers, {"admin", "users", "spare"}, kLocal},
        {"a group change with a negative right count", true,
         [] { return Cfgora_ModifyGroupInfo(groupChange("user", "users", -1), kLogin); },
         6, 1, -1, {}, kUsers, kGroups, kLocal},
    };
    for (const AccountCase &c : cases) {
        SCOPED_TRACE(c.name);
        standardLists(c.localList);
        device.setResult(Callback::Save, c.command, c.deviceAnswer);
        EXPECT_EQ(c.operation(), c.result);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(cachedUsers(), c.users);
        EXPECT_EQ(cachedGroups(), c.groups);
        if (c.localList) {
            EXPECT_EQ(localUsers(), c.localAfter);
            for (const std::string &call : c.calls) {
                if (call.rfind("save 187 ", 0) == 0)
                    EXPECT_EQ(savedLocalUsers(call == kSaveLocal ? -1 : 0), c.localAfter);
            }
        }
    }
}

TEST_F(CfgoraAccountTest, ChangesCopyTheirFieldsIntoTheCache)
{
    standardLists(true);
    _USER_INFO renamed = makeUser("operator", "admin", "ignored");
    renamed.sharable = 1;
    setField(renamed.memo, "night shift");
    ASSERT_EQ(Cfgora_ModifyUserInfo(userChange("op", renamed), kLogin), 1);
    const _USER_INFO &user = cached().userList[2];
    EXPECT_EQ(field(user.groupName), "admin");
    EXPECT_EQ(field(user.memo), "night shift");
    EXPECT_EQ(user.sharable, 1);
    // The password stays as the device lists it.
    EXPECT_EQ(field(user.password), digest("op1"));
    EXPECT_EQ(decoded(local().entries[2].password), "op-pw");
    // The save carries the whole change record.
    const std::vector<unsigned char> sent = device.record(3, 0);
    ASSERT_EQ(sent.size(), sizeof(_CONF_MODIFYUSER));
    EXPECT_EQ(field(reinterpret_cast<const _CONF_MODIFYUSER *>(sent.data())->oldUserName), "op");

    ASSERT_EQ(Cfgora_ModifyGroupInfo(groupChange("user", "users", 3), kLogin), 1);
    const _USER_GROUP_INFO &group = cached().groupList[1];
    EXPECT_EQ(field(group.memo), "renamed");
    EXPECT_EQ(group.rightCount, 3);
    EXPECT_EQ(field(group.rights[2]), "right2");
}

TEST_F(CfgoraAccountTest, RightCountsBeyondTheRecordAreCutTo200)
{
    standardLists(false);
    ASSERT_EQ(Cfgora_ModifyGroupInfo(groupChange("user", "users", 250), kLogin), 1);
    EXPECT_EQ(cached().groupList[1].rightCount, 200);
    EXPECT_EQ(field(cached().groupList[1].rights[199]), "right199");
    // The entry behind the group is untouched.
    EXPECT_EQ(field(cached().groupList[2].groupName), "spare");

    _USER_INFO user = makeUser("op", "user", "");
    user.rightCount = 250;
    for (int i = 0; i < Tulmo_AccountMaxRights; ++i)
        setField(user.rights[i], "r" + std::to_string(i));
    ASSERT_EQ(Cfgora_ModifyUserInfo(userChange("op", user), kLogin), 1);
    EXPECT_EQ(cached().userList[2].rightCount, 200);
    EXPECT_EQ(field(cached().userList[2].rights[199]), "r199");
    EXPECT_EQ(field(cached().userList[2].groupName), "user");
}

TEST_F(CfgoraAccountTest, PasswordChangesSendDigestsAndKeepTheClearPasswordScrambled)
{
    standardLists(true);
    ASSERT_EQ(Cfgora_ModifyPassword(passwordChange("guest", "guest1", "s3cret"), kLogin), 1);
    const std::vector<unsigned char> sent = device.record(8, 0);
    ASSERT_EQ(sent.size(), sizeof(_CONF_MODIFY_PSW));
    const auto *change = reinterpret_cast<const _CONF_MODIFY_PSW *>(sent.data());
    EXPECT_EQ(field(change->oldPassword), digest("guest1"));
    EXPECT_EQ(field(change->newPassword), digest("s3cret"));
    EXPECT_EQ(field(cached().userList[0].password), digest("s3cret"));
    const _USER_INFO *entry = savedLocalEntry(0, "guest");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(decoded(entry->password), "s3cret");

    // An empty new password leaves the local entry's password empty.
    ASSERT_EQ(Cfgora_ModifyPassword(passwordChange("guest", "s3cret", ""), kLogin), 1);
    EXPECT_EQ(field(local().entries[1].password), "");
    EXPECT_EQ(field(cached().userList[0].password), digest(""));
}

TEST_F(CfgoraAccountTest, PasswordChangeOfAUserMissingFromTheLocalListAppendsIt)
{
    loginAndRead(true, accountRecord({makeUser("guest", "user", digest("guest1")), makeUser("op", "user", digest("op1"))}, {}),
                 localRecord({"op"}));
    ASSERT_EQ(Cfgora_ModifyPassword(passwordChange("guest", "guest1", "fresh"), kLogin), 1);
    EXPECT_EQ(localUsers(), Names({"op", "guest"}));
    EXPECT_EQ(decoded(local().entries[1].password), "fresh");
    EXPECT_EQ(field(local().entries[1].memo), "guest memo");

    // With an empty new password the copy keeps the digest it was made with.
    loginAndRead(true, accountRecord({makeUser("guest", "user", digest("guest1"))}, {}), localRecord({}));
    ASSERT_EQ(Cfgora_ModifyPassword(passwordChange("guest", "guest1", ""), kLogin), 1);
    ASSERT_EQ(localUsers(), Names({"guest"}));
    EXPECT_EQ(field(local().entries[0].password), digest(""));
}

TEST_F(CfgoraAccountTest, AUserJustAddedCanChangeItsPassword)
{
    standardLists(true);
    ASSERT_EQ(Cfgora_AddUserInfo(makeUser("viewer", "user", "view1"), kLogin), 1);
    // The device received the password as typed; the cache holds what the device lists.
    EXPECT_EQ(field(reinterpret_cast<const _USER_INFO *>(device.record(2, 0).data())->password), "view1");
    EXPECT_EQ(field(cached().userList[3].password), digest("view1"));
    const _USER_INFO *added = savedLocalEntry(-1, "viewer");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(decoded(added->password), "view1");

    EXPECT_EQ(Cfgora_ModifyPassword(passwordChange("viewer", "view1", "view2"), kLogin), 1);
    EXPECT_EQ(decoded(local().entries[3].password), "view2");
}

TEST_F(CfgoraAccountTest, AddedUsersPasswordsInTheLocalList)
{
    const struct {
        const char *name;
        std::string password;
        std::string localPassword;   // decoded, or "" for an empty field
    } cases[] = {
        {"a short password", "abc", "abc"},
        {"an empty password", "", ""},
        {"18 characters: 28 scrambled", "abcdefghijklmnopqr", "abcdefghijklmnopqr"},
        {"19 characters: 32 scrambled, one too many for the field", "abcdefghijklmnopqrs", ""},
        {"24 characters", "abcdefghijklmnopqrstuvwx", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        standardLists(true);
        ASSERT_EQ(Cfgora_AddUserInfo(makeUser("viewer", "user", c.password), kLogin), 1);
        const _USER_INFO *entry = savedLocalEntry(-1, "viewer");
        ASSERT_NE(entry, nullptr);
        if (c.localPassword.empty())
            EXPECT_EQ(field(entry->password), "");
        else
            EXPECT_EQ(decoded(entry->password), c.localPassword);
        EXPECT_EQ(field(cached().userList[3].password), digest(c.password));
    }
}

TEST_F(CfgoraAccountTest, TheAccountReadFiltersTheLocalList)
{
    // An empty name, a name the device no longer has, and an existing name twice.
    loginAndRead(true, accountRecord({makeUser("guest", "user", ""), makeUser("admin", "admin", "")}, {}),
                 localRecord({"", "ghost", "guest", "admin", "guest", "ghost"}));
    EXPECT_EQ(localUsers(), Names({"guest", "admin"}));
    // The filtered list is not written back.
    EXPECT_TRUE(device.calls(Callback::Save, 187).empty());

    HeapRecord record(sizeof(_USER_MANAGE_INFO));
    ASSERT_EQ(Cfgora_GetUserManagerConfigInfo(record.as<_USER_MANAGE_INFO>(), kLogin), 1);
    EXPECT_EQ(calls(), Names({"get 1 -1 721972", "get 187 -1 418308"}));
    // The list is read also when the account read fails, against the cache as it stands.
    device.clearCalls();
    device.setResult(Callback::Get, 1, -4);
    EXPECT_EQ(Cfgora_GetUserManagerConfigInfo(record.as<_USER_MANAGE_INFO>(), kLogin), -4);
    EXPECT_EQ(calls(), Names({"get 1 -1 721972", "get 187 -1 418308"}));
    EXPECT_EQ(cachedUsers(), Names({"guest", "admin"}));
    EXPECT_EQ(Cfgora_GetUserManagerConfigInfo(nullptr, kLogin), -1);
}

TEST_F(CfgoraAccountTest, WithoutTheLocalListByteCommand187IsNeverSent)
{
    standardLists(false);
    HeapRecord record(sizeof(_USER_MANAGE_INFO));
    ASSERT_EQ(Cfgora_GetUserManagerConfigInfo(record.as<_USER_MANAGE_INFO>(), kLogin), 1);
    EXPECT_EQ(Cfgora_AddUserInfo(makeUser("viewer", "user", "v"), kLogin), 1);
    EXPECT_EQ(Cfgora_ModifyPassword(passwordChange("viewer", "v", "w"), kLogin), 1);
    EXPECT_EQ(Cfgora_ModifyUserInfo(userChange("viewer", makeUser("viewer2", "user", "")), kLogin), 1);
    EXPECT_EQ(Cfgora_DeleteUserInfo(name("viewer2"), kLogin), 1);
    EXPECT_EQ(calls(), Names({"get 1 -1 721972", "save 2 0 6536", "save 8 0 96", "save 3 0 6568", "save 4 0 6536"}));
}

TEST_F(CfgoraAccountTest, DeviceCountsBeyondTheListsAreWalkedAsTheirCapacity)
{
    std::vector<_USER_INFO> users;
    Names expected;
    for (int i = 0; i < Tulmo_AccountMaxUsers; ++i) {
        users.push_back(makeUser("u" + std::to_string(i), "user", digest("pw")));
        expected.push_back("u" + std::to_string(i));
    }
    Names localNames;
    for (int i = 63; i >= 0; --i)
        localNames.push_back("u" + std::to_string(i));
    loginAndRead(true, accountRecord(users, {makeGroup("user")}, 200, 120), localRecord(localNames, 300));
    // u60 to u63 are no users of the 60 the list holds.
    EXPECT_EQ(local().count, 60);
    EXPECT_EQ(field(local().entries[0].userName), "u59");

    // A full list: the device is asked, the cache is not extended.
    EXPECT_EQ(Cfgora_AddUserInfo(makeUser("late", "user", "x"), kLogin), 1);
    EXPECT_EQ(Cfgora_AddGroupInfo(makeGroup("late"), kLogin), 1);
    EXPECT_EQ(calls(), Names({"save 2 0 6536", "save 5 0 6468"}));
    EXPECT_EQ(Cfgora_ModifyPassword(passwordChange("u59", "pw", "new"), kLogin), 1);
    EXPECT_EQ(Cfgora_DeleteUserInfo(name("u59"), kLogin), 1);
    expected.pop_back();
    EXPECT_EQ(cachedUsers(), expected);
    EXPECT_EQ(local().count, 59);
}

TEST_F(CfgoraAccountTest, AFullLocalListTakesNoMoreEntriesButIsStillSaved)
{
    std::vector<_USER_INFO> users;
    Names localNames;
    for (int i = 0; i < 64; ++i) {
        if (i < Tulmo_AccountMaxUsers - 1)
            users.push_back(makeUser("u" + std::to_string(i), "user", ""));
        localNames.push_back("u" + std::to_string(i % (Tulmo_AccountMaxUsers - 1)));
    }
    loginAndRead(true, accountRecord(users, {}), localRecord(localNames));
    // Duplicates went; fill the local list up again behind the reader's back.
    CfgoraLocalAccounts &list = local();
    for (int i = list.count; i < 64; ++i)
        list.entries[i] = makeUser("extra" + std::to_string(i), "user", "");
    list.count = 64;
    EXPECT_EQ(Cfgora_AddUserInfo(makeUser("last", "user", "x"), kLogin), 1);
    EXPECT_EQ(calls(), Names({"save 2 0 6536", kSaveLocal}));
    EXPECT_EQ(local().count, 64);
    EXPECT_EQ(cachedUsers().back(), "last");
}

TEST_F(CfgoraAccountTest, SafeQuestionsComeFromTheAbilityAndCommand256)
{
    std::vector<unsigned char> ability(1940, 0);
    const int nine = 9;
    std::memcpy(ability.data() + 144, &nine, sizeof(nine));
    for (int i = 0; i < 7; ++i)
        ability[148 + 256 * i] = static_cast<unsigned char>('A' + i);
    device.setAbility(10, -1, ability);
    device.setRecord(256, FakeDevice::kAnyChannel, bytesOf(2220, 0x5C));
    loginWith(SystemInfoSeed());

    const struct {
        const char *name;
        int abilityAnswer, readAnswer;
        int result;
        Names calls;
        bool filled;
    } cases[] = {
        {"ability answers 0", 0, 1, 0, {"remote 10 -1 1940"}, false},
        {"ability fails", -7, 1, -7, {"remote 10 -1 1940"}, false},
        {"both read", 1, 1, 1, {"remote 10 -1 1940", "get 256 -1 2220"}, true},
        {"the read answers 2", 1, 2, 1, {"remote 10 -1 1940", "get 256 -1 2220"}, true},
        {"the read fails", 1, -5, -5, {"remote 10 -1 1940", "get 256 -1 2220"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        device.clearCalls();
        device.setResult(Callback::Remote, 10, c.abilityAnswer);
        device.setResult(Callback::Get, 256, c.readAnswer);
        HeapRecord record(sizeof(SAFE_QUESTION_INFO));
        record.fill(0xAB);
        auto *info = record.as<SAFE_QUESTION_INFO>();
        EXPECT_EQ(Cfgora_GetUserManagerSafeQuestion(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        if (!c.filled) {
            EXPECT_EQ(record.bytes()[0], 0xAB);
            EXPECT_EQ(record.bytes()[4015], 0xAB);
            continue;
        }
        // Nine questions reported: the seven the record holds.
        EXPECT_EQ(info->questionCount, 7);
        EXPECT_EQ(info->questionList[6][0], 'G');
        EXPECT_EQ(record.bytes()[1795], 0);
        EXPECT_EQ(record.bytes()[1796], c.readAnswer < 0 ? 0xAB : 0x5C);
        EXPECT_EQ(record.bytes()[4015], c.readAnswer < 0 ? 0xAB : 0x5C);
    }

    device.clearCalls();
    HeapRecord record(sizeof(SAFE_QUESTION_INFO));
    for (size_t i = 0; i < record.size(); ++i)
        record.bytes()[i] = static_cast<unsigned char>(i);
    EXPECT_EQ(Cfgora_SaveUserManagerSafeQuestion(record.as<SAFE_QUESTION_INFO>(), kLogin), 1);
    EXPECT_EQ(calls(), Names({"save 256 -1 2220"}));
    const std::vector<unsigned char> saved = device.record(256, -1);
    EXPECT_EQ(saved, std::vector<unsigned char>(record.bytes() + 1796, record.bytes() + 4016));
    EXPECT_EQ(Cfgora_SaveUserManagerSafeQuestion(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_GetUserManagerSafeQuestion(nullptr, kLogin), -1);
}

TEST_F(CfgoraAccountTest, BeforeTheFirstReadNoNameIsKnown)
{
    loginWith(SystemInfoSeed());
    EXPECT_EQ(Cfgora_ModifyPassword(passwordChange("admin", "", ""), kLogin), -1008);
    EXPECT_EQ(Cfgora_DeleteUserInfo(name("admin"), kLogin), -1008);
    EXPECT_EQ(Cfgora_DeleteGroupInfo(name("admin"), kLogin), -1010);
    EXPECT_EQ(Cfgora_AddUserInfo(makeUser("admin", "admin", "a"), kLogin), 1);
    EXPECT_EQ(calls(), Names({"save 2 0 6536"}));
    // A name filling its whole field is compared within the field.
    _USER_INFO longName = makeUser("", "admin", "a");
    std::memset(longName.userName, 'n', sizeof(longName.userName));
    EXPECT_EQ(Cfgora_AddUserInfo(longName, kLogin), 1);
    EXPECT_EQ(Cfgora_AddUserInfo(longName, kLogin), -1006);
    // Without a save callback nothing is sent and nothing cached.
    Cfgora_UnInit(kLogin);
    ASSERT_TRUE(login(kLogin, kGet | kRemote));
    EXPECT_EQ(Cfgora_AddGroupInfo(makeGroup("g"), kLogin), 0);
    EXPECT_EQ(Cfgora_AddGroupInfo(makeGroup("g"), kLogin), 0);
}

} // namespace
