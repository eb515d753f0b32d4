#pragma once
// TulmoClient's worker thread: runs one process function once with its argument.
#include <QThread>

#include "TulmoExport.h"

class TULMO_API CMyThread : public QThread
{
public:
    typedef unsigned long (*ThreadProcess)(void *argument);

    explicit CMyThread(QObject *parent = nullptr);
    ~CMyThread() override;

    // Set before start(); a thread without a process function ends at once.
    void SetThreadProcess(ThreadProcess process, void *argument);

protected:
    void run() override;

private:
    ThreadProcess m_process = nullptr;
    void *m_argument = nullptr;
};
