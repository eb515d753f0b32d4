#pragma once
// A system thread and its created flag. Threads end by a stop flag of their owner and are
// joined; nothing is ever cancelled.
#include <pthread.h>

class COSThread
{
public:
    COSThread() = default;
    // Joins a thread still registered: its owner has told it to stop before.
    virtual ~COSThread();
    COSThread(const COSThread &) = delete;
    COSThread &operator=(const COSThread &) = delete;

    bool created() const { return m_created != 0; }

    int m_created = 0;
    pthread_t m_handle {};
};

using ThreadFunction = void *(*)(void *);

// Starts a thread with default attributes (stack size, flags and identifier are ignored): 0 or -1.
int CreateThreadEx(COSThread *thread, unsigned stackSize, ThreadFunction function, void *argument, unsigned flags,
                   unsigned long *identifier);
// Joins a created thread (the timeout is ignored) and clears its flag; -1 when none was created.
int WaitForSingleObjectEx(COSThread *thread, int timeout);
// Ends the registration of a thread: joins it when it is still registered; 0.
int CloseThreadEx(COSThread *thread);
