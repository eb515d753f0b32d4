#pragma once
// The media path: live video, playback, downloads, talk, snapshots, the client's recording and
// tours. Everything runs on the media thread; the exported calls hand their work to it and wait,
// the link thread hands over the stream data, and Strevo's threads deliver pictures straight to
// the windows' surfaces.
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QThread>
#include <QTimer>
#include <QVector>
#include <functional>
#include <memory>

#include "CFrameDecoder.h"
#include "CLocalRecorder.h"
#include "CMessage.h"
#include "CPayload.h"
#include "ThreadCall.h"
#include "TulmoClient.h"

class CLibrary;
class CLiveFeed;
class CLiveView;
class CPlaybackView;
class CRecordDownload;
class CTalkSession;
class CTourRunner;
class CChannelSnapshot;
class CLocalRecorder;
class CWindowSurface;
class CWindowVideo;

class CMediaEngine
{
public:
    using Completion = std::function<void(int result, CPayloadReader &answer)>;

    explicit CMediaEngine(CLibrary &library);
    ~CMediaEngine();

    void start();
    // Ends every video, download and talk without messages and stops the media thread.
    void stop();

    // Runs `work` on the media thread and returns its result.
    template <typename F>
    auto call(F &&work) -> decltype(work());

    // Any thread: runs `work` on the media thread later.
    void later(std::function<void()> work);
    // Any thread: the surface of a play window, made on first use.
    std::shared_ptr<CWindowSurface> surface(int window);

    // Link thread.
    void streamData(long device, const LinkFrame &frame);
    void talkAudio(long device, const LinkFrame &frame);
    void sessionEnded(long device);

    // ---- media thread
    CLibrary &library() { return m_library; }
    // A device request whose completion runs on the media thread.
    void request(long device, quint16 command, const QByteArray &payload, Completion done, int timeoutMs = 0);
    void post(CMessage message);
    void postPosition(Tulmo_PlayPosCallback callback, void *user, long window, long position, long time);
    void videoEnded(CWindowSurface &surface);
    // Receives the blocks of a device stream until it is unregistered.
    void registerFeed(long device, int stream, std::shared_ptr<CLiveFeed> feed);
    void unregisterFeed(long device, int stream);
    // The folder for a file of the device channel below a client folder ("capture", "download").
    QString channelFolder(const char *kind, long device, int channel, QByteArray *deviceName = nullptr);
    QByteArray deviceName(long device);

    // Windows and live video
    int createWindow(int window, void *surface, int playback);
    int startPreview(long device, int window, int channel, int stream);
    int stopPreview(long device, int channel);
    // keepFishEye: the window's fisheye view waits for its lens to come back (a reopening, a
    // reconnect); a live video lost already keeps it anyway.
    int stopPreviewByWindow(int window, bool keepFishEye = false);
    bool isWindowPlaying(int window);
    int windowChannel(int window, long *device, int *channel);
    int setRender(int first, int end, bool on);
    int displayRegion(int window, const QPoint &first, const QPoint &second, int width, int height, bool on);
    int setFluency(int level);
    int setFishEyeMode(long device, int channel, int mode);

    // Sound, colour, snapshots
    int setSound(int window, bool on);
    bool isSounding(int window);
    int setColor(int window, const tagTulmo_ColorInfo &color);
    int color(int window, tagTulmo_ColorInfo *color);
    int captureWindow(int window, const char *path);
    int captureChannel(long device, int channel);
    CChannelSnapshot *channelSnapshot(quint64 generation) const;

    // Talk
    int startTalk(long device);
    int stopTalk(long device);
    CTalkSession *talk() const { return m_talk.get(); }
    // Where the device's talk audio goes; device 0 clears it. Any thread.
    void setTalkFeed(long device, std::shared_ptr<CLiveFeed> feed);

    // Client recording
    int applyRecordPlan(const RecordPlanUnit &plan);
    bool isRecording(int window);
    int stopAllRecord();
    // Recording of a channel without a window
    int startRecordNoWindow(long device, int channel, int stream, const QString &folder, int packetMinutes);
    int recordNoWindowState(int handle, QByteArray *path);
    int stopRecordNoWindow(int handle);

