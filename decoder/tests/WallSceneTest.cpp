// The video wall: schemes shown as boxes, decoders dropped from the decoder tree, the refusals,
// removal and clearing, and the boxes' colours by connection state.
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

#include "facade/tests/ModelFixture.h"
#include "SchemeFixture.h"
#include "SkinShots.h"
#include "decoder/CDecoderItem.h"
#include "decoder/DecoderScheme.h"
#include "decoder/QTVWallScene.h"
#include "widgets/FancyMessageBox.h"

using namespace tarvik::test;
using decodertest::addWindow;

namespace {

// Sends one drag event to the scene as a view would; whether the scene accepted it.
bool sendDrag(QGraphicsScene &scene, QEvent::Type type, const QMimeData *data, const QPointF &at,
              Qt::DropAction *action = nullptr)
{
    // Scene and screen positions are set by hand, as no view stands behind the event to map one to
    // the other.
    QGraphicsSceneDragDropEvent event(type);
    event.setScenePos(at);
    event.setScreenPos(at.toPoint());
    event.setMimeData(data);
    event.setButtons(Qt::LeftButton);
    event.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
    event.setProposedAction(Qt::CopyAction);
    // The action starts as a copy, so a test that reads IgnoreAction afterwards knows the scene
    // set it.
    event.setDropAction(Qt::CopyAction);
    // Starts refused, so a true result means that the scene or one of its items accepted the
    // event.
    event.setAccepted(false);
    // sendEvent delivers at once, so the event can live on the stack and be read straight after.
    QApplication::sendEvent(&scene, &event);
    if (action)
        *action = event.dropAction();
    return event.isAccepted();
}

// Enter, move and drop at one point; whether the drop was accepted.
bool dragAndDrop(QGraphicsScene &scene, const QMimeData *data, const QPointF &at)
{
    // All three steps are needed: a graphics scene looks for the item under the drag while it
    // moves, and hands the drop to that item. Only the answer to the drop is returned.
    sendDrag(scene, QEvent::GraphicsSceneDragEnter, data, at);
    sendDrag(scene, QEvent::GraphicsSceneDragMove, data, at);
    return sendDrag(scene, QEvent::GraphicsSceneDrop, data, at);
}

// Renders one scene unit into one pixel, which makes the items there paint themselves now. The
// image is not filled first, so the result means something only where the scene paints.
QColor colourAt(QGraphicsScene &scene, const QPointF &at)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 1, 1), QRectF(at, QSizeF(1, 1)));
    painter.end();
    return image.pixelColor(0, 0);
}

class WallSceneTest : public ModelTest
{
protected:
    // The order matters: the devices must exist before rows are taken from the models, and edit
    // mode comes after initScene() because new boxes start out of it.
    void SetUp() override
    {
        ModelTest::SetUp();
        answerRequestsByHand();
        m_group = addGroup("Hall");
        m_decoderA = addDevice(m_group, "Decoder A", 0, 4, 3);
        m_decoderB = addDevice(m_group, "Decoder B", 2, 4, 3);
        m_recorder = addDevice(m_group, "Recorder", 4, 0, 0);
        for (long device : {m_decoderA, m_decoderB, m_recorder})
            emit m_facade->updateDeviceStatus(device, 1);
        m_scene = std::make_unique<QTVWallScene>();
        m_scene->setSceneRect(DecoderWall::area());
        m_scene->initScene(&m_scheme);
        m_scene->setEditable(true);
    }
    void TearDown() override
    {
        // The scene goes before the base fixture is torn down, while the facade and the models it
        // may be connected to still exist.
        m_scene.reset();
        ModelTest::TearDown();
    }

    // Drag data as the tree view makes it from rows of a shared model.
    std::unique_ptr<QMimeData> rows(int type, const QList<long> &devices) const
    {
        // A device without a row in this model fails the test but is skipped, so the remaining
        // rows still make drag data. The model gives the mime data to its caller, hence the
        // unique_ptr.
        QModelIndexList indexes;
        for (long device : devices) {
            QStandardItem *item = deviceItem(type, device);
            EXPECT_NE(item, nullptr) << type << " " << device;
            if (item)
                indexes << item->index();
        }
        return std::unique_ptr<QMimeData>(model(type)->mimeData(indexes));
    }
    // Drag data for one child row of a device in the check tree. The channel is the child's row
    // counted from 0, so 1 is the second; the device and that child must exist.
    std::unique_ptr<QMimeData> channelRow(long device, int channel) const
    {
        QStandardItem *item = deviceItem(ModelDecoderCheckTree, device);
        return std::unique_ptr<QMimeData>(model(ModelDecoderCheckTree)->mimeData({item->child(channel)->index()}));
    }

