/*
 * Runs live views, playbacks, downloads, snapshots, talk, a tour and recordings on one media
 * thread, driven by a 20 ms timer and by work queued to it. Opening a stream is a request to the
 * device; its answer makes a feed registered under device and stream id, and the link thread then
 * hands frames straight to that feed. The feed table, the surfaces and the conversion table each
 * have a lock; the other containers are used without one and so belong to the media thread.
 * Results reach the client as posted messages. stop() ends the jobs on the media thread before
 * that thread quits.
 */
#include "CMediaEngine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtDebug>
#include <algorithm>
#include <atomic>

#include "CChannelSnapshot.h"
#include "CClock.h"
#include "CLibrary.h"
#include "CLiveFeed.h"
#include "CLiveView.h"
#include "CLocalRecorder.h"
#include "CPlaybackView.h"
#include "CRecordDownload.h"
#include "CTalkSession.h"
#include "CTourRunner.h"
#include "CWindowSurface.h"
#include "LinkAnswers.h"
#include "LinkProtocol.h"
#include "MediaFiles.h"
#include "RecordInfo.h"
#include "Strevo.h"

using namespace tulmo;

namespace {

constexpr int TickMs = 20;
// The highest valid number, not a count: windows run from 0 to 1023, so an exclusive end may be
// 1024.
constexpr int MaxWindow = 1023;
constexpr int MaxChannel = 1023;
constexpr unsigned long LiveRingBytes = 4 * 1024 * 1024;
constexpr qint64 ScheduleMs = 1000;
// A live stream without data this long is said to have stalled (within the stall bound).
constexpr qint64 StallNoticeMs = 2000;
// A failed recording is tried again this much later, not on every schedule pass.
constexpr qint64 RecordRetryMs = 30000;
constexpr int ManualRecord = 4;
// Goes into the download state message when the channel already has a download running; the caller
// gets Tulmo_Err_NoPower as the return value instead.
constexpr int RefusedBusy = -1;
constexpr qint64 MegaByte = 1024 * 1024;
// Counted from the last progress report, or from the creation of the job when none has come yet,
// so a long conversion is not cut off while it still reports.
constexpr qint64 ConvertSilenceMs = 60000;

// Steady time for measuring ages and timeouts. It must not be mixed with the wall clock seconds
// that the record plans are compared with.
qint64 nowMs()
{
    return CClock::get().steadyMs();
}

// Both ends count: with start 28800 and end 64800, 18:00:00 is still inside and 18:00:01 is not.
// The seconds are those of one day, so a span across midnight does not fit in one unit.
bool inSchedule(const RecordPlanUnit &plan, const QDateTime &at)
{
    // Qt numbers Monday 1 to Sunday 7, so Wednesday gives 3 - 1 = 2 as the index into days.
    const int day = at.date().dayOfWeek() - 1;   // Monday first
    const qint64 second = at.time().msecsSinceStartOfDay() / 1000;
    return (plan.everyDay || plan.days[day]) && second >= plan.start && second <= plan.end;
}

// Strevo converts one file at a time and calls back on its own thread, possibly after the
// library was shut down: the running job sits in a table that the shutdown detaches.
struct ConvertJob
{
    // engine and library become null when the engine stops while the conversion still runs; the
    // job itself stays in the table so that the last report can find and delete it.
    CMediaEngine *engine;
    CLibrary *library;
    // The source path when the caller set the conversion flag, otherwise empty. It travels as the
    // text of the ConvertDone message.
    QByteArray removeAfter;
    // Written by Strevo's thread and read by the media thread when it looks for a silent
    // conversion.
    std::atomic<qint64> lastProgressMs;
};
QMutex s_convertLock;
QList<ConvertJob *> s_convertJobs;

// The value in user is no more than a key until it is found in the table, because the job may have
// been given up and deleted. The lock is held to the end, so stop() cannot clear engine or library
// between the test and the use.
void onConvertProgress(unsigned long done, unsigned long all, long user)
{
    QMutexLocker lock(&s_convertLock);
    auto *job = reinterpret_cast<ConvertJob *>(user);
    if (!s_convertJobs.contains(job))
        return;
    job->lastProgressMs = nowMs();
    // A report with done equal to all, or above it, ends the job; earlier ones just refresh its
    // time.
    if (done < all)
        return;
    s_convertJobs.removeOne(job);
    if (job->library) {
        CMessage m = CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_ConvertDone, -1);
        m.setText6(job->removeAfter);
        job->library->post(std::move(m));
    }
    // The next conversion is queued instead of started here: convertNext() takes s_convertLock,
    // which this thread still holds, and it belongs on the media thread.
    if (CMediaEngine *engine = job->engine)
        engine->later([engine] { engine->convertNext(); });
    delete job;
}

} // namespace

CMediaEngine::CMediaEngine(CLibrary &library)
    : m_library(library)
    , m_context(new QObject)
{
    m_thread.setObjectName(QStringLiteral("TulmoClientMedia"));
    // Work queued to this object runs in the thread it lives in, so the move is what makes later()
    // deliver to the media thread.
    m_context->moveToThread(&m_thread);
}

// Harmless after an explicit stop(), which returns at once when the thread no longer runs.
CMediaEngine::~CMediaEngine()
{
    stop();
}

void CMediaEngine::start()
{
    m_thread.start();
    // The timer is made inside the call because a QTimer must be started in its own thread, and
    // its parent already lives in the media thread.
    call([this] {
        m_tick = new QTimer(m_context.get());
        m_tick->setInterval(TickMs);
        QObject::connect(m_tick, &QTimer::timeout, m_context.get(), [this] { tick(); });
        m_tick->start();
        return 0;
    });
}

// The order matters: the jobs end while the media thread can still run them, then the thread
// quits, then the tables shared with other threads are emptied. Running conversions cannot be
// called back, so they are detached.
void CMediaEngine::stop()
{
    if (!m_thread.isRunning())
        return;
    call([this] {
        m_tour.reset();
        m_talk.reset();
        qDeleteAll(m_snapshots);
        m_snapshots.clear();
        // Each recording gives its stream back to the device here, which needs the entry's device
        // and stream id; the table is cleared afterwards.
        for (WindowlessRecording &recording : m_windowless)
            endWindowless(recording, 0, true);
        m_windowless.clear();
        for (CLiveView *view : qAsConst(m_live)) {
            endLive(view, true, false);
            delete view;
        }
        m_live.clear();
        qDeleteAll(m_playbacks);
        m_playbacks.clear();
        qDeleteAll(m_downloads);
        m_downloads.clear();
        delete m_tick;
        m_tick = nullptr;
        return 0;
    });
    m_thread.quit();
    m_thread.wait();
    {
        // After the thread has ended nothing registers a feed any more from there. Frames that
        // still arrive on the link thread find an empty table and are dropped.
        QMutexLocker lock(&m_feedLock);
        m_feeds.clear();
        m_talkFeed.reset();
        m_talkDevice = 0;
    }
    {
        QMutexLocker lock(&s_convertLock);
        for (ConvertJob *job : qAsConst(s_convertJobs)) {
            // Just this engine's jobs are detached. They stay in the table, since the callback
            // deletes a job only after finding it there.
            if (job->engine == this) {
                job->engine = nullptr;
                job->library = nullptr;
            }
        }
    }
    QMutexLocker lock(&m_surfaceLock);
    m_surfaces.clear();
}