    // Playback and downloads
    int queryDeviceRecord(long device, int channel, qint64 begin, qint64 end, int type);
    int startPlayback(int window, const QVector<Tulmo_RecordInfo> &records, qint64 start,
                      Tulmo_PlayPosCallback callback, void *user);
    int stopPlayback(int window);
    int stopAllPlayback();
    CPlaybackView *playback(int window) const { return m_playbacks.value(window); }
    int startDownload(bool byTime, long device, int channel, int type, const QByteArray &name, qint64 begin,
                      qint64 end);
    int stopDownload(int handle);
    CRecordDownload *download(int handle) const { return m_downloads.value(handle); }
    int convertToAvi(const QString &source, const QString &target, int flag);
    void convertNext();

    // Tours
    int startTour(int firstWindow, int group);
    int stopTour();
    bool isTouring() const;

private:
    void tick();
    // Ticks each job and deletes those that are done.
    template <typename Container, typename Tick, typename Done>
    static void tickJobs(Container &jobs, Tick tick, Done done);
    CWindowVideo *video(int window) const;
    // 1 for a known device (and online, when asked), else -2 or -3.
    int checkDevice(long device, bool online);
    // Returns the type of the fisheye lens whose stream ended (0: none).
    int endLive(CLiveView *view, bool tellDevice, bool keepFishEye);
    void postFishEyeState(long device, int channel, int lensType, bool on);
    void onStreamOpened(int window, quint64 generation, long device, int result, CPayloadReader &answer);
    void checkLive(qint64 now);
    // A stalled stream is closed and asked for again in its window, which stays as it is.
    void askStreamAgain(CLiveView *view, qint64 now);
    void updateRecording(CLiveView *view, qint64 now);
    void stopRecording(CLiveView *view);
    bool recordFolder(const CLocalRecorder::Target &target, QString *disk, QString *folder);
    void checkConversion(qint64 now);
    struct WindowlessRecording
    {
        long device = 0;
        int channel = 0;
        int stream = 0;
        QString folder;
        int packetMinutes = 0;
        int streamId = 0;
        int state = 2;                 // as Tulmo_Client_GetRecordNoWindowState answers
        std::shared_ptr<CLiveFeed> feed;
        std::shared_ptr<CLocalRecorder> recorder;
    };
    void onWindowlessOpened(int handle, long device, int result, CPayloadReader &answer);
    void checkWindowless(qint64 now);
    // Ends the stream and the file; the recording keeps `state` until it is stopped.
    void endWindowless(WindowlessRecording &recording, int state, bool tellDevice);
    void endPlayback(int window, bool byUser);
    void deviceLost(long device);

    CLibrary &m_library;
    QThread m_thread;
    std::unique_ptr<QObject> m_context;
    QTimer *m_tick = nullptr;               // media thread
    mutable QMutex m_surfaceLock;
    QHash<int, std::shared_ptr<CWindowSurface>> m_surfaces;
    mutable QMutex m_feedLock;
    QHash<QPair<long, int>, std::shared_ptr<CLiveFeed>> m_feeds;
    std::shared_ptr<CLiveFeed> m_talkFeed;  // under m_feedLock
    long m_talkDevice = 0;                  // under m_feedLock

    // Media thread only
    QHash<int, CLiveView *> m_live;
    QHash<int, CPlaybackView *> m_playbacks;
    QHash<int, CRecordDownload *> m_downloads;
    QHash<int, RecordPlanUnit> m_plans;
    QList<CChannelSnapshot *> m_snapshots;
    QHash<int, WindowlessRecording> m_windowless;
    int m_nextWindowless = 1;
    std::unique_ptr<CTalkSession> m_talk;
    std::unique_ptr<CTourRunner> m_tour;
    QHash<QPair<long, int>, int> m_fishEye;
    quint64 m_generation = 0;
    int m_nextDownload = 1;
    int m_fluency = 0;
    qint64 m_lastSchedule = 0;
    struct Conversion
    {
        QByteArray source;
        QByteArray target;
        bool removeSource;
    };
    QList<Conversion> m_conversions;
    void *m_converting = nullptr;           // the job Strevo works on
};

template <typename F>
auto CMediaEngine::call(F &&work) -> decltype(work())
{
    return tulmo::callOn(m_thread, m_context.get(), std::forward<F>(work));
}
