#pragma once
// Marks the threads a port owns (read thread, render clock, audio thread, index thread), on which
// the caller's callbacks run. A call made from one of them must never wait for that thread.

namespace strevo {

// The port whose thread this is, or -1.
long workerPort();

class WorkerThreadScope
{
public:
    explicit WorkerThreadScope(long port);
    ~WorkerThreadScope();
    WorkerThreadScope(const WorkerThreadScope &) = delete;
    WorkerThreadScope &operator=(const WorkerThreadScope &) = delete;

private:
    long m_previous;
};

} // namespace strevo
