// The map page: the first visit, adding maps with their pictures, channels dropped on a map,
// removals through the tree, devices renamed and removed, alarms handed to the view, the save
// points' failure notice, and the right that opens the page.
#include <QHeaderView>
#include <QSignalSpy>
#include <QAction>
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "MapPageFixture.h"
#include "VideoWnd/CDeviceTreeView.h"
#include "core/CMainIni.h"
#include "facade/tests/ModelFixture.h"
#include "widgets/CButtonPanel.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CHomeWidget.h"
#include "shell/CMainTabBar.h"
#include "shell/CTarvikMainWidget.h"

using namespace maptest;

namespace {

// Tests write the user's map file first and call page() afterwards, because the page reads the
// file while it is being built. From then on they act through tree clicks, view calls and facade
// signals, and judge the result by the tree model, the scenes and the bytes on disk.
class MapPageTest : public MapPageFixture<tarvik::test::ModelTest>
{
protected:
    // An alarm record as the facade hands it on.
    static Tulmo_LogInfo alarm(long device, int channel, int kind, int status)
    {
        // Value-initialised, so the fields a test does not set are zero. In the alarm test below,
        // subType 2 is motion and 1 is an alarm input, and the same status means opposite things
        // for the two.
        Tulmo_LogInfo record{};
        record.logType = 1;
        record.subType = kind;
        record.deviceId = device;
        record.channel = channel;
        record.status = status;
        return record;
    }
    // Reads the file from disk at each call. A test that compares before and after must keep the
    // returned bytes, as an earlier result does not follow later saves.
    QByteArray savedMap() const { return fileBytes(files->mapFile()); }
};

} // namespace

TEST_F(MapPageTest, AFirstVisitWritesAnEmptyMapAndShowsBothTrees)
{
    // Shows that SetUp left no map file, so what is read after page() was written by the page
    // itself.
    ASSERT_FALSE(QFile::exists(files->mapFile()));
    CEMapWidget *p = page();
    EXPECT_EQ(p->objectName(), "MainWidget_CEMapWidget");
    const QByteArray saved = savedMap();
    EXPECT_TRUE(saved.contains("<MapInfo>")) << saved.constData();
    // NextMap holds the id the next added map will get: 1 here, and 2 once the add-map test has
    // created Hall as map 1.
    EXPECT_TRUE(saved.contains("<NextMap id=\"1\""));
    EXPECT_TRUE(QFileInfo(files->pictures()).isDir());

    QTabWidget *tabs = p->tabs();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Maps");
    EXPECT_EQ(tabs->tabText(1), "All Channels");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->minimumWidth(), 240);
    EXPECT_EQ(tabs->maximumWidth(), 240);
    EXPECT_EQ(tabs->widget(0), p->mapTree());
    EXPECT_EQ(p->mapTree()->model(), mapTree());
    EXPECT_EQ(p->channelTree()->model(), model(ModelDeviceTree));
    EXPECT_TRUE(p->mapTree()->header()->isHidden());
    EXPECT_EQ(mapTree()->rowCount(), 0);
    EXPECT_TRUE(p->view()->scenes().isEmpty());
    EXPECT_FALSE(p->view()->isEditing());
    EXPECT_TRUE(p->previewBox()->isChecked()) << "on when the setting is absent";
    // isHidden() tells the box's own state. A child of a page not yet shown is invisible without
    // being hidden, so this holds only when the box itself was hidden.
    EXPECT_TRUE(p->previewBox()->isHidden());
}

