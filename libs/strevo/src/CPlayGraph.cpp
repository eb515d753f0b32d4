#include "CPlayGraph.h"

#include "AVIConver.h"
#include "CCallback.h"
#include "OSTime.h"
#include "PortThread.h"
#include "SYUVData.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>

namespace {

// Fluency table: pictures left out of a real-time group, by fluency value 1..7.
constexpr int kFluency[] = {0, 1, 3, 5, 7, 9, 12};
constexpr int kNormalSpeed = 25;

thread_local bool t_refused = false;

bool validRate(int rate)
{
    return rate >= 1 && rate <= 100;
}

// An H.265 access unit whose picture is a leading one (RADL or RASL): shown before its key frame.
bool hevcLeadingPicture(const uint8_t *data, uint32_t length)
{
    for (uint32_t i = 0; i + 3 < length; ++i) {
        if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1)
            continue;
        const int type = (data[i + 3] >> 1) & 0x3F;
        if (type < 32)
            return type >= 6 && type <= 9;
        i += 2;
    }
    return false;
}

} // namespace

// Picture buffers come back here when the last holder lets go; the pool outlives the graph
// while any picture is held.
class CPlayGraph::PicturePool : public std::enable_shared_from_this<CPlayGraph::PicturePool>
{
public:
    PicturePtr take(int width, int height)
    {
        const size_t size = static_cast<size_t>(width) * height * 3 / 2;
        Picture *picture = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (!m_spare.empty()) {
                picture = m_spare.back().release();
                m_spare.pop_back();
            }
        }
        if (!picture)
            picture = new Picture;
        picture->data.resize(size);
        picture->width = width;
        picture->height = height;
        std::weak_ptr<PicturePool> home = weak_from_this();
        return PicturePtr(picture, [home](Picture *p) {
            if (auto pool = home.lock())
                pool->giveBack(p);
            else
                delete p;
        });
    }

private:
    static constexpr size_t kKept = 4;
    void giveBack(Picture *picture)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_spare.size() < kKept)
            m_spare.emplace_back(picture);
        else
            delete picture;
    }

    std::mutex m_lock;
    std::vector<std::unique_ptr<Picture>> m_spare;
};

// A second decoder of the stream on a thread of its own: it decodes the units given to it, and
// once asked, drains and keeps the pictures of the units wanted for the graph to hand out. A
// cancel is seen between two units, so that whoever joins it waits one unit's decode at most.
class CPlayGraph::Twin
{
public:
    enum State { Following, Draining, Done, Failed };

    Twin(long port, std::unique_ptr<CAVVideoCodec> codec, std::shared_ptr<PicturePool> pool,
         std::function<void(const Twin *)> done)
        : m_port(port)
        , m_codec(std::move(codec))
        , m_pool(std::move(pool))
        , m_done(std::move(done))
        , m_thread([this] { run(); })
    {
    }
    ~Twin()
    {
        cancel();
        m_thread.join();
    }
    Twin(const Twin &) = delete;
    Twin &operator=(const Twin &) = delete;

    // false when more than twice the whole-group bound waits undecoded: it cannot keep up.
    bool feed(UnitBytes bytes, int64_t number)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_queuedBytes += bytes->size();
        m_units.push_back({std::move(bytes), number});
        m_wake.notify_one();
        return m_queuedBytes <= 2 * kWholeBytes;
    }
    // cut: the unit an end cut, whose picture is left out when the decoder finds it broken.
    void drain(std::set<int64_t> wanted, int64_t cut)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_wanted = std::move(wanted);
        m_cut = cut;
        m_state = Draining;
        m_wake.notify_one();
    }
    void cancel()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_cancel = true;
        m_wake.notify_one();
    }
    State state()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_state;
    }
    bool finished() const { return m_finished; }
    Pictures take()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return std::move(m_pictures);
    }

private:
    void run()
    {
        // The pictures may go out from here: a stop or close from their callback is refused at
        // once, as on the port's other threads, instead of waiting for this one.
        const strevo::WorkerThreadScope worker(m_port);
        bool ok = true;
        bool drained = false;
        Pictures kept;
        std::set<int64_t> wanted;
        int64_t cut = -1;
        while (ok && !drained) {
            std::pair<UnitBytes, int64_t> unit;
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_wake.wait(lock, [this] { return m_cancel || !m_units.empty() || m_state == Draining; });
                if (m_cancel)
                    break;
                if (m_state == Draining && wanted.empty()) {
                    wanted = m_wanted;
                    cut = m_cut;
                }
                if (!m_units.empty()) {
                    unit = std::move(m_units.front());
                    m_units.pop_front();
                    m_queuedBytes -= unit.first->size();
                }
            }
            if (unit.first)
                ok = m_codec->send(unit.first->data(), static_cast<uint32_t>(unit.first->size()), unit.second)
                     != CAVVideoCodec::Error;
            else
                drained = m_codec->send(nullptr, 0, 0) != CAVVideoCodec::Error;
            CAVVideoCodec::Result r = CAVVideoCodec::NoPicture;
            while (ok && (r = m_codec->receive()) == CAVVideoCodec::Picture) {
                if (!wanted.count(m_codec->framePts()) || (m_codec->framePts() == cut && m_codec->damaged()))
                    continue;
                PicturePtr picture = m_pool->take(m_codec->pictureWidth(), m_codec->pictureHeight());
                ok = m_codec->copyFrame(picture->data.data());
                picture->pts = m_codec->framePts();
                kept.push_back(std::move(picture));
            }
            ok = ok && r != CAVVideoCodec::Error;
        }
        bool tell = false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (!m_cancel && (drained || !ok)) {
                m_state = ok ? Done : Failed;
                m_pictures = std::move(kept);
                tell = true;
            }
        }
        if (tell && m_done)
            m_done(this);
        m_finished = true;
    }

    long m_port;
    std::unique_ptr<CAVVideoCodec> m_codec;
    std::shared_ptr<PicturePool> m_pool;
    std::function<void(const Twin *)> m_done;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::pair<UnitBytes, int64_t>> m_units;
    size_t m_queuedBytes = 0;
    std::set<int64_t> m_wanted;
    int64_t m_cut = -1;
    State m_state = Following;
    bool m_cancel = false;
    Pictures m_pictures;
    std::atomic<bool> m_finished{false};
    std::thread m_thread; // last: it starts once the rest is made
};