    long m_group = 0;
    long m_decoderA = 0;
    long m_decoderB = 0;
    long m_recorder = 0;
    // The scene appends dropped windows to this record and its boxes point at the entries, so it
    // is the place to check what a drop or a removal did.
    PREPROGRAM m_scheme;
    std::unique_ptr<QTVWallScene> m_scene;
};

TEST_F(WallSceneTest, ADroppedDecoderGetsADefaultBoxAtTheDropPoint)
{
    auto data = rows(ModelDecoderTree, {m_decoderA, m_decoderB});
    Qt::DropAction action = Qt::CopyAction;
    // The fractions show how a drop point becomes whole: 12.7 and 30.2 end as 12 and 30, where
    // rounding would give 13 and 30.
    EXPECT_TRUE(sendDrag(*m_scene, QEvent::GraphicsSceneDragEnter, data.get(), {12.7, 30.2}, &action));
    // Accepting the event and the drop action are separate answers. The scene takes the drag, yet
    // reports IgnoreAction, so the source sees no move that it would have to complete.
    EXPECT_EQ(action, Qt::IgnoreAction);
    EXPECT_TRUE(sendDrag(*m_scene, QEvent::GraphicsSceneDragMove, data.get(), {12.7, 30.2}));
    EXPECT_TRUE(sendDrag(*m_scene, QEvent::GraphicsSceneDrop, data.get(), {12.7, 30.2}, &action));
    EXPECT_EQ(action, Qt::IgnoreAction);

    // Decoders dragged together land on one point, in drag order.
    ASSERT_EQ(m_scheme.windows.size(), 2);
    EXPECT_EQ(m_scheme.windows[0]->devID, m_decoderA);
    EXPECT_EQ(m_scheme.windows[0]->name, "Decoder A");
    EXPECT_EQ(m_scheme.windows[0]->rect, QRect(12, 30, 100, 80));
    EXPECT_EQ(m_scheme.windows[1]->devID, m_decoderB);
    EXPECT_EQ(m_scheme.windows[1]->rect, QRect(12, 30, 100, 80));
    ASSERT_EQ(m_scene->boxes(m_decoderA).size(), 1);
    CDecoderItem *box = m_scene->boxes(m_decoderA).first();
    // The record's rectangle is split in two: its corner becomes the item's position, and its size
    // a bounding rectangle that starts at 0,0.
    EXPECT_EQ(box->pos(), QPointF(12, 30));
    EXPECT_EQ(box->boundingRect(), QRectF(0, 0, 100, 80));
    // Compares pointers: the box works on the scheme's own record, not on a copy.
    EXPECT_EQ(box->windowRecord(), m_scheme.windows[0]);
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->fillColor(), DecoderWall::kConnectedColor);

    // The same decoder is not placed twice, also not together with a new one.
    EXPECT_FALSE(dragAndDrop(*m_scene, rows(ModelDecoderTree, {m_decoderA}).get(), {500, 500}));
    EXPECT_EQ(m_scheme.windows.size(), 2);
    EXPECT_EQ(m_scene->boxes().size(), 2);
}

TEST_F(WallSceneTest, RowsThatAreNotDecodersOfTheDecoderTreePlaceNothing)
{
    // Three payloads with the right format but the wrong content: a channel, a device that is no
    // decoder, and a real decoder taken from the other tree. The last shows that the source tree
    // counts, not just the device.
    auto camera = channelRow(m_recorder, 1);
    auto recorder = rows(ModelDecoderCheckTree, {m_recorder});
    auto decoderOfCameraTree = rows(ModelDecoderCheckTree, {m_decoderB});
    for (const QMimeData *data : {camera.get(), recorder.get(), decoderOfCameraTree.get()})
        EXPECT_FALSE(dragAndDrop(*m_scene, data, {300, 300}));
    EXPECT_TRUE(m_scheme.windows.isEmpty());
    EXPECT_TRUE(m_scene->boxes().isEmpty());

    // Plain text carries no item rows at all, even if it reads like a number.
    QMimeData other;
    other.setText("7");
    EXPECT_FALSE(dragAndDrop(*m_scene, &other, {300, 300}));
    EXPECT_TRUE(m_scheme.windows.isEmpty());

    // A camera dropped on a box in edit mode: the box takes it, nothing changes.
    addWindow(&m_scheme, m_decoderA, "Decoder A", QRect(200, 200, 100, 80));
    // The window was added to the record behind the scene's back, so the scene is filled again,
    // and edit mode is set again for the new box.
    m_scene->initScene(&m_scheme);
    m_scene->setEditable(true);
    // The point is the middle of the box, which covers 200 to 300 across and 200 to 280 down, so
    // the drop goes to the box and not to the bare wall.
    EXPECT_TRUE(dragAndDrop(*m_scene, camera.get(), {250, 240}));
    EXPECT_EQ(m_scheme.windows.size(), 1);
    EXPECT_EQ(m_scheme.windows[0]->rect, QRect(200, 200, 100, 80));
    m_scene->setEditable(false);
    EXPECT_FALSE(dragAndDrop(*m_scene, camera.get(), {250, 240})) << "outside edit mode the box refuses it";
}