TEST_F(MapPageTest, TheMapTreeShowsMapsCamerasAndNestedMaps)
{
    // The map files below name cameras as device_channel, so "12_0" resolves to a name only if the
    // store gave this device id 12. Eleven fillers take the ids before it, and the assert stops
    // the test if the numbering differs.
    const long dvr = addDeviceTwelve("DVR1");
    ASSERT_EQ(dvr, 12);
    // Channels count from 0 in the file and from 1 in the tree: 12_0 reads DVR1:1, and 77_2 reads
    // ":3" because no device 77 exists. The second camera also leaves out type and direction,
    // which must not stop it from loading.
    writeHallAndYard(R"(<Camera id="12_0" type="1" direction="0" pos="100:120"/>
  <Camera id="77_2" pos="30:40"/><Device id="D7" pos="5:6"/><AlarmDev id="A1" pos="7:8"/>)");
    page();
    ASSERT_EQ(mapTree()->rowCount(), 2);
    QStandardItem *hall = mapTree()->item(0);
    EXPECT_EQ(hall->text(), "Hall");
    // Roles on a map-tree node: UserRole + 2 holds the id, + 4 the kind of node, and + 42 and + 43
    // the x and y read from pos.
    EXPECT_EQ(hall->data(Qt::UserRole + 2).toString(), "1");
    EXPECT_EQ(hall->data(Qt::UserRole + 4).toString(), "Map");
    EXPECT_EQ(iconFile(hall), "map.png");
    EXPECT_FALSE(hall->isEditable());
    EXPECT_EQ(texts(hall), QStringList({"DVR1:1", ":3", "D7", "A1", "Room"})) << "an unknown device: no name";
    const struct
    {
        // Row within Hall, whose children keep the order of the file: two cameras, the device, the
        // alarm device, then Room at row 4. Row 1, the camera of the unknown device, is left out
        // of the table.
        int row;
        const char *kind;
        const char *icon;
        QPoint pos;
    } nodes[] = {{0, "Camera", "IPC_Connected.png", {100, 120}}, {2, "Device", "DVR_Connected.png", {5, 6}},
                 {3, "AlarmDev", "", {7, 8}}};
    for (const auto &n : nodes) {
        QStandardItem *node = hall->child(n.row);
        EXPECT_EQ(node->data(Qt::UserRole + 4).toString(), n.kind);
        EXPECT_EQ(iconFile(node), n.icon) << n.kind;
        EXPECT_EQ(node->data(Qt::UserRole + 42).toInt(), n.pos.x()) << n.kind;
        EXPECT_EQ(node->data(Qt::UserRole + 43).toInt(), n.pos.y()) << n.kind;
    }
    EXPECT_EQ(texts(hall->child(4)), QStringList({"DVR1:2"})) << "the nested map is filled too";
    EXPECT_EQ(iconFile(hall->child(4)), "map.png");

    // A click on a map shows it; a click on a camera shows its map centred on it.
    onClick(mapTree()->item(1));
    // Yard is row 1 of the tree but map 3, since the nested Room has id 2. Rows and ids must not
    // be mixed up.
    EXPECT_EQ(view()->currentMapId(), "3");
    onClick(hall->child(0));
    EXPECT_EQ(view()->currentMapId(), "1");
    // The viewport centre is a whole pixel and the mapping back to the scene can be slightly off,
    // so a total of 2 in x and y is allowed.
    EXPECT_LE((view()->mapToScene(view()->viewport()->rect().center()) - QPointF(100, 120)).manhattanLength(), 2);
}

