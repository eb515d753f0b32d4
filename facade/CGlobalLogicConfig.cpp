// Facade operations on tours, view projects, device configuration, maintenance, upgrade and
// record plans.
#include "CGlobalLogic.h"

#include <cstring>

#include "RecordDefaults.h"
#include "core/LogRecord.h"
#include "core/TextField.h"
#include "core/CGlobalData.h"
#include "core/CMainIni.h"
#include "DecoderSplit.h"
#include "SavedPreview.h"

using namespace tarvik;

namespace {

// Layout of the block deviceAlarmOut sends: the config type, the block's whole length and the byte
// where the state starts. With a four-byte int the state fills bytes 12 to 15 and the rest stays
// zero.
constexpr int kAlarmOutType = 343;
constexpr int kAlarmOutSize = 528;
constexpr int kAlarmOutStateOffset = 12;
constexpr int kScreenSplitFunction = 13;

// Takes the name as local 8-bit bytes, so the callers convert the finished text back with
// toLocal8Bit before storing it. An untranslated label and the name Gate give "View Name : Gate".
// Both values go into one arg call, so a view whose name contains %1 keeps it as written.
QString viewLogText(const QByteArray &name)
{
    return QString("%1 : %2").arg(CGlobalLogic::tr("View Name"), QString::fromLocal8Bit(name));
}

} // namespace

// ---- Tour groups ----

int CGlobalLogic::getTourGroupCount()
{
    return Tulmo_Client_GetTourGroupCount();
}

// The groups reach the caller through tourGroupAdd, not through the result: 1 comes back even when
// there are no groups.
int CGlobalLogic::getTourGroupList()
{
    Tulmo_TourGroupInfo group = zeroed<Tulmo_TourGroupInfo>();
    for (int result = Tulmo_Client_GetFirstTourGroup(&group); result > 0;
         result = Tulmo_Client_GetNextTourGroup(&group))
        emit tourGroupAdd(group);
    return 1;
}

// Starts a walk that getTourGroupNext continues. The facade keeps no position of its own, so call
// this first and pass the same record on, as isExistTourGroupName does.
bool CGlobalLogic::getTourGroupFirst(Tulmo_TourGroupInfo *group)
{
    return Tulmo_Client_GetFirstTourGroup(group) > 0;
}

bool CGlobalLogic::getTourGroupNext(Tulmo_TourGroupInfo *group)
{
    return Tulmo_Client_GetNextTourGroup(group) > 0;
}

// Stops at the first exact match. The comparison is case-sensitive, so "Gate" and "gate" count as
// two names.
bool CGlobalLogic::isExistTourGroupName(QString name)
{
    Tulmo_TourGroupInfo group = zeroed<Tulmo_TourGroupInfo>();
    for (bool more = getTourGroupFirst(&group); more; more = getTourGroupNext(&group)) {
        if (fieldText(group.name) == name)
            return true;
    }
    return false;
}

// The signal carries the caller's record as it stands after the client call, and goes out only
// when the client took the group in. A null group is passed on but never dereferenced here.
int CGlobalLogic::appendTourGroup(Tulmo_TourGroupInfo *group)
{
    const int result = Tulmo_Client_AppendTourGroup(group);
    if (result > 0 && group)
        emit tourGroupAdd(*group);
    return result;
}

// Listeners hear of the removal only after it succeeded, so a refused one leaves their lists in
// step with the client.
int CGlobalLogic::removeTourGroup(int group)
{
    const int result = Tulmo_Client_RemoveTourGroup(group);
    if (result > 0)
        emit tourGroupRemoved(group);
    return result;
}

int CGlobalLogic::getTourGroupInfo(int group, Tulmo_TourGroupInfo *info)
{
    return Tulmo_Client_GetTourGroup(group, info);
}

// Unlike append and remove, an edit sends no signal from here.
int CGlobalLogic::editTourGroupInfo(int group, Tulmo_TourGroupInfo *info)
{
    return Tulmo_Client_EditTourGroup(group, info);
}