// Queued even when the caller is already on the media thread, so the work runs after the current
// function has returned and cannot change a container that is being walked.
void CMediaEngine::later(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_context.get(), std::move(work), Qt::QueuedConnection);
}

// Makes the surface on first use and returns the same one afterwards, so settings such as zoom or
// render can be given before a video is shown and outlive the single view. The caller shares
// ownership.
std::shared_ptr<CWindowSurface> CMediaEngine::surface(int window)
{
    QMutexLocker lock(&m_surfaceLock);
    std::shared_ptr<CWindowSurface> &s = m_surfaces[window];
    if (!s)
        s = std::make_shared<CWindowSurface>(window);
    return s;
}

// Sends a request and brings its answer to the media thread, so completions may use the engine's
// containers without a lock. The view or job they belong to can be gone by then, which is why
// callers capture a window, handle or generation and look it up again.
void CMediaEngine::request(long device, quint16 command, const QByteArray &payload, Completion done, int timeoutMs)
{
    m_library.link().request(
        device, command, payload,
        [this, done](int result, CPayloadReader &answer) {
            // The unread part of the answer is taken as bytes of its own, because the reader
            // passed in belongs to the callback and the completion runs later, on a new reader.
            const QByteArray rest = answer.rest();
            later([done, result, rest] {
                CPayloadReader reader(rest);
                done(result, reader);
            });
        },
        timeoutMs);
}

void CMediaEngine::post(CMessage message)
{
    m_library.post(std::move(message));
}

void CMediaEngine::postPosition(Tulmo_PlayPosCallback callback, void *user, long window, long position, long time)
{
    if (!callback)
        return;
    CPositionReport report;
    report.callback = callback;
    report.user = user;
    report.window = window;
    report.position = position;
    report.time = time;
    m_library.postPosition(report);
}

void CMediaEngine::videoEnded(CWindowSurface &surface)
{
    surface.videoEnded(m_library.videoDataEndCallback());
}

// The key is the pair of device and stream id, so equal ids on two devices stay apart. From this
// moment the link thread can deliver into the feed, so it has to be ready before it is registered.
void CMediaEngine::registerFeed(long device, int stream, std::shared_ptr<CLiveFeed> feed)
{
    QMutexLocker lock(&m_feedLock);
    m_feeds.insert({device, stream}, std::move(feed));
}

void CMediaEngine::unregisterFeed(long device, int stream)
{
    QMutexLocker lock(&m_feedLock);
    m_feeds.remove({device, stream});
}

// There is one talk feed at a time. Device and feed change under the same lock, so talkAudio()
// cannot match the new device with the old feed.
void CMediaEngine::setTalkFeed(long device, std::shared_ptr<CLiveFeed> feed)
{
    QMutexLocker lock(&m_feedLock);
    m_talkDevice = device;
    m_talkFeed = std::move(feed);
}

QByteArray CMediaEngine::deviceName(long device)
{
    Tulmo_DeviceInfo info;
    // The defaults are filled in first because the result of the lookup is not tested; an unknown
    // device then gives the default name and not uninitialised bytes.
    Tulmo_DefaultDeviceInfo(&info);
    m_library.store().device(device, &info);
    return fieldText(info.name);
}

// The kind "download" selects the download folder and every other text the capture folder. The
// name is optional and is filled in when the pointer is not null.
QString CMediaEngine::channelFolder(const char *kind, long device, int channel, QByteArray *name)
{
    const QByteArray deviceText = deviceName(device);
    if (name)
        *name = deviceText;
    const ClientFolder folder = qstrcmp(kind, "download") == 0 ? ClientFolder::Download : ClientFolder::Capture;
    return tulmo::channelFolder(QString::fromLocal8Bit(m_library.folder(folder)), deviceText, channel);
}

// ---- the link thread

void CMediaEngine::streamData(long device, const LinkFrame &frame)
{
    // The payload is a stream id followed by whole frames. One that is too short is dropped
    // without a message.
    CPayloadReader reader(frame.payload);
    const int id = reader.i32();
    const QByteArray frames = reader.bytes(tlink::MaxPayload);
    if (!reader.ok())
        return;
    // The feed is copied under the lock but fed outside it: recording may write to disk in there,
    // and registering other streams should not wait for that. The shared pointer keeps the feed
    // alive if it is unregistered meanwhile.
    std::shared_ptr<CLiveFeed> feed;
    {
        QMutexLocker lock(&m_feedLock);
        feed = m_feeds.value({device, id});
    }
    if (feed)
        feed->input(frames);
}

void CMediaEngine::talkAudio(long device, const LinkFrame &frame)
{
    // Talk audio carries no stream id, so the device alone decides whether the current talk feed
    // takes it.
    CPayloadReader reader(frame.payload);
    const QByteArray frames = reader.bytes(tlink::MaxPayload);
    if (!reader.ok())
        return;
    std::shared_ptr<CLiveFeed> feed;
    {
        QMutexLocker lock(&m_feedLock);
        if (m_talkDevice == device)
            feed = m_talkFeed;
    }
    if (feed)
        feed->input(frames);
}

// Comes in from the link thread. The loss is handled on the media thread, behind the work already
// queued there.
void CMediaEngine::sessionEnded(long device)
{
    later([this, device] { deviceLost(device); });
}

// ---- the media thread

void CMediaEngine::tick()
{
    const qint64 now = nowMs();
    checkLive(now);
    checkWindowless(now);
    tickJobs(m_playbacks, [now](CPlaybackView *v) { v->tick(now); }, [](CPlaybackView *v) { return v->hasEnded(); });
    // Downloads need no tick of their own; this pass just deletes the ones that have finished.
    tickJobs(m_downloads, [](CRecordDownload *) {}, [](CRecordDownload *d) { return d->isFinished(); });
    tickJobs(m_snapshots, [now](CChannelSnapshot *s) { s->tick(now); }, [](CChannelSnapshot *s) { return s->isDone(); });
    if (m_talk)
        m_talk->tick(now);
    if (m_tour)
        m_tour->tick(now);
    checkConversion(now);
}

// Ticks each job and deletes those that are done. Jobs that are cancelled or failed elsewhere stay
// in their container until this pass, so code that walks the container may cancel them without
// invalidating its iterator.
template <typename Container, typename Tick, typename Done>
void CMediaEngine::tickJobs(Container &jobs, Tick tick, Done done)
{
    for (auto it = jobs.begin(); it != jobs.end();) {
        tick(*it);
        if (done(*it)) {
            delete *it;
            it = jobs.erase(it);
        } else {
            ++it;
        }
    }
}

// Callers test for a result above 0. With online false a known device passes even when it is not
// connected.
int CMediaEngine::checkDevice(long device, bool online)
{
    Tulmo_DeviceInfo info;
    if (m_library.store().device(device, &info) <= 0)
        return Tulmo_Err_DeviceNotExist;
    if (online && !m_library.link().isOnline(device))
        return Tulmo_Err_Offline;
    return Tulmo_Success;
}

// A window shows a live view or a playback, not both: starting either one stops the other first.
// That is why asking the live views first loses nothing.
CWindowVideo *CMediaEngine::video(int window) const
{
    if (CLiveView *live = m_live.value(window))
        return live;
    return m_playbacks.value(window);
}