TEST_F(MapPageTest, AddingMapsCopiesTheirPicturesAndRefusesTakenNames)
{
    CEMapWidget *p = page();
    // The source lies outside the user's map folder. The page copies it there under the map's
    // name, so plan.png becomes Hall.png, and the saved image path points to the copy.
    const QString png = files->picture("pictures/plan.png", QSize(640, 480));

    // The answer has to be set up before onAddMap(), because the dialogs are answered while that
    // call is still running. Each answerAddMap() also starts with a new set of pressed dialogs and
    // sets m_stayedOpen back to 0.
    answerAddMap(png, "Hall");
    p->onAddMap();
    EXPECT_EQ(m_stayedOpen, 0);
    ASSERT_EQ(mapTree()->rowCount(), 1);
    QStandardItem *hall = mapTree()->item(0);
    EXPECT_EQ(hall->text(), "Hall");
    EXPECT_EQ(hall->data(Qt::UserRole + 2).toString(), "1");
    EXPECT_EQ(iconFile(hall), "map.png");
    EXPECT_EQ(p->mapTree()->currentIndex(), hall->index()) << "selected";
    EXPECT_EQ(view()->currentMapId(), "1");
    EXPECT_EQ(view()->currentPicture()->size(), QSize(640, 480));
    const QString hallFile = files->pictures() + "/Hall.png";
    EXPECT_TRUE(QFile::exists(hallFile));
    EXPECT_TRUE(savedMap().contains("name=\"Hall\"")) << "saved";
    EXPECT_TRUE(savedMap().contains("<NextMap id=\"2\""));
    // The path is saved in full, so the file names the copy in the user's picture folder and not
    // the file that was picked.
    EXPECT_TRUE(savedMap().contains(QString("image=\"%1\"").arg(hallFile).toUtf8()));

    // A taken name keeps the dialog open.
    clearNotice();
    // The first OK is refused and the dialog stays, so the handler meets it a second time, counts
    // it and closes it. That is how m_stayedOpen becomes 1.
    answerAddMap(png, "Hall");
    p->onAddMap();
    EXPECT_EQ(notice(), "Map name is exist!");
    EXPECT_EQ(m_stayedOpen, 1);
    EXPECT_EQ(mapTree()->rowCount(), 1);

    // A name that would leave the picture folder, likewise.
    clearNotice();
    answerAddMap(png, "a/b");
    p->onAddMap();
    EXPECT_EQ(notice(), "FileName error, can not contain .[ ]%/\\*?<>|");
    EXPECT_EQ(m_stayedOpen, 1);

    // Room nested in Hall where its menu opened, then a top-level Room: its picture is taken.
    emit view()->addMap("1", png, "Room", QPoint(30, 40));
    // The hall pointer taken before is still good: adding a map puts a node into the existing
    // tree, unlike removal, which reloads it.
    ASSERT_EQ(texts(hall), QStringList({"Room"}));
    EXPECT_EQ(hall->child(0)->data(Qt::UserRole + 2).toString(), "2");
    EXPECT_EQ(view()->currentMapId(), "2");
    EXPECT_TRUE(view()->currentScene()->isSubScene());
    // A nested map has a label in its parent's scene, kept under the nested map's id, so item()
    // finds it the same way as a camera.
    ASSERT_TRUE(item("1", "2")) << "Hall shows Room's hot spot";
    EXPECT_EQ(item("1", "2")->pos(), QPointF(30, 40));
    EXPECT_EQ(p->mapTree()->currentIndex(), hall->child(0)->index());
    clearNotice();
    answerAddMap(png, "Room");
    p->onAddMap();
    // The nested Room does not count as a taken name here. The add gets past the name check that
    // stopped the second Hall and ends at the picture, because Room.png is already in the folder.
    EXPECT_EQ(notice(), "File is Exist!");
    EXPECT_EQ(m_stayedOpen, 0) << "the dialog closes";
    EXPECT_EQ(mapTree()->rowCount(), 1);
    // Hall took id 1 and Room id 2. The three refused adds used up no id, so the next one is 3.
    EXPECT_TRUE(savedMap().contains("<NextMap id=\"3\""));
}