CPlayGraph::CPlayGraph()
    : m_pool(std::make_shared<PicturePool>())
    , m_render(this)
    , m_h264(std::make_unique<ffmpegH264VideoDecoder>())
    , m_h265(std::make_unique<HisiH265VideoDecoder>())
{
    m_reader.create(0);
}

CPlayGraph::~CPlayGraph()
{
    joinTwins();
    StopMeidaConver();
    m_render.stopRender();
}

int CPlayGraph::intervalFor(int speed, int frameRate)
{
    const int n = speed * frameRate;
    const int k = n >= kNormalSpeed ? n / kNormalSpeed : 1;
    return 1000 / k;
}

int CPlayGraph::realTimeInterval(int frameRate, int framesSinceIFrame, int queued, int fluencyValue)
{
    const int f = std::max(1, frameRate);
    const int g = std::max(2, (framesSinceIFrame + 1) / f);
    const int index = fluencyValue >= 1 && fluencyValue <= 7 ? fluencyValue - 1 : 2;
    const int d = f >= 16 ? kFluency[index] : 0;
    int m = queued + g * f - d;
    if (m <= 0)
        m = 1;
    return g * 1000 / m;
}

int CPlayGraph::fluencyValue() const
{
    return m_fluency ? m_fluency->load() : 4;
}

int CPlayGraph::init(const DecodeOption &option)
{
    m_streamRate = 25;
    m_speed = kNormalSpeed;
    m_interval = intervalFor(m_speed, m_streamRate);
    m_framesSinceI = 0;
    m_firstITime = 0;
    m_lastITime = 0;
    m_pcmCongestion = 0;
    m_paused = 0;
    m_stepping = 0;
    m_keySinceReset = 0;
    m_keyEver = 0;
    m_soundOn = 0;
    m_deliver = 1;
    m_running = 1;
    m_callback = option.callback;
    m_callbacks = option.callbacks;
    m_fluency = option.fluency;
    m_port = static_cast<int>(option.port);
    m_openMode = static_cast<int>(option.openMode);
    m_decodeOnly = option.decodeOnly != 0;
    if (!m_decodeOnly)
        m_render.init(m_port, static_cast<int>(option.depth), m_callback);
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        if (m_h264 && m_h264->init() != 0)
            m_h264.reset();
        if (m_h265 && m_h265->init() != 0)
            m_h265.reset();
        m_active = m_h264.get();
        m_decodingType = 0;
        m_keepUnits = option.openMode != OPEN_FILE;
        restartNumbering();
        m_current.reset();
        m_lastDecoded.reset();
        m_pending.clear();
        m_group.clear();
    }
    m_encodeType = 2;
    m_locating = false;
    m_reader.create(0);
    return 0;
}

int CPlayGraph::uninit()
{
    joinTwins();
    std::lock_guard<std::mutex> lock(m_pictureLock);
    if (m_h264)
        m_h264->clean();
    if (m_h265)
        m_h265->clean();
    m_decodingType = 0;
    return 0;
}

int CPlayGraph::start()
{
    forgetGroup();
    resume();
    m_running = 1;
    return 0;
}

void CPlayGraph::resume()
{
    if (!m_decodeOnly)
        m_render.startRender();
    m_paused = 0;
    m_retime = true;
}

int CPlayGraph::stop()
{
    if (!m_decodeOnly)
        m_render.pictureQueue().clean();
    m_running = 0;
    StopMeidaConver();
    if (!m_decodeOnly)
        m_render.stopRender();
    m_paused = 0;
    m_stepping = 0;
    m_onlyIFrame = false;
    forgetGroup();
    joinTwins();
    return 0;
}

int CPlayGraph::reset(int kind)
{
    // Frames queued or being decoded before a reset belong to the old position.
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        if (kind != 1)
            ++m_generation;
        m_pending.clear();
        m_located.reset();
    }
    if (kind != 1 && !m_decodeOnly)
        m_render.dropSteps();
    switch (kind) {
    case 0:
    case 3:
        if (!m_decodeOnly) {
            m_render.pictureQueue().clean();
            m_render.pcmQueue().reset();
        }
        {
            std::lock_guard<std::mutex> lock(m_pictureLock);
            if (CAVVideoCodec *codec = codecFor(m_decodingType))
                codec->flush();
            restartNumbering();
        }
        joinTwins();
        m_running = 1;
        m_keySinceReset = 0;
        m_reader.Reset(0, 0);
        if (kind == 3)
            m_retime = true;
        break;
    case 1:
        if (!m_decodeOnly)
            m_render.pictureQueue().clean();
        break;
    case 2:
        if (!m_decodeOnly)
            m_render.pictureQueue().clean();
        m_running = 0;
        break;
    default:
        break;
    }
    return 0;
}

int CPlayGraph::pause()
{
    if (!m_decodeOnly)
        m_render.SetPause(1);
    m_paused = 1;
    return 0;
}

int CPlayGraph::stepGo()
{
    if (m_decodeOnly)
        return -1;
    m_render.SetPause(1);
    m_paused = 1;
    m_stepping = 1;
    m_render.render(1);
    return 0;
}

void CPlayGraph::stepLater()
{
    if (m_decodeOnly)
        return;
    m_paused = 1;
    m_stepping = 1;
    m_render.askStep();
}

int CPlayGraph::changeRate(int speed)
{
    m_speed = speed;
    m_interval = intervalFor(speed, m_streamRate);
    m_retime = true;
    return 0;
}

int CPlayGraph::getRate() const
{
    return m_speed * m_streamRate / kNormalSpeed;
}

bool CPlayGraph::playedOut()
{
    return onItsWay() == 0;
}

