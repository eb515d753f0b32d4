#pragma once
#include <mutex>

// The one OpenAL device and context of the process, shared by every sound output. Each output
// holds a reference; the last one released closes them, so closing one port never silences
// another.
class COpenALContext
{
public:
    // Opens the device and context when no output holds them yet; false (with the device
    // message printed) when either cannot be had. Every later call tries again.
    static bool acquire();
    static void release();
    static bool isOpen();
    static int references();

    // Held while an output is opened, so two ports never create the device at once.
    static std::mutex &outputLock();
};
