// Facade operations on live video, talk, snapshots, recording, PTZ, colour, record search,
// playback, download and device logs.
#include "CGlobalLogic.h"

#include <cstring>
#include <vector>

#include "RecordDefaults.h"
#include "CModelManager.h"
#include "GrowingList.h"
#include "core/LogRecord.h"
#include "core/TextField.h"
#include "core/CGlobalData.h"

using namespace tarvik;

namespace {

constexpr int kPathBufferSize = 512;
constexpr int kLocalRecordCapacity = 1024;

template <typename Read>
QString readPath(Read read)
{
    char buffer[kPathBufferSize] = {};
    read(buffer);
    return fieldText(buffer, sizeof buffer - 1);
}

RecordPlanUnit freshRecordPlan()
{
    RecordPlanUnit plan;
    Tulmo_DefaultRecordPlanUnit(&plan);
    return plan;
}

// The download entry names the recorded span: start date and time, then the end's time of day.
void logDownload(long device, int channel, uint start, uint end)
{
    Tulmo_LogInfo record = makeOperationLog(LogDownloadRecord, device, channel);
    const QString text = QDateTime::fromTime_t(start).toString("yyyy-MM-dd hh:mm:ss") + "-"
                         + QDateTime::fromTime_t(end).toString("hh:mm:ss");
    setLogText(record, text.toLocal8Bit(), sizeof record.text - 1);
    queueLog(record);
}

} // namespace

// ---- Windows and live video ----

long CGlobalLogic::createPlayWindow(int window, void *handle, int playback)
{
    return Tulmo_Client_CreatePlayWindow(window, handle, playback);
}

int CGlobalLogic::startRealPlay(long device, int channel, int window, int stream)
{
    CGlobalData *data = CGlobalData::Instance();
    data->RemoveRealPlayingDevice(window);
    data->InsertRealPlayingDevice(device, channel, window, stream, false, false);
    return Tulmo_Client_StartPreview(device, window, channel, stream, 0);
}

int CGlobalLogic::stopRealPlayByWnd(int window, int flag)
{
    CGlobalData::Instance()->RemoveRealPlayingDevice(window);
    return Tulmo_Client_StopPreviewByWnd(window, flag);
}

int CGlobalLogic::stopRealPlay(long device, int channel)
{
    CGlobalData::Instance()->RemoveRealPlayingDevice(device, channel);
    return Tulmo_Client_StopPreview(int(device), channel);
}

int CGlobalLogic::stopDevice(long device)
{
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    const int read = getDeviceInfo(device, &record);
    const int channels = read > 0 ? record.analogChannels + record.digitalChannels : 0;
    for (int c = 0; c < channels; ++c) {
        CGlobalData::Instance()->RemoveRealPlayingDevice(device, c);
        Tulmo_Client_StopPreview(int(device), c);
    }
    return read;
}

int CGlobalLogic::playDevice(long device, int firstWindow, int windowCount, int maxCount, int stream, int base)
{
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    const int read = getDeviceInfo(device, &record);
    if (read <= 0)
        return read;
    const int channels = record.analogChannels + record.digitalChannels;
    const int end = windowCount + base; // one past the page's last window
    for (int j = 0; j < channels; ++j) {
        stopRealPlay(device, j);
        if (firstWindow + j >= end)
            break;
        stopRealPlayByWnd(firstWindow + j, 0);
    }
    CGlobalData *data = CGlobalData::Instance();
    CModelManager *models = CModelManager::Instance();
    int started = 0;
    for (int k = 0; k < channels && firstWindow + started < end && started < maxCount; ++k) {
        if (models->getDecoderStatusByIDAndChannelNo(device, k) == 0)
            continue;
        const int window = firstWindow + started;
        data->RemoveRealPlayingDevice(window);
        data->InsertRealPlayingDevice(device, k, window, stream, false, false);
        Tulmo_Client_StartPreview(device, window, k, stream, 1);
        ++started;
    }
    return started;
}

int CGlobalLogic::getDevChannelOnLineNum(long device)
{
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    if (getDeviceInfo(device, &record) <= 0)
        return 0;
    CModelManager *models = CModelManager::Instance();
    int online = 0;
    for (int c = 0; c < record.analogChannels + record.digitalChannels; ++c) {
        if (models->getDecoderStatusByIDAndChannelNo(device, c) != 0)
            ++online;
    }
    return online;
}

bool CGlobalLogic::IsWindowPlaying(int window)
{
    return tarvik::yes(Tulmo_Client_IsWindowPlaying(window));
}

int CGlobalLogic::getPlayStatus(int window, int *status)
{
    return Tulmo_Client_GetPlayStatus(window, status);
}

void CGlobalLogic::closeAllVideo(int base)
{
    emit closeAllVideoByClose(base);
}

int CGlobalLogic::displayRegion(int window, QPoint first, QPoint second, int width, int height, bool on)
{
    return Tulmo_Client_DisplayRegion(window, first, second, width, height, on);
}

