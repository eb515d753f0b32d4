#pragma once
// The records of a device's own accounts (configuration types 54 to 62 and 75), byte for byte:
// little-endian, no padding but where a field says so, texts NUL-ended inside their width in the
// local 8-bit encoding. Plain C++ without Qt: the account pages, TulmoClient, the simulated
// recorder's account store and the configuration library share this one layout.
#include <cstddef>

enum {
    Tulmo_AccountTextSize = 32,
    Tulmo_AccountMaxRights = 200,
    Tulmo_AccountMaxGroups = 50,
    Tulmo_AccountMaxUsers = 60,
    Tulmo_SafeQuestionMax = 7,
    Tulmo_SafeQuestionTextSize = 256,
    Tulmo_SafeAnswerSize = 512,
};

// One group (types 56 and 61).
struct _USER_GROUP_INFO {
    int rightCount;
    char memo[Tulmo_AccountTextSize];
    char groupName[Tulmo_AccountTextSize];   // unique on the device; groups are found by it
    char rights[Tulmo_AccountMaxRights][Tulmo_AccountTextSize];
};
static_assert(sizeof(_USER_GROUP_INFO) == 6468, "_USER_GROUP_INFO");
static_assert(offsetof(_USER_GROUP_INFO, rightCount) == 0, "_USER_GROUP_INFO");
static_assert(offsetof(_USER_GROUP_INFO, memo) == 4, "_USER_GROUP_INFO");
static_assert(offsetof(_USER_GROUP_INFO, groupName) == 36, "_USER_GROUP_INFO");
static_assert(offsetof(_USER_GROUP_INFO, rights) == 68, "_USER_GROUP_INFO");

// One user (types 55, 57's user part and 60).
struct _USER_INFO {
    int rightCount;
    char rights[Tulmo_AccountMaxRights][Tulmo_AccountTextSize];
    char groupName[Tulmo_AccountTextSize];
    char memo[Tulmo_AccountTextSize];
    char userName[Tulmo_AccountTextSize];    // unique on the device; users are found by it
    char password[Tulmo_AccountTextSize];    // the 8-character digest as the device lists it,
                                             // as typed in a record that adds a user
    unsigned char reserved;                  // nonzero: a user that cannot be deleted
    unsigned char sharable;
    unsigned char padding[2];
};
static_assert(sizeof(_USER_INFO) == 6536, "_USER_INFO");
static_assert(offsetof(_USER_INFO, rightCount) == 0, "_USER_INFO");
static_assert(offsetof(_USER_INFO, rights) == 4, "_USER_INFO");
static_assert(offsetof(_USER_INFO, groupName) == 6404, "_USER_INFO");
static_assert(offsetof(_USER_INFO, memo) == 6436, "_USER_INFO");
static_assert(offsetof(_USER_INFO, userName) == 6468, "_USER_INFO");
static_assert(offsetof(_USER_INFO, password) == 6500, "_USER_INFO");
static_assert(offsetof(_USER_INFO, reserved) == 6532, "_USER_INFO");
static_assert(offsetof(_USER_INFO, sharable) == 6533, "_USER_INFO");
static_assert(offsetof(_USER_INFO, padding) == 6534, "_USER_INFO");

// The device's whole account list (types 54 and 62).
struct _USER_MANAGE_INFO {
    int rightCount;
    char rightList[Tulmo_AccountMaxRights][Tulmo_AccountTextSize];
    int groupCount;
    _USER_GROUP_INFO groupList[Tulmo_AccountMaxGroups];
    int userCount;
    _USER_INFO userList[Tulmo_AccountMaxUsers];
};
typedef _USER_MANAGE_INFO tagTulmo_UserManageInfo;
static_assert(sizeof(_USER_MANAGE_INFO) == 721972, "_USER_MANAGE_INFO");
static_assert(offsetof(_USER_MANAGE_INFO, rightCount) == 0, "_USER_MANAGE_INFO");
static_assert(offsetof(_USER_MANAGE_INFO, rightList) == 4, "_USER_MANAGE_INFO");
static_assert(offsetof(_USER_MANAGE_INFO, groupCount) == 6404, "_USER_MANAGE_INFO");
static_assert(offsetof(_USER_MANAGE_INFO, groupList) == 6408, "_USER_MANAGE_INFO");
static_assert(offsetof(_USER_MANAGE_INFO, userCount) == 329808, "_USER_MANAGE_INFO");
static_assert(offsetof(_USER_MANAGE_INFO, userList) == 329812, "_USER_MANAGE_INFO");

