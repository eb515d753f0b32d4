#pragma once
// The LAN search: one probe to each listed address on the search port, then the answers that
// arrive within the time-out. Runs on the caller's thread.
#include <QStringList>
#include <QVector>
#include <atomic>

#include "TulmoRecords.h"

class CLanSearch
{
public:
    static QVector<Tulmo_LanDeviceInfo> search(const QStringList &targets, quint16 port, int timeoutMs, int type,
                                               const std::atomic<bool> &cancelled);
};
