#pragma once
// Holds a lock for the rest of the scope.
#include "CritSec.h"

class AutoLock
{
public:
    explicit AutoLock(CritSec *lock)
        : m_lock(lock)
    {
        m_lock->Lock();
    }
    explicit AutoLock(CritSec &lock)
        : AutoLock(&lock)
    {
    }
    ~AutoLock() { m_lock->Unlock(); }
    AutoLock(const AutoLock &) = delete;
    AutoLock &operator=(const AutoLock &) = delete;

private:
    CritSec *m_lock;
};
