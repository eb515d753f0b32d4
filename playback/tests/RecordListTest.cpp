// The record file list: rows, their texts and buttons, what a row plays, opening folders,
// and the progress icon of a span download. Downloads against a device are in
// RecordDownloadTest.
#include "ModalAnswerer.h"
#include "facade/CGlobalLogic.h"
#include "playback/CDownloadByTimeFinishedDialog.h"
#include "playback/CPlaybackRecordList.h"
#include "widgets/FancyMessageBox.h"
#include "TempAppFolder.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Takes the place of the desktop for file URLs and keeps them in order. Qt calls the slot by its
// name, so "open" has to stay a slot of a Q_OBJECT class. The handler is registered for the whole
// program, which is why the destructor removes it.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// The defaults give a ten-minute recording. The size is in KB, and the end is derived from begin
// and length, so a length of 0 makes both times equal.
Tulmo_RecordInfo rec(qint64 device, int channel, int type, int source, quint32 sizeKb, const char *name,
                     qint64 begin = 1900000000, qint64 length = 600)
{
    Tulmo_RecordInfo r;
    std::memset(&r, 0, sizeof r);
    r.deviceId = device;
    r.channel = channel;
    r.recordType = type;
    r.source = source;
    r.fileSize = sizeKb;
    std::strncpy(r.fileName, name, sizeof r.fileName);
    r.beginTime = begin;
    r.endTime = begin + length;
    return r;
}

// The folder is declared before the list and so outlives it. found() hands a record over as a
// search result, with device and channel taken from the record itself.
struct List
{
    tarvik::test::TempAppFolder folder;
    CPlaybackRecordList list{256, nullptr};
    void found(const Tulmo_RecordInfo &r, int result = 0) { list.onRecordSearched(r.deviceId, r.channel, r, result); }
    QString text(int row, int column) const { return list.model()->item(row, column)->text(); }
    QString notice() const { return FancyMessageBox::Instance()->text(); }
};

} // namespace

TEST(RecordList, LengthAndSizeTexts)
{
    struct Case { int type; qint64 seconds; quint32 kb; const char *text; };
    // The unit changes only above 1024: 1024 KB stays, 1025 KB becomes 1025 / 1024 = 1.0MB, and
    // 1048576 KB is still 1024.0MB. Lengths drop what is left over, so 3599 seconds read 59
    // minutes. A size of 0 gives no size text but keeps the space after the length; types 7 and 14
    // show no length at all.
    const Case cases[] = {
        {3, 59, 1024, "59Seconds 1024KB"},    {3, 60, 1025, "1Minutes 1.0MB"},
        {3, 3599, 1048576, "59Minutes 1024.0MB"}, {3, 3600, 1048577, "1Hours0Minutes 1.0GB"},
        {3, 3661, 0, "1Hours1Minutes "},      {7, 3661, 2048, "2.0MB"},
        {14, 10, 0, ""},                      {6, 0, 1, "0Seconds 1KB"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CPlaybackRecordList::lengthAndSizeText(c.type, c.seconds, c.kb), c.text) << c.text;
}

TEST(RecordList, RowsTheirTextsAndButtons)
{
    List l;
    // A null download text means that the row has no such button; timeDownload tells whether it
    // has the span button as well.
    struct Case { int type; int source; quint32 kb; const char *typeName; const char *download; bool timeDownload; };
    // Of the rows with source 1, those with a picture type, a size of 0 or type 15 get no span
    // button. With source 0 the download button turns into "Go to File" for type 3 and is missing
    // for type 2.
    const Case cases[] = {
        {2, 1, 100, "MotionAlarm", "Download", true},
        {2, 0, 100, "MotionAlarm", nullptr, false},
        {3, 0, 100, "Regular", "Go to File", false},
        {9, 1, 100, "MotionAlarmPic", "Download", false},
        {3, 1, 0, "Regular", "Download", false},
        {15, 1, 10, "All", "Download", false},
        {-1, 1, 10, "All", "Download", true},
    };
    for (const Case &c : cases)
        l.found(rec(5, 1, c.type, c.source, c.kb, "rec.h264"));
    ASSERT_EQ(l.list.model()->rowCount(), int(std::size(cases)));
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const Case &c = cases[row];
        EXPECT_EQ(l.text(row, 2), c.typeName) << row;
        QToolButton *download = l.list.downloadButton(row);
        EXPECT_EQ(download ? download->toolTip() : QString(), c.download ? c.download : "") << row;
        EXPECT_EQ(l.list.timeDownloadButton(row) != nullptr, c.timeDownload) << row;
        EXPECT_EQ(l.list.table()->rowHeight(row), 20);
        EXPECT_EQ(l.list.model()->item(row, 0)->checkState(), Qt::Unchecked);
    }
    EXPECT_EQ(l.text(0, 3), QDateTime::fromSecsSinceEpoch(1900000000).toString("yyyy-MM-dd,hh:mm:ss"));
    EXPECT_EQ(l.text(0, 5), "10Minutes 100KB");

    // While the client's own store is the source, motion alarms read "Smart alert".
    l.list.onGetRecordSource(1);
    l.found(rec(5, 1, 2, 0, 1, "x"));
    EXPECT_EQ(l.text(l.list.model()->rowCount() - 1, 2), "Smart alert");
    // A source of -1 is ignored: the choice made before stays, so the text is still "Smart alert".
    l.list.onGetRecordSource(-1);
    l.found(rec(5, 1, 2, 0, 1, "x"));
    EXPECT_EQ(l.text(l.list.model()->rowCount() - 1, 2), "Smart alert");

    l.list.onClearRecordList();
    EXPECT_EQ(l.list.model()->rowCount(), 0);
}

