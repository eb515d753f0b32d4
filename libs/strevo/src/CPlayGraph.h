#pragma once
#include "AudioDecoder.h"
#include "CAVVideoCodec.h"
#include "CStreamReader.h"
#include "H264VideoRender.h"
#include "HisiH265VideoDecoder.h"
#include "IRenderGraph.h"
#include "StrevoParser.h"
#include "ffmpegH264VideoDecoder.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

class AVIConver;
class CCallback;
class SYUVData;

enum OpenMode { OPEN_FILE = 0, OPEN_STREAM_FILE_PACED = 1, OPEN_STREAM_REAL_TIME = 2 };

struct DecodeOption
{
    uint32_t port = 0;
    // Every picture and block of sound leaves through it; a picture call with null data tells that
    // a frame passed without a picture.
    DecFrameCallback callback = nullptr;
    uint32_t depth = 16;
    uint32_t openMode = OPEN_FILE;
    uint8_t decodeOnly = 0;
    void *window = nullptr;
    uint32_t timerType = 1;
    CCallback *callbacks = nullptr;          // the port's callback record (demux)
    const std::atomic<int> *fluency = nullptr; // the port's fluency value, 8 minus the level
};

// One port's pipeline: parses the bytes the player reads, routes each frame by its type, chooses
// the video decoder by encode type, gives every picture a due time for the render clock (or decodes
// at once), decodes sound and routes the PCM, and records AVI when asked.
class CPlayGraph final : public IRenderGraph
{
public:
    static constexpr int kSoundOnlyPort = 499;

    CPlayGraph();
    ~CPlayGraph() override;
    CPlayGraph(const CPlayGraph &) = delete;
    CPlayGraph &operator=(const CPlayGraph &) = delete;

    int init(const DecodeOption &option);
    int uninit();
    int start();
    // The clock runs again, routing left as it is (a seek starts it again).
    void resume();
    int stop();
    int reset(int kind);
    int pause();
    // While set, a frame that finds no room, or sound that meets the pause, is dropped instead of
    // waited with: steps are waiting to be done.
    void yieldRouting(bool on) { m_yield = on; }
    // A frame was dropped that way since the last locate: what is queued no longer runs on.
    bool takeYieldDrop() { return m_yieldDropped.exchange(false); }
    // Frames are routed: not stopped by a reset or at the picture a step back looked for.
    bool routing() const { return m_running != 0; }
    int stepGo();
    // One step more, which the clock shows once the pictures before it were shown.
    void stepLater();
    // Single steps asked for whose picture has not been shown yet.
    int stepsWanted() { return m_decodeOnly ? 0 : m_render.stepsWanted(); }
    void dropSteps()
    {
        if (!m_decodeOnly)
            m_render.dropSteps();
    }
    int changeRate(int speed);
    int getRate() const;
    int getFileRate() const { return m_streamRate; }
    void SetIfFrameUsed(int deliver) { m_deliver = deliver; }
    void SetDecAudio(int on) { m_soundOn = on; }
    void SetPlayOnlyIFram(int on) { m_onlyIFrame = on != 0; }
    bool playsOnlyIFrames() const override { return m_onlyIFrame; }
    int GetImgCount(int *count);
    // Nothing queued, waiting or being handed out: every picture so far was delivered.
    bool playedOut();
    // Pictures queued, in the clock's hand or waiting: all still to be delivered.
    int onItsWay();
    uint64_t GetCurTimeEx() const;
    uint64_t GetCurTimeStamp() const;
    const uint8_t *GetLastFrame(SYUVData *snapshot);
    int parseData(const uint8_t *data, int length);
    // The data ended (a file's end, a stream that brings nothing): the parser gives up what it
    // holds and the decoder what it holds, in order after the queued pictures.
    void endOfData();
    // A stream that stalled far longer than a network pause: the pictures the decoder holds come
    // out, and what follows decodes on from the same references. The last groups are kept; inside
    // a group larger than the kept bound the decoder is not drained and a second decoder gives out
    // what it holds, on a thread of its own. Where none can (a group too large to be kept whole,
    // after its first stall or end), the pictures stay held until data follows or a second end
    // without data between says the stream ended.
    void endOfStream();
    // After a seek: decoding starts afresh at the key frame numbered keyFrame; pictures are not
    // handed out until picture number target comes, which goes out as a located picture (kind 3,
    // its number as the last integer); later ones play on.
    // keepGroup: the pictures decoded on the way are kept, for steps back to show them at once.
    void locate(int64_t target, int64_t keyFrame, bool keepGroup = false);
    // A kept picture goes out as the located picture numbered number; false when none is kept.
    bool showFromGroup(int64_t number);
    void forgetGroup();
    bool locating() const { return m_locating; }
    // Ends a locate that found no picture numbered target: the last decoded picture is shown.
    void finishLocate();
    // A frame the render clock found due.
    int decodeVideo(DecVideoFrame *frame) override;
    bool drainVideo(const DecVideoFrame &frame) override;
    bool showPending() override;
    bool showLocated() override;
    bool locatedWaiting() const override;
    int frameInterval() const override { return m_interval; }
    // The last picture handed out again, while paused.
    void freshVideo() override;
    int StartMeidaConver(const char *path, int kind);
    int StopMeidaConver();

