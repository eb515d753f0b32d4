#pragma once
// One decoder box on the video wall, bound to a window record of the scheme on show. In edit
// mode it is selected, moved by its body and resized by its eight handles; a dotted outline
// shows the new place while the mouse is held, and the release moves the box there and writes
// the record. Double and right clicks report the decoder id in any mode.
#include <QGraphicsWidget>
#include <QList>
#include <QRgb>

#include "EResizeFocus.h"

struct DECODER_WND;
class QGraphicsRectItem;

class CDecoderItem : public QGraphicsWidget
{
    Q_OBJECT
public:
    enum { Type = UserType + 100 };
    static constexpr double kHandleSize = 6;
    // Below this the outline's width or height does not follow the mouse.
    static constexpr double kMinOutline = 20;

    explicit CDecoderItem(QGraphicsWidget *parent = nullptr);
    CDecoderItem(const QString &name, QGraphicsWidget *parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

    // Name, place, size and the connected colour from the record; nothing for none.
    void initItem(DECODER_WND *record);
    DECODER_WND *windowRecord() const { return m_record; }
    QString name() const { return m_name; }
    // Stored only: the box shows it at its next paint.
    void setFillColor(unsigned int rgb) { m_fillColor = rgb; }
    unsigned int fillColor() const { return m_fillColor; }
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }

    void createResizeFocus();
    void showResizeFocus(bool show);
    QList<EResizeFocus *> resizeFocus() const { return m_handles; }
    // The dotted outline of the drag in progress; null outside a drag.
    QGraphicsRectItem *outline() const { return m_outline; }
    // Whether the item's bounding rectangle reaches outside the wall area.
    static bool handleCollisions(QGraphicsItem *item);

    virtual QStringList mimeTypes() const;

signals:
    void doubleClicked(long decId);
    void rightClicked(long decId);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    enum DragKind { Move = 0, Resize = 1 };

    void setBoxSize(double width, double height);
    QRectF restRect() const;
    void resizeOutline(const QPointF &scenePos);
    void moveOutline(const QPointF &scenePos);
    void finishDrag();

    double m_width = 100;
    double m_height = 80;
    double m_handleSize = kHandleSize;
    int m_dragKind = Move;
    QList<EResizeFocus *> m_handles;
    EResizeFocus *m_pressedHandle = nullptr;
    QPointF m_pressPoint;
    QGraphicsRectItem *m_outline = nullptr;
    QString m_name;
    bool m_editable = false;
    DECODER_WND *m_record = nullptr;
    unsigned int m_fillColor = 0;
};
