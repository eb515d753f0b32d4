/*
 * Copies the search settings, which other threads set through atomics, at the start of each run,
 * then makes one blocking search that polls the interruption flag.
 */
#include "CSearchDeviceThread.h"

#include "CGlobalLogic.h"
#include "CModelManager.h"

CSearchDeviceThread::CSearchDeviceThread(QObject *parent)
    : QThread(parent)
{
    // searchStarted is emitted inside run(), so the slot is queued to CModelManager's own thread
    // and may execute after the search has begun.
    connect(this, &CSearchDeviceThread::searchStarted, CModelManager::Instance(), &CModelManager::onStartSearchDevice);
}

CSearchDeviceThread::~CSearchDeviceThread()
{
    // Never terminated: the search returns within its time-out and the thread then ends.
    cancel();
    wait();
}

bool CSearchDeviceThread::enableSearchAddedDevice(bool on)
{
    m_includeAdded.store(on);
    return on;
}

void CSearchDeviceThread::setTimeOut(int milliseconds)
{
    m_timeOut.store(milliseconds);
}

void CSearchDeviceThread::setSearchType(tagTulmo_SearchDeviceType type)
{
    m_type.store(int(type));
}

void CSearchDeviceThread::cancel()
{
    requestInterruption();
}

void CSearchDeviceThread::run()
{
    // A setter called after these reads takes effect at the next start.
    const int timeOut = m_timeOut.load();
    const bool includeAdded = m_includeAdded.load();
    const auto type = tagTulmo_SearchDeviceType(m_type.load());
    emit searchStateChanged(true);
    emit searchStarted();
    CGlobalLogic::Instance()->searchDevices(timeOut, includeAdded, type,
                                            [this] { return isInterruptionRequested(); });
    emit searchStateChanged(false);
    emit searchEnded();
}
