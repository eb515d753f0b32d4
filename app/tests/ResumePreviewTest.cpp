#include "app/ResumePreview.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVector>
#include <cstring>
#include <gtest/gtest.h>

#include "VideoWnd/CRealPlayWidget.h"
#include "widgets/FancyMessageBox.h"

#include "Devsim.h"
#include "TempAppFolder.h"
#include "core/CGlobalData.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/CSearchDeviceThread.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CMainTab.h"
#include "shell/CMainTabBar.h"
#include "shell/CTarvikMainWidget.h"

namespace {

CGlobalData *data() { return CGlobalData::Instance(); }

// The global data lives for the whole process: every test leaves it as it found it.
struct CleanGlobalData
{
    ~CleanGlobalData()
    {
        for (int page = 0; page < CGlobalData::kLivePages; ++page) {
            data()->SetRealWidgetShowed(page, false);
            data()->SetRealWidgetPlayWndCount(page, 0);
        }
        while (!data()->GetRealPlayingList().isEmpty())
            data()->RemoveRealPlayingDevice(data()->GetRealPlayingList().first()->nWnd);
        for (long device : devices) {
            int window = 0, stream = 0;
            for (int channel = 0; channel < 8; ++channel)
                while (data()->NeedResumePreview(device, channel, window, stream)) {
                }
        }
    }
    QList<long> devices;
};

// (device, channel) -> (window, stream) of every resume entry queued for the devices.
QList<QList<long>> takeResumeEntries(const QList<long> &devices)
{
    QList<QList<long>> entries;
    for (long device : devices) {
        for (int channel = 0; channel < 8; ++channel) {
            int window = 0, stream = 0;
            while (data()->NeedResumePreview(device, channel, window, stream))
                entries.append({device, channel, window, stream});
        }
    }
    return entries;
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(ResumePreview, SplitSortsEntriesByPageWithoutCopying)
{
    QVector<REAL_PLAY_INFO> entries(7);
    const int windows[] = {0, 63, 64, 130, 255, 256, 5};
    QList<REAL_PLAY_INFO *> pointers;
    for (int i = 0; i < entries.size(); ++i) {
        entries[i].nWnd = windows[i];
        pointers.append(&entries[i]);
    }
    QMap<int, QList<REAL_PLAY_INFO *> *> pages;
    splitRealPlayInfoByPage(pointers, pages);
    EXPECT_EQ(pages.keys(), QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(*pages.value(0), QList<REAL_PLAY_INFO *>({&entries[0], &entries[1], &entries[6]}));
    EXPECT_EQ(*pages.value(1), QList<REAL_PLAY_INFO *>({&entries[2]}));
    EXPECT_EQ(*pages.value(4), QList<REAL_PLAY_INFO *>({&entries[5]}));
    qDeleteAll(pages);
}

TEST(ResumePreview, SavedPagesAndVideosReadBackAsResumeEntries)
{
    tarvik::test::TempAppFolder folder;
    CleanGlobalData clean;
    const long bigId = (1L << 40) + 7; // beyond 32 bits
    clean.devices = {7, bigId, 9};
    data()->SetRealWidgetShowed(1, true);
    data()->SetRealWidgetPlayWndCount(1, 4);
    data()->SetRealWidgetShowed(3, true); // open, no video, count never recorded
    data()->InsertRealPlayingDevice(7, 3, 64, 1, true, true);
    data()->InsertRealPlayingDevice(bigId, 0, 66, 0, false, false);
    data()->InsertRealPlayingDevice(9, 2, 130, 0, false, false); // page 2 is closed
    data()->InsertRealPlayingDevice(9, 1, 5, 0, false, false);   // page 0 is closed

    ASSERT_TRUE(save_resume_preview(folder.path()));
    const QString text = readText(folder.filePath("preview.xml"));
    EXPECT_TRUE(text.startsWith(R"(<?xml version="1.0" encoding="UTF-8" ?>)")) << text.toStdString();
    const QString expected = QStringLiteral(R"(<preview>
    <page PageNo="1" WndCount="4" Detach="0" Actived="0">
        <Monitor WndNo="64" DeviceID="7" Channel="3" Stream="1" Record="0" Audio="0" />
        <Monitor WndNo="66" DeviceID="%1" Channel="0" Stream="0" Record="0" Audio="0" />
    </page>
    <page PageNo="3" WndCount="0" Detach="0" Actived="0" />
</preview>)")
                                 .arg(bigId);
    EXPECT_TRUE(text.contains(expected)) << text.toStdString();

    QList<ResumePreviewPage> pages;
    QString error;
    ASSERT_TRUE(readResumePreview(folder.filePath("preview.xml"), &pages, &error)) << error.toStdString();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].pageNo, 1);
    EXPECT_EQ(pages[0].windowCount, 4);
    ASSERT_EQ(pages[0].videos.size(), 2);
    EXPECT_EQ(pages[0].videos[1].lDeviceID, bigId);
    EXPECT_FALSE(pages[0].videos[0].bRecord) << "recording is not resumed";
    EXPECT_EQ(pages[1].pageNo, 3);
    EXPECT_TRUE(pages[1].videos.isEmpty());

    EXPECT_EQ(parse_resume_preview(folder.path(), nullptr), 2);
    EXPECT_EQ(takeResumeEntries(clean.devices), QList<QList<long>>({{7, 3, 64, 1}, {bigId, 0, 66, 0}}));
}

TEST(ResumePreview, NoPageOpenWritesAnEmptyRootAndAMissingFolderFails)
{
    tarvik::test::TempAppFolder folder;
    CleanGlobalData clean;
    ASSERT_TRUE(save_resume_preview(folder.path()));
    EXPECT_TRUE(readText(folder.filePath("preview.xml")).contains("<preview />"));
    EXPECT_FALSE(save_resume_preview(folder.filePath("no/such/folder")));
    EXPECT_EQ(parse_resume_preview(folder.filePath("no/such/folder"), nullptr), 0);
}

TEST(ResumePreview, AMissingAttributeReadsZeroAndForeignElementsAreSkipped)
{
    tarvik::test::TempAppFolder folder;
    CleanGlobalData clean;
    clean.devices = {21, 22};
    folder.writeFile("preview.xml", R"(<?xml version="1.0"?>
<preview>
  <note PageNo="9"/>
  <page PageNo="2" WndCount="9">
    <other WndNo="999"/>
    <Monitor WndNo="130" DeviceID="21" Channel="1"/>
    <Monitor WndNo="131" DeviceID="22" Channel="0" Stream="1" Record="1" Audio="1"/>
  </page>
  <page WndCount="1"/>
</preview>)");
    QList<ResumePreviewPage> pages;
    QString error;
    ASSERT_TRUE(readResumePreview(folder.filePath("preview.xml"), &pages, &error)) << error.toStdString();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[1].pageNo, 0) << "no PageNo: page 0";
    EXPECT_EQ(pages[0].videos[0].nStream, 0) << "no Stream: stream 0";
    EXPECT_TRUE(pages[0].videos[1].bRecord);
    EXPECT_EQ(parse_resume_preview(folder.path(), nullptr), 2);
    EXPECT_EQ(takeResumeEntries(clean.devices), QList<QList<long>>({{21, 1, 130, 0}, {22, 0, 131, 1}}));
}