TEST_F(MapPageTest, ADroppedChannelGetsItsNodeOnceAndDeviceNodesOnlyForCameras)
{
    const long dvr = addDeviceTwelve("DVR1");
    ASSERT_EQ(dvr, 12);
    const long site = addGroup("Site");
    // One channel and device type 2 make this the IPC of the test, while Box below is a recorder
    // with four channels. The difference decides which tree nodes can be dragged.
    const long ipc = addDevice(site, "Door", 1, 0, 2);
    const long other = addDevice(site, "Box", 4, 0, 0);
    emit m_facade->updateDeviceStatus(ipc, 1);
    emit m_facade->updateDeviceStatus(other, 1);
    writeHallAndYard("");
    CEMapWidget *p = page();
    p->show();
    onClick(mapTree()->item(0));
    view()->setEditble(true);

    // Channel 3 appears as DVR1:4, after Room, since new nodes go to the end of the map's
    // children.
    EXPECT_TRUE(dropChannel("12_3"));
    EXPECT_EQ(texts(mapTree()->item(0)), QStringList({"Room", "DVR1:4"}));
    EXPECT_TRUE(savedMap().contains("id=\"12_3\"")) << "saved with the placed camera";
    clearNotice();
    // Another point on the same map, so the refusal can only come from the channel id. drop()
    // clears the accepted flag before sending the event, so false means the view did not take it.
    EXPECT_FALSE(dropChannel("12_3", QPoint(100, 100)));
    EXPECT_EQ(notice(), "Channel has been placed!");
    onClick(mapTree()->item(1));
    // Edit mode is switched on again after the change to Yard, so the refusal below comes from the
    // channel already being on Hall and not from the mode.
    view()->setEditble(true);
    EXPECT_FALSE(dropChannel("12_3")) << "refused on any map";
    EXPECT_EQ(texts(mapTree()->item(1)), QStringList());

    // What a press on the device tree gives to drag.
    QStandardItem *ipcNode = deviceItem(ModelDeviceTree, ipc);
    QStandardItem *otherNode = deviceItem(ModelDeviceTree, other);
    ASSERT_TRUE(ipcNode && otherNode);
    // The click stores which node is meant and channelMimeData() builds the payload from it, so
    // the two calls must come in this order. The caller owns the returned object, hence the
    // unique_ptr.
    p->onChannelItemLClicked(ipcNode->index());
    std::unique_ptr<MyMimeData> payload(p->channelMimeData());
    ASSERT_TRUE(payload);
    // An IPC's own node stands for its channel 0. A recorder is dragged by its channel nodes,
    // where child 2 gives channel 2, and its top node gives nothing.
    EXPECT_EQ(payload->data("id"), MapFile::cameraId(ipc, 0).toLocal8Bit());
    p->onChannelItemLClicked(otherNode->child(2)->index());
    payload.reset(p->channelMimeData());
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->data("id"), MapFile::cameraId(other, 2).toLocal8Bit());
    p->onChannelItemLClicked(otherNode->index());
    EXPECT_EQ(p->channelMimeData(), nullptr) << "a recorder's node starts no drag";
    p->onChannelItemLClicked(mapTree()->item(0)->index());
    EXPECT_EQ(p->channelMimeData(), nullptr) << "not a device-tree node";

    // The IPC's payload dropped on Yard places its channel 0.
    p->onChannelItemLClicked(ipcNode->index());
    payload.reset(p->channelMimeData());
    EXPECT_TRUE(drop(*payload, QPoint(200, 200)));
    EXPECT_EQ(texts(mapTree()->item(1)), QStringList({"Door:1"}));

    // A drag from the tree runs and ends with the flag down.
    QSignalSpy started(p->channelTree(), &CDeviceTreeView::dragStart);
    // visualRect() gives a usable rectangle only for a node that is laid out, so the tree is
    // expanded and its tab brought to the front before the press is aimed.
    p->channelTree()->expandAll();
    p->tabs()->setCurrentIndex(1);
    QTest::mousePress(p->channelTree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      p->channelTree()->visualRect(ipcNode->index()).center());
    // Built by hand so that it carries the held left button; the button argument of a move is
    // NoButton by Qt's rule. The 40 by 30 pixel offset is well beyond Qt's usual distance for
    // starting a drag.
    QMouseEvent move(QEvent::MouseMove, p->channelTree()->visualRect(ipcNode->index()).center() + QPoint(40, 30),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p->channelTree()->viewport(), &move);
    EXPECT_GE(started.count(), 1);
    EXPECT_FALSE(p->isDragging());
}

TEST_F(MapPageTest, RemoveTakesAMapWithItsNestedMapOrOneCamera)
{
    writeHallAndYard(R"(<Camera id="12_0" pos="100:120"/><Camera id="12_2" pos="300:200"/>)",
                     R"(<Camera id="12_3" pos="20:20"/>)");
    CEMapWidget *p = page();
    // A camera first: only it goes.
    p->mapTree()->expandAll();
    // Remove acts on the node clicked last. Row 1 is 12_2, and with no devices added in this test
    // the cameras show only their channel, as in ":1".
    onClick(mapTree()->item(0)->child(1));
    p->removeAction()->trigger();
    // Nodes are fetched from the model again after each removal, because the reload replaces them
    // and earlier pointers would dangle.
    EXPECT_EQ(texts(mapTree()->item(0)), QStringList({":1", "Room"}));
    QByteArray saved = savedMap();
    EXPECT_FALSE(saved.contains("12_2"));
    EXPECT_TRUE(saved.contains("12_0"));
    EXPECT_TRUE(saved.contains("12_1"));

    // Hall with its nested Room and their cameras.
    onClick(mapTree()->item(0));
    p->removeAction()->trigger();
    ASSERT_EQ(mapTree()->rowCount(), 1);
    EXPECT_EQ(mapTree()->item(0)->text(), "Yard");
    saved = savedMap();
    for (const char *gone : {"Hall", "Room", "12_0", "12_1"})
        EXPECT_FALSE(saved.contains(gone)) << gone;
    EXPECT_TRUE(saved.contains("12_3"));
    // The pictures of the removed map and of the map nested in it leave the disk too, while Yard's
    // stays.
    EXPECT_FALSE(QFile::exists(hallPicture));
    EXPECT_FALSE(QFile::exists(roomPicture));
    EXPECT_TRUE(QFile::exists(yardPicture));
    EXPECT_EQ(view()->scenes().keys(), QStringList({"3"}));

    // Nothing clicked since the reload: Remove only reloads.
    p->removeAction()->trigger();
    EXPECT_EQ(mapTree()->rowCount(), 1);
}

