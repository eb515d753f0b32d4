// The map view: its furniture, pan and zoom, the kept centre, the menu of top-level maps, drops
// of channels, edit mode with its save, and the table of scenes.
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

#include "E-Map/CEMapView.h"
#include "E-Map/CMapLabelItem.h"
#include "E-Map/CMapScene.h"
#include "E-Map/CThumbnail.h"
#include "E-Map/MyMimeData.h"
#include "MapFixture.h"
#include "widgets/FancyMessageBox.h"

using namespace maptest;

namespace {

// The view is declared last and so destroyed first, while the document its scenes point into and
// the folder with the pictures still exist.
class MapViewTest : public ::testing::Test
{
protected:
    // Hall holds a camera and the nested map Room; Yard is a second top-level map without
    // children. initView builds the scenes but shows none of them, so a test that needs a picture
    // must first call switchMapScene or setMapScene.
    void SetUp() override
    {
        hallPicture = folder.picture("data/users/admin/maps/Hall.png", QSize(800, 600));
        roomPicture = folder.picture("data/users/admin/maps/Room.png", QSize(300, 200), QColor(200, 180, 120));
        yardPicture = folder.picture("data/users/admin/maps/Yard.png", QSize(400, 300), QColor(90, 90, 160));
        document = folder.document(QString(R"(<MapInfo><Maps>
<Map id="1" pos="0:0" name="Hall" image="%1">
  <Camera id="12_0" type="1" direction="0" pos="100:100"/>
  <Map id="2" pos="600:400" name="Room" image="%2"><Camera id="13_0" pos="10:10"/></Map>
</Map>
<Map id="3" pos="0:0" name="Yard" image="%3"/>
</Maps><NextMap id="4"/></MapInfo>
)")
                                       .arg(hallPicture, roomPicture, yardPicture)
                                       .toUtf8());
        ASSERT_TRUE(document);
        view.resize(900, 700);
        view.show();
        view.initView(MapFile::maps(document.get()));
    }
    // The message box is one instance shared by all tests. Its text is cleared so that a notice
    // from one test cannot satisfy the next.
    void TearDown() override { FancyMessageBox::Instance()->setText(QString()); }

    // Computed from what the viewport really shows, as a check on keptCenter(), which is the value
    // the view remembers. Scrolling works in whole pixels, so the two are compared with a small
    // tolerance.
    QPointF shownCentre() const { return view.mapToScene(view.viewport()->rect().center()); }
    QSlider *slider() const { return view.panel()->findChild<QSlider *>("slider"); }
    QToolButton *button(const char *name) const { return view.panel()->findChild<QToolButton *>(name); }
    static QString notice() { return FancyMessageBox::Instance()->text(); }

    // The texts of the popup menu the action opens, or "no menu".
    QStringList menuOf(const std::function<void()> &action)
    {
        QStringList seen{"no menu"};
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                seen.clear();
                for (QAction *a : menu->actions())
                    seen << a->text();
                menu->close();
            }
        });
        action();
        // The timer's function refers to the local list, so it has to have run before this method
        // returns.
        QCoreApplication::processEvents();
        return seen;
    }

    // The delta is the vertical angle, where 120 is one notch of an ordinary wheel. Positive
    // values turn away from the user, which in this view zooms out.
    void wheel(int delta)
    {
        const QPoint at(200, 200);
        QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &event);
    }

    // Drags the data onto the view and drops it at a point; whether the view accepted the drop.
    bool drop(const QMimeData &data, QPoint at = QPoint(300, 250))
    {
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDropEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so a true result can only come from the handling of the event.
        event.setAccepted(false);
        QApplication::sendEvent(view.viewport(), &event);
        return event.isAccepted();
    }
    // Builds what a dragged channel carries: its id as bytes under the format name "id". In
    // drop(*channel(...)) the temporary lives until drop has returned.
    static std::unique_ptr<MyMimeData> channel(const char *id)
    {
        auto data = std::make_unique<MyMimeData>();
        data->setData("id", QByteArray(id));
        return data;
    }

    MapFolder folder;
    QString hallPicture, roomPicture, yardPicture;
    std::unique_ptr<TiXmlDocument> document;
    CEMapView view{false};
};

} // namespace

