/*
 * Checks the start-up helpers: memory handed back after pictures are freed, the software
 * renderer's thread count, window placement, icon lookup and the program's restart. The placement
 * and thread cases compare plain results with worked numbers, while the restart cases start a real
 * second process. For that, restartAndProbe puts a report path into the environment, the started
 * copy writes its report during static initialisation and exits, and the parent polls for the file
 * and then for the end of that process. Environment variables are shared by the whole process, so
 * the tests that change them put them back.
 */
#include "app/StartUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <malloc.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "widgets/IconSet.h"

namespace {

// Holds the path the child writes its report to; unset or empty means an ordinary test run.
constexpr char kProbeVariable[] = "TARVIK_RESTART_PROBE";

// A copy of this test started by restartExecutable with the probe variable set only reports
// which executable it is, with how many arguments, and ends before any test runs.
const bool kIsProbe = [] {
    const char *report = std::getenv(kProbeVariable);
    if (!report || !*report)
        return false;
    // readlink adds no terminating zero, so the zeroed buffer and the one byte held back provide
    // it.
    char exe[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    int arguments = 0;
    if (FILE *cmdline = std::fopen("/proc/self/cmdline", "rb")) {
        // Each argument in cmdline ends with a zero byte, so the zeros count the arguments,
        // program name included.
        for (int c; (c = std::fgetc(cmdline)) != EOF;)
            arguments += c == 0;
        std::fclose(cmdline);
    }
    // The parent reads as soon as the report's name exists. Writing under another name and
    // renaming afterwards keeps it from seeing a half-written report.
    const std::string partial = std::string(report) + ".part";
    if (FILE *out = std::fopen(partial.c_str(), "w")) {
        std::fprintf(out, "%s\n%d\n%d\n", length > 0 ? exe : "", arguments, int(::getpid()));
        std::fclose(out);
        std::rename(partial.c_str(), report);
    }
    // Ends the process without static destructors or exit handlers, while other statics may not
    // even be constructed yet.
    std::_Exit(0);
}();

struct ProbeReport
{
    QString executable;
    // Stays -1 until a report has been read, a count no real process can give.
    int arguments = -1;
    qint64 pid = 0;
};

bool processGone(qint64 pid)
{
    // A missing stat entry counts as ended, since the kernel removes it once the process is
    // reaped.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // "pid (name) S ...": a zombie has ended, whoever reaps it.
    const QByteArray line = stat.readAll();
    // The name may itself contain parentheses, so the last one is taken: in "12 (a) b) Z 1" it is
    // the one before " Z". The state letter stands two characters further on.
    const int close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "Z";
}

// Restarts `executable` with the probe variable set for that child only and reads its report.
bool restartAndProbe(const QString &executable, ProbeReport *report)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report"));
    // The child inherits this environment, so the variable must be set before the start. It is
    // removed before the result is looked at, so a failed start doesn't leave it behind for later
    // children.
    qputenv(kProbeVariable, path.toLocal8Bit());
    const bool started = tarvik::restartExecutable(executable);
    qunsetenv(kProbeVariable);
    if (!started)
        return false;
    // A timeout isn't checked here; opening the file then fails and the function returns false.
    QTest::qWaitFor([&] { return QFile::exists(path); }, 60000);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.size() < 3)
        return false;
    report->executable = QString::fromLocal8Bit(lines[0]);
    report->arguments = lines[1].toInt();
    report->pid = lines[2].toLongLong();
    // The report is written just before the child exits, so its pid can still be alive here.
    // Callers test processGone themselves, which is where a timeout shows.
    QTest::qWaitFor([&] { return processGone(report->pid); }, 60000);
    return true;
}

} // namespace

// Pictures freed on a media thread, between small blocks that stay (as a decoder's records do),
// go back to the system: the heap keeps none of them.
TEST(StartUp, FreedPicturesGoBackToTheSystem)
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the C library's allocator, which this tunes and measures, is replaced by the sanitizer's";
#endif
#endif
    // Comes before the thread starts, so that the pictures are allocated with the tuning in place.
    tarvik::returnFreedPicturesToSystem();
    constexpr int kPictures = 40;
    constexpr size_t kPicture = 1920 * 1080 * 3 / 2;
    long long kept = 0;
    std::thread media([&] {
        // After a larger picture is freed, the library would keep the smaller ones that follow.
        static void *volatile larger;
        // glibc raises its mmap threshold to the size of a freed mapped block, here 6,220,800
        // bytes, after which pictures of 3,110,400 would come from the heap. The volatile pointer
        // keeps the compiler from removing the unused malloc and free pair.
        larger = std::malloc(2 * kPicture);
        std::free(larger);
        std::vector<void *> pictures, records;
        for (int i = 0; i < kPictures; ++i) {
            pictures.push_back(std::malloc(kPicture));
            std::memset(pictures.back(), i, kPicture);
            // A small block left above a picture in the heap stops the allocator from trimming the
            // space below it.
            records.push_back(std::malloc(64));
        }
        // fordblks counts free bytes still held in the heap; a block with its own mapping is
        // unmapped on free and adds nothing. The difference is signed because the count can also
        // fall.
        const long long before = static_cast<long long>(mallinfo2().fordblks);
        for (void *picture : pictures)
            std::free(picture);
        // Measured before the records are freed, so that they don't count as kept pictures.
        kept = static_cast<long long>(mallinfo2().fordblks) - before;
        for (void *record : records)
            std::free(record);
    });
    media.join();
    // Allows less than two pictures' worth out of the 40 freed, which leaves room for small
    // leftovers.
    EXPECT_LT(kept, static_cast<long long>(2 * kPicture)) << kept / 1024 / 1024 << " MB of freed pictures kept";
}

