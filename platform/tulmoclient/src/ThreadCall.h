#pragma once
// Runs work on the thread that owns `context` and waits for its result; on that thread itself it
// runs at once. A thread that is not running gives the result type's default.
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace tulmo {

template <typename F>
auto callOn(QThread &thread, QObject *context, F &&work) -> decltype(work())
{
    using Result = decltype(work());
    if (QThread::currentThread() == &thread)
        return work();
    Result result{};
    if (!thread.isRunning())
        return result;
    QMetaObject::invokeMethod(context, [&] { result = work(); }, Qt::BlockingQueuedConnection);
    return result;
}

} // namespace tulmo
