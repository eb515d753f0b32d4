// Client recording settings, record plans, the client folders and the library's own log.
#include "CLibrary.h"
#include "RecordText.h"
#include "TestSwitches.h"

using namespace tulmo;

namespace {

int setFolder(ClientFolder kind, const char *folder)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!textFits(folder, Tulmo_FolderBufferSize))
        return Tulmo_Err_InvalidParam;
    return lib->setFolder(kind, QByteArray(folder));
}

// Refuses a buffer too small for the folder rather than cutting it.
int getFolder(ClientFolder kind, char *buffer, int length)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!buffer || length <= 0)
        return Tulmo_Err_InvalidParam;
    const QByteArray folder = lib->folder(kind);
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
    TULMO_ENTRY_GUARD();
    return setFolder(ClientFolder::Capture, folder);
}

int Tulmo_Client_GetCapturePath(char *folder, int length)
{
    TULMO_ENTRY_GUARD();
    return getFolder(ClientFolder::Capture, folder, length);
}

int Tulmo_Client_SetDownloadPath(const char *folder)
{
    TULMO_ENTRY_GUARD();
    return setFolder(ClientFolder::Download, folder);
}

int Tulmo_Client_GetDownloadPath(char *folder, int length)
{
    TULMO_ENTRY_GUARD();
    return getFolder(ClientFolder::Download, folder, length);
}

int Tulmo_Client_AlarmRecordPath(char *folder, int set)
{
    TULMO_ENTRY_GUARD();
    return set ? setFolder(ClientFolder::AlarmRecord, folder) : getFolder(ClientFolder::AlarmRecord, folder, Tulmo_FolderBufferSize);
}

int Tulmo_Client_GetRecordSettings(RecordSettings *settings)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return settings ? lib->store().recordSettings(settings) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_SetRecordSettings(RecordSettings *settings)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return settings ? lib->store().setRecordSettings(*settings) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_GetRecordPlan(int window, RecordPlanUnit *plan)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return plan ? lib->store().windowPlan(window, plan) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_SetRecordPlan(RecordPlanUnit *plan)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!plan)
        return Tulmo_Err_InvalidParam;
    const int result = lib->store().setWindowPlan(*plan);
    if (result <= 0)
        return result;
    // A window that plays starts or stops recording at once.
    const RecordPlanUnit saved = *plan;
    CMediaEngine &media = lib->media();
    media.call([&] { return media.applyRecordPlan(saved); });
    return result;
}

int Tulmo_Client_AddRecordPlanDevice(tagTulmo_RecordPlanDevice slot)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return slotTextsFit(slot) ? lib->store().addPlanSlot(slot) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_GetAllRecordPlanDevices(tagTulmo_RecordPlanDevice *records, int)
{
    TULMO_ENTRY_GUARD();
    constexpr int PlanSlots = 36;
    CLibraryAccess lib;
    if (!lib || !records)
        return 0;
    return lib->store().planSlots(records, PlanSlots);
}

int Tulmo_Client_AddRecordPlanTime(tagTulmo_RecordPlanTime *week)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return week ? lib->store().addPlanWeek(*week) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_RemoveRecordPlanTime(long device, int channel)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    return lib ? lib->store().removePlanWeek(device, channel) : int(Tulmo_Err_Unknown);
}

int Tulmo_Client_GetRecordPlanTimeByIDandChannel(tagTulmo_RecordPlanTime *week, long device, int channel)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib || !week)
        return 0;
    return lib->store().planWeek(device, channel, week);
}

int Tulmo_Client_WriteLocalLogInfo(Tulmo_LogInfo record)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return fieldFits(record.deviceName) && fieldFits(record.text) ? lib->store().writeLocalLog(record)
                                                                  : int(Tulmo_Err_InvalidParam);
}
