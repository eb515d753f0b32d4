// Client recording settings, record plans, the client folders and the library's own log.
#include "CLibrary.h"
#include "RecordText.h"

using namespace tulmo;

namespace {

struct FolderKind
{
    const char *key;
    const char *defaultName;   // below the logged-in user's folder
};
const FolderKind CaptureFolder{"capture", "pictures"};
const FolderKind DownloadFolder{"download", "downloads"};
const FolderKind AlarmRecordFolder{"alarmrecord", "AlarmRecord"};

QByteArray folderOf(CLibrary &lib, const FolderKind &kind)
{
    const QByteArray stored = lib.store().folder(QLatin1String(kind.key));
    if (!stored.isEmpty())
        return stored;
    QString base = lib.appFolder() + QStringLiteral("/data");
    Tulmo_UserInfo user;
    if (lib.loggedInUser() != 0 && lib.store().user(lib.loggedInUser(), &user) > 0)
        base += QStringLiteral("/users/") + QString::fromLocal8Bit(fieldText(user.name));
    return (base + QLatin1Char('/') + QLatin1String(kind.defaultName)).toLocal8Bit();
}

int setFolder(const FolderKind &kind, const char *folder)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!textFits(folder, Tulmo_FolderBufferSize))
        return Tulmo_Err_InvalidParam;
    return lib->store().setFolder(QLatin1String(kind.key), QByteArray(folder));
}

// Refuses a buffer too small for the folder rather than cutting it.
int getFolder(const FolderKind &kind, char *buffer, int length)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!buffer || length <= 0)
        return Tulmo_Err_InvalidParam;
    const QByteArray folder = folderOf(*lib, kind);
    if (folder.size() >= length)
        return Tulmo_Err_InvalidParam;
    std::memcpy(buffer, folder.constData(), size_t(folder.size()) + 1);
    return Tulmo_Success;
}

bool slotTextsFit(const tagTulmo_RecordPlanDevice &s)
{
    return fieldFits(s.deviceName) && fieldFits(s.address) && fieldFits(s.serial) && fieldFits(s.deviceText)
        && fieldFits(s.user) && fieldFits(s.password) && fieldFits(s.channelName);
}

} // namespace

int Tulmo_Client_SetCapturePath(const char *folder)
{
    return setFolder(CaptureFolder, folder);
}

int Tulmo_Client_GetCapturePath(char *folder, int length)
{
    return getFolder(CaptureFolder, folder, length);
}

int Tulmo_Client_SetDownloadPath(const char *folder)
{
    return setFolder(DownloadFolder, folder);
}

int Tulmo_Client_GetDownloadPath(char *folder, int length)
{
    return getFolder(DownloadFolder, folder, length);
}

int Tulmo_Client_AlarmRecordPath(char *folder, int set)
{
    return set ? setFolder(AlarmRecordFolder, folder) : getFolder(AlarmRecordFolder, folder, Tulmo_FolderBufferSize);
}

int Tulmo_Client_GetRecordSettings(RecordSettings *settings)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return settings ? lib->store().recordSettings(settings) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_SetRecordSettings(RecordSettings *settings)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return settings ? lib->store().setRecordSettings(*settings) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_GetRecordPlan(int window, RecordPlanUnit *plan)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return plan ? lib->store().windowPlan(window, plan) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_SetRecordPlan(RecordPlanUnit *plan)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return plan ? lib->store().setWindowPlan(*plan) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_AddRecordPlanDevice(tagTulmo_RecordPlanDevice slot)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return slotTextsFit(slot) ? lib->store().addPlanSlot(slot) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_GetAllRecordPlanDevices(tagTulmo_RecordPlanDevice *records, int)
{
    constexpr int PlanSlots = 36;
    CLibraryAccess lib;
    if (!lib || !records)
        return 0;
    return lib->store().planSlots(records, PlanSlots);
}

int Tulmo_Client_AddRecordPlanTime(tagTulmo_RecordPlanTime *week)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return week ? lib->store().addPlanWeek(*week) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_RemoveRecordPlanTime(long device, int channel)
{
    CLibraryAccess lib;
    return lib ? lib->store().removePlanWeek(device, channel) : int(Tulmo_Err_Unknown);
}

int Tulmo_Client_GetRecordPlanTimeByIDandChannel(tagTulmo_RecordPlanTime *week, long device, int channel)
{
    CLibraryAccess lib;
    if (!lib || !week)
        return 0;
    return lib->store().planWeek(device, channel, week);
}

int Tulmo_Client_WriteLocalLogInfo(Tulmo_LogInfo record)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return fieldFits(record.deviceName) && fieldFits(record.text) ? lib->store().writeLocalLog(record)
                                                                  : int(Tulmo_Err_InvalidParam);
}
