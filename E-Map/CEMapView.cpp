/*
 * Shows one map at a time out of a table of scenes keyed by map id, and keeps the current scene,
 * its picture pointer, the centre point and the overview navigator in step. initView fills the
 * table from the map elements, setMapScene loads one element, and showScene makes a loaded scene
 * current. Zoom has a single path: the buttons and the wheel move the slider, whose signal runs
 * on_zoomChanged. Scenes are deleted through releaseScene, which first takes a shown scene out of
 * the view. Alarms enter at on_emapAlarm, which finds the camera, may switch maps, and may open a
 * preview frame from a table guarded by a mutex.
 */
#include "CEMapView.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QMutexLocker>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <memory>
#include <tinyxml.h>

#include "CEditMapSources.h"
#include "CMapLabelItem.h"
#include "CMapPreviewFrame.h"
#include "CMapScene.h"
#include "CThumbnail.h"
#include "MapFile.h"
#include "MapPictures.h"
#include "widgets/FancyMessageBox.h"
#include "ui_ContralPanel.h"
#include "widgets/WindowPlacement.h"

namespace {

// In scene units, because the pan slots add it to a scene point: the same press moves further on
// screen when zoomed in.
constexpr int kPanStep = 50;
// One slider step multiplies the scale by this, counted from kUnitZoom where the picture is drawn
// one to one. Slider 52 draws it at 1.125 * 1.125, about 1.27 times its size, and slider 48 at
// about 0.79.
constexpr double kZoomBase = 1.125;
constexpr double kUnitZoom = 50.0;
constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 100;
constexpr int kAddMapAction = 0;
const char kIdFormat[] = "id";

// Vendors whose cameras open a live preview on an alarm.
bool previewVendor(int vendor)
{
    return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10;
}

// Gives null both for no widget and for a widget that is not a label, so on_emapAlarm needs one
// test for "nothing here can blink".
CMapLabelItem *labelOf(QGraphicsWidget *widget)
{
    return widget ? qobject_cast<CMapLabelItem *>(widget) : nullptr;
}

} // namespace

CEMapView::CEMapView(bool edit, QWidget *parent)
    : QGraphicsView(parent)
    , m_bEdit(edit)
{
    initBases();
}

CEMapView::CEMapView(QWidget *parent)
    : QGraphicsView(parent)
    , m_bEdit(true)
{
    initBases();
}

// Opens a lone picture with no map file behind it. Its scene is stored under an empty id, so
// currentMapId is empty although a map is shown, and leaving edit mode has no document to save.
CEMapView::CEMapView(QString picture, QWidget *parent)
    : QGraphicsView(parent)
    , m_bEdit(true)
{
    initBases();
    newMapScene(QString(), picture);
}

CEMapView::~CEMapView()
{
    // Preview frames are top-level windows of their own.
    onRightALLClose();
    // Scenes go before the navigator that their signals reach.
    for (CMapScene *scene : qAsConst(m_scenes))
        releaseScene(scene);
    // releaseScene does not touch the table, so the loop can walk it without it changing; the
    // pointers to the deleted scenes are dropped here in one go.
    m_scenes.clear();
}