int CMediaEngine::createWindow(int window, void *surface, int playback)
{
    if (window < 0 || window > MaxWindow)
        return Tulmo_Err_InvalidParam;
    // The pointer must have been a QObject pointer before it became void. The cast cannot adjust
    // the address of a class whose QObject part lies elsewhere.
    this->surface(window)->bind(static_cast<QObject *>(surface), playback != 0);
    return Tulmo_Success;
}

// Returns as soon as the open request is sent; the real outcome comes with the Opened message. All
// checks run before the window is touched, so a refused call leaves the running video as it was.
int CMediaEngine::startPreview(long device, int window, int channel, int stream)
{
    if (window < 0 || window > MaxWindow || channel < 0 || channel > MaxChannel)
        return Tulmo_Err_InvalidParam;
    Tulmo_DeviceInfo info;
    Tulmo_DefaultDeviceInfo(&info);
    if (m_library.store().device(device, &info) <= 0)
        return Tulmo_Err_DeviceNotExist;
    // With 4 analog and 2 digital channels, 0 to 5 are valid. A device whose counts are still 0 is
    // not checked here, and the device itself decides.
    const int channels = info.analogChannels + info.digitalChannels;
    if (channels > 0 && channel >= channels)
        return Tulmo_Err_InvalidParam;
    if (!m_library.link().isOnline(device))
        return Tulmo_Err_Offline;
    // 0 stays 0 and any other number becomes 1, so the stored stream and the one asked for agree.
    stream = stream == 0 ? 0 : 1;
    stopPreviewByWindow(window, true);
    stopPlayback(window);
    // The new generation tells this view from an earlier or later one in the same window. The
    // answer carries the number and not the pointer, since the view may have been deleted by then.
    auto *view = new CLiveView(window, surface(window), device, channel, stream, ++m_generation);
    m_live.insert(window, view);
    const quint64 generation = view->generation();
    request(device, tlink::StreamOpen, CPayloadWriter().i32(channel).i32(stream).data(),
            [this, window, generation, device](int result, CPayloadReader &answer) {
                onStreamOpened(window, generation, device, result, answer);
            });
    return Tulmo_Success;
}

// Finishes what startPreview() began. Up to the refusal below nothing is registered, so a failure
// has only the stream and the view to give back.
void CMediaEngine::onStreamOpened(int window, quint64 generation, long device, int result, CPayloadReader &answer)
{
    const int id = answer.i32();
    answer.i32();
    answer.i32();
    // A fisheye camera follows with its lens and where the circle lies in this stream.
    FishEyeLens lens;
    if (answer.ok() && !answer.atEnd()) {
        lens.type = answer.i32();
        lens.mount = answer.i32();
        lens.shape = answer.i32();
        lens.centerX = answer.i32();
        lens.centerY = answer.i32();
        lens.radius = answer.i32();
        // A radius of 0 or less just drops the lens. A lens block that is cut short also leaves
        // the reader failed, and the test further down then refuses the whole answer.
        if (!answer.ok() || lens.radius <= 0)
            lens = FishEyeLens();
    }
    CLiveView *view = m_live.value(window);
    if (!view || view->generation() != generation || view->state() != CLiveView::Opening) {
        // Stopped while the device answered: the stream goes back at once.
        if (result > 0 && answer.ok())
            request(device, tlink::StreamClose, CPayloadWriter().i32(id).data(), [](int, CPayloadReader &) {});
        return;
    }
    if (result > 0 && (!answer.ok() || id <= 0))
        result = Tulmo_Err_Unknown;
    std::unique_ptr<CStrevoPort> port;
    if (result > 0) {
        port = std::make_unique<CStrevoPort>(view->surface(), [this, window](int width, int height) {
            post(CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_Resolution, window, width, height));
        });
        // The port is opened and playing before the feed is registered, so the first frames meet a
        // running decoder. If it fails, the stream the device has already opened is closed again.
        if (!port->openStream(false, LiveRingBytes) || !port->play()) {
            request(device, tlink::StreamClose, CPayloadWriter().i32(id).data(), [](int, CPayloadReader &) {});
            result = Tulmo_Err_Unknown;
        }
    }
    CMessage opened = CMessage::make(Tulmo_Msg_RealPlay, Tulmo_Play_Opened, device, view->channel(), view->stream());
    // A negative error keeps its sign bits in the unsigned field, so the receiver gets it back by
    // reading p8 as a long.
    opened.p8 = (unsigned long)(long)result;
    if (result <= 0) {
        post(std::move(opened));
        m_live.remove(window);
        delete view;
        return;
    }
    if (m_fluency > 0)
        port->setFluency(m_fluency);
    view->surface()->restart();
    auto feed = std::make_shared<CLiveFeed>(std::move(port));
    // Frames can arrive from the next moment on. The view is attached afterwards in the same piece
    // of work on the media thread, so no tick sees the feed without its view.
    registerFeed(device, id, feed);
    view->attach(feed, id);
    m_library.windows().bind(window, device, view->channel(), view->stream());
    post(std::move(opened));
    post(CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_Shown, device, view->channel(), window));
    // Uses the mode that setFishEyeMode() remembered for this channel, or 0 when none was set.
    view->surface()->setFishEyeLens(device, view->channel(), lens, m_fishEye.value({device, view->channel()}, 0));
    if (lens.type != 0)
        postFishEyeState(device, view->channel(), lens.type, true);
    // Starts a recording at once when the window's plan asks for it, without waiting for the next
    // schedule pass.
    updateRecording(view, CClock::get().wallSecs());
}

void CMediaEngine::postFishEyeState(long device, int channel, int lensType, bool on)
{
    CMessage fishEye = CMessage::make(Tulmo_Msg_Config, Tulmo_Cfg_FishEye, device, channel, lensType);
    fishEye.p8 = on ? 1 : 0;
    post(std::move(fishEye));
}

// Takes the stream away from a view but leaves the view in the table; the caller deletes it or
// keeps it for a reconnect. Returns the lens type that was in use, 0 for none, so that the caller
// can report the end of the fisheye.
int CMediaEngine::endLive(CLiveView *view, bool tellDevice, bool keepFishEye)
{
    // Taken before the detach, because the unregistering and the close request below both need the
    // id the stream had.
    const int id = view->streamId();
    const int lensType = view->surface()->endFishEyeLens(keepFishEye);
    std::shared_ptr<CLiveFeed> feed = view->detach(CLiveView::Lost);
    if (feed) {
        // Unregistered before it is closed, so the link thread finds no feed for frames that come
        // now. One it already holds lives on until its input returns.
        unregisterFeed(view->device(), id);
        feed->close().reset();
    }
    if (tellDevice && id > 0)
        request(view->device(), tlink::StreamClose, CPayloadWriter().i32(id).data(), [](int, CPayloadReader &) {});
    return lensType;
}

