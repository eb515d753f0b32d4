// Live video, windows, talk, sound, colour, snapshots, the client's recording state and tours:
// each call hands its work to the media thread and returns its result.
#include <algorithm>
#include <cstring>

#include "CLibrary.h"
#include "RecordText.h"
#include "TestSwitches.h"

namespace {

int onMedia(const std::function<int(CMediaEngine &)> &work, int offline = Tulmo_Err_Unknown)
{
    CLibraryAccess lib;
    if (!lib)
        return offline;
    CMediaEngine &media = lib->media();
    return media.call([&] { return work(media); });
}

} // namespace

int Tulmo_Client_CreatePlayWindow(int window, void *surface, int playback)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    // Binding waits only for a picture being handed over, never for the media thread.
    return lib ? lib->media().createWindow(window, surface, playback) : int(Tulmo_Err_Unknown);
}

int Tulmo_Client_StartPreview(long device, int window, int channel, int stream, int)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.startPreview(device, window, channel, stream); });
}

int Tulmo_Client_StopPreview(int device, int channel)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.stopPreview(device, channel); });
}

int Tulmo_Client_StopPreviewByWnd(int window, int)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.stopPreviewByWindow(window); });
}

int Tulmo_Client_IsWindowPlaying(int window)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.isWindowPlaying(window) ? 1 : 0; }, 0);
}

int Tulmo_Client_GetPlayStatus(int window, int *status)
{
    TULMO_ENTRY_GUARD();
    if (!status)
        return Tulmo_Err_InvalidParam;
    *status = 0;
    return onMedia([&](CMediaEngine &m) {
        *status = m.isWindowPlaying(window) ? 1 : 0;
        return int(Tulmo_Success);
    });
}

int Tulmo_Client_GetWndChannelInfo(int window, long *device, int *channel)
{
    TULMO_ENTRY_GUARD();
    if (!device || !channel)
        return Tulmo_Err_InvalidParam;
    return onMedia([&](CMediaEngine &m) { return m.windowChannel(window, device, channel); });
}

int Tulmo_Client_DisplayRegion(int window, QPoint first, QPoint second, int width, int height, int on)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.displayRegion(window, first, second, width, height, on != 0); });
}

int Tulmo_Client_SetPlayRenderStatus(int firstWindow, int endWindow, int on)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.setRender(firstWindow, endWindow, on != 0); });
}

int Tulmo_Client_SetFishEyeMode(long device, int channel, int mode)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.setFishEyeMode(device, channel, mode); });
}

int Tulmo_Client_SetFluencylevel(int level)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.setFluency(level); });
}

int Tulmo_Client_IsSupportOpenGL()
{
    TULMO_ENTRY_GUARD();
    // The program's surfaces draw I420 with OpenGL shaders; the library needs nothing more.
    return 1;
}

int Tulmo_Client_StartTalk(long device)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.startTalk(device); });
}

int Tulmo_Client_StopTalk(long device)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.stopTalk(device); });
}

int Tulmo_Client_CaptureByWnd(int window, int, const char *path)
{
    TULMO_ENTRY_GUARD();
    if (path && !tulmo::textFits(path, Tulmo_FolderBufferSize * 2))
        return Tulmo_Err_InvalidParam;
    return onMedia([&](CMediaEngine &m) { return m.captureWindow(window, path); });
}

int Tulmo_Client_CaptureByChannel(long device, int channel, int, int, int, int)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.captureChannel(device, channel); });
}

int Tulmo_Client_isRecording(int window)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.isRecording(window) ? 1 : 0; }, 0);
}

int Tulmo_Client_StopAllRecord()
{
    TULMO_ENTRY_GUARD();
    return onMedia([](CMediaEngine &m) { return m.stopAllRecord(); });
}

int Tulmo_Client_StartRecordNoWindow(long device, int channel, int stream, const char *folder, int packetMinutes)
{
    TULMO_ENTRY_GUARD();
    if (!folder || !*folder)
        return Tulmo_Err_InvalidParam;
    const QString path = QString::fromLocal8Bit(folder);
    return onMedia([&](CMediaEngine &m) {
        return m.startRecordNoWindow(device, channel, stream, path, packetMinutes);
    });
}

int Tulmo_Client_GetRecordNoWindowState(int handle, char *path, int length)
{
    TULMO_ENTRY_GUARD();
    QByteArray file;
    const int state = onMedia([&](CMediaEngine &m) { return m.recordNoWindowState(handle, &file); });
    if (path && length > 0) {
        const int n = std::min(int(file.size()), length - 1);
        std::memcpy(path, file.constData(), size_t(n));
        path[n] = 0;
    }
    return state;
}

int Tulmo_Client_StopRecordNoWindow(int handle)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.stopRecordNoWindow(handle); });
}

int Tulmo_Client_OpenSound(int window)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.setSound(window, true); });
}

int Tulmo_Client_CloseSound(int window)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.setSound(window, false); });
}

int Tulmo_Client_isSounding(int window)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.isSounding(window) ? 1 : 0; }, 0);
}

int Tulmo_Client_SetColorInfo(int window, tagTulmo_ColorInfo *color)
{
    TULMO_ENTRY_GUARD();
    if (!color)
        return Tulmo_Err_InvalidParam;
    return onMedia([&](CMediaEngine &m) { return m.setColor(window, *color); });
}

int Tulmo_Client_GetColorInfo(int window, tagTulmo_ColorInfo *color)
{
    TULMO_ENTRY_GUARD();
    if (!color)
        return Tulmo_Err_InvalidParam;
    return onMedia([&](CMediaEngine &m) { return m.color(window, color); });
}

int Tulmo_Client_StartTour(int firstWindow, int group)
{
    TULMO_ENTRY_GUARD();
    return onMedia([&](CMediaEngine &m) { return m.startTour(firstWindow, group); });
}

int Tulmo_Client_StopTour()
{
    TULMO_ENTRY_GUARD();
    return onMedia([](CMediaEngine &m) { return m.stopTour(); });
}

int Tulmo_Client_IsTouring()
{
    TULMO_ENTRY_GUARD();
    return onMedia([](CMediaEngine &m) { return m.isTouring() ? 1 : 0; }, 0);
}