TEST_F(WallSceneTest, DropsOutsideEditModeOrWithoutSchemeAreRefused)
{
    auto data = rows(ModelDecoderTree, {m_decoderA});
    m_scene->setEditable(false);
    // The message box is one shared instance that keeps its last text; it is emptied so that the
    // text read below comes from this drop.
    FancyMessageBox::Instance()->setText(QString());
    EXPECT_FALSE(dragAndDrop(*m_scene, data.get(), {40, 40}));
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Not Edit Status!");
    EXPECT_TRUE(m_scheme.windows.isEmpty());

    m_scene->setEditable(true);
    // Clearing also lets go of the scheme, so edit mode alone is not enough to accept a drop.
    m_scene->clear();
    EXPECT_EQ(m_scene->scheme(), nullptr);
    FancyMessageBox::Instance()->setText(QString());
    EXPECT_FALSE(dragAndDrop(*m_scene, data.get(), {40, 40}));
    EXPECT_TRUE(m_scheme.windows.isEmpty());
    EXPECT_TRUE(m_scene->boxes().isEmpty());
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "") << "only edit mode has a notice";
}

TEST_F(WallSceneTest, ShowingRemovingAndClearingBoxes)
{
    // A scheme from a file may hold one decoder twice: both boxes show and go together.
    addWindow(&m_scheme, m_decoderA, "A1", QRect(0, 0, 100, 80));
    addWindow(&m_scheme, m_decoderB, "B", QRect(300, 100, 200, 150));
    addWindow(&m_scheme, m_decoderA, "A2", QRect(600, 0, 100, 80));
    m_scene->initScene(&m_scheme);
    EXPECT_FALSE(m_scene->isEditable() && m_scene->boxes().first()->isEditable()) << "boxes start out of edit mode";
    ASSERT_EQ(m_scene->boxes().size(), 3);
    ASSERT_EQ(m_scene->boxes(m_decoderA).size(), 2);
    // The boxes of one decoder come in the order of their records: A1 first, then A2, although B
    // lies between them in the scheme.
    EXPECT_EQ(m_scene->boxes(m_decoderA)[0]->name(), "A1");
    EXPECT_EQ(m_scene->boxes(m_decoderA)[1]->pos(), QPointF(600, 0));
    EXPECT_EQ(m_scene->boxes(m_decoderB)[0]->boundingRect(), QRectF(0, 0, 200, 150));

    m_scene->setEditable(true);
    for (CDecoderItem *box : m_scene->boxes())
        EXPECT_TRUE(box->isEditable());

    EXPECT_FALSE(m_scene->removeItem(m_recorder));
    EXPECT_EQ(m_scheme.windows.size(), 3) << "an absent decoder leaves the scheme alone";

    // One call takes both boxes of the decoder and both records, leaving 1 of 3.
    EXPECT_TRUE(m_scene->removeItem(m_decoderA));
    ASSERT_EQ(m_scheme.windows.size(), 1);
    EXPECT_EQ(m_scheme.windows[0]->name, "B");
    EXPECT_EQ(m_scene->boxes().size(), 1);
    EXPECT_EQ(m_scene->items().count(m_scene->boxes().first()), 1);
    int boxesInScene = 0;
    // The scene's item list can hold more than boxes, so they are told apart by type; each match
    // adds 1. This catches a removed box that left the scene's list of boxes but is still drawn.
    for (QGraphicsItem *item : m_scene->items())
        boxesInScene += item->type() == CDecoderItem::Type;
    EXPECT_EQ(boxesInScene, 1);

    m_scene->clear();
    for (QGraphicsItem *item : m_scene->items())
        EXPECT_NE(item->type(), CDecoderItem::Type);
    EXPECT_EQ(m_scheme.windows.size(), 1) << "clearing the wall keeps the scheme's records";
}

