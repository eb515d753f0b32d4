// The log page's two tabs and the log storage dialog with the built skin, for a look by eye.
#include <QPropertyAnimation>

#include "tests/e2e/LayoutAudit.h"
#include "FileSizeLimit.h"
#include "LogPageFixture.h"
#include "SkinShots.h"
#include "core/LogRecord.h"

namespace tarvik::test {
namespace {

TEST_F(LogPageTest, PageAndDialogAreLaidOutCleanly)
{
    // In place before deviceTab() builds the page, and kept until the test ends.
    RealSkin skin(m_folder);
    start();
    for (int i = 0; i < 6; ++i) {
        // Even rounds write type 18 with "Main view", odd ones type 5 with "Sub". The times rise
        // by a second per record, from 60 to 55 seconds ago.
        tagTulmo_LogInfo record = tarvik::makeOperationLog(i % 2 ? 5 : 18, m_devices[0], i, -1,
                                                           QDateTime::currentDateTime().addSecs(-60 + i));
        tarvik::setLogText(record, i % 2 ? "Sub" : "Main view");
        CSqlLogManager::Instance()->writeLog(record);
    }
    // The note of alarms a flood made the client drop.
    tagTulmo_LogInfo dropped = tarvik::makeOperationLog(tarvik::LogAlarmsDropped, m_devices[0]);
    tarvik::setLogText(dropped, tarvik::droppedAlarmText(648488));
    CSqlLogManager::Instance()->writeLog(dropped);
    CLogInfoDevice &tab = deviceTab();
    m_page->resize(1400, 800);
    // Has to come before the click, since clickAndWait() watches the count this connection raises.
    countPagings();
    ASSERT_TRUE(clickAndWait(tab.searchButton()));
    ASSERT_TRUE(waitFor([&] { return tab.setButton()->isVisibleTo(&tab); }));
    processEvents(200);
    saveShot(m_page->grab(), QStringLiteral("LogPage-Device.png"));
    EXPECT_EQ(LayoutAudit().check(m_page.get()), QStringList());

    m_page->tabs()->setCurrentIndex(0);
    CLogInfoClient *client = m_page->clientTab();
    client->searchButton()->click();
    // An idle tab without rows does not end the wait, so the shot shows a filled table.
    ASSERT_TRUE(waitFor([&] { return !client->isReading() && client->model()->rowCount() > 0; }));
    processEvents(200);
    saveShot(m_page->grab(), QStringLiteral("LogPage-Client.png"));
    EXPECT_EQ(LayoutAudit().check(m_page.get()), QStringList());

    // An export that cannot be written says why.
    {
        // The limit holds for this block only. It must be lifted before the next shot is saved,
        // which needs a larger file.
        FileSizeLimit limit(100);
        client->exportButton()->click();
    }
    FancyMessageBox *notice = FancyMessageBox::Instance();
    ASSERT_TRUE(notice->text().startsWith(QStringLiteral("Client log info export failed: ")));
    // The notice fades, so the animation is stopped and full opacity set; otherwise the shot would
    // depend on the moment it is taken.
    notice->fadeAnimation()->stop();
    notice->setOpacity(1.0);
    processEvents(100);
    saveShot(notice->grab(), QStringLiteral("LogExportFailed.png"));
    notice->hide();

    Tulmo_LogStorage record{1, 0};
    // Filled by hand, so the dialog's look does not hang on a device's answer.
    tab.storageDialog()->initLogStorageSet(m_devices[0], &record);
    tab.storageDialog()->show();
    processEvents(200);
    saveShot(tab.storageDialog()->grab(), QStringLiteral("LogStorageDialog.png"));
    EXPECT_EQ(LayoutAudit().check(tab.storageDialog()), QStringList());
    tab.storageDialog()->hide();
}

} // namespace
} // namespace tarvik::test