// An empty window counts as success. The view leaves the table first, so an answer that is still
// on its way finds no view and gives its stream back.
int CMediaEngine::stopPreviewByWindow(int window, bool keepFishEye)
{
    CLiveView *view = m_live.take(window);
    if (!view)
        return Tulmo_Success;
    // Read now because endLive() detaches the view into the Lost state. A view that was still
    // opening gets no Stopped message, just the Closed one.
    const bool started = view->state() != CLiveView::Opening;
    // Must come before endLive(): the recorder is taken off through the feed, which the view gives
    // up there.
    stopRecording(view);
    if (view->isSounding())
        post(CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_SoundState, view->device(), view->channel(), 0));
    // The state is evaluated before endLive() changes it, so Lost here means that the device had
    // gone away earlier.
    if (const int lensType = endLive(view, true, keepFishEye || view->state() == CLiveView::Lost))
        postFishEyeState(view->device(), view->channel(), lensType, false);
    view->surface()->clear();
    m_library.windows().clear(window);
    if (started)
        post(CMessage::make(Tulmo_Msg_RealPlay, Tulmo_Play_Stopped, view->device(), view->channel()));
    post(CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_Closed, view->device(), view->channel(), window));
    delete view;
    return Tulmo_Success;
}

int CMediaEngine::stopPreview(long device, int channel)
{
    // The windows are collected first, because stopping one removes it from the table that the
    // loop walks.
    QList<int> windows;
    for (CLiveView *view : qAsConst(m_live)) {
        if (view->device() == device && view->channel() == channel)
            windows.append(view->window());
    }
    for (int window : qAsConst(windows))
        stopPreviewByWindow(window);
    return Tulmo_Success;
}

// A lost view still occupies its window while it waits for the reconnect, but does not count as
// playing. The same holds for an ended playback until the next tick deletes it.
bool CMediaEngine::isWindowPlaying(int window)
{
    if (CLiveView *live = m_live.value(window))
        return live->state() != CLiveView::Lost;
    CPlaybackView *playback = m_playbacks.value(window);
    return playback && !playback->hasEnded();
}

int CMediaEngine::windowChannel(int window, long *device, int *channel)
{
    if (!isWindowPlaying(window))
        return Tulmo_Err_NoVideoWindow;
    const CWindowVideo *shown = video(window);
    *device = shown->device();
    *channel = shown->channel();
    return Tulmo_Success;
}

int CMediaEngine::setRender(int first, int end, bool on)
{
    // An end of -1 means the first window alone: first 3 gives the range 3 to 4, end excluded.
    if (end == -1)
        end = first + 1;
    if (first < 0 || end <= first || end > MaxWindow + 1)
        return Tulmo_Err_InvalidParam;
    for (int window = first; window < end; ++window)
        surface(window)->setRender(on);
    return Tulmo_Success;
}

int CMediaEngine::displayRegion(int window, const QPoint &first, const QPoint &second, int width, int height, bool on)
{
    // The size matters just when the zoom is switched on; switching it off accepts any width and
    // height.
    if (window < 0 || window > MaxWindow || (on && (width <= 0 || height <= 0)))
        return Tulmo_Err_InvalidParam;
    surface(window)->setZoom(first, second, width, height, on);
    return Tulmo_Success;
}

int CMediaEngine::setFluency(int level)
{
    if (level < 1 || level > 7)
        return Tulmo_Err_InvalidParam;
    // Remembered for streams opened later; 0 means that no level was set and the port keeps its
    // own. A view that is still opening has no port yet and takes the level when its stream opens.
    m_fluency = level;
    for (CLiveView *view : qAsConst(m_live)) {
        if (CStrevoPort *port = view->port())
            port->setFluency(level);
    }
    return Tulmo_Success;
}

int CMediaEngine::setFishEyeMode(long device, int channel, int mode)
{
    if (const int known = checkDevice(device, false); known <= 0)
        return known;
    if (channel < 0 || channel > MaxChannel)
        return Tulmo_Err_InvalidParam;
    // Kept per channel and not per window, so a channel opened later starts in this mode. The
    // device must be known but need not be online.
    m_fishEye.insert({device, channel}, mode);
    for (CLiveView *view : qAsConst(m_live)) {
        if (view->device() == device && view->channel() == channel)
            view->surface()->setFishEyeMode(mode);
    }
    return Tulmo_Success;
}

// ---- the stall watchdog and the client's recording

void CMediaEngine::checkLive(qint64 now)
{
    const qint64 stallMs = m_library.settings().stallMs;
    // The notice cannot come later than the new request. A bound of 10000 ms gives a notice after
    // 2000 ms, a bound of 1500 ms puts both at 1500 ms.
    const qint64 noticeMs = std::min<qint64>(StallNoticeMs, stallMs);
    const bool schedule = now - m_lastSchedule >= ScheduleMs;
    if (schedule)
        m_lastSchedule = now;
    // Nothing in this loop may add or remove views. Streams are asked for again inside the same
    // view, and the answers come as queued work after the loop.
    for (CLiveView *view : qAsConst(m_live)) {
        if (view->state() != CLiveView::Playing)
            continue;
        view->feed()->flush();
        const qint64 lastData = view->feed()->lastDataMs();
        // Data newer than the time noted at the stall means that the stream flows again. The view
        // then goes on to the recording part below in the same pass.
        if (view->isStalled() && lastData > view->stallDataMs()) {
            qInfo("TulmoClient: device %ld channel %d: the stream flows again", view->device(), view->channel());
            view->setStalled(false, lastData);
            CMessage flowing = CMessage::make(Tulmo_Msg_RealPlay, Tulmo_Play_Resumed, view->device(), view->channel(),
                                              view->window());
            flowing.p8 = (unsigned long)view->stream();
            post(std::move(flowing));
        } else if (view->isStalled()) {
            // With a bound of 10000 ms and the last data at 0, the stream is asked for again just
            // after 10000. The time of that request then counts too, so an unanswered one is
            // repeated after another bound and not on every tick.
            if (now - std::max(lastData, view->askedAtMs()) > stallMs)
                askStreamAgain(view, now);
            continue;
        } else if (now - lastData > noticeMs) {
            // The window stays with its stream: the device may go on with it, as it does after a
            // pause of its own. Its last picture is not shown as if it were live.
            qWarning("TulmoClient: device %ld channel %d: the stream stalled", view->device(), view->channel());
            view->setStalled(true, lastData);
            videoEnded(*view->surface());
            post(CMessage::make(Tulmo_Msg_RealPlay, Tulmo_Play_Stalled, view->device(), view->channel(),
                                view->window()));
            continue;
        }
        const std::shared_ptr<CLocalRecorder> recorder = view->feed()->recorder();
        // The recorder fails on the link thread; this is where the media thread notices it, ends
        // the recording and puts the next try 30 seconds off.
        if (view->isRecording() && (!recorder || recorder->failed())) {
            stopRecording(view);
            view->setRecordRetryAtMs(now + RecordRetryMs);
        }
        // Schedule passes come about once a second, so a plan starts or ends a recording within
        // roughly a second of its time.
        if (schedule && now >= view->recordRetryAtMs())
            updateRecording(view, CClock::get().wallSecs());
    }
}