int CPlayGraph::onItsWay()
{
    if (m_decodeOnly)
        return 0;
    // Read in the order pictures move: the queue, the clock's hand (marked before a frame leaves
    // the queue), then those waiting; one that moves on meanwhile is still counted.
    const int queued = m_render.pictureQueue().getCount();
    const int inHand = m_render.inHand();
    std::lock_guard<std::mutex> lock(m_pictureLock);
    return queued + inHand + static_cast<int>(m_pending.size()) + (m_located ? 1 : 0);
}

int CPlayGraph::queuedPictures()
{
    return m_decodeOnly ? 0 : m_render.pictureQueue().getCount();
}

int CPlayGraph::GetImgCount(int *count)
{
    if (m_decodeOnly) {
        if (count)
            *count = 0;
        return -1;
    }
    // Decoded pictures still waiting for their turn count as queued; the queue is read first, as
    // pictures leave it for the waiting ones.
    const int queued = m_render.pictureQueue().getCount();
    size_t waiting = 0;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        waiting = m_pending.size() + (m_located ? 1 : 0);
    }
    if (count)
        *count = queued + static_cast<int>(waiting);
    return 0;
}

int CPlayGraph::pictureWidth() const
{
    std::lock_guard<std::mutex> lock(m_pictureLock);
    return m_current ? m_current->width : 0;
}

int CPlayGraph::pictureHeight() const
{
    std::lock_guard<std::mutex> lock(m_pictureLock);
    return m_current ? m_current->height : 0;
}

uint64_t CPlayGraph::GetCurTimeEx() const
{
    if (m_firstITime == 0)
        return 0;
    const uint64_t rate = static_cast<uint64_t>(std::max(1, m_streamRate.load()));
    return (m_lastITime - m_firstITime) * 1000 + (1000 / rate) * m_framesSinceI;
}

uint64_t CPlayGraph::GetCurTimeStamp() const
{
    return m_lastITime + m_framesSinceI / static_cast<uint64_t>(std::max(1, m_streamRate.load()));
}

const uint8_t *CPlayGraph::GetLastFrame(SYUVData *snapshot)
{
    std::lock_guard<std::mutex> lock(m_pictureLock);
    if (!snapshot || !m_current || m_current->width <= 0 || m_current->height <= 0)
        return nullptr;
    snapshot->InitData(m_current->data.data(), m_current->width, m_current->height);
    return snapshot->data();
}

void CPlayGraph::retimeQueue()
{
    if (!m_decodeOnly)
        m_render.pictureQueue().flushTime(m_interval);
    m_resync = true;
}

int CPlayGraph::parseData(const uint8_t *data, int length)
{
    if (m_reader.ParseData(data, length) != 0)
        return -1;
    routeFrames();
    return 0;
}

void CPlayGraph::routeFrames()
{
    while (m_running) {
        H264_FRAME_INFO *frame = m_reader.GetNextFrame();
        if (!frame)
            break;
        m_currentFrame = frame;
        m_piece = m_reader.lastPiece();
        handleFrame(frame);
    }
}

bool CPlayGraph::holdsPictures()
{
    std::lock_guard<std::mutex> lock(m_pictureLock);
    const CAVVideoCodec *codec = codecFor(m_decodingType);
    // Units below m_replayBelow gave their pictures before: what the decoder holds of them only
    // comes again.
    return (codec && codec->held() > 0 && m_sent > m_replayBelow) || !m_pending.empty();
}

void CPlayGraph::endOfData()
{
    m_reader.Flush();
    routeFrames();
    const bool cut = std::exchange(m_cutRouted, false);
    if (!cut && !holdsPictures() && !m_locating)
        return;
    // A stream may go on after its end: the decoder is brought back to its references, as after a
    // stall. A file's decoder starts afresh: what follows a seek begins at a key frame.
    requestDrain(m_keepUnits);
    if (!m_keepUnits)
        m_keySinceReset = 0;
}

void CPlayGraph::endOfStream()
{
    // A picture still arriving stays in the parser; one that is complete comes out.
    if (!m_reader.holdsPartialFrame()) {
        m_reader.Flush();
        routeFrames();
    }
    // Without a second decoder or kept units that reach back to the key frame (a second stall
    // inside a group too large to be kept), the decoder is drained all the same: the stream has
    // most likely ended, and what follows then plays from its next key frame.
    const bool cut = std::exchange(m_cutRouted, false);
    if (cut || holdsPictures())
        requestDrain(true);
}

bool CPlayGraph::decodesAtOnce() const
{
    return m_decodeOnly || m_locating || !m_deliver || fluencyValue() == 1;
}

void CPlayGraph::handleFrame(H264_FRAME_INFO *frame)
{
    if (frame->frameType == STREVO_FRAME_INFO)
        return;
    if (frame->payloadLength == 0) {
        m_keySinceReset = 0;
        return;
    }
    if (frame->frameType == STREVO_FRAME_AUDIO) {
        decodeAudio(frame);
    } else if (frame->frameType == STREVO_FRAME_VIDEO) {
        // A file's decoder took the unit its end cut as it was: what follows starts at the next.
        if (m_piece == FramePiece::WholeGivenBefore && !m_keepUnits)
            return;
        if (frame->subType == 0) {
            processIFrame(frame);
            videoStep(frame);
        } else {
            if (m_keyEver && m_piece != FramePiece::WholeGivenBefore)
                ++m_framesSinceI;
            if (!m_onlyIFrame)
                videoStep(frame);
        }
    }
    if (m_keySinceReset && m_recordKind == 2)
        recordFrame(frame);
}

