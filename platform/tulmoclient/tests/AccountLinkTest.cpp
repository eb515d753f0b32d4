// A device's accounts over the link, seen from the path between: the account list, an added user
// and a password change carry neither a typed password nor a digest of the list readably, and a
// digest from the list is no password.
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <vector>

#include "CTulmoSession.h"
#include "DeviceAccountRecords.h"
#include "Devsim.h"
#include "LoopbackRelay.h"

using tarvik::test::Devsim;
using tarvik::test::LoopbackRelay;

namespace {

// Copies the bytes without a terminator, so the field must be zeroed beforehand and longer than
// the text. The callers start their records with = {} for this reason.
void putText(char *field, const QByteArray &text)
{
    std::memcpy(field, text.constData(), size_t(text.size()));
}

// Stops at the field's size, because a field filled to its last byte has no terminator to find.
QByteArray textOf(const char *field)
{
    return QByteArray(field, int(strnlen(field, Tulmo_AccountTextSize)));
}

// One simulated device, a recording relay in front of it and a client session logged in as
// administrator. Members go in reverse order of declaration: the session ends first, then the
// relays, and the device last, so nothing loses its peer while still in use.
class AccountLinkTest : public ::testing::Test
{
protected:
    // The device starts before the relay, which needs its address and port. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.password = QStringLiteral("Owner-pw-71");
        devsim = std::make_unique<Devsim>(options);
        ASSERT_TRUE(devsim->start()) << qPrintable(devsim->error());
        relay = std::make_unique<LoopbackRelay>(devsim->address(), devsim->port());
        ASSERT_TRUE(relay->start());
        ASSERT_TRUE(session.started());
        ASSERT_EQ(session.loginAdmin(), 1);
    }

    // Each login after the first through a relay of its own: the client keeps one device per
    // address and port.
    long login(const char *user, const QByteArray &password, int *result)
    {
        // Gives each added device a name of its own: login-1, login-2 and so on.
        const QByteArray name = "login-" + QByteArray::number(++logins);
        LoopbackRelay *through = relay.get();
        // The first login uses the relay whose bytes the wire test reads. Later relays are kept in
        // the list until the fixture ends, since their devices stay added after this method
        // returns.
        if (logins > 1) {
            more.push_back(std::make_unique<LoopbackRelay>(devsim->address(), devsim->port()));
            through = more.back().get();
            EXPECT_TRUE(through->start());
        }
        const long id = Tulmo_Client_AddDeviceByIP(through->address().toLatin1().constData(), through->port(), user,
                                                   password.constData(), 0, name.constData(), 0, 1, 0, 1);
        EXPECT_GT(id, 0);
        *result = 0;
        // The result stays 0 when the device could not be added or no login result arrived in
        // time, so a caller that expects 1 fails in both cases. With several results the last one
        // counts.
        if (id > 0 && session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id))
            *result = session.loginResults(id).last();
        return id;
    }

    int logins = 0;
    std::unique_ptr<Devsim> devsim;
    std::unique_ptr<LoopbackRelay> relay;
    std::vector<std::unique_ptr<LoopbackRelay>> more;
    CTulmoSession session{CTulmoSession::fastLinkConfig()};
};