// Replaces the stream under a view that stays open, with the same feed, port and recorder. The old
// id is unregistered and closed first, so late frames of the old stream do not mix with the new
// ones.
void CMediaEngine::askStreamAgain(CLiveView *view, qint64 now)
{
    const long device = view->device();
    const int window = view->window();
    const quint64 generation = view->generation();
    if (const int old = view->streamId(); old > 0) {
        unregisterFeed(device, old);
        request(device, tlink::StreamClose, CPayloadWriter().i32(old).data(), [](int, CPayloadReader &) {});
    }
    // After this the view must have stream id 0, since the answer is accepted only then. A second
    // answer, to a later request, finds an id already set and its stream is closed.
    view->askAgain(now);
    request(device, tlink::StreamOpen, CPayloadWriter().i32(view->channel()).i32(view->stream()).data(),
            [this, window, generation, device](int result, CPayloadReader &answer) {
                const int id = answer.i32();
                if (result <= 0 || !answer.ok() || id <= 0)
                    return; // asked again after the next bound
                CLiveView *view = m_live.value(window);
                if (!view || view->generation() != generation || view->state() != CLiveView::Playing
                    || view->streamId() != 0) {
                    request(device, tlink::StreamClose, CPayloadWriter().i32(id).data(), [](int, CPayloadReader &) {});
                    return;
                }
                view->setStreamId(id);
                registerFeed(device, id, view->feed());
            });
}

int CMediaEngine::applyRecordPlan(const RecordPlanUnit &plan)
{
    // Replaces the cached plan, which later schedule passes read, and applies it at once if the
    // window shows a live view.
    m_plans.insert(plan.window, plan);
    if (CLiveView *view = m_live.value(plan.window))
        updateRecording(view, CClock::get().wallSecs());
    return Tulmo_Success;
}

// Brings the recording in line with the plan and can be called any number of times: it acts on a
// difference only. Here now is wall clock time in seconds, unlike the steady milliseconds of the
// tick.
void CMediaEngine::updateRecording(CLiveView *view, qint64 now)
{
    auto it = m_plans.find(view->window());
    // The plan is read from the store once per window and then kept. A window without one is
    // cached as disabled, so the store is not asked again each second.
    if (it == m_plans.end()) {
        RecordPlanUnit plan;
        Tulmo_DefaultRecordPlanUnit(&plan);
        plan.window = view->window();
        if (m_library.store().windowPlan(view->window(), &plan) <= 0)
            plan.enabled = 0;
        it = m_plans.insert(view->window(), plan);
    }
    const bool wanted = it->enabled && view->state() == CLiveView::Playing
        && inSchedule(*it, QDateTime::fromSecsSinceEpoch(now));
    if (!wanted) {
        stopRecording(view);
        return;
    }
    if (view->isRecording())
        return;
    RecordSettings settings;
    m_library.store().recordSettings(&settings);
    CLocalRecorder::Target target;
    target.device = view->device();
    target.channel = view->channel();
    target.window = view->window();
    target.type = ManualRecord;
    target.deviceName = deviceName(view->device());
    // The recorder opens its files later, on the link thread, and calls the chooser from there.
    // That is why recordFolder() must not touch the engine's other state.
    auto recorder = std::make_shared<CLocalRecorder>(
        m_library.store(), target, settings.packetTime,
        [this](const CLocalRecorder::Target &t, QString *disk, QString *folder) { return recordFolder(t, disk, folder); });
    view->feed()->setRecorder(recorder);
    view->setRecording(true);
    post(CMessage::make(Tulmo_Msg_Device, Tulmo_Dev_LocalRecordStarted, view->device(), view->channel()));
    CMessage state = CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_RecordState, view->device(), view->channel(), view->window());
    state.p6 = CMessage::number(1);
    post(std::move(state));
}

// Safe to repeat, since a view that is not recording returns without a message. The recorder is
// shared, so it ends when the last holder lets go of it.
void CMediaEngine::stopRecording(CLiveView *view)
{
    if (!view->isRecording())
        return;
    if (view->feed())
        view->feed()->setRecorder(nullptr);
    view->setRecording(false);
    post(CMessage::make(Tulmo_Msg_Device, Tulmo_Dev_LocalRecordStopped, view->device(), view->channel()));
    CMessage state =
        CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_RecordStateInverse, view->device(), view->channel(), view->window());
    state.p6 = CMessage::number(1);
    post(std::move(state));
}

// Runs on the link thread, from the recorder: the store and the file system only.
bool CMediaEngine::recordFolder(const CLocalRecorder::Target &target, QString *disk, QString *folder)
{
    RecordSettings settings;
    m_library.store().recordSettings(&settings);
    QStringList disks;
    for (const std::string &d : settings.disks)
        disks << QString::fromLocal8Bit(QByteArray::fromStdString(d)) + QStringLiteral("/Record");
    // Without configured disks the client's own record folder is the single candidate; the list is
    // therefore not empty when first() is used below.
    if (disks.isEmpty())
        disks << QString::fromLocal8Bit(m_library.folder(ClientFolder::Record));
    // A negative setting counts as 0. A reserve of 500 MB becomes 524288000 bytes; the 64 bit type
    // is needed because 2048 MB would already overflow an int.
    const qint64 reserve = qint64(std::max(0, settings.reserveSpace)) * MegaByte;
    const auto hasRoom = [reserve](const QString &path) {
        QDir().mkpath(path);
        const QStorageInfo storage(path);
        return storage.isValid() && storage.bytesAvailable() >= reserve;
    };
    QString chosen;
    // The first disk in the configured order that has room wins, even if a later one has more.
    for (const QString &d : qAsConst(disks)) {
        if (hasRoom(d)) {
            chosen = d;
            break;
        }
    }
    // A full disk makes room from its oldest recordings when the settings allow it, and only
    // when the disk is large enough ever to keep the reserve free.
    const QStorageInfo first(disks.first());
    // Without the size test, a reserve larger than the disk would delete recording after recording
    // and still not be met.
    const bool canMakeRoom = settings.overwrite && first.isValid() && first.bytesTotal() > reserve;
    // Room is made on the first disk alone, one recording at a time, and the space is measured
    // again after each. At most 1000 go in one call, which bounds how long the link thread is
    // held.
    for (int removed = 0; chosen.isEmpty() && canMakeRoom && removed < 1000; ++removed) {
        long id = 0;
        QByteArray oldest;
        if (!m_library.store().oldestLocalRecord(disks.first().toLocal8Bit(), &id, &oldest))
            break;
        QFile::remove(QString::fromLocal8Bit(oldest));
        // The row goes together with its file, so the next round is offered the following
        // recording and not the same one again.
        m_library.store().removeLocalRecord(id);
        if (hasRoom(disks.first()))
            chosen = disks.first();
    }
    if (chosen.isEmpty()) {
        qWarning("TulmoClient: no record disk has %lld MB free", reserve / MegaByte);
        return false;
    }
    *disk = chosen;
    *folder = tulmo::channelFolder(chosen, target.deviceName, target.channel);
    return !folder->isEmpty();
}

bool CMediaEngine::isRecording(int window)
{
    CLiveView *view = m_live.value(window);
    return view && view->isRecording();
}

int CMediaEngine::stopAllRecord()
{
    for (CLiveView *view : qAsConst(m_live)) {
        if (!view->isRecording())
            continue;
        // Stopped for good: the window's plan no longer asks for recording.
        auto it = m_plans.find(view->window());
        if (it != m_plans.end()) {
            // The plan is stored as well as cached. With the cached one still enabled, the next
            // schedule pass would start the recording again.
            it->enabled = 0;
            m_library.store().setWindowPlan(*it);
        }
        stopRecording(view);
    }
    return Tulmo_Success;
}