TEST(RecordList, FailedSearchNotices)
{
    List l;
    // With -1 the notice depends on the type last searched for: 3 speaks of files, 9 of pictures.
    // -25 has a text of its own without a channel.
    struct Case { int result; int searchType; const char *notice; };
    const Case cases[] = {
        {-25, 0, "Function does not support"},
        {-1, 3, "channel:3no record file"},
        {-1, 9, "channel:3no record picture"},
        // Any other failure says the device's reason, a refusal of the channel's replay right too.
        {-15, 0, "channel:3,No power"},
        {-4, 0, "channel:3,Timeout"},
        {-7, 0, "channel:3,Invalid Password"},
    };
    for (const Case &c : cases) {
        FancyMessageBox::showMessage(QStringLiteral("before"));
        l.list.onRecordTypeSearch(c.searchType);
        Tulmo_RecordInfo empty;
        std::memset(&empty, 0, sizeof empty);
        // Channel 2 is shown as 3. Device 77 was not added, and no device name stands before the
        // channel.
        l.list.onRecordSearched(77, 2, empty, c.result);
        EXPECT_EQ(l.notice(), c.notice) << c.result;
    }
    EXPECT_EQ(l.list.model()->rowCount(), 0);
}

// Ids above 32 bits and times after 2038 come back whole from a row.
TEST(RecordList, RowsKeepSixtyFourBitValues)
{
    List l;
    // 2^33 + 5 = 8589934597, whose low 32 bits are 5. The lookup with id 5 at the end would
    // therefore find the row if ids were cut to 32 bits.
    const qint64 device = (qint64(1) << 33) + 5;
    // Larger than 2147483647, the most a signed 32-bit number holds.
    const qint64 begin = 4102444800; // 2100-01-01
    l.found(rec(device, 3, 4, 1, 500, "far.h264", begin, 7200));
    Tulmo_RecordInfo back;
    l.list.GetRecordInfoFromRecordModel(l.list.model()->item(0, 0), &back);
    EXPECT_EQ(back.deviceId, device);
    EXPECT_EQ(back.beginTime, begin);
    EXPECT_EQ(back.endTime, begin + 7200);
    EXPECT_EQ(back.channel, 3);
    EXPECT_EQ(back.recordType, 4);
    EXPECT_EQ(back.source, 1);
    EXPECT_STREQ(back.fileName, "far.h264");
    EXPECT_EQ(l.text(0, 4), QDateTime::fromSecsSinceEpoch(begin + 7200).toString("yyyy-MM-dd,hh:mm:ss"));
    QStandardItem *item = nullptr;
    EXPECT_EQ(l.list.FindRecordStandardItem(long(device), 3, "far.h264", &item), 0);
    EXPECT_EQ(l.list.FindRecordStandardItem(5, 3, "far.h264", &item), -1);
}

