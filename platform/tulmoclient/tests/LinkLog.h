/*
 * Puts its own Qt message handler in place for the lifetime of the object, gathers the text in a
 * static list under a mutex and passes each message on to the handler that was there before.
 */
#pragma once
// The client's log lines, caught from whichever thread wrote them while one lives.
#include <QMutex>
#include <QStringList>
#include <QtGlobal>

class LinkLog
{
public:
    LinkLog()
    {
        {
            QMutexLocker lock(&s_mutex);
            s_lines.clear();
        }
        // One object at a time: a second would save collect() as s_previous, and collect() would
        // then call itself.
        s_previous = qInstallMessageHandler(collect);
    }
    ~LinkLog() { qInstallMessageHandler(s_previous); }

    // The lines about one device.
    QStringList lines(long device) const { return lines(QStringLiteral("TulmoClient: device %1:").arg(device)); }
    QStringList lines(const QString &containing) const
    {
        QMutexLocker lock(&s_mutex);
        return s_lines.filter(containing);
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        {
            QMutexLocker lock(&s_mutex);
            s_lines.append(text);
        }
        if (s_previous)
            s_previous(type, context, text);
    }

    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};