TEST(ResumePreview, ABadFileIsRefusedAsAWhole)
{
    struct Case
    {
        const char *what;
        const char *content;
    };
    // Every case but the last holds a good first page with a video of device 31, which must not
    // be queued: nothing of a bad file is applied.
    const char good[] = R"(<page PageNo="0" WndCount="4"><Monitor WndNo="1" DeviceID="31" Channel="0"/></page>)";
    const Case cases[] = {
        {"page number above 3", R"(<page PageNo="4" WndCount="1"/>)"},
        {"negative page number", R"(<page PageNo="-1" WndCount="1"/>)"},
        {"page number with junk", R"(<page PageNo="1x" WndCount="1"/>)"},
        {"page twice", R"(<page PageNo="0" WndCount="1"/>)"},
        {"window count above 64", R"(<page PageNo="1" WndCount="65"/>)"},
        {"negative window count", R"(<page PageNo="1" WndCount="-4"/>)"},
        {"window of another page", R"(<page PageNo="1" WndCount="4"><Monitor WndNo="5" DeviceID="1"/></page>)"},
        {"window past its page", R"(<page PageNo="1" WndCount="4"><Monitor WndNo="128" DeviceID="1"/></page>)"},
        {"no window on page 1", R"(<page PageNo="1" WndCount="4"><Monitor DeviceID="1"/></page>)"},
        {"negative device id", R"(<page PageNo="1" WndCount="4"><Monitor WndNo="64" DeviceID="-3"/></page>)"},
        {"device id past 64 bits",
         R"(<page PageNo="1" WndCount="4"><Monitor WndNo="64" DeviceID="18446744073709551616"/></page>)"},
        {"channel not a number", R"(<page PageNo="1" WndCount="4"><Monitor WndNo="64" Channel="one"/></page>)"},
        {"stream past int", R"(<page PageNo="1" WndCount="4"><Monitor WndNo="64" Stream="4294967296"/></page>)"},
    };
    tarvik::test::TempAppFolder folder;
    CleanGlobalData clean;
    clean.devices = {31, 1};
    for (const Case &c : cases) {
        folder.writeFile("preview.xml", QByteArray("<preview>") + good + c.content + "</preview>");
        QList<ResumePreviewPage> pages;
        QString error;
        EXPECT_FALSE(readResumePreview(folder.filePath("preview.xml"), &pages, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_TRUE(pages.isEmpty()) << c.what;
        EXPECT_EQ(parse_resume_preview(folder.path(), nullptr), 0) << c.what;
        EXPECT_TRUE(takeResumeEntries(clean.devices).isEmpty()) << c.what;
    }
    const Case wholeFile[] = {
        {"not XML", "<preview><page PageNo=\"0\">"},
        {"another root", R"(<previews><page PageNo="0" WndCount="4"/></previews>)"},
        {"empty", ""},
    };
    for (const Case &c : wholeFile) {
        folder.writeFile("preview.xml", c.content);
        QList<ResumePreviewPage> pages;
        QString error;
        EXPECT_FALSE(readResumePreview(folder.filePath("preview.xml"), &pages, &error)) << c.what;
        EXPECT_EQ(parse_resume_preview(folder.path(), nullptr), 0) << c.what;
    }
    folder.writeFile("preview.xml", QByteArray("<preview>") + QByteArray(2 << 20, ' ') + "</preview>");
    QList<ResumePreviewPage> pages;
    QString error;
    EXPECT_FALSE(readResumePreview(folder.filePath("preview.xml"), &pages, &error)) << "a huge file";
}

namespace {

// A logged-in client and the program's main window, as start-up has them.
struct MainWindowFixture
{
    MainWindowFixture()
    {
        QDir().mkpath(folder.filePath("data/users/admin"));
        loggedIn = CGlobalLogic::Instance()->userLogin("admin", "", 0, "") > 0;
        CModelManager::Instance();
        window = new CTarvikMainWidget;
    }
    ~MainWindowFixture()
    {
        delete window;
        CSearchDeviceThread *search = CFuncWidgetManager::Instance()->getSearchThread();
        search->cancel();
        search->wait();
        CGlobalLogic::Uninstance();
        CFuncWidgetManager::Uninstance();
        CModelManager::Uninstance();
    }
    CRealPlayWidget *livePage(int page) const
    {
        return qobject_cast<CRealPlayWidget *>(
            CFuncWidgetManager::Instance()->findFuncWidget(FunctionWidget(FW_RealPlay1 + page)));
    }

    tarvik::test::TempAppFolder folder;
    CleanGlobalData clean;
    bool loggedIn = false;
    CTarvikMainWidget *window = nullptr;
};

} // namespace

TEST(ResumePreview, ReopensTheSavedLivePagesWithTheirWindowCounts)
{
    MainWindowFixture f;
    ASSERT_TRUE(f.loggedIn);
    f.clean.devices = {41};
    f.folder.writeFile("data/users/admin/preview.xml", R"(<preview>
  <page PageNo="2" WndCount="9" Detach="0" Actived="0">
    <Monitor WndNo="140" DeviceID="41" Channel="2" Stream="1" Record="0" Audio="0"/>
  </page>
  <page PageNo="0" WndCount="0"/>
</preview>)");
    EXPECT_EQ(parse_resume_preview(f.folder.filePath("data/users/admin"), f.window), 2);
    EXPECT_TRUE(f.window->tabBar()->hasTab(FW_RealPlay3));
    EXPECT_TRUE(f.window->tabBar()->hasTab(FW_RealPlay1));
    ASSERT_TRUE(f.livePage(2));
    EXPECT_EQ(f.livePage(2)->GetRealPreviewWndCount(), 9);
    ASSERT_TRUE(f.livePage(0));
    EXPECT_EQ(f.livePage(0)->GetRealPreviewWndCount(), 0) << "saved without windows, restored empty";
    EXPECT_FALSE(f.livePage(1));
    EXPECT_EQ(takeResumeEntries(f.clean.devices), QList<QList<long>>({{41, 2, 140, 1}}));

    // What the window records on close is what the next save writes.
    CFuncWidgetManager::Instance()->saveLivePagesState();
    ASSERT_TRUE(save_resume_preview(f.folder.path()));
    QList<ResumePreviewPage> pages;
    QString error;
    ASSERT_TRUE(readResumePreview(f.folder.filePath("preview.xml"), &pages, &error));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].pageNo, 0);
    EXPECT_EQ(pages[0].windowCount, 0);
    EXPECT_EQ(pages[1].pageNo, 2);
    EXPECT_EQ(pages[1].windowCount, 9);
}

