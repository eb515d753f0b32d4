// The device tree panel's checked channels and sheets per page, and automatic capture: its
// timer, its file names and that its snapshots never reach the capture dialog.
#include <QAbstractEventDispatcher>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimerEvent>
#include <QToolButton>
#include <QTreeView>

#include "LiveFixture.h"
#include "VideoWnd/CAutoCapture.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "VideoWnd/CMyListView.h"

using namespace tarvik::test;

namespace {

// The panels show models shared through m_models, so a test sets check marks on the model's items
// and reads them back through a panel. The fixture owns the panels it creates.
class TreePanelTest : public LiveTest
{
protected:
    void destroyWidgets() override { m_panels.clear(); }
    CDeviceTreeWidget *panel(DeviceTreeType type)
    {
        m_panels.push_back(std::make_unique<CDeviceTreeWidget>(nullptr, type));
        m_panels.back()->show();
        // The pointer stays valid when more panels are added, since the vector moves only the
        // owning pointers. It ends with destroyWidgets.
        return m_panels.back().get();
    }
    std::vector<std::unique_ptr<CDeviceTreeWidget>> m_panels;
};

TEST_F(TreePanelTest, CheckedChannelsInTreeOrderAndClearing)
{
    const long group = addGroup("Site");
    const long nvr = addDevice(group, "nvr", 4, 0);
    const long camera = addDevice(group, "cam", 1, 0, 2);
    const long yard = addGroup("Yard");
    const long other = addDevice(yard, "other", 2, 0);
    CDeviceTreeWidget *search = panel(DeviceTreePlaybackSearch);
    deviceItem(ModelDeviceCheckTree, nvr)->child(1)->setCheckState(Qt::Checked);
    deviceItem(ModelDeviceCheckTree, nvr)->child(3)->setCheckState(Qt::Checked);
    // This device is checked on its own item, not on a child, and counts as its channel 0.
    deviceItem(ModelDeviceCheckTree, camera)->setCheckState(Qt::Checked);
    m_models->findGroupItem(ModelDeviceCheckTree, yard)->setCheckState(Qt::Checked); // checks its channels

    QStringList taken;
    for (const SELECT_CHANNEL &c : search->getSelectedChannels())
        taken << QString("%1,%2").arg(c.device).arg(c.channel);
    // The order is that of the tree, not that of the checking: both recorder channels, then the
    // camera, then the two channels checked through the group "Yard".
    const QStringList expected = {QString("%1,1").arg(nvr), QString("%1,3").arg(nvr), QString("%1,0").arg(camera),
                                  QString("%1,0").arg(other), QString("%1,1").arg(other)};
    EXPECT_EQ(taken, expected);

    QSignalSpy selected(search, &CDeviceTreeWidget::channelSelected), has(search, &CDeviceTreeWidget::noticeHasSelectedChannels);
    search->onGetSelectedChannels();
    EXPECT_EQ(emitted(selected), expected);
    // channelSelected comes once for each of the five channels, the summary signal once for the
    // whole request.
    EXPECT_EQ(has.count(), 1);

    search->onChangeDeviceTreeStatue(5);
    EXPECT_TRUE(search->getSelectedChannels().isEmpty());
    // Clearing reaches the shared model too, including the recorder's own item above the checked
    // channels.
    EXPECT_EQ(deviceItem(ModelDeviceCheckTree, nvr)->checkState(), Qt::Unchecked);
    clearNotice();
    search->onGetSelectedChannels();
    EXPECT_EQ(notice(), "Select Some Channels Please!");
    // Still five: a request with nothing checked shows the notice and emits no channel.
    EXPECT_EQ(selected.count(), int(expected.size()));
}

TEST_F(TreePanelTest, OnlyLiveAndTourPanelsOfferSavedViews)
{
    for (DeviceTreeType type : {DeviceTreePlaybackSearch, DeviceTreeLocalRecordSearch, DeviceTreeDeviceConfig,
                                DeviceTreeRecordPlan}) {
        CDeviceTreeWidget *p = panel(type);
        // isVisible is true only when the parents are shown as well. These checks mean something
        // because panel() has already shown the panel.
        EXPECT_FALSE(p->devicesButton()->isVisible()) << type;
        EXPECT_FALSE(p->viewButton()->isVisible()) << type;
        EXPECT_FALSE(p->viewList()->isVisible()) << type;
    }
    CDeviceTreeWidget *live = panel(DeviceTreeLive);
    EXPECT_TRUE(live->viewButton()->isVisible());
    EXPECT_FALSE(live->viewList()->isVisible()) << "the device sheet first";
    live->viewButton()->click();
    EXPECT_TRUE(live->viewList()->isVisible());
    live->devicesButton()->click();
    EXPECT_FALSE(live->viewList()->isVisible());
}

TEST_F(TreePanelTest, TheTreeFollowsTheActiveWindowsChannel)
{
    const long group = addGroup("Site");
    const long nvr = addDevice(group, "nvr", 2, 0);
    const long camera = addDevice(group, "cam", 1, 0, 2);
    emit m_facade->updateDeviceStatus(nvr, 1);
    emit m_facade->updateDeviceStatus(camera, 1);
    CDeviceTreeWidget *live = panel(DeviceTreeLive);
    QSignalSpy clicked(live, &CDeviceTreeWidget::channelClicked);
    live->onSelectDeviceChannel(nvr, 1);
    EXPECT_EQ(live->findChild<QTreeView *>()->currentIndex(), channelIndex(nvr, 1));
    live->onSelectDeviceChannel(camera, 0);
    // The camera has no channel row of its own, so the device's row becomes the current one.
    EXPECT_EQ(live->findChild<QTreeView *>()->currentIndex(), deviceIndex(camera)) << "a camera is its own channel";
    // The recorder was added with two channels, so channel 9 does not exist and the selection
    // stays on the camera.
    live->onSelectDeviceChannel(nvr, 9);
    EXPECT_EQ(live->findChild<QTreeView *>()->currentIndex(), deviceIndex(camera)) << "unknown: unchanged";
    // Following the active window moves the selection without counting as a click by the operator.
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(TreePanelTest, AutomaticCaptureTimerAndFileNames)
{
    ASSERT_TRUE(loginAdmin());
    CAutoCapture *capture = CAutoCapture::Instance();
    // -1 stands for no running timer. The capture object is shared, so this also relies on earlier
    // tests having released it.
    EXPECT_EQ(capture->timerId(), -1);
    capture->onAutoCapture(false, 60);
    EXPECT_EQ(capture->timerId(), -1);
    capture->onAutoCapture(true, 30);
    capture->onAutoCapture(true, 30);
    EXPECT_GE(capture->timerId(), 0);
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(capture);
    ASSERT_EQ(timers.size(), 1) << "the old timer was replaced";
    // The period is given in seconds and the timer runs in milliseconds: 30 becomes 30000.
    EXPECT_EQ(timers[0].interval, 30000);
    capture->onAutoCapture(true, 0);
    EXPECT_EQ(capture->timerId(), -1) << "no period, no timer";

    const QString folder = m_facade->getCapturePath();
    const QString name = capture->GetFileFullName("Gate", 0);
    // The folder counts channels from 1, so channel 0 of "Gate" is filed under Gate_1. The file
    // name is 17 digits, of which the first eight are today's date.
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(folder) + "/Gate_1/\\d{17}\\.bmp$").match(name).hasMatch())
        << name.toStdString();
    EXPECT_TRUE(name.contains("/" + QDate::currentDate().toString("yyyyMMdd")));
    const struct
    {
        const char *name, *folder;
    } names[] = {{"a/b", "a_b"}, {"..", "__"}, {"..\\up", "___up"}, {".hidden", "_hidden"}, {"tab\there", "tab_here"},
                 {"", ""}, {"Gate.1", "Gate.1"}};
    for (const auto &n : names)
        EXPECT_EQ(CAutoCapture::safeFolderName(QString::fromUtf8(n.name)), QString::fromUtf8(n.folder)) << n.name;
    CAutoCapture::UnInstance();
}

