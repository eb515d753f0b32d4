/*
 * Wraps the POSIX monotonic clock and nanosleep in milliseconds.
 */
#include "OSTime.h"

#include <cerrno>
#include <ctime>

uint64_t get_time()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
}

void sleep_ms(unsigned ms)
{
    timespec ts {};
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = long(ms % 1000) * 1000000L;
    // A signal ends nanosleep early with the remaining time in ts, so the loop sleeps only that.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}