TEST_F(MapPageTest, ARenamedDeviceRenamesItsCamerasBelowTopLevelMaps)
{
    const long dvr = addDeviceTwelve("DVR1");
    ASSERT_EQ(dvr, 12);
    writeHallAndYard(R"(<Camera id="12_0" pos="100:120"/><Camera id="12_3" pos="300:200"/>)");
    page();
    QStandardItem *hall = mapTree()->item(0);
    EXPECT_EQ(texts(hall), QStringList({"DVR1:1", "DVR1:4", "Room"}));
    Tulmo_DeviceInfo record = deviceRecord(dvr);
    std::strcpy(record.name, "Gate");
    // The store is changed before the signal goes out, so the stored device and the record in the
    // signal both say Gate.
    ASSERT_GT(Tulmo_Client_EditDevice(dvr, &record), 0);
    const QByteArray before = savedMap();
    emit m_facade->updateDeviceInfo(record);
    // Uses the hall pointer from before the signal: the nodes get their new text in place, without
    // a reload.
    EXPECT_EQ(texts(hall), QStringList({"Gate:1", "Gate:4", "Room"}));
    EXPECT_EQ(texts(hall->child(2)), QStringList({"DVR1:2"})) << "deeper nodes wait for the next load";
    // The label on the map and the tree node word the same channel differently: Gate:Channel1
    // against Gate:1.
    EXPECT_EQ(item("1", "12_0")->text(), "Gate:Channel1");
    EXPECT_EQ(item("1", "12_3")->text(), "Gate:Channel4");
    // The file refers to a camera by device id and channel only, and names are looked up on
    // loading, so a rename has nothing to save.
    EXPECT_EQ(savedMap(), before) << "the file does not change";
}

TEST_F(MapPageTest, ARemovedDeviceTakesItsCamerasOnlineByItsChannelsOfflineUpToSixtyFour)
{
    const long dvr = addDeviceTwelve("DVR1");
    ASSERT_EQ(dvr, 12);
    writeHallAndYard(R"(<Camera id="12_0" pos="1:1"/><Camera id="12_3" pos="2:2"/><Camera id="12_4" pos="3:3"/>)",
                     R"(<Camera id="12_63" pos="4:4"/><Camera id="12_64" pos="5:5"/><Camera id="13_0" pos="6:6"/>)");
    page();
    Tulmo_DeviceInfo record = deviceRecord(dvr);
    // The record in the signal sets the range. Online with 4 + 0 channels, cameras 12_0 to 12_3
    // go, including 12_1 in the nested Room, and 12_4 stays.
    record.analogChannels = 4;
    record.digitalChannels = 0;
    record.online = 1;
    emit m_facade->deviceRemoved(record);
    QByteArray saved = savedMap();
    // The quotes are part of the search text, so a whole id has to match and not the start of a
    // longer one.
    for (const char *gone : {"\"12_0\"", "\"12_3\"", "\"12_1\""})
        EXPECT_FALSE(saved.contains(gone)) << gone;
    for (const char *kept : {"\"12_4\"", "\"12_63\"", "\"12_64\"", "\"13_0\""})
        EXPECT_TRUE(saved.contains(kept)) << kept;
    EXPECT_EQ(texts(mapTree()->item(1)).size(), 3) << "reloaded";

    // Offline, the channel counts no longer set the limit and channels 0 to 63 are taken. So 12_4
    // and 12_63 go now, 12_64 is just outside, and 13_0 belongs to another device.
    record.online = 0;
    emit m_facade->deviceRemoved(record);
    saved = savedMap();
    for (const char *gone : {"\"12_4\"", "\"12_63\""})
        EXPECT_FALSE(saved.contains(gone)) << gone;
    for (const char *kept : {"\"12_64\"", "\"13_0\""})
        EXPECT_TRUE(saved.contains(kept)) << kept;
}

