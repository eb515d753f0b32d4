// Items on a map: geometry, texts, the mouse in and out of edit mode, and blinking.
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "E-Map/CMapImageItem.h"
#include "E-Map/CMapLabelItem.h"
#include "E-Map/CMapScene.h"
#include "facade/CGlobalLogic.h"
#include "MapFixture.h"
#include "TempAppFolder.h"
#include "SceneMouse.h"

using namespace maptest;
using tarvik::test::drag;
using tarvik::test::sendMouse;

namespace {

// Every signal of an item, in the order emitted.
class ItemSignals
{
public:
    // Connects to each overload separately and notes it as text, so a test can compare the exact
    // order as well as the number of signals. The lambdas hold `this`, so the recorder has to stay
    // where it is for as long as the item emits.
    explicit ItemSignals(CMapLabelItem *item)
    {
        using L = CMapLabelItem;
        QObject::connect(item, qOverload<>(&L::Clicked), [this] { seen << "Clicked()"; });
        QObject::connect(item, qOverload<QString>(&L::Clicked), [this](QString id) { seen << "Clicked(" + id + ")"; });
        // The pointer is compared with the address of the item as a CMapLabelItem, which is what a
        // receiver has to cast the void pointer back to.
        QObject::connect(item, qOverload<void *>(&L::Clicked), [this, item](void *p) {
            seen << (p == item ? "Clicked(this)" : "Clicked(other)");
        });
        QObject::connect(item, qOverload<>(&L::RClicked), [this] { seen << "RClicked()"; });
        QObject::connect(item, qOverload<QString>(&L::RClicked), [this](QString id) { seen << "RClicked(" + id + ")"; });
        QObject::connect(item, qOverload<void *>(&L::RClicked), [this, item](void *p) {
            seen << (p == item ? "RClicked(this)" : "RClicked(other)");
        });
        QObject::connect(item, qOverload<>(&L::DoubleClicked), [this] { seen << "DoubleClicked()"; });
        QObject::connect(item, qOverload<QString>(&L::DoubleClicked),
                         [this](QString id) { seen << "DoubleClicked(" + id + ")"; });
        QObject::connect(item, qOverload<void *>(&L::DoubleClicked), [this, item](void *p) {
            seen << (p == item ? "DoubleClicked(this)" : "DoubleClicked(other)");
        });
        QObject::connect(item, &L::itemRmoved, [this](QString id) { seen << "itemRmoved(" + id + ")"; });
        QObject::connect(item, &L::itemMoved, [this] { seen << "itemMoved()"; });
        // The position goes into the text too, so a test checks id and place in one comparison, as
        // in itemMoveDeviceInfo(12_0,100,50).
        QObject::connect(item, &L::itemMoveDeviceInfo, [this](QString id, QPoint p) {
            seen << QString("itemMoveDeviceInfo(%1,%2,%3)").arg(id).arg(p.x()).arg(p.y());
        });
        QObject::connect(item, &L::emitMouseDoubleEvent, [this](QString id, QPoint p) {
            seen << QString("emitMouseDoubleEvent(%1,%2,%3)").arg(id).arg(p.x()).arg(p.y());
        });
    }
    // Hands over what was seen and leaves the list empty, so the next call returns just the
    // signals emitted since this one.
    QStringList take()
    {
        QStringList all;
        all.swap(seen);
        return all;
    }
    QStringList seen;
};

// A map of one camera at (100, 50) on a plain scene (its signals are looked at, not relayed).
struct OneCamera
{
    // The position is set twice on purpose: as text in the element, which is what a release writes
    // to, and on the item itself, which is what the mouse moves.
    explicit OneCamera(bool editable, const char *id = "12_0")
        : element(std::make_unique<TiXmlElement>("Camera"))
    {
        element->SetAttribute("id", id);
        element->SetAttribute("pos", "100:50");
        item = new CMapLabelItem(element.get(), editable);
        item->setId(id);
        item->setPos(100, 50);
        // The scene takes ownership of the item and deletes it, so `item` is a plain pointer.
        scene.addItem(item);
    }
    // Declared before the scene so that it is destroyed after it: the item works on this element
    // through a raw pointer and must be gone first.
    std::unique_ptr<TiXmlElement> element;
    QGraphicsScene scene;
    CMapLabelItem *item = nullptr;
};

// One left click emits all three overloads, in this order.
const QStringList kClicked = {"Clicked()", "Clicked(12_0)", "Clicked(this)"};

// Camera items ask the facade for their device: each test has an application folder of its own.
class MapItemsTest : public ::testing::Test
{
protected:
    // Built anew for each test and destroyed after the test's own items. Its destructor also ends
    // the facade, so devices added in one test are not there in the next.
    MapFolder folder;
};

} // namespace