// A 108-byte name fills the field without a terminator and still comes back whole.
TEST(RecordList, FullLengthFileName)
{
    List l;
    const QByteArray name(108, 'n');
    Tulmo_RecordInfo r = rec(1, 0, 3, 1, 1, "");
    std::memcpy(r.fileName, name.constData(), 108);
    l.found(r);
    Tulmo_RecordInfo back;
    l.list.GetRecordInfoFromRecordModel(l.list.model()->item(0, 0), &back);
    // The length is given because no zero byte ends the name; a string comparison would read on
    // past the field.
    EXPECT_EQ(QByteArray(back.fileName, 108), name);
}

TEST(RecordList, WhatARowPlays)
{
    List l;
    QSignalSpy files(&l.list, &CPlaybackRecordList::playRecords);
    QSignalSpy alarms(&l.list, &CPlaybackRecordList::playAlarmRecord);
    l.found(rec(1, 0, 2, 1, 1, "alarm"));
    l.found(rec(1, 0, 3, 1, 1, "regular"));
    l.found(rec(1, 0, 8, 1, 1, "picture"));
    l.list.onDoubleClickedRow(l.list.model()->index(0, 3));
    l.list.onDoubleClickedRow(l.list.model()->index(1, 0));
    l.list.onDoubleClickedRow(l.list.model()->index(2, 0));
    l.list.onDoubleClickedRow(QModelIndex());
    ASSERT_EQ(alarms.count(), 1);
    EXPECT_STREQ(alarms[0][0].value<Tulmo_RecordInfo>().fileName, "alarm");
    ASSERT_EQ(files.count(), 1);
    EXPECT_STREQ(files[0][0].value<QList<Tulmo_RecordInfo>>().first().fileName, "regular");
    EXPECT_EQ(l.notice(), "Picture Type Not Support");

    // The play button with nothing selected.
    QSignalSpy stopped(&l.list, &CPlaybackRecordList::playbackStoped);
    QSignalSpy paused(&l.list, &CPlaybackRecordList::playbackPaused);
    l.list.onPlayRecord(0);
    EXPECT_EQ(l.notice(), "Please select a record file!");
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_TRUE(stopped[0][0].toBool());
    ASSERT_EQ(paused.count(), 1);
    EXPECT_TRUE(paused[0][0].toBool());

    l.list.table()->selectRow(1);
    l.list.onPlayRecord(0);
    ASSERT_EQ(files.count(), 2);
    EXPECT_STREQ(files[1][0].value<QList<Tulmo_RecordInfo>>().first().fileName, "regular");
}

// With a picture search the next-frame button walks the rows.
TEST(RecordList, NextFrameWalksPictureRows)
{
    List l;
    l.list.onRecordTypeSearch(7);
    for (const char *name : {"a", "b", "c"})
        l.found(rec(1, 0, 7, 1, 1, name));
    // Without a selected row there is no place to go on from, so nothing gets selected.
    l.list.onNextFrame(256);
    EXPECT_FALSE(l.list.table()->selectionModel()->hasSelection());
    l.list.table()->selectRow(0);
    // Row 0 gives way to row 1, and the list tries to play it, which for a picture ends in the
    // notice.
    l.list.onNextFrame(256);
    EXPECT_EQ(l.list.table()->currentIndex().row(), 1);
    EXPECT_EQ(l.notice(), "Picture Type Not Support");
    l.list.table()->selectRow(2);
    // After the last row the selection is cleared; it does not start again at the top.
    l.list.onNextFrame(256);
    EXPECT_FALSE(l.list.table()->selectionModel()->hasSelection());
}