void CPlayGraph::processIFrame(H264_FRAME_INFO *frame)
{
    const uint64_t t = frame->timeStamp > 0 ? static_cast<uint64_t>(frame->timeStamp) : 0;
    if (m_firstITime == 0 && t != 0)
        m_firstITime = t;
    if (t != 0 && m_lastITime != 0) {
        const uint64_t rate = static_cast<uint64_t>(std::max(1, m_streamRate.load()));
        if (t < m_lastITime || t > m_lastITime + m_framesSinceI / rate + 5)
            retimeQueue();
    }
    if (t != 0)
        m_lastITime = t;
    const bool hadKey = m_keyEver != 0;
    m_keySinceReset = 1;
    m_keyEver = 1;
    if (static_cast<int>(frame->frameRate) != m_streamRate) {
        const int rate = static_cast<int>(frame->frameRate);
        m_streamRate = validRate(rate) ? rate : 25;
        m_interval = intervalFor(m_speed, m_streamRate);
    }
    const bool sized = frame->width >= 1 && frame->width <= 4096 && frame->height >= 1 && frame->height <= 3000;
    const bool resized = sized && (int(frame->width) != m_headerWidth || int(frame->height) != m_headerHeight);
    const int oldType = m_encodeType;
    if (static_cast<int>(frame->encodeType) != m_encodeType)
        processEnctypeChange(static_cast<int>(frame->encodeType));
    // Before another codec or picture size, the pictures the decoder holds come out.
    if (hadKey && (resized || m_encodeType != oldType))
        requestDrain();
    if (sized) {
        m_headerWidth = static_cast<int>(frame->width);
        m_headerHeight = static_cast<int>(frame->height);
    }
    const int queued = queuedPictures();
    const uint64_t now = get_time();
    if (m_openMode == OPEN_STREAM_REAL_TIME) {
        m_nextDue = now + static_cast<uint64_t>(queued) * m_interval;
        m_interval = realTimeInterval(m_streamRate, static_cast<int>(m_framesSinceI), queued, fluencyValue());
    } else if (t == 0) {
        // No usable time stamp: the group follows the frames before it at the frame rate.
        if (m_resync) {
            m_resync = false;
            m_nextDue = now + static_cast<uint64_t>(queued) * m_interval;
        }
    } else {
        if (m_resync || m_baseStreamTime == 0) {
            m_resync = false;
            m_baseDue = now + static_cast<uint64_t>(queued) * m_interval;
            m_baseStreamTime = t;
        }
        const int64_t elapsed = static_cast<int64_t>(t) - static_cast<int64_t>(m_baseStreamTime);
        m_nextDue = m_baseDue + elapsed * 25000 / std::max(1, m_speed.load());
    }
    m_framesSinceI = 0;
}

void CPlayGraph::processEnctypeChange(int encodeType)
{
    IDecode *selected = nullptr;
    switch (encodeType) {
    case 2:
        selected = m_h264.get();
        break;
    case 5:
        selected = m_h265.get();
        break;
    case 3:
        break;
    default:
        return; // another codec keeps the active decoder
    }
    // Queued frames keep their own codec: they are decoded by it and nothing is dropped.
    m_encodeType = encodeType;
    m_active = selected;
}

void CPlayGraph::notifyNoPicture()
{
    if (m_callback)
        m_callback(m_port, nullptr, 0, 1, 0, 0, 0);
}

void CPlayGraph::videoStep(H264_FRAME_INFO *frame)
{
    if (!m_keySinceReset) {
        if (m_keyEver)
            notifyNoPicture();
        return;
    }
    if (m_callbacks && m_callbacks->GetCBStatus(CB_DEMUX))
        m_callbacks->ProcessDemux(frame);
    if (!m_active || m_encodeType == 3)
        return;
    const auto length = static_cast<uint32_t>(frame->payloadLength);
    if (m_locating && m_encodeType == 5) {
        // Pictures right after an open group's key frame are shown before it; those of the key
        // frame that decoding starts at tell the number of that key frame's picture.
        const bool leading = hevcLeadingPicture(frame->payload, length);
        std::lock_guard<std::mutex> lock(m_pictureLock);
        if (frame->subType == 0) {
            m_leadingRun = !m_locateKeySeen;
            m_locateKeySeen = true;
        } else if (m_leadingRun && leading) {
            ++m_leading;
        } else {
            m_leadingRun = false;
        }
    }
    const FramePiece piece = m_keepUnits ? m_piece : FramePiece::Whole;
    if (piece == FramePiece::AsFarAsItCame)
        m_cutRouted = true;
    if (decodesAtOnce()) {
        decodeNow(frame->payload, length, m_encodeType, frame->subType == 0, piece);
        return;
    }
    uint64_t due = m_nextDue;
    if (m_retime.exchange(false)) {
        retimeQueue();
        due = get_time() + static_cast<uint64_t>(m_interval) * queuedPictures();
    }
    const int key = frame->subType == 0;
    while (!m_render.pictureQueue().write(frame->payload, length, key, m_headerWidth, m_headerHeight, due,
                                          m_encodeType, m_generation, piece)) {
        if (!m_running)
            return;
        if (m_yield) {
            m_yieldDropped = true;
            return;
        }
        sleep_ms(40);
    }
    m_nextDue = due + m_interval;
}

void CPlayGraph::requestDrain(bool restore)
{
    if (decodesAtOnce()) {
        Pictures out;
        const uint32_t generation = m_generation;
        bool parked = false;
        bool waits = false;
        {
            std::lock_guard<std::mutex> lock(m_pictureLock);
            waits = drainLocked(out, false, restore);
        }
        handOut(out, generation, false);
        {
            std::lock_guard<std::mutex> lock(m_pictureLock);
            parked = !m_pending.empty();
        }
        // Pictures that came out behind a sought one have no frame of their own left to be due
        // with: the clock hands them out one per interval, and asks again for those a second
        // decoder is still bringing (without a clock, that decoder hands them out itself).
        if (m_decodeOnly || (!parked && !waits))
            return;
    }
    // In order with the queued pictures, one picture per interval.
    uint64_t due = m_nextDue;
    if (m_retime.exchange(false)) {
        retimeQueue();
        due = get_time() + static_cast<uint64_t>(m_interval) * queuedPictures();
    }
    m_render.pictureQueue().writeDrain(due, m_generation, restore);
    m_nextDue = due + m_interval;
}

CAVVideoCodec *CPlayGraph::codecFor(int encodeType)
{
    if (encodeType == 2 && m_h264)
        return &m_h264->codec();
    if (encodeType == 5 && m_h265)
        return &m_h265->codec();
    return nullptr;
}

