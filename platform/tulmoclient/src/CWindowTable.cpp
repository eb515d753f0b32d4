/*
 * Keeps the latest binding per window number in a hash under one lock; a reader gets its own copy,
 * so a later bind or clear does not change it.
 */
#include "CWindowTable.h"

#include <cstring>

void CWindowTable::bind(int window, long device, int channel, int stream)
{
    Tulmo_WindowBinding binding;
    // Zeroed first, so whatever is not assigned below reads as 0.
    std::memset(&binding, 0, sizeof(binding));
    binding.bound = 1;
    binding.deviceId = device;
    binding.channel = channel;
    binding.stream = stream;
    QMutexLocker lock(&m_lock);
    m_windows.insert(window, binding);
}

void CWindowTable::clear(int window)
{
    QMutexLocker lock(&m_lock);
    m_windows.remove(window);
}

bool CWindowTable::binding(int window, Tulmo_WindowBinding *binding) const
{
    QMutexLocker lock(&m_lock);
    const auto it = m_windows.constFind(window);
    if (it == m_windows.constEnd())
        return false;
    *binding = *it;
    return true;
}