int CGlobalLogic::setPlaySDKRender(int from, int end, int enable)
{
    return Tulmo_Client_SetPlayRenderStatus(from, end, enable);
}

int CGlobalLogic::setFishEyeMode(int window, int mode)
{
    long device = 0;
    int channel = 0;
    Tulmo_Client_GetWndChannelInfo(window, &device, &channel);
    return Tulmo_Client_SetFishEyeMode(device, channel, mode);
}

int CGlobalLogic::setFluencyLevel(int level)
{
    return Tulmo_Client_SetFluencylevel(level);
}

int CGlobalLogic::isSupportOpenGL()
{
    return Tulmo_Client_IsSupportOpenGL();
}

// ---- Talk, snapshots and recording ----

void CGlobalLogic::startTalk(long device)
{
    Tulmo_Client_StartTalk(device);
}

void CGlobalLogic::stopTalk(long device)
{
    Tulmo_Client_StopTalk(device);
}

int CGlobalLogic::captureByWnd(int window, int flag, char *path, bool manual)
{
    const int result = Tulmo_Client_CaptureByWnd(window, flag, path);
    if (!manual && path && result > 0)
        m_automaticCaptures.insert(QString::fromLocal8Bit(path));
    return result;
}

bool CGlobalLogic::takeAutomaticCapture(const QString &path)
{
    return m_automaticCaptures.remove(path);
}

int CGlobalLogic::captureByChannel(long device, int channel, int a, int b)
{
    return Tulmo_Client_CaptureByChannel(device, channel, a, 0, b, 0);
}

int CGlobalLogic::setCapturePath(const QString &path)
{
    return Tulmo_Client_SetCapturePath(path.toLocal8Bit().data());
}

QString CGlobalLogic::getCapturePath()
{
    return readPath([](char *buffer) { Tulmo_Client_GetCapturePath(buffer, kPathBufferSize); });
}

int CGlobalLogic::startRecordByWnd(int window)
{
    RecordPlanUnit plan = freshRecordPlan();
    Tulmo_Client_GetRecordPlan(window, &plan);
    plan.window = window;
    plan.enabled = 1;
    return Tulmo_Client_SetRecordPlan(&plan);
}

int CGlobalLogic::stopRecordByWnd(int window)
{
    RecordPlanUnit plan = freshRecordPlan();
    Tulmo_Client_GetRecordPlan(window, &plan);
    plan.window = window;
    plan.enabled = 0;
    return Tulmo_Client_SetRecordPlan(&plan);
}

int CGlobalLogic::toggleRecord(int window)
{
    return isRecording(window) ? stopRecordByWnd(window) : startRecordByWnd(window);
}

bool CGlobalLogic::isRecording(int window)
{
    return tarvik::yes(Tulmo_Client_isRecording(window));
}

int CGlobalLogic::stopAllRecord()
{
    return Tulmo_Client_StopAllRecord();
}

// ---- Sound, colour and PTZ ----

int CGlobalLogic::openSoundByWnd(int window)
{
    return Tulmo_Client_OpenSound(window);
}

int CGlobalLogic::closeSoundByWnd(int window)
{
    return Tulmo_Client_CloseSound(window);
}

int CGlobalLogic::toggleSound(int window)
{
    if (!tarvik::yes(Tulmo_Client_isSounding(window)))
        return openSoundByWnd(window) > 0 ? 1 : 0;
    const int result = closeSoundByWnd(window);
    return result > 0 ? 0 : result;
}

int CGlobalLogic::setVideoColorByWnd(int window, tagTulmo_ColorInfo *info)
{
    if (!info)
        return -1;
    return Tulmo_Client_SetColorInfo(window, info);
}

int CGlobalLogic::getVideoColorByWnd(int window, tagTulmo_ColorInfo *info)
{
    if (!info)
        return -1;
    return Tulmo_Client_GetColorInfo(window, info);
}

int CGlobalLogic::ptzControl(int window, int command, int speed, int param)
{
    return Tulmo_Client_SendPTZCommand(window, command, speed, param);
}

int CGlobalLogic::ptzControlByChannel(long device, int channel, int command, int speed, int param)
{
    return Tulmo_Client_SendPTZCommandByChannel(device, channel, command, speed, param);
}

// ---- Record search ----

int CGlobalLogic::queryLocalRecordByChannel(long device, int channel, const QDateTime &begin, const QDateTime &end,
                                            int type)
{
    Tulmo_RecordInfo blank;
    std::memset(&blank, 0, sizeof blank);
    int result = 0;
    const std::vector<Tulmo_RecordInfo> rows = readGrowingList<Tulmo_RecordInfo>(
        kLocalRecordCapacity, blank, [&](Tulmo_RecordInfo *list, int *count) {
            result = Tulmo_Client_QureyLocalRecordByChannel(device, channel, begin.toTime_t(), end.toTime_t(), type,
                                                            list, count);
            return result;
        });
    if (result > 0) {
        for (const Tulmo_RecordInfo &row : rows)
            emit recordSearched(device, long(channel), row, 0);
    } else {
        emit recordSearched(device, long(channel), blank, -1);
    }
    return result;
}