// Runs first in each constructor. Panning, resizing and showNoScene use the navigator directly, so
// it has to exist before a scene is loaded or the widget is sized.
void CEMapView::initBases()
{
    registerMapPictures();
    m_pEditButton = new QToolButton(this);
    m_pEditButton->setObjectName(QStringLiteral("CommonToolButton"));
    // 180 wide, or as wide as the skin's padding and font need for either text.
    int width = 180;
    // The order of the two texts matters: the last one stays on the button, and it must fit the
    // unchecked state set below.
    for (const QString &text : {tr("Cancel the editor"), tr("Enter the edit mode")}) {
        m_pEditButton->setText(text);
        width = qMax(width, m_pEditButton->sizeHint().width());
    }
    m_pEditButton->setFixedSize(width, 25);
    m_pEditButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pEditButton->setCheckable(true);
    m_pEditButton->setChecked(false);
    // Uses clicked, which setChecked does not emit, so setEditble can correct the button's state
    // without calling itself again.
    connect(m_pEditButton, &QToolButton::clicked, this, &CEMapView::onEdit);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 0, 30);
    layout->addWidget(m_pEditButton, 0, Qt::AlignLeft | Qt::AlignBottom);

    setMouseTracking(true);
    // The base class scrolls during a drag without telling this class; mouseReleaseEvent carries
    // the movement over to m_center.
    setDragMode(QGraphicsView::ScrollHandDrag);
    setAcceptDrops(true);
    verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    setObjectName(QStringLiteral("CEMapView"));

    m_pPanel = new QWidget(this);
    m_pUi.reset(new Ui::ContralPanel);
    m_pUi->setupUi(m_pPanel);
    m_pPanel->move(10, 10);
    m_pPanel->setObjectName(QStringLiteral("ContralPanel"));

    m_pThumbnail = new CThumbnail(this);
    m_dZoom = kUnitZoom;
    // Range and value come before the connection, so building the view applies no zoom.
    m_pUi->slider->setRange(kMinZoom, kMaxZoom);
    // The same number as m_dZoom, so slider and stored zoom start equal. The slider also clamps
    // later requests to its range, which is why the zoom buttons need no check at 1 or 100.
    m_pUi->slider->setValue(int(kUnitZoom));

    connect(m_pUi->up, &QToolButton::clicked, this, &CEMapView::on_moveCenterUp);
    connect(m_pUi->right, &QToolButton::clicked, this, &CEMapView::on_moveCenterRight);
    connect(m_pUi->down, &QToolButton::clicked, this, &CEMapView::on_moveCenterDown);
    connect(m_pUi->left, &QToolButton::clicked, this, &CEMapView::on_moveCenterLeft);
    connect(m_pUi->larger, &QToolButton::clicked, this, &CEMapView::on_zoomLarger);
    connect(m_pUi->smaller, &QToolButton::clicked, this, &CEMapView::on_zoomSmaller);
    connect(m_pUi->slider, &QSlider::valueChanged, this, &CEMapView::on_zoomChanged);
    connect(m_pThumbnail, &CThumbnail::translateto, this, &CEMapView::translateto);
}

// Empty when nothing is shown, but also for a scene whose own id is empty. Code that must tell the
// two apart tests currentScene() instead.
QString CEMapView::currentMapId() const
{
    return m_pCurrentScene ? m_pCurrentScene->id() : QString();
}

// ---------------------------------------------------------------- panning and zoom

void CEMapView::centerOn(QPoint pos)
{
    // Moves the view and the navigator but leaves m_center alone. A caller that wants the point to
    // survive the next resize or pan step sets m_center first, as the pan slots do.
    QGraphicsView::centerOn(pos);
    m_pThumbnail->translate(pos);
}

void CEMapView::centerOn(double x, double y)
{
    QGraphicsView::centerOn(x, y);
    m_pThumbnail->translate(int(x), int(y));
}

// The pan buttons push the picture, not the viewpoint. Scene y grows downwards, so "up" raises the
// centre's y: from (400, 300) to (400, 350), and the picture slides up by 50. "Right" lowers x for
// the same reason.
void CEMapView::on_moveCenterUp()
{
    m_center.ry() += kPanStep;
    centerOn(m_center);
}

void CEMapView::on_moveCenterDown()
{
    m_center.ry() -= kPanStep;
    centerOn(m_center);
}

void CEMapView::on_moveCenterRight()
{
    m_center.rx() -= kPanStep;
    centerOn(m_center);
}

void CEMapView::on_moveCenterLeft()
{
    m_center.rx() += kPanStep;
    centerOn(m_center);
}

// Answers the navigator's signal. The point is stored in m_center before centring, so pan buttons
// and resizing continue from where the navigator led.
void CEMapView::translateto(QPoint pos)
{
    m_center = pos;
    centerOn(m_center);
}

// Width of the picture as drawn, divided by the width of this widget. A picture 1600 wide in a
// view 800 wide gives 2.0 at zoom 50 and 2.25 at zoom 51. It reads the current picture, so callers
// check that there is one first.
double CEMapView::zoomRatio() const
{
    return m_pCurrentPixmap->width() * std::pow(kZoomBase, m_dZoom - kUnitZoom) / width();
}

