/*
 * Reads the machine's steady and wall clocks and keeps the process's current clock in one atomic
 * pointer, so install can swap it while other threads call get.
 */
#include "CClock.h"

#include <atomic>
#include <chrono>

namespace {

const CClock s_machine;
std::atomic<const CClock *> s_current{&s_machine};

} // namespace

qint64 CClock::steadyMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 CClock::wallMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

const CClock &CClock::get()
{
    return *s_current.load();
}

void CClock::install(const CClock *clock)
{
    s_current.store(clock ? clock : &s_machine);
}
