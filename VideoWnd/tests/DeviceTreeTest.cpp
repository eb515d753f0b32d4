// The device tree: what clicks, double-clicks and menu commands emit per tree type, the
// configuration action, the filter, and the view's check zone and drag gesture.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>
#include <memory>

#include "LiveFixture.h"
#include "VideoWnd/CDeviceTree.h"
#include "VideoWnd/CDeviceTreeView.h"
#include "widgets/FilterWidget.h"
#include "widgets/HintLineEdit.h"

using namespace tarvik::test;

namespace {

// Records the web pages the tree asks the system to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Called by name through QDesktopServices::setUrlHandler, so it must remain a slot with this
    // name and a single QUrl parameter.
    void open(const QUrl &url) { urls << url; }
};

class DeviceTreeTest : public LiveTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the tests then hang their devices under this one
        // group.
        LiveTest::SetUp();
        m_group = addGroup("Site");
    }
    // The trees are owned here, so this override is where they are destroyed. Pointers handed out
    // by tree() are dangling afterwards.
    void destroyWidgets() override { m_trees.clear(); }

    // Returns a pointer that m_trees owns. When the vector grows it moves only the owners, so
    // pointers returned earlier stay valid and a test can hold several trees at once.
    CDeviceTree *tree(DeviceTreeType type)
    {
        m_trees.push_back(std::make_unique<CDeviceTree>(nullptr, type));
        return m_trees.back().get();
    }
    // Fills a throwaway menu for the row and returns its texts in menu order. A checked entry gets
    // a trailing "*", so "Extra Stream*" means that this stream is marked.
    QStringList menuOf(CDeviceTree *t, const QModelIndex &index)
    {
        QMenu menu;
        t->fillMenu(&menu, index);
        QStringList texts;
        for (QAction *a : menu.actions())
            texts << a->text() + (a->isChecked() ? "*" : "");
        return texts;
    }

    long m_group = 0;
    std::vector<std::unique_ptr<CDeviceTree>> m_trees;
};

TEST_F(DeviceTreeTest, DoubleClickOpensClosesOrBindsByTreeType)
{
    const long nvr = connectedDevice(m_group, "nvr", 4);
    const long cloud = connectedDevice(m_group, "cloud", 2);
    // With this login type a double-click must ask for stream 1 instead of 0, as the second case
    // expects.
    setLoginType(cloud, 2);
    const long camera = addDevice(m_group, "cam", 1, 0, 2); // not connected
    // Channel 3 now counts as playing on stream 0 in the models that the trees share, so it is the
    // row whose double-click can close instead of open.
    m_models->onRealPlayStarted(nvr, 3, 0);

    const struct
    {
        const char *what;
        DeviceTreeType type;
        QModelIndex index;
        // Expected emissions, with the arguments joined by commas; an empty list means the signal
        // must not come. A realPlay entry starts with device, channel and stream. Its last number
        // is 0 for a double-click and 1 for a menu command, as the menu test further down shows.
        QStringList realPlay, stop, recordPlan;
    } cases[] = {
        {"idle channel", DeviceTreeLive, channelIndex(nvr, 1), {QString("%1,1,0,0").arg(nvr)}, {}, {}},
        {"cloud device: extra stream", DeviceTreeLive, channelIndex(cloud, 0), {QString("%1,0,1,0").arg(cloud)}, {}, {}},
        {"playing channel closes", DeviceTreeLive, channelIndex(nvr, 3), {}, {QString("%1,3").arg(nvr)}, {}},
        {"tour tree never closes", DeviceTreeTourProject, channelIndex(nvr, 3), {QString("%1,3,0,0").arg(nvr)}, {}, {}},
        {"recorder row", DeviceTreeLive, deviceIndex(nvr), {}, {}, {}},
        {"camera not connected", DeviceTreeLive, deviceIndex(camera), {}, {}, {}},
        {"camera not connected, tour tree", DeviceTreeTourProject, deviceIndex(camera),
         {QString("%1,0,0,0").arg(camera)}, {}, {}},
        {"record plan", DeviceTreeRecordPlan, channelIndex(nvr, 2), {}, {}, {QString("%1,2,Channel3").arg(nvr)}},
        {"configuration tree", DeviceTreeDeviceConfig, channelIndex(nvr, 1), {}, {}, {}},
        {"group", DeviceTreeLive, groupIndex(m_group), {}, {}, {}},
    };
    for (const auto &c : cases) {
        // Each case gets a new tree with its own spies, so an emission cannot leak into the next
        // case. The models are shared, and channel 3 stays playing throughout.
        CDeviceTree *t = tree(c.type);
        QSignalSpy play(t, &CDeviceTree::realPlay), stop(t, &CDeviceTree::stopRealPlay),
            plan(t, &CDeviceTree::addDeviceToRecordPlan);
        ASSERT_TRUE(c.index.isValid() || c.type == DeviceTreeLive) << c.what;
        t->onDoubleClicked(c.index);
        EXPECT_EQ(emitted(play), c.realPlay) << c.what;
        EXPECT_EQ(emitted(stop), c.stop) << c.what;
        EXPECT_EQ(emitted(plan), c.recordPlan) << c.what;
    }
}

