/*
 * One date under a mutex overrides the system's date for callers on any thread, until an invalid
 * date, which reset() stores, lifts it.
 */
#include "CProgramClock.h"

#include <QMutex>

namespace {

QMutex s_lock;
QDate s_today;   // under s_lock; invalid: the system's date

} // namespace

QDate CProgramClock::today()
{
    {
        QMutexLocker lock(&s_lock);
        if (s_today.isValid())
            return s_today;
    }
    return QDate::currentDate();
}

void CProgramClock::setToday(const QDate &date)
{
    QMutexLocker lock(&s_lock);
    s_today = date;
}

void CProgramClock::reset()
{
    setToday(QDate());
}
