// The scene of one map: items built from its element, cameras placed and refused, hot spots
// removed with their nested map and picture, edit mode, drags, and the picture's margin.
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "E-Map/CMapImageItem.h"
#include "E-Map/CMapLabelItem.h"
#include "E-Map/CMapScene.h"
#include "E-Map/CMapSceneHost.h"
#include "MapFixture.h"
#include "core/CStyleManager.h"
#include "widgets/FancyMessageBox.h"

using namespace maptest;

namespace {

// Stands in for the map view: records the nested maps a scene asks about.
class RecordingHost : public QObject, public CMapSceneHost
{
public:
    // Called by the scene for a nested map. Each call becomes one string of the element's id and
    // the two flags, a bool printing as 0 or 1, so a request for map 2 with both flags off reads
    // "2 0 0".
    int setMapScene(TiXmlElement *nodeInfo, bool bNew, bool bset) override
    {
        calls << QString("%1 %2 %3").arg(MapFile::attribute(nodeInfo, MapFile::kId)).arg(bNew).arg(bset);
        return 0;
    }
    QStringList calls;
};

// The scenes and the hall pointer refer to elements inside the document, which owns them. A scene
// local to a test body is destroyed before the fixture's document, so its elements still exist
// while it is being torn down.
class MapSceneTest : public ::testing::Test
{
protected:
    // Hall has seven children, six of them with an id. The camera at 9:9 has none and must yield
    // no item, 12_1 has no pos, and map 3 has an empty image and one child without an id. Item
    // counts in the tests start from these six.
    void SetUp() override
    {
        hallPicture = folder.picture("data/users/admin/maps/Hall.png", QSize(800, 600));
        roomPicture = folder.picture("data/users/admin/maps/Room.png", QSize(300, 200), QColor(200, 180, 120));
        // Both paths go into one arg() call, which fills %1 and %2 in a single pass. Chained calls
        // would search the first path for place markers too.
        document = folder.document(QString(R"(<MapInfo><Maps>
<Map id="1" pos="0:0" name="Hall" image="%1">
  <Camera id="12_0" type="1" direction="0" pos="-40:25"/>
  <Camera id="12_1" type="1" direction="0"/>
  <Camera type="1" pos="9:9"/>
  <Device id="D7" pos="300:120"/>
  <AlarmDev id="A1" pos="420:260"/>
  <Door id="X1" pos="500:80"/>
  <Map id="2" pos="600:400" name="Room" image="%2"><Camera id="13_0" pos="10:10"/></Map>
</Map>
<Map id="3" pos="0:0" name="Empty" image=""><Note/></Map>
</Maps><NextMap id="4"/></MapInfo>
)")
                                       .arg(hallPicture, roomPicture)
                                       .toUtf8());
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with
        // a null document.
        ASSERT_TRUE(document);
        hall = MapFile::maps(document.get())->FirstChildElement("Map");
    }

    static CMapLabelItem *label(CMapScene &scene, const QString &id)
    {
        // Gives null both for an unknown id and for an item that is not a label, so one
        // ASSERT_TRUE on the result covers both cases.
        return qobject_cast<CMapLabelItem *>(scene.item(id));
    }

    MapFolder folder;
    QString hallPicture, roomPicture;
    std::unique_ptr<TiXmlDocument> document;
    TiXmlElement *hall = nullptr;
};

} // namespace