bool CPlayGraph::receiveLocked(CAVVideoCodec &codec, Pictures &out, bool one)
{
    for (;;) {
        const CAVVideoCodec::Result r = codec.receive();
        if (r == CAVVideoCodec::NoPicture)
            return true;
        if (r == CAVVideoCodec::Error)
            return false;
        if (!m_held.empty())
            m_held.erase(codec.framePts());
        if (codec.framePts() < m_replayBelow || (!m_givenEarly.empty() && m_givenEarly.erase(codec.framePts())) ||
            leftOutLocked(codec))
            continue; // came out before the stall
        PicturePtr picture = m_pool->take(codec.pictureWidth(), codec.pictureHeight());
        if (!codec.copyFrame(picture->data.data()))
            return false;
        picture->pts = codec.framePts();
        m_lastDecoded = picture;
        out.push_back(std::move(picture));
        if (one)
            return true;
    }
}

bool CPlayGraph::drainLocked(Pictures &out, bool one, bool restore)
{
    bool waits = false;
    if (restore && m_keepUnits && handOverLocked(out, waits))
        return waits;
    CAVVideoCodec *codec = codecFor(m_decodingType);
    if (!codec || !codec->isOpen())
        return false;
    codec->send(nullptr, 0, 0);
    if (!receiveLocked(*codec, out, one)) {
        codec->flush();
        restartNumbering();
        if (restore)
            m_keySinceReset = 0;
        return false;
    }
    if (codec->draining())
        return false;
    // Everything held came out and the decoder takes a new stream; one that goes on after a
    // stall or an end is decoded on from the same references, brought back once data follows.
    m_held.clear();
    m_givenEarly.clear();
    if (restore)
        m_restoreDue = true;
    else
        restartNumbering();
    return false;
}

bool CPlayGraph::largeGroupLocked() const
{
    return m_twin || !m_keptWhole || m_keptBytes > kKeptBytes;
}

bool CPlayGraph::handOverLocked(Pictures &out, bool &waits)
{
    // Small groups are brought back from the kept units at no cost while data flows.
    if (!largeGroupLocked())
        return false;
    if (m_twin && m_twin->state() != Twin::Following && (m_twinAsked != m_sent || m_cutBytes)) {
        retireTwinLocked(); // data came: the decoder gives what it holds itself
        if (!m_cutBytes)
            return true;
    }
    if (m_twin && m_twin->state() != Twin::Following) {
        const Twin::State state = m_twin->state();
        if (state == Twin::Draining) {
            waits = true;
            return true;
        }
        Pictures given = m_twin->take();
        retireTwinLocked();
        if (state == Twin::Failed)
            return false;
        for (PicturePtr &picture : given) {
            m_givenEarly.insert(picture->pts);
            m_asked.erase(picture->pts);
            m_lastDecoded = picture;
            out.push_back(std::move(picture));
        }
        // Units it gave no picture for give none in the decoder either.
        for (const int64_t number : m_asked)
            m_held.erase(number);
        m_asked.clear();
        return true;
    }
    std::set<int64_t> wanted;
    std::set_difference(m_held.begin(), m_held.end(), m_givenEarly.begin(), m_givenEarly.end(),
                        std::inserter(wanted, wanted.end()));
    // A unit the end cut goes to the second decoder only, which gives its picture as far as it
    // came; its rest then decodes whole in the decoder.
    const UnitBytes cut = std::move(m_cutBytes);
    m_cutBytes.reset();
    if (cut)
        wanted.insert(m_cutAt);
    if (wanted.empty())
        return true;
    if (!m_twin && m_keptWhole && !m_kept.empty()) {
        CAVVideoCodec *codec = codecFor(m_decodingType);
        if (!codec)
            return false;
        m_twin = std::make_unique<Twin>(m_port, codec->twin(), m_pool, twinCallback());
        m_twinFollows = false;
        for (const KeptUnit &unit : m_kept)
            m_twin->feed(unit.bytes, unit.number);
    }
    if (!m_twin) {
        // Nothing else holds the references: what the decoder holds stays held until data follows
        // it, or a second end without data between tells that the stream has ended.
        if (m_heldAt == m_sent)
            return false;
        m_heldAt = m_sent;
        return true;
    }
    if (cut)
        m_twin->feed(cut, m_cutAt);
    m_asked = wanted;
    m_twin->drain(std::move(wanted), cut ? m_cutAt : -1);
    m_twinAsked = m_sent;
    waits = true;
    return true;
}

void CPlayGraph::startFollowerLocked()
{
    CAVVideoCodec *codec = codecFor(m_decodingType);
    if (!codec)
        return;
    m_twin = std::make_unique<Twin>(m_port, codec->twin(), m_pool, twinCallback());
    m_twinFollows = true;
    for (const KeptUnit &unit : m_kept)
        m_twin->feed(unit.bytes, unit.number);
}

void CPlayGraph::retireTwinLocked()
{
    if (!m_twin)
        return;
    m_twin->cancel();
    m_retired.push_back(std::move(m_twin));
    m_twinFollows = false;
    m_twinAsked = -1;
    m_asked.clear();
}

void CPlayGraph::joinTwins()
{
    std::vector<std::unique_ptr<Twin>> joined;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        retireTwinLocked();
        joined.swap(m_retired);
    }
}

std::function<void(const CPlayGraph::Twin *)> CPlayGraph::twinCallback()
{
    // With a clock the drain's frame asks for the pictures; without one they go out from the
    // second decoder's thread.
    if (!m_decodeOnly)
        return nullptr;
    return [this](const Twin *twin) { twinDone(twin); };
}

void CPlayGraph::twinDone(const Twin *twin)
{
    Pictures out;
    const uint32_t generation = m_generation;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        if (m_twin.get() != twin)
            return;
        drainLocked(out, false, true);
        // Queued in the same turn: pictures that data decoded meanwhile come after them.
        if (!m_locating && generation == m_generation) {
            m_pending.insert(m_pending.end(), out.begin(), out.end());
            out.clear();
        }
    }
    handOut(out, generation, false);
}

