// Client users, their rights and what the library supports.
#include <QTcpSocket>
#include <cstring>

#include "CLibrary.h"
#include "LinkAuth.h"
#include "RecordText.h"
#include "TestSwitches.h"

using namespace tulmo;

namespace {

constexpr int VendorCapability = 1 << 0;                 // devices that speak our link
constexpr int PlatformCapability = (1 << 0) | (1 << 1);  // local and cloud accounts

enum AccountType { LocalAccount = 0, CloudAccount = 1 };

constexpr int NameField = int(sizeof(Tulmo_UserInfo::name));
constexpr int PasswordField = int(sizeof(Tulmo_UserInfo::password));

int cloudLogin(const CLibrary &lib, const char *server)
{
    const QString host = server && *server ? QString::fromLocal8Bit(server).trimmed() : lib.settings().cloudUrl;
    QTcpSocket socket;
    socket.connectToHost(host, quint16(lib.settings().cloudPort));
    if (!socket.waitForConnected(lib.settings().connectTimeoutMs))
        return Tulmo_Err_ConnectServer;
    socket.abort();
    // The cloud account service answers here once its library is in place.
    return Tulmo_Err_NotSupported;
}

} // namespace

int Tulmo_Client_UserLogin(const char *name, const char *password, int accountType, const char *server)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!textFits(name, NameField) || !textFits(password, PasswordField))
        return Tulmo_Err_InvalidParam;
    if (accountType == CloudAccount)
        return cloudLogin(*lib, server);
    if (accountType != LocalAccount)
        return Tulmo_Err_NotSupported;
    Tulmo_UserInfo user;
    const int result = lib->store().login(QByteArray(name), QByteArray(password), &user);
    if (result <= 0)
        return result;
    lib->setLoggedInUser(user.userId);
    CMessage loggedIn;
    loggedIn.kind = Tulmo_Msg_Window;
    loggedIn.sub = Tulmo_Wnd_UserLoggedIn;
    loggedIn.device = -1;
    lib->post(std::move(loggedIn));
    lib->loginAllDevices();
    return Tulmo_Success;
}

int Tulmo_Client_GetLoginedUser(Tulmo_UserInfo *user)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!user)
        return Tulmo_Err_InvalidParam;
    if (lib->loggedInUser() == 0)
        return Tulmo_Err_UserNotExist;
    return lib->store().user(lib->loggedInUser(), user);
}

int Tulmo_Client_GetFirstUser(Tulmo_UserInfo *user)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return user ? lib->store().firstUser(user) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_GetNextUser(Tulmo_UserInfo *user)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return user ? lib->store().nextUser(user) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_AddUser(const char *name, const char *password, int rights)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!textFits(name, NameField) || !textFits(password, PasswordField))
        return Tulmo_Err_InvalidParam;
    return lib->store().addUser(QByteArray(name), QByteArray(password), rights);
}

int Tulmo_Client_EditUser(const char *oldName, const char *newName, const char *password, int rights)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!textFits(oldName, NameField) || !textFits(newName, NameField) || !textFits(password, PasswordField))
        return Tulmo_Err_InvalidParam;
    return lib->store().editUser(QByteArray(oldName), QByteArray(newName), QByteArray(password), rights);
}

int Tulmo_Client_RemoveUser(const char *name)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!textFits(name, NameField))
        return Tulmo_Err_InvalidParam;
    Tulmo_UserInfo current;
    // The account in use stays: removing it would leave a session without a user.
    if (lib->loggedInUser() != 0 && lib->store().user(lib->loggedInUser(), &current) > 0
        && fieldText(current.name) == QByteArray(name))
        return Tulmo_Err_NoPower;
    return lib->store().removeUser(QByteArray(name));
}

int Tulmo_Client_GetUserPower(int right)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib || right < 0 || right > 31 || lib->loggedInUser() == 0)
        return 0;
    Tulmo_UserInfo user;
    if (lib->store().user(lib->loggedInUser(), &user) <= 0)
        return 0;
    if (user.level == 0)
        return 1;
    return (unsigned(user.rights) >> right) & 1u;
}

int Tulmo_Client_GetVendorCap()
{
    TULMO_ENTRY_GUARD();
    return VendorCapability;
}

int Tulmo_Client_GetPlatformCap()
{
    TULMO_ENTRY_GUARD();
    return PlatformCapability;
}

int Tulmo_Client_SealSecret(const char *plain, char *hex, int size)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!plain || !hex || size <= 0 || !textFits(plain, PasswordField))
        return Tulmo_Err_InvalidParam;
    const QByteArray sealed = lib->store().secrets().seal(QByteArray(plain)).toHex().toUpper();
    if (sealed.isEmpty())
        return Tulmo_Err_Unknown;
    if (sealed.size() >= size)
        return Tulmo_Err_TextTooLong;
    std::memcpy(hex, sealed.constData(), size_t(sealed.size()) + 1);
    return sealed.size();
}

int Tulmo_Client_UnsealSecret(const char *hex, char *plain, int size)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!hex || !plain || size <= 0)
        return Tulmo_Err_InvalidParam;
    QByteArray text;
    bool earlier = false;
    // Only this form: the store's earlier one never held the program's secrets.
    if (!lib->store().secrets().unseal(QByteArray::fromHex(QByteArray(hex)), &text, &earlier) || earlier
        || text.size() >= size)
        return 0;
    std::memcpy(plain, text.constData(), size_t(text.size()) + 1);
    tlink::wipe(text);
    return 1;
}
