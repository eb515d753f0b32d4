#pragma once
// Runs the blocking network search off the interface thread; one search at a time.
#include <QThread>
#include <atomic>

#include "platform/tulmoclient/TulmoClient.h"

class CSearchDeviceThread : public QThread
{
    Q_OBJECT
public:
    explicit CSearchDeviceThread(QObject *parent);
    ~CSearchDeviceThread() override;

    bool enableSearchAddedDevice(bool on);
    void setTimeOut(int milliseconds);
    void setSearchType(tagTulmo_SearchDeviceType type);
    int timeOut() const { return m_timeOut.load(); }

    // Results of the running search are not announced any more; the thread ends when
    // TulmoClient's search returns.
    void cancel();

signals:
    void searchStateChanged(bool);
    void searchStarted();
    void searchEnded();

protected:
    void run() override;

private:
    std::atomic<int> m_timeOut{5000};
    std::atomic<bool> m_includeAdded{false};
    std::atomic<int> m_type{0};
};
