#pragma once
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// Mouse events with explicit screen positions, so drags do not depend on where the
// window system put a window.
namespace mouse {

inline void send(QWidget *w, QEvent::Type type, const QPoint &local, const QPoint &global,
                 Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Press at a point of the widget, move by each delta in turn (screen coordinates), release.
inline void drag(QWidget *w, const QPoint &local, const QList<QPoint> &deltas,
                 Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint global = w->mapToGlobal(local);
    send(w, QEvent::MouseButtonPress, local, global, button, button);
    QPoint last = global;
    for (const QPoint &d : deltas) {
        last = global + d;
        send(w, QEvent::MouseMove, w->mapFromGlobal(last), last, Qt::NoButton, button);
    }
    send(w, QEvent::MouseButtonRelease, w->mapFromGlobal(last), last, button, Qt::NoButton);
}

inline void hover(QWidget *w, const QPoint &local)
{
    send(w, QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton);
}

} // namespace mouse
