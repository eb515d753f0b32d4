#pragma once
#include <QElapsedTimer>
#include <QWidget>

class QLabel;

// Builds under AddressSanitizer, whose own memory the guard below allows for.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVIK_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef TARVIK_ADDRESS_SANITIZER
constexpr bool kSanitizerMemory = true;
#else
constexpr bool kSanitizerMemory = false;
#endif

// The program's own processor load and resident memory, read once a second from /proc; the
// same measurement is the live page's memory guard.
class CSystemState : public QWidget
{
    Q_OBJECT
public:
    // Shown in red from here on.
    static constexpr unsigned long kMemoryLimitMB = 900;
    // Above this resident memory the live page opens no more video. In a build under
    // AddressSanitizer its shadow memory and quarantine come on top of the program's own, about
    // twice as much again, so such a build allows for them.
    static constexpr unsigned long kVideoMemoryLimitMB = kSanitizerMemory ? 3 * kMemoryLimitMB : kMemoryLimitMB;

    explicit CSystemState(QWidget *parent);
    ~CSystemState() override;

    // Resident memory in MB now, 0 when it cannot be read.
    static unsigned long getMemoryStatus();
    // Shows one measurement; a load or memory of 0 leaves the last values.
    void showState(float cpu, unsigned long memoryMB);

    QLabel *cpuValue() const { return m_pCpuValue; }
    QLabel *memoryValue() const { return m_pMemoryValue; }

    // The load between two readings of the process's processor seconds, in percent of one
    // processor; below 0 when there is no earlier reading or no time passed.
    static float intervalLoad(double cpuBefore, double cpuNow, double seconds);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QLabel *m_pCpuValue = nullptr;
    QLabel *m_pMemoryValue = nullptr;
    int m_timerId = -1;
    // The last reading, so that the bar shows what the last second cost, not the average
    // since start-up (which the busy start keeps high for minutes).
    double m_lastCpuSeconds = -1;
    QElapsedTimer m_lastReading;
};

// One measurement of process pid: processor load in percent over its life (as ps gives it)
// and resident memory in MB. The outputs are written only on success.
bool GetCpuMem(float &cpu, unsigned long &memoryMB, int pid);
// The processor seconds process pid has used so far and its resident memory in KB.
bool GetProcessUsage(double &cpuSeconds, unsigned long &residentKB, int pid);
