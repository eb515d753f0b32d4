#pragma once
#include <QAnimationDriver>
#include <QCoreApplication>

// Drives Qt's animations from the test: time moves only when step() is called.
class TestClock : public QAnimationDriver
{
public:
    TestClock() { install(); }
    ~TestClock() override { uninstall(); }
    qint64 elapsed() const override { return m_now; }
    void step(qint64 ms)
    {
        // Newly started animations join the timer through posted calls.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        m_now += ms;
        advance();
    }

protected:
    // elapsed() counts from the driver's start, as Qt's own driver does.
    void start() override
    {
        m_now = 0;
        QAnimationDriver::start();
    }

private:
    qint64 m_now = 0;
};
