// Recordings of a simulated recorder: a day's search fills the file list and the time line,
// whole-file downloads queue one behind the other and can be cancelled, a span downloads.
#include "Devsim.h"
#include "MediaChecks.h"
#include "ModalAnswerer.h"
#include "PlaybackFixture.h"
#include "playback/CDownloadByTimeDialog.h"
#include "playback/CPlaybackRecordList.h"
#include "playback/CPlaybackRecordTime.h"
#include "widgets/FancyMessageBox.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QStandardItemModel>
#include <QToolButton>
#include <memory>

using tarvik::test::Devsim;
using tarvik::test::ffprobeReads;
using tarvik::test::filesBelow;
using tarvik::test::ModalAnswerer;
using tarvik::test::PlaybackTest;

class DeviceRecordings : public PlaybackTest
{
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
        device = addOnlineDevice("Yard", devsim.address(), devsim.port());
        list = std::make_unique<CPlaybackRecordList>(256, nullptr);
        time = std::make_unique<CPlaybackRecordTime>(256, nullptr);
        QObject::connect(m_facade, &CGlobalLogic::recordSearched, list.get(), &CPlaybackRecordList::onRecordSearched);
        QObject::connect(m_facade, &CGlobalLogic::recordSearched, time.get(), &CPlaybackRecordTime::onRecordSearched);
        const QDate today = QDate::currentDate();
        const int asked = m_facade->queryDeviceRecordByChannel(device, 0, QDateTime(today, QTime(0, 0)),
                                                               QDateTime(today, QTime(23, 59, 59)), 0, 0);
        ASSERT_GT(asked, 0);
        ASSERT_TRUE(waitFor([&] { return list->model()->rowCount() >= 3; }));
    }
    void TearDown() override
    {
        ModalAnswerer::instance().setDialogHandler(nullptr);
        PlaybackTest::TearDown();
    }
    void destroyWidgets() override
    {
        list.reset();
        time.reset();
    }
    // The span dialog is answered with the first minute of the recording.
    static void answerSpanOfAMinute()
    {
        ModalAnswerer::instance().setDialogHandler([](QWidget *w) {
            auto *dialog = qobject_cast<CDownloadByTimeDialog *>(w);
            if (!dialog)
                return false;
            auto editors = dialog->findChildren<QDateTimeEdit *>();
            editors[1]->setDateTime(editors[0]->dateTime().addSecs(60));
            dialog->onOK();
            return true;
        });
    }
    int state(int row) const { return list->model()->item(row, 0)->data(CPlaybackRecordList::FileStateRole).toInt(); }
    int progress(int row) const { return list->model()->item(row, 0)->data(CPlaybackRecordList::ProgressRole).toInt(); }

    Devsim devsim;
    long device = 0;
    std::unique_ptr<CPlaybackRecordList> list;
    std::unique_ptr<CPlaybackRecordTime> time;
};

TEST_F(DeviceRecordings, ADaysSearchFillsBothPanels)
{
    EXPECT_EQ(list->model()->item(0, 0)->text(), "Yard");
    EXPECT_EQ(time->lastRow(), 0);
    EXPECT_EQ(time->rowRecords(0).size(), list->model()->rowCount());
}

// Three whole files: one runs, two wait; one waiting is cancelled, the other is cancelled
// once it runs; the first arrives complete and is a readable file.
TEST_F(DeviceRecordings, QueueOfThreeWithCancels)
{
    for (int row = 0; row < 3; ++row)
        list->model()->item(row, 0)->setCheckState(Qt::Checked);
    list->onDownloadBySelect();
    EXPECT_TRUE(list->isDownloadRunning());
    EXPECT_EQ(list->queueSize(), 2);
    EXPECT_EQ(list->downloadButton(1)->toolTip(), "Cancel Download");

    list->onOpenFile(1); // queued: the question is answered "Yes"
    EXPECT_EQ(state(1), -1);
    EXPECT_EQ(list->queueSize(), 1);

    ASSERT_TRUE(waitFor([&] { return state(0) == 0; }, 60000));
    ASSERT_TRUE(waitFor([&] { return state(2) == 1 && progress(2) >= 1; }, 60000));
    if (progress(2) < 1000)
        list->onOpenFile(2);
    ASSERT_TRUE(waitFor([&] { return !list->isDownloadRunning(); }, 60000));
    EXPECT_EQ(state(1), -1);
    EXPECT_NE(state(2), 1);

    const QStringList files = filesBelow(m_facade->getDownloadPath());
    ASSERT_FALSE(files.isEmpty());
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const QString &f) { return ffprobeReads(f); }));
}

// Cancelled before its first report: the download is stopped as soon as a report names it,
// and ends as failed rather than running on.
TEST_F(DeviceRecordings, CancelBeforeTheFirstReportStopsIt)
{
    list->model()->item(0, 0)->setCheckState(Qt::Checked);
    list->onDownloadBySelect();
    ASSERT_EQ(state(0), 1);
    list->onOpenFile(0);
    EXPECT_EQ(state(0), -1);
    EXPECT_FALSE(list->isDownloadRunning());
    QTest::qWait(3000);
    EXPECT_LT(progress(0), 1000);
    EXPECT_EQ(state(0), -1);
}

TEST_F(DeviceRecordings, SpanDownload)
{
    answerSpanOfAMinute();
    QToolButton *button = list->timeDownloadButton(0);
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_TRUE(waitFor([&] {
        return list->model()->item(0, 0)->data(CPlaybackRecordList::SpanStateRole).toInt() == 2;
    }, 60000));
    EXPECT_FALSE(list->isDownloadRunning());
    const QStringList files = filesBelow(m_facade->getDownloadPath());
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const QString &f) { return ffprobeReads(f); }));
}

// Asked while the recorder is away, a whole-file or a span download says why it does not start.
TEST_F(DeviceRecordings, DownloadsAskedWhileTheDeviceIsOfflineSaySo)
{
    devsim.kill();
    ASSERT_TRUE(waitFor([&] {
        Tulmo_DeviceInfo info{};
        return m_facade->getDeviceInfo(device, &info) > 0 && info.online <= 0;
    }, 20000));
    FancyMessageBox::Instance()->setText(QString());
    list->onOpenFile(0);
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Download Failed,Offline");
    EXPECT_EQ(state(0), -1) << "the row stays as it was";
    EXPECT_FALSE(list->isDownloadRunning());

    answerSpanOfAMinute();
    FancyMessageBox::Instance()->setText(QString());
    list->timeDownloadButton(0)->click();
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Download Failed,Offline");
    EXPECT_EQ(list->model()->item(0, 0)->data(CPlaybackRecordList::SpanStateRole).toInt(), 0);
    EXPECT_FALSE(list->isDownloadRunning());
}