// Folders open as file URLs; a sorted table still opens the folder of the clicked row.
TEST(RecordList, GoToFileOpensTheFolderOfItsOwnRow)
{
    List l;
    UrlCatcher catcher;
    l.list.onGetRecordSource(1); // the "Local" tab: rows remember the client's store as their source
    l.found(rec(1, 0, 3, 0, 1, "/store/b/two.h264"));
    l.found(rec(1, 1, 3, 0, 1, "/store/a/one.h264"));
    // A name without a folder and with a leading dash: it has to arrive as a file URL, unchanged.
    l.found(rec(1, 2, 3, 0, 1, "-rf"));
    l.list.table()->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
    l.list.table()->sortByColumn(1, Qt::DescendingOrder);
    // Channel names sort the last-added row first now.
    l.list.downloadButton(0)->click();
    // Descending order makes it channel 2, 1, 0, so row 2 is the first one added, with its file in
    // /store/b.
    l.list.downloadButton(2)->click();
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile("-rf"));
    EXPECT_EQ(catcher.urls[1], QUrl::fromLocalFile("/store/b"));
}

// Where no file manager can be started (none here on the offscreen platform), the folder that
// would have opened is named instead: the span's own for "Open file path" of a finished span
// download, the file's for "Go to File" of a local one.
TEST(RecordList, WithoutAFileManagerTheFolderIsNamed)
{
    using tarvik::test::ModalAnswerer;
    List l;
    l.found(rec(1, 0, 2, 1, 100, "span.h264"));
    l.list.onGetRecordSource(1);
    l.found(rec(1, 1, 3, 0, 1, "/store/a/one.h264"));
    // Position 1000 marks the span as finished, state 2, and from then on the button opens the
    // finished dialog instead of the span dialog.
    l.list.onDownloadByTimePosChanged(1, 0, 7, QStringLiteral("/dl/Yard_1/span_0.h264"), QStringLiteral("span.h264"), 1000);
    ASSERT_EQ(l.list.model()->item(0, 0)->data(CPlaybackRecordList::SpanStateRole).toInt(), 2);
    // Throws away texts seen earlier, so the final list holds only the two of this test.
    ModalAnswerer::instance().takeSeenTexts();
    ModalAnswerer::instance().setDialogHandler([](QWidget *modal) {
        auto *finished = qobject_cast<CDownloadByTimeFinishedDialog *>(modal);
        if (finished)
            finished->onOpenFileBtnClick();
        return finished != nullptr;
    });
    l.list.timeDownloadButton(0)->click();
    l.list.downloadButton(1)->click();
    ModalAnswerer::instance().setDialogHandler(nullptr);
    EXPECT_EQ(ModalAnswerer::instance().takeSeenTexts(),
              QStringList({"No file manager could be started. The file is in:\n/dl/Yard_1",
                           "No file manager could be started. The file is in:\n/store/a"}));
}

// The box of a finished span download is told what finished: the row's device and channel, and
// the file the span went to.
TEST(RecordList, TheFinishedBoxIsToldWhatFinished)
{
    using tarvik::test::ModalAnswerer;
    List l;
    l.found(rec(1, 0, 2, 1, 100, "span.h264"));
    l.list.onDownloadByTimePosChanged(1, 0, 7, QStringLiteral("/dl/Yard_1/span_0.h264"), QStringLiteral("span.h264"), 1000);
    QString title, text;
    // The texts are copied while the dialog is open; onCancel then ends it, and the click below
    // can return.
    ModalAnswerer::instance().setDialogHandler([&](QWidget *modal) {
        auto *finished = qobject_cast<CDownloadByTimeFinishedDialog *>(modal);
        if (finished) {
            title = finished->windowTitle();
            text = finished->finishedText();
            finished->onCancel();
        }
        return finished != nullptr;
    });
    l.list.timeDownloadButton(0)->click();
    ModalAnswerer::instance().setDialogHandler(nullptr);
    EXPECT_EQ(title, QStringLiteral("Download Finished"));
    // Built from the row's own device and channel texts; trimming removes the leading space if the
    // device has no name.
    const QString what = QStringList({l.text(0, 0), l.text(0, 1)}).join(' ').trimmed();
    ASSERT_FALSE(what.isEmpty());
    EXPECT_EQ(text, "Download Finished: " + what + "\n/dl/Yard_1/span_0.h264");
}