void CEMapView::on_zoomChanged(int val)
{
    // Without a picture the slider may move while m_dZoom stays. The next change made with a
    // picture then applies the whole difference, because the factor is taken from m_dZoom and not
    // from the slider's previous value.
    if (double(val) == m_dZoom || val < kMinZoom || val > kMaxZoom || !m_pCurrentPixmap)
        return;
    // scale() multiplies the transform already in place, so the factor covers just the step from
    // the old zoom: 50 to 53 gives 1.125 cubed, about 1.42, and going back gives its inverse.
    // m_dZoom has to be replaced after this line and before zoomRatio reads it.
    const double factor = std::pow(kZoomBase, val - m_dZoom);
    scale(factor, factor);
    m_dZoom = val;
    m_pThumbnail->scaled(zoomRatio());
    m_pThumbnail->translate(m_center);
    emit zoomChanged(int(m_dZoom));
}

void CEMapView::on_zoomLarger()
{
    // Changes the slider and nothing else; its valueChanged signal does the zooming. At 100 the
    // slider clamps the value, emits nothing, and the zoom stays.
    m_pUi->slider->setValue(int(m_dZoom + 1));
}

void CEMapView::on_zoomSmaller()
{
    m_pUi->slider->setValue(int(m_dZoom - 1));
}

void CEMapView::wheelEvent(QWheelEvent *event)
{
    // One notch of 120 is one step; rolling away from the user zooms out. The view never scrolls.
    const int delta = event->angleDelta().y();
    // Integer arithmetic: 120 / 8 / 15 is 1, and -240 gives -2, which takes zoom 50 to 52. A delta
    // smaller than 120 either way comes out as 0 and asks for the present zoom.
    m_pUi->slider->setValue(int(m_dZoom - delta / 8 / 15));
    event->accept();
}

void CEMapView::resizeEvent(QResizeEvent *event)
{
    // The base class settles the scroll bars and the viewport first, since the viewport's size is
    // read below to place the navigator in the corner.
    QGraphicsView::resizeEvent(event);
    m_pThumbnail->sethwscale(double(height()) / width());
    // Inside the scroll bars, where the navigator places itself when it opens.
    const QSize room = viewport()->size();
    m_pThumbnail->move(room.width() - m_pThumbnail->width(), room.height() - m_pThumbnail->height());
    // Resizing shifts what lies in the middle, so the kept centre is applied again. The base
    // method is called because the navigator gets its update below, where a picture is known to
    // exist.
    QGraphicsView::centerOn(m_center);
    if (m_pCurrentPixmap && !m_pCurrentPixmap->isNull()) {
        // The ratio depends on the width of the view, so it is out of date after a resize even
        // though the zoom did not change.
        m_pThumbnail->scaled(zoomRatio());
        m_pThumbnail->translate(m_center);
    }
}

// ---------------------------------------------------------------- mouse and menu

void CEMapView::mousePressEvent(QMouseEvent *event)
{
    // Kept in view coordinates for mouseReleaseEvent, which works out the drag from it, and for
    // onMouseDoubleEvent.
    m_pressPoint = event->pos();
    QGraphicsView::mousePressEvent(event);
}

void CEMapView::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class ends its hand drag before the centre is brought up to date. A press at (200,
    // 100) released at (150, 100) pulled the picture left, so the centre's x grows by 50.
    QGraphicsView::mouseReleaseEvent(event);
    m_center += m_pressPoint - event->pos();
    m_pThumbnail->translate(m_center);
    // The menu is offered on top-level maps, which keeps nesting one level deep; the page likewise
    // takes nothing but a top-level map as a parent.
    if (event->button() == Qt::RightButton && m_pCurrentScene && !m_pCurrentScene->isSubScene()) {
        // Stored as a view point. onMapAdded turns it into a scene point when the dialog reports a
        // new map.
        m_menuPoint = event->pos();
        onShowMapRightMenu();
    }
}

