// View projects: saved layouts of a live page.
#include "CLibrary.h"
#include "RecordText.h"
#include "TestSwitches.h"

using namespace tulmo;

int Tulmo_Client_CreateViewProject(const char *name, int firstWindow, int windowCount)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    // The last test bounds the copy loop below, which writes view.windows[i] for i up to
    // windowCount - 1. The tests run left to right, so *name is looked at only after textFits has
    // accepted the text.
    if (!textFits(name, int(sizeof(tagTulmo_ViewProjectInfo::name))) || !*name || firstWindow < 0
        || windowCount < 1 || windowCount > Tulmo_MaxProjectWindows)
        return Tulmo_Err_InvalidParam;
    tagTulmo_ViewProjectInfo view;
    // The struct is stored as raw bytes, so fields and padding left unset here must still be zero.
    std::memset(&view, 0, sizeof(view));
    putText(view.name, QByteArray(name));
    view.windowCount = windowCount;
    bool anyShown = false;
    // The |= evaluates binding for each window even after one is found shown. With firstWindow 4
    // and windowCount 3, windows 4, 5 and 6 go to entries 0, 1 and 2, and one shown window is
    // enough to save the view.
    for (int i = 0; i < windowCount; ++i)
        anyShown |= lib->windows().binding(firstWindow + i, &view.windows[i]);
    if (!anyShown)
        return Tulmo_Err_NoVideoWindow;
    return lib->store().createView(view);
}

int Tulmo_Client_GetFirstViewProject(tagTulmo_ViewProjectInfo *view)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return view ? lib->store().firstView(view) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_GetNextViewProject(tagTulmo_ViewProjectInfo *view)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return view ? lib->store().nextView(view) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_GetViewProject(int view, tagTulmo_ViewProjectInfo *info)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return info ? lib->store().view(view, info) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_RemoveViewProject(int view)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    tagTulmo_ViewProjectInfo removed;
    // The row is gone after this call, so the store hands back its record for the message below.
    // Nothing is posted when the removal fails.
    const int result = lib->store().removeView(view, &removed);
    if (result <= 0)
        return result;
    CMessage message;
    message.kind = Tulmo_Msg_Window;
    message.sub = Tulmo_Wnd_ViewRemoved;
    message.device = -1;
    message.setPayload6(recordBytes(removed));
    lib->post(std::move(message));
    return result;
}