TEST_F(MapViewTest, FurnitureAndPanel)
{
    EXPECT_EQ(view.objectName(), "CEMapView");
    EXPECT_EQ(view.dragMode(), QGraphicsView::ScrollHandDrag);
    EXPECT_TRUE(view.acceptDrops());
    QToolButton *edit = view.editButton();
    EXPECT_EQ(edit->objectName(), "CommonToolButton");
    EXPECT_EQ(edit->text(), "Enter the edit mode");
    EXPECT_EQ(edit->height(), 25);
    EXPECT_GE(edit->width(), 180);
    // 180 is the lower limit; a longer text, for instance in another font, has to widen the
    // button.
    EXPECT_GE(edit->width(), edit->sizeHint().width()) << "wide enough for its text";
    EXPECT_TRUE(edit->isCheckable());
    // Bottom-left, inside the view's frame.
    EXPECT_EQ(edit->geometry().left(), view.contentsRect().left() + 10);
    EXPECT_EQ(edit->geometry().bottom(), view.contentsRect().bottom() - 30);
    EXPECT_EQ(view.panel()->objectName(), "ContralPanel");
    EXPECT_EQ(view.panel()->pos(), QPoint(10, 10));
    EXPECT_EQ(view.panel()->size(), QSize(56, 218));

    // Positions are relative to the panel. The slider covers rows 72 to 202, so it shares three
    // rows with "larger" (59 to 74) and three with "smaller" (200 to 215).
    const struct
    {
        const char *name;
        QRect geometry;
    } controls[] = {{"up", {20, 0, 16, 16}},       {"down", {20, 40, 16, 16}},     {"left", {10, 20, 16, 16}},
                    {"right", {30, 20, 16, 16}},   {"larger", {20, 59, 16, 16}},   {"smaller", {20, 200, 16, 16}},
                    {"slider", {18, 72, 21, 131}}};
    for (const auto &c : controls) {
        auto *w = view.panel()->findChild<QWidget *>(c.name);
        ASSERT_TRUE(w) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
        // A click on a control must not take the keyboard focus.
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << c.name;
        // The slider fails this cast and skips the checks on icon and text.
        if (auto *b = qobject_cast<QToolButton *>(w)) {
            EXPECT_FALSE(b->icon().isNull()) << c.name;
            EXPECT_TRUE(b->text().isEmpty()) << c.name;
        }
    }
    EXPECT_EQ(slider()->minimum(), 1);
    EXPECT_EQ(slider()->maximum(), 100);
    EXPECT_EQ(slider()->value(), 50);
    EXPECT_EQ(slider()->orientation(), Qt::Vertical);
}

TEST_F(MapViewTest, ZoomStepsScaleByPowersOfOneAndAnEighth)
{
    // Zooming needs a picture, so a map has to be shown before the slider has any effect.
    view.switchMapScene("1", QPointF());
    QSignalSpy zoomed(&view, &CEMapView::zoomChanged);
    EXPECT_DOUBLE_EQ(view.transform().m11(), 1.0) << "step 50 is scale 1";
    slider()->setValue(52);
    // The scale is 1.125 to the power of (step - 50). Step 52 gives 1.125 * 1.125 = 1.265625, the
    // same in both directions.
    EXPECT_DOUBLE_EQ(view.transform().m11(), 1.265625);
    EXPECT_DOUBLE_EQ(view.transform().m22(), 1.265625);
    EXPECT_EQ(view.zoom(), 52);
    ASSERT_EQ(zoomed.count(), 1);
    EXPECT_EQ(zoomed.at(0).at(0).toInt(), 52);

    button("smaller")->click();
    button("smaller")->click();
    // Two steps down from 52 lead back to step 50. The comparison has a tolerance because the way
    // back may leave a rounding error.
    EXPECT_NEAR(view.transform().m11(), 1.0, 1e-12);
    button("larger")->click();
    EXPECT_EQ(view.zoom(), 51);

    slider()->setValue(100);
    const double atTop = view.transform().m11();
    EXPECT_NEAR(atTop, std::pow(1.125, 50), 1e-6);
    // Emptied so that the check below sees signals from the wheel alone; at the end of the range
    // neither the scale nor the signal may react.
    zoomed.clear();
    wheel(-120); // toward the user: zoom in, but 100 is the end
    EXPECT_EQ(view.zoom(), 100);
    EXPECT_EQ(view.transform().m11(), atTop);
    EXPECT_TRUE(zoomed.isEmpty());
    wheel(120); // away from the user: one step out
    EXPECT_EQ(view.zoom(), 99);
    slider()->setValue(1);
    // Step 1 is 49 steps below the middle, hence the exponent -49, while the top step 100 is 50
    // above it.
    EXPECT_NEAR(view.transform().m11(), std::pow(1.125, -49), 1e-9);

    // Without a picture the zoom stays where it is.
    view.clearScene(false);
    slider()->setValue(40);
    EXPECT_EQ(view.zoom(), 1);
}

