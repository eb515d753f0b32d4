// A working day in rounds: the real program (its own start-up, as tests/e2e drives it) against a
// simulated recorder of 16 channels on loopback. Each round opens 16 cells of 704 x 576 on the
// live page and closes them, opens every configuration page of Device Config (every tile and
// every tab) on the recorder, plays a recording on the playback page and stops it, and shows a
// map with a camera whose alarm opens its live preview; each page's tab is closed afterwards, as
// an operator leaves a page. After each round, when the closed pages' objects are gone, it prints
// resident memory and what holds it: the C library's heap (in use, kept free in its arenas,
// given to big blocks of their own), the objects and widgets alive, and the resident memory by
// kind of mapping (libraries, the heap, other anonymous memory, JIT code); the first two rounds
// also after each step. At the end: whether the memory levelled off (no round after the third
// rises more than 5 MB above the rounds before it), the classes whose objects still grew after the third round, and what the
// plateau holds: the pages kept by the function-page manager, the cells' OpenGL contexts, the
// pixmap cache, and the freed memory the heap keeps.
// Run under an X server with OpenGL, the way the program draws its video:
//   xvfb-run -a -s '-screen 0 1600x900x24' build/bench/soak [--minutes M] [--rounds N] [--classes]
// --minutes M: rounds until M minutes have passed (15); --rounds N: exactly N rounds;
// --classes: each round's growth by class, not only the summary's.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QPixmapCache>
#include <QSet>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <malloc.h>
#include <map>
#include <unordered_map>
#include <unistd.h>

#include "BenchArgs.h"
#include "Devsim.h"
#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "E-Map/CEMapView.h"
#include "E-Map/CEMapWidget.h"
#include "E-Map/CMapPreviewFrame.h"
#include "E-Map/MapFile.h"
#include "VideoWnd/CDeviceTreeView.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CRealPlayWidget.h"
#include "VideoWnd/CVToolBtnPanel.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/DeviceTreeTypes.h"
#include "app/ProgramRun.h"
#include "app/StartUp.h"
#include "core/CMainIni.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "facade/CGlobalLogic.h"
#include "playback/CPlaybackToolBtnPanel.h"
#include "playback/CPlaybackWidget.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CHomeWidget.h"
#include "shell/CMainTab.h"
#include "shell/CMainTabBar.h"
#include "shell/CTarvikMainWidget.h"
#include "shell/CWizardDlg.h"
#include "tests/e2e/RoadKit.h"
#include "widgets/CButtonPanel.h"
#include "widgets/CDialogTitle.h"

// Qt's hooks for tools that follow objects (QtCore exports the table; its header is private).
extern quintptr Q_CORE_EXPORT qtHookData[];

using namespace tarvik::test;
using namespace tarvik::test::road;

namespace {

constexpr int kChannels = 16;
constexpr int kMotionAlarm = 2;
constexpr double kPlateauMb = 5.0;
// Every tile of the configuration home panel, group by group.
const int kConfigFunctions[] = {33, 17, 18, 20, 43, 19, 21, 34, 23, 51, 22, 24, 54, 25,
                                26, 27, 28, 30, 31, 32, 52, 40, 41, 42, 36, 37, 38};

// ---- objects alive, by class

// Every QObject alive, with whether the interface thread made it (only those are asked their
// class: an object of another thread may be in its destructor meanwhile).
struct ObjectRegistry
{
    QMutex lock;
    std::unordered_map<QObject *, bool> alive;
    Qt::HANDLE interfaceThread = nullptr;
    quintptr previousAdd = 0;
    quintptr previousRemove = 0;
};

ObjectRegistry &registry()
{
    static ObjectRegistry *objects = new ObjectRegistry; // outlives every object
    return *objects;
}

enum HookIndex { AddQObject = 3, RemoveQObject = 4 };
using ObjectHook = void (*)(QObject *);

void objectAdded(QObject *object)
{
    ObjectRegistry &r = registry();
    {
        QMutexLocker locked(&r.lock);
        r.alive[object] = QThread::currentThreadId() == r.interfaceThread;
    }
    if (r.previousAdd)
        reinterpret_cast<ObjectHook>(r.previousAdd)(object);
}

void objectRemoved(QObject *object)
{
    ObjectRegistry &r = registry();
    {
        QMutexLocker locked(&r.lock);
        r.alive.erase(object);
    }
    if (r.previousRemove)
        reinterpret_cast<ObjectHook>(r.previousRemove)(object);
}

void followObjects()
{
    ObjectRegistry &r = registry();
    r.interfaceThread = QThread::currentThreadId();
    r.previousAdd = qtHookData[AddQObject];
    r.previousRemove = qtHookData[RemoveQObject];
    qtHookData[AddQObject] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&objectRemoved);
}