bool CPlayGraph::refreshesReferences(const uint8_t *data, uint32_t length, int encodeType)
{
    for (uint32_t i = 0; i + 3 < length; ++i) {
        if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1)
            continue;
        if (encodeType == 5) {
            const int type = (data[i + 3] >> 1) & 0x3F;
            if (type < 32)
                return type >= 16 && type <= 20; // BLA and IDR pictures
        } else {
            const int type = data[i + 3] & 0x1F;
            if (type >= 1 && type <= 5)
                return type == 5;
        }
        i += 2;
    }
    return false;
}

int CPlayGraph::decodeLocked(const uint8_t *data, uint32_t length, int encodeType, bool key, FramePiece piece,
                             Pictures &out)
{
    CAVVideoCodec *codec = codecFor(encodeType);
    if (!codec)
        return 0;
    if (encodeType != m_decodingType) {
        // Another codec: what the last one holds comes out first.
        drainLocked(out, false, false);
        m_decodingType = encodeType;
        restartNumbering();
    }
    if (m_restoreDue) {
        m_restoreDue = false;
        // After a drain the kept units bring the references back, unless this picture needs none.
        if (!refreshesReferences(data, length, encodeType) && !restoreLocked(*codec)) {
            codec->flush();
            restartNumbering();
            if (!key)
                return -1; // what follows plays from the next key frame
        }
    }
    if (m_keepUnits) {
        // Inside a large group an end leaves the decoder as it is: a unit the end cut would stay
        // among its references, so only the second decoder takes it.
        if (piece == FramePiece::AsFarAsItCame && largeGroupLocked()) {
            m_cutBytes = std::make_shared<const std::vector<uint8_t>>(data, data + length);
            m_cutAt = m_sent;
            return 0;
        }
        // A finished thread joins at once.
        if (!m_retired.empty())
            m_retired.erase(std::remove_if(m_retired.begin(), m_retired.end(),
                                           [](const std::unique_ptr<Twin> &twin) { return twin->finished(); }),
                            m_retired.end());
        if (m_twin && !m_twinFollows)
            retireTwinLocked(); // data came before the pictures: the decoder gives them itself
        else if (m_twin && m_twin->state() != Twin::Following)
            retireTwinLocked(); // drained for its first stall, or about to be
        routeUnitLocked(data, length, key, piece);
        m_held.insert(m_sent);
        // A unit whose picture did not come in that many never gives one.
        while (*m_held.begin() < m_sent - kHeldReach)
            m_held.erase(m_held.begin());
    }
    const size_t before = out.size();
    if (codec->send(data, length, m_sent++) == CAVVideoCodec::Error || !receiveLocked(*codec, out, false))
        return -1;
    return out.size() > before ? 1 : 0;
}

void CPlayGraph::restartNumbering()
{
    m_sent = 0;
    m_replayBelow = 0;
    m_kept.clear();
    m_keptBytes = 0;
    m_keptWhole = true;
    retireTwinLocked();
    m_held.clear();
    m_givenEarly.clear();
    m_heldAt = -1;
    m_restoreDue = false;
    m_cutNumber = -1;
    m_shownBefore = -1;
    m_cutShown = false;
    m_cutBytes.reset();
}

bool CPlayGraph::follow(CAVVideoCodec &codec, const uint8_t *data, uint32_t length, int64_t number)
{
    if (codec.send(data, length, number) == CAVVideoCodec::Error)
        return false;
    CAVVideoCodec::Result r;
    while ((r = codec.receive()) == CAVVideoCodec::Picture) {
    }
    return r != CAVVideoCodec::Error;
}

void CPlayGraph::keepUnit(const uint8_t *data, uint32_t length, bool key)
{
    const auto keysKept = [this] {
        return std::count_if(m_kept.begin(), m_kept.end(), [](const KeptUnit &unit) { return unit.key; });
    };
    UnitBytes bytes;
    if (m_twin && m_twinFollows) {
        // Once the kept units reach back to the group before a key frame again, they take over.
        if (key && keysKept() > 0) {
            retireTwinLocked();
        } else {
            bytes = std::make_shared<const std::vector<uint8_t>>(data, data + length);
            if (!m_twin->feed(bytes, m_sent))
                retireTwinLocked();
        }
    }
    if (!key && m_kept.empty()) {
        m_keptWhole = false; // nothing to decode it from
        return;
    }
    if (key) {
        m_keptWhole = true;
        // Two groups are kept: pictures right after a key frame may refer to the group before.
        if (keysKept() >= 2)
            dropKeptGroup();
    }
    if (!bytes)
        bytes = std::make_shared<const std::vector<uint8_t>>(data, data + length);
    m_kept.push_back(KeptUnit{std::move(bytes), m_sent, key});
    m_keptBytes += length;
    while (m_keptBytes > kKeptBytes && keysKept() > 1)
        dropKeptGroup();
    if (m_keptBytes > kWholeBytes) {
        // A group too large to be kept whole is followed by a second decoder instead, for its
        // first stall or end.
        if (!m_twin)
            startFollowerLocked();
        m_kept.clear();
        m_keptBytes = 0;
        m_keptWhole = false;
    }
}

// A unit cut by an end is decoded only by the drain that follows it at once and is never kept: the
// drain's restore brings the decoder back without it, and the whole unit then decodes in its place.
void CPlayGraph::routeUnitLocked(const uint8_t *data, uint32_t length, bool key, FramePiece piece)
{
    if (piece == FramePiece::AsFarAsItCame) {
        m_cutNumber = m_sent;
        return;
    }
    m_shownBefore = piece == FramePiece::WholeGivenBefore && m_cutShown ? m_sent : m_shownBefore;
    m_cutShown = false;
    keepUnit(data, length, key);
}

bool CPlayGraph::leftOutLocked(const CAVVideoCodec &codec)
{
    const int64_t number = codec.framePts();
    if (number != m_cutNumber)
        return number == m_shownBefore;
    // A broken picture waits for its rest; one shown as far as it came is shown once.
    if (m_cutShown || codec.damaged())
        return true;
    m_cutShown = true;
    return false;
}

void CPlayGraph::dropKeptGroup()
{
    do {
        m_keptBytes -= m_kept.front().bytes->size();
        m_kept.pop_front();
    } while (!m_kept.empty() && !m_kept.front().key);
}