TEST_F(WallSceneTest, BoxesTakeTheirDecodersConnectionColourAtTheNextPaint)
{
    // The test makes these connections itself because the scene is used here without its page. The
    // scene is the receiver, so they end with it.
    QObject::connect(m_facade, &CGlobalLogic::deviceConnected, m_scene.get(), &QTVWallScene::onDeviceConnect);
    QObject::connect(m_facade, &CGlobalLogic::deviceDisconected, m_scene.get(), &QTVWallScene::onDeviceDisconnect);
    addWindow(&m_scheme, m_decoderA, "A", QRect(0, 0, 100, 80));
    addWindow(&m_scheme, m_decoderB, "B", QRect(300, 0, 100, 80));
    m_scene->initScene(&m_scheme);
    // A covers 0 to 100 and B 300 to 400 across, so each point lies 20 units inside its own box.
    const QPointF insideA(20, 20), insideB(320, 20);
    // Plain numbers instead of the named constant, so the colour really painted is checked and not
    // only the one the box reports.
    EXPECT_EQ(colourAt(*m_scene, insideA), QColor(49, 135, 194));

    emit m_facade->deviceDisconected(m_decoderA);
    EXPECT_EQ(m_scene->boxes(m_decoderA)[0]->fillColor(), DecoderWall::kDisconnectedColor);
    EXPECT_EQ(colourAt(*m_scene, insideA), QColor(127, 127, 127));
    EXPECT_EQ(colourAt(*m_scene, insideB), QColor(49, 135, 194)) << "other decoders keep their colour";
    emit m_facade->deviceDisconected(m_recorder); // no box: ignored

    // Filling the scene again makes the boxes anew, and the earlier disconnection is not carried
    // over.
    m_scene->initScene(&m_scheme);
    EXPECT_EQ(colourAt(*m_scene, insideA), QColor(49, 135, 194)) << "shown again, every box is blue";
    // Both signals arrive before the next paint, so only the later state is seen.
    emit m_facade->deviceDisconected(m_decoderB);
    emit m_facade->deviceConnected(m_decoderB);
    EXPECT_EQ(colourAt(*m_scene, insideB), QColor(49, 135, 194));
}

TEST_F(WallSceneTest, BoxClicksReachThePageWithTheDecoderId)
{
    addWindow(&m_scheme, m_decoderB, "B", QRect(300, 100, 200, 150));
    m_scene->initScene(&m_scheme);
    QSignalSpy doubled(m_scene.get(), &QTVWallScene::doubleClicked);
    QSignalSpy right(m_scene.get(), &QTVWallScene::rightClicked);
    // The box's own signals are raised instead of mouse events, so this checks only that the scene
    // passes them on with the id.
    emit m_scene->boxes(m_decoderB)[0]->doubleClicked(long(m_decoderB));
    emit m_scene->boxes(m_decoderB)[0]->rightClicked(long(m_decoderB));
    ASSERT_EQ(doubled.size(), 1);
    EXPECT_EQ(doubled[0][0].value<long>(), m_decoderB);
    ASSERT_EQ(right.size(), 1);
    EXPECT_EQ(right[0][0].value<long>(), m_decoderB);
}

// The wall as the page shows it, in the skin's colours: a selected box in edit mode with its
// handles, a disconnected decoder, a name longer than its box.
TEST(WallSceneShot, Screenshot)
{
    TempAppFolder app;
    RealSkin skin(app);
    // Checked first, since the pictures would be of little use without the skin's colours.
    EXPECT_EQ(CStyleManager::color(35), QColor("#20252c")) << "the skin's wall colour";
    QTVWallScene scene;
    scene.setSceneRect(DecoderWall::area());
    PREPROGRAM scheme;
    addWindow(&scheme, 1, "Decoder A", QRect(40, 40, 400, 300));
    addWindow(&scheme, 2, "Decoder B", QRect(520, 40, 300, 220));
    addWindow(&scheme, 3, "Lobby decoder", QRect(1500, 600, 460, 360));
    addWindow(&scheme, 4, "Entrance hall decoder", QRect(900, 400, 100, 80));
    scene.initScene(&scheme);
    scene.setEditable(true);
    // Called directly, as there is no facade here; the ids 1 to 4 belong to no device.
    scene.onDeviceDisconnect(2);
    scene.boxes(1)[0]->setSelected(true);
    QGraphicsView view(&scene);
    view.resize(1020, 520);
    view.show();
    QApplication::processEvents();
    // This point is outside all four boxes: the fourth ends at 480 down and the third starts at
    // 1500 across, so the bare wall is read.
    EXPECT_EQ(colourAt(scene, {1000, 900}), CStyleManager::color(35));
    // Done after the view is shown and its events have run, because centring depends on the
    // viewport's final size.
    view.centerOn(500, 250);
    QApplication::processEvents();
    saveShot(view.grab(), "WallScene.png"); // as the page's plain view shows it
    // The first picture holds only the part that fits 1020 by 520; this one scales the whole wall
    // into the view without distorting it.
    view.fitInView(scene.sceneRect(), Qt::KeepAspectRatio);
    QApplication::processEvents();
    saveShot(view.grab(), "WallSceneWhole.png");
}

} // namespace
