#pragma once
#include <QDate>

// The program's "today": the week editors open on today's weekday. It answers the system's date
// unless a test set another one.
class CProgramClock
{
public:
    static QDate today();
    // For tests: today is `date` until reset(); an invalid date resets.
    static void setToday(const QDate &date);
    static void reset();
};