    // Size of the last picture handed out.
    int pictureWidth() const;
    int pictureHeight() const;
    int encodeType() const { return m_encodeType; }
    int interval() const { return m_interval; }
    H264VideoRender &render() { return m_render; }

    // Called from inside the frame callback: the player did not show the picture, which therefore
    // does not become the last picture handed out.
    static void refuseDelivery();

    // Pacing arithmetic, shared with tests.
    static int intervalFor(int speed, int frameRate);
    static int realTimeInterval(int frameRate, int framesSinceIFrame, int queued, int fluencyValue);

private:
    // One decoded I420 picture of its own size; shared by the delivery in progress, the last
    // picture handed out and the pool, so a picture is never written while a callback reads it.
    struct Picture
    {
        std::vector<uint8_t> data;
        int width = 0;
        int height = 0;
        int64_t pts = 0;
    };
    using PicturePtr = std::shared_ptr<Picture>;
    class PicturePool;
    using Pictures = std::vector<PicturePtr>;
    using UnitBytes = std::shared_ptr<const std::vector<uint8_t>>;
    class Twin;

    void handleFrame(H264_FRAME_INFO *frame);
    void processIFrame(H264_FRAME_INFO *frame);
    void processEnctypeChange(int encodeType);
    void videoStep(H264_FRAME_INFO *frame);
    void decodeAudio(H264_FRAME_INFO *frame);
    void routeFrames();
    void requestDrain(bool restore = false);
    // The decoder holds pictures, or decoded ones wait for their turn.
    bool holdsPictures();
    CAVVideoCodec *codecFor(int encodeType);
    // Under the picture lock: one access unit in, what comes out appended; -1 on a codec error.
    int decodeLocked(const uint8_t *data, uint32_t length, int encodeType, bool key, FramePiece piece, Pictures &out);
    // What the decoder gives out (one picture, or all it can); false on a codec error.
    bool receiveLocked(CAVVideoCodec &codec, Pictures &out, bool one);
    // restore: the decoder gets the kept groups again once everything held came out. Answers
    // true while a second decoder is still on its way to the pictures: ask again.
    bool drainLocked(Pictures &out, bool one, bool restore);
    // Inside a large group: the second decoder gives out what the decoder holds, which keeps its
    // references. false: the decoder is to be drained instead.
    bool handOverLocked(Pictures &out, bool &waits);
    // A stall or an end is left to a second decoder: the decoder keeps what it holds.
    bool largeGroupLocked() const;
    void startFollowerLocked();
    // The second decoder's work is dropped; it is joined outside the picture lock.
    void retireTwinLocked();
    // Cancels the second decoder and joins every one retired: one unit's decode at most.
    void joinTwins();
    std::function<void(const Twin *)> twinCallback();
    void twinDone(const Twin *twin);
    void restartNumbering();
    void keepUnit(const uint8_t *data, uint32_t length, bool key);
    // Where a stream's unit goes besides the decoder: kept, or, cut by an end, set aside.
    void routeUnitLocked(const uint8_t *data, uint32_t length, bool key, FramePiece piece);
    // The received picture is not handed out: a cut unit's that is broken or was shown before.
    bool leftOutLocked(const CAVVideoCodec &codec);
    // One unit into a decoder whose pictures are not wanted (they came out before).
    static bool follow(CAVVideoCodec &codec, const uint8_t *data, uint32_t length, int64_t number);
    // An IDR or BLA picture: nothing before it is referred to.
    static bool refreshesReferences(const uint8_t *data, uint32_t length, int encodeType);
    void dropKeptGroup();
    bool restoreLocked(CAVVideoCodec &codec);
    void decodeNow(const uint8_t *data, uint32_t length, int encodeType, bool key, FramePiece piece);
    void decodeFailed(int encodeType);
    // Pictures that came out: all go out at once when decoding at once; paced, one per due frame
    // and the rest wait. Answers the pictures shown.
    int handOut(const Pictures &pictures, uint32_t generation, bool paced);
    void deliver(const PicturePtr &picture, int kind, int last);
    // Under the picture lock, in the turn that found it: a located picture waits for the clock;
    // without one the caller hands it out after the lock.
    void placeLocatedLocked(const PicturePtr &picture, int64_t number);
    void notifyNoPicture();
    void recordFrame(H264_FRAME_INFO *frame);
    void retimeQueue();
    int queuedPictures();
    int fluencyValue() const;
    bool decodesAtOnce() const;

