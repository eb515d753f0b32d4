#include "SimAccounts.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <cstring>
#include <string_view>

#include "TulmoClient.h"
#include "platform/common/cipher/Md5.h"

namespace {

constexpr int DigestSize = 8;
const char *const UserRights[] = {"Monitor_01", "Monitor_02", "Replay_01", "Replay_02", "QueryLog", "SysInfo"};
// The right to see and change the device's accounts.
const char ManageRight[] = "Account";
// A right newer than the pages know: they show it as listed.
const char NewerRight[] = "FaceLibrary";

// What a save of each configuration type asks of the account; the account types ask ManageRight.
struct SaveRight
{
    int type;
    const char *right;
};
const SaveRight SaveRights[] = {
    {2, "NetConfig"},        {3, "NetConfig"},        {4, "NetConfig"},        {5, "NetConfig"},
    {6, "NetConfig"},        {7, "NetConfig"},        {8, "NetConfig"},        {10, "NetConfig"},
    {11, "NetConfig"},       {12, "NetConfig"},       {13, "NetConfig"},       {16, "NetConfig"},
    {17, "NetConfig"},       {18, "NetConfig"},       {19, "NetConfig"},       {20, "NetConfig"},
    {21, "NetConfig"},       {23, "NetConfig"},       {24, "NetConfig"},       {25, "NetConfig"},
    {26, "NetConfig"},       {27, "NetConfig"},       {28, "NetConfig"},       {29, "NetConfig"},
    {30, "NetConfig"},       {31, "NetConfig"},       {32, "NetConfig"},       {33, "NetConfig"},
    {34, "NetConfig"},       {347, "NetConfig"},      {36, "StorageManager"},  {37, "RecordConfig"},
    {38, "RecordConfig"},    {252, "RecordConfig"},   {39, "GeneralConfig"},   {40, "DefaultConfig"},
    {41, "EncodeConfig"},    {43, "EncodeConfig"},    {42, "OutputConfig"},    {44, "PtzConfig"},
    {45, "VideoConfig"},     {46, "AlarmConfig"},     {47, "AlarmConfig"},     {48, "AlarmConfig"},
    {49, "AlarmConfig"},     {50, "AlarmConfig"},     {72, "AlarmConfig"},     {73, "AlarmConfig"},
    {74, "AlarmConfig"},     {76, "AlarmConfig"},     {302, "AlarmConfig"},    {344, "AlarmConfig"},
    {345, "AlarmConfig"},    {51, "AlarmOutConfig"},  {343, "AlarmIO"},        {63, "DigitalManager"},
    {66, "DigitalManager"},  {71, "DigitalManager"},  {67, "CommConfig"},      {188, "CommConfig"},
    {68, "AutoMaintain"},    {69, "ImExport"},        {340, "DelLog"},
};

template <size_t N>
void putText(char (&field)[N], const char *text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

template <size_t N>
bool same(const char (&a)[N], const char *b)
{
    return std::strncmp(a, b, N) == 0;
}

QByteArray textOf(const char *field)
{
    return QByteArray(field, int(strnlen(field, Tulmo_AccountTextSize)));
}

template <typename Record>
Record recordOf(const QByteArray &bytes)
{
    Record record;
    std::memcpy(&record, bytes.constData(), sizeof(Record));
    return record;
}

void wipeRecord(void *record, size_t size)
{
    volatile unsigned char *p = static_cast<volatile unsigned char *>(record);
    for (size_t i = 0; i < size; ++i)
        p[i] = 0;
}

} // namespace

SimAccounts::SimAccounts()
    : m_list(new _USER_MANAGE_INFO())
{
}

SimAccounts::~SimAccounts() = default;

QByteArray SimAccounts::digest(const QByteArray &password)
{
    QByteArray text = password.left(Tulmo_AccountTextSize - 1);
    text.append('\0');
    signed char out[DigestSize] = {};
    MD5Encrypt(out, reinterpret_cast<unsigned char *>(text.data()));
    tlink::wipe(text);
    return QByteArray(reinterpret_cast<const char *>(out), DigestSize);
}

int SimAccounts::recordSize(int type)
{
    switch (type) {
    case 55:
    case 60:
        return int(sizeof(_USER_INFO));
    case 56:
    case 61:
        return int(sizeof(_USER_GROUP_INFO));
    case 57:
        return int(sizeof(_CONF_MODIFYUSER));
    case 58:
        return int(sizeof(_CONF_MODIFYGROUP));
    case 59:
        return int(sizeof(_CONF_MODIFY_PSW));
    default:
        return -1;
    }
}

void SimAccounts::seed(const QByteArray &user, const tlink::Verifier &login, const QByteArray &digest)
{
    _USER_MANAGE_INFO &list = *m_list;
    std::memset(&list, 0, sizeof list);
    for (const char *key : Tulmo_AccountRightKeys)
        putText(list.rightList[list.rightCount++], key);
    putText(list.rightList[list.rightCount++], NewerRight);

    _USER_GROUP_INFO &admins = list.groupList[list.groupCount++];
    putText(admins.groupName, "admin");
    putText(admins.memo, "administrators");
    for (int r = 0; r < list.rightCount; ++r)
        std::memcpy(admins.rights[admins.rightCount++], list.rightList[r], Tulmo_AccountTextSize);
    _USER_GROUP_INFO &others = list.groupList[list.groupCount++];
    putText(others.groupName, "user");
    putText(others.memo, "operators");
    for (const char *right : UserRights)
        putText(others.rights[others.rightCount++], right);

    _USER_INFO &owner = list.userList[list.userCount++];
    owner.rightCount = admins.rightCount;
    std::memcpy(owner.rights, admins.rights, sizeof owner.rights);
    putText(owner.groupName, "admin");
    putText(owner.userName, textOf(user.constData()).constData());
    std::memcpy(owner.password, digest.constData(), size_t(qMin(digest.size(), DigestSize)));
    owner.reserved = 1;
    owner.sharable = 1;
    m_logins.insert(textOf(owner.userName), login);

    const QByteArray noneDigest = SimAccounts::digest(QByteArray());
    for (const char *name : {"guest", "default", "operator"}) {
        _USER_INFO &u = list.userList[list.userCount++];
        putText(u.groupName, "user");
        putText(u.userName, name);
        std::memcpy(u.password, noneDigest.constData(), DigestSize);
        u.rightCount = name == std::string_view("operator") ? 4 : 2;
        for (int r = 0; r < u.rightCount; ++r)
            putText(u.rights[r], UserRights[r]);
        u.sharable = name == std::string_view("default") ? 1 : 0;
        m_logins.insert(name, tlink::Verifier::fromPassword(QByteArray(), saltFor(name), login.work));
    }
}

QByteArray SimAccounts::saltFor(const QByteArray &user) const
{
    if (m_saltKey.isEmpty())
        return tlink::randomBytes(tlink::SaltSize);
    return QMessageAuthenticationCode::hash("account salt " + user, m_saltKey, QCryptographicHash::Sha256)
        .left(tlink::SaltSize);
}

bool SimAccounts::load(const QByteArray &record)
{
    if (record.size() != int(sizeof(_USER_MANAGE_INFO)))
        return false;
    std::memcpy(m_list.get(), record.constData(), sizeof(_USER_MANAGE_INFO));
    return true;
}

QByteArray SimAccounts::list() const
{
    return QByteArray(reinterpret_cast<const char *>(m_list.get()), int(sizeof(_USER_MANAGE_INFO)));
}

bool SimAccounts::holds(const QByteArray &user, const char *right) const
{
    const int at = right ? findUser(user.left(Tulmo_AccountTextSize - 1).constData()) : -1;
    if (at < 0)
        return false;
    const _USER_INFO &entry = m_list->userList[at];
    for (int r = 0; r < Tulmo_AccountEntries(entry.rightCount, Tulmo_AccountMaxRights); ++r) {
        if (same(entry.rights[r], right))
            return true;
    }
    return false;
}

const char *SimAccounts::manageRight()
{
    return ManageRight;
}

const char *SimAccounts::saveRight(int type)
{
    for (const SaveRight &entry : SaveRights) {
        if (entry.type == type)
            return entry.right;
    }
    return isAccountType(type) ? ManageRight : nullptr;
}

bool SimAccounts::isAccountType(int type)
{
    return (type >= 54 && type <= 62) || type == 75;
}

const tlink::Verifier *SimAccounts::login(const QByteArray &user) const
{
    const auto it = m_logins.constFind(user);
    return it == m_logins.constEnd() ? nullptr : &*it;
}

int SimAccounts::users() const
{
    return Tulmo_AccountEntries(m_list->userCount, Tulmo_AccountMaxUsers);
}

int SimAccounts::groups() const
{
    return Tulmo_AccountEntries(m_list->groupCount, Tulmo_AccountMaxGroups);
}

int SimAccounts::findUser(const char *name) const
{
    for (int u = 0; u < users(); ++u) {
        if (same(m_list->userList[u].userName, name))
            return u;
    }
    return -1;
}

int SimAccounts::findGroup(const char *name) const
{
    for (int g = 0; g < groups(); ++g) {
        if (same(m_list->groupList[g].groupName, name))
            return g;
    }
    return -1;
}

int SimAccounts::keepListed(char (*rights)[Tulmo_AccountTextSize], int count) const
{
    const int listed = Tulmo_AccountEntries(m_list->rightCount, Tulmo_AccountMaxRights);
    int kept = 0;
    for (int r = 0; r < Tulmo_AccountEntries(count, Tulmo_AccountMaxRights); ++r) {
        rights[r][Tulmo_AccountTextSize - 1] = '\0';
        for (int l = 0; l < listed; ++l) {
            if (same(m_list->rightList[l], rights[r])) {
                if (kept != r)
                    std::memcpy(rights[kept], rights[r], Tulmo_AccountTextSize);
                ++kept;
                break;
            }
        }
    }
    std::memset(rights + kept, 0, size_t(Tulmo_AccountMaxRights - kept) * Tulmo_AccountTextSize);
    return kept;
}

// The list keeps the digest, the login the key made from the clear text; neither keeps the text.
// An account keeps its salt and work across password changes: clients pin both, and a new salt
// would look to them like another device.
void SimAccounts::setPassword(int user, const char *clear)
{
    _USER_INFO &entry = m_list->userList[user];
    QByteArray text = textOf(clear);
    const QByteArray d = digest(text);
    std::memset(entry.password, 0, sizeof entry.password);
    std::memcpy(entry.password, d.constData(), DigestSize);
    const QByteArray name = textOf(entry.userName);
    const auto old = m_logins.constFind(name);
    const bool known = old != m_logins.constEnd() && old->salt.size() == tlink::SaltSize;
    m_logins.insert(name, tlink::Verifier::fromPassword(text, known ? old->salt : saltFor(name),
                                                        known ? old->work : tlink::DefaultWork));
    tlink::wipe(text);
}

int SimAccounts::apply(int type, const QByteArray &record)
{
    if (record.size() != recordSize(type))
        return Tulmo_Err_InvalidParam;
    int result = Tulmo_Err_InvalidParam;
    switch (type) {
    case 55: {
        _USER_INFO user = recordOf<_USER_INFO>(record);
        result = addUser(user);
        wipeRecord(&user, sizeof user);
        break;
    }
    case 56:
        result = addGroup(recordOf<_USER_GROUP_INFO>(record));
        break;
    case 57: {
        _CONF_MODIFYUSER change = recordOf<_CONF_MODIFYUSER>(record);
        result = modifyUser(change);
        wipeRecord(&change, sizeof change);
        break;
    }
    case 58:
        result = modifyGroup(recordOf<_CONF_MODIFYGROUP>(record));
        break;
    case 59: {
        _CONF_MODIFY_PSW change = recordOf<_CONF_MODIFY_PSW>(record);
        result = changePassword(change);
        wipeRecord(&change, sizeof change);
        break;
    }
    case 60:
        result = deleteUser(recordOf<_USER_INFO>(record));
        break;
    case 61:
        result = deleteGroup(recordOf<_USER_GROUP_INFO>(record));
        break;
    default:
        break;
    }
    return result;
}

int SimAccounts::addUser(const _USER_INFO &given)
{
    _USER_INFO user = given;
    user.userName[Tulmo_AccountTextSize - 1] = '\0';
    user.groupName[Tulmo_AccountTextSize - 1] = '\0';
    if (user.userName[0] == '\0')
        return Tulmo_Err_InvalidParam;
    if (findUser(user.userName) >= 0)
        return Tulmo_Account_UserExists;
    if (findGroup(user.groupName) < 0)
        return Tulmo_Account_NoSuchGroup;
    if (users() >= Tulmo_AccountMaxUsers)
        return Tulmo_Err_Unknown;
    user.rightCount = keepListed(user.rights, user.rightCount);
    user.reserved = 0;
    const int at = users();
    m_list->userList[at] = user;
    m_list->userCount = at + 1;
    setPassword(at, given.password);
    wipeRecord(&user, sizeof user);
    return Tulmo_Success;
}

int SimAccounts::addGroup(const _USER_GROUP_INFO &given)
{
    _USER_GROUP_INFO group = given;
    group.groupName[Tulmo_AccountTextSize - 1] = '\0';
    if (group.groupName[0] == '\0')
        return Tulmo_Err_InvalidParam;
    if (findGroup(group.groupName) >= 0)
        return Tulmo_Account_GroupExists;
    if (groups() >= Tulmo_AccountMaxGroups)
        return Tulmo_Err_Unknown;
    group.rightCount = keepListed(group.rights, group.rightCount);
    const int at = groups();
    m_list->groupList[at] = group;
    m_list->groupCount = at + 1;
    return Tulmo_Success;
}

int SimAccounts::modifyUser(const _CONF_MODIFYUSER &given)
{
    _CONF_MODIFYUSER change = given;
    change.oldUserName[Tulmo_AccountTextSize - 1] = '\0';
    change.user.userName[Tulmo_AccountTextSize - 1] = '\0';
    change.user.groupName[Tulmo_AccountTextSize - 1] = '\0';
    const int at = findUser(change.oldUserName);
    if (at < 0)
        return Tulmo_Account_NoSuchUser;
    if (change.user.userName[0] == '\0')
        return Tulmo_Err_InvalidParam;
    const int other = findUser(change.user.userName);
    if (other >= 0 && other != at)
        return Tulmo_Account_UserExists;
    if (findGroup(change.user.groupName) < 0)
        return Tulmo_Account_NoSuchGroup;
    _USER_INFO &entry = m_list->userList[at];
    const QByteArray oldName = textOf(entry.userName);
    const QByteArray newName = textOf(change.user.userName);
    const tlink::Verifier login = m_logins.value(oldName);
    char kept[Tulmo_AccountTextSize];
    std::memcpy(kept, entry.password, sizeof kept);
    const unsigned char reserved = entry.reserved;
    entry = change.user;
    entry.rightCount = keepListed(entry.rights, entry.rightCount);
    entry.reserved = reserved;
    std::memcpy(entry.password, kept, sizeof kept);
    m_logins.remove(oldName);
    if (!login.key.isEmpty())
        m_logins.insert(newName, login);
    // An empty password keeps the user's own.
    if (change.user.password[0] != '\0')
        setPassword(at, change.user.password);
    wipeRecord(&change, sizeof change);
    return Tulmo_Success;
}

int SimAccounts::modifyGroup(const _CONF_MODIFYGROUP &given)
{
    _CONF_MODIFYGROUP change = given;
    change.oldGroupName[Tulmo_AccountTextSize - 1] = '\0';
    change.groupName[Tulmo_AccountTextSize - 1] = '\0';
    const int at = findGroup(change.oldGroupName);
    if (at < 0)
        return Tulmo_Account_NoSuchGroup;
    if (change.groupName[0] == '\0')
        return Tulmo_Err_InvalidParam;
    const int other = findGroup(change.groupName);
    if (other >= 0 && other != at)
        return Tulmo_Account_GroupExists;
    _USER_GROUP_INFO &group = m_list->groupList[at];
    // Its users follow a renamed group.
    for (int u = 0; u < users(); ++u) {
        if (same(m_list->userList[u].groupName, group.groupName))
            std::memcpy(m_list->userList[u].groupName, change.groupName, Tulmo_AccountTextSize);
    }
    std::memcpy(group.memo, change.memo, Tulmo_AccountTextSize);
    std::memcpy(group.groupName, change.groupName, Tulmo_AccountTextSize);
    std::memcpy(group.rights, change.rights, sizeof group.rights);
    group.rightCount = keepListed(group.rights, change.rightCount);
    return Tulmo_Success;
}

int SimAccounts::changePassword(const _CONF_MODIFY_PSW &given)
{
    _CONF_MODIFY_PSW change = given;
    change.userName[Tulmo_AccountTextSize - 1] = '\0';
    change.oldPassword[Tulmo_AccountTextSize - 1] = '\0';
    change.newPassword[Tulmo_AccountTextSize - 1] = '\0';
    const int at = findUser(change.userName);
    int result = Tulmo_Account_NoSuchUser;
    if (at >= 0) {
        QByteArray old = textOf(change.oldPassword);
        const QByteArray oldDigest = digest(old);
        tlink::wipe(old);
        if (std::memcmp(oldDigest.constData(), m_list->userList[at].password, DigestSize) != 0) {
            result = Tulmo_Account_WrongPassword;
        } else {
            setPassword(at, change.newPassword);
            result = Tulmo_Success;
        }
    }
    wipeRecord(&change, sizeof change);
    return result;
}

int SimAccounts::deleteUser(const _USER_INFO &given)
{
    char name[Tulmo_AccountTextSize];
    std::memcpy(name, given.userName, sizeof name);
    name[Tulmo_AccountTextSize - 1] = '\0';
    const int at = findUser(name);
    if (at < 0)
        return Tulmo_Account_NoSuchUser;
    if (m_list->userList[at].reserved)
        return Tulmo_Account_UserReserved;
    m_logins.remove(textOf(name));
    const int count = users();
    for (int u = at; u + 1 < count; ++u)
        m_list->userList[u] = m_list->userList[u + 1];
    std::memset(&m_list->userList[count - 1], 0, sizeof(_USER_INFO));
    m_list->userCount = count - 1;
    return Tulmo_Success;
}

int SimAccounts::deleteGroup(const _USER_GROUP_INFO &given)
{
    char name[Tulmo_AccountTextSize];
    std::memcpy(name, given.groupName, sizeof name);
    name[Tulmo_AccountTextSize - 1] = '\0';
    const int at = findGroup(name);
    if (at < 0)
        return Tulmo_Account_NoSuchGroup;
    for (int u = 0; u < users(); ++u) {
        if (same(m_list->userList[u].groupName, name))
            return Tulmo_Account_GroupHasUsers;
    }
    const int count = groups();
    for (int g = at; g + 1 < count; ++g)
        m_list->groupList[g] = m_list->groupList[g + 1];
    std::memset(&m_list->groupList[count - 1], 0, sizeof(_USER_GROUP_INFO));
    m_list->groupCount = count - 1;
    return Tulmo_Success;
}

QByteArray SimAccounts::safeQuestions()
{
    SAFE_QUESTION_INFO record = {};
    const char *const questions[] = {"No question", "Your first school?", "Your first pet's name?",
                                     "The city of your birth?", "Your mother's maiden name?", "Your favourite book?"};
    for (const char *question : questions)
        std::strncpy(record.questionList[record.questionCount++], question, Tulmo_SafeQuestionTextSize - 1);
    record.reserved1796 = 0x0101;
    record.verifyMode = 1;
    record.question1 = 2;
    std::memcpy(record.answer1, digest("Rex").constData(), DigestSize);
    record.question2 = 3;
    std::memcpy(record.answer2, digest("Oslo").constData(), DigestSize);
    std::memset(record.reserved2836, 0x5A, sizeof record.reserved2836);
    putText(record.email, "keeper@mail.test");
    std::memset(record.reserved3996, 0xA5, sizeof record.reserved3996);
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

QByteArray SimAccounts::savedSafeQuestions(const QByteArray &kept, const QByteArray &saved)
{
    QByteArray record = kept.size() == int(sizeof(SAFE_QUESTION_INFO)) ? kept : safeQuestions();
    record.replace(Tulmo_SafeQuestionSavedFrom, Tulmo_SafeQuestionSavedSize,
                   saved.mid(Tulmo_SafeQuestionSavedFrom, Tulmo_SafeQuestionSavedSize));
    return record;
}