// ---- recording without a window

int CMediaEngine::startRecordNoWindow(long device, int channel, int stream, const QString &folder, int packetMinutes)
{
    // The handle comes back before the device has answered. Its progress is read with
    // recordNoWindowState(): 2 while no file is open, 1 while one is written, 0 or below once it
    // has ended.
    if (channel < 0 || channel > MaxChannel || folder.isEmpty())
        return Tulmo_Err_InvalidParam;
    const int known = checkDevice(device, true);
    if (known <= 0)
        return known;
    const int handle = m_nextWindowless++;
    WindowlessRecording &recording = m_windowless[handle];
    recording.device = device;
    recording.channel = channel;
    recording.stream = stream == 0 ? 0 : 1;
    recording.folder = folder;
    recording.packetMinutes = packetMinutes;
    request(device, tlink::StreamOpen, CPayloadWriter().i32(channel).i32(recording.stream).data(),
            [this, handle, device](int result, CPayloadReader &answer) {
                onWindowlessOpened(handle, device, result, answer);
            });
    return handle;
}

void CMediaEngine::onWindowlessOpened(int handle, long device, int result, CPayloadReader &answer)
{
    // A recording still waits for its stream while its state is 2 and it has no feed. Any other
    // combination means that the answer came too late.
    const int id = answer.i32();
    auto it = m_windowless.find(handle);
    if (it == m_windowless.end() || it->state != 2 || it->feed) {
        // Stopped while the device answered: the stream goes back at once.
        if (result > 0 && answer.ok() && id > 0)
            request(device, tlink::StreamClose, CPayloadWriter().i32(id).data(), [](int, CPayloadReader &) {});
        return;
    }
    if (result > 0 && (!answer.ok() || id <= 0))
        result = Tulmo_Err_Unknown;
    if (result <= 0) {
        // The entry stays with the error as its state, so the caller can still read it;
        // stopRecordNoWindow() removes it.
        it->state = result;
        return;
    }
    CLocalRecorder::Target target;
    target.device = it->device;
    target.channel = it->channel;
    target.deviceName = deviceName(it->device);
    // The runner keeps its own folders and their room; they are no rows of the index.
    target.indexed = false;
    // Copied into the chooser, because that runs on the link thread while the table entry may
    // change or go.
    const QString folder = it->folder;
    it->recorder = std::make_shared<CLocalRecorder>(
        m_library.store(), target, it->packetMinutes,
        [folder](const CLocalRecorder::Target &, QString *disk, QString *chosen) {
            *disk = folder;
            *chosen = folder;
            return QDir().mkpath(folder);
        });
    // A feed without a port: the frames go to the recorder and nothing is decoded. The recorder is
    // set before the feed is registered, so the first frames are not lost to it.
    it->feed = std::make_shared<CLiveFeed>(nullptr);
    it->feed->setRecorder(it->recorder);
    it->streamId = id;
    registerFeed(it->device, id, it->feed);
}

void CMediaEngine::checkWindowless(qint64 now)
{
    const qint64 stallMs = m_library.settings().stallMs;
    for (WindowlessRecording &recording : m_windowless) {
        if (recording.state <= 0 || !recording.feed)
            continue;
        if (recording.recorder->failed()) {
            endWindowless(recording, Tulmo_Err_Unknown, true);
        } else if (now - recording.feed->lastDataMs() > stallMs) {
            // Unlike a live view, this stream is not asked for again after a stall. The recording
            // ends with an error and the caller has to start a new one.
            qWarning("TulmoClient: device %ld channel %d: the recorded stream stalled", recording.device,
                     recording.channel);
            endWindowless(recording, Tulmo_Err_Unknown, true);
        } else {
            // Between two files the path is empty and the state goes back to 2, so a caller may
            // see 1 and 2 alternate during a healthy recording.
            recording.state = recording.recorder->currentPath().isEmpty() ? 2 : 1;
        }
    }
}

// Sets the state even when no stream is open yet, and otherwise releases the stream once; a second
// call finds no feed. The table entry stays, so callers may use this while they walk the table.
void CMediaEngine::endWindowless(WindowlessRecording &recording, int state, bool tellDevice)
{
    recording.state = state;
    if (!recording.feed)
        return;
    unregisterFeed(recording.device, recording.streamId);
    recording.feed->close().reset();
    recording.feed.reset();
    recording.recorder.reset();
    if (tellDevice && recording.streamId > 0)
        request(recording.device, tlink::StreamClose, CPayloadWriter().i32(recording.streamId).data(),
                [](int, CPayloadReader &) {});
    recording.streamId = 0;
}

int CMediaEngine::recordNoWindowState(int handle, QByteArray *path)
{
    auto it = m_windowless.find(handle);
    if (it == m_windowless.end())
        return Tulmo_Err_InvalidParam;
    // The path is written only while a file is open; in the other states the caller's value stays
    // as it was.
    if (it->state == 1 && it->recorder)
        *path = it->recorder->currentPath().toLocal8Bit();
    return it->state;
}

int CMediaEngine::stopRecordNoWindow(int handle)
{
    auto it = m_windowless.find(handle);
    if (it == m_windowless.end())
        return Tulmo_Err_InvalidParam;
    // The old state is evaluated before the call sets it to 0. If the device has not answered yet,
    // the missing entry makes onWindowlessOpened() close the stream.
    endWindowless(*it, 0, it->state > 0);
    m_windowless.erase(it);
    return Tulmo_Success;
}

// ---- sound, colour, snapshots

int CMediaEngine::setSound(int window, bool on)
{
    CWindowVideo *shown = video(window);
    if (!shown || !isWindowPlaying(window))
        return Tulmo_Err_NoVideoWindow;
    // A repeated request succeeds without a second SoundState message.
    if (shown->isSounding() == on)
        return Tulmo_Success;
    if (!shown->setSound(on))
        return Tulmo_Err_Unknown;
    post(CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_SoundState, shown->device(), shown->channel(), on ? 1 : 0));
    return Tulmo_Success;
}

bool CMediaEngine::isSounding(int window)
{
    CWindowVideo *shown = video(window);
    return shown && shown->isSounding();
}

int CMediaEngine::setColor(int window, const tagTulmo_ColorInfo &color)
{
    // Both ends are valid, 0 and 128. One value out of range refuses the whole set, and nothing is
    // changed.
    const auto inRange = [](int v) { return v >= 0 && v <= 128; };
    if (!inRange(color.brightness) || !inRange(color.contrast) || !inRange(color.saturation) || !inRange(color.hue))
        return Tulmo_Err_InvalidParam;
    CWindowVideo *shown = video(window);
    if (!shown)
        return Tulmo_Err_NoVideoWindow;
    shown->setColor(color);
    post(CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_ColorChanged, shown->device(), shown->channel(), window));
    return Tulmo_Success;
}

int CMediaEngine::color(int window, tagTulmo_ColorInfo *color)
{
    CWindowVideo *shown = video(window);
    if (!shown) {
        *color = {64, 64, 64, 64};
        return Tulmo_Err_NoVideoWindow;
    }
    *color = shown->color();
    return Tulmo_Success;
}