TEST_F(MapPageTest, ADoubleClickedCameraIsSelectedAndCentred)
{
    writeHallAndYard(R"(<Camera id="12_0" pos="100:120"/><Camera id="12_3" pos="500:380"/>)");
    CEMapWidget *p = page();
    p->show();
    onClick(mapTree()->item(0));
    CMapLabelItem *camera = item("1", "12_3");
    ASSERT_TRUE(camera);
    // The camera's scene position is turned into viewport pixels, then moved 20 right and 8 up so
    // that the double click lands on the label and not on its anchor point.
    const QPoint at = view()->mapFromScene(camera->pos()) + QPoint(20, -8);
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(p->mapTree()->currentIndex(), mapTree()->item(0)->child(1)->index());
    EXPECT_LE((view()->mapToScene(view()->viewport()->rect().center()) - QPointF(500, 380)).manhattanLength(), 2);
}

TEST_F(MapPageTest, AlarmsReachTheViewWithTheStartOfTheirKind)
{
    const long dvr = addDeviceTwelve("DVR1");
    ASSERT_EQ(dvr, 12);
    writeHallAndYard(R"(<Camera id="12_0" pos="100:120"/><Camera id="12_3" pos="300:200"/><Camera id="99_0" pos="9:9"/>)");
    page();
    onClick(mapTree()->item(0));
    CMapLabelItem *motion = item("1", "12_0");
    CMapLabelItem *input = item("1", "12_3");

    // Status 0 starts a motion alarm; status 1 ends it.
    emit m_facade->alarmInfo(alarm(dvr, 0, 2, 0));
    EXPECT_TRUE(blinking(motion));
    EXPECT_EQ(view()->currentScene()->alarmCount(), 1);
    emit m_facade->alarmInfo(alarm(dvr, 0, 2, 1));
    // Ending an alarm first marks the label as stopping, while the scene's count drops at once.
    // The two are therefore checked separately.
    EXPECT_TRUE(motion->isStopping());
    EXPECT_EQ(view()->currentScene()->alarmCount(), 0);

    // An alarm input starts on 1 and ends on 0.
    emit m_facade->alarmInfo(alarm(dvr, 3, 1, 1));
    EXPECT_TRUE(blinking(input));
    EXPECT_FALSE(input->isStopping());
    emit m_facade->alarmInfo(alarm(dvr, 3, 1, 0));
    EXPECT_TRUE(input->isStopping());

    // A device the facade does not know: dropped.
    emit m_facade->alarmInfo(alarm(99, 0, 2, 0));
    // Camera 99_0 is on the map, so only the missing device 99 keeps its label from blinking.
    EXPECT_FALSE(blinking(item("1", "99_0")));
}

TEST_F(MapPageTest, ThePreviewSettingIsReadFromTheUsersFileAndWrittenBack)
{
    const QString settings = files->user + "/config.ini";
    // Written before page(), which reads it while being built. False is used because the box is on
    // when the setting is absent, so an unchecked box proves the file was read. The key must keep
    // this exact spelling to be found.
    CMainIni::writeSetting(settings, "Monitor/ShowPriviewWhenAlarm", false);
    CEMapWidget *p = page();
    EXPECT_FALSE(p->previewBox()->isChecked());
    p->previewBox()->setChecked(true);
    EXPECT_TRUE(CMainIni::readSetting(settings, "Monitor/ShowPriviewWhenAlarm").toBool());
}

