#pragma once
// The scene of one map: its picture with a 500-unit margin, and one item per element placed on
// it (a hot spot for a nested map, a label for anything else), bound to the map's element in
// the map document. Relays the items' signals to the view. User-interface thread only.
#include <QGraphicsScene>
#include <QMap>
#include <QPixmap>

class CMapLabelItem;
class CMapSceneHost;
class QGraphicsPixmapItem;
class QGraphicsWidget;
class TiXmlElement;

class CMapScene : public QGraphicsScene
{
    Q_OBJECT
public:
    // view: the scene's Qt parent; when it is a CMapSceneHost it is asked for nested maps' scenes.
    CMapScene(QObject *view, bool editable, bool subScene);

    // Loads the picture; the scene's picture, or null (the old picture item stays).
    QPixmap *setMapPicture(const QString &path);
    QPixmap *getMapPicture() { return &m_pixmap; }

    void initScene(TiXmlElement *nodeInfo);
    TiXmlElement *nodeInfo() const { return m_pNodeInfo; }
    // Places a new Camera element at (x, y) and links it under the map; false when refused
    // (no id, an id already here, no map); the caller then keeps the element.
    bool setMapitem(TiXmlElement *nodeInfo, int x, int y);
    // Deletes the map's picture and takes its element out of the document.
    void clearXml();

    QMap<QString, QGraphicsWidget *> getItems() const { return m_items; }
    QGraphicsWidget *item(const QString &index) const { return m_items.value(index); }
    QList<QString> getSubScenes() const;
    bool isSubScene() const { return m_bSubScene; }
    bool isEditable() const { return m_bEditable; }
    void setEditble(bool editable);

    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }
    int alarmCount() const { return m_nAlarmCount; }
    void setAlarmCount(int count) { m_nAlarmCount = count; }

public slots:
    void removeItem(QString index);
    void removeItem(QGraphicsItem *item);
    void updateItem(QString index, QString szData);

signals:
    void itemClicked();
    void itemClicked(QString index);
    void itemClicked(void *item);
    void itemRClicked();
    void itemRClicked(QString index);
    void itemRClicked(void *item);
    void itemDoubleClicked();
    void itemDoubleClicked(QString index);
    void itemDoubleClicked(void *item);
    void itemChanged();
    void updateItems(QMap<QString, QGraphicsWidget *> &items);
    void itemRemove(QString index);
    void itemDeviceInfo(QString SzID, QPoint point);
    void emitMouseDoubleEvent(QString SzID, QPoint point);

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    void parserFromXML(TiXmlElement *nodeInfo);
    void placeItem(CMapLabelItem *item, const QString &id, const QPoint &pos);
    void takeOut(CMapLabelItem *item);
    CMapLabelItem *labelItem(QGraphicsItem *item) const;

    QPixmap m_pixmap;
    QGraphicsPixmapItem *m_pPixmapItem = nullptr;
    TiXmlElement *m_pNodeInfo = nullptr;
    QMap<QString, QGraphicsWidget *> m_items;
    CMapSceneHost *m_pView = nullptr;
    bool m_bEditable = false;
    bool m_bSubScene = false;
    QString m_id;
    int m_nAlarmCount = 0;
};