// The page on show after a resume holds resumed windows, however many empty pages came back
// after it; every page keeps its title.
TEST(ResumePreview, ThePageShownHoldsResumedWindows)
{
    const struct
    {
        const char *what;
        int withVideo; // the only page with videos
        int shown;
    } cases[] = {
        {"videos on the first of three pages", 0, 0},
        {"videos on the middle page", 1, 1},
        {"no videos anywhere: the last page opened", -1, 2},
    };
    for (const auto &c : cases) {
        MainWindowFixture f;
        ASSERT_TRUE(f.loggedIn);
        f.clean.devices = {51};
        QByteArray file = "<preview>";
        for (int page = 0; page < 3; ++page) {
            file += QByteArray("<page PageNo=\"") + QByteArray::number(page) + "\" WndCount=\"4\" Detach=\"0\" Actived=\"0\">";
            if (page == c.withVideo)
                file += QByteArray("<Monitor WndNo=\"") + QByteArray::number(page * 64 + 1)
                    + "\" DeviceID=\"51\" Channel=\"0\" Stream=\"1\" Record=\"0\" Audio=\"0\"/>";
            file += "</page>";
        }
        file += "</preview>";
        f.folder.writeFile("data/users/admin/preview.xml", file);
        EXPECT_EQ(parse_resume_preview(f.folder.filePath("data/users/admin"), f.window), 3) << c.what;
        ASSERT_TRUE(f.livePage(c.shown)) << c.what;
        EXPECT_EQ(f.window->currentPage(), f.livePage(c.shown)) << c.what;
        for (int page = 0; page < 3; ++page) {
            CMainTab *tab = f.window->tabBar()->tab(FW_RealPlay1 + page);
            ASSERT_TRUE(tab) << c.what;
            EXPECT_EQ(tab->button()->isChecked(), page == c.shown) << c.what << ": the tab of the page shown";
            EXPECT_EQ(tab->tabInfo().title, QStringLiteral("Monitor")) << c.what;
        }
        takeResumeEntries(f.clean.devices);
    }
}