// The box is 40 pixels wider than the text and starts at x = -10. For a text of 100 pixels that
// gives a width of 140 and a right edge at 130, with the close button from 110 to 126 inside it.
TEST_F(MapItemsTest, GeometryFollowsTheTextWidth)
{
    TiXmlElement element("Map");
    element.SetAttribute("id", "2");
    // A name that makes the label exactly 100 pixels wide, when the font allows one.
    QString hundred;
    // Tries up to 20 wide and 40 narrow letters in combination, because the widths depend on the
    // font in use. The label starts with a prefix of its own, so the measured text is longer than
    // the name.
    for (int wide = 0; wide < 20 && hundred.isEmpty(); ++wide) {
        for (int narrow = 0; narrow < 40 && hundred.isEmpty(); ++narrow) {
            const QString name = QString(wide, 'W') + QString(narrow, 'i');
            element.SetAttribute("name", name.toUtf8().constData());
            // A fresh item is made for each name, since the label is worked out from the element's
            // attributes.
            CMapImageItem probe(&element, true);
            if (QFontMetrics(probe.font()).horizontalAdvance(probe.text()) == 100)
                hundred = name;
        }
    }
    if (hundred.isEmpty())
        std::printf("no name of this font makes a label 100 pixels wide; checked by formula only\n");
    else {
        element.SetAttribute("name", hundred.toUtf8().constData());
        CMapImageItem item(&element, true);
        EXPECT_EQ(item.boundingRect(), QRectF(-10, -21, 140, 26));
        EXPECT_EQ(item.closeBtnPosition(), QRect(110, -20, 16, 16));
        EXPECT_EQ(item.textPosition(), QRect(12, -20, 100, 21));
    }
    // Checks the same geometry as a formula of the measured width, so it holds for fonts in which
    // no name came out at 100 pixels.
    for (const char *name : {"Floor 2", "a much longer name"}) {
        element.SetAttribute("name", name);
        CMapImageItem item(&element, true);
        const int w = QFontMetrics(item.font()).horizontalAdvance(item.text());
        EXPECT_EQ(item.boundingRect(), QRectF(-10, -21, w + 40, 26)) << name;
        EXPECT_EQ(item.closeBtnPosition(), QRect(w + 10, -20, 16, 16)) << name;
        EXPECT_EQ(item.iconPosition(), QPoint(-8, -18));
        item.setEditble(false);
        // Outside edit mode there is no close button, and its empty rectangle can contain no mouse
        // position.
        EXPECT_EQ(item.closeBtnPosition(), QRect(0, 0, 0, 0));
        // This point is the middle of the box: -10 + (w + 40) / 2 is w / 2 + 10, and -21 + 26 / 2
        // is -8.
        EXPECT_TRUE(item.shape().contains(QPointF(w / 2.0 + 10, -8)));
        EXPECT_FALSE(item.shape().contains(QPointF(-9, -20))); // a corner of the box is outside the ellipse
    }
}

TEST_F(MapItemsTest, KeepsItsSizeOnScreenAtEveryZoom)
{
    OneCamera map(false);
    // The comparison is exact, so the flag that lets Qt drag an item is not set here.
    EXPECT_EQ(map.item->flags(), QGraphicsItem::ItemIgnoresTransformations);
    EXPECT_EQ(map.item->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    QGraphicsView view(&map.scene);
    for (qreal zoom : {1.0, 2.0, 0.25}) {
        // scale multiplies the present transform, so without the reset the zooms would build on
        // each other.
        view.resetTransform();
        view.scale(zoom, zoom);
        // For an item that ignores transformations the place on screen has to come from
        // deviceTransform; the ordinary scene transform would not show the constant size.
        const QRectF onScreen = map.item->deviceTransform(view.viewportTransform()).mapRect(map.item->boundingRect());
        EXPECT_EQ(onScreen.size(), map.item->boundingRect().size()) << zoom;
    }
}

// Channels count from 0 in the id and from 1 in the text, so channel 3 reads Channel4. An unknown
// device leaves the name empty but keeps the channel, and an id without a channel reads as channel
// 0.
TEST_F(MapItemsTest, CameraTextsComeFromTheDeviceAndHotSpotsFromTheName)
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // A port no recorder listens on: the device stays offline.
    const long gate = facade->addDevice(0, 0, "127.0.0.9", tarvik::test::unusedPort(), "", "admin", "", "Gate", 0, 4, 0, 1);
    ASSERT_GT(gate, 0);
    const struct
    {
        QString id;
        const char *text;
    } cases[] = {
        {MapFile::cameraId(gate, 0), "Gate:Channel1"},
        {MapFile::cameraId(gate, 3), "Gate:Channel4"},
        {MapFile::cameraId(gate + 100, 0), ":Channel1"},
        {QString::number(gate), "Gate:Channel1"},
    };
    for (const auto &c : cases) {
        auto camera = MapFile::newCamera(c.id);
        CMapLabelItem item(camera.get(), false);
        EXPECT_EQ(item.text(), c.text) << c.id.toStdString();
        EXPECT_EQ(item.iconKind(), 1);
    }
    TiXmlElement map("Map");
    map.SetAttribute("id", "2");
    map.SetAttribute("name", "Floor 2");
    // A map's label needs no device: it is built from the name attribute with a prefix.
    EXPECT_EQ(CMapImageItem(&map, false).text(), "Map:Floor 2");
}

