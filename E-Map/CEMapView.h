/*
 * Joins the scenes, the navigator and the preview frames in one widget that owns the scenes but
 * borrows the map elements. A caller loads with initView and then picks a map with setMapScene or
 * switchMapScene. Scenes reach back through CMapSceneHost, whose setMapScene this class overrides,
 * when a map holds nested maps. Edits leave as signals, and the receiver keeps the tree and the
 * file up to date. The document must stay alive until initView is called again or the view is
 * destroyed.
 */
#pragma once
// The right-hand side of the map page: one scene per map of the user's map file, one shown at a
// time, with the pan and zoom panel, the overview navigator and the edit-mode button. In edit
// mode channels dropped from the page's tree become cameras; a right click on a top-level map
// places a nested map. Alarms blink cameras and open live preview frames above everything.
// User-interface thread only.
#include <QGraphicsView>
#include <QMap>
#include <QMutex>
#include <QPoint>
#include <QScopedPointer>

#include "CMapSceneHost.h"

namespace Ui {
class ContralPanel;
}
class CMapPreviewFrame;
class CMapScene;
class CThumbnail;
class QAction;
class QToolButton;
class TiXmlElement;

class CEMapView : public QGraphicsView, public CMapSceneHost
{
    Q_OBJECT
public:
    // Frame numbers run from 0 to 15; a seventeenth camera takes over number 0.
    static constexpr int kMaxPreviews = 16;
    // Frame n is offset by n / 4 widths and n % 4 heights: frame 5 sits at (320, 210) and frame 15
    // at (960, 630).
    static constexpr int kPreviewWidth = 320;
    static constexpr int kPreviewHeight = 210;

    explicit CEMapView(bool edit, QWidget *parent = nullptr);
    explicit CEMapView(QWidget *parent = nullptr);
    explicit CEMapView(QString picture, QWidget *parent = nullptr);
    ~CEMapView() override;

    void initView(TiXmlElement *maps);
    int setMapScene(TiXmlElement *nodeInfo, bool bNew = true, bool bset = true) override;
    bool switchMapScene(CMapScene *scene, QPointF center);
    bool switchMapScene(QString ID, QPointF center);
    int newMapScene(QString id, QString picture);
    void clearScene(bool xml);
    void removeScene(QString id);
    void removeItem(QString id);
    void updateItem(QString id, QString name);
    bool newMapitem(TiXmlElement *element, int x, int y);
    bool newMapitem(TiXmlElement *element, QPoint pos) { return newMapitem(element, pos.x(), pos.y()); }
    void centerOn(QPoint pos);
    void centerOn(double x, double y);
    void setEditble(bool edit);

    CMapPreviewFrame *findPreviewWnd(QString strID) const;

    // What the page and the tests read.
    CMapScene *currentScene() const { return m_pCurrentScene; }
    QString currentMapId() const;
    // The scene point the view returns to after a resize. centerOn by itself does not change it.
    QPoint keptCenter() const { return m_center; }
    double zoom() const { return m_dZoom; }
    bool isEditing() const { return m_bEdit; }
    const QMap<QString, CMapScene *> &scenes() const { return m_scenes; }
    CMapScene *mapScene(const QString &id) const { return m_scenes.value(id); }
    QMap<int, CMapPreviewFrame *> previews() const;
    QToolButton *editButton() const { return m_pEditButton; }
    QWidget *panel() const { return m_pPanel; }
    CThumbnail *thumbnail() const { return m_pThumbnail; }
    const QPixmap *currentPicture() const { return m_pCurrentPixmap; }
    TiXmlElement *mapsElement() const { return m_pMapsElement; }

public slots:
    void setMapScene(QString id);
    void onEdit(bool edit) { setEditble(edit); }

    void on_moveCenterUp();
    void on_moveCenterRight();
    void on_moveCenterDown();
    void on_moveCenterLeft();
    void on_zoomLarger();
    void on_zoomSmaller();
    void on_zoomChanged(int val);
    void translateto(QPoint pos);

    void onAddMap();
    void onMenuTriggered(QAction *pAction);
    void onMapAdded(QString picturePath, QString mapName);

    void onItemDeviceInfo(QString strID, QPoint point);
    void onMouseDoubleEvent(QString strID, QPoint point);
    void onSetMapAlarmInfo(bool, int) {}

    int on_emapAlarm(QString sId, int nType, int Status, int nVendorType = 0, bool bShowView = false);
    void AllAlarmMiss(QString) {}
    void onItemDeviceAlarmInfoStatus(QString strID, bool);
    void onPreviewClose(int nWndID = 0);
    void onPreviewClose(QString strID);
    void onRightALLClose();
    int getUnuseWndID() const;

signals:
    void mapChanged();
    void zoomChanged(int zoom);
    void itemClicked(QString index);
    void itemClicked(void *item);
    void itemRClicked(QString index);
    void itemRClicked(void *item);
    void itemDoubleClicked(QString index);
    void itemDoubleClicked(void *item);
    void itemRemove(QString);
    // A request rather than a report: no map exists yet when it is sent. The position is in scene
    // coordinates of the map named by mapId.
    void addMap(const QString &mapId, const QString &picture, const QString name, QPoint pos);
    // Sent after the camera has been placed and belongs to the document.
    void addItem(const QString &mapId, const QString &itemId, QPoint pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    void onSceneItemRemove(QString id);

private:
    void initBases();
    void onShowMapRightMenu();
    void connectScene(CMapScene *scene, bool all);
    // Shows a scene and centres on a point of it (the picture's middle for a null point).
    void showScene(CMapScene *scene, QPointF center);
    void showNoScene();
    void releaseScene(CMapScene *scene);
    double zoomRatio() const;
    void countAlarm(CMapScene *scene, int step);

    // The panel type is merely declared here, so the constructors and the destructor must be
    // defined where its full definition is included.
    QScopedPointer<Ui::ContralPanel> m_pUi;
    // The slider's value, not a scale factor; the scale is 1.125 to the power of (m_dZoom - 50).
    double m_dZoom = 50.0;
    // Keyed by frame number, 0 to 15. The view owns the frames and reaches the table under
    // m_previewMutex.
    QMap<int, CMapPreviewFrame *> m_previews;
    // Mutable so that the const lookups can lock it.
    mutable QMutex m_previewMutex;
    // Owns the scenes, nested maps included, each under its map id.
    QMap<QString, CMapScene *> m_scenes;
    // Borrowed from a scene; null when there is no picture to scale.
    QPixmap *m_pCurrentPixmap = nullptr;
    QWidget *m_pPanel = nullptr;
    CThumbnail *m_pThumbnail = nullptr;
    // Borrowed from the caller's document; null when no map file is loaded.
    TiXmlElement *m_pMapsElement = nullptr;
    QPoint m_pressPoint;
    bool m_bEdit = false;
    QToolButton *m_pEditButton = nullptr;
    CMapScene *m_pCurrentScene = nullptr;
    // In scene coordinates, unlike m_pressPoint and m_menuPoint, which are view points.
    QPoint m_center;
    QPoint m_menuPoint;
};