// ---- Tour projects and running tours ----

int CGlobalLogic::getTourProjectCountByGroupID(int group)
{
    return Tulmo_Client_GetTourProjectsCountByGroupID(group);
}

// The client walks the projects of all groups, so the group is filtered here: asked for group 3, a
// project with groupId 2 is passed over. As with the tour groups, 1 is returned even if nothing
// matched.
int CGlobalLogic::getTourProjectList(int group)
{
    Tulmo_ProjectInfo project = zeroed<Tulmo_ProjectInfo>();
    for (int result = Tulmo_Client_GetFirstTourProject(&project); result > 0;
         result = Tulmo_Client_GetNextTourProject(&project)) {
        if (project.groupId == group)
            emit projectAdded(project);
    }
    return 1;
}

// A name is taken only within its own group: "Night" in group 1 does not block "Night" in group 2.
bool CGlobalLogic::isExistTourProjectName(QString name, int group)
{
    Tulmo_ProjectInfo project = zeroed<Tulmo_ProjectInfo>();
    for (int result = Tulmo_Client_GetFirstTourProject(&project); result > 0;
         result = Tulmo_Client_GetNextTourProject(&project)) {
        if (project.groupId == group && fieldText(project.name) == name)
            return true;
    }
    return false;
}

int CGlobalLogic::appendTourProject(tagTulmo_ProjectInfo *project)
{
    const int result = Tulmo_Client_AppendTourProject(project);
    if (result > 0 && project)
        emit projectAdded(*project);
    return result;
}

int CGlobalLogic::removeTourProject(int project)
{
    const int result = Tulmo_Client_RemoveTourProject(project);
    if (result > 0)
        emit projectRemoved(project);
    return result;
}

int CGlobalLogic::getTourProjectInfo(int project, tagTulmo_ProjectInfo *info)
{
    return Tulmo_Client_GetTourProject(project, info);
}

int CGlobalLogic::editTourProjectInfo(int project, tagTulmo_ProjectInfo *info)
{
    return Tulmo_Client_EditTourProject(project, info);
}

int CGlobalLogic::startTour(int base, int group)
{
    return Tulmo_Client_StartTour(base, group);
}

int CGlobalLogic::stopTour()
{
    return Tulmo_Client_StopTour();
}

bool CGlobalLogic::isTouring()
{
    return tarvik::yes(Tulmo_Client_IsTouring());
}

// ---- View projects ----

int CGlobalLogic::updateViewProjectList()
{
    // Must come before the first viewProjectAdded, or listeners would add the whole list again to
    // the entries they already show.
    emit clearViewProjects();
    tagTulmo_ViewProjectInfo view = zeroed<tagTulmo_ViewProjectInfo>();
    for (int result = Tulmo_Client_GetFirstViewProject(&view); result > 0;
         result = Tulmo_Client_GetNextViewProject(&view))
        emit viewProjectAdded(view.viewId, fieldText(view.name));
    return 1;
}

// A positive result is the new view's id, and the signal hands it on as such. Signal and log entry
// both depend on it, so a failed creation leaves no trace in either.
int CGlobalLogic::createViewProject(const char *name, int base, int count)
{
    const int result = Tulmo_Client_CreateViewProject(name, base, count);
    if (result > 0) {
        // A null name becomes an empty one here, so the signal and the log text can be built
        // without a further check.
        const QByteArray text = name ? QByteArray(name) : QByteArray();
        emit viewProjectAdded(result, QString::fromLocal8Bit(text));
        Tulmo_LogInfo record = makeOperationLog(LogSaveView);
        setLogText(record, viewLogText(text).toLocal8Bit(), sizeof record.text - 1);
        queueLog(record);
    }
    return result;
}