// Objects of the interface thread by class name; "(other threads)" counts the rest.
std::map<QString, int> objectsByClass()
{
    ObjectRegistry &r = registry();
    std::map<QString, int> classes;
    QMutexLocker locked(&r.lock);
    for (const auto &[object, ours] : r.alive) {
        if (ours)
            ++classes[QLatin1String(object->metaObject()->className())];
        else
            ++classes[QStringLiteral("(other threads)")];
    }
    return classes;
}

int aliveOf(const std::map<QString, int> &classes, const char *name)
{
    const auto it = classes.find(QLatin1String(name));
    return it == classes.end() ? 0 : it->second;
}

int objectCount()
{
    QMutexLocker locked(&registry().lock);
    return int(registry().alive.size());
}

// ---- memory

double mb(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

struct MemorySample
{
    double rss = 0;        // resident, MB
    double heapInUse = 0;  // malloc'd and not freed, MB
    double heapFree = 0;   // freed but kept by the C library in its arenas, MB
    double bigBlocks = 0;  // blocks with mappings of their own (in use), MB
    double libraries = 0;  // resident file-backed mappings (code, data of libraries, fonts), MB
    double brkHeap = 0;    // the main arena's resident pages, MB
    double anonymous = 0;  // other resident anonymous memory (thread arenas, big blocks, renderer), MB
    double jitCode = 0;    // resident executable anonymous memory (the renderer's compiled shaders), MB
    int objects = 0;
    int widgets = 0;
};

MemorySample sampleMemory()
{
    MemorySample s;
    s.rss = bench::residentMegabytes();
    const struct mallinfo2 heap = mallinfo2();
    s.heapInUse = mb(double(heap.uordblks + heap.hblkhd));
    s.heapFree = mb(double(heap.fordblks));
    s.bigBlocks = mb(double(heap.hblkhd));
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (smaps.open(QIODevice::ReadOnly)) {
        enum Kind { Library, Brk, Anonymous, Jit, Other } kind = Other;
        for (const QByteArray &line : smaps.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            // A mapping's header line; its fields ("Rss:   12 kB") follow it.
            const QByteArray first = line.left(line.indexOf(' '));
            if (!first.endsWith(':')) {
                const QList<QByteArray> fields = line.simplified().split(' ');
                const QByteArray perms = fields.value(1);
                const QByteArray path = fields.size() > 5 ? fields[5] : QByteArray();
                if (path == "[heap]")
                    kind = Brk;
                else if (path.startsWith('/'))
                    kind = Library;
                else if (path.isEmpty())
                    kind = perms.contains('x') ? Jit : Anonymous;
                else
                    kind = Other; // stacks, vdso
                continue;
            }
            if (!line.startsWith("Rss:"))
                continue;
            const double kb = line.mid(4).trimmed().split(' ').value(0).toDouble();
            switch (kind) {
            case Library: s.libraries += kb / 1024.0; break;
            case Brk: s.brkHeap += kb / 1024.0; break;
            case Anonymous: s.anonymous += kb / 1024.0; break;
            case Jit: s.jitCode += kb / 1024.0; break;
            case Other: break;
            }
        }
    }
    s.objects = objectCount();
    s.widgets = QApplication::allWidgets().size();
    return s;
}

void printGrowth(const std::map<QString, int> &before, const std::map<QString, int> &after, int limit)
{
    std::vector<std::pair<int, QString>> grown;
    for (const auto &[name, count] : after) {
        const auto it = before.find(name);
        const int delta = count - (it == before.end() ? 0 : it->second);
        if (delta != 0)
            grown.emplace_back(delta, name);
    }
    for (const auto &[name, count] : before) {
        if (!after.count(name))
            grown.emplace_back(-count, name);
    }
    std::sort(grown.begin(), grown.end(), [](const auto &a, const auto &b) {
        return std::abs(a.first) != std::abs(b.first) ? std::abs(a.first) > std::abs(b.first) : a.second < b.second;
    });
    if (grown.empty()) {
        std::printf("      no class has more or fewer objects\n");
        return;
    }
    for (int k = 0; k < int(grown.size()) && k < limit; ++k)
        std::printf("      %+6d %s\n", grown[k].first, qPrintable(grown[k].second));
}

// ---- the road

struct SoakOptions
{
    int minutes = 15;
    int rounds = 0; // 0: as many as the minutes hold
    bool classes = false;
};

class SoakRoad : public ProgramRoad
{
public:
    SoakRoad(Devsim &devsim, const SoakOptions &options)
        : ProgramRoad((options.rounds > 0 ? options.rounds * 5 : options.minutes + 10) * 60 * 1000 + 600000)
        , m_devsim(devsim)
        , m_options(options)
    {
    }

    const std::vector<MemorySample> &samples() const { return m_samples; }
    const MemorySample &start() const { return m_start; }
    double minutes() const { return m_minutes; }

private:
    void run() override
    {
        setUp();
        if (::testing::Test::HasFatalFailure() || abandoned()) {
            m_window->close();
            return;
        }
        settle();
        m_start = sampleMemory();
        m_startClasses = objectsByClass();
        std::printf("soak: before the first round (logged in, the recorder added, the home page shown): %.0f MB "
                    "resident, heap %.0f MB in use, %d objects, %d widgets\n",
                    m_start.rss, m_start.heapInUse, m_start.objects, m_start.widgets);
        std::printf("+round: against the round before; +high: above the highest of the rounds before (what a "
                    "round adds to the plateau)\n");
        std::printf("round   time  resident   +round   +high  +start | heap: in use  free in arenas  big blocks | "
                    "libraries  brk heap  other anon  JIT | objects widgets\n");
        std::fflush(stdout);
        QElapsedTimer soakClock;
        soakClock.start();
        std::map<QString, int> previousClasses = m_startClasses;
        double previousRss = m_start.rss;
        double highest = 0;
        for (int round = 1;; ++round) {
            QElapsedTimer roundClock;
            roundClock.start();
            // The first two rounds say what each step adds.
            m_round = round;
            m_bySteps = round <= 2;
            m_stepRss = previousRss;
            for (void (SoakRoad::*step)() :
                 {&SoakRoad::liveCells, &SoakRoad::configPages, &SoakRoad::playback, &SoakRoad::map}) {
                if (!failed())
                    (this->*step)();
            }
            if (failed())
                break;
            settle();
            const MemorySample s = sampleMemory();
            m_samples.push_back(s);
            const double aboveHighest = round == 1 ? s.rss - m_start.rss : std::max(0.0, s.rss - highest);
            highest = std::max(highest, s.rss);
            std::printf("%5d %5.0fs %7.1f MB %+7.1f %+7.1f %+7.1f | %8.1f MB %11.1f MB %8.1f MB | %7.1f MB %6.1f MB "
                        "%8.1f MB %4.1f | %7d %7d\n",
                        round, roundClock.elapsed() / 1000.0, s.rss, s.rss - previousRss, aboveHighest,
                        s.rss - m_start.rss,
                        s.heapInUse, s.heapFree, s.bigBlocks, s.libraries, s.brkHeap, s.anonymous, s.jitCode,
                        s.objects, s.widgets);
            const std::map<QString, int> classes = objectsByClass();
            if (m_options.classes)
                printGrowth(previousClasses, classes, 12);
            if (round == 1)
                m_roundOneClasses = classes;
            if (round == 3)
                m_thirdClasses = classes;
            m_lastClasses = classes;
            previousClasses = classes;
            previousRss = s.rss;
            std::fflush(stdout);
            const bool enough = m_options.rounds > 0 ? round >= m_options.rounds
                                                     : soakClock.elapsed() >= qint64(m_options.minutes) * 60000;
            if (enough)
                break;
        }
        m_minutes = soakClock.elapsed() / 60000.0;
        m_onDialog = nullptr;
        m_reachedTheEnd = !failed();
        if (m_samples.size() >= 1) {
            std::printf("objects by class, before the first round -> after the first round:\n");
            // The first round's new objects are the pages and what they keep.
            printGrowth(m_startClasses, m_roundOneClasses, 16);
        }
        if (m_samples.size() > 3) {
            std::printf("objects by class, after round 3 -> after round %d:\n", int(m_samples.size()));
            printGrowth(m_thirdClasses, m_lastClasses, 16);
        }
        if (!m_samples.empty())
            describePlateau();
        std::fflush(stdout);
        m_window->close();
    }

    bool failed() const { return ::testing::Test::HasFatalFailure() || abandoned(); }

    // What the last round left, by holder: the pages the function-page manager keeps, the
    // OpenGL contexts of the cells shown so far, the pixmap cache and the heap's free memory.
    void describePlateau()
    {
        std::printf("what the plateau holds:\n");
        const struct
        {
            int id;
            const char *name;
        } pages[] = {{FW_RealPlay1, "live page"}, {FW_DeviceConfig, "Device Config with its pages"},
                     {FW_Playback, "playback page"}, {FW_EMap, "map page"}, {FW_AlarmInfo, "alarm list"}};
        int kept = 0;
        for (const auto &page : pages) {
            QWidget *widget = CFuncWidgetManager::Instance()->findFuncWidget(FunctionWidget(page.id));
            if (!widget)
                continue;
            const int objects = widget->findChildren<QObject *>().size() + 1;
            kept += objects;
            std::printf("  %-30s kept by the function-page manager: %6d objects, %5d widgets, %2d video cells\n",
                        page.name, objects, widget->findChildren<QWidget *>().size() + 1,
                        widget->findChildren<CVideoFrame *>().size());
        }
        int previews = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            previews += qobject_cast<CMapPreviewFrame *>(top) ? 1 : 0;
        const std::map<QString, int> classes = objectsByClass();
        std::printf("  %d of the %d objects alive are in those pages; %d map preview windows (kept for their "
                    "camera's next alarm)\n",
                    kept, objectCount(), previews);
        std::printf("  %d OpenGL contexts (one per video cell shown so far, one per window): the software "
                    "renderer's memory for each stays with its cell\n",
                    aliveOf(classes, "QOpenGLContext"));
        const double heapBefore = sampleMemory().heapInUse;
        QPixmapCache::clear();
        const double heapAfter = sampleMemory().heapInUse;
        std::printf("  the pixmap cache held %.1f MB of the heap (its bound is %d KB)\n", heapBefore - heapAfter,
                    QPixmapCache::cacheLimit());
        const double rssBefore = bench::residentMegabytes();
        const double freeBefore = sampleMemory().heapFree;
        malloc_trim(0);
        const double rssAfter = bench::residentMegabytes();
        std::printf("  the heap kept %.1f MB freed in its arenas; giving back what it can lowers resident memory by "
                    "%.1f MB, to %.1f MB\n",
                    freeBefore, rssBefore - rssAfter, rssAfter);
    }

    // In the first rounds: memory once the step's closed pages are gone, and what it added.
    void mark(const char *name)
    {
        if (!m_bySteps || failed())
            return;
        settle();
        const MemorySample s = sampleMemory();
        const std::map<QString, int> classes = objectsByClass();
        std::printf("      round %d, %-38s %7.1f MB %+7.1f | heap in use %7.1f MB | %6d objects, %2d video cells, "
                    "%2d OpenGL contexts\n",
                    m_round, name, s.rss, s.rss - m_stepRss, s.heapInUse, s.objects, aliveOf(classes, "CVideoFrame"),
                    aliveOf(classes, "QOpenGLContext"));
        m_stepRss = s.rss;
    }

    // Deferred deletions done, the stopped streams' threads gone and the freed pictures given
    // back (the cells do that 2 s after the last close): resident memory has stopped moving.
    void settle()
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(2500);
        double last = bench::residentMegabytes();
        for (int still = 0, tries = 0; still < 2 && tries < 20; ++tries) {
            QTest::qWait(500);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const double now = bench::residentMegabytes();
            still = std::abs(now - last) < 0.5 ? still + 1 : 0;
            last = now;
        }
    }

    void setUp()
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        // The first run's wizard comes up beside the main window; it is put away.
        waitFor([&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (qobject_cast<CWizardDlg *>(top) && top->isVisible()) {
                    top->close();
                    return true;
                }
            }
            return false;
        }, 5000);
        m_window->resize(1600, 900);
        CMainIni::EnableMotionDetect(true);
        // The recorder and the camera its digital channel shows, as a first day adds them.
        CGlobalLogic *facade = CGlobalLogic::Instance();
        const long group = facade->addGroup(QStringLiteral("Soak"));
        m_device = facade->addDevice(group, 0, m_devsim.address(1), m_devsim.port(), QString(), QStringLiteral("admin"),
                                     QString(), QStringLiteral("recorder"), 0, kChannels + 1, 0, 1);
        m_camera = facade->addDevice(group, 0, m_devsim.address(2), m_devsim.port(), QString(), QStringLiteral("admin"),
                                     QString(), QStringLiteral("camera"), 0, 1, 2, 1);
        ASSERT_GT(m_device, 0);
        ASSERT_GT(m_camera, 0);
        ASSERT_TRUE(waitFor([&] {
            return facade->getDevChannelOnLineNum(m_device) >= kChannels && facade->getDevChannelOnLineNum(m_camera) >= 1;
        })) << "the recorder and the camera log in with their channels";
        writeMap();
    }

    // One map, Plan, with the recorder's first two cameras on it: the map page reads it when it
    // is first made.
    void writeMap()
    {
        const QString user = CMainIni::userFolder(QStringLiteral("admin"));
        const QString pictures = MapFile::pictureFolder(user);
        QDir().mkpath(pictures);
        QImage plan(1600, 1200, QImage::Format_RGB32);
        plan.fill(QColor(60, 120, 90));
        const QString picture = pictures + QStringLiteral("/Plan.png");
        ASSERT_TRUE(plan.save(picture));
        QFile file(MapFile::mapFilePath(user));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<MapInfo><Maps>"
                                  "<Map id=\"1\" pos=\"0:0\" name=\"Plan\" image=\"%1\">"
                                  "<Camera id=\"%2\" type=\"1\" direction=\"0\" pos=\"400:300\"/>"
                                  "<Camera id=\"%3\" type=\"1\" direction=\"0\" pos=\"900:700\"/>"
                                  "</Map></Maps><NextMap id=\"2\"/></MapInfo>\n")
                       .arg(picture, MapFile::cameraId(m_device, 0), MapFile::cameraId(m_device, 1))
                       .toUtf8());
    }

    // The operator leaves the page by its tab's close button.
    void closeTab(int id)
    {
        CMainTab *tab = m_window->tabBar()->tab(id);
        ASSERT_NE(tab, nullptr) << "the page " << id << " has a tab";
        click(tab->closeButton());
        EXPECT_FALSE(m_window->tabBar()->hasTab(id));
    }

    // 16 cells of the recorder's main streams, each drawing, then "Close All Video".
    void liveCells()
    {
        openFromHome(FW_NextRealPlay);
        auto *page = qobject_cast<CRealPlayWidget *>(m_window->currentPage());
        ASSERT_NE(page, nullptr) << "the live page is shown";
        QAbstractButton *split = page->toolPanel()->splitGroup()->button(kChannels);
        ASSERT_NE(split, nullptr);
        click(split);
        CDisplayWidget *display = page->displayWidget();
        ASSERT_EQ(display->getWindowMode(), kChannels);
        mark("the live page, 16 cells, no video:");
        page->onActiveWnd(0);
        for (int channel = 0; channel < kChannels; ++channel)
            page->onRealPlay(m_device, channel, 0, Triggered_DoubleClick);
        CVideoWnd *grid = display->grid();
        ASSERT_TRUE(waitFor([&] {
            for (int cell = 0; cell < kChannels; ++cell) {
                auto *frame = static_cast<CVideoFrame *>(grid->GetHWND(cell));
                if (!frame || !frame->hasPicture() || frame->drawnPictures() <= 2)
                    return false;
            }
            return true;
        }, 3 * kStepMs)) << "every cell draws";
        for (int cell = 0; cell < kChannels; ++cell) {
            auto *frame = static_cast<CVideoFrame *>(grid->GetHWND(cell));
            EXPECT_EQ(frame->pictureWidth(), 704) << cell;
            EXPECT_EQ(frame->pictureHeight(), 576) << cell;
        }
        display->closeAllVideo();
        EXPECT_TRUE(waitFor([&] {
            for (int channel = 0; channel < kChannels; ++channel) {
                if (display->IsChannelPlaying(m_device, channel))
                    return false;
            }
            return true;
        })) << "every cell closes";
        closeTab(m_window->tabBar()->hasTab(FW_RealPlay1) ? FW_RealPlay1 : FW_NextRealPlay);
        mark("16 cells of 704x576 played and closed:");
    }

    QAbstractButton *configTile(CDeviceConfigPanel *panel, int id) const
    {
        for (ConfigPanelType group : {ConfigPanelGeneral, ConfigPanelAlarm, ConfigPanelStorage, ConfigPanelTool}) {
            if (QAbstractButton *button = panel->group(group)->button(id))
                return button;
        }
        return nullptr;
    }

    // Binds the configuration page to a device (channel -1) or one of its channels by a click in
    // its device tree, and waits for the home panel to have read what the binding offers.
    void bind(CDeviceConfigWidget *page, long device, int channel)
    {
        auto *view = page->deviceTree()->findChild<CDeviceTreeView *>();
        ASSERT_NE(view, nullptr);
        view->expandAll();
        const QModelIndex row = channel < 0 ? deviceIndex(view, device) : channelIndex(view, device, channel);
        ASSERT_TRUE(row.isValid()) << device << " " << channel;
        ASSERT_TRUE(waitFor([&] { return viewIdle(view); }));
        view->scrollTo(row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
        // A camera's row binds its one channel.
        ASSERT_TRUE(waitFor([&] {
            return page->currentDevice() == device && (device == m_camera || page->currentChannel() == channel);
        }))
            << "bound to " << device << " channel " << channel;
        EXPECT_TRUE(waitFor([&] { return page->pendingReadCount() == 0; }));
    }

    // Every tile the binding offers, and every tab of each page, each read from the device.
    void visitTiles(CDeviceConfigWidget *page)
    {
        for (int id : kConfigFunctions) {
            if (!page->panel()->isButtonShown(id))
                continue;
            QAbstractButton *tile = configTile(page->panel(), id);
            if (!tile)
                continue;
            // The home panel takes clicks again once it has read the binding's abilities.
            EXPECT_TRUE(waitFor([&] { return tile->isEnabled() && page->pendingReadCount() == 0; })) << "tile " << id;
            click(tile);
            QWidget *target = page->pageOfFunction(id);
            EXPECT_TRUE(waitFor([&] { return page->currentPage() == target; })) << "tile " << id;
            EXPECT_TRUE(waitFor([&] { return page->pendingReadCount() == 0; })) << "tile " << id << " is read";
            m_tilesSeen.insert(id);
            ++m_pagesShown;
            for (QTabWidget *tabWidget : target->findChildren<QTabWidget *>()) {
                if (!tabWidget->isVisible())
                    continue;
                for (int tab = 0; tab < tabWidget->count(); ++tab) {
                    tabWidget->setCurrentIndex(tab);
                    EXPECT_TRUE(waitFor([&] { return page->pendingReadCount() == 0; }))
                        << "tile " << id << " tab " << tab << " is read";
                    ++m_tabsShown;
                }
            }
            page->onReturnMainPanel();
            if (failed())
                return;
        }
    }

    // The recorder as a whole, its first camera, its digital channel, and the IP camera.
    void configPages()
    {
        openFromHome(FW_DeviceConfig, PanelConfig);
        auto *page = qobject_cast<CDeviceConfigWidget *>(m_window->currentPage());
        ASSERT_NE(page, nullptr) << "the configuration page is shown";
        m_pagesShown = m_tabsShown = 0;
        const struct
        {
            long device;
            int channel;
        } bindings[] = {{m_device, -1}, {m_device, 0}, {m_device, kChannels}, {m_camera, -1}};
        for (const auto &binding : bindings) {
            bind(page, binding.device, binding.channel);
            if (failed())
                return;
            visitTiles(page);
            if (failed())
                return;
        }
        if (!m_tilesReported) {
            m_tilesReported = true;
            QStringList missing;
            for (int id : kConfigFunctions) {
                if (!m_tilesSeen.contains(id))
                    missing << QString::number(id);
            }
            std::printf("soak: a round opens %d configuration pages (%d of the %d tiles) and %d tabs%s\n", m_pagesShown,
                        int(m_tilesSeen.size()), int(std::size(kConfigFunctions)), m_tabsShown,
                        missing.isEmpty() ? ""
                                          : qPrintable(QStringLiteral("; never offered: ") + missing.join(QLatin1Char(' '))));
        }
        closeTab(FW_DeviceConfig);
        mark("every configuration page:");
    }

    // Today's first recording of the first camera played, then stopped.
    void playback()
    {
        playFirstRecording(m_device);
        if (failed())
            return;
        auto *page = qobject_cast<CPlaybackWidget *>(CFuncWidgetManager::Instance()->findFuncWidget(FW_Playback));
        CDisplayWidget *display = page->displayWidget();
        auto *frame = static_cast<CVideoFrame *>(display->grid()->GetHWND(0));
        ASSERT_NE(frame, nullptr);
        const quint64 drawn = frame->drawnPictures();
        EXPECT_TRUE(waitFor([&] { return frame->hasPicture() && frame->drawnPictures() > drawn + 25; }))
            << "the recording plays";
        auto *tools = page->findChild<CPlaybackToolBtnPanel *>();
        ASSERT_NE(tools, nullptr);
        click(tools->button(CPlaybackToolBtnPanel::Stop));
        EXPECT_TRUE(waitFor([&] { return !display->IsChannelPlaying(m_device, 0); })) << "the recording stops";
        closeTab(FW_Playback);
        mark("a recording played and stopped:");
    }

    // The map shown with its thumbnail, and an alarm of its first camera: the camera's live
    // preview opens, plays and is closed by its title bar when the alarm is over.
    void map()
    {
        openFromHome(FW_EMap, PanelExtensions);
        auto *page = qobject_cast<CEMapWidget *>(m_window->currentPage());
        ASSERT_NE(page, nullptr) << "the map page is shown";
        auto *maps = qobject_cast<QStandardItemModel *>(page->mapTree()->model());
        ASSERT_NE(maps, nullptr);
        ASSERT_GE(maps->rowCount(), 1) << "the map is listed";
        page->mapTree()->currentIndexChanged(maps->index(0, 0));
        ASSERT_TRUE(waitFor([&] { return page->view()->currentMapId() == QLatin1String("1"); })) << "the map shows";
        CEMapView *view = page->view();
        ASSERT_EQ(m_devsim.control(QStringLiteral("alarm 1 %1 0 0").arg(kMotionAlarm)), QStringLiteral("OK"));
        CMapPreviewFrame *preview = nullptr;
        ASSERT_TRUE(waitFor([&] {
            preview = view->previews().value(0);
            return preview && preview->isVisible() && preview->windowStatusDisapley();
        })) << "the camera's preview opens";
        auto *frame = static_cast<CVideoFrame *>(preview->videoGrid()->GetHWND(0));
        EXPECT_TRUE(waitFor([&] { return frame->hasPicture() && frame->drawnPictures() > 2; })) << "and plays";
        EXPECT_EQ(m_devsim.control(QStringLiteral("alarm 1 %1 0 1").arg(kMotionAlarm)), QStringLiteral("OK"));
        click(preview->titleBar()->closeButton());
        EXPECT_TRUE(waitFor([&] { return !preview->isVisible(); })) << "the preview closes";
        closeTab(FW_EMap);
        mark("the map and its preview:");
    }

    Devsim &m_devsim;
    SoakOptions m_options;
    long m_device = 0;
    long m_camera = 0;
    int m_round = 0;
    bool m_bySteps = false;
    double m_stepRss = 0;
    QSet<int> m_tilesSeen;
    bool m_tilesReported = false;
    int m_pagesShown = 0;
    int m_tabsShown = 0;
    MemorySample m_start;
    std::vector<MemorySample> m_samples;
    std::map<QString, int> m_startClasses, m_roundOneClasses, m_thirdClasses, m_lastClasses;
    double m_minutes = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // As the program does first.
    tarvik::returnFreedPicturesToSystem();
    tarvik::chooseSoftwareRendererThreads();
    followObjects();
    qputenv("ALSOFT_DRIVERS", "null");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    SoakOptions options;
    options.minutes = std::clamp(bench::argument(args, QStringLiteral("--minutes"), 15), 0, 24 * 60);
    options.rounds = std::clamp(bench::argument(args, QStringLiteral("--rounds"), 0), 0, 10000);
    options.classes = args.contains(QStringLiteral("--classes"));
    if (!qEnvironmentVariableIsSet("TARVIK_BIN_DIR"))
        qputenv("TARVIK_BIN_DIR", QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).toLocal8Bit());
    ModalAnswerer::instance().start();

    TempAppFolder folder;
    // A recorder of 16 cameras and one digital channel that shows the IP camera beside it; both
    // offer the abilities that bring up every configuration tile.
    Devsim::Options recorders;
    recorders.devices = 2;
    recorders.channels = kChannels;
    Devsim::Profile recorder = Devsim::Profile::recorder(kChannels, 1, 1, 2);
    for (int ability : {29, 35, 40, 146, 157, 194, 205})
        recorder.setAbility(ability);
    recorders.profiles[1] = recorder;
    Devsim::Profile camera = Devsim::Profile::camera();
    for (int ability : {34, 175})
        camera.setAbility(ability);
    recorders.profiles[2] = camera;
    Devsim devsim(recorders);
    if (!devsim.start()) {
        std::fprintf(stderr, "soak: devsim did not start: %s\n", qPrintable(devsim.error()));
        return 1;
    }
    prepareFolder(folder, devsim.port(), 2);
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QByteArray load = loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().simplified() : QByteArray("unknown");
    const QString length = options.rounds > 0 ? QStringLiteral("%1 rounds").arg(options.rounds)
                                              : QStringLiteral("rounds for %1 minutes").arg(options.minutes);
    std::printf("soak: %s of 16 cells of 704x576, every configuration page, playback and the map, on %d cores "
                "(load average %s)\n",
                qPrintable(length), QThread::idealThreadCount(), load.constData());
    std::fflush(stdout);

    std::vector<MemorySample> samples;
    MemorySample start;
    double minutes = 0;
    bool reached = false;
    {
        SoakRoad road(devsim, options);
        tarvik::runProgram(app);
        samples = road.samples();
        start = road.start();
        minutes = road.minutes();
        reached = road.reachedTheEnd();
    }
    if (samples.empty()) {
        std::printf("soak: no round ended\n");
        return 1;
    }
    const MemorySample &last = samples.back();
    // What a round adds to the plateau: how far it rises above every round before it. From one
    // round to the next the freed memory the heap happens to keep moves by a few MB either way.
    double worst = 0;
    int worstRound = 0;
    double highest = 0, low = 1e9, high = 0;
    double heapWorst = 0, heapHighest = 0;
    for (size_t k = 0; k < samples.size(); ++k) {
        if (k >= 3)
            heapWorst = std::max(heapWorst, samples[k].heapInUse - heapHighest);
        heapHighest = std::max(heapHighest, samples[k].heapInUse);
        const double added = samples[k].rss - highest;
        if (k >= 3 && added > worst) {
            worst = added;
            worstRound = int(k) + 1;
        }
        if (k >= 2) {
            low = std::min(low, samples[k].rss);
            high = std::max(high, samples[k].rss);
        }
        highest = std::max(highest, samples[k].rss);
    }
    std::printf("soak: %d rounds in %.1f minutes: %.0f MB resident before the first round, %.0f MB after the first, "
                "%.0f MB after the third, %.0f MB after the last (%+.0f MB against the start)\n",
                int(samples.size()), minutes, start.rss, samples[0].rss,
                samples.size() >= 3 ? samples[2].rss : samples.back().rss, last.rss, last.rss - start.rss);
    if (samples.size() > 3)
        std::printf("soak: plateau: %s (the most a round after the third rose above all rounds before it: %+.1f MB%s; "
                    "bound %.0f MB); from the third round on resident memory stayed between %.1f and %.1f MB\n",
                    worst <= kPlateauMb ? "yes" : "NO", worst,
                    worstRound ? qPrintable(QStringLiteral(", round %1").arg(worstRound)) : "", kPlateauMb, low,
                    high);
    if (samples.size() > 3)
        std::printf("soak: the heap in use (what the program holds, without the freed memory the C library keeps): "
                    "%.1f MB after the third round, %.1f MB after the last; the most a round after the third rose "
                    "above all rounds before it: %+.1f MB\n",
                    samples[2].heapInUse, last.heapInUse, heapWorst);
    else
        std::printf("soak: plateau: not judged (fewer than four rounds)\n");
    std::printf("soak: what the last round holds above the start: heap in use %+.1f MB, kept free in the arenas "
                "%+.1f MB, libraries %+.1f MB, other anonymous memory %+.1f MB, JIT code %+.1f MB, objects %+d, "
                "widgets %+d\n",
                last.heapInUse - start.heapInUse, last.heapFree - start.heapFree, last.libraries - start.libraries,
                last.anonymous - start.anonymous + last.brkHeap - start.brkHeap, last.jitCode - start.jitCode,
                last.objects - start.objects, last.widgets - start.widgets);
    devsim.kill();
    return reached && !::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() ? 0 : 1;
}