TEST(ResumePreview, AVideoOfADeviceConnectedBeforeTheFileWasReadStarts)
{
    // At start-up the stored devices log in with the client, before the saved windows are read.
    tarvik::test::Devsim devsim;
    ASSERT_TRUE(devsim.start()) << devsim.error().toStdString();
    MainWindowFixture f;
    ASSERT_TRUE(f.loggedIn);
    const long id = Tulmo_Client_AddDeviceByIP(devsim.address(1).toLatin1().constData(), devsim.port(), "admin",
                                               "", 0, "yard", 0, 0, 0, 0);
    ASSERT_GT(id, 0);
    f.clean.devices = {id};
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Tulmo_DeviceInfo record;
        std::memset(&record, 0, sizeof record);
        return CGlobalLogic::Instance()->getDeviceInfo(id, &record) > 0 && record.online > 0;
    }, 20000));
    QTest::qWait(200);

    f.folder.writeFile("data/users/admin/preview.xml", QString(R"(<preview>
  <page PageNo="0" WndCount="4" Detach="0" Actived="1">
    <Monitor WndNo="1" DeviceID="%1" Channel="2" Stream="1" Record="0" Audio="0"/>
  </page>
</preview>)").arg(id).toUtf8());
    data()->SetResumePreviewState(true); // as start-up sets it before reading the file
    EXPECT_EQ(parse_resume_preview(f.folder.filePath("data/users/admin"), f.window), 1);
    data()->SetResumePreviewState(false);
    EXPECT_TRUE(takeResumeEntries(f.clean.devices).isEmpty()) << "the entry was used at once";
    EXPECT_TRUE(QTest::qWaitFor([] { return CGlobalLogic::Instance()->IsWindowPlaying(1); }, 20000));
}

