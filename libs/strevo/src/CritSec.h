/*
 * Initialises a pthread mutex with default attributes and destroys it with its holder, so one
 * thread must not lock it twice in a row.
 */
#pragma once
// A system mutex owned by its holder.
#include <pthread.h>

class CritSec
{
public:
    CritSec() { pthread_mutex_init(&m_mutex, nullptr); }
    ~CritSec() { pthread_mutex_destroy(&m_mutex); }
    CritSec(const CritSec &) = delete;
    CritSec &operator=(const CritSec &) = delete;

    void Lock() { pthread_mutex_lock(&m_mutex); }
    void Unlock() { pthread_mutex_unlock(&m_mutex); }
    pthread_mutex_t *native() { return &m_mutex; }

private:
    pthread_mutex_t m_mutex;
};