// The Captured message is posted on failure as well, but without a file name, so a listener that
// waits for it gets an end in either case.
int CMediaEngine::captureWindow(int window, const char *path)
{
    CWindowVideo *shown = video(window);
    CMessage captured = CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_Captured, shown ? shown->device() : -1,
                                shown ? shown->channel() : -1, window);
    CStrevoPort *port = shown ? shown->port() : nullptr;
    if (!port || !port->hasPicture()) {
        post(std::move(captured));
        return Tulmo_Err_NoVideoWindow;
    }
    QString file;
    // A null or empty path selects the capture folder of the channel, with a file name from the
    // wall clock down to the millisecond.
    if (path && *path) {
        file = QString::fromLocal8Bit(path);
        if (!makeParentFolder(file))
            file.clear();
    } else {
        const QString folder = channelFolder("capture", shown->device(), shown->channel());
        if (!folder.isEmpty())
            file = folder + CClock::get().wallTime().toString(QStringLiteral("/yyyyMMddhhmmsszzz")) + QStringLiteral(".bmp");
    }
    if (file.isEmpty() || !port->snapshot(file.toLocal8Bit())) {
        qWarning("TulmoClient: the snapshot of window %d could not be written", window);
        post(std::move(captured));
        return Tulmo_Err_Unknown;
    }
    captured.setText6(file.toLocal8Bit());
    post(std::move(captured));
    return Tulmo_Success;
}

int CMediaEngine::captureChannel(long device, int channel)
{
    if (channel < 0 || channel > MaxChannel)
        return Tulmo_Err_InvalidParam;
    if (const int online = checkDevice(device, true); online <= 0)
        return online;
    const QString folder = channelFolder("capture", device, channel);
    if (folder.isEmpty())
        return Tulmo_Err_Unknown;
    const QString file = freePath(folder + CClock::get().wallTime().toString(QStringLiteral("/yyyyMMddhhmmsszzz"))
                                  + QStringLiteral(".bmp"));
    auto *snapshot = new CChannelSnapshot(*this, device, channel, file);
    m_snapshots.append(snapshot);
    snapshot->start(nowMs());
    return Tulmo_Success;
}

// Finds a snapshot by its number, so that a late answer gets null and not a pointer to a snapshot
// the tick has already deleted.
CChannelSnapshot *CMediaEngine::channelSnapshot(quint64 generation) const
{
    for (CChannelSnapshot *s : m_snapshots) {
        if (s->generation() == generation)
            return s;
    }
    return nullptr;
}

// ---- talk

int CMediaEngine::startTalk(long device)
{
    if (const int known = checkDevice(device, false); known <= 0)
        return known;
    // An earlier talk ends first, even when the new device turns out to be offline. The offline
    // case is reported twice, by the message and by the result.
    m_talk.reset();
    if (!m_library.link().isOnline(device)) {
        CMessage failed = CMessage::make(Tulmo_Msg_Device, Tulmo_Dev_TalkOpened, device, Tulmo_Err_Offline);
        post(std::move(failed));
        return Tulmo_Err_Offline;
    }
    m_talk = std::make_unique<CTalkSession>(*this, device);
    m_talk->start();
    return Tulmo_Success;
}

int CMediaEngine::stopTalk(long device)
{
    if (!m_talk || m_talk->device() != device)
        return Tulmo_Err_InvalidParam;
    m_talk.reset();
    return Tulmo_Success;
}

// ---- device recordings

int CMediaEngine::queryDeviceRecord(long device, int channel, qint64 begin, qint64 end, int type)
{
    if (channel < 0 || channel > MaxChannel || end < begin || type < 0 || type > 14)
        return Tulmo_Err_InvalidParam;
    if (const int known = checkDevice(device, true); known <= 0)
        return known;
    const QByteArray payload = CPayloadWriter().i32(channel).i64(begin).i64(end).i32(type).data();
    // Returning success means just that the search was sent. The recordings follow one message
    // each, and a search that fails gives a single message with the error.
    request(device, tlink::RecordSearch, payload, [this, device, channel](int result, CPayloadReader &answer) {
        QList<tlink::RecordEntry> entries;
        if (result > 0 && !tlink::readRecordEntries(answer, &entries))
            result = Tulmo_Err_Unknown;
        // One message per recording; one without a record tells that the search found none.
        if (result > 0 && entries.isEmpty())
            result = -1;
        if (result <= 0) {
            post(CMessage::make(Tulmo_Msg_Device, Tulmo_Dev_RecordFound, device, channel, result));
            return;
        }
        for (const tlink::RecordEntry &e : qAsConst(entries)) {
            const Tulmo_RecordInfo record = recordInfo(device, channel, 1, e.type, e.sizeKB, e.name, e.begin, e.end);
            CMessage found = CMessage::make(Tulmo_Msg_Device, Tulmo_Dev_RecordFound, device, channel, 0);
            found.setPayload6(recordBytes(record));
            post(std::move(found));
        }
    });
    return Tulmo_Success;
}

int CMediaEngine::startPlayback(int window, const QVector<Tulmo_RecordInfo> &records, qint64 start,
                                Tulmo_PlayPosCallback callback, void *user)
{
    if (window < 0 || window > MaxWindow || records.isEmpty())
        return Tulmo_Err_InvalidParam;
    for (const Tulmo_RecordInfo &r : records) {
        // Recordings with source 0 and with another source cannot be mixed in one playback,
        // because the first one decides below whether a device has to be online.
        if (!fieldFits(r.fileName) || (r.source != 0) != (records.first().source != 0))
            return Tulmo_Err_InvalidParam;
    }
    if (records.first().source != 0) {
        if (const int known = checkDevice(records.first().deviceId, true); known <= 0)
            return known;
    }
    // The window is cleared only after all checks have passed. Having nothing to stop is normal
    // here, so the results are ignored.
    stopPreviewByWindow(window);
    stopPlayback(window);
    auto *view = new CPlaybackView(*this, window, surface(window), records, start, callback, user, ++m_generation);
    m_playbacks.insert(window, view);
    const int result = view->begin();
    if (result <= 0) {
        // Taken out of the table before it is deleted, so the next tick does not meet a dead
        // pointer.
        m_playbacks.remove(window);
        delete view;
    }
    return result;
}

int CMediaEngine::stopPlayback(int window)
{
    CPlaybackView *view = m_playbacks.take(window);
    if (!view)
        return Tulmo_Err_NoVideoWindow;
    view->stop();
    delete view;
    return Tulmo_Success;
}

int CMediaEngine::stopAllPlayback()
{
    // keys() returns a list of its own, so stopPlayback() can remove entries while the loop runs.
    for (int window : m_playbacks.keys())
        stopPlayback(window);
    return Tulmo_Success;
}