TEST_F(AccountLinkTest, PasswordsAndDigestsStayOffTheWire)
{
    int result = 0;
    const long device = login("admin", "Owner-pw-71", &result);
    ASSERT_EQ(result, 1);

    auto list = std::make_unique<_USER_MANAGE_INFO>();
    // Fetches the list over the recorded link, so any digest it sends readably would show up in
    // the relay's bytes below.
    ASSERT_EQ(Tulmo_Client_GetDeviceConfig_V2(device, -1, 54, reinterpret_cast<char *>(list.get()), sizeof *list, -1),
              1);
    ASSERT_GE(list->userCount, 2);
    QList<QByteArray> digests;
    for (int u = 0; u < list->userCount; ++u) {
        const QByteArray digest = textOf(list->userList[u].password);
        ASSERT_EQ(digest.size(), 8) << "every user is listed with its digest";
        digests << digest;
    }
    // "Owner-pw" is the first eight characters of the owner's password, which is what an
    // eight-character field would show if it held the password cut short.
    EXPECT_NE(digests[0], QByteArray("Owner-pw")) << "the list holds no password";

    _USER_INFO user = {};
    putText(user.userName, "wire-op");
    putText(user.password, "Typed-pw-55");
    putText(user.groupName, "user");
    user.rightCount = 1;
    putText(user.rights[0], "Monitor_01");
    ASSERT_EQ(Tulmo_Client_SetDeviceConfig_V2(device, -1, 55, reinterpret_cast<char *>(&user), sizeof user), 1);
    _CONF_MODIFY_PSW change = {};
    putText(change.userName, "wire-op");
    putText(change.oldPassword, "Typed-pw-55");
    putText(change.newPassword, "Typed-pw-59");
    // The old password must be the one the user was just added with; the login further down then
    // proves that the new one took effect.
    ASSERT_EQ(Tulmo_Client_SetDeviceConfig_V2(device, -1, 59, reinterpret_cast<char *>(&change), sizeof change), 1);
    // Reads the list again, now with the new user in it. These digests are added to the earlier
    // ones, so the search below covers the accounts before and after the changes.
    ASSERT_EQ(Tulmo_Client_GetDeviceConfig_V2(device, -1, 62, reinterpret_cast<char *>(list.get()), sizeof *list, -1),
              1);
    for (int u = 0; u < list->userCount; ++u)
        digests << textOf(list->userList[u].password);

    // Taken after both reads and both changes. The logins further down run through relays of their
    // own and are not part of these bytes.
    const QByteArray wire = relay->allBytes();
    // Shows that the relay recorded something readable; with an empty recording the checks for
    // absence below would pass without proving anything.
    EXPECT_TRUE(wire.contains("admin")) << "the relay saw the login";
    for (const QByteArray &secret : {QByteArray("Owner-pw-71"), QByteArray("Typed-pw-55"), QByteArray("Typed-pw-59")})
        EXPECT_FALSE(wire.contains(secret)) << secret.constData();
    for (const QByteArray &digest : digests)
        EXPECT_FALSE(wire.contains(digest)) << "a digest of the list: " << digest.constData();

    // The new user logs in with its new password, and with nothing the list shows.
    int asUser = 0;
    login("wire-op", "Typed-pw-59", &asUser);
    EXPECT_EQ(asUser, 1);
    // The first digest belongs to admin and the last to wire-op, because an added user is listed
    // at the end. Each is tried as the password of its own account.
    for (const QByteArray &digest : {digests[0], digests.last()}) {
        int withDigest = 0;
        login(digest == digests[0] ? "admin" : "wire-op", digest, &withDigest);
        // Accepts 0 as well as a negative code, so a login that got no answer also counts as not
        // logged in.
        EXPECT_LE(withDigest, 0) << "a login with a listed digest";
    }
}