// A successful read into a non-null info is logged as calling up the view. Use it when a view is
// really opened; polling with it would fill the log.
int CGlobalLogic::getViewProjectInfo(int view, tagTulmo_ViewProjectInfo *info)
{
    const int result = Tulmo_Client_GetViewProject(view, info);
    if (result > 0 && info) {
        Tulmo_LogInfo record = makeOperationLog(LogCallView);
        // The name may fill its field without a terminating zero, so the length is bounded by the
        // field's size instead of being left to a plain string read.
        const QByteArray name(info->name, int(strnlen(info->name, sizeof info->name)));
        setLogText(record, viewLogText(name).toLocal8Bit());
        queueLog(record);
    }
    return result;
}

int CGlobalLogic::removeViewProject(int view)
{
    return Tulmo_Client_RemoveViewProject(view);
}

// ---- Configuration ----

int CGlobalLogic::getDeviceConfig(long device, int channel, int type, char *buffer, int length, int extra)
{
    return Tulmo_Client_GetDeviceConfig(device, channel, type, buffer, length, extra);
}

int CGlobalLogic::saveDeviceConfig(long device, int channel, int type, char *buffer, int length)
{
    // The models treat a device that is being configured as connected; only say so when it is.
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    // The online field counts only after a successful read. The signal goes out before the
    // settings are written, so it says nothing about whether the save succeeded.
    if (getDeviceInfo(device, &record) > 0 && record.online > 0)
        emit deviceConnected(device);
    return Tulmo_Client_SetDeviceConfig(device, channel, type, buffer, length);
}

int CGlobalLogic::getDeviceConfig_By_Sync(long device, int channel, int type, char *buffer, int length, int extra)
{
    return Tulmo_Client_GetDeviceConfig_V2(device, channel, type, buffer, length, extra);
}

// Unlike saveDeviceConfig, this one sends no deviceConnected before writing.
int CGlobalLogic::saveDeviceConfig_By_Sync(long device, int channel, int type, char *buffer, int length)
{
    return Tulmo_Client_SetDeviceConfig_V2(device, channel, type, buffer, length);
}

// Works in two modes. With window 3 it addresses window 3 with split 1 and ignores windowCount;
// with window -1 and windowCount 4 it addresses window 0 with the split DecoderSplit::forWindows
// gives for 4.
int CGlobalLogic::setDevScreenDiv(long device, int windowCount, tagTulmo_SplitControl *split, int window)
{
    if (!split)
        return -1;
    // The structure is sent whole, so whatever the caller had in it is wiped first. Afterwards it
    // holds the request built here.
    std::memset(split, 0, sizeof *split);
    split->window = window >= 0 ? window : 0;
    split->split = window >= 0 ? 1 : DecoderSplit::forWindows(windowCount);
    char empty[1] = {0};
    return Tulmo_Client_SetDeviceConfigByFunction(device, 0, kScreenSplitFunction, reinterpret_cast<char *>(split),
                                                  0, int(sizeof *split), empty);
}

int CGlobalLogic::getCodeStreamValue(long device, int channel, char *record, int recordChannel, int stream,
                                     int *values)
{
    return Tulmo_Client_GetDeviceEncodeConfigBitRateValue(device, channel, record, recordChannel, stream, values);
}

int CGlobalLogic::getCodeStreamValueByFrameChanged(long device, int channel, char *record, int recordChannel,
                                                   char *previousFormat, int stream, int *values)
{
    return Tulmo_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(device, channel, record, recordChannel,
                                                                       previousFormat, stream, values);
}

int CGlobalLogic::searchWifiDevices(long device, int channel, char *buffer)
{
    return Tulmo_Client_SearchWifiDevices(device, channel, buffer);
}

int CGlobalLogic::getOemDeviceStatusInfo(long device)
{
    return Tulmo_Client_GetOemDeviceStatusInfo(device);
}

// ---- Device maintenance ----

