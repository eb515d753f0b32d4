/*
 * Ties pthread creation and joining to the created flag: waiting, closing and the destructor act
 * only on a thread whose flag is set, and clear it afterwards.
 */
#include "COSThread.h"

COSThread::~COSThread()
{
    CloseThreadEx(this);
}

int CreateThreadEx(COSThread *thread, unsigned, ThreadFunction function, void *argument, unsigned, unsigned long *)
{
    if (!thread || !function)
        return -1;
    if (pthread_create(&thread->m_handle, nullptr, function, argument) != 0)
        return -1;
    thread->m_created = 1;
    return 0;
}

int WaitForSingleObjectEx(COSThread *thread, int)
{
    if (!thread || !thread->m_created)
        return -1;
    // A thread that ends its own registration is never joined by itself.
    if (pthread_equal(thread->m_handle, pthread_self())) {
        // Detached because no join will follow: the system then frees the thread's resources when
        // it ends.
        pthread_detach(thread->m_handle);
        thread->m_created = 0;
        return 0;
    }
    pthread_join(thread->m_handle, nullptr);
    thread->m_created = 0;
    return 0;
}

int CloseThreadEx(COSThread *thread)
{
    if (thread && thread->m_created)
        WaitForSingleObjectEx(thread, -1);
    return 0;
}