int CGlobalLogic::queryDeviceRecordByChannel(long device, int channel, const QDateTime &begin, const QDateTime &end,
                                             int type, int searchNumber)
{
    return Tulmo_Client_QueryDeviceRecord(device, channel, begin.toTime_t(), end.toTime_t(), type, searchNumber);
}

// ---- Playback ----

int CGlobalLogic::startPlayback(int window, QList<Tulmo_RecordInfo> records, QDateTime start)
{
    std::vector<Tulmo_RecordInfo> list(records.begin(), records.end());
    const uint from = start.isValid() ? start.toTime_t() : 0;
    return Tulmo_Client_PlaybackByFile(window, list.data(), int(list.size()), from, PlayEndCallBack, this);
}

int CGlobalLogic::stopPlaybackByWnd(int window)
{
    return Tulmo_Client_StopPlayback(window);
}

int CGlobalLogic::pausePlaybackByWnd(int window)
{
    const int result = Tulmo_Client_PasuePlayback(window);
    if (result > 0) {
        int status = 0;
        emit emitChangedPausedStyle(Tulmo_Client_GetPlaybackStatus(window, &status) == 1);
    } else {
        emit emitChangedStopedStyle(true);
    }
    return result;
}

int CGlobalLogic::fastPlaybackByWnd(int window)
{
    return Tulmo_Client_FastPlayback(window);
}

int CGlobalLogic::slowPlaybackByWnd(int window)
{
    return Tulmo_Client_SlowPlayback(window);
}

int CGlobalLogic::playbackNextFrame(int window)
{
    return Tulmo_Client_PlaybackNextFrame(window);
}

int CGlobalLogic::playbackPreFrame(int window)
{
    return Tulmo_Client_PlaybackPreFrame(window);
}

int CGlobalLogic::seekPlaybackByWnd(int window, unsigned long position)
{
    return Tulmo_Client_SeekPlayback(window, position);
}

int CGlobalLogic::getPlaybackStaus(int window, int *kind)
{
    return Tulmo_Client_GetPlaybackStatus(window, kind);
}

int CGlobalLogic::getPlaySpeed(int window)
{
    return Tulmo_Client_GetPlaySpeed(window);
}

int CGlobalLogic::closeAllPlayBackVideo()
{
    return Tulmo_Client_StopAllPlayback();
}

// ---- Downloads and folders ----

int CGlobalLogic::startDownloadRecordFile(Tulmo_RecordInfo *record)
{
    if (!record)
        return -1;
    const int result = Tulmo_Client_StartDownloadRecordFile(record, PlayEndCallBack, this);
    if (result > 0)
        logDownload(record->deviceId, record->channel, uint(record->beginTime), uint(record->endTime));
    return result;
}

int CGlobalLogic::downloadRecordByTime(tagTulmo_TimeRecordInfo *request)
{
    if (!request)
        return -1;
    const int result = Tulmo_Client_DownloadByTime(request, PlayEndCallBack, this);
    if (result > 0)
        logDownload(request->deviceId, request->channel, uint(request->beginTime), uint(request->endTime));
    return result;
}

int CGlobalLogic::stopDownloadRecordFile(int handle)
{
    return Tulmo_Client_StopDownloadRecordFile(handle);
}

int CGlobalLogic::setDownloadPath(const QString &path)
{
    return Tulmo_Client_SetDownloadPath(path.toLocal8Bit().data());
}

QString CGlobalLogic::getDownloadPath()
{
    return readPath([](char *buffer) { Tulmo_Client_GetDownloadPath(buffer, kPathBufferSize); });
}

int CGlobalLogic::setAlarmRecordPath(const QString &path)
{
    return Tulmo_Client_AlarmRecordPath(path.toLocal8Bit().data(), 1);
}

QString CGlobalLogic::getDevAlarmRecordPath()
{
    return readPath([](char *buffer) { Tulmo_Client_AlarmRecordPath(buffer, 0); });
}

int CGlobalLogic::ChangedRecordFormH264ToAVI(QString source, QString target, int mode)
{
    return Tulmo_Client_ChangedRecordFormatFromH264ToAVI(source, target, mode);
}

// ---- Device logs ----

int CGlobalLogic::queryDeviceLogInfo(QString device, int zero, int type, const QDateTime &begin, const QDateTime &end,
                                     int pageStep)
{
    return Tulmo_Client_QueryDeviceLogInfo(device, zero, type, begin.toTime_t(), end.toTime_t(), pageStep);
}

int CGlobalLogic::clearDevLog(QString device)
{
    return Tulmo_Client_ClearDevLog(device);
}