TEST_F(MapSceneTest, BuildsOneItemPerChildWithAnIdAtItsPosition)
{
    RecordingHost host;
    // The scene becomes a child of the host, which deletes it when the test ends; there is no
    // delete here.
    auto *scene = new CMapScene(&host, false, false);
    EXPECT_EQ(scene->parent(), &host);
    EXPECT_EQ(scene->objectName(), "CMapScene");
    ASSERT_TRUE(scene->setMapPicture(hallPicture));
    scene->initScene(hall);

    // The keys come sorted as text, not in document order: "12_0" is before "2" because '1' sorts
    // before '2', and digits come before letters.
    EXPECT_EQ(scene->getItems().keys(), QStringList({"12_0", "12_1", "2", "A1", "D7", "X1"}));
    const struct
    {
        const char *id;
        QPointF pos;
        // The expected icon kind is 1 for the two cameras and the device, although D7 has no type
        // attribute, and 0 for the alarm, the door and the nested map.
        int icon;
    } items[] = {{"12_0", {-40, 25}, 1}, {"12_1", {0, 0}, 1},      {"D7", {300, 120}, 1},
                 {"A1", {420, 260}, 0},  {"X1", {500, 80}, 0},     {"2", {600, 400}, 0}};
    for (const auto &i : items) {
        CMapLabelItem *item = label(*scene, i.id);
        ASSERT_TRUE(item) << i.id;
        EXPECT_EQ(item->pos(), i.pos) << i.id;
        EXPECT_EQ(item->id(), i.id);
        EXPECT_EQ(item->iconKind(), i.icon) << i.id;
        EXPECT_EQ(item->scene(), scene);
        EXPECT_FALSE(item->isEditable());
    }
    // The nested map's item passes both casts: it is a label for text and position, and an image
    // item as well.
    EXPECT_TRUE(dynamic_cast<CMapImageItem *>(scene->item("2")));
    EXPECT_EQ(label(*scene, "2")->text(), "Map:Room");
    EXPECT_EQ(label(*scene, "D7")->text(), "new item");
    // The view is asked for the nested map's scene, neither linked nor shown.
    EXPECT_EQ(host.calls, QStringList({"2 0 0"}));
    // Map 3 is a sibling of Hall, not a child, so it does not count as a sub-scene.
    EXPECT_EQ(scene->getSubScenes(), QList<QString>({"2"}));
    EXPECT_EQ(scene->nodeInfo(), hall);

    // Built again from the same element: nothing doubles.
    scene->initScene(hall);
    EXPECT_EQ(scene->getItems().size(), 6);
    EXPECT_EQ(scene->items().size(), 7); // and the picture

    // Looking up an unknown id adds nothing.
    EXPECT_EQ(scene->item("99_0"), nullptr);
    EXPECT_EQ(scene->getItems().size(), 6);

    // A scene works without a host. The one child of map 3 has no id, so nothing is built from it.
    CMapScene empty(nullptr, false, false);
    empty.initScene(hall->NextSiblingElement("Map"));
    EXPECT_TRUE(empty.getItems().isEmpty());
    EXPECT_TRUE(empty.getSubScenes().isEmpty());
}

TEST_F(MapSceneTest, ThePictureGetsAFiveHundredUnitMargin)
{
    CMapScene scene(nullptr, false, false);
    // The returned pointer can be used before a picture has been set; it leads to a null pixmap.
    EXPECT_TRUE(scene.getMapPicture()->isNull());
    QPixmap *picture = scene.setMapPicture(hallPicture);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(800, 600));
    // The picture's corner stays at 0:0 and 500 units are added on each side: 800 + 2 * 500 = 1800
    // wide and 600 + 2 * 500 = 1600 high.
    EXPECT_EQ(scene.sceneRect(), QRectF(-500, -500, 1800, 1600));
    EXPECT_EQ(scene.itemAt(QPointF(5, 5), QTransform())->type(), int(QGraphicsPixmapItem::Type));

    // A picture that does not load leaves the old picture item and the rectangle.
    EXPECT_EQ(scene.setMapPicture(folder.user + "/maps/missing.png"), nullptr);
    EXPECT_EQ(scene.sceneRect(), QRectF(-500, -500, 1800, 1600));
    EXPECT_EQ(scene.items().size(), 1);
}

TEST_F(MapSceneTest, PlacesACameraOnceAndWritesItIntoTheMap)
{
    // The second constructor argument switches edit mode on, and items take it over when they are
    // built.
    CMapScene scene(nullptr, true, false);
    scene.initScene(hall);
    QSignalSpy updated(&scene, &CMapScene::updateItems);

    auto camera = MapFile::newCamera("12_3");
    // On success the document takes the element, and the unique_ptr has to let go of it or it
    // would be deleted twice. A refused element stays with the caller, so the rejected ones below
    // keep their unique_ptr.
    ASSERT_TRUE(scene.setMapitem(camera.get(), -40, 25));
    TiXmlElement *placed = camera.release(); // now the document's
    EXPECT_EQ(placed->Parent(), hall);
    // A new camera is appended after all existing children, here behind the nested map.
    EXPECT_EQ(hall->LastChild(), placed);
    EXPECT_EQ(MapFile::attribute(placed, MapFile::kPos), "-40:25");
    EXPECT_EQ(updated.size(), 1);
    ASSERT_TRUE(label(scene, "12_3"));
    EXPECT_EQ(scene.item("12_3")->pos(), QPointF(-40, 25));
    EXPECT_TRUE(label(scene, "12_3")->isEditable());

    // The same channel again, an element without id, another kind: refused, nothing changes.
    auto again = MapFile::newCamera("12_3");
    EXPECT_FALSE(scene.setMapitem(again.get(), 5, 5));
    auto noId = std::make_unique<TiXmlElement>("Camera");
    EXPECT_FALSE(scene.setMapitem(noId.get(), 5, 5));
    // A Device is refused here even with a fresh id, although initScene builds items from Device
    // children.
    auto device = std::make_unique<TiXmlElement>("Device");
    device->SetAttribute("id", "D9");
    EXPECT_FALSE(scene.setMapitem(device.get(), 5, 5));
    EXPECT_EQ(again->Parent(), nullptr);
    EXPECT_EQ(updated.size(), 1);
    // The six items from the document and 12_3; none of the three refused elements left an item
    // behind.
    EXPECT_EQ(scene.getItems().size(), 7);

    // A scene not bound to a map has nowhere to put one.
    CMapScene unbound(nullptr, true, false);
    auto loose = MapFile::newCamera("14_0");
    EXPECT_FALSE(unbound.setMapitem(loose.get(), 1, 1));
}

