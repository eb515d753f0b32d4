/*
 * Hooks into QtCore's signal emission and keeps a copy of each signal that a watched object emits.
 * The hook is one per process: the first recorder installs it, the last one removes it, and
 * onSignal hands each emission to the recorders watching its sender. There record turns the bare
 * signal index and argument array into a name and values, which tests read through the locked
 * accessors. Locks are taken in one order, the recorder list first and then a recorder's own.
 */
#include "SignalRecorder.h"

#include <QMetaMethod>
#include <QMutexLocker>

#include "facade/CGlobalLogic.h"

// QtCore's hook for watching every signal emission, as QtTest's signal dumper uses it.
struct QSignalSpyCallbackSet
{
    typedef void (*BeginCallback)(QObject *caller, int signal_or_method_index, void **argv);
    typedef void (*EndCallback)(QObject *caller, int signal_or_method_index);
    // The order of these members must match QtCore's own definition, since the library reads the
    // structure through the pointer it is given.
    BeginCallback signal_begin_callback, slot_begin_callback;
    EndCallback signal_end_callback, slot_end_callback;
};
Q_CORE_EXPORT void qt_register_signal_spy_callbacks(QSignalSpyCallbackSet *callback_set);

namespace tarvik::test {

namespace {

QMutex s_recordersMutex;
QList<SignalRecorder *> s_recorders;

} // namespace

void registerFacadeTypes()
{
    qRegisterMetaType<Tulmo_LanDeviceInfo>("Tulmo_LanDeviceInfo");
    qRegisterMetaType<Tulmo_DeviceInfo>("Tulmo_DeviceInfo");
    qRegisterMetaType<Tulmo_DeviceGroupInfo>("Tulmo_DeviceGroupInfo");
    qRegisterMetaType<Tulmo_LogInfo>("Tulmo_LogInfo");
    qRegisterMetaType<Tulmo_RecordInfo>("Tulmo_RecordInfo");
    qRegisterMetaType<Tulmo_UserInfo>("Tulmo_UserInfo");
    qRegisterMetaType<Tulmo_TourGroupInfo>("Tulmo_TourGroupInfo");
    qRegisterMetaType<Tulmo_ProjectInfo>("Tulmo_ProjectInfo");
    qRegisterMetaType<char *>("char*");
    qRegisterMetaType<const char *>("const char*");
}

SignalRecorder::SignalRecorder(QObject *source)
    : m_source(source)
{
    registerFacadeTypes();
    QMutexLocker lock(&s_recordersMutex);
    if (s_recorders.isEmpty()) {
        // Static because QtCore keeps the pointer and not a copy. Only the begin callback is set,
        // which runs before the slots do.
        static QSignalSpyCallbackSet callbacks = {&SignalRecorder::onSignal, nullptr, nullptr, nullptr};
        qt_register_signal_spy_callbacks(&callbacks);
    }
    s_recorders << this;
}

SignalRecorder::~SignalRecorder()
{
    QMutexLocker lock(&s_recordersMutex);
    s_recorders.removeAll(this);
    if (s_recorders.isEmpty())
        qt_register_signal_spy_callbacks(nullptr);
}

// Runs in the emitting thread, for signals of any object in the process. The lock keeps a recorder
// from being destroyed while it records. Nothing called from here may emit a signal, because the
// mutex is not recursive and the nested call would block.
void SignalRecorder::onSignal(QObject *caller, int index, void **argv)
{
    QMutexLocker lock(&s_recordersMutex);
    for (SignalRecorder *recorder : qAsConst(s_recorders)) {
        if (recorder->m_source == caller)
            recorder->record(index, argv);
    }
}

void SignalRecorder::record(int signalIndex, void **argv)
{
    // The hook counts signals only, across the class hierarchy; find the method it names.
    const QMetaObject *meta = m_source->metaObject();
    int method = -1;
    // Slots and other methods are skipped in the count: if methods 0, 1 and 3 are signals and 2 is
    // a slot, signal index 2 means method 3.
    for (int i = 0, seen = 0; i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() != QMetaMethod::Signal)
            continue;
        if (seen++ == signalIndex) {
            method = i;
            break;
        }
    }
    // Drops an index that was not found, still -1, as well as the signals of QObject itself, such
    // as destroyed, whose methods come first.
    if (method < QObject::staticMetaObject.methodCount())
        return;
    const QMetaMethod signalMethod = meta->method(method);
    RecordedSignal signal{signalMethod.name(), {}};
    for (int p = 0; p < signalMethod.parameterCount(); ++p) {
        const int type = signalMethod.parameterType(p);
        // The first entry of argv is for the return value, so parameter p is at p + 1.
        void *value = argv[p + 1];
        if (type == QMetaType::type("char*") || type == QMetaType::type("const char*")) {
            // The entry points to the parameter, which is itself a pointer, hence the second step.
            // A null text is kept as an invalid QVariant, distinct from an empty one.
            const char *text = *static_cast<const char *const *>(value);
            signal.args << (text ? QVariant(QByteArray(text)) : QVariant());
        } else {
            signal.args << QVariant(type, value);
        }
    }
    QMutexLocker lock(&m_mutex);
    m_recorded << signal;
}

QList<RecordedSignal> SignalRecorder::signalList() const
{
    QMutexLocker lock(&m_mutex);
    return m_recorded;
}

// Copies and clears under one lock. With signalList() followed by clear(), a signal arriving from
// another thread in between would be lost.
QList<RecordedSignal> SignalRecorder::take()
{
    QMutexLocker lock(&m_mutex);
    QList<RecordedSignal> all = m_recorded;
    m_recorded.clear();
    return all;
}

void SignalRecorder::clear()
{
    QMutexLocker lock(&m_mutex);
    m_recorded.clear();
}

// Compares the bare name, so overloads of a signal are returned together.
QList<RecordedSignal> SignalRecorder::named(const QByteArray &name) const
{
    QMutexLocker lock(&m_mutex);
    QList<RecordedSignal> found;
    for (const RecordedSignal &signal : m_recorded) {
        if (signal.name == name)
            found << signal;
    }
    return found;
}

} // namespace tarvik::test