TEST_F(MapViewTest, PanButtonsAndMouseReleasesMoveTheKeptCentre)
{
    view.switchMapScene("1", QPointF());
    // A null point passed to switchMapScene stands for the middle of the picture: 800x600 gives
    // 400:300.
    EXPECT_EQ(view.keptCenter(), QPoint(400, 300)) << "the picture's middle";
    // Each click moves the centre by 50 scene units, against the direction of a plain camera move:
    // "up" adds to y, so three clicks lead from 300 to 450, and "right" takes 50 from x. "down"
    // and "left" undo one step each.
    for (int i = 0; i < 3; ++i)
        button("up")->click();
    EXPECT_EQ(view.keptCenter(), QPoint(400, 450));
    button("right")->click();
    EXPECT_EQ(view.keptCenter(), QPoint(350, 450));
    button("down")->click();
    button("left")->click();
    EXPECT_EQ(view.keptCenter(), QPoint(400, 400));
    EXPECT_LE((shownCentre() - QPointF(400, 400)).manhattanLength(), 2);

    // Every release moves it by the press-to-release distance in view pixels, at any zoom.
    slider()->setValue(56);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(340, 290));
    EXPECT_EQ(view.keptCenter(), QPoint(360, 410));
    // The next pan centres on the moved point.
    button("up")->click();
    EXPECT_EQ(view.keptCenter(), QPoint(360, 460));
    EXPECT_LE((shownCentre() - QPointF(360, 460)).manhattanLength(), 2);

    // The navigator asks for a place: it becomes the kept centre.
    emit view.thumbnail()->translateto(QPoint(120, 80));
    EXPECT_EQ(view.keptCenter(), QPoint(120, 80));
}

TEST_F(MapViewTest, OnlyATopLevelMapHasAMenuAndItHoldsAddMapAlone)
{
    const auto rightClick = [&] {
        QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(200, 200));
        QTest::mouseRelease(view.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(200, 200));
    };
    EXPECT_EQ(menuOf(rightClick), QStringList({"no menu"})) << "no map shown";
    // Map 2 lies inside map 1, so its scene is a sub-scene even when it is the one shown.
    view.switchMapScene("2", QPointF());
    ASSERT_TRUE(view.currentScene()->isSubScene());
    EXPECT_EQ(menuOf(rightClick), QStringList({"no menu"}));
    view.switchMapScene("1", QPointF());
    EXPECT_EQ(menuOf(rightClick), QStringList({"Add Map"}));
}

TEST_F(MapViewTest, ANestedMapIsAskedForWhereTheMenuOpened)
{
    view.switchMapScene("1", QPointF());
    QSignalSpy added(&view, &CEMapView::addMap);
    const QPoint at(250, 180);
    // The menu is closed without a choice; what matters is that the view remembers where the right
    // button went down.
    menuOf([&] {
        QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(view.viewport(), Qt::RightButton, Qt::NoModifier, at);
    });
    // Hands over picture and name as if they had been entered. The view adds the id of the shown
    // map and the remembered point, turned into scene coordinates, and emits addMap.
    view.onMapAdded("/pictures/Store.png", "Store");
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).toString(), "1");
    EXPECT_EQ(added.at(0).at(1).toString(), "/pictures/Store.png");
    EXPECT_EQ(added.at(0).at(2).toString(), "Store");
    EXPECT_EQ(added.at(0).at(3).toPoint(), view.mapToScene(at).toPoint());
}

