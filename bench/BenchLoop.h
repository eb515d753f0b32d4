#pragma once
// What the benchmark programs that drive the program's facade share.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

#include "facade/CGlobalLogic.h"

namespace bench {

// Runs the event loop until the condition holds or the time is up; true when it held.
inline bool waitFor(const std::function<bool()> &done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

inline bool online(CGlobalLogic *facade, long device)
{
    Tulmo_DeviceInfo record;
    Tulmo_DefaultDeviceInfo(&record);
    return facade->getDeviceInfo(device, &record) > 0 && record.online > 0;
}

} // namespace bench
