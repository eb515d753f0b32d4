#pragma once
// Records every signal of one object in the order of emission, with its arguments; a signal
// that a slot emits while another signal is delivered comes after the outer one. Pointer-to-char
// arguments are copied as texts at once: they point into buffers that live only for the call.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvik::test {

struct RecordedSignal
{
    QByteArray name; // the signal's name without its parameters
    QVariantList args;
};

class SignalRecorder
{
public:
    explicit SignalRecorder(QObject *source);
    ~SignalRecorder();
    SignalRecorder(const SignalRecorder &) = delete;
    SignalRecorder &operator=(const SignalRecorder &) = delete;

    QList<RecordedSignal> signalList() const;
    QList<RecordedSignal> take();
    // The recorded signals with this name.
    QList<RecordedSignal> named(const QByteArray &name) const;
    void clear();

private:
    static void onSignal(QObject *caller, int index, void **argv);
    void record(int signalIndex, void **argv);

    QObject *const m_source;
    mutable QMutex m_mutex; // signals may come from other threads
    QList<RecordedSignal> m_recorded;
};

// Registers the records and pointer types the facade's signals carry, for recording.
void registerFacadeTypes();

} // namespace tarvik::test

#include <ostream>
// Readable failure output for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
