#pragma once
// A simulated device's own accounts: the account list it serves (types 54 and 62), the changes
// it applies (types 55 to 61) and the login keys its logins check. The list holds each user's
// 8-character digest, as a device lists it; the login keys come from the clear passwords, which
// are used once and never kept.
#include <QByteArray>
#include <QHash>
#include <memory>

#include "DeviceAccountRecords.h"
#include "LinkAuth.h"

class SimAccounts
{
public:
    SimAccounts();
    ~SimAccounts();

    // Salts of accounts are made from this device secret and the user name, so that an account
    // shows the same salt after a restart and across password changes.
    void setSaltKey(const QByteArray &key) { m_saltKey = key; }
    QByteArray saltFor(const QByteArray &user) const;
    // The built-in accounts: the device's own account (reserved), "guest", "default" and
    // "operator" (these three without a password), the groups "admin" and "user".
    void seed(const QByteArray &user, const tlink::Verifier &login, const QByteArray &digest);
    // A kept account list, served as kept; false when it is no list.
    bool load(const QByteArray &record);
    void setLogin(const QByteArray &user, const tlink::Verifier &login) { m_logins.insert(user, login); }

    QByteArray list() const;
    // Whether the entry of a logged-in user holds the right ("Account": it may see and change the
    // accounts); no user holds a null right.
    bool holds(const QByteArray &user, const char *right) const;
    // The right a save of the configuration type asks, as a recorder's right table names it; null
    // for a type no right lets anyone save.
    static const char *saveRight(int type);
    static const char *manageRight();
    // The account list, its changes and the safe questions.
    static bool isAccountType(int type);
    // One change of types 55 to 61; the result code of the change.
    int apply(int type, const QByteArray &record);
    // The login key of a user, else null.
    const tlink::Verifier *login(const QByteArray &user) const;
    const QHash<QByteArray, tlink::Verifier> &logins() const { return m_logins; }

    // The safe questions a device offers and the owner's answers (type 75): questions 2 and 3
    // chosen, answered "Rex" and "Oslo", an e-mail contact, the code sent to it.
    static QByteArray safeQuestions();
    // A save of type 75 writes the block from 1796 on; the questions are the device's.
    static QByteArray savedSafeQuestions(const QByteArray &kept, const QByteArray &saved);

    // The system's 8-character digest of a password.
    static QByteArray digest(const QByteArray &password);
    static int recordSize(int type);

private:
    int addUser(const _USER_INFO &user);
    int addGroup(const _USER_GROUP_INFO &group);
    int modifyUser(const _CONF_MODIFYUSER &change);
    int modifyGroup(const _CONF_MODIFYGROUP &change);
    int changePassword(const _CONF_MODIFY_PSW &change);
    int deleteUser(const _USER_INFO &user);
    int deleteGroup(const _USER_GROUP_INFO &group);
    int findUser(const char *name) const;
    int findGroup(const char *name) const;
    int users() const;
    int groups() const;
    // Keeps of `rights` only the names the device lists; the count of those kept.
    int keepListed(char (*rights)[Tulmo_AccountTextSize], int count) const;
    void setPassword(int user, const char *clear);

    std::unique_ptr<_USER_MANAGE_INFO> m_list;
    QHash<QByteArray, tlink::Verifier> m_logins;
    QByteArray m_saltKey;
};