TEST(RecordList, SelectAllAndDownloadingQuestion)
{
    List l;
    l.found(rec(1, 0, 3, 1, 1, "a"));
    l.found(rec(1, 1, 3, 1, 1, "b"));
    // 2 and 0 are the values of Qt::Checked and Qt::Unchecked, as a check box reports them.
    l.list.onSelectAllChanged(2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(l.list.model()->item(row, 0)->checkState(), Qt::Checked);
    l.list.onSelectAllChanged(0);
    EXPECT_EQ(l.list.model()->item(1, 0)->checkState(), Qt::Unchecked);
    l.list.onDownloadBySelect();
    EXPECT_EQ(l.notice(), "Please select a record file!");

    // Starts as the opposite of the expected answer, so the slot must really write to it.
    bool downloading = true;
    l.list.onIsDownloading(downloading);
    EXPECT_FALSE(downloading);
    // Setting the role by hand takes the place of a running span download; state 1 in one row is
    // enough for a yes.
    l.list.model()->item(0, 0)->setData(1, CPlaybackRecordList::SpanStateRole);
    l.list.onIsDownloading(downloading);
    EXPECT_TRUE(downloading);
}

TEST(RecordList, TimeDownloadProgressPictures)
{
    List l;
    struct Case { long position; int picture; };
    // Sixteen pictures share the 1000 steps, 62.5 each, rounded up: 62 / 62.5 gives 1, 63 / 62.5
    // gives 2, 500 / 62.5 gives 8 and 999 / 62.5 gives 16.
    const Case cases[] = {{1, 1}, {62, 1}, {63, 2}, {500, 8}, {999, 16}};
    for (const Case &c : cases)
        EXPECT_TRUE(l.list.GetTimeDownloadBtnIcon(c.position).endsWith(QStringLiteral("/icons/TimeDownload%1.png").arg(c.picture)))
            << c.position;
    EXPECT_TRUE(l.list.GetTimeDownloadBtnIcon(1000).endsWith("/icons/flag.png"));
}

// A recording of no length offered for a span download leaves no step to divide by.
TEST(RecordList, ZeroLengthRecordingHasAProgressPicture)
{
    List l;
    // Begin and end are equal, yet the row still gets its span button, with a size of 10 KB.
    l.found(rec(1, 0, 3, 1, 10, "zero", 1900000000, 0));
    ASSERT_NE(l.list.timeDownloadButton(0), nullptr);
    l.list.timeDownloadButton(0)->click(); // the span dialog is answered by rejecting it
    EXPECT_TRUE(l.list.GetTimeDownloadBtnIcon(500).contains("/icons/TimeDownload"));
    EXPECT_EQ(l.list.model()->item(0, 0)->data(CPlaybackRecordList::SpanStateRole).toInt(), 0);
}

TEST(RecordList, ReportsForUnknownRowsChangeNothing)
{
    List l;
    // The list holds "a" only, while the four reports below name "b" on the same device and
    // channel; the file name alone has to keep them off the row.
    l.found(rec(1, 0, 3, 1, 1, "a"));
    QByteArray other("b");
    l.list.onUpdateDownloadFilesPos(1, 0, 9, other.data(), nullptr, 500);
    l.list.onUpdateDownloadFileState(1, 0, "b", -2);
    l.list.onDownloadByTimePosChanged(1, 0, 9, QString(), "b", 1000);
    l.list.onDownloadByTimeState(1, 0, "b", -1);
    EXPECT_FALSE(l.list.isDownloadRunning());
    QStandardItem *item = l.list.model()->item(0, 0);
    // The values of an untouched row: progress 0, file state -1 and no handle.
    EXPECT_EQ(item->data(CPlaybackRecordList::ProgressRole).toInt(), 0);
    EXPECT_EQ(item->data(CPlaybackRecordList::FileStateRole).toInt(), -1);
    EXPECT_FALSE(item->data(CPlaybackRecordList::HandleRole).isValid());
}

TEST(RecordList, ColumnWidthsFollowTheWidth)
{
    List l;
    l.list.resize(900, 100);
    l.list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l.list));
    const int w = l.list.table()->width();
    // Shares are thirtieths, cut to whole pixels: at a table width of 900 that is 120 for a 4 and
    // 150 for a 5. The six add up to 26, so they do not fill the width.
    const int shares[] = {4, 4, 4, 5, 5, 4};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(l.list.table()->columnWidth(c), w * shares[c] / 30) << c;
}

#include "RecordListTest.moc"