// The software renderer gets a quarter of the cores (2 to 8) when software rendering is what
// the process gets, and a count the user set stands.
TEST(StartUp, SoftwareRendererThreads)
{
    // A quarter of 1 is 0, raised to 2; 15 gives 3 by integer division; 64 gives 16, cut to 8.
    EXPECT_EQ(tarvik::softwareRendererThreads(1), 2);
    EXPECT_EQ(tarvik::softwareRendererThreads(15), 3);
    EXPECT_EQ(tarvik::softwareRendererThreads(64), 8);
    const QByteArray software = qgetenv("LIBGL_ALWAYS_SOFTWARE"), threads = qgetenv("LP_NUM_THREADS");
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    qputenv("LP_NUM_THREADS", "11");
    tarvik::chooseSoftwareRendererThreads();
    EXPECT_EQ(qgetenv("LP_NUM_THREADS"), "11") << "the user's own count";
    qunsetenv("LP_NUM_THREADS");
    tarvik::chooseSoftwareRendererThreads();
    EXPECT_EQ(qgetenv("LP_NUM_THREADS"), QByteArray::number(tarvik::softwareRendererThreads(QThread::idealThreadCount())));
    // A null value means the variable was unset, which differs from set but empty, so it is
    // removed again rather than set to nothing.
    software.isNull() ? qunsetenv("LIBGL_ALWAYS_SOFTWARE") : qputenv("LIBGL_ALWAYS_SOFTWARE", software);
    threads.isNull() ? qunsetenv("LP_NUM_THREADS") : qputenv("LP_NUM_THREADS", threads);
}

TEST(StartUp, MainWindowPlacement)
{
    struct Case
    {
        const char *what;
        QSize minimum, saved, available, desktop;
        QRect geometry;
        QSize least = QSize(); // the minimum the window gets, where not the one asked for
    };
    // The size comes from the available area but the centring from the desktop: 90% of 1920 x 1040
    // is 1728 x 936, placed at (1920 - 1728) / 2 = 96 and (1080 - 936) / 2 = 72. A zero in either
    // saved dimension discards both.
    const Case cases[] = {
        {"no saved width: 90% of the area, centred", {1080, 720}, {0, 800}, {1920, 1040}, {1920, 1080},
         {96, 72, 1728, 936}},
        {"no saved height", {1080, 720}, {1300, 0}, {1920, 1040}, {1920, 1080}, {96, 72, 1728, 936}},
        {"90% below the minimum both ways: the minimum", {1080, 720}, {0, 0}, {1150, 760}, {1150, 800},
         {35, 40, 1080, 720}},
        {"90% below the minimum one way: the whole minimum", {1080, 720}, {0, 0}, {1366, 768}, {1366, 768},
         {143, 24, 1080, 720}},
        {"90% truncated toward zero", {800, 600}, {0, 0}, {1366, 768}, {1366, 768}, {68, 38, 1229, 691}},
        {"a saved size stands", {1080, 720}, {1300, 800}, {1920, 1040}, {1920, 1080}, {310, 140, 1300, 800}},
        {"a saved size below the minimum stands (the minimum size bounds it)", {1080, 720}, {900, 500},
         {1920, 1040}, {1920, 1080}, {510, 290, 900, 500}},
        {"a saved size larger than the screen is cut and stays on it", {1080, 720}, {2560, 1440}, {1920, 1040},
         {1920, 1080}, {0, 20, 1920, 1040}},
        {"centred on the whole desktop of two screens", {1080, 720}, {0, 0}, {1920, 1040}, {3840, 1080},
         {1056, 72, 1728, 936}},
        {"a screen of 1280 x 720: the minimum, as tall as the screen", {1080, 720}, {0, 0}, {1280, 720}, {1280, 720},
         {100, 0, 1080, 720}},
        {"a screen smaller than the minimum: the screen wins", {1080, 720}, {0, 0}, {1024, 600}, {1024, 600},
         {0, 0, 1024, 600}, {1024, 600}},
    };
    for (const Case &c : cases) {
        const tarvik::MainWindowPlacement placement =
            tarvik::mainWindowPlacement(c.minimum, c.saved, c.available, c.desktop);
        EXPECT_EQ(placement.geometry, c.geometry) << c.what;
        // A default QSize is invalid, so cases without their own value expect the requested
        // minimum unchanged.
        EXPECT_EQ(placement.minimum, c.least.isValid() ? c.least : c.minimum) << c.what;
        EXPECT_EQ(placement.maximum, c.available) << c.what;
    }
    EXPECT_EQ(tarvik::alarmTipPosition(1920, 300), QPoint(1580, 70));
}