// exec blocks until the menu closes and the triggered signal arrives before it returns, so the
// menu can live on the stack.
void CEMapView::onShowMapRightMenu()
{
    QMenu menu(this);
    QAction *add = menu.addAction(tr("Add Map"));
    add->setData(kAddMapAction);
    connect(&menu, &QMenu::triggered, this, &CEMapView::onMenuTriggered);
    menu.exec(QCursor::pos());
}

void CEMapView::onMenuTriggered(QAction *pAction)
{
    // kAddMapAction is 0, and an action without data also reads as 0. An action added to this menu
    // later needs its own nonzero data, or it would open the add dialog too.
    if (pAction && pAction->data().toInt() == kAddMapAction)
        onAddMap();
}

// The picture is chosen before the dialog is built, and an empty choice ends here. The dialog's
// addMap signal reaches onMapAdded while exec is still running.
void CEMapView::onAddMap()
{
    const QString file = CEditMapSources::choosePicture(this);
    if (file.isEmpty())
        return;
    CEditMapSources dialog;
    connect(&dialog, &CEditMapSources::addMap, this, &CEMapView::onMapAdded);
    dialog.setFile(file);
    dialog.exec();
}

void CEMapView::onMapAdded(QString picturePath, QString mapName)
{
    // The view creates nothing itself. It passes the parent map's id and the scene point on, and
    // the receiver makes the element, copies the picture and calls setMapScene back.
    if (m_pCurrentScene)
        emit addMap(m_pCurrentScene->id(), picturePath, mapName, mapToScene(m_menuPoint).toPoint());
}

void CEMapView::onItemDeviceInfo(QString, QPoint) {}

void CEMapView::onMouseDoubleEvent(QString, QPoint)
{
    if (!m_bEdit)
        m_menuPoint = m_pressPoint;
}

// ---------------------------------------------------------------- scenes

void CEMapView::initView(TiXmlElement *maps)
{
    // Passing false leaves the XML untouched: the old elements go away with their document. The
    // new elements are already linked and none is to be shown yet, hence the two false arguments
    // below; the caller picks the map afterwards.
    clearScene(false);
    m_pMapsElement = maps;
    for (TiXmlElement *map = maps ? maps->FirstChildElement(MapFile::kMap) : nullptr; map;
         map = map->NextSiblingElement(MapFile::kMap))
        setMapScene(map, false, false);
}

// Loads one map element into its scene, reusing the scene already stored under that id. Returns -1
// for an element without an id, and 0 otherwise, a null element included.
int CEMapView::setMapScene(TiXmlElement *nodeInfo, bool bNew, bool bset)
{
    if (!nodeInfo)
        return 0;
    const TiXmlNode *parent = nodeInfo->Parent();
    // The tag of the parent element decides: a map directly under another map is nested, one under
    // the list of maps is not.
    const bool nested = parent && parent->ToElement() && parent->ValueStr() == MapFile::kMap;
    if (!MapFile::hasId(nodeInfo))
        return -1;
    const QString id = MapFile::attribute(nodeInfo, MapFile::kId);
    CMapScene *scene = m_scenes.value(id);
    const bool created = !scene;
    if (created)
        scene = new CMapScene(this, m_bEdit, nested);
    scene->setId(id);
    QPixmap *picture = scene->setMapPicture(MapFile::attribute(nodeInfo, MapFile::kImage));
    // Nested maps met here load their own scenes; the picture stays this map's.
    scene->initScene(nodeInfo);
    m_pCurrentPixmap = picture;
    if (bset) {
        setScene(scene);
        m_pCurrentScene = scene;
    }
    // Done after initScene, which can come back into this method for nested maps and store their
    // scenes first.
    m_scenes.insert(id, scene);
    if (m_pCurrentPixmap) {
        m_center = QPoint(m_pCurrentPixmap->width() / 2, m_pCurrentPixmap->height() / 2);
        centerOn(m_center);
        if (bset) {
            m_pThumbnail->setPixmap(*m_pCurrentPixmap);
            if (m_pCurrentScene) {
                QMap<QString, QGraphicsWidget *> items = m_pCurrentScene->getItems();
                m_pThumbnail->setItems(items);
            }
        }
    }
    // LinkEndChild hands the element to the document. An element that is already in the tree must
    // come with bNew false, or it would be linked twice; the default is true.
    if (bNew && m_pMapsElement)
        m_pMapsElement->LinkEndChild(nodeInfo);
    // Connected last, so a change signalled while the scene is being filled does not reach
    // mapChanged and write the file. A reused scene keeps its connections; connecting again would
    // deliver each signal twice.
    if (created)
        connectScene(scene, true);
    return 0;
}

