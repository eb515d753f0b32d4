#pragma once
// The electronic map page: the user's maps and the shared device tree on the left, the map view
// on the right. Owns the user's map document: loads it, keeps the map tree in step with what the
// view changes, adds and removes maps, starts channel drags, hands device alarms to the view and
// follows renamed and removed devices. User-interface thread only.
#include <QPersistentModelIndex>
#include <QPoint>
#include <QScopedPointer>
#include <memory>

#include "platform/tulmoclient/TulmoClient.h"
#include "widgets/CDropWidget.h"

namespace Ui {
class CEMapWidget;
}
class CDeviceTreeView;
class CEMapView;
class MyMimeData;
class QAction;
class QCheckBox;
class QTabWidget;
class QMenu;
class QStandardItem;
class TiXmlDocument;
class TiXmlElement;

// Takes the first child of node (and below it, depth first) whose id role equals id.
void removeChildItem(QStandardItem *node, QString id);

class CEMapWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CEMapWidget(QWidget *parent = nullptr);
    ~CEMapWidget() override;

    void initMap(const QString &path);
    void parsermapsources();
    void parserMap(TiXmlElement *element, QStandardItem *node);
    void clean();
    bool getCurrentSenceModelIndex();
    // The payload of a drag from the last pressed device-tree node; null when it starts none.
    MyMimeData *channelMimeData() const;

    CEMapView *view() const { return m_pView; }
    CDeviceTreeView *mapTree() const { return m_pMapTree; }
    CDeviceTreeView *channelTree() const { return m_pChannelTree; }
    TiXmlDocument *document() const { return m_pDocument.get(); }
    TiXmlElement *mapsElement() const { return m_pMapsElement; }
    QString mapFilePath() const;
    bool isDragging() const { return m_bDragging; }
    QModelIndex currentMapIndex() const { return m_currentMapIndex; }
    QAction *removeAction() const { return m_pRemoveAction; }
    QAction *addAction() const { return m_pAddAction; }
    QTabWidget *tabs() const;
    QCheckBox *previewBox() const;

public slots:
    void onUpdateMap(QString path);
    void onViewItemLClicked(QModelIndex index);
    void onViewItemRClicked(QModelIndex item);
    void onTriggerTreeBackContex();
    void onChannelItemLClicked(QModelIndex index);
    void onChannelDraged(long device, int channel, int treeType);
    void onRemove();
    void onAddMap();
    void onMapAdded(QString picturePath, QString mapName);
    void onMapAdded(QString parentId, QString picturePath, QString mapName, QPoint pos);
    void onItemAdded(QString mapId, QString itemId, QPoint pos);
    void onItemRemove(QString id);
    void onMapChanged();
    void onViewItemDoubleClicked(QString id);
    void onEmapAlarm(Tulmo_LogInfo record);
    void onUpdateDeviceInfo(Tulmo_DeviceInfo device);
    void onDeviceRemoved(Tulmo_DeviceInfo device);
    void onShowPriviewCheckStateChanged(int nState);

signals:
    void setAddMapResult(int result);

private:
    void saveDocument();
    void runMenu(QMenu &menu);
    QStandardItem *topLevelNode(const QString &id) const;
    QStandardItem *cameraNode(const QString &id, const QPoint &pos) const;
    QString settingsFile() const;

    QScopedPointer<Ui::CEMapWidget> m_pUi;
    CEMapView *m_pView = nullptr;
    QAction *m_pAddAction = nullptr;
    QAction *m_pRemoveAction = nullptr;
    // Persistent, so that a reload of the tree leaves them naming no node.
    QPersistentModelIndex m_currentMapIndex;
    QPersistentModelIndex m_lastMapIndex;
    QPersistentModelIndex m_lastChannelIndex;
    CDeviceTreeView *m_pMapTree = nullptr;
    CDeviceTreeView *m_pChannelTree = nullptr;
    bool m_bDragging = false;
    std::unique_ptr<TiXmlDocument> m_pDocument;
    TiXmlElement *m_pMapsElement = nullptr;
};