TEST_F(MapItemsTest, ACloseClickEmitsOnlyTheRemoval)
{
    OneCamera map(true);
    ItemSignals seen(map.item);
    const QRect close = map.item->closeBtnPosition();
    // Press and release on the middle of the button, with no move between them. None of the click
    // signals may come as well, and the release must not write a position.
    drag(map.scene, map.item, close.center(), {}, Qt::LeftButton);
    EXPECT_EQ(seen.take(), QStringList({"itemRmoved(12_0)"}));
    EXPECT_EQ(MapFile::attribute(map.element.get(), MapFile::kPos), "100:50");
}

TEST_F(MapItemsTest, OutOfEditModeTheClosePlaceIsAPlainClick)
{
    OneCamera map(false);
    ItemSignals seen(map.item);
    // Edit mode is switched on just to learn where the button would be, as its rectangle is empty
    // otherwise.
    map.item->setEditble(true);
    const QPoint closePlace = map.item->closeBtnPosition().center();
    map.item->setEditble(false);
    // A press outside the shape would not reach the item, and the test would then see no signal
    // for the wrong reason.
    ASSERT_TRUE(map.item->shape().contains(closePlace));
    drag(map.scene, map.item, closePlace, {}, Qt::LeftButton);
    EXPECT_EQ(seen.take(), kClicked + QStringList({"itemMoveDeviceInfo(12_0,100,50)"}));
}

// The release writes the position and emits itemMoved even when the mouse did not move, which
// turns the 1:1 set below into 100:50. Moves count from the press and do not add up: the last one,
// (30.4, -20.6), takes (100, 50) to (130.4, 29.4), written as 130:29.
TEST_F(MapItemsTest, InEditModeAPressAndReleaseWriteThePosition)
{
    const struct
    {
        const char *what;
        QList<QPointF> moves;
        const char *pos;
    } cases[] = {
        {"no move", {}, "100:50"},
        {"dragged", {{5, 5}, {30.4, -20.6}}, "130:29"},
    };
    for (const auto &c : cases) {
        OneCamera map(true);
        map.element->SetAttribute("pos", "1:1"); // the release writes where the item is
        ItemSignals seen(map.item);
        drag(map.scene, map.item, QPointF(20, -8), c.moves, Qt::LeftButton);
        EXPECT_EQ(seen.take(), kClicked + QStringList({"itemMoved()"})) << c.what;
        EXPECT_EQ(MapFile::attribute(map.element.get(), MapFile::kPos), c.pos) << c.what;
    }
}

TEST_F(MapItemsTest, TheRightButtonMovesNothing)
{
    for (bool editable : {true, false}) {
        OneCamera map(editable);
        ItemSignals seen(map.item);
        drag(map.scene, map.item, QPointF(20, -8), {{40, 40}}, Qt::RightButton);
        EXPECT_EQ(map.item->pos(), QPointF(100, 50)) << editable;
        EXPECT_EQ(MapFile::attribute(map.element.get(), MapFile::kPos), "100:50");
        QStringList expected = {"RClicked()", "RClicked(12_0)", "RClicked(this)"};
        // Outside edit mode the release reports the item's place for the right button too; in edit
        // mode it does not.
        if (!editable)
            expected << "itemMoveDeviceInfo(12_0,100,50)";
        EXPECT_EQ(seen.take(), expected) << editable;
    }
    // Nor does the left one outside edit mode.
    OneCamera map(false);
    drag(map.scene, map.item, QPointF(20, -8), {{40, 40}}, Qt::LeftButton);
    EXPECT_EQ(map.item->pos(), QPointF(100, 50));
}

