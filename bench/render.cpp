// How many pictures the render targets of one page draw per second, and how much of the
// interface thread each drawn picture costs, when every frame receives 1080p I420 at 25/s
// from a delivering thread of its own (as TulmoClient's decoders call the slots).
// Usage: render [seconds per run, default 5]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/CVideoWidget.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/tests/I420Picture.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPicturesPerSecond = 25;

// Processor time used by the calling thread alone, so the feeders' work stays out of it. Two
// readings can be subtracted only when the same thread took both.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// One decoder stand-in: delivers the two pictures by turns at 25 per second until stopped.
void feed(CVideoFrame *frame, const QByteArray *pictures, std::atomic<bool> *running, std::atomic<quint64> *delivered)
{
    using Clock = std::chrono::steady_clock;
    const auto step = std::chrono::microseconds(1000000 / kPicturesPerSecond);
    auto next = Clock::now();
    for (quint64 n = 0; running->load(); ++n) {
        const QByteArray &picture = pictures[n % 2];
        // A direct connection runs the slot in this feeder's thread and returns when the slot
        // does. The picture travels as an address in a ulong, which needs a platform where ulong
        // is as wide as a pointer.
        QMetaObject::invokeMethod(frame, "slot_BufferChange", Qt::DirectConnection,
                                  Q_ARG(ulong, ulong(picture.constData())), Q_ARG(int, kWidth),
                                  Q_ARG(int, kHeight), Q_ARG(int, picture.size()));
        QMetaObject::invokeMethod(frame, "slot_BufferChange", Qt::DirectConnection, Q_ARG(ulong, 1ul),
                                  Q_ARG(int, 0), Q_ARG(int, 0), Q_ARG(int, 0));
        ++*delivered;
        // Deadlines advance from the previous deadline, not from the current time, so a late
        // delivery is caught up. With the 40 ms step, a delivery that takes 55 ms is followed at
        // once by the next, which is still due to end by 80 ms.
        next += step;
        std::this_thread::sleep_until(next);
    }
}

// One measurement on a page of its own: build the grid, let it settle, feed each frame from its
// own thread while this thread handles events, then print the rates. The feeders hold bare
// pointers to frames and to locals here, so they must have ended before it returns.
void run(int frames, int seconds, const QByteArray *pictures)
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grid = new CVideoWnd(&page);
    layout->addWidget(grid);
    grid->Init(WND_TYPE_REALPLAY, CVideoWnd::kMaxCells, 6);
    grid->SetShowWndNum(frames);
    page.resize(1600, 900);
    page.show();

    std::vector<CVideoFrame *> targets;
    for (int i = 0; i < frames; ++i) {
        void *handle = grid->GetHWND(i);
        grid->SetWndStatus(handle, 1);
        // The handle is a void pointer, so this cast is right only as long as the grid hands out
        // the CVideoFrame pointer itself.
        targets.push_back(static_cast<CVideoFrame *>(handle));
    }
    // Let the page settle before measuring.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 20);

    std::atomic<bool> running{true};
    std::atomic<quint64> delivered{0};
    std::vector<std::thread> feeders;
    // drawnPictures() is a running count. What was drawn while settling is noted here and
    // subtracted later.
    quint64 drawnBefore = 0;
    for (CVideoFrame *frame : targets)
        drawnBefore += frame->drawnPictures();
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    for (CVideoFrame *frame : targets)
        feeders.emplace_back(feed, frame, pictures, &running, &delivered);
    // Stands in for app.exec(): painting in the interface thread happens inside these calls.
    // processEvents returns once nothing is pending, so the processor time of the loop itself is
    // part of the busy figure.
    while (wall.elapsed() < seconds * 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // Both clocks are read before the feeders are told to stop, which keeps the wait for them out
    // of the figures.
    const double elapsed = wall.elapsed() / 1000.0;
    const double cpu = threadCpuSeconds() - cpuBefore;
    running = false;
    // Destroying a std::thread that was not joined ends the program. A feeder notices the flag
    // after its current sleep.
    for (std::thread &t : feeders)
        t.join();

    quint64 drawn = 0;
    for (CVideoFrame *frame : targets)
        drawn += frame->drawnPictures();
    drawn -= drawnBefore;
    const double drawnPerSecond = drawn / elapsed;
    // For example, 16 frames over 5 s with 1900 pictures drawn and 2.85 s of processor time give
    // 380 drawn/s, 1.50 ms per drawn picture and 57% busy.
    std::printf("%2d frames: %7.1f pictures delivered/s, %7.1f drawn/s (%5.1f per frame, 25 offered), "
                "interface thread %6.2f ms per drawn picture, busy %5.1f%%\n",
                frames, delivered.load() / elapsed, drawnPerSecond, drawnPerSecond / frames,
                drawn ? cpu * 1000.0 / drawn : 0.0, 100.0 * cpu / elapsed);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt requires this attribute to be set before the application object exists.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // atoi yields 0 for text that is not a number, and the lower bound turns that into a run of
    // one second.
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // The program's folder for the skin lookups; nothing is written there.
    QTemporaryDir folder;
    qputenv("TARVIK_APP_DIR", QFile::encodeName(folder.path()));

    using tarvik::test::makeI420;
    using tarvik::test::Yuv;
    // Luma runs from 16 to 235. The second picture has a steeper slope and swapped chroma, so
    // consecutive deliveries differ. The feeders pass on the raw data of these arrays, which
    // therefore have to outlive each run.
    const QByteArray pictures[2] = {
        makeI420(kWidth, kHeight, [](int x, int y) { return Yuv{(x + y) % 220 + 16, x * 255 / kWidth, y * 255 / kHeight}; }),
        makeI420(kWidth, kHeight, [](int x, int y) { return Yuv{(x * 2 + y) % 220 + 16, y * 255 / kHeight, x * 255 / kWidth}; }),
    };
    std::printf("render: 1080p I420 at %d/s into every frame, %d s per run, platform %s\n", kPicturesPerSecond,
                seconds, qPrintable(QGuiApplication::platformName()));
    for (int frames : {16, 64})
        run(frames, seconds, pictures);
    return 0;
}