bool CPlayGraph::restoreLocked(CAVVideoCodec &codec)
{
    // Every picture of the kept units came out before: they only bring the references back.
    for (const KeptUnit &unit : m_kept)
        if (!follow(codec, unit.bytes->data(), static_cast<uint32_t>(unit.bytes->size()), unit.number))
            return false;
    m_replayBelow = m_sent;
    return !m_kept.empty();
}

void CPlayGraph::decodeFailed(int encodeType)
{
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        if (encodeType == 2 && m_h264)
            m_h264->reset();
        else if (encodeType == 5 && m_h265)
            m_h265->reset();
        restartNumbering();
    }
    m_keySinceReset = 0;
    if (!m_decodeOnly)
        m_render.pictureQueue().dropUntilKeyFrame();
}

void CPlayGraph::decodeNow(const uint8_t *data, uint32_t length, int encodeType, bool key, FramePiece piece)
{
    Pictures out;
    const uint32_t generation = m_generation;
    int result = 0;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        result = decodeLocked(data, length, encodeType, key, piece, out);
    }
    handOut(out, generation, false);
    if (result < 0) {
        if (m_deliver && !m_locating)
            notifyNoPicture();
        decodeFailed(encodeType);
    }
}

int CPlayGraph::decodeVideo(DecVideoFrame *frame)
{
    if (!frame || frame->m_generation != m_generation)
        return -1;
    const size_t blocks = frame->m_blocks.size();
    if (m_reassembly.size() < blocks * CMemBlock::kSize)
        m_reassembly.resize(std::max(blocks, m_reassembly.size() / CMemBlock::kSize * 3 / 2) * CMemBlock::kSize);
    const size_t used = frame->totalLength();
    frame->gather(m_reassembly.data());
    Pictures out;
    int result = 0;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        // A frame taken before a seek must not reach the decoder prepared for the new position.
        if (frame->m_generation != m_generation)
            return -1;
        result = decodeLocked(m_reassembly.data(), static_cast<uint32_t>(used), frame->m_encodeType, frame->m_key != 0,
                              frame->m_piece, out);
    }
    const int shown = handOut(out, frame->m_generation, true);
    if (result < 0) {
        if (m_deliver)
            notifyNoPicture();
        decodeFailed(frame->m_encodeType);
    }
    return shown;
}

bool CPlayGraph::drainVideo(const DecVideoFrame &frame)
{
    Pictures out;
    bool waits = false;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        if (frame.m_generation != m_generation)
            return false;
        // Pictures still waiting go first; the decoder is asked only when none is left.
        if (m_pending.empty())
            waits = drainLocked(out, true, frame.m_restore);
    }
    // Data queued behind the drain: the decoder gives what it holds itself.
    if (waits && queuedPictures() > 0) {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        retireTwinLocked();
        waits = false;
    }
    return handOut(out, frame.m_generation, true) > 0 || waits;
}

void CPlayGraph::locate(int64_t target, int64_t keyFrame, bool keepGroup)
{
    std::lock_guard<std::mutex> lock(m_pictureLock);
    ++m_generation;
    m_group.clear();
    m_keepGroup = keepGroup;
    if (CAVVideoCodec *codec = codecFor(m_decodingType))
        codec->flush();
    restartNumbering();
    m_pending.clear();
    m_located.reset();
    m_locateTarget = target;
    m_locateKey = keyFrame;
    m_leading = 0;
    m_leadingRun = false;
    m_locateKeySeen = false;
    m_keyOut = false;
    m_outNumber = keyFrame;
    m_lastDecoded.reset();
    m_yieldDropped = false;
    m_locating = true;
}

bool CPlayGraph::showFromGroup(int64_t number)
{
    PicturePtr picture;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        const auto it = m_group.find(number);
        if (it == m_group.end())
            return false;
        picture = it->second;
        // Shown pictures have been through the colour adjustment: steps go on below them only.
        m_group.erase(it, m_group.end());
        placeLocatedLocked(picture, number);
    }
    if (m_decodeOnly)
        deliver(picture, 3, static_cast<int>(number));
    return true;
}

void CPlayGraph::forgetGroup()
{
    std::lock_guard<std::mutex> lock(m_pictureLock);
    m_group.clear();
}

void CPlayGraph::finishLocate()
{
    PicturePtr shown;
    int64_t number = 0;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        if (!m_locating)
            return;
        m_locating = false;
        shown = m_lastDecoded;
        number = m_outNumber;
        if (shown)
            placeLocatedLocked(shown, number);
    }
    if (shown && m_decodeOnly)
        deliver(shown, 3, static_cast<int>(number));
}

void CPlayGraph::placeLocatedLocked(const PicturePtr &picture, int64_t number)
{
    m_retime = true;
    if (m_decodeOnly)
        return; // handed out at once by the caller, outside the lock
    m_located = picture;
    m_locatedNumber = number;
}

bool CPlayGraph::showLocated()
{
    PicturePtr picture;
    int64_t number = 0;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        if (!m_located)
            return false;
        picture = m_located;
        number = m_locatedNumber;
    }
    // While paused the render does not offer it again.
    m_render.SetHold();
    deliver(picture, 3, static_cast<int>(number));
    // It waits until it was delivered: a step taken meanwhile would go on from the picture before.
    std::lock_guard<std::mutex> lock(m_pictureLock);
    if (m_located == picture)
        m_located.reset();
    return true;
}

bool CPlayGraph::locatedWaiting() const
{
    std::lock_guard<std::mutex> lock(m_pictureLock);
    return m_located != nullptr;
}