TEST_F(AccountLinkTest, TheDeviceAppliesChangesWithItsResultCodes)
{
    int result = 0;
    const long device = login("admin", "Owner-pw-71", &result);
    ASSERT_EQ(result, 1);
    // The builders return the raw bytes of a record, so that one table can hold records of
    // different types.
    auto user = [](const QByteArray &name, const QByteArray &group, const QByteArray &password) {
        _USER_INFO u = {};
        putText(u.userName, name);
        putText(u.groupName, group);
        putText(u.password, password);
        u.rightCount = 1;
        putText(u.rights[0], "Monitor_01");
        return QByteArray(reinterpret_cast<const char *>(&u), sizeof u);
    };
    auto group = [](const QByteArray &name) {
        _USER_GROUP_INFO g = {};
        putText(g.groupName, name);
        g.rightCount = 1;
        putText(g.rights[0], "SysInfo");
        return QByteArray(reinterpret_cast<const char *>(&g), sizeof g);
    };
    auto password = [](const QByteArray &name, const QByteArray &old, const QByteArray &now) {
        _CONF_MODIFY_PSW p = {};
        putText(p.userName, name);
        putText(p.oldPassword, old);
        putText(p.newPassword, now);
        return QByteArray(reinterpret_cast<const char *>(&p), sizeof p);
    };
    // Renames a user or, with the same name twice, changes it in place. The password in the new
    // entry is left empty.
    auto modify = [&](const QByteArray &old, const QByteArray &name) {
        _CONF_MODIFYUSER m = {};
        putText(m.oldUserName, old);
        const QByteArray entry = user(name, "user", QByteArray());
        std::memcpy(&m.user, entry.constData(), sizeof m.user);
        return QByteArray(reinterpret_cast<const char *>(&m), sizeof m);
    };
    // The rows run in order on one device and build on each other: op5 and night must exist before
    // they are added again, guest must still be there when op5 tries to take its name, and night
    // is deleted while no user belongs to it.
    const struct
    {
        const char *name;
        int type;
        QByteArray record;
        int result;
    } rows[] = {
        {"add a user", 55, user("op5", "user", "Op5-pw"), 1},
        {"add it again", 55, user("op5", "user", "x"), Tulmo_Account_UserExists},
        {"add a user to no group", 55, user("op6", "nogroup", "x"), Tulmo_Account_NoSuchGroup},
        {"add a group", 56, group("night"), 1},
        {"add it again", 56, group("night"), Tulmo_Account_GroupExists},
        {"a wrong current password", 59, password("op5", "op5-pw", "New-pw"), Tulmo_Account_WrongPassword},
        {"a password of no user", 59, password("nobody", "", "x"), Tulmo_Account_NoSuchUser},
        {"rename to a name another user has", 57, modify("op5", "guest"), Tulmo_Account_UserExists},
        {"change a user, its password left empty", 57, modify("op5", "op5"), 1},
        {"delete the reserved user", 60, user("admin", "admin", QByteArray()), Tulmo_Account_UserReserved},
        {"delete no user", 60, user("nobody", "user", QByteArray()), Tulmo_Account_NoSuchUser},
        {"delete a group with users", 61, group("user"), Tulmo_Account_GroupHasUsers},
        {"delete no group", 61, group("day"), Tulmo_Account_NoSuchGroup},
        {"delete the empty group", 61, group("night"), 1},
        {"delete a user", 60, user("guest", "user", QByteArray()), 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The table is const and the call takes a char pointer that is not, so each row hands over
        // a copy.
        QByteArray record = row.record;
        // A change of a user is handed over with the length of a user entry.
        const int length = row.type == 57 ? int(sizeof(_USER_INFO)) : record.size();
        EXPECT_EQ(Tulmo_Client_SetDeviceConfig_V2(device, -1, row.type, record.data(), length), row.result);
    }
    auto list = std::make_unique<_USER_MANAGE_INFO>();
    ASSERT_EQ(Tulmo_Client_GetDeviceConfig_V2(device, -1, 62, reinterpret_cast<char *>(list.get()), sizeof *list, -1),
              1);
    QStringList users;
    for (int u = 0; u < list->userCount; ++u)
        users << QString::fromLatin1(list->userList[u].userName);
    // The device starts with admin, guest, default and operator. The rows add op5 at the end and
    // delete guest; op6 was refused for its missing group and must not appear.
    EXPECT_EQ(users, (QStringList{"admin", "default", "operator", "op5"}));
    // night was added and deleted again, which leaves the two groups the device started with.
    EXPECT_EQ(list->groupCount, 2);

    // The change with an empty password kept the user's own.
    int asOp5 = 0;
    login("op5", "Op5-pw", &asOp5);
    // The same login shows that the row with the wrong current password did not set "New-pw"
    // either.
    EXPECT_EQ(asOp5, 1);
}

// The account list shows every user's digest, and its changes make administrators: only an
// account whose entry holds the "Account" right reads or changes it. Others get -15 and change
// nothing.
TEST_F(AccountLinkTest, OnlyAnAccountWithTheAccountRightSeesOrChangesAccounts)
{
    int result = 0;
    const long owner = login("admin", "Owner-pw-71", &result);
    ASSERT_EQ(result, 1);
    // Each right goes into the next free slot while rightCount goes up, so the count always
    // matches the slots filled: two rights fill slots 0 and 1 and leave a count of 2.
    const auto entry = [](const QByteArray &name, const QByteArray &group, const QByteArray &password,
                          const QList<QByteArray> &rights) {
        _USER_INFO u = {};
        putText(u.userName, name);
        putText(u.groupName, group);
        putText(u.password, password);
        for (const QByteArray &right : rights)
            putText(u.rights[u.rightCount++], right);
        return QByteArray(reinterpret_cast<const char *>(&u), sizeof u);
    };
    QList<QByteArray> everyRight;
    for (const char *key : Tulmo_AccountRightKeys)
        everyRight << key;
    // Two more accounts of the owner's making: an administrator with every right, and one in the
    // administrators' group whose own rights lack "Account".
    for (const QByteArray &record : {entry("keeper", "admin", "Keeper-pw-3", everyRight),
                                     entry("viewer", "admin", "Viewer-pw-4", {"Monitor_01", "SysInfo"})}) {
        QByteArray r = record;
        ASSERT_EQ(Tulmo_Client_SetDeviceConfig_V2(owner, -1, 55, r.data(), r.size()), 1);
    }
    // Tries to turn an existing user into an administrator with every right and a known password
    // while keeping its name.
    const auto modify = [&](const QByteArray &old) {
        _CONF_MODIFYUSER m = {};
        putText(m.oldUserName, old);
        const QByteArray user = entry(old, "admin", "Taken-pw-1", everyRight);
        std::memcpy(&m.user, user.constData(), sizeof m.user);
        return QByteArray(reinterpret_cast<const char *>(&m), sizeof m);
    };
    // The old password is left empty because that is guest's real one. The request is otherwise
    // correct, so a refusal must come from the missing right and not from a wrong password.
    _CONF_MODIFY_PSW password = {};
    putText(password.userName, "guest");
    putText(password.newPassword, "Mine-now-2");
    _USER_GROUP_INFO group = {};
    putText(group.groupName, "intruders");
    // Keeps the group's name and gives it every right, which would raise all of its users at once.
    _CONF_MODIFYGROUP regroup = {};
    putText(regroup.oldGroupName, "user");
    putText(regroup.groupName, "user");
    for (const QByteArray &right : everyRight)
        putText(regroup.rights[regroup.rightCount++], right);

    // viewer is the telling case: it is in the administrators' group but lacks the "Account" right
    // itself, so a check of the group alone would let it in. keeper shows that the same reads work
    // for an account that has the right.
    const struct
    {
        const char *user;
        QByteArray password;
        bool allowed;
    } accounts[] = {
        {"guest", QByteArray(), false},
        {"operator", QByteArray(), false},
        {"viewer", "Viewer-pw-4", false},
        {"keeper", "Keeper-pw-3", true},
    };
    for (const auto &account : accounts) {
        SCOPED_TRACE(account.user);
        int loggedIn = 0;
        const long device = login(account.user, account.password, &loggedIn);
        ASSERT_EQ(loggedIn, 1);
        const int refused = account.allowed ? 1 : int(Tulmo_Err_NoPower);
        auto list = std::make_unique<_USER_MANAGE_INFO>();
        for (int type : {54, 62}) {
            // Cleared before each read, so that users left from the first type cannot pass for an
            // answer to the second.
            std::memset(list.get(), 0, sizeof *list);
            EXPECT_EQ(Tulmo_Client_GetDeviceConfig_V2(device, -1, type, reinterpret_cast<char *>(list.get()),
                                                      sizeof *list, -1),
                      refused)
                << "read " << type;
            // A refused read must also leave the list empty, not just return the error.
            EXPECT_EQ(list->userCount > 0, account.allowed) << "read " << type;
        }
        SAFE_QUESTION_INFO questions = {};
        // The questions record is held to the same right as the account list.
        EXPECT_EQ(Tulmo_Client_GetDeviceConfig_V2(device, -1, 75, reinterpret_cast<char *>(&questions),
                                                  sizeof questions, -1),
                  refused);
        if (account.allowed)
            continue;   // the changes below are the owner's to undo, not this test's
        // A separate name per account, such as guest-admin, shows in the final list whose request
        // got through.
        const QByteArray name = QByteArray(account.user) + "-admin";
        // The right has to be checked before the content: type 61 names the group intruders, which
        // does not exist, and must still answer NoPower, not NoSuchGroup. Type 57 passes the
        // length of a user entry although its record is larger, as in the test above.
        const struct
        {
            int type;
            QByteArray record;
            int length;
        } changes[] = {
            {55, entry(name, "admin", "Pw-1", everyRight), int(sizeof(_USER_INFO))},
            {56, QByteArray(reinterpret_cast<const char *>(&group), sizeof group), int(sizeof group)},
            {57, modify(account.user), int(sizeof(_USER_INFO))},
            {58, QByteArray(reinterpret_cast<const char *>(&regroup), sizeof regroup), int(sizeof regroup)},
            {59, QByteArray(reinterpret_cast<const char *>(&password), sizeof password), int(sizeof password)},
            {60, entry("keeper", "admin", QByteArray(), {}), int(sizeof(_USER_INFO))},
            {61, QByteArray(reinterpret_cast<const char *>(&group), sizeof group), int(sizeof group)},
            {75, QByteArray(reinterpret_cast<const char *>(&questions), sizeof questions), int(sizeof questions)},
        };
        for (const auto &change : changes) {
            QByteArray record = change.record;
            EXPECT_EQ(Tulmo_Client_SetDeviceConfig_V2(device, -1, change.type, record.data(), change.length),
                      Tulmo_Err_NoPower)
                << "save " << change.type;
        }
    }

    // Nothing of it reached the device's accounts.
    auto list = std::make_unique<_USER_MANAGE_INFO>();
    // Read through the owner's login, which may see the list, after the refused accounts have made
    // their attempts.
    ASSERT_EQ(Tulmo_Client_GetDeviceConfig_V2(owner, -1, 62, reinterpret_cast<char *>(list.get()), sizeof *list, -1),
              1);
    QStringList users;
    for (int u = 0; u < list->userCount; ++u)
        users << QString::fromLatin1(list->userList[u].userName) + '/' + QString::fromLatin1(list->userList[u].groupName);
    // No name ending in -admin was added, guest and operator are still in the user group, and
    // keeper survived the attempts to delete it.
    EXPECT_EQ(users, (QStringList{"admin/admin", "guest/user", "default/user", "operator/user", "keeper/admin",
                                  "viewer/admin"}));
    EXPECT_EQ(list->groupCount, 2);
    EXPECT_EQ(list->groupList[1].rightCount, 6) << "the user group kept its rights";
    // guest still logs in with an empty password, so neither the changed entry with "Taken-pw-1"
    // nor the password change to "Mine-now-2" was applied.
    int asGuest = 0;
    login("guest", QByteArray(), &asGuest);
    EXPECT_EQ(asGuest, 1) << "guest's password is unchanged";
}

// What the device keeps of its accounts, its key and its other state is the owner's alone, also
// what an earlier run left readable.
TEST(AccountStateTest, TheDevicesStateIsOwnerOnly)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.password = QStringLiteral("Owner-pw-71");
    options.kept.append({1, 39, -1, QByteArray()});   // left by an earlier run, readable to all
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    CTulmoSession session{CTulmoSession::fastLinkConfig()};
    ASSERT_EQ(session.loginAdmin(), 1);
    int result = 0;
    const long device = session.addDevice(devsim.address(), devsim.port(), "Owner-pw-71", &result);
    ASSERT_EQ(result, 1);
    _USER_INFO user = {};
    putText(user.userName, "op7");
    putText(user.password, "Op7-pw");
    putText(user.groupName, "user");
    // Adds a user so that the device has an account change of its own to keep across the restart.
    ASSERT_EQ(Tulmo_Client_SetDeviceConfig_V2(device, -1, 55, reinterpret_cast<char *>(&user), sizeof user), 1);
    ASSERT_EQ(devsim.control(QStringLiteral("name 1 0 Gate")).left(2), QStringLiteral("OK"));
    devsim.kill();
    ASSERT_TRUE(devsim.restart()) << qPrintable(devsim.error());   // state written, then read again

    const QString folder = devsim.stateDir() + QStringLiteral("/device-1");
    QStringList seen;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // Begins with the folder itself, since the iterator yields only what is inside it, and ends on
    // the empty path set when no entry is left.
    for (QString path = folder; !path.isEmpty(); path = it.hasNext() ? it.next() : QString()) {
        const QFileInfo info(path);
        seen << info.fileName();
        // Masks out the six bits for group and others and expects none: mode 0600 or 0700 passes,
        // 0640 fails.
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                        | QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions())
            << qPrintable(path);
    }
    // Makes sure the loop saw the files that matter, as a folder without them would pass the
    // permission check too. 39_-1.bin is the entry left by the earlier run.
    for (const char *name : {"host.key", "logins.ini", "54_-1.bin", "39_-1.bin"})
        EXPECT_TRUE(seen.contains(QLatin1String(name))) << name << " in " << qPrintable(seen.join(' '));
}

} // namespace
