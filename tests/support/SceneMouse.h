#pragma once
// Mouse events sent straight to a graphics scene, as a view would deliver them, for tests of
// items that are pressed, dragged and clicked.
#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QList>

namespace tarvik::test {

inline void sendMouse(QGraphicsScene &scene, QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setScreenPos(scenePos.toPoint());
    event.setLastScenePos(scenePos);
    event.setButton(button);
    event.setButtons(buttons);
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
        event.setButtonDownScenePos(b, scenePos);
    QApplication::sendEvent(&scene, &event);
}

// Press at a point of the item, move the mouse by each delta (from the press) in turn, release.
inline void drag(QGraphicsScene &scene, QGraphicsItem *item, const QPointF &local, const QList<QPointF> &deltas,
                 Qt::MouseButton button)
{
    const QPointF start = item->mapToScene(local);
    sendMouse(scene, QEvent::GraphicsSceneMousePress, start, button, button);
    QPointF at = start;
    for (const QPointF &d : deltas) {
        at = start + d;
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, at, Qt::NoButton, button);
    }
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, at, button, Qt::NoButton);
}

} // namespace tarvik::test