TEST_F(MapSceneTest, RemovingAHotSpotTakesTheNestedMapAndItsPictureAway)
{
    auto *scene = new CMapScene(nullptr, true, false);
    scene->initScene(hall);
    QSignalSpy changed(scene, &CMapScene::itemChanged);
    QSignalSpy updated(scene, &CMapScene::updateItems);
    QSignalSpy removed(scene, &CMapScene::itemRemove);
    // A QPointer turns null when its object is destroyed, which lets the test tell an item that
    // has left the scene from one that is gone.
    QPointer<QGraphicsWidget> hotSpot = scene->item("2");

    // Removal by id reports itemChanged, updateItems and itemRemove once each, deletes the nested
    // map's picture file and unlinks the element. Hall's own picture has to stay.
    scene->removeItem(QString("2"));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(updated.size(), 1);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][0].toString(), "2");
    EXPECT_FALSE(QFileInfo::exists(roomPicture));
    EXPECT_TRUE(QFileInfo::exists(hallPicture));
    EXPECT_EQ(hall->FirstChildElement("Map"), nullptr);
    EXPECT_EQ(scene->item("2"), nullptr);
    EXPECT_EQ(scene->getItems().size(), 5);
    // Off the scene at once, destroyed by the event loop.
    ASSERT_TRUE(hotSpot);
    EXPECT_EQ(hotSpot->scene(), nullptr);
    // The macro runs the event loop while it waits, which gives the deferred deletion its chance
    // to happen.
    QTRY_VERIFY_WITH_TIMEOUT(!hotSpot, 10000);

    // Saved, the file no longer holds the nested map or its camera.
    ASSERT_TRUE(MapFile::save(document.get()));
    // 13_0 is the camera inside the nested map, so its id would still be in the file if the map's
    // subtree had survived.
    EXPECT_FALSE(fileBytes(folder.mapFile()).contains("13_0"));

    // Unknown ids do nothing and say nothing.
    scene->removeItem(QString("2"));
    scene->updateItem("2", "x");
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(changed.size(), 1);
    delete scene;
}

