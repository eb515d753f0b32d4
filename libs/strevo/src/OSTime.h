#pragma once
// Time for pacing and time-outs: a monotonic clock in milliseconds, never the wall clock, so a
// clock change does not stall or rush playback.
#include <cstdint>

uint64_t get_time();
void sleep_ms(unsigned ms);