void CEMapView::setMapScene(QString id)
{
    // Asking for the map already shown does nothing, so selecting a camera on it in the tree
    // neither ends edit mode nor closes previews. An unknown id, such as a camera's, is ignored as
    // well.
    CMapScene *scene = m_scenes.value(id);
    if (!scene || scene == m_pCurrentScene)
        return;
    onRightALLClose();
    // setEditble works on the current scene and saves its document, so it has to run before
    // showScene swaps that scene for the new one.
    setEditble(false);
    showScene(scene, QPointF());
}

// Unlike setMapScene with an id, this leaves the previews open and edit mode as it is. Alarms and
// the page's reload use it for that reason.
bool CEMapView::switchMapScene(CMapScene *scene, QPointF center)
{
    if (!scene)
        return false;
    showScene(scene, center);
    return true;
}

bool CEMapView::switchMapScene(QString ID, QPointF center)
{
    return switchMapScene(m_scenes.value(ID), center);
}

void CEMapView::showScene(CMapScene *scene, QPointF center)
{
    setScene(scene);
    m_pCurrentScene = scene;
    QPixmap *picture = scene->getMapPicture();
    // An empty picture is stored as null, so the zoom code has a single test for "nothing to
    // scale".
    m_pCurrentPixmap = picture->isNull() ? nullptr : picture;
    // QPointF counts (0, 0) as null, so a centre exactly at the origin also means the middle of
    // the picture. With neither centre nor picture, the previous m_center stays.
    if (!center.isNull())
        m_center = center.toPoint();
    else if (m_pCurrentPixmap)
        m_center = QPoint(m_pCurrentPixmap->width() / 2, m_pCurrentPixmap->height() / 2);
    centerOn(m_center);
    QPixmap shown = m_pCurrentPixmap ? *m_pCurrentPixmap : QPixmap();
    m_pThumbnail->setPixmap(shown);
    QMap<QString, QGraphicsWidget *> items = scene->getItems();
    m_pThumbnail->setItems(items);
}

// The picture pointer comes from the scene, so both are cleared together before a scene is
// deleted. The centre and the zoom are left as they were.
void CEMapView::showNoScene()
{
    setScene(nullptr);
    m_pCurrentScene = nullptr;
    m_pCurrentPixmap = nullptr;
    QPixmap none;
    m_pThumbnail->setPixmap(none);
}

// Makes a scene from a picture alone, with no map element. If the picture does not load, the scene
// is deleted before it reaches the view or the table, and the result is -1.
int CEMapView::newMapScene(QString id, QString picture)
{
    auto *scene = new CMapScene(this, true, false);
    scene->setId(id);
    QPixmap *loaded = scene->setMapPicture(picture);
    if (!loaded) {
        delete scene;
        return -1;
    }
    setScene(scene);
    m_pCurrentScene = scene;
    m_pCurrentPixmap = loaded;
    m_scenes.insert(id, scene);
    m_center = QPoint(loaded->width() / 2, loaded->height() / 2);
    centerOn(m_center);
    connectScene(scene, false);
    return 0;
}