TEST_F(MapSceneTest, RemovingACameraByItemEmitsChangesButNoRemoval)
{
    CMapScene scene(nullptr, true, false);
    scene.initScene(hall);
    QSignalSpy changed(&scene, &CMapScene::itemChanged);
    QSignalSpy removed(&scene, &CMapScene::itemRemove);
    // The overload taking an item announces itemChanged but not itemRemove, unlike removal by id.
    scene.removeItem(static_cast<QGraphicsItem *>(scene.item("12_0")));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(removed.isEmpty());
    EXPECT_EQ(scene.item("12_0"), nullptr);
    for (const TiXmlElement *c = hall->FirstChildElement("Camera"); c; c = c->NextSiblingElement("Camera"))
        EXPECT_STRNE(c->Attribute("id") ? c->Attribute("id") : "", "12_0");
    // Items of other scenes and the picture are not this scene's to remove.
    CMapScene other(nullptr, true, false);
    other.initScene(hall);
    // Both scenes are built from the same element, so each has its own item under "12_1". The
    // item's scene decides, not its id: neither of the two is removed.
    scene.removeItem(static_cast<QGraphicsItem *>(other.item("12_1")));
    EXPECT_TRUE(other.item("12_1"));
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(MapSceneTest, ClearXmlDeletesOnlyAPictureInsideThePictureFolder)
{
    const QString outside = folder.picture("pictures/plan.png");
    TiXmlElement *empty = hall->NextSiblingElement("Map");
    // Map 3 now names a picture that lies outside data/users/admin/maps.
    MapFile::setAttribute(empty, MapFile::kImage, outside);
    {
        CMapScene scene(nullptr, false, false);
        scene.initScene(empty);
        // The map leaves the document and the scene forgets its element, but the picture file
        // stays. After this the empty pointer must not be used; the checks go through hall.
        scene.clearXml();
        EXPECT_EQ(scene.nodeInfo(), nullptr);
    }
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_EQ(hall->NextSiblingElement("Map"), nullptr);

    CMapScene scene(nullptr, false, false);
    scene.initScene(hall);
    // setMapPicture was not called here, so the path of the file to delete comes from the
    // element's image attribute.
    scene.clearXml();
    EXPECT_FALSE(QFileInfo::exists(hallPicture));
    EXPECT_EQ(MapFile::maps(document.get())->FirstChild(), nullptr);
    scene.clearXml(); // nothing left to clear
}

TEST_F(MapSceneTest, AcceptsEveryDragOverIt)
{
    CMapScene scene(nullptr, false, false);
    QMimeData anything;
    anything.setText("not a channel");
    for (QEvent::Type type : {QEvent::GraphicsSceneDragEnter, QEvent::GraphicsSceneDragMove}) {
        QGraphicsSceneDragDropEvent event(type);
        event.setMimeData(&anything);
        event.setPossibleActions(Qt::MoveAction);
        event.setProposedAction(Qt::MoveAction);
        event.setScenePos(QPointF(10, 10));
        // Events can start out accepted. Clearing the flag makes the check below depend on what
        // the scene does with the event.
        event.ignore();
        QApplication::sendEvent(&scene, &event);
        EXPECT_TRUE(event.isAccepted()) << type;
    }
}

TEST_F(MapSceneTest, OutOfEditModeNothingIsDraggedOrClosed)
{
    CMapScene scene(nullptr, true, false);
    scene.initScene(hall);
    EXPECT_FALSE(label(scene, "12_0")->closeBtnPosition().isEmpty());
    // The switch reaches items that already exist, and their close button rectangle becomes empty.
    // Items placed later start with the scene's current flag.
    scene.setEditble(false);
    EXPECT_FALSE(scene.isEditable());
    for (QGraphicsWidget *w : scene.getItems()) {
        auto *item = qobject_cast<CMapLabelItem *>(w);
        EXPECT_FALSE(item->isEditable());
        EXPECT_TRUE(item->closeBtnPosition().isEmpty());
    }
    auto camera = MapFile::newCamera("12_5");
    // The scene itself accepts a camera outside edit mode; it is the view that turns drops away
    // then.
    ASSERT_TRUE(scene.setMapitem(camera.release(), 100, 100));
    EXPECT_FALSE(label(scene, "12_5")->isEditable());
    scene.setEditble(true);
    EXPECT_TRUE(label(scene, "12_5")->isEditable());
}

TEST_F(MapSceneTest, UpdateItemRederivesTheText)
{
    CMapScene scene(nullptr, false, false);
    scene.initScene(hall);
    // Unknown devices give an empty name.
    EXPECT_EQ(label(scene, "12_0")->text(), ":Channel1");
    EXPECT_EQ(label(scene, "12_1")->text(), ":Channel2");
    // The element gets a new id while the item stays registered under the old one. updateItem
    // finds the item by "12_0" and reads the text from the element: the number after the
    // underscore plus one, so 12_7 gives Channel8. The second argument does not show up in the
    // text.
    hall->FirstChildElement("Camera")->SetAttribute("id", "12_7");
    scene.updateItem("12_0", "ignored");
    EXPECT_EQ(label(scene, "12_0")->text(), ":Channel8");
}

TEST_F(MapSceneTest, Screenshot)
{
    RealSkin skin(folder.app);
    CMapScene scene(nullptr, true, false);
    ASSERT_TRUE(scene.setMapPicture(hallPicture));
    scene.initScene(hall);
    label(scene, "A1")->start();
    QGraphicsView view(&scene);
    view.resize(900, 700);
    view.centerOn(400, 300);
    view.show();
    // The started item changes its text colour over time, so the test waits until green is reached
    // before taking the picture.
    QTRY_COMPARE_WITH_TIMEOUT(label(scene, "A1")->textColor(), Qt::green, 10000);
    // The close button shows under the mouse in edit mode.
    const QPoint over = view.mapFromScene(scene.item("D7")->pos() + QPointF(10, -8));
    QMouseEvent hover(QEvent::MouseMove, over, view.viewport()->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // A graphics view receives mouse events through its viewport, so the hover goes there and not
    // to the view.
    QApplication::sendEvent(view.viewport(), &hover);
    QCoreApplication::processEvents();
    saveShot(view.grab(), "MapScene.png");
    view.scale(2, 2);
    QCoreApplication::processEvents();
    saveShot(view.grab(), "MapScene-zoom2.png");
}
