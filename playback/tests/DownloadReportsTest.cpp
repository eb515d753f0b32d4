// Download reports as TulmoClient delivers them (messages 3/10 to 3/13 through the facade)
// change the rows they name: progress, state, icons and the notices.
#include "PlaybackFixture.h"
#include "playback/CPlaybackRecordList.h"
#include "widgets/FancyMessageBox.h"

#include <QStandardItemModel>
#include <QToolButton>
#include <cstring>
#include <memory>

using tarvik::test::PlaybackTest;

namespace {

Tulmo_RecordInfo rec(long device, int channel, const char *name)
{
    Tulmo_RecordInfo r;
    std::memset(&r, 0, sizeof r);
    r.deviceId = device;
    r.channel = channel;
    r.source = 1;
    r.recordType = 3;
    r.fileSize = 4096;
    std::strncpy(r.fileName, name, sizeof r.fileName);
    r.beginTime = QDateTime(QDate(2030, 1, 2), QTime(3, 0)).toSecsSinceEpoch();
    r.endTime = r.beginTime + 600;
    return r;
}

QString notice() { return FancyMessageBox::Instance()->text(); }

} // namespace

class DownloadReports : public PlaybackTest
{
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        device = addDevice("Dock", 2);
        list = std::make_unique<CPlaybackRecordList>(256, nullptr);
        for (const char *name : {"one.h264", "two.h264"})
            list->onRecordSearched(device, 1, rec(device, 1, name), 0);
    }
    void destroyWidgets() override { list.reset(); }
    QVariant role(int row, int r) const { return list->model()->item(row, 0)->data(r); }

    long device = 0;
    std::unique_ptr<CPlaybackRecordList> list;
};

TEST_F(DownloadReports, WholeFileReportsOnAnIdleRow)
{
    // A position report only tells the handle while the row does not download.
    post(3, 10, device, 1, 42, "two.h264", "/tmp/two.h264", 300);
    EXPECT_EQ(role(1, CPlaybackRecordList::HandleRole).toInt(), 42);
    EXPECT_EQ(role(1, CPlaybackRecordList::ProgressRole).toInt(), 0);
    EXPECT_FALSE(role(0, CPlaybackRecordList::HandleRole).isValid());

    post(3, 12, device, 1, -1, "one.h264");
    EXPECT_EQ(notice(), "The current channel is being downloaded, please waiting!");
    EXPECT_EQ(role(0, CPlaybackRecordList::FileStateRole).toInt(), -1);
    EXPECT_EQ(list->downloadButton(0)->toolTip(), "Download");

    post(3, 12, device, 1, -2, "one.h264");
    EXPECT_EQ(notice(), "Download Failed");
    EXPECT_FALSE(list->isDownloadRunning());

    // Another channel's report names no row.
    FancyMessageBox::showMessage("before");
    post(3, 12, device, 0, -2, "one.h264");
    EXPECT_EQ(notice(), "before");
}

TEST_F(DownloadReports, SpanReportsDriveTheTimeDownloadButton)
{
    QToolButton *button = list->timeDownloadButton(0);
    ASSERT_NE(button, nullptr);
    const qint64 before = button->icon().cacheKey();
    post(3, 11, device, 1, 7, "one.h264", "/tmp/one.h264", 0); // position 0 is ignored
    EXPECT_EQ(role(0, CPlaybackRecordList::SpanStateRole).toInt(), 0);
    post(3, 11, device, 1, 7, "one.h264", "/tmp/one.h264", 500);
    EXPECT_EQ(role(0, CPlaybackRecordList::SpanStateRole).toInt(), 1);
    EXPECT_NE(button->icon().cacheKey(), before);

    // Refused: back to idle with its first look.
    post(3, 13, device, 1, -1, "one.h264");
    EXPECT_EQ(role(0, CPlaybackRecordList::SpanStateRole).toInt(), 0);
    EXPECT_EQ(button->toolTip(), "Time Download");
    EXPECT_EQ(notice(), "The current channel is being downloaded, please waiting!");

    post(3, 11, device, 1, 7, "one.h264", "/tmp/one.h264", 1000);
    EXPECT_EQ(role(0, CPlaybackRecordList::SpanStateRole).toInt(), 2);
    // A finished span ignores later state reports.
    post(3, 13, device, 1, -2, "one.h264");
    EXPECT_EQ(role(0, CPlaybackRecordList::SpanStateRole).toInt(), 2);

    bool downloading = true;
    list->onIsDownloading(downloading);
    EXPECT_FALSE(downloading);
}

// A span that breaks off is told as a failed file download is, and its button is idle again.
TEST_F(DownloadReports, AFailedSpanSaysSo)
{
    QToolButton *button = list->timeDownloadButton(1);
    ASSERT_NE(button, nullptr);
    post(3, 11, device, 1, 8, "two.h264", "/tmp/two.h264", 400);
    ASSERT_EQ(role(1, CPlaybackRecordList::SpanStateRole).toInt(), 1);
    FancyMessageBox::showMessage("before");
    post(3, 13, device, 1, -2, "two.h264");
    EXPECT_EQ(notice(), "Download Failed");
    EXPECT_EQ(role(1, CPlaybackRecordList::SpanStateRole).toInt(), 0);
    EXPECT_EQ(button->toolTip(), "Time Download");
    bool downloading = true;
    list->onIsDownloading(downloading);
    EXPECT_FALSE(downloading);
}
