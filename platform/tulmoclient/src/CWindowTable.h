#pragma once
// What each video window shows: the live path binds and clears windows, view projects read them.
#include <QHash>
#include <QMutex>

#include "TulmoRecords.h"

class CWindowTable
{
public:
    void bind(int window, long device, int channel, int stream);
    void clear(int window);
    // False when the window shows nothing.
    bool binding(int window, Tulmo_WindowBinding *binding) const;

private:
    mutable QMutex m_lock;
    QHash<int, Tulmo_WindowBinding> m_windows;
};