TEST_F(MapPageTest, EverySavePointSaysWhenTheFileCannotBeWritten)
{
    writeHallAndYard(R"(<Camera id="12_0" pos="100:120"/>)");
    CEMapWidget *p = page();
    onClick(mapTree()->item(0));
    // Blocked only after the page has loaded the file, so the load succeeds and just the later
    // saves fail.
    files->blockMapFile();

    view()->setEditble(true);
    // The notice keeps its last text, so it is cleared before each save point; otherwise the
    // message of the step before would satisfy the next check.
    clearNotice();
    view()->setEditble(false);
    EXPECT_EQ(notice(), "The map could not be saved!") << "leaving edit mode";

    clearNotice();
    answerAddMap(files->picture("pictures/plan.png"), "Store");
    p->onAddMap();
    EXPECT_EQ(notice(), "The map could not be saved!") << "adding a map";
    // Hall, Yard and the new Store: a failed save does not undo the add in memory.
    EXPECT_EQ(mapTree()->rowCount(), 3) << "the map stays in the document";

    clearNotice();
    p->mapTree()->expandAll();
    onClick(mapTree()->item(0)->child(0));
    p->removeAction()->trigger();
    EXPECT_EQ(notice(), "The map could not be saved!") << "removing a camera";
}

TEST_F(MapPageTest, HomesMapButtonOpensThePageOnlyWithTheMapRight)
{
    // Rights are a bit mask with one bit for each right, so op may only monitor and mapper may
    // only open the map.
    ASSERT_GT(m_facade->addUser("op", "pw", 1 << Tulmo_Right_Monitor), 0);
    ASSERT_GT(m_facade->addUser("mapper", "pw", 1 << Tulmo_Right_Emap), 0);
    for (const char *user : {"op", "mapper"}) {
        QDir().mkpath(m_folder.filePath(QString("data/users/") + user));
        ASSERT_GT(m_facade->userLogin(user, "pw", 0, ""), 0) << user;
        clearNotice();
        {
            // The inner block destroys the window before the widget manager is released below, so
            // the second user starts with no page left from the first.
            CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
            window.show();
            QAbstractButton *map = window.homeWidget()->panel(PanelExtensions)->button(FW_EMap);
            ASSERT_TRUE(map);
            QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            const bool allowed = QLatin1String(user) == QLatin1String("mapper");
            EXPECT_EQ(window.tabBar()->hasTab(FW_EMap), allowed) << user;
            // The tab and the page object are checked separately: without the right, the page must
            // not even be created.
            EXPECT_EQ(qobject_cast<CEMapWidget *>(CFuncWidgetManager::Instance()->findFuncWidget(FW_EMap)) != nullptr,
                      allowed)
                << user;
            if (!allowed)
                EXPECT_EQ(notice(), "No Power!");
        }
        CFuncWidgetManager::Uninstance();
    }
}

TEST_F(MapPageTest, Screenshot)
{
    // Created before the page so that the widgets are built under this skin, and kept until the
    // test ends so that both pictures use it.
    RealSkin skin(m_folder);
    const long dvr = addDeviceTwelve("DVR1");
    const long site = addGroup("Site");
    const long door = addDevice(site, "Door", 1, 0, 2);
    const long gate = addDevice(site, "Gate", 4, 0, 0);
    emit m_facade->updateDeviceStatus(door, 1);
    emit m_facade->updateDeviceStatus(gate, 1);
    writeHallAndYard(R"(<Camera id="12_0" pos="120:140"/><Camera id="12_3" pos="420:260"/>)");
    CEMapWidget *p = page();
    p->show();
    p->mapTree()->expandAll();
    onClick(mapTree()->item(0));
    // Kind 2 with status 0 starts a motion alarm on channel 3, so the first picture shows camera
    // 12_3 in alarm.
    emit m_facade->alarmInfo(alarm(dvr, 3, 2, 0));
    // Lets pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    saveShot(p->grab(), "map-page-view.png");
    EXPECT_GE(view()->editButton()->width(), view()->editButton()->sizeHint().width()) << "the text fits the skin";
    EXPECT_EQ(view()->editButton()->height(), 25);
    view()->setEditble(true);
    p->tabs()->setCurrentIndex(1);
    p->channelTree()->expandAll();
    QCoreApplication::processEvents();
    saveShot(p->grab(), "map-page-edit.png");
}
