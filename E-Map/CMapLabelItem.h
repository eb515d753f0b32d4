#pragma once
// A camera, device or alarm input placed on a map: an icon and a line of text on a dark box,
// bound to its element of the map document. Drawn at one size at every zoom; dragged and
// closed in edit mode; its text blinks while its camera alarms. User-interface thread only.
#include <QFontMetrics>
#include <QGraphicsWidget>
#include <QTimer>

class TiXmlElement;

class CMapLabelItem : public QGraphicsWidget
{
    Q_OBJECT
public:
    CMapLabelItem(TiXmlElement *nodeInfo, bool editable, QGraphicsItem *parent = nullptr);

    virtual TiXmlElement *getNodeInfo() { return m_pNodeInfo; }
    // Text and icon from the element's kind; a camera takes its device's current name.
    virtual void initItem();
    // Connects the item to its CMapScene; nothing on any other scene.
    void initSignals();

    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }
    QString text() const { return m_text; }
    bool isEditable() const { return m_bEditable; }
    void setEditble(bool editable) { m_bEditable = editable; }
    // Takes the element out of the document and deletes it.
    void clearXml();

    int iconKind() const { return m_nIconKind; }
    Qt::GlobalColor textColor() const { return Qt::GlobalColor(m_nTextColor); }
    int blinkTimerId() const { return m_nBlinkTimer; }
    bool isStopping() const { return m_stopTimer.isActive(); }

    // Geometry around the anchor point, w the text width: box (-10, -21, w + 40, 26), icon at
    // (-8, -18), text (12, -20, w, 21), close button (w + 10, -20, 16, 16) in edit mode only.
    virtual QPoint iconPosition() const;
    virtual QRect textPosition() const;
    virtual QRect closeBtnPosition() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

signals:
    void Clicked();
    void RClicked();
    void DoubleClicked();
    void Clicked(QString index);
    void RClicked(QString index);
    void DoubleClicked(QString index);
    void Clicked(void *item);
    void RClicked(void *item);
    void DoubleClicked(void *item);
    void itemRmoved(QString);
    void itemMoved();
    void itemMoveDeviceInfo(QString, QPoint);
    void emitMouseDoubleEvent(QString, QPoint);

public slots:
    void start(int loopCount);
    void start() { start(0); }
    void stop(int loopCount);
    void stop() { stop(1); }
    void onTimeOut();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    virtual void drawIcon(QPainter *painter);
    void timerEvent(QTimerEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

    void paintLabel(QPainter *painter, const QStyleOptionGraphicsItem *option);
    void setText(const QString &text);
    int textWidth() const { return m_fontMetrics.horizontalAdvance(m_text); }

    QString m_id;
    int m_nIconKind = 0;
    TiXmlElement *m_pNodeInfo = nullptr;
    QFontMetrics m_fontMetrics;
    QString m_text;
    bool m_bDragging = false;
    bool m_bEditable = false;
    QPointF m_pressPos;
    QPointF m_pressScenePos;
    int m_nTextColor = Qt::white;
    int m_nBlinkTimer = 0;
    QTimer m_stopTimer;
};
