#pragma once
// The library's clocks. Time-outs, the keep-alive, the reconnect and every other interval read the
// steady clock, which no clock setting moves; the wall clock only stamps times that are shown or
// stored. One clock serves the process, so a test can move the wall clock's view under it.
#include <QDateTime>

class CClock
{
public:
    virtual ~CClock() = default;
    // Milliseconds since an arbitrary start; never goes back.
    virtual qint64 steadyMs() const;
    // Milliseconds since the epoch, as the machine's clock is set.
    virtual qint64 wallMs() const;

    QDateTime wallTime() const { return QDateTime::fromMSecsSinceEpoch(wallMs()); }
    qint64 wallSecs() const { return wallMs() / 1000; }

    static const CClock &get();
    // The clock in use from now on (owned by the caller, alive until replaced); nullptr restores
    // the machine's.
    static void install(const CClock *clock);
};