TEST(ResumePreview, TheTourStartsOnTheFirstLivePage)
{
    MainWindowFixture f;
    ASSERT_TRUE(f.loggedIn);
    parse_preview_start_tour(f.window);
    EXPECT_TRUE(f.window->tabBar()->hasTab(FW_RealPlay1));
    ASSERT_TRUE(f.livePage(0));
    // The page's tour switch ran: with no tour projects stored it says so.
    EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("No tour projects"));
}

TEST(ResumePreview, ARestartSavesTheLiveWindowsOnlyWhenTheUserWantsThemBack)
{
    MainWindowFixture f;
    ASSERT_TRUE(f.loggedIn);
    f.clean.devices = {7};
    CGlobalData::Instance()->SetRealWidgetShowed(0, true);
    CGlobalData::Instance()->SetRealWidgetPlayWndCount(0, 4);
    CGlobalData::Instance()->InsertRealPlayingDevice(7, 3, 5, 1, false, false);
    const QString saved = f.folder.filePath("data/users/admin/preview.xml");

    EXPECT_FALSE(saveResumePreviewOfLoggedInUser()) << "the setting is off by default";
    EXPECT_FALSE(QFile::exists(saved));

    f.folder.writeFile("data/users/admin/config.ini", "[Monitor]\nResumePreview=true\n");
    EXPECT_TRUE(saveResumePreviewOfLoggedInUser());
    QList<ResumePreviewPage> pages;
    QString error;
    ASSERT_TRUE(readResumePreview(saved, &pages, &error)) << error.toStdString();
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].videos.size(), 1);
    EXPECT_EQ(pages[0].videos[0].lDeviceID, 7);
    EXPECT_EQ(pages[0].videos[0].nWnd, 5);
}