class AutoCaptureDevsimTest : public DevsimModelTest
{
protected:
    // The capture object and the table of playing windows are shared by the whole program, so both
    // are cleared here or the next test would find them still filled. The loop covers windows 0 to
    // 15, which include the window 4 used below.
    void TearDown() override
    {
        CAutoCapture::UnInstance();
        for (int window = 0; window < 16; ++window)
            CGlobalData::Instance()->RemoveRealPlayingDevice(window);
        DevsimModelTest::TearDown();
    }
};

TEST_F(AutoCaptureDevsimTest, AutomaticSnapshotsNeverReachTheCaptureDialog)
{
    const long id = addSimulated(1, 0, "Gate");
    ASSERT_GT(id, 0);
    // The spy is set before playback starts, so the first picture cannot be missed.
    QSignalSpy pictures(m_facade, &CGlobalLogic::resolutionChanged);
    ASSERT_GT(m_facade->startRealPlay(id, 1, 4, 0), 0);
    ASSERT_TRUE(waitFor([&] { return !pictures.isEmpty() && pictures.last()[0].toInt() == 4; }, 15000))
        << "the window shows a picture";

    QSignalSpy offered(m_facade, &CGlobalLogic::capturePicture);
    CAutoCapture *capture = CAutoCapture::Instance();
    // With a period of an hour the timer will not fire during the test. It is started only to
    // obtain an id, and the hand-made event with that id then triggers exactly one capture.
    capture->onAutoCapture(true, 3600);
    QTimerEvent tick(capture->timerId());
    QCoreApplication::sendEvent(capture, &tick);
    // Channel 1 is filed under number 2.
    const QDir folder(m_facade->getCapturePath() + "/Gate_2");
    ASSERT_TRUE(waitFor([&] { return !folder.entryList({"*.bmp"}, QDir::Files).isEmpty(); }))
        << "the automatic snapshot is written";
    const QString automatic = folder.filePath(folder.entryList({"*.bmp"}, QDir::Files).first());

    // A manual snapshot of the same window is offered; its message comes after the automatic one.
    char *none = nullptr;
    ASSERT_GT(m_facade->captureByWnd(4, 0, none), 0);
    ASSERT_TRUE(waitFor([&] { return !offered.isEmpty(); }));
    // Had the automatic snapshot been offered as well, its message would have arrived first and
    // the count would be 2.
    ASSERT_EQ(offered.count(), 1);
    EXPECT_EQ(offered[0][0].value<long>(), id);
    EXPECT_EQ(offered[0][2].toInt(), 4);
    EXPECT_NE(QFileInfo(offered[0][3].toString()).absoluteFilePath(), QFileInfo(automatic).absoluteFilePath());
}

} // namespace