TEST_F(MapViewTest, DropsPlaceAChannelOnceAndOnlyInEditMode)
{
    view.switchMapScene("1", QPointF());
    QSignalSpy items(&view, &CEMapView::addItem);
    QSignalSpy changed(&view, &CEMapView::mapChanged);

    // Outside edit mode the drop is refused with a notice, and addItem is not emitted.
    EXPECT_FALSE(drop(*channel("12_3")));
    EXPECT_EQ(notice(), "Not edit mode are not allowed to drag and drop the device");
    EXPECT_TRUE(items.isEmpty());

    view.setEditble(true);
    EXPECT_EQ(view.editButton()->text(), "Cancel the editor");
    EXPECT_TRUE(view.editButton()->isChecked());
    const QPoint at(300, 250);
    EXPECT_TRUE(drop(*channel("12_3"), at));
    ASSERT_EQ(items.count(), 1);
    // The drop point is in view pixels. The expected place is mapped and rounded to whole units,
    // as the signal carries a QPoint.
    const QPoint placed = view.mapToScene(at).toPoint();
    EXPECT_EQ(items.at(0).at(0).toString(), "1");
    EXPECT_EQ(items.at(0).at(1).toString(), "12_3");
    EXPECT_EQ(items.at(0).at(2).toPoint(), placed);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(view.currentScene()->item("12_3"));
    EXPECT_EQ(view.currentScene()->item("12_3")->pos().toPoint(), placed);
    // The new camera is the last one in the element; type "1" and direction "0" are the values it
    // gets on placing.
    const TiXmlElement *camera = view.currentScene()->nodeInfo()->LastChild("Camera")->ToElement();
    EXPECT_STREQ(camera->Attribute("id"), "12_3");
    EXPECT_STREQ(camera->Attribute("type"), "1");
    EXPECT_STREQ(camera->Attribute("direction"), "0");

    // Already on a map, shown or not: refused.
    for (const char *placedId : {"12_3", "13_0"}) {
        // Cleared in each round, or the notice of the first channel would make the second check
        // pass.
        FancyMessageBox::Instance()->setText(QString());
        EXPECT_FALSE(drop(*channel(placedId))) << placedId;
        EXPECT_EQ(notice(), "Channel has been placed!") << placedId;
    }
    EXPECT_EQ(items.count(), 1);

    // Other data is not a channel.
    QMimeData text;
    text.setText("12_5");
    // The text looks like a channel id but is not stored under the "id" format, so nothing is
    // placed.
    drop(text);
    EXPECT_FALSE(view.currentScene()->item("12_5"));
    EXPECT_EQ(items.count(), 1);
}

TEST_F(MapViewTest, LeavingEditModeSavesTheDocumentOnlyWithAShownMap)
{
    const QByteArray before = fileBytes(folder.mapFile());
    // Without a shown map the request is dropped, and the button goes back to unchecked with its
    // first text.
    view.setEditble(true);
    EXPECT_FALSE(view.isEditing()) << "no map shown: the flag stays";
    EXPECT_FALSE(view.editButton()->isChecked());
    EXPECT_EQ(view.editButton()->text(), "Enter the edit mode");
    // Changes the document in memory alone, so any save would alter the file's bytes and be
    // noticed.
    MapFile::maps(document.get())->FirstChildElement("Map")->SetAttribute("name", "Lobby");
    view.setEditble(false);
    EXPECT_EQ(fileBytes(folder.mapFile()), before) << "nothing saved";

    view.switchMapScene("1", QPointF());
    view.setEditble(true);
    EXPECT_TRUE(view.isEditing());
    EXPECT_TRUE(view.currentScene()->isEditable());
    // The edit flag goes to the shown scene, not to the whole table.
    EXPECT_FALSE(view.mapScene("3")->isEditable()) << "other scenes keep their flag";
    // Leaving edit mode writes the whole document, so the name changed earlier, before a map was
    // shown, reaches the file now.
    view.setEditble(false);
    EXPECT_TRUE(fileBytes(folder.mapFile()).contains("name=\"Lobby\""));

    // A file that cannot be written says so.
    folder.blockMapFile();
    // Entering and leaving again triggers another save, which now fails and ends in a notice.
    view.setEditble(true);
    view.setEditble(false);
    EXPECT_EQ(notice(), "The map could not be saved!");
}