// Most signals are forwarded as the view's own; each comes with an id and with an item pointer, so
// qOverload names the variant. The last three connections are made for scenes loaded from the map
// file.
void CEMapView::connectScene(CMapScene *scene, bool all)
{
    connect(scene, qOverload<QString>(&CMapScene::itemClicked), this, qOverload<QString>(&CEMapView::itemClicked));
    connect(scene, qOverload<void *>(&CMapScene::itemClicked), this, qOverload<void *>(&CEMapView::itemClicked));
    connect(scene, qOverload<QString>(&CMapScene::itemRClicked), this, qOverload<QString>(&CEMapView::itemRClicked));
    connect(scene, qOverload<void *>(&CMapScene::itemRClicked), this, qOverload<void *>(&CEMapView::itemRClicked));
    connect(scene, qOverload<QString>(&CMapScene::itemDoubleClicked), this,
            qOverload<QString>(&CEMapView::itemDoubleClicked));
    connect(scene, qOverload<void *>(&CMapScene::itemDoubleClicked), this,
            qOverload<void *>(&CEMapView::itemDoubleClicked));
    connect(scene, &CMapScene::itemChanged, this, &CEMapView::mapChanged);
    // Removal goes through a slot because a nested map's scene must leave the table before
    // listeners hear of it.
    connect(scene, &CMapScene::itemRemove, this, &CEMapView::onSceneItemRemove);
    if (!all)
        return;
    connect(scene, &CMapScene::itemDeviceInfo, this, &CEMapView::onItemDeviceInfo);
    connect(scene, &CMapScene::emitMouseDoubleEvent, this, &CEMapView::onMouseDoubleEvent);
    connect(scene, &CMapScene::updateItems, m_pThumbnail, &CThumbnail::updateItems);
}

// Detaches the scene from the view first, so the view keeps no pointer to a deleted scene or its
// picture. The caller takes the table entry out.
void CEMapView::releaseScene(CMapScene *scene)
{
    if (scene == m_pCurrentScene)
        showNoScene();
    delete scene;
}

void CEMapView::clearScene(bool xml)
{
    // Takes the first entry until none is left, and erases it before its scene is deleted, so a
    // lookup made meanwhile cannot return a dying scene.
    while (!m_scenes.isEmpty()) {
        CMapScene *scene = m_scenes.first();
        if (xml)
            scene->clearXml();
        m_scenes.erase(m_scenes.begin());
        releaseScene(scene);
    }
    showNoScene();
}

// Removes a map together with its nested maps, the nested ones first, while the parent can still
// list them. A listed id without a scene is skipped.
void CEMapView::removeScene(QString id)
{
    CMapScene *scene = m_scenes.value(id);
    if (!scene)
        return;
    for (const QString &subId : scene->getSubScenes()) {
        CMapScene *sub = m_scenes.value(subId);
        if (!sub)
            continue;
        // The order matters: the page answers itemRemove by saving the file, so the elements must
        // be gone by then. The scene itself is deleted last.
        sub->clearXml();
        m_scenes.remove(subId);
        emit itemRemove(subId);
        releaseScene(sub);
    }
    if (scene == m_pCurrentScene)
        showNoScene();
    scene->clearXml();
    m_scenes.remove(id);
    emit itemRemove(id);
    releaseScene(scene);
}

void CEMapView::onSceneItemRemove(QString id)
{
    // The hot spot of a nested map went, and with it that map's elements and picture.
    if (CMapScene *scene = m_scenes.take(id))
        releaseScene(scene);
    emit itemRemove(id);
}

void CEMapView::removeItem(QString id)
{
    // A removal may take a nested map's scene out of the table while this runs.
    const QList<CMapScene *> scenes = m_scenes.values();
    for (CMapScene *scene : scenes) {
        // Compares pointers against the live table: removing the id from one scene can delete
        // another that is still in the copied list, and calling that one would use freed memory.
        if (m_scenes.values().contains(scene))
            scene->removeItem(id);
    }
}

void CEMapView::updateItem(QString id, QString name)
{
    for (CMapScene *scene : qAsConst(m_scenes))
        scene->updateItem(id, name);
}

// On true the element belongs to the document; on false it stays with the caller, which must free
// it. mapChanged goes out before the return, so the page has saved by the time dropEvent emits
// addItem.
bool CEMapView::newMapitem(TiXmlElement *element, int x, int y)
{
    if (!MapFile::hasId(element))
        return false;
    const QString id = MapFile::attribute(element, MapFile::kId);
    // A map cannot be placed inside a map that already contains it.
    if (CMapScene *mapScene = m_scenes.value(id);
        mapScene && m_pCurrentScene && mapScene->item(m_pCurrentScene->id()))
        return false;
    if (!m_pCurrentScene)
        return false;
    const bool placed = m_pCurrentScene->setMapitem(element, x, y);
    if (placed)
        emit mapChanged();
    return placed;
}

