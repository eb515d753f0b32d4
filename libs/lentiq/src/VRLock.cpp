/*
 * Puts a pthread mutex and the C heap behind plain functions; the lock calls pass on the pthread
 * result, 0 for success, and give -1 for a null lock.
 */
#include "VRLock.h"

#include <cstdlib>

int VRLock_Create(VRLock *lock)
{
    if (!lock)
        return -1;
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    // Handlers and the draw step take their lock again inside functions that already hold it.
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    const int rc = pthread_mutex_init(lock, &attr);
    pthread_mutexattr_destroy(&attr);
    return rc;
}

int VRLock_Lock(VRLock *lock)
{
    return lock ? pthread_mutex_lock(lock) : -1;
}

int VRLock_UnLock(VRLock *lock)
{
    return lock ? pthread_mutex_unlock(lock) : -1;
}

int VRLock_Destroy(VRLock *lock)
{
    return lock ? pthread_mutex_destroy(lock) : -1;
}

void *VR_Malloc(int size)
{
    if (size < 0)
        return nullptr;
    // A size of 0 still asks for one byte, because malloc(0) may return null and would then look
    // like a failure.
    return std::malloc(size > 0 ? size_t(size) : 1u);
}

void VR_Free(void *p)
{
    std::free(p);
}