TEST_F(DeviceTreeTest, AChannelWithoutSourceIgnoresDoubleClickAndOffersNoStreams)
{
    const long nvr = connectedDevice(m_group, "nvr", 2);
    QStandardItem *channel = deviceItem(ModelDeviceTree, nvr)->child(1);
    // Only this role changes; the device stays connected and the row stays in place. Both the
    // double-click and the menu must look at the role, not just at the connection.
    channel->setData(0, RoleHasSource);
    CDeviceTree *t = tree(DeviceTreeLive);
    QSignalSpy play(t, &CDeviceTree::realPlay);
    t->onDoubleClicked(channel->index());
    EXPECT_EQ(play.count(), 0);
    EXPECT_TRUE(menuOf(t, channel->index()).isEmpty());
}

TEST_F(DeviceTreeTest, ContextMenusFollowTheRow)
{
    const long nvr = connectedDevice(m_group, "nvr", 2);
    const long offline = addDevice(m_group, "off", 2, 0);
    // These two devices have one channel and no recorder menu: their device row offers the streams
    // directly, together with the device commands.
    const long camera = connectedDevice(m_group, "cam", 1, 2);
    const long otherCamera = connectedDevice(m_group, "cam2", 1, 2);
    // Zero-initialised, so only the name is set and the group is found below as group 0.
    Tulmo_DeviceGroupInfo defaultGroup{};
    std::strcpy(defaultGroup.name, "Default Group");
    emit m_facade->groupAdded(defaultGroup);
    // The two cameras differ only in vendor, 3 against 2, which decides whether the device
    // commands appear. The number is also written to the entry that GetDevice returns, so the menu
    // reads it there; that entry must exist, because the pointer is used at once.
    for (const auto &[device, vendor] : {std::pair<long, int>{camera, 3}, {otherCamera, 2}}) {
        CGlobalData::Instance()->AddDevice(new DEVICE_INFO{vendor, device, false});
        CGlobalData::Instance()->GetDevice(device)->nVendor = vendor;
    }
    // Channel 1 plays on stream 1. In the live tree this puts the mark on "Extra Stream" and adds
    // "Close", while the idle channel 0 gets neither.
    m_models->onRealPlayStarted(nvr, 1, 1);
    const QStringList groupEntries = {"Sync all device System Time", "Auto Realplay Main Stream",
                                      "Auto Realplay Sub Stream"};
    const QStringList recorderEntries = {"OpenAll By Main Stream", "OpenAll By Sub Stream", "CloseAll Channels",
                                         "Reboot Device", "Sync The System Time", "Config", "Logout"};
    CDeviceTree *live = tree(DeviceTreeLive);
    EXPECT_EQ(menuOf(live, groupIndex(0)), groupEntries) << "the default group cannot be removed";
    EXPECT_EQ(menuOf(live, groupIndex(m_group)), QStringList{"Remove"} + groupEntries);
    EXPECT_EQ(menuOf(live, deviceIndex(nvr)), recorderEntries);
    EXPECT_EQ(menuOf(live, deviceIndex(offline)), QStringList{"Login"});
    EXPECT_EQ(menuOf(live, channelIndex(nvr, 0)), (QStringList{"Main Stream", "Extra Stream"}));
    EXPECT_EQ(menuOf(live, channelIndex(nvr, 1)), (QStringList{"Main Stream", "Extra Stream*", "Close"}));
    EXPECT_EQ(menuOf(live, deviceIndex(camera)),
              (QStringList{"Main Stream", "Extra Stream", "Reboot Device", "Sync The System Time", "Config", "Logout"}));
    EXPECT_EQ(menuOf(live, deviceIndex(otherCamera)), (QStringList{"Main Stream", "Extra Stream", "Logout"}))
        << "vendor 2 takes no device commands";
    // The same playing channel has neither mark nor "Close" in the tour tree, and a recorder row
    // has no menu there at all.
    CDeviceTree *tour = tree(DeviceTreeTourProject);
    EXPECT_EQ(menuOf(tour, channelIndex(nvr, 1)), (QStringList{"Main Stream", "Extra Stream"}));
    EXPECT_TRUE(menuOf(tour, deviceIndex(nvr)).isEmpty());
}