// ---------------------------------------------------------------- drops and edit mode

void CEMapView::dropEvent(QDropEvent *event)
{
    if (!m_bEdit) {
        FancyMessageBox::showMessage(tr("Not edit mode are not allowed to drag and drop the device"));
        event->ignore();
        return;
    }
    const QMimeData *data = event->mimeData();
    if (!data)
        return;
    // The drop point is in view coordinates; item positions are kept in scene coordinates, so the
    // present scroll and zoom are taken out here.
    const QPoint pos = mapToScene(event->pos()).toPoint();
    if (!data->hasFormat(kIdFormat))
        return;
    const QString id = QString::fromLocal8Bit(data->data(kIdFormat));
    // The payload class offers the format even when it carries no camera.
    if (id.isEmpty())
        return;
    // Each loaded map is searched, not just the shown one, so a channel is refused when it already
    // sits on a map out of sight.
    for (CMapScene *scene : qAsConst(m_scenes)) {
        if (scene->item(id)) {
            FancyMessageBox::showMessage(tr("Channel has been placed!"));
            event->ignore();
            return;
        }
    }
    std::unique_ptr<TiXmlElement> camera = MapFile::newCamera(id);
    if (newMapitem(camera.get(), pos)) {
        camera.release(); // now the document's
        emit addItem(currentMapId(), id, pos);
    }
    // Tells the drag source that nothing was moved, so the channel stays in its tree, although the
    // drop itself is accepted.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

void CEMapView::setEditble(bool edit)
{
    // A checkable button flips itself before clicked is sent, so with no map to edit it is set
    // back by hand. m_bEdit stays unchanged on this path.
    if (!m_pCurrentScene) {
        m_pEditButton->setChecked(false);
        m_pEditButton->setText(tr("Enter the edit mode"));
        return;
    }
    m_bEdit = edit;
    if (edit) {
        m_pEditButton->setText(tr("Cancel the editor"));
        m_pEditButton->setChecked(true);
    } else {
        m_pEditButton->setText(tr("Enter the edit mode"));
        m_pEditButton->setChecked(false);
        // Leaving edit mode is when the map's changes go to its file.
        if (m_pMapsElement)
            MapFile::saveOrNotify(m_pMapsElement->GetDocument());
    }
    m_pCurrentScene->setEditble(edit);
}

// ---------------------------------------------------------------- alarms and previews

void CEMapView::countAlarm(CMapScene *scene, int step)
{
    // Never goes below zero: an end whose start was not counted leaves 0, where -1 would swallow
    // the next start. on_emapAlarm uses this count to decide whether the shown map may be left.
    if (scene)
        scene->setAlarmCount(qMax(0, scene->alarmCount() + step));
}

// Returns -1 for a start whose camera was not found or cannot blink, and 0 for everything else,
// including alarms ignored in edit mode. Say map A is shown with no alarm and a camera on B
// starts: B is shown and counts 1. A start on A then returns -1, until the end on B brings its
// count back to 0.
int CEMapView::on_emapAlarm(QString sId, int nType, int Status, int nVendorType, bool bShowView)
{
    if (sId.isNull() || m_bEdit)
        return 0;
    if (nType == -1) {
        AllAlarmMiss(sId);
        return 0;
    }
    const bool started = Status == 1;
    CMapScene *owner = m_pCurrentScene;
    QGraphicsWidget *item = m_pCurrentScene ? m_pCurrentScene->item(sId) : nullptr;
    // While the shown map counts an alarm, other maps are neither searched nor shown.
    if (!item && (!m_pCurrentScene || m_pCurrentScene->alarmCount() < 1)) {
        for (CMapScene *scene : qAsConst(m_scenes)) {
            if (QGraphicsWidget *found = scene->item(sId)) {
                item = found;
                owner = scene;
                // After this switch the current scene is the owner too, so the start below is
                // counted on the map that holds the camera. An end searches the same way but
                // leaves the shown map alone.
                if (started)
                    switchMapScene(scene, found->pos());
                break;
            }
        }
    }
    CMapLabelItem *label = labelOf(item);
    if (!label)
        return started ? -1 : 0;
    if (started) {
        label->start();
        if (m_pCurrentScene) {
            countAlarm(m_pCurrentScene, 1);
            centerOn(label->pos().toPoint());
        }
        // The blinking does not depend on these conditions; they decide just about the preview
        // frame.
        if (isVisible() && bShowView && previewVendor(nVendorType))
            onItemDeviceAlarmInfoStatus(sId, true);
        return 0;
    }
    label->stop();
    // The end lowers the count of the map its start raised, shown or not.
    countAlarm(owner, -1);
    return 0;
}

// Takes the mutex itself, and a plain QMutex cannot be locked twice by one thread, so it must not
// be called with m_previewMutex held.
CMapPreviewFrame *CEMapView::findPreviewWnd(QString strID) const
{
    QMutexLocker lock(&m_previewMutex);
    for (CMapPreviewFrame *frame : m_previews) {
        if (frame->getStrID() == strID)
            return frame;
    }
    return nullptr;
}

QMap<int, CMapPreviewFrame *> CEMapView::previews() const
{
    QMutexLocker lock(&m_previewMutex);
    return m_previews;
}

// Lowest free number from 0 to 15. It answers 0 as well when all sixteen are taken, so the caller
// has to empty place 0 before using it.
int CEMapView::getUnuseWndID() const
{
    QMutexLocker lock(&m_previewMutex);
    for (int n = 0; n < kMaxPreviews; ++n) {
        if (!m_previews.contains(n))
            return n;
    }
    return 0;
}

// Gives a camera one frame. A visible frame that reports its status is left alone, a hidden one is
// replaced under the same number, and one without that status is reused and given its device
// again. A camera without a frame gets a new number.
void CEMapView::onItemDeviceAlarmInfoStatus(QString strID, bool)
{
    long device = 0;
    int channel = 0;
    MapFile::parseCameraId(strID, &device, &channel);
    int number = 0;
    CMapPreviewFrame *frame = findPreviewWnd(strID);
    if (frame) {
        // Window ids are treated as counting from one and table keys from zero: window 5 sits
        // under key 4.
        number = frame->getWndID() - 1;
        if (frame->windowStatusDisapley()) {
            if (frame->isVisible())
                return;
            // Deletes the old frame, so the local pointer is invalid until the next line replaces
            // it. The mutex is taken after this call, which locks it itself.
            onPreviewClose(strID);
            frame = new CMapPreviewFrame(nullptr, number, 0, strID);
            QMutexLocker lock(&m_previewMutex);
            m_previews.insert(number, frame);
        }
    } else {
        number = getUnuseWndID();
        // Number 0 means either "free" or "all full". Closing it covers both: with nothing there
        // the delete gets a null pointer and does nothing.
        if (number == 0)
            onPreviewClose(0);
        frame = new CMapPreviewFrame(nullptr, number, 0, strID);
        QMutexLocker lock(&m_previewMutex);
        m_previews.insert(number, frame);
    }
    // Four frames a column from the main window's corner, none off the screen.
    const QPoint place = tarvik::besideMainWindow(QPoint((number / 4) * kPreviewWidth, (number % 4) * kPreviewHeight),
                                                  QSize(kPreviewWidth, kPreviewHeight));
    frame->gainDeviceInfo(device, place, number, channel);
    frame->show();
}

void CEMapView::onPreviewClose(int nWndID)
{
    // take() removes the entry and gives null for an unknown number, so closing a frame twice has
    // no effect.
    QMutexLocker lock(&m_previewMutex);
    delete m_previews.take(nWndID);
}

void CEMapView::onPreviewClose(QString strID)
{
    QMutexLocker lock(&m_previewMutex);
    // erase returns the next entry, so the iterator advances by itself in that branch; another
    // step would skip an entry.
    for (auto it = m_previews.begin(); it != m_previews.end();) {
        if (it.value()->getStrID() == strID) {
            delete it.value();
            it = m_previews.erase(it);
        } else {
            ++it;
        }
    }
}

void CEMapView::onRightALLClose()
{
    QMutexLocker lock(&m_previewMutex);
    qDeleteAll(m_previews);
    m_previews.clear();
}