// A change of one user (type 57): handed over with the length of a user entry, 6536, while the
// caller's buffer holds the whole record.
struct _CONF_MODIFYUSER {
    char oldUserName[Tulmo_AccountTextSize];
    _USER_INFO user;
};
static_assert(sizeof(_CONF_MODIFYUSER) == 6568, "_CONF_MODIFYUSER");
static_assert(offsetof(_CONF_MODIFYUSER, oldUserName) == 0, "_CONF_MODIFYUSER");
static_assert(offsetof(_CONF_MODIFYUSER, user) == 32, "_CONF_MODIFYUSER");
static_assert(offsetof(_CONF_MODIFYUSER, user) + offsetof(_USER_INFO, groupName) == 6436, "_CONF_MODIFYUSER");
static_assert(offsetof(_CONF_MODIFYUSER, user) + offsetof(_USER_INFO, memo) == 6468, "_CONF_MODIFYUSER");
static_assert(offsetof(_CONF_MODIFYUSER, user) + offsetof(_USER_INFO, userName) == 6500, "_CONF_MODIFYUSER");
static_assert(offsetof(_CONF_MODIFYUSER, user) + offsetof(_USER_INFO, password) == 6532, "_CONF_MODIFYUSER");
static_assert(offsetof(_CONF_MODIFYUSER, user) + offsetof(_USER_INFO, reserved) == 6564, "_CONF_MODIFYUSER");
static_assert(offsetof(_CONF_MODIFYUSER, user) + offsetof(_USER_INFO, sharable) == 6565, "_CONF_MODIFYUSER");

// A change of one group (type 58).
struct _CONF_MODIFYGROUP {
    char oldGroupName[Tulmo_AccountTextSize];
    int rightCount;
    char memo[Tulmo_AccountTextSize];
    char groupName[Tulmo_AccountTextSize];
    char rights[Tulmo_AccountMaxRights][Tulmo_AccountTextSize];
};
static_assert(sizeof(_CONF_MODIFYGROUP) == 6500, "_CONF_MODIFYGROUP");
static_assert(offsetof(_CONF_MODIFYGROUP, oldGroupName) == 0, "_CONF_MODIFYGROUP");
static_assert(offsetof(_CONF_MODIFYGROUP, rightCount) == 32, "_CONF_MODIFYGROUP");
static_assert(offsetof(_CONF_MODIFYGROUP, memo) == 36, "_CONF_MODIFYGROUP");
static_assert(offsetof(_CONF_MODIFYGROUP, groupName) == 68, "_CONF_MODIFYGROUP");
static_assert(offsetof(_CONF_MODIFYGROUP, rights) == 100, "_CONF_MODIFYGROUP");

// A password change (type 59): both passwords as typed; the device makes the digests.
struct _CONF_MODIFY_PSW {
    char userName[Tulmo_AccountTextSize];
    char oldPassword[Tulmo_AccountTextSize];
    char newPassword[Tulmo_AccountTextSize];
};
static_assert(sizeof(_CONF_MODIFY_PSW) == 96, "_CONF_MODIFY_PSW");
static_assert(offsetof(_CONF_MODIFY_PSW, userName) == 0, "_CONF_MODIFY_PSW");
static_assert(offsetof(_CONF_MODIFY_PSW, oldPassword) == 32, "_CONF_MODIFY_PSW");
static_assert(offsetof(_CONF_MODIFY_PSW, newPassword) == 64, "_CONF_MODIFY_PSW");

