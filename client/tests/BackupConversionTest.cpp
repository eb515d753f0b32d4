// The backup page's conversion of a real recording: a span of a simulated recorder's channel,
// downloaded and kept as cam1.h264, converted to AVI through our TulmoClient.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <cstring>
#include <gtest/gtest.h>

#include "devconfig/tests/ConfigFixture.h"
#include "MediaChecks.h"
#include "ModalAnswerer.h"
#include "client/CBackupWidget.h"
#include "facade/tests/FacadeFixture.h"
#include "shell/CFuncWidgetManager.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::ModalAnswerer;
using tarvik::test::answerFileDialog;
using tarvik::test::ffprobeReads;
using tarvik::test::waitFor;

namespace {

// Records a short span from a simulated device and drives the backup page's slots to turn it into
// an AVI. recordSpan searches, downloads and copies one H.264 file through the facade; the test
// then picks that file and an output folder, converts twice and lets ffprobeReads judge each
// result. Search, download and conversion report back later, so waitFor runs between the steps.
constexpr int kRegular = 3;

} // namespace

class BackupConversionTest : public ConfigTest
{
protected:
    void TearDown() override
    {
        ModalAnswerer::instance().setDialogHandler(nullptr);
        CFuncWidgetManager::Uninstance();
        ConfigTest::TearDown();
    }
    // A short span of the first regular recording of channel 0, downloaded into `path`.
    bool recordSpan(long device, const QString &path)
    {
        QList<Tulmo_RecordInfo> found;
        // Both connections below use this as their context, so they end when the function returns
        // and no later signal writes to the captured locals.
        QObject context;
        QObject::connect(m_facade, &CGlobalLogic::recordSearched, &context,
                         [&](long, long, Tulmo_RecordInfo record, int) {
                             // The name is copied into the download request, so a record without
                             // one is of no use here.
                             if (record.recordType == kRegular && record.fileName[0])
                                 found << record;
                         });
        const QDateTime now = QDateTime::currentDateTime();
        m_facade->queryDeviceRecordByChannel(device, 0, now.addSecs(-4 * 3600), now, 0, 64);
        if (!waitFor([&] { return !found.isEmpty(); }, 30000))
            return false;
        const Tulmo_RecordInfo &record = found.first();
        tagTulmo_TimeRecordInfo request;
        // Members not set below are then zero instead of indeterminate.
        std::memset(&request, 0, sizeof request);
        request.deviceId = device;
        request.channel = 0;
        request.recordType = record.recordType;
        request.beginTime = record.beginTime;
        // Counted from the start, not from the record's own end: a beginTime of 1000 asks for 1000
        // to 1010, however long the recording is.
        request.endTime = record.beginTime + 10;
        std::memcpy(request.fileName, record.fileName, sizeof request.fileName);
        int state = 0;
        QObject::connect(m_facade, &CGlobalLogic::downloadByTimeState, &context,
                         [&](long, int, QString, int s) { state = s; });
        // A result of zero or less skips the wait; otherwise only a latest state of -2 lets the
        // function go on to look for the file.
        if (m_facade->downloadRecordByTime(&request) <= 0 || !waitFor([&] { return state == -2; }, 60000))
            return false;
        QDirIterator files(m_facade->getDownloadPath(), {QStringLiteral("*.h264")}, QDir::Files,
                           QDirIterator::Subdirectories);
        // QFile::copy creates no folders and never overwrites, so the parent is made first and
        // `path` must not exist yet.
        return files.hasNext() && QDir().mkpath(QFileInfo(path).absolutePath()) && QFile::copy(files.next(), path);
    }
};

TEST_F(BackupConversionTest, ARecordingIsConvertedToAnAviFile)
{
    Devsim::Options options;
    options.channels = 1;
    startDevsim(options);
    ModalAnswerer::instance().start();
    const QString source = m_folder.filePath(QStringLiteral("rec/cam1.h264"));
    ASSERT_TRUE(recordSpan(m_devices[0], source)) << "no recording came from the simulated device";
    const QString out = m_folder.filePath(QStringLiteral("out"));
    QDir().mkpath(out);

    auto *page = qobject_cast<CBackupWidget *>(CFuncWidgetManager::Instance()->getFuncWidget(FW_Backup));
    ASSERT_NE(page, nullptr);
    answerFileDialog(source);
    page->onbtnH264BackClicked();
    answerFileDialog(out);
    page->onbtnAviBrowseClicked();
    ASSERT_EQ(page->recordFile()->text(), source);
    for (int conversion = 0; conversion < 2; ++conversion) {
        SCOPED_TRACE(conversion);
        // With the old file and the old notice gone, the second round cannot pass on what the
        // first one left.
        QFile::remove(out + QStringLiteral("/cam1.avi"));
        FancyMessageBox::showMessage(QStringLiteral("-"));
        page->onbtnConvertClicked();
        EXPECT_TRUE(waitFor([] { return FancyMessageBox::Instance()->text() == QLatin1String("Convert finish"); }, 60000))
            << FancyMessageBox::Instance()->text().toStdString();
        EXPECT_TRUE(ffprobeReads(out + QStringLiteral("/cam1.avi")));
    }
}