TEST_F(MapViewTest, ScenesPerMapInTextOrderAndTheirPictures)
{
    // Nested maps get a scene of their own in the same table as top-level ones.
    EXPECT_EQ(view.scenes().keys(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(view.currentScene(), nullptr) << "loading shows nothing";
    EXPECT_TRUE(view.mapScene("2")->isSubScene());
    EXPECT_FALSE(view.mapScene("1")->isSubScene());
    EXPECT_TRUE(view.mapScene("1")->item("2")) << "the nested map's hot spot";

    view.setMapScene(QString("3"));
    EXPECT_EQ(view.currentMapId(), "3");
    EXPECT_EQ(view.keptCenter(), QPoint(200, 150));
    // The overview is 200 wide, so the 400x300 picture shrinks to 200x150.
    EXPECT_EQ(view.thumbnail()->pixmap().size(), QSize(200, 150));
    EXPECT_EQ(view.scene(), view.currentScene());

    // Refreshing a known map shows it without a second scene.
    TiXmlElement *hall = MapFile::maps(document.get())->FirstChildElement("Map");
    CMapScene *hallScene = view.mapScene("1");
    // With the last flag set the map becomes the shown one. Its id is already in the table, so the
    // existing scene is used again and the pointer stays valid.
    EXPECT_EQ(view.setMapScene(hall, false, true), 0);
    EXPECT_EQ(view.mapScene("1"), hallScene);
    EXPECT_EQ(view.currentScene(), hallScene);
    EXPECT_EQ(view.keptCenter(), QPoint(400, 300));

    // A map without an id, and one whose picture is missing.
    TiXmlElement noId("Map");
    // An element without an id is refused with -1, while a null element is ignored and gives 0.
    EXPECT_EQ(view.setMapScene(&noId, false, false), -1);
    EXPECT_EQ(view.setMapScene(nullptr, false, false), 0);
    // Allocated with new because the call below, with its "new" flag set, links the element into
    // the document, which then owns it.
    auto *lost = new TiXmlElement("Map");
    lost->SetAttribute("id", "7");
    lost->SetAttribute("image", qPrintable(folder.pictures() + "/missing.png"));
    EXPECT_EQ(view.setMapScene(lost, true, true), 0);
    EXPECT_EQ(lost->Parent(), MapFile::maps(document.get())) << "linked under Maps";
    EXPECT_TRUE(view.mapScene("7"));
    // The map gets a scene and is shown although its picture does not load, but there is no
    // picture to zoom.
    EXPECT_EQ(view.currentPicture(), nullptr);
    slider()->setValue(60);
    EXPECT_EQ(view.zoom(), 50) << "no picture: no zoom";
    // Takes the map out of the document as well, so lost must not be used after this.
    view.removeScene("7");

    EXPECT_FALSE(view.switchMapScene("99", QPointF()));
    EXPECT_TRUE(view.switchMapScene("1", QPointF(12.4, 30.6)));
    // An explicit point replaces the picture's middle and is rounded: 12.4 to 12 and 30.6 to 31.
    EXPECT_EQ(view.keptCenter(), QPoint(12, 31));
    // Unlike setMapScene, this call fails on a picture that does not load and leaves no scene
    // behind.
    EXPECT_EQ(view.newMapScene("new", folder.pictures() + "/missing.png"), -1);
    EXPECT_FALSE(view.mapScene("new"));
}

TEST_F(MapViewTest, RemovingTheShownMapTakesItsNestedMapsFirst)
{
    view.switchMapScene("1", QPointF());
    QSignalSpy removed(&view, &CEMapView::itemRemove);
    view.removeScene("1");
    ASSERT_EQ(removed.count(), 2);
    // The nested map is reported before the map that holds it, so a listener never hears of Room
    // after Hall has gone.
    EXPECT_EQ(removed.at(0).at(0).toString(), "2");
    EXPECT_EQ(removed.at(1).at(0).toString(), "1");
    EXPECT_EQ(view.currentScene(), nullptr);
    EXPECT_EQ(view.scene(), nullptr);
    EXPECT_EQ(view.currentPicture(), nullptr);
    EXPECT_TRUE(view.thumbnail()->pixmap().isNull());
    EXPECT_EQ(view.scenes().keys(), QStringList({"3"}));
    // Both picture files go with their maps, the nested one included; Yard keeps its file and is
    // the one map left in the document.
    EXPECT_FALSE(QFile::exists(hallPicture));
    EXPECT_FALSE(QFile::exists(roomPicture));
    EXPECT_TRUE(QFile::exists(yardPicture));
    TiXmlElement *maps = MapFile::maps(document.get());
    ASSERT_TRUE(maps->FirstChildElement("Map"));
    EXPECT_STREQ(maps->FirstChildElement("Map")->Attribute("id"), "3");
    EXPECT_FALSE(maps->FirstChildElement("Map")->NextSiblingElement("Map"));

    removed.clear();
    view.removeScene("1");
    EXPECT_TRUE(removed.isEmpty()) << "an unknown map";
}

TEST_F(MapViewTest, RemovingAnItemReachesEveryMap)
{
    view.switchMapScene("1", QPointF());
    QSignalSpy removed(&view, &CEMapView::itemRemove);
    // The id is looked for in all scenes, and a removal on a map that is not shown is still
    // reported, once.
    view.removeItem("13_0");
    EXPECT_FALSE(view.mapScene("2")->item("13_0")) << "on the nested map, not shown";
    ASSERT_EQ(removed.count(), 1);

    // The hot spot of a nested map goes with the map's scene; the document loses the map.
    removed.clear();
    view.removeItem("2");
    EXPECT_FALSE(view.mapScene("2"));
    EXPECT_FALSE(view.mapScene("1")->item("2"));
    // The hot spot and the nested map's scene disappear together, yet listeners get a single
    // signal for the id.
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toString(), "2");
    EXPECT_FALSE(QFile::exists(roomPicture));
    EXPECT_FALSE(MapFile::maps(document.get())->FirstChildElement("Map")->FirstChildElement("Map"));
}

TEST_F(MapViewTest, LoadingAMapsElementWithoutMapsLeavesTheViewEmpty)
{
    view.switchMapScene("1", QPointF());
    auto empty = folder.document("<MapInfo><Maps/><NextMap id=\"1\"/></MapInfo>");
    // Loading replaces the old table: the shown scene, the navigator's picture and all earlier
    // scenes are gone, not merged with the new content.
    view.initView(MapFile::maps(empty.get()));
    EXPECT_TRUE(view.scenes().isEmpty());
    EXPECT_EQ(view.currentScene(), nullptr);
    EXPECT_EQ(view.scene(), nullptr);
    EXPECT_TRUE(view.thumbnail()->pixmap().isNull());
    // Null is accepted and treated like an element without maps.
    view.initView(nullptr);
    EXPECT_TRUE(view.scenes().isEmpty());
}

TEST_F(MapViewTest, AMapCannotGoInsideAMapThatHoldsIt)
{
    view.switchMapScene("2", QPointF());
    TiXmlElement hallAgain("Map");
    hallAgain.SetAttribute("id", "1");
    // Map 1 already holds map 2, so placing it there would make the tree contain itself. A refused
    // element is not taken over, which is why these two may live on the stack.
    EXPECT_FALSE(view.newMapitem(&hallAgain, QPoint(5, 5)));
    TiXmlElement noId("Camera");
    EXPECT_FALSE(view.newMapitem(&noId, 5, 5));
    auto camera = MapFile::newCamera("14_0");
    QSignalSpy changed(&view, &CEMapView::mapChanged);
    ASSERT_TRUE(view.newMapitem(camera.get(), QPoint(20, 30)));
    // Released after the success check, since the document owns the camera from then on.
    camera.release();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(view.mapScene("2")->item("14_0")->pos(), QPointF(20, 30));
}

TEST_F(MapViewTest, Screenshot)
{
    RealSkin skin(folder.app);
    view.switchMapScene("1", QPointF());
    view.setEditble(true);
    // Expands the navigator, so the picture shows it open.
    view.thumbnail()->toggleButton()->click();
    QCoreApplication::processEvents();
    saveShot(view.grab(), "map-view-edit.png");
}