// The press falls at (120, 42) in the scene, but the signal carries the item's own position, (100,
// 50), and not the place of the mouse.
TEST_F(MapItemsTest, ADoubleClickReportsTheItemAndItsPlace)
{
    OneCamera map(false);
    ItemSignals seen(map.item);
    const QPointF at = map.item->mapToScene(QPointF(20, -8));
    sendMouse(map.scene, QEvent::GraphicsSceneMousePress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(map.scene, QEvent::GraphicsSceneMouseRelease, at, Qt::LeftButton, Qt::NoButton);
    // Qt delivers a press and a release before the double click, so their signals are dropped to
    // leave just those of the double click.
    seen.take();
    sendMouse(map.scene, QEvent::GraphicsSceneMouseDoubleClick, at, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(seen.take(), QStringList({"DoubleClicked()", "DoubleClicked(12_0)", "DoubleClicked(this)",
                                        "emitMouseDoubleEvent(12_0,100,50)"}));
}

TEST_F(MapItemsTest, ItemsOnAMapSceneReportThroughIt)
{
    auto document = folder.document(R"(<MapInfo><Maps><Map id="1" name="Hall" image="">
<Camera id="12_0" pos="100:50"/><Camera id="12_1" pos="300:50"/></Map></Maps><NextMap id="2"/></MapInfo>)");
    CMapScene scene(nullptr, true, false);
    // The scene builds its items from the Camera elements and connects them, so the item signals
    // arrive as signals of the scene.
    scene.initScene(MapFile::maps(document.get())->FirstChildElement("Map"));
    QSignalSpy clicked(&scene, qOverload<QString>(&CMapScene::itemClicked));
    QSignalSpy changed(&scene, &CMapScene::itemChanged);
    QSignalSpy removed(&scene, &CMapScene::itemRemove);
    auto *item = qobject_cast<CMapLabelItem *>(scene.item("12_0"));
    drag(scene, item, QPointF(20, -8), {{10, 10}}, Qt::LeftButton);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toString(), "12_0");
    // One change is reported for the whole drag, not one for each mouse move.
    EXPECT_EQ(changed.size(), 1);

    // The close button removes the item through the scene, from inside its own press.
    auto *other = qobject_cast<CMapLabelItem *>(scene.item("12_1"));
    // `other` must not be used after this, because the scene no longer has the item once the press
    // has been handled.
    drag(scene, other, other->closeBtnPosition().center(), {}, Qt::LeftButton);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][0].toString(), "12_1");
    EXPECT_EQ(scene.item("12_1"), nullptr);
    ASSERT_TRUE(MapFile::save(document.get()));
    // The file shows both edits: the drag by (10, 10) took the first camera from 100:50 to 110:60,
    // and the second camera's element is gone.
    const QByteArray saved = fileBytes(folder.mapFile());
    EXPECT_TRUE(saved.contains("pos=\"110:60\""));
    EXPECT_FALSE(saved.contains("12_1"));
}

TEST_F(MapItemsTest, BlinksGreenAndRedUntilThreeSecondsAfterStop)
{
    OneCamera map(false);
    CMapLabelItem *item = map.item;
    EXPECT_EQ(item->textColor(), Qt::white);
    item->start();
    // The timer id shows whether the item is blinking: 0 means at rest.
    const int timer = item->blinkTimerId();
    EXPECT_NE(timer, 0);
    item->start(5);
    EXPECT_EQ(item->blinkTimerId(), timer); // one timer only
    // Waits for each colour in turn instead of for a fixed time. Seeing green, red and green again
    // shows that it alternates and does not just change once.
    QTRY_COMPARE_WITH_TIMEOUT(item->textColor(), Qt::green, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(item->textColor(), Qt::red, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(item->textColor(), Qt::green, 10000);

    // stop marks the end but leaves the timer running, so isStopping is true while the item still
    // blinks.
    item->stop();
    EXPECT_TRUE(item->isStopping());
    // Blinking goes on while the stop is pending, also through another start.
    item->start();
    EXPECT_EQ(item->blinkTimerId(), timer);
    QTRY_COMPARE_WITH_TIMEOUT(item->textColor(), Qt::red, 10000);
    EXPECT_NE(item->blinkTimerId(), 0);
    // A further start does not cancel the pending stop, so the timer ends all the same. The limit
    // of 10 seconds is a margin for slow machines and does not measure the delay.
    QTRY_VERIFY_WITH_TIMEOUT(item->blinkTimerId() == 0, 10000);
    EXPECT_EQ(item->textColor(), Qt::white);
    EXPECT_FALSE(item->isStopping());

    // Rest stays rest.
    QTest::qWait(500);
    // A tick that arrived after the timer ended would have coloured the text again during the
    // wait.
    EXPECT_EQ(item->textColor(), Qt::white);
}
