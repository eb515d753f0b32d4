#pragma once
#include <QWidget>

class QLabel;

// The program's own processor load and resident memory, read once a second from /proc; the
// same measurement is the live page's memory guard.
class CSystemState : public QWidget
{
    Q_OBJECT
public:
    static constexpr unsigned long kMemoryLimitMB = 900;

    explicit CSystemState(QWidget *parent);
    ~CSystemState() override;

    // Resident memory in MB now, 0 when it cannot be read.
    static unsigned long getMemoryStatus();
    // Shows one measurement; a load or memory of 0 leaves the last values.
    void showState(float cpu, unsigned long memoryMB);

    QLabel *cpuValue() const { return m_pCpuValue; }
    QLabel *memoryValue() const { return m_pMemoryValue; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QLabel *m_pCpuValue = nullptr;
    QLabel *m_pMemoryValue = nullptr;
    int m_timerId = -1;
};

// One measurement of process pid: processor load in percent over its life (as ps gives it)
// and resident memory in MB. The outputs are written only on success.
bool GetCpuMem(float &cpu, unsigned long &memoryMB, int pid);
