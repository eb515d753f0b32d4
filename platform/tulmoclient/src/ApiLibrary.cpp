// Start and shut-down of the library, and the test-only entry points.
#include <atomic>

#include "CClock.h"
#include "CLibrary.h"
#include "CMediaEngine.h"
#include "CWindowSurface.h"
#include "TulmoTest.h"
#include "TestSwitches.h"

namespace {

class CMovedClock : public CClock
{
public:
    qint64 steadyMs() const override { return CClock::steadyMs() + aheadMs; }
    qint64 wallMs() const override { return CClock::wallMs() + offsetMs; }
    void install() { CClock::install(offsetMs != 0 || aheadMs != 0 ? this : nullptr); }
    std::atomic<qint64> offsetMs{0};
    std::atomic<qint64> aheadMs{0};
};
CMovedClock s_movedClock;

} // namespace

int Tulmo_Client_Init(int, Tulmo_MessageCallback callback, void *user, int)
{
    TULMO_ENTRY_GUARD();
    return CLibrary::init(callback, user);
}

int Tulmo_Client_UnInit()
{
    TULMO_ENTRY_GUARD();
    return CLibrary::uninit();
}

int Tulmo_Client_SetVideoDataEndCallback(Tulmo_VideoDataEndCallback callback)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    lib->setVideoDataEndCallback(callback);
    return Tulmo_Success;
}

int TulmoTest_PostMessage(int kind, int sub, long device, int p4, int p5, const char *p6, int p6Length,
                          const char *p7, int p7Length, unsigned long p8)
{
    CLibraryAccess lib;
    if (!lib)
        return 0;
    CMessage message;
    message.kind = kind;
    message.sub = sub;
    message.device = device;
    message.p4 = p4;
    message.p5 = p5;
    message.p8 = p8;
    if (p6Length >= 0)
        message.setPayload6(QByteArray(p6 ? p6 : "", p6 ? p6Length : 0));
    else
        message.p6 = const_cast<char *>(p6);
    if (p7Length >= 0)
        message.setPayload7(QByteArray(p7 ? p7 : "", p7 ? p7Length : 0));
    else
        message.p7 = const_cast<char *>(p7);
    lib->post(std::move(message));
    return 1;
}

int TulmoTest_BindWindow(int window, long device, int channel, int stream)
{
    CLibraryAccess lib;
    if (!lib)
        return 0;
    if (device == 0)
        lib->windows().clear(window);
    else
        lib->windows().bind(window, device, channel, stream);
    return 1;
}

int TulmoTest_FishEyeDrawing(int window, int *draws, int *width, int *height, int *mount)
{
    CLibraryAccess lib;
    if (!lib)
        return 0;
    int drawn = 0, drawnMount = -1;
    QSize size;
    if (!lib->media().surface(window)->fishEyeDrawing(&drawn, &size, &drawnMount))
        return 0;
    if (draws)
        *draws = drawn;
    if (width)
        *width = size.width();
    if (height)
        *height = size.height();
    if (mount)
        *mount = drawnMount;
    return 1;
}

int TulmoTest_HoldLinkThread(int milliseconds)
{
    CLibraryAccess lib;
    if (!lib)
        return 0;
    lib->link().holdThread(milliseconds);
    return 1;
}

int TulmoTest_MoveWallClock(long long offsetMs)
{
    s_movedClock.offsetMs = offsetMs;
    s_movedClock.install();
    return 1;
}

int TulmoTest_AdvanceSteadyClock(long long ms)
{
    if (ms < 0)
        return 0;
    s_movedClock.aheadMs += ms;
    s_movedClock.install();
    return 1;
}