TEST_F(DeviceTreeTest, MenuCommandsActOnTheRememberedRowAndDropAVanishedOne)
{
    const long nvr = connectedDevice(m_group, "nvr", 4);
    CDeviceTree *t = tree(DeviceTreeLive);
    QSignalSpy play(t, &CDeviceTree::realPlay), playAll(t, &CDeviceTree::playDevice),
        alarm(t, &CDeviceTree::devAlarmOut), autoPlay(t, &CDeviceTree::autoRealPlayByGroup);
    QAction action(nullptr);
    // Plays the two steps of a real menu: the click makes the tree remember the row, then
    // onCommand reads the code from the action's data. The action carries no row, so the click has
    // to come first.
    const auto command = [&](const QModelIndex &index, int code) {
        t->onLeftClicked(index);
        action.setData(code);
        t->onCommand(&action);
    };
    // Code 1 on a channel asks for stream 1. On the recorder row, code 4 plays the whole device on
    // stream 1 and code 21 sends alarm output 2; code 16 on the group starts its automatic play on
    // stream 1.
    command(channelIndex(nvr, 2), 1);
    command(deviceIndex(nvr), 4);
    command(deviceIndex(nvr), 21);
    command(groupIndex(m_group), 16);
    EXPECT_EQ(emitted(play), QStringList{QString("%1,2,1,1").arg(nvr)});
    EXPECT_EQ(emitted(playAll), QStringList{QString("%1,1").arg(nvr)});
    EXPECT_EQ(emitted(alarm), QStringList{QString("%1,2").arg(nvr)});
    EXPECT_EQ(emitted(autoPlay), QStringList{QString("%1,1").arg(m_group)});

    // The device goes while its menu is open: its rows go with it, and so does the command.
    t->onLeftClicked(channelIndex(nvr, 2));
    // Sent after the click and before the command, so the remembered row disappears in between. A
    // plain saved position could by then point at nothing or at another row.
    emit m_facade->updateDeviceStatus(nvr, 0);
    action.setData(0);
    t->onCommand(&action);
    // The one play counted here is still the one from the first command.
    EXPECT_EQ(play.count(), 1);
}

TEST_F(DeviceTreeTest, ClickReportsTheChannelItStandsFor)
{
    const long nvr = connectedDevice(m_group, "nvr", 2);
    const long offline = addDevice(m_group, "off", 2, 0);
    const long camera = addDevice(m_group, "cam", 1, 0, 2);
    CDeviceTree *t = tree(DeviceTreeDeviceConfig);
    QSignalSpy clicked(t, &CDeviceTree::channelClicked);
    // The rows run in the order of the expected list below. Device 0 stands for nothing connected
    // and channel -1 for no single channel. The unconnected camera still gives channel 0, because
    // its device row stands for its only channel: "0,0" and not "0,-1".
    for (const QModelIndex &index : {channelIndex(nvr, 1), deviceIndex(nvr), deviceIndex(offline),
                                     deviceIndex(camera), groupIndex(m_group), QModelIndex()})
        t->onLeftClicked(index);
    EXPECT_EQ(emitted(clicked), (QStringList{QString("%1,1").arg(nvr), QString("%1,-1").arg(nvr), "0,-1", "0,0",
                                             "0,-1", "0,-1"}));
    CDeviceTree *playback = tree(DeviceTreePlaybackSearch);
    QSignalSpy none(playback, &CDeviceTree::channelClicked);
    // This tree shows the checkable model, so the index has to come from that model and not from
    // the default one.
    playback->onLeftClicked(channelIndex(nvr, 1, ModelDeviceCheckTree));
    EXPECT_EQ(none.count(), 0);
}