int CMediaEngine::startDownload(bool byTime, long device, int channel, int, const QByteArray &name, qint64 begin,
                                qint64 end)
{
    if (name.isEmpty() || name.size() > tlink::MaxRecordName || channel < 0 || channel > MaxChannel || end < begin)
        return Tulmo_Err_InvalidParam;
    if (const int known = checkDevice(device, true); known <= 0)
        return known;
    // One running download per channel. A finished one that waits for its deletion in the tick
    // does not block a new one.
    for (const CRecordDownload *d : qAsConst(m_downloads)) {
        if (!d->isFinished() && d->request().device == device && d->request().channel == channel) {
            CMessage refused = CMessage::make(Tulmo_Msg_Window, byTime ? Tulmo_Wnd_DownloadTimeState : Tulmo_Wnd_DownloadFileState,
                                       device, channel, RefusedBusy);
            refused.setText6(name);
            post(std::move(refused));
            return Tulmo_Err_NoPower;
        }
    }
    const QString folder = channelFolder("download", device, channel);
    if (folder.isEmpty())
        return Tulmo_Err_Unknown;
    // The name is made of the begin and end in local time. freePath() gets the wish and decides on
    // the final path.
    const auto stamp = [](qint64 t) { return QDateTime::fromSecsSinceEpoch(t).toString(QStringLiteral("yyyyMMddhhmmss")); };
    const QString path = freePath(QStringLiteral("%1/%2-%3.h264").arg(folder, stamp(begin), stamp(end)));
    CRecordDownload::Request request;
    request.byTime = byTime;
    request.device = device;
    request.channel = channel;
    request.name = name;
    request.begin = begin;
    request.end = end;
    const int handle = m_nextDownload++;
    auto *d = new CRecordDownload(*this, handle, request, path);
    m_downloads.insert(handle, d);
    if (!d->start()) {
        m_downloads.remove(handle);
        delete d;
        return Tulmo_Err_Unknown;
    }
    return handle;
}

int CMediaEngine::stopDownload(int handle)
{
    CRecordDownload *d = m_downloads.value(handle);
    if (!d || d->isFinished())
        return Tulmo_Err_InvalidParam;
    // The object is not deleted here; the tick removes it once it reports itself finished, and
    // from then on the handle is invalid.
    d->cancel();
    return Tulmo_Success;
}

int CMediaEngine::convertToAvi(const QString &source, const QString &target, int flag)
{
    // Opened just to learn whether the source can be read, then closed again before Strevo gets
    // the name.
    QFile readable(source);
    if (source.isEmpty() || target.isEmpty() || !readable.open(QIODevice::ReadOnly) || !makeParentFolder(target))
        return Tulmo_Err_InvalidParam;
    readable.close();
    // Success means queued: conversions run one after the other in the order of the calls, and
    // each end is told by a ConvertDone message.
    m_conversions.append({source.toLocal8Bit(), target.toLocal8Bit(), flag != 0});
    if (!m_converting)
        convertNext();
    return Tulmo_Success;
}

// Starts the next conversion that Strevo accepts and skips those it refuses. It is called when the
// queue was idle, when a job has finished and when one was given up.
void CMediaEngine::convertNext()
{
    m_converting = nullptr;
    while (!m_conversions.isEmpty()) {
        const Conversion c = m_conversions.takeFirst();
        auto *job = new ConvertJob{this, &m_library, c.removeSource ? c.source : QByteArray(), {nowMs()}};
        {
            QMutexLocker lock(&s_convertLock);
            // Entered before Strevo is called, because its first report may come before that call
            // returns and would be ignored for an unknown job.
            s_convertJobs.append(job);
        }
        // Not under the lock: Strevo may wait here for a conversion that still reports.
        if (STREVO_ConvertFile(c.source.constData(), c.target.constData(), 2, &onConvertProgress, (unsigned long)job)) {
            m_converting = job;
            return;
        }
        qWarning("TulmoClient: cannot convert %s", c.source.constData());
        QMutexLocker lock(&s_convertLock);
        // The job is deleted only if it is still in the table; otherwise a report has ended and
        // deleted it already. The lock ends with this round of the loop, so the next Strevo call
        // is made without it.
        if (s_convertJobs.removeOne(job))
            delete job;
    }
}

void CMediaEngine::checkConversion(qint64 now)
{
    if (!m_converting)
        return;
    // A source that vanished before Strevo opened it never reports: give up on it.
    QMutexLocker lock(&s_convertLock);
    auto *job = static_cast<ConvertJob *>(m_converting);
    // The table is asked before the job is read, since a finished job is already deleted. In that
    // case the queued convertNext() goes on, and nothing is left to do here.
    if (!s_convertJobs.contains(job) || now - job->lastProgressMs < ConvertSilenceMs)
        return;
    s_convertJobs.removeOne(job);
    delete job;
    // Released before convertNext(), which takes the same lock; the mutex is not recursive and the
    // thread would wait for itself.
    lock.unlock();
    qWarning("TulmoClient: a file conversion stopped reporting");
    convertNext();
}

// ---- tours

int CMediaEngine::startTour(int firstWindow, int group)
{
    if (firstWindow < 0 || firstWindow > MaxWindow)
        return Tulmo_Err_InvalidParam;
    const QVector<tagTulmo_ProjectInfo> projects = m_library.store().tourProjects(group);
    if (projects.isEmpty())
        return Tulmo_Err_InvalidParam;
    // The checks come first, so a bad group leaves a running tour alone. An earlier runner is
    // destroyed by the assignment, before the new one starts.
    m_tour = std::make_unique<CTourRunner>(*this, firstWindow, projects);
    m_tour->start(nowMs());
    return Tulmo_Success;
}

int CMediaEngine::stopTour()
{
    m_tour.reset();
    return Tulmo_Success;
}

bool CMediaEngine::isTouring() const
{
    return m_tour != nullptr;
}

// ---- a device that went away

void CMediaEngine::deviceLost(long device)
{
    // Live views stay in the table as lost ones, so the loop removes nothing. Views that are still
    // opening are left to the answer of their request.
    for (CLiveView *view : qAsConst(m_live)) {
        if (view->device() != device || view->state() != CLiveView::Playing)
            continue;
        // The recording has to stop before endLive() takes the feed away. The device is not told
        // to close the stream, because its session is gone.
        stopRecording(view);
        if (view->isSounding())
            post(CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_SoundState, device, view->channel(), 0));
        // The view waits for the reconnect, which opens the stream in this window again.
        if (const int lensType = endLive(view, false, true))
            postFishEyeState(device, view->channel(), lensType, false);
        videoEnded(*view->surface());
        view->surface()->clear();
        m_library.windows().clear(view->window());
        CMessage lost = CMessage::make(Tulmo_Msg_RealPlay, Tulmo_Play_Disconnected, device, view->channel(), view->window());
        lost.p8 = (unsigned long)view->stream();
        post(std::move(lost));
    }
    // Playbacks, downloads and snapshots are just marked here and deleted by the next tick, so
    // these loops keep valid iterators.
    for (CPlaybackView *view : qAsConst(m_playbacks)) {
        if (view->isDevice() && view->device() == device)
            view->fail();
    }
    for (CRecordDownload *d : qAsConst(m_downloads)) {
        if (d->request().device == device)
            d->cancel();
    }
    for (CChannelSnapshot *s : qAsConst(m_snapshots)) {
        if (s->device() == device)
            s->fail();
    }
    for (WindowlessRecording &recording : m_windowless) {
        // Recordings that have already ended keep their own error and are not overwritten with
        // Offline.
        if (recording.device == device && recording.state > 0)
            endWindowless(recording, Tulmo_Err_Offline, false);
    }
    if (m_talk && m_talk->device() == device) {
        // The session learns of the loss before it is destroyed, so its end can differ from that
        // of stopTalk(), which just destroys it.
        m_talk->lost();
        m_talk.reset();
    }
}