int CGlobalLogic::rebootDevice(long device)
{
    const int result = Tulmo_Client_RebootDevice(device);
    if (result <= 0)
        return result; // a refused reboot leaves the device and its windows as they were

    // From here on the reboot is accepted. If the record cannot be read, the channel count is
    // unknown and the windows are left alone, but the status signal below still goes out.
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    if (getDeviceInfo(device, &record) > 0) {
        CGlobalData *data = CGlobalData::Instance();
        // Analog and digital channels share one numbering: 4 analog and 2 digital channels are
        // visited as 0 to 5.
        for (int c = 0; c < record.analogChannels + record.digitalChannels; ++c) {
            REAL_PLAY_INFO playing;
            std::memset(&playing, 0, sizeof playing);
            if (!data->GetRealPlayingDeviceInfo(device, c, &playing))
                continue;
            // The playing record is a local copy taken before the stop, so the reconnect entry can
            // still be built from it once the window has been stopped.
            stopRealPlayByWnd(playing.nWnd, 0);
            // The entry must outlive this call, so it is a heap copy handed to CGlobalData and not
            // deleted here. It keeps the window and the other play details, but recording and
            // audio are switched off in it.
            auto *entry = new REAL_PLAY_INFO(playing);
            entry->bRecord = false;
            entry->bAudio = false;
            data->AddRealPlayReconnectItem(entry);
        }
    }
    // Sent after the loop, so listeners see the status change when the device's live windows have
    // already been stopped.
    emit updateDeviceStatus(device, 0);
    return result;
}

int CGlobalLogic::synDeviceTime(long device)
{
    return Tulmo_Client_SycDeviceTime(device);
}

// Builds the request in a member buffer that every call reuses, so calls must not overlap.
// Clearing it first keeps bytes of an earlier request out of this one. The state is copied in the
// machine's own byte order.
int CGlobalLogic::deviceAlarmOut(long device, int state)
{
    std::memset(m_alarmOutBuffer, 0, kAlarmOutSize);
    std::memcpy(m_alarmOutBuffer + kAlarmOutStateOffset, &state, sizeof state);
    return Tulmo_Client_SetDeviceConfig(device, -1, kAlarmOutType, m_alarmOutBuffer, kAlarmOutSize);
}

int CGlobalLogic::startDeviceUpgrade(long device, char *data, int length, int kind)
{
    return Tulmo_Client_StartDeviceUpgrade(device, data, length, kind);
}

int CGlobalLogic::startDeviceBatchUpgrade(char *path, int length, long *ids, int count)
{
    return Tulmo_Client_StartDeviceBatchUpgrade(path, length, ids, count);
}

// Zero and negative results both become false, so a caller cannot tell a failed check from one
// that found no update.
bool CGlobalLogic::checkAppUpdate(tagTulmo_AppUpdateInfo *info)
{
    return Tulmo_Client_CheckAppUpdate(info) > 0;
}

// ---- Client recording settings and record plans ----

int CGlobalLogic::getRecordSetting(RecordSettings *settings)
{
    return Tulmo_Client_GetRecordSettings(settings);
}

QString CGlobalLogic::userRecordFolder()
{
    // A path only: asking where recordings go makes no folder.
    const QString folder = userFolderPath(loggedInUser());
    // An empty user folder has to stay empty: with the suffix added it would turn into "/records",
    // a path at the root of the file system.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/records");
}

int CGlobalLogic::addRecordPlanDevice(tagTulmo_RecordPlanDevice device)
{
    return Tulmo_Client_AddRecordPlanDevice(device);
}

int CGlobalLogic::getAllRecordPlanDevices(tagTulmo_RecordPlanDevice *devices, int count)
{
    return Tulmo_Client_GetAllRecordPlanDevices(devices, count);
}

int CGlobalLogic::addRecordPlanTime(tagTulmo_RecordPlanTime *time)
{
    return Tulmo_Client_AddRecordPlanTime(time);
}

void CGlobalLogic::removeRecordPlanTime(long device, int channel)
{
    Tulmo_Client_RemoveRecordPlanTime(device, channel);
}

int CGlobalLogic::getRecordPlanTimeByIDandChannel(tagTulmo_RecordPlanTime *time, long device, int channel)
{
    return Tulmo_Client_GetRecordPlanTimeByIDandChannel(time, device, channel);
}
