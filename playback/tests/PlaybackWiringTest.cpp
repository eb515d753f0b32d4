// The playback page wired to the facade: reports posted through TulmoClient's real delivery
// reach the record panels, the display area and the tool bar.
#include "PlaybackFixture.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "VideoWnd/CDisplayWidget.h"
#include "playback/CPlaybackRecordList.h"
#include "playback/CPlaybackRecordTime.h"
#include "playback/CPlaybackSearchDevice.h"
#include "playback/CPlaybackToolBtnPanel.h"
#include "playback/CPlaybackWidget.h"
#include "widgets/CTabWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QStandardItemModel>
#include <QToolButton>
#include <cstring>
#include <memory>
#include <QFileDialog>
#include <QFileInfo>
#include <QDir>
#include "ModalAnswerer.h"

using tarvik::test::PlaybackTest;

namespace {

// Makes a half-hour recording, begin + 1800 seconds. Clearing the structure first leaves the
// fields not set here at zero.
Tulmo_RecordInfo rec(long device, int channel, qint64 begin, const char *name)
{
    Tulmo_RecordInfo r;
    std::memset(&r, 0, sizeof r);
    r.deviceId = device;
    r.channel = channel;
    r.source = 1;
    r.recordType = 3;
    r.fileSize = 2048;
    std::strncpy(r.fileName, name, sizeof r.fileName);
    r.beginTime = begin;
    r.endTime = begin + 1800;
    return r;
}

const qint64 kMorning = QDateTime(QDate(2030, 9, 2), QTime(8, 0)).toSecsSinceEpoch();

} // namespace

class PlaybackWiring : public PlaybackTest
{
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        page = std::make_unique<CPlaybackWidget>(nullptr, 256);
        page->resize(1280, 800);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    // Called by the fixture's TearDown before the facade is removed. Left to the destructor, the
    // page would go only after that.
    void destroyWidgets() override { page.reset(); }
    CPlaybackToolBtnPanel *toolBar() const { return page->findChild<CPlaybackToolBtnPanel *>(); }
    std::unique_ptr<CPlaybackWidget> page;
};

TEST_F(PlaybackWiring, SearchResultsReachBothPanels)
{
    const long nvr = addDevice("Hall NVR", 4);
    postRecord(rec(nvr, 0, kMorning, "a.h264"));
    postRecord(rec(nvr, 0, kMorning + 3600, "b.h264"));
    postRecord(rec(nvr, 2, kMorning, "c.h264"));
    // The failed result for channel 3 adds no row and only produces the notice, which counts
    // channels from 1 and so says 4.
    postRecord(rec(nvr, 3, 0, ""), -1);
    EXPECT_EQ(page->recordList()->model()->rowCount(), 3);
    EXPECT_EQ(page->recordList()->model()->item(0, 0)->text(), "Hall NVR");
    // Rows of the time panel are per channel: channel 0 takes row 0 with both its files, channel 2
    // takes row 1. lastRow is the highest index in use, -1 when empty.
    EXPECT_EQ(page->recordTime()->lastRow(), 1);
    EXPECT_EQ(page->recordTime()->rowRecords(0).size(), 2);
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Hall NVRchannel:4no record file");

    // A new search empties both.
    page->onSearchRecord_CloseAllPlayBack();
    EXPECT_EQ(page->recordList()->model()->rowCount(), 0);
    EXPECT_EQ(page->recordTime()->lastRow(), -1);
}

TEST_F(PlaybackWiring, AChannelPlaysInOneWindowOnly)
{
    const long nvr = addDevice("Yard NVR", 4);
    post(3, 8, nvr, 1, 257); // window 257 opened channel 1
    EXPECT_TRUE(page->displayWidget()->IsChannelPlaying(nvr, 1));
    FancyMessageBox::showMessage("before");
    // Channel 1 is already open in window 257, so the request is refused, named as channel 2 in
    // the notice, and the active window stays 256.
    page->onPlaybackRecordsByFile({rec(nvr, 1, kMorning, "x.h264")});
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Device Yard NVR channel 2 is playing, close this channel first please");
    EXPECT_EQ(page->GetActiveWndNo(), 256);

    // A list that begins with a file of the client's own store is not checked.
    Tulmo_RecordInfo local = rec(nvr, 1, kMorning, "/store/x.h264");
    // The second entry below is the same device channel that was refused above; the local first
    // entry alone makes the difference.
    local.source = 0;
    FancyMessageBox::showMessage("before");
    page->onPlaybackRecordsByFile({local, rec(nvr, 1, kMorning, "x.h264")});
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "before");

    // The close report names just the window, with device and channel 0, yet the channel counts as
    // free afterwards.
    post(3, 9, 0, 0, 257); // closed
    EXPECT_FALSE(page->displayWidget()->IsChannelPlaying(nvr, 1));
}

// Open File starts where this client keeps its own recordings, not in the working folder.
TEST_F(PlaybackWiring, OpenFileStartsInTheRecordFolder)
{
    const QString records = m_folder.filePath("data/users/admin/records");
    QString shown;
    tarvik::test::ModalAnswerer::instance().setDialogHandler([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog)
            return false;
        // Both sides are made canonical, since a temporary folder may be reached through a
        // symbolic link.
        shown = QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
        dialog->reject();
        return true;
    });
    page->onOpenFile();
    EXPECT_EQ(shown, QFileInfo(m_folder.filePath("data/users/admin")).canonicalFilePath())
        << "the user's folder while no recording was made";
    QDir().mkpath(records);
    // Emptied so the first folder cannot pass for the second.
    shown.clear();
    page->onOpenFile();
    // The handler holds a reference to shown, a local of this test.
    tarvik::test::ModalAnswerer::instance().setDialogHandler(nullptr);
    EXPECT_EQ(shown, QFileInfo(records).canonicalFilePath());
}

TEST_F(PlaybackWiring, StopAndSpeedReportsReachTheToolBar)
{
    const long nvr = addDevice("Gate NVR", 2);
    // Report value 4096 shows as X4 on the fast button and leaves the slow one plain.
    post(3, 16, nvr, 0, 4096);
    EXPECT_EQ(toolBar()->button(CPlaybackToolBtnPanel::Fast)->toolTip(), "Fast X4");
    EXPECT_EQ(toolBar()->button(CPlaybackToolBtnPanel::Slow)->toolTip(), "Slow");

    post(3, 8, nvr, 0, 256);
    EXPECT_TRUE(page->displayWidget()->IsCurrentWndPlaying());
    // The null second text makes post pass its last argument, 256, as the number that names the
    // window.
    post(3, 15, nvr, 0, 1, QByteArray(), QByteArray(), 0, 256); // stopped in window 256
    EXPECT_FALSE(page->displayWidget()->IsCurrentWndPlaying());
    EXPECT_EQ(toolBar()->button(CPlaybackToolBtnPanel::Fast)->toolTip(), "Fast");
    EXPECT_EQ(toolBar()->button(CPlaybackToolBtnPanel::PlayPause)->toolTip(), "Play");
}

TEST_F(PlaybackWiring, SwitchingTabsClearsTheMarks)
{
    const long nvr = addDevice("NVR", 4);
    // The marks are set in the shared check tree model, and the search panel's tree reads them
    // from there.
    checkChannels(nvr, {0, 3});
    auto *search = page->findChild<CPlaybackSearchDevice *>();
    ASSERT_EQ(search->deviceTree()->getSelectedChannels().size(), 2);
    page->findChild<CTabWidget *>("TabSearchRecord")->setCurrentIndex(1);
    EXPECT_TRUE(search->deviceTree()->getSelectedChannels().isEmpty());
}