TEST_F(DeviceTreeTest, ConfigOpensTheWebPageOrTheConfigurationOrRefuses)
{
    const long own = connectedDevice(m_group, "own", 2, 0, 0);
    const long web = connectedDevice(m_group, "web", 2, 0, 2);
    // Same vendor as "web"; only the login type set below differs. That is what turns the web page
    // into a refusal.
    const long cloud = connectedDevice(m_group, "cloud", 2, 0, 2);
    setLoginType(cloud, 4);
    UrlCatcher catcher;
    // From here on http addresses reach the catcher instead of the system's browser.
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    CDeviceTree *t = tree(DeviceTreeLive);
    QSignalSpy config(m_facade, &CGlobalLogic::config);

    // Removes any notice left from before, so the isEmpty() check below speaks only of these three
    // calls.
    clearNotice();
    t->onDeviceOperation(CDeviceTree::CmdConfig, own, 0, Triggered_Menu);
    t->onDeviceOperation(CDeviceTree::CmdConfig, 987654, 0, Triggered_Menu); // unknown: as vendor 0
    t->onDeviceOperation(CDeviceTree::CmdConfig, web, 0, Triggered_Menu);
    EXPECT_EQ(emitted(config), (QStringList{QString::number(own), "987654"}));
    ASSERT_EQ(catcher.urls.size(), 1);
    // The page opened is the plain address of the device's record, with nothing added after it.
    EXPECT_EQ(catcher.urls[0].toString(), "http://" + QString::fromLatin1(deviceRecord(web).address));
    EXPECT_TRUE(notice().isEmpty());
    t->onDeviceOperation(CDeviceTree::CmdConfig, cloud, 0, Triggered_Menu);
    // The refusal shows a notice and does nothing else: both counts below stay where they were.
    EXPECT_EQ(notice(), "Device Not Support");
    EXPECT_EQ(config.count(), 2);
    EXPECT_EQ(catcher.urls.size(), 1);
    // The handler is registered for the whole process while the catcher is local to this test, so
    // it is taken out before the catcher goes.
    QDesktopServices::unsetUrlHandler("http");
}

TEST_F(DeviceTreeTest, FilterMatchesNamesCaseSensitivelyAndTheConfigurationTreeHidesForeignVendors)
{
    const long gate = connectedDevice(m_group, "Gate North", 1);
    const long yard = connectedDevice(m_group, "Yard", 1, 0, 5);
    CDeviceTree *live = tree(DeviceTreeLive);
    CDeviceTree *config = tree(DeviceTreeDeviceConfig);
    // Hidden rows belong to a view, not to the shared model. One device can therefore be hidden in
    // the configuration tree and visible in the live tree, and the tree has to be passed in.
    const auto hidden = [&](CDeviceTree *t, long device) {
        const QModelIndex index = deviceIndex(device);
        return t->view()->isRowHidden(index.row(), index.parent());
    };
    // Typed as real key presses, the way a user filters. "gate" must not match "Gate North", so
    // both rows go.
    QTest::keyClicks(live->filter()->editor(), "gate");
    EXPECT_TRUE(hidden(live, gate));
    EXPECT_TRUE(hidden(live, yard));
    // Without clearing, the next keys would be appended and the filter would read "gateGate".
    live->filter()->editor()->clear();
    QTest::keyClicks(live->filter()->editor(), "Gate");
    EXPECT_FALSE(hidden(live, gate));
    EXPECT_TRUE(hidden(live, yard));
    // Resetting the filter must bring back the rows it had hidden, not merely empty the text.
    live->filter()->reset();
    EXPECT_FALSE(hidden(live, gate));
    EXPECT_FALSE(hidden(live, yard));

    config->show(); // the filter applies itself when shown
    EXPECT_FALSE(hidden(config, gate));
    EXPECT_TRUE(hidden(config, yard)) << "vendor 5 is configured elsewhere";
}