// Pictures go out in display order. While locating, they are counted from the key frame (its
// order number 0) and dropped until the sought one, which goes out as the located picture.
int CPlayGraph::handOut(const Pictures &pictures, uint32_t generation, bool paced)
{
    PicturePtr found;
    int64_t foundNumber = 0;
    Pictures now;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        if (generation != m_generation)
            return 0;
        for (const PicturePtr &picture : pictures) {
            if (!m_locating) {
                m_pending.push_back(picture);
                continue;
            }
            if (!m_keyOut) {
                if (picture->pts != 0)
                    continue; // shown before the key frame: its references are gone
                m_keyOut = true;
                m_outNumber = m_locateKey + m_leading;
            } else {
                ++m_outNumber;
            }
            if (m_keepGroup) {
                m_group[m_outNumber] = picture;
                if (m_group.size() > kGroupPictures)
                    m_group.erase(m_group.begin());
            }
            if (m_outNumber >= m_locateTarget) {
                m_locating = false;
                found = picture;
                foundNumber = m_outNumber;
                // A step back goes no further: the next one must not wait behind frames
                // routed for forward play.
                if (m_keepGroup)
                    m_running = 0;
            }
        }
        // Placed in the same turn that ends the locate: a step done meanwhile by another thread
        // must not show a later picture before it.
        if (found)
            placeLocatedLocked(found, foundNumber);
        // Nothing overtakes a sought picture that waits for the clock.
        const bool waiting = !m_decodeOnly && (found || m_located);
        if (!paced && !waiting) {
            now.assign(m_pending.begin(), m_pending.end());
            m_pending.clear();
        } else if (paced && !found && !m_pending.empty()) {
            now.push_back(m_pending.front());
            m_pending.pop_front();
        }
    }
    int shown = 0;
    if (found) {
        if (m_decodeOnly)
            deliver(found, 3, static_cast<int>(foundNumber));
        ++shown;
    }
    if (m_deliver)
        for (const PicturePtr &picture : now) {
            deliver(picture, 1, 0);
            ++shown;
        }
    return shown;
}

bool CPlayGraph::showPending()
{
    PicturePtr picture;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        if (m_pending.empty())
            return false;
        picture = m_pending.front();
        m_pending.pop_front();
    }
    if (m_deliver)
        deliver(picture, 1, 0);
    return true;
}

void CPlayGraph::refuseDelivery()
{
    t_refused = true;
}

void CPlayGraph::deliver(const PicturePtr &picture, int kind, int last)
{
    const bool outer = t_refused; // a callback may hand out a picture of its own
    t_refused = false;
    if (m_callback)
        m_callback(m_port, picture->data.data(), static_cast<uint32_t>(picture->data.size()), kind, picture->width,
                   picture->height, last);
    const bool refused = t_refused;
    t_refused = outer;
    if (refused)
        return;
    // Repeats and snapshots take it only now: the callback may have adjusted its colours.
    std::lock_guard<std::mutex> lock(m_pictureLock);
    m_current = picture;
}

void CPlayGraph::freshVideo()
{
    if (!m_deliver)
        return;
    PicturePtr picture;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        picture = m_current;
    }
    if (picture && m_callback)
        m_callback(m_port, picture->data.data(), static_cast<uint32_t>(picture->data.size()), 1, picture->width,
                   picture->height, 1);
}

void CPlayGraph::decodeAudio(H264_FRAME_INFO *frame)
{
    if (!m_keyEver && m_port != kSoundOnlyPort)
        return;
    // Sound from before a sought picture is not played (nor waited for while paused).
    if (m_locating)
        return;
    while (m_paused && m_running) {
        if (m_stepping || !m_deliver || m_yield)
            return;
        sleep_ms(15);
    }
    if (frame->payloadLength < 1 || frame->payloadLength > 4096)
        return;
    if (m_openMode == OPEN_STREAM_REAL_TIME && m_port == kSoundOnlyPort && !m_decodeOnly) {
        const int queued = m_render.pcmQueue().chunkCount();
        if (queued < 3) {
            m_pcmCongestion = 0;
        } else if (m_pcmCongestion >= 30) {
            m_render.pcmQueue().reset();
            m_pcmCongestion = 0;
        } else {
            ++m_pcmCongestion;
        }
    }
    if (m_keySinceReset && m_callbacks && m_callbacks->GetCBStatus(CB_DEMUX))
        m_callbacks->ProcessDemux(frame);
    const int bytes = m_audio.decode(frame->payload, static_cast<uint32_t>(frame->payloadLength), m_pcm,
                                     static_cast<int>(frame->encodeType), static_cast<int>(frame->bitsPerSample));
    if (bytes <= 0)
        return;
    if (!m_soundOn && !m_decodeOnly) {
        if (m_openMode == OPEN_STREAM_REAL_TIME || m_keyEver)
            return;
        std::memset(m_pcm, 0, static_cast<size_t>(bytes));
    }
    const int bits = static_cast<int>(frame->bitsPerSample);
    const int rate = static_cast<int>(frame->sampleRate);
    const int channels = static_cast<int>(frame->audioChannels);
    if (m_decodeOnly || m_openMode == OPEN_FILE) {
        if (m_callback)
            m_callback(m_port, m_pcm, static_cast<uint32_t>(bytes), 2, bits, rate, channels);
        return;
    }
    m_render.StartSoundThread();
    PCMFrame pcm{};
    pcm.data = m_pcm;
    pcm.bitsPerSample = static_cast<uint32_t>(bits);
    pcm.sampleRate = static_cast<uint32_t>(rate);
    pcm.length = static_cast<uint32_t>(bytes);
    pcm.channels = static_cast<uint32_t>(channels);
    if (m_render.pcmQueue().write(&pcm))
        return;
    if (m_openMode == OPEN_STREAM_REAL_TIME)
        return;
    sleep_ms(45);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (m_render.pcmQueue().write(&pcm))
            return;
        sleep_ms(15);
    }
}

int CPlayGraph::StartMeidaConver(const char *path, int kind)
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    if (m_recorder) {
        if (m_recordKind == 2)
            m_recorder->stop();
        m_recorder.reset();
    }
    m_recordKind = kind;
    if (kind != 2)
        return 0;
    m_recorder = std::make_unique<AVIConver>();
    return m_recorder->start(path);
}

int CPlayGraph::StopMeidaConver()
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    if (m_recordKind != 2)
        return 0;
    m_recordKind = 0;
    if (m_recorder)
        m_recorder->stop();
    return 0;
}

void CPlayGraph::recordFrame(H264_FRAME_INFO *frame)
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    if (m_recordKind == 2 && m_recorder)
        m_recorder->proc(frame);
}
