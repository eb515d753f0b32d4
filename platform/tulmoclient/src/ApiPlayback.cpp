// Record search, playback, downloads and the conversion to AVI.
#include "CLibrary.h"
#include "CPlaybackView.h"
#include "RecordInfo.h"
#include "TestSwitches.h"

using namespace tulmo;

namespace {

constexpr int MaxPlaybackRecords = 4096;

int onMedia(const std::function<int(CMediaEngine &)> &work)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    CMediaEngine &media = lib->media();
    return media.call([&] { return work(media); });
}

// Work on the playback of a window; -23 when the window plays none.
int onPlayback(int window, const std::function<int(CPlaybackView &)> &work)
{
    return onMedia([&](CMediaEngine &m) {
        CPlaybackView *view = m.playback(window);
        return view && !view->hasEnded() ? work(*view) : int(Tulmo_Err_NoVideoWindow);
    });
}

} // namespace

int Tulmo_Client_QureyLocalRecordByChannel(long device, int channel, unsigned int begin, unsigned int end,
                                           int recordType, Tulmo_RecordInfo *records, int *count)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!records || !count || *count <= 0 || begin > end)
        return Tulmo_Err_InvalidParam;
    const QVector<CClientStore::LocalRecord> rows =
        lib->store().localRecords(device, channel, begin, end, recordType, *count);
    *count = 0;
    for (const CClientStore::LocalRecord &row : rows) {
        if (row.path.size() >= int(sizeof(records->fileName)))
            continue;
        records[(*count)++] = recordInfo(row.device, row.channel, 0, row.type, row.sizeKB, row.path, row.begin, row.end);
    }
    // Nothing found is no success: the callers announce it as the end of an empty search.
    return *count > 0 ? int(Tulmo_Success) : int(Tulmo_Err_Unknown);
}

int Tulmo_Client_QueryDeviceRecord(long device, int channel, unsigned int begin, unsigned int end, int recordType,
                                   int)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.queryDeviceRecord(device, channel, begin, end, recordType); });
}

int Tulmo_Client_PlaybackByFile(int window, Tulmo_RecordInfo *records, int count, unsigned int start,
                                Tulmo_PlayPosCallback callback, void *user)
{
    TULMO_ENTRY_GUARD();
    if (!records || count <= 0 || count > MaxPlaybackRecords)
        return Tulmo_Err_InvalidParam;
    const QVector<Tulmo_RecordInfo> list(records, records + count);
    return onMedia([&](CMediaEngine &m) { return m.startPlayback(window, list, start, callback, user); });
}

int Tulmo_Client_StopPlayback(int window)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.stopPlayback(window); });
}

int Tulmo_Client_PasuePlayback(int window)
{
    TULMO_ENTRY_GUARD();
    return onPlayback(window, [](CPlaybackView &v) { return v.togglePause(); });
}

int Tulmo_Client_FastPlayback(int window)
{
    TULMO_ENTRY_GUARD();
    return onPlayback(window, [](CPlaybackView &v) { return v.fast(); });
}

int Tulmo_Client_SlowPlayback(int window)
{
    TULMO_ENTRY_GUARD();
    return onPlayback(window, [](CPlaybackView &v) { return v.slow(); });
}

int Tulmo_Client_PlaybackNextFrame(int window)
{
    TULMO_ENTRY_GUARD();
    return onPlayback(window, [](CPlaybackView &v) { return v.nextFrame(); });
}

int Tulmo_Client_PlaybackPreFrame(int window)
{
    TULMO_ENTRY_GUARD();
    return onPlayback(window, [](CPlaybackView &v) { return v.previousFrame(); });
}

int Tulmo_Client_SeekPlayback(int window, unsigned long position)
{
    TULMO_ENTRY_GUARD();
    return onPlayback(window, [&](CPlaybackView &v) { return v.seek(position); });
}

int Tulmo_Client_GetPlaybackStatus(int window, int *kind)
{
    TULMO_ENTRY_GUARD();
    if (kind)
        *kind = 0;
    return onMedia([&](CMediaEngine &m) {
        CPlaybackView *view = m.playback(window);
        return view ? view->status(kind) : int(CPlaybackView::NoPlayback);
    });
}

int Tulmo_Client_GetPlaySpeed(int window)
{
    TULMO_ENTRY_GUARD();
    return onPlayback(window, [](CPlaybackView &v) { return v.speed(); });
}

int Tulmo_Client_StopAllPlayback()
{
    TULMO_ENTRY_GUARD();
    return onMedia([](CMediaEngine &m) { return m.stopAllPlayback(); });
}

int Tulmo_Client_StartDownloadRecordFile(Tulmo_RecordInfo *record, Tulmo_PlayPosCallback, void *)
{
    TULMO_ENTRY_GUARD();
    if (!record || !fieldFits(record->fileName))
        return Tulmo_Err_InvalidParam;
    const Tulmo_RecordInfo r = *record;
    return onMedia([&](CMediaEngine &m) {
        return m.startDownload(false, r.deviceId, r.channel, r.recordType, fieldText(r.fileName), r.beginTime,
                               r.endTime);
    });
}

int Tulmo_Client_DownloadByTime(tagTulmo_TimeRecordInfo *request, Tulmo_PlayPosCallback, void *)
{
    TULMO_ENTRY_GUARD();
    if (!request || !fieldFits(request->fileName))
        return Tulmo_Err_InvalidParam;
    const tagTulmo_TimeRecordInfo r = *request;
    return onMedia([&](CMediaEngine &m) {
        return m.startDownload(true, r.deviceId, r.channel, r.recordType, fieldText(r.fileName), r.beginTime,
                               r.endTime);
    });
}

int Tulmo_Client_StopDownloadRecordFile(int handle)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.stopDownload(handle); });
}

int Tulmo_Client_ChangedRecordFormatFromH264ToAVI(const QString &source, const QString &target, int flag)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.convertToAvi(source, target, flag); });
}
