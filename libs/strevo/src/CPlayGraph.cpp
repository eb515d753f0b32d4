#include "CPlayGraph.h"

#include "AVIConver.h"
#include "CCallback.h"
#include "OSTime.h"
#include "SYUVData.h"

#include <algorithm>
#include <cstring>

namespace {

// Fluency table: pictures left out of a real-time group, by fluency value 1..7.
constexpr int kFluency[] = {0, 1, 3, 5, 7, 9, 12};
constexpr int kNormalSpeed = 25;

bool validRate(int rate)
{
    return rate >= 1 && rate <= 100;
}

} // namespace

CPlayGraph::CPlayGraph()
    : m_render(this)
    , m_h264(std::make_unique<ffmpegH264VideoDecoder>())
    , m_h265(std::make_unique<HisiH265VideoDecoder>())
{
    m_reader.create(0);
}

CPlayGraph::~CPlayGraph()
{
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
    if (m_h264 && m_h264->init() != 0)
        m_h264.reset();
    if (m_h265 && m_h265->init() != 0)
        m_h265.reset();
    m_encodeType = 2;
    m_active = m_h264.get();
    m_reader.create(0);
    return 0;
}

int CPlayGraph::uninit()
{
    std::lock_guard<std::mutex> lock(m_pictureLock);
    if (m_h264)
        m_h264->clean();
    if (m_h265)
        m_h265->clean();
    return 0;
}

int CPlayGraph::start()
{
    if (!m_decodeOnly)
        m_render.startRender();
    m_paused = 0;
    m_retime = true;
    m_running = 1;
    return 0;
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
    return 0;
}

