#pragma once
// Test-only entry points of TulmoClient: they let tests of the program drive the library's real
// delivery path without a device. The program never calls them.
#include "TulmoExport.h"

extern "C" {

// Posts one message (kind, sub-kind, device, p4 .. p8) exactly as the library posts its own.
// A payload with a length of 0 or more is copied and delivered as a pointer into the copy,
// valid until the callback returns; with a length of -1 the pointer value itself is delivered
// (a number carried in p6 or p7, or null). Returns 1, or 0 when the library is not initialised.
TULMO_API int TulmoTest_PostMessage(int kind, int sub, long device, int p4, int p5, const char *p6,
                                    int p6Length, const char *p7, int p7Length, unsigned long p8);

// Marks a window as showing (device, channel, stream), as live video does; device 0 clears it.
TULMO_API int TulmoTest_BindWindow(int window, long device, int channel, int stream);

// Moves the library's wall clock by offsetMs from the machine's, as a clock set forward or back
// would; 0 puts it back. Time-outs and intervals must not notice. Returns 1.
TULMO_API int TulmoTest_MoveWallClock(long long offsetMs);

// Moves the library's steady clock `ms` further ahead, for good (it never goes back), as if that
// long had passed at once: whatever runs by intervals and time-outs sees the time gone by.
// Returns 1, or 0 for a negative `ms`.
TULMO_API int TulmoTest_AdvanceSteadyClock(long long ms);

// Whether a fisheye view dewarps the window's pictures; then the panoramas it drew so far, the
// size of the last one in device pixels and the camera mount Lentiq's model answered for it (4
// when the model has none) (null pointers skipped). Returns 1, or 0 when no view dewarps there.
TULMO_API int TulmoTest_FishEyeDrawing(int window, int *draws, int *width, int *height, int *mount);

// Holds the link thread for `milliseconds` from its next turn, as a machine too loaded to run it
// would; returns at once with 1, or 0 when the library is not initialised.
TULMO_API int TulmoTest_HoldLinkThread(int milliseconds);

// The next call of the exported function `function` (for example "Tulmo_Client_AddUser")
// returns `result` without doing anything, on whatever thread it comes; later calls behave as
// before. Arming it again before it fired replaces the result; a null name disarms every
// function. Returns 1, or -1 for a name the library does not export.
TULMO_API int TulmoTest_FailNext(const char *function, int result);

} // extern "C"
