#pragma once
// The function manager as the pages reach it: another function's page and the manager's shared
// services. The manager itself, with the factory that knows every page, is the shell's.
#include "FunctionTypes.h"
#include "platform/tulmoclient/TulmoClient.h"

class CSearchDeviceThread;
class QWidget;

class CFuncPageRegistry
{
public:
    // The program's function manager, made on first use by the maker the shell installs; null
    // in a program without the shell.
    static CFuncPageRegistry *instance();
    // Whether it has been made; never makes it.
    static bool exists() { return s_instance != nullptr; }

    using Maker = CFuncPageRegistry *(*)();
    static void setMaker(Maker maker);

    // The page of a function, made on first request; null for a number without a page.
    virtual QWidget *getFuncWidget(FunctionWidget id) = 0;
    // Hands the global data the live slots in use and the window count of each used live page.
    virtual void saveLivePagesState() = 0;
    virtual int startSearchDevicesThread(int timeoutMs, tagTulmo_SearchDeviceType type) = 0;
    virtual CSearchDeviceThread *getSearchThread() = 0;

protected:
    CFuncPageRegistry();
    virtual ~CFuncPageRegistry();

private:
    static CFuncPageRegistry *s_instance;
};
