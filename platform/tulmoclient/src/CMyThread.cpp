#include "CMyThread.h"

CMyThread::CMyThread(QObject *parent)
    : QThread(parent)
{
}

CMyThread::~CMyThread()
{
    // The owner stops the process function first; never destroy a running thread.
    wait();
}

void CMyThread::SetThreadProcess(ThreadProcess process, void *argument)
{
    m_process = process;
    m_argument = argument;
}

void CMyThread::run()
{
    if (m_process)
        m_process(m_argument);
}