    std::shared_ptr<PicturePool> m_pool;
    PicturePtr m_current;     // the last picture handed out
    PicturePtr m_lastDecoded; // shown when a locate ends without its picture
    std::deque<PicturePtr> m_pending; // decoded, waiting for their due frame
    PicturePtr m_located;             // found by a seek, for the clock to show
    int64_t m_locatedNumber = 0;
    static constexpr size_t kGroupPictures = 64;
    bool m_keepGroup = false;
    std::map<int64_t, PicturePtr> m_group; // decoded by the last locate for steps back, by number
    mutable std::mutex m_pictureLock; // decoders, the pictures above and the locate counters
    std::atomic<uint32_t> m_generation{0};
    int m_decodingType = 0; // the codec whose decoder holds the stream's state
    int64_t m_sent = 0;     // access units sent since the last flush (their order numbers)
    // Streams keep the access units of their last two groups, so that a decoder drained at a
    // stall can be brought back to the same references; what it gives again is dropped.
    struct KeptUnit
    {
        UnitBytes bytes; // shared with a second decoder catching up on them
        int64_t number = 0;
        bool key = false;
    };
    // Up to kKeptBytes the decoder is drained at a stall and brought back from the kept units; a
    // group alone larger than that is kept whole up to kWholeBytes, and a stall or an end inside
    // it leaves the decoder as it is while a second decoder catches up and gives out what it holds.
    static constexpr size_t kKeptBytes = 32u << 20;
    static constexpr size_t kWholeBytes = 64u << 20;
    bool m_keepUnits = false;
    std::deque<KeptUnit> m_kept;
    size_t m_keptBytes = 0;
    // The kept units reach back to the key frame of every unit sent since: a group larger than
    // kWholeBytes is not kept whole, and a second decoder that follows it is then the only other
    // state left, for its first stall or end.
    bool m_keptWhole = true;
    // Catching up on the kept units for a stall or an end, or following a group too large to be
    // kept; on a thread of its own, never waited for by the decode thread.
    std::unique_ptr<Twin> m_twin;
    bool m_twinFollows = false;
    int64_t m_twinAsked = -1;      // units sent when it was asked for the pictures
    std::set<int64_t> m_asked;     // the units whose pictures it was asked for
    std::vector<std::unique_ptr<Twin>> m_retired;
    static constexpr int64_t kHeldReach = 64;
    std::set<int64_t> m_held;      // units sent whose pictures the decoder has not given out
    std::set<int64_t> m_givenEarly; // of those, the ones a second decoder gave out instead
    int64_t m_heldAt = -1;         // units sent when an end left the decoder's pictures held
    // Inside a large group, the unit an end cut, numbered m_cutAt: for the second decoder only.
    UnitBytes m_cutBytes;
    int64_t m_cutAt = -1;
    // Drained at a stall or an end: the kept units go in again before the next unit, if one comes.
    bool m_restoreDue = false;
    int64_t m_replayBelow = 0; // pictures of units numbered below it came out before
    // A unit cut by an end (numbered m_cutNumber) is decoded only for the drain right after it;
    // m_cutShown: its picture was shown as far as it came, so the whole unit's (m_shownBefore) is not.
    int64_t m_cutNumber = -1;
    int64_t m_shownBefore = -1;
    bool m_cutShown = false;
    std::atomic<bool> m_locating{false};
    int64_t m_locateTarget = 0;
    int64_t m_locateKey = 0;
    int64_t m_leading = 0;  // pictures after the key frame shown before it (H.265 open groups)
    bool m_leadingRun = false;
    bool m_locateKeySeen = false;
    bool m_keyOut = false;
    int64_t m_outNumber = 0;
    std::vector<uint8_t> m_reassembly;
    uint8_t m_pcm[AudioDecoder::kOutputSize] = {};
    int m_headerWidth = 352;
    int m_headerHeight = 288;
    std::atomic<int> m_encodeType{2};
    H264_FRAME_INFO *m_currentFrame = nullptr;
    FramePiece m_piece = FramePiece::Whole; // of the current frame
    bool m_cutRouted = false; // since the last end: it needs the drain, whatever the decoder holds
    H264VideoRender m_render;
    IDecode *m_active = nullptr;
    std::unique_ptr<ffmpegH264VideoDecoder> m_h264;
    std::unique_ptr<HisiH265VideoDecoder> m_h265;
    AudioDecoder m_audio;
    std::unique_ptr<AVIConver> m_recorder;
    std::mutex m_recordLock; // the caller starts and stops recording while the read thread records
    std::atomic<int> m_recordKind{0};
    CStreamReader m_reader;
    DecFrameCallback m_callback = nullptr;
    CCallback *m_callbacks = nullptr;
    const std::atomic<int> *m_fluency = nullptr;
    int m_port = 0;
    std::atomic<int> m_streamRate{25};
    std::atomic<int> m_speed{25};
    int m_openMode = OPEN_FILE;
    bool m_decodeOnly = false;
    std::atomic<int> m_paused{0};
    std::atomic<int> m_stepping{0};
    std::atomic<int> m_deliver{1};
    std::atomic<int> m_running{0};
    std::atomic<bool> m_yield{false};
    std::atomic<bool> m_yieldDropped{false};
    std::atomic<int> m_keySinceReset{0};
    std::atomic<int> m_keyEver{0};
    std::atomic<int> m_soundOn{0};
    std::atomic<uint64_t> m_firstITime{0};
    std::atomic<uint64_t> m_lastITime{0};
    std::atomic<uint32_t> m_framesSinceI{0};
    int m_pcmCongestion = 0;
    uint64_t m_nextDue = 0;
    std::atomic<int> m_interval{40};
    uint64_t m_baseStreamTime = 0;
    uint64_t m_baseDue = 0;
    bool m_resync = true;
    std::atomic<bool> m_retime{true};
    std::atomic<bool> m_onlyIFrame{false};
};