int CPlayGraph::reset(int kind)
{
    switch (kind) {
    case 0:
    case 3:
        if (!m_decodeOnly) {
            m_render.pictureQueue().clean();
            m_render.pcmQueue().reset();
        }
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
    if (count)
        *count = m_render.pictureQueue().getCount();
    return 0;
}

uint8_t *CPlayGraph::GetLocateFrameData(int *width, int *height)
{
    if (width)
        *width = m_headerWidth;
    if (height)
        *height = m_headerHeight;
    m_render.SetHold();
    return m_picture.empty() ? nullptr : m_picture.data();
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
    if (!snapshot || !m_pictureValid || m_picWidth <= 0 || m_picHeight <= 0 || m_picture.empty())
        return nullptr;
    snapshot->InitData(m_picture.data(), m_picWidth, m_picHeight);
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
    while (m_running) {
        H264_FRAME_INFO *frame = m_reader.GetNextFrame();
        if (!frame)
            break;
        m_current = frame;
        handleFrame(frame);
    }
    return 0;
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
        if (frame->subType == 0) {
            processIFrame(frame);
            videoStep(frame);
        } else {
            if (m_keyEver)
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
    m_keySinceReset = 1;
    m_keyEver = 1;
    if (static_cast<int>(frame->frameRate) != m_streamRate) {
        const int rate = static_cast<int>(frame->frameRate);
        m_streamRate = validRate(rate) ? rate : 25;
        m_interval = intervalFor(m_speed, m_streamRate);
    }
    if (static_cast<int>(frame->encodeType) != m_encodeType)
        processEnctypeChange(static_cast<int>(frame->encodeType));
    if (frame->width >= 1 && frame->width <= 4096 && frame->height >= 1 && frame->height <= 3000) {
        m_headerWidth = static_cast<int>(frame->width);
        m_headerHeight = static_cast<int>(frame->height);
    }
    const int queued = queuedPictures();
    const uint64_t now = get_time();
    if (m_openMode == OPEN_STREAM_REAL_TIME) {
        m_nextDue = now + static_cast<uint64_t>(queued) * m_interval;
        m_interval = realTimeInterval(m_streamRate, static_cast<int>(m_framesSinceI), queued, fluencyValue());
    } else {
        if (m_resync) {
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
    m_encodeType = encodeType;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        m_active = selected;
        if (m_active)
            m_active->resize(m_headerWidth, m_headerHeight);
    }
    if (selected && !m_decodeOnly)
        m_render.pictureQueue().clean();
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
    if (m_decodeOnly || fluencyValue() == 1 || !m_deliver) {
        decodeVideo(frame->payload, length, m_headerWidth, m_headerHeight);
        return;
    }
    uint64_t due = m_nextDue;
    if (m_retime.exchange(false)) {
        retimeQueue();
        due = get_time() + static_cast<uint64_t>(m_interval) * queuedPictures();
    }
    const int key = frame->subType == 0;
    while (!m_render.pictureQueue().write(frame->payload, length, key, m_headerWidth, m_headerHeight, due)) {
        if (!m_running)
            return;
        sleep_ms(40);
    }
    m_nextDue = due + m_interval;
}

int CPlayGraph::decodeVideo(DecVideoFrame *frame)
{
    if (!frame)
        return -1;
    if (!m_active || m_encodeType == 3)
        return -1;
    const size_t blocks = frame->m_blocks.size();
    if (m_reassembly.size() < blocks * CMemBlock::kSize)
        m_reassembly.resize(std::max(blocks, m_reassembly.size() / CMemBlock::kSize * 3 / 2) * CMemBlock::kSize);
    const size_t used = frame->totalLength();
    frame->gather(m_reassembly.data());
    return decodeVideo(m_reassembly.data(), static_cast<uint32_t>(used), frame->m_width, frame->m_height);
}

int CPlayGraph::decodeVideo(const uint8_t *data, uint32_t length, int width, int height)
{
    int result = 0;
    {
        std::lock_guard<std::mutex> lock(m_pictureLock);
        if (!m_active || m_encodeType == 3)
            return 0;
        if (width != m_picWidth || height != m_picHeight) {
            m_picture.clear();
            m_pictureValid = 0;
            m_picWidth = width;
            m_picHeight = height;
            m_active->resize(width, height);
        }
        if (m_picture.empty())
            m_picture.resize(static_cast<size_t>(width) * height * 3 / 2);
        result = m_active->decode(data, length, m_picture.data(), 0, 0);
        if (result > 0) {
            m_pictureValid = 1;
            // A stream whose pictures are not the size its headers announce: the next frames take
            // the size the decoder really gave.
            const int realWidth = m_encodeType == 5 ? m_h265->pictureWidth() : m_h264 ? m_h264->pictureWidth() : 0;
            const int realHeight = m_encodeType == 5 ? m_h265->pictureHeight() : m_h264 ? m_h264->pictureHeight() : 0;
            if (realWidth > 0 && realHeight > 0 && (realWidth != width || realHeight != height)) {
                m_headerWidth = realWidth;
                m_headerHeight = realHeight;
            }
        }
    }
    if (result > 0) {
        if (m_deliver)
            deliverPicture(0);
        return result;
    }
    if (m_deliver)
        notifyNoPicture();
    if (result < 0) {
        {
            std::lock_guard<std::mutex> lock(m_pictureLock);
            if (m_active)
                m_active->reset();
        }
        m_keySinceReset = 0;
        if (!m_decodeOnly)
            m_render.pictureQueue().dropUntilKeyFrame();
    }
    return result;
}

void CPlayGraph::deliverPicture(int repeat)
{
    if (!m_callback || m_picture.empty())
        return;
    m_callback(m_port, m_picture.data(), static_cast<uint32_t>(m_picture.size()), 1, m_picWidth, m_picHeight,
               repeat);
}

void CPlayGraph::freshVideo()
{
    if (m_deliver && m_pictureValid)
        deliverPicture(1);
}

void CPlayGraph::decodeAudio(H264_FRAME_INFO *frame)
{
    if (!m_keyEver && m_port != kSoundOnlyPort)
        return;
    while (m_paused && m_running) {
        if (m_stepping || !m_deliver)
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