// The safe questions and the owner's answers and contact (type 75). The first 1796 bytes come
// with a read and are never written back; a save carries the block from 1796 on.
struct SAFE_QUESTION_INFO {
    int questionCount;
    char questionList[Tulmo_SafeQuestionMax][Tulmo_SafeQuestionTextSize];   // entry 0: no question
    int reserved1796;
    int verifyMode;                          // 0 through the mobile app, 1 to the reserved contact
    int question1;                           // index into questionList, 0: none
    char answer1[Tulmo_SafeAnswerSize];      // the answer's digest, then zeros
    int question2;
    char answer2[Tulmo_SafeAnswerSize];
    char reserved2836[1032];
    char email[64];
    char phoneNumber[64];
    char reserved3996[20];
};
static_assert(sizeof(SAFE_QUESTION_INFO) == 4016, "SAFE_QUESTION_INFO");
static_assert(offsetof(SAFE_QUESTION_INFO, questionCount) == 0, "SAFE_QUESTION_INFO");
static_assert(offsetof(SAFE_QUESTION_INFO, questionList) == 4, "SAFE_QUESTION_INFO");
static_assert(offsetof(SAFE_QUESTION_INFO, reserved1796) == 1796, "SAFE_QUESTION_INFO");
static_assert(offsetof(SAFE_QUESTION_INFO, verifyMode) == 1800, "SAFE_QUESTION_INFO");
static_assert(offsetof(SAFE_QUESTION_INFO, question1) == 1804, "SAFE_QUESTION_INFO");
static_assert(offsetof(SAFE_QUESTION_INFO, answer1) == 1808, "SAFE_QUESTION_INFO");
static_assert(offsetof(SAFE_QUESTION_INFO, question2) == 2320, "SAFE_QUESTION_INFO");
static_assert(offsetof(SAFE_QUESTION_INFO, answer2) == 2324, "SAFE_QUESTION_INFO");
static_assert(offsetof(SAFE_QUESTION_INFO, reserved2836) == 2836, "SAFE_QUESTION_INFO");
static_assert(offsetof(SAFE_QUESTION_INFO, email) == 3868, "SAFE_QUESTION_INFO");
static_assert(offsetof(SAFE_QUESTION_INFO, phoneNumber) == 3932, "SAFE_QUESTION_INFO");
static_assert(offsetof(SAFE_QUESTION_INFO, reserved3996) == 3996, "SAFE_QUESTION_INFO");

enum {
    Tulmo_SafeQuestionSavedFrom = 1796,      // where the block a save carries begins
    Tulmo_SafeQuestionSavedSize = 2220,
};
static_assert(Tulmo_SafeQuestionSavedFrom + Tulmo_SafeQuestionSavedSize == sizeof(SAFE_QUESTION_INFO), "saved block");

// The right keys the account pages know by name and translate; a device may list others.
inline constexpr const char *Tulmo_AccountRightKeys[] = {
    "Account", "AlarmConfig", "AlarmIO", "AutoMaintain", "Backup", "ChannelTitle", "CommConfig", "CtrlPanel",
    "DefaultConfig", "DelLog", "EncodeConfig", "GeneralConfig", "ModifyLanguage", "ModifyVideoMode",
    "Monitor_01", "Monitor_02", "Monitor_03", "Monitor_04", "Monitor_05", "Monitor_06", "Monitor_07", "Monitor_08",
    "Monitor_09", "Monitor_10", "Monitor_11", "Monitor_12", "Monitor_13", "Monitor_14", "Monitor_15", "Monitor_16",
    "Monitor_17", "Monitor_18", "Monitor_19", "Monitor_20", "Monitor_21", "Monitor_22", "Monitor_23", "Monitor_24",
    "Monitor_25", "Monitor_26", "Monitor_27", "Monitor_28", "Monitor_29", "Monitor_30", "Monitor_31", "Monitor_32",
    "NetConfig", "OutputConfig", "PTZControl", "PtzConfig", "QueryLog", "TourConfig", "Record", "RecordConfig",
    "Replay_01", "Replay_02", "Replay_03", "Replay_04", "Replay_05", "Replay_06", "Replay_07", "Replay_08",
    "Replay_09", "Replay_10", "Replay_11", "Replay_12", "Replay_13", "Replay_14", "Replay_15", "Replay_16",
    "Replay_17", "Replay_18", "Replay_19", "Replay_20", "Replay_21", "Replay_22", "Replay_23", "Replay_24",
    "Replay_25", "Replay_26", "Replay_27", "Replay_28", "Replay_29", "Replay_30", "Replay_31", "Replay_32",
    "ShutDown", "StorageManager", "SysInfo", "SysUpgrade", "Talk_01", "VideoConfig", "IPCCamera", "DigitalManager",
    "ColorConfig", "TVadjustConfig", "AlarmOutConfig", "Monitor", "Replay", "ImExport",
};
static_assert(sizeof(Tulmo_AccountRightKeys) / sizeof(Tulmo_AccountRightKeys[0]) == 100, "right keys");

// How many entries of a list to read: a count beyond the list's room reads the room, a negative
// count none.
constexpr int Tulmo_AccountEntries(int count, int capacity)
{
    return count < 0 ? 0 : (count > capacity ? capacity : count);
}

// What a device answers to an account change that it refuses.
enum {
    Tulmo_Account_UserExists = -1006,
    Tulmo_Account_GroupExists = -1007,
    Tulmo_Account_NoSuchUser = -1008,
    Tulmo_Account_WrongPassword = -1009,
    Tulmo_Account_NoSuchGroup = -1010,
    Tulmo_Account_UserReserved = -1011,
    Tulmo_Account_GroupHasUsers = -1013,
};