// Whatever size was saved, the window's frame and title bar end up on the screen.
TEST(StartUp, TheFramedWindowStaysOnTheScreen)
{
    const QRect available(0, 0, 1920, 1080);
    // Left, top, right, bottom: the frame takes 2 pixels of width and 29 of height, so a 1920 x
    // 1080 screen leaves 1918 x 1051 for the client area.
    const QMargins openbox(1, 24, 1, 5);
    const QSize minimum(1080, 720);
    const struct
    {
        const char *what;
        // Both rectangles exclude the frame. In the "below" case 300 + 800 + 5 is 1105, 25 past
        // the screen's 1080, so the top moves from 300 to 275.
        QRect client, fitted;
    } cases[] = {
        {"already on the screen", {96, 54, 1728, 972}, {96, 54, 1728, 972}},
        {"the size of the screen: shrunk by the frame, title bar at the top", {0, 0, 1920, 1080}, {1, 24, 1918, 1051}},
        {"a maximised window's size saved", {0, 12, 1920, 1056}, {1, 24, 1918, 1051}},
        {"sticking out below", {100, 300, 1300, 800}, {100, 275, 1300, 800}},
        {"sticking out to the left", {-50, 100, 1300, 800}, {1, 100, 1300, 800}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tarvik::frameOnScreen(c.client, openbox, available, minimum), c.fitted) << c.what;
    // Where the minimum and the frame are larger than the screen, the screen wins.
    EXPECT_EQ(tarvik::frameOnScreen({100, 0, 1080, 720}, openbox, QRect(0, 0, 1280, 720), minimum),
              QRect(100, 24, 1080, 691))
        << "the minimum's height on a screen of 1280 x 720: title bar and bottom edge on the screen";
    EXPECT_EQ(tarvik::frameOnScreen({0, 0, 1000, 600}, openbox, QRect(0, 0, 900, 500), minimum),
              QRect(1, 24, 898, 471))
        << "a screen smaller than the minimum both ways";
    // The left border needs one pixel on this screen, so x becomes 1921, while y = 30 already
    // clears the 24 pixel title bar.
    EXPECT_EQ(tarvik::frameOnScreen({1920, 30, 1200, 800}, openbox, QRect(1920, 0, 1920, 1080), minimum),
              QRect(1921, 30, 1200, 800))
        << "on a second screen";
}

TEST(StartUp, IconSetTakesTheFirstResourceThatExists)
{
    // The test's resources: both.xpm in both folders (red first, blue in win/), winonly.xpm in win/.
    const auto colour = [](const QIcon &icon) { return icon.pixmap(4, 4).toImage().pixelColor(1, 1); };
    // Both folders hold this name, so red shows that the plain folder is tried before win/.
    EXPECT_EQ(colour(createIconSet("both.xpm")), QColor(Qt::red));
    EXPECT_EQ(colour(createIconSet("winonly.xpm")), QColor(Qt::blue));
    EXPECT_TRUE(createIconSet("missing.png").isNull());
    EXPECT_TRUE(createIconSet("").isNull());
}

TEST(StartUp, RestartStartsTheSameExecutableWithoutArguments)
{
    ASSERT_FALSE(kIsProbe);
    ProbeReport report;
    ASSERT_TRUE(restartAndProbe(QCoreApplication::applicationFilePath(), &report));
    EXPECT_EQ(report.executable, QCoreApplication::applicationFilePath());
    EXPECT_EQ(report.arguments, 1) << "only the program's name";
    EXPECT_TRUE(processGone(report.pid)) << "the restarted copy is left running";
}

TEST(StartUp, RestartTakesAPathWithSpacesAndQuotesAsItIs)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a folder \"with\" spaces"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("/Start Up Test");
    // QFile::copy carries the permissions over, so the copy can be executed.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    ProbeReport report;
    ASSERT_TRUE(restartAndProbe(copy, &report));
    EXPECT_EQ(report.executable, copy);
    EXPECT_EQ(report.arguments, 1);
    EXPECT_TRUE(processGone(report.pid));

    // A program that can't be started must be reported to the caller as false.
    EXPECT_FALSE(tarvik::restartExecutable(dir.filePath(QStringLiteral("no such program"))));
}