// Mouse events as the view's viewport gets them.
void mouse(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The position is given relative to the target and mapped for the global one. sendEvent
    // delivers at once, so the event may live on the stack and its effects can be checked right
    // after the call.
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST_F(DeviceTreeTest, ViewTogglesChecksInTheirZoneAndReportsDrags)
{
    const long nvr = connectedDevice(m_group, "nvr", 2);
    const long offline = addDevice(m_group, "off", 2, 0);
    CDeviceTree *checkable = tree(DeviceTreePlaybackSearch);
    // The tree needs a size and has to be shown, since the positions below are computed from the
    // row's laid-out rectangle.
    checkable->resize(300, 400);
    checkable->show();
    CDeviceTreeView *view = checkable->view();
    QWidget *port = view->viewport();
    QStandardItem *channel = deviceItem(ModelDeviceCheckTree, nvr)->child(0);
    const QRect row = view->visualRect(channel->index());
    QSignalSpy checked(view, &CDeviceTreeView::checkChanged), back(view, &CDeviceTreeView::triggerBackContext);

    // The check changes on release, with the right button as well as the left. At 10 pixels from
    // the row's left edge the pointer is inside the zone; at 60 it is outside.
    mouse(port, QEvent::MouseButtonRelease, row.topLeft() + QPoint(10, 2), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(channel->checkState(), Qt::Checked);
    mouse(port, QEvent::MouseButtonRelease, row.topLeft() + QPoint(10, 2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(channel->checkState(), Qt::Unchecked);
    mouse(port, QEvent::MouseButtonRelease, row.topLeft() + QPoint(60, 2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(channel->checkState(), Qt::Unchecked) << "outside the zone";
    // Two toggles, two reports: the release outside the zone adds none.
    EXPECT_EQ(checked.count(), 2);
    // Three pixels above the bottom edge there is no row, since the few rows fill only the top of
    // the view. A right click there is reported as one on the background.
    mouse(port, QEvent::MouseButtonRelease, QPoint(5, port->height() - 3), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(back.count(), 1);

    // Drags: only live and record-plan trees, only rows that name a connected device.
    const struct
    {
        DeviceTreeType type;
        QModelIndex index;
        // Expected device, channel and a last number that depends on the tree: 0 in the live tree,
        // 9 in the record-plan tree. A device row drags with channel -1.
        QStringList drags;
    } drags[] = {
        {DeviceTreeLive, channelIndex(nvr, 1), {QString("%1,1,0").arg(nvr)}},
        {DeviceTreeRecordPlan, deviceIndex(nvr), {QString("%1,-1,9").arg(nvr)}},
        {DeviceTreeLive, deviceIndex(offline), {}},
        {DeviceTreeLive, groupIndex(m_group), {}},
        {DeviceTreeTourProject, channelIndex(nvr, 1), {}},
    };
    for (const auto &d : drags) {
        CDeviceTree *t = tree(d.type);
        t->resize(300, 400);
        t->show();
        QWidget *vp = t->view()->viewport();
        const QPoint at = t->view()->visualRect(d.index).center();
        QSignalSpy started(t, &CDeviceTree::dragStart);
        mouse(vp, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        // Two pixels beyond the platform's drag distance, with the button still held; a shorter
        // move would remain a click. A move event has no button of its own, hence NoButton next to
        // the held left one.
        mouse(vp, QEvent::MouseMove, at + QPoint(0, QApplication::startDragDistance() + 2), Qt::NoButton,
              Qt::LeftButton);
        mouse(vp, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        // mid(0, 1) keeps at most the first report and is empty when there is none, so one
        // comparison covers both the rows that drag and those that must not.
        EXPECT_EQ(emitted(started).mid(0, 1), d.drags) << d.type << " row " << d.index.row();
    }
}

TEST_F(DeviceTreeTest, SelectingAnUnknownDeviceClearsTheRow)
{
    const long nvr = connectedDevice(m_group, "nvr", 2);
    CDeviceTree *t = tree(DeviceTreeDeviceConfig);
    QSignalSpy clicked(t, &CDeviceTree::channelClicked);
    // Selecting from code reports like a click on the device row: channel -1.
    t->selectDevice(nvr);
    EXPECT_EQ(t->view()->currentIndex(), deviceIndex(nvr));
    // An unknown id does not leave the old row selected. The current index becomes invalid and
    // "0,-1" is reported, so listeners drop the old device as well.
    t->selectDevice(987654);
    EXPECT_FALSE(t->view()->currentIndex().isValid());
    EXPECT_EQ(emitted(clicked), (QStringList{QString("%1,-1").arg(nvr), "0,-1"}));
}

} // namespace

#include "DeviceTreeTest.moc"
