/*
 * Keeps the owning port in a thread-local variable that nested scopes set and then restore in
 * reverse order.
 */
#include "PortThread.h"

namespace strevo {

namespace {
thread_local long t_workerPort = -1;
}

long workerPort()
{
    return t_workerPort;
}

WorkerThreadScope::WorkerThreadScope(long port)
    : m_previous(t_workerPort)
{
    t_workerPort = port;
}

WorkerThreadScope::~WorkerThreadScope()
{
    t_workerPort = m_previous;
}

} // namespace strevo
