// The exported functions: each forwards to the one manager. No exception leaves the library.
#include "Cumulet.h"

#include "CGetinfoManager.h"

using namespace cumulet;

CGetinfoManager g_manager;

namespace {

template <typename Call>
long guarded(Call call)
{
    // Allocation is the one thing that can throw in an operation.
    try {
        return call();
    } catch (...) {
        return kCloudNoMemory;
    }
}

} // namespace

extern "C" {

long ZKCloudClient_Init(const char *server, int port, int spare)
{
    if (!server)
        return kCloudNullText;
    return g_manager.Init(server, port, spare);
}

long ZKCloudClient_UserRegister(const char *userName, const char *password, const char *email)
{
    return guarded([&] { return g_manager.User_Register(userName, password, email); });
}

long ZKCloudClient_UserCheckValid(const char *userName)
{
    return guarded([&] { return g_manager.User_Check(userName); });
}

long ZKCloudClient_ChangePsw(const char *userName, const char *oldPassword, const char *newPassword)
{
    return guarded([&] { return g_manager.Psw_Change(userName, oldPassword, newPassword); });
}

long ZKCloudClient_RestorePsw(const char *userName, const char *newPassword)
{
    return guarded([&] { return g_manager.Psw_Restore(userName, newPassword); });
}

long ZKCloudClient_GetDeviceByUserName(char *devices, const char *userName, const char *password)
{
    return guarded([&] {
        return g_manager.GetDevice_By_UserName(reinterpret_cast<UserInfo *>(devices), userName, password);
    });
}

long ZKCloudClient_AddDevice(const char *userName, const char *password, DB_DevInfo_t device)
{
    return guarded([&] { return g_manager.add_Device(device, userName, password); });
}

long ZKCloudClient_ChangeDevInfo(UserInfo *device, const char *userName, const char *password)
{
    return guarded([&] { return g_manager.ChangeDevInfo(device, userName, password); });
}

long ZKCloudClient_DeleteDevice(const char *serial, const char *userName, const char *password)
{
    return guarded([&] { return g_manager.Delete_Dev(serial, userName, password); });
}

long ZKCloudClient_CopyDeviceInfo(const char *serial, const char *sourceUser, const char *destinationUser,
                                  const char *deviceName)
{
    return guarded([&] { return g_manager.CopyDeviceInfo(serial, sourceUser, destinationUser, deviceName); });
}

long ZKCloudClient_GetDeviceState(char *serial, char *spare1, const char *spare2)
{
    return guarded([&] { return g_manager.GetDeviceState(serial, spare1, spare2); });
}

long ZKCloudClient_GetDevicesState(const char **serials, int count, char *states, const char *spare1,
                                   const char *spare2)
{
    return guarded([&] { return g_manager.GetDevicesState(serials, count, states, spare1, spare2); });
}

long ZKCloudClient_TestUpdate(APPUpdate *application, PicUpdate *pictures, int pictureCount)
{
    return guarded([&] { return g_manager.TestUpdate(application, pictures, pictureCount); });
}

} // extern "C"
