// The cloud account library's interface: account and device operations against a cloud
// server. Every call blocks for its exchange on the caller's thread; callers serialise their
// calls. Results are 1, a count or 0 for success and negative codes for failures.
#ifndef CUMULET_H
#define CUMULET_H

#include <stddef.h>
#include <stdint.h>

#if defined(CUMULET_BUILDING)
#define CUMULET_API __attribute__((visibility("default")))
#else
#define CUMULET_API
#endif

#ifdef __cplusplus
#define CUMULET_STATIC_ASSERT(condition, message) static_assert(condition, message)
extern "C" {
#else
#define CUMULET_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

// A device to bind to an account.
typedef struct DB_DevInfo_t
{
    char Devmac[32];   // serial
    char Devname[128];
    char Devip[32];
    char devPort[32];  // port as text
    char loginName[16];
    char loginPsw[16];
} DB_DevInfo_t;
CUMULET_STATIC_ASSERT(sizeof(DB_DevInfo_t) == 256, "DB_DevInfo_t is 256 bytes");
CUMULET_STATIC_ASSERT(offsetof(DB_DevInfo_t, Devmac) == 0, "Devmac at 0");
CUMULET_STATIC_ASSERT(offsetof(DB_DevInfo_t, Devname) == 32, "Devname at 32");
CUMULET_STATIC_ASSERT(offsetof(DB_DevInfo_t, Devip) == 160, "Devip at 160");
CUMULET_STATIC_ASSERT(offsetof(DB_DevInfo_t, devPort) == 192, "devPort at 192");
CUMULET_STATIC_ASSERT(offsetof(DB_DevInfo_t, loginName) == 224, "loginName at 224");
CUMULET_STATIC_ASSERT(offsetof(DB_DevInfo_t, loginPsw) == 240, "loginPsw at 240");

// One device bound to an account.
typedef struct UserInfo
{
    char DeviceID[20]; // serial
    char Alias[128];   // device name
    char LoginName[16];
    char LoginPsw[16];
} UserInfo;
CUMULET_STATIC_ASSERT(sizeof(UserInfo) == 180, "UserInfo is 180 bytes");
CUMULET_STATIC_ASSERT(offsetof(UserInfo, DeviceID) == 0, "DeviceID at 0");
CUMULET_STATIC_ASSERT(offsetof(UserInfo, Alias) == 20, "Alias at 20");
CUMULET_STATIC_ASSERT(offsetof(UserInfo, LoginName) == 148, "LoginName at 148");
CUMULET_STATIC_ASSERT(offsetof(UserInfo, LoginPsw) == 164, "LoginPsw at 164");

#define CUMULET_MAX_DEVICES 100
#define CUMULET_UPDATE_TIP_SIZE 1024

// The application's update state: AppVision goes in, the rest comes back when a newer
// version exists.
typedef struct APPUpdate
{
    int32_t AppSignUpdate;                     // 1: a newer version exists
    char AppVision[32];
    char AppDownPath[128];
    char AppUpdateTip[CUMULET_UPDATE_TIP_SIZE]; // one note per line
} APPUpdate;
CUMULET_STATIC_ASSERT(sizeof(APPUpdate) == 1188, "APPUpdate is 1188 bytes");
CUMULET_STATIC_ASSERT(offsetof(APPUpdate, AppSignUpdate) == 0, "AppSignUpdate at 0");
CUMULET_STATIC_ASSERT(offsetof(APPUpdate, AppVision) == 4, "AppVision at 4");
CUMULET_STATIC_ASSERT(offsetof(APPUpdate, AppDownPath) == 36, "AppDownPath at 36");
CUMULET_STATIC_ASSERT(offsetof(APPUpdate, AppUpdateTip) == 164, "AppUpdateTip at 164");

// One picture's update state: PicName and PicTime go in.
typedef struct PicUpdate
{
    int32_t PicSignUpdate; // 1: the picture has a newer version
    char PicName[64];
    char PicTime[32];
    char PicDownPath[1024];
} PicUpdate;
CUMULET_STATIC_ASSERT(sizeof(PicUpdate) == 1124, "PicUpdate is 1124 bytes");
CUMULET_STATIC_ASSERT(offsetof(PicUpdate, PicSignUpdate) == 0, "PicSignUpdate at 0");
CUMULET_STATIC_ASSERT(offsetof(PicUpdate, PicName) == 4, "PicName at 4");
CUMULET_STATIC_ASSERT(offsetof(PicUpdate, PicTime) == 68, "PicTime at 68");
CUMULET_STATIC_ASSERT(offsetof(PicUpdate, PicDownPath) == 100, "PicDownPath at 100");

// 1; -100 for a null server text or one longer than 255 characters. Nothing is connected.
CUMULET_API long ZKCloudClient_Init(const char *server, int port, int spare);

CUMULET_API long ZKCloudClient_UserRegister(const char *userName, const char *password, const char *email);
CUMULET_API long ZKCloudClient_UserCheckValid(const char *userName);
CUMULET_API long ZKCloudClient_ChangePsw(const char *userName, const char *oldPassword, const char *newPassword);
CUMULET_API long ZKCloudClient_RestorePsw(const char *userName, const char *newPassword);
// devices: room for CUMULET_MAX_DEVICES UserInfo entries. The number of devices, or a code.
CUMULET_API long ZKCloudClient_GetDeviceByUserName(char *devices, const char *userName, const char *password);
CUMULET_API long ZKCloudClient_AddDevice(const char *userName, const char *password, DB_DevInfo_t device);
CUMULET_API long ZKCloudClient_ChangeDevInfo(UserInfo *device, const char *userName, const char *password);
CUMULET_API long ZKCloudClient_DeleteDevice(const char *serial, const char *userName, const char *password);
CUMULET_API long ZKCloudClient_CopyDeviceInfo(const char *serial, const char *sourceUser, const char *destinationUser,
                                              const char *deviceName);
// 0 when the server reports the state "0", 1 for any other state, or a code.
CUMULET_API long ZKCloudClient_GetDeviceState(char *serial, char *spare1, const char *spare2);
// states: one byte per serial, 0xFF for a device the server did not answer for.
CUMULET_API long ZKCloudClient_GetDevicesState(const char **serials, int count, char *states, const char *spare1,
                                               const char *spare2);
CUMULET_API long ZKCloudClient_TestUpdate(APPUpdate *application, PicUpdate *pictures, int pictureCount);

#ifdef __cplusplus
}
#endif

#endif
