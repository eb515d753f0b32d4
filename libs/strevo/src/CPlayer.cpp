#include "CPlayer.h"

#include "CCallback.h"
#include "CDataManager.h"
#include "CDisplay.h"
#include "CPlayManager.h"
#include "OSTime.h"
#include "PortThread.h"
#include "SYUVData.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// The numbered pictures on their way to the callbacks on this thread, innermost first: a callback
// may hand out a picture of its own, or step back.
struct Delivery
{
    const CPlayer *player;
    const Delivery *outer;
};
thread_local const Delivery *t_delivery = nullptr;

int deliveriesHere(const CPlayer *player)
{
    int count = 0;
    for (const Delivery *d = t_delivery; d; d = d->outer)
        count += d->player == player ? 1 : 0;
    return count;
}

} // namespace

CPlayer::CPlayer(long port, CDataManager *source, CDisplay *display)
    : m_readBuffer(kReadSize, 0)
    , m_source(source)
    , m_display(display)
    , m_graph(std::make_unique<CPlayGraph>())
    , m_port(port)
{
    if (m_display)
        m_display->setSource(this);
}

CPlayer::~CPlayer()
{
    Stop();
    joinFileEnd();
    if (m_recordKind != 0 && m_graph)
        m_graph->StopMeidaConver();
    if (m_display)
        m_display->setSource(nullptr);
    std::lock_guard<std::mutex> lock(m_recordLock);
    if (m_recordFile)
        std::fclose(m_recordFile);
    m_recordFile = nullptr;
}

bool CPlayer::isFile() const
{
    return m_source && m_source->GetMode() == CDataManager::kModeFile;
}

bool CPlayer::isStream() const
{
    return m_source && m_source->GetMode() == CDataManager::kModeStream;
}

bool CPlayer::indexReady() const
{
    return isFile() && m_source->IsIndexCreated();
}

int CPlayer::queuedPictures()
{
    int count = 0;
    if (m_graph)
        m_graph->GetImgCount(&count);
    return count;
}

int CPlayer::Start(void *window)
{
    if (!m_source)
        return 0;
    if (m_state == Playing || m_state == Locating || m_paused || m_stepping) {
        // A locate under way ends by itself, and plays on then.
        if (m_state != Locating)
            m_state = Playing;
        m_speedIndex = kNormalSpeedIndex;
        m_graph->changeRate(kSpeeds[kNormalSpeedIndex]);
        std::lock_guard<std::mutex> lock(m_stepLock);
        if (m_stepping) {
            // Out of single steps play goes on, whatever pauses came between them.
            m_paused = 0;
            m_stepping = 0;
            dropStepsLocked();
            resumeLocked();
        }
        return 1;
    }
    if (m_readThread.joinable())
        m_readThread.join();
    m_option = DecodeOption{};
    m_option.port = static_cast<uint32_t>(m_port);
    m_option.callback = &CPlayer::dec_cb;
    m_option.depth = static_cast<uint32_t>(m_depth);
    m_option.openMode = isFile() ? OPEN_FILE : (m_streamOpenMode != 0 ? OPEN_STREAM_FILE_PACED : OPEN_STREAM_REAL_TIME);
    CCallback *callbacks = m_callbacks;
    m_option.decodeOnly = callbacks && callbacks->GetCBStatus(CB_DEC) && m_display && m_display->GetDecType() == 3;
    m_option.window = window;
    m_option.timerType = static_cast<uint32_t>(m_timerType);
    m_option.callbacks = callbacks;
    m_option.fluency = m_fluency;
    m_graph->init(m_option);
    m_graph->SetPlayOnlyIFram(m_onlyIFrame);
    m_graph->start();
    if (m_sound)
        m_graph->SetDecAudio(1);
    m_source->ReOpen();
    m_fileEndReported = 0;
    m_endGiven = false;
    m_idleSince = 0;
    {
        std::lock_guard<std::mutex> shown(m_showLock);
        m_playCut = false;
    }
    m_state = Playing;
    try {
        m_readThread = std::thread(&CPlayer::PlayProc, this);
    } catch (...) {
        m_state = Stopped;
        m_graph->stop();
        return 0;
    }
    return 1;
}

int CPlayer::Stop()
{
    if (!m_graph)
        return 0;
    m_state = Stopped;
    m_graph->stop();
    if (m_readThread.joinable())
        m_readThread.join();
    m_graph->uninit();
    if (m_display)
        m_display->Close();
    return 1;
}

int CPlayer::Pause(unsigned long pause)
{
    if (!m_graph)
        return 0;
    if (pause) {
        m_graph->pause();
        m_paused = 1;
    } else {
        std::lock_guard<std::mutex> lock(m_stepLock);
        m_paused = 0;
        if (!m_stepping) {
            dropStepsLocked();
            resumeLocked();
        }
    }
    return 1;
}

int CPlayer::PlayFast()
{
    if (m_speedIndex >= 8)
        return 0;
    m_graph->changeRate(kSpeeds[++m_speedIndex]);
    return 1;
}

int CPlayer::PlaySlow()
{
    if (m_speedIndex <= 0)
        return 0;
    m_graph->changeRate(kSpeeds[--m_speedIndex]);
    return 1;
}

int CPlayer::PlayOnebyone()
{
    {
        std::lock_guard<std::mutex> lock(m_stepLock);
        m_stepping = 1;
        if (indexReady() && m_display) {
            if (m_graph->takeYieldDrop())
                m_repositionNeeded = true;
            const int64_t from = m_stepTo >= 0 ? m_stepTo : m_display->GetCurFrameNum();
            m_graph->pause();
            // The last picture has none after it to step to.
            if (from + 1 >= GetTotalFrames()) {
                m_stepTo = from;
                return 1;
            }
            m_stepTo = from + 1;
            // Behind steps, a seek or a graph that no longer follows the picture shown, the step
            // waits its turn in the queue.
            if (!m_steps.empty() || m_repositionNeeded || m_requestedFrame >= 0 || m_graph->locating()) {
                queueStepLocked(m_stepTo);
                return 1;
            }
        }
    }
    m_graph->stepGo();
    return 1;
}

int CPlayer::PlayBackOne()
{
    if (!indexReady() || !m_display || (m_state != Playing && m_state != Locating))
        return 0;
    std::lock_guard<std::mutex> lock(m_stepLock);
    int64_t from = 0;
    {
        std::unique_lock<std::mutex> shown(m_showLock);
        // Out of play the clock may have numbered a picture whose callbacks still run: the step goes
        // back from the last picture they had, and nothing of play comes after the call.
        if (!m_stepping)
            waitForDeliveriesLocked(shown);
        // Each call is one picture back from where the calls before it lead.
        from = m_stepTo >= 0 ? m_stepTo : m_display->GetCurFrameNum();
        if (from <= 0)
            return 0;
        // Out of play or a pause, the pictures still on their way are not shown after the call:
        // the step goes back from the picture on screen now.
        if (!m_stepping)
            m_playCut = true;
    }
    m_graph->pause();
    m_stepping = 1;
    // Pictures may have been left out: play after it seeks to the picture shown.
    m_repositionNeeded = true;
    m_stepTo = from - 1;
    queueStepLocked(m_stepTo);
    return 1;
}

void CPlayer::waitForDeliveriesLocked(std::unique_lock<std::mutex> &shown)
{
    // A call from inside a callback never waits for itself; one that waits for this call's port
    // lock lets it go on after the time-out.
    const int own = deliveriesHere(this);
    m_delivered.wait_for(shown, std::chrono::milliseconds(kDeliveryWaitMs), [&] { return m_delivering <= own; });
}

void CPlayer::queueStepLocked(int64_t frame)
{
    m_steps.push_back(frame);
    // The read thread may wait for room or for the pause to end: it is let go to take the step.
    m_graph->yieldRouting(true);
}

void CPlayer::dropStepsLocked()
{
    m_steps.clear();
    m_stepTo = -1;
    m_graph->yieldRouting(false);
}

void CPlayer::resumeLocked()
{
    if (m_graph->takeYieldDrop())
        m_repositionNeeded = true;
    bool seeking = m_requestedFrame >= 0 || m_state == Locating || m_graph->locating();
    if (m_repositionNeeded.exchange(false) && m_display) {
        const int64_t frame = m_display->GetCurFrameNum();
        if (frame >= 0 && frame < GetTotalFrames()) {
            seekLocked(frame);
            seeking = true;
        }
    }
    // A seek routes again by itself; the clock runs at once, as the read thread may wait for room
    // in the queue before it ends the locate.
    if (seeking) {
        m_graph->resume();
    } else {
        {
            std::lock_guard<std::mutex> shown(m_showLock);
            m_playCut = false;
        }
        m_graph->start();
    }
}

int CPlayer::SetCurrentFrameNum(int64_t frame)
{
    if (!m_source || (m_state != Playing && m_state != Locating) || !indexReady())
        return 0;
    if (frame < 0 || frame >= static_cast<int64_t>(m_source->GetTotalFrames()))
        return 0;
    std::lock_guard<std::mutex> lock(m_stepLock);
    dropStepsLocked();
    seekLocked(frame);
    return 1;
}

void CPlayer::seekLocked(int64_t frame)
{
    m_repositionNeeded = false;
    // Steps asked while held go on from the sought picture, shown or not.
    m_stepTo = m_paused || m_stepping ? frame : -1;
    showingFrame(frame);
    m_graph->reset(2);
    m_requestedFrame = frame;
}

int CPlayer::SetPlayPos(float fraction)
{
    if (!m_source || !m_graph)
        return 0;
    const int64_t total = static_cast<int64_t>(m_source->GetTotalFrames());
    if (!indexReady() || total == 0) {
        std::lock_guard<std::mutex> lock(m_stepLock);
        m_graph->reset(2);
        m_requestedPos = fraction;
        return 1;
    }
    const float scaled = static_cast<float>(total) * fraction;
    if (!(scaled >= -2147483648.0f && scaled < 2147483648.0f))
        return 0;
    int64_t n = static_cast<int32_t>(scaled);
    if (n < 0 || n > total)
        return 0;
    if (n == total)
        n = total - 1;
    return SetCurrentFrameNum(n);
}

int CPlayer::SetPlayTime(uint64_t ms)
{
    if (!m_source || m_state == NeverStarted || !indexReady())
        return 0;
    const uint64_t duration = static_cast<uint64_t>(m_source->GetFileTotalTime()) * 1000;
    if (ms > duration)
        return 0;
    const int64_t total = static_cast<int64_t>(m_source->GetTotalFrames());
    int64_t n = total - 1;
    if (ms < duration) {
        FRAME_POS pos{};
        int rate = 25;
        if (!m_source->GetKeyFramePos(static_cast<unsigned long>(ms), 2, &pos, &rate))
            return 0;
        if (rate < 1 || rate > 100)
            rate = 25;
        n = pos.nFrameNum + (static_cast<int64_t>(ms) - pos.nFrameTime) / (1000 / rate);
        if (n >= total)
            n = total - 1;
    }
    m_timeOverride = ms;
    if (!SetCurrentFrameNum(n)) {
        m_timeOverride = 0;
        return 0;
    }
    return 1;
}

float CPlayer::GetPlayPos()
{
    if (indexReady() && m_source->GetFileTotalTime() && !m_onlyIFrame) {
        const double total = static_cast<double>(m_source->GetTotalFrames());
        return total > 0 ? static_cast<float>(GetCurFrameNum() / total) : 0.0f;
    }
    const float requested = m_requestedPos;
    if (requested >= 0)
        return requested;
    return m_source ? m_source->GetPos() : 0.0f;
}

long CPlayer::GetCurFrameNum()
{
    if (!m_display)
        return -1;
    if (indexReady())
        return m_display->GetCurFrameNum();
    return m_display->GetPlayedFrames();
}

long CPlayer::GetPlayedTime()
{
    if (!m_source)
        return -1;
    if (indexReady())
        return static_cast<long>(m_source->GetPlayedTime(static_cast<uint64_t>(GetCurFrameNum() + 1), true));
    return static_cast<long>(GetPlayedTimeEX() / 1000);
}

uint64_t CPlayer::GetPlayedTimeEX()
{
    const uint64_t override = m_timeOverride;
    if (override)
        return override;
    if (indexReady())
        return static_cast<uint64_t>(std::max<long>(0, GetPlayedTime())) * 1000;
    return m_graph ? m_graph->GetCurTimeEx() : 0;
}

int CPlayer::GetFrameRate()
{
    return m_graph ? m_graph->getRate() : 0;
}

int64_t CPlayer::GetTotalFrames()
{
    return m_source ? static_cast<int64_t>(m_source->GetTotalFrames()) : 0;
}

long CPlayer::GetPlayedFrames()
{
    return m_display ? m_display->GetPlayedFrames() : -1;
}

long CPlayer::GetCurTimeStamp()
{
    return m_graph ? static_cast<long>(m_graph->GetCurTimeStamp()) : 0;
}

int CPlayer::GetPictureSize(long *width, long *height)
{
    if (!m_display)
        return 0;
    *width = m_display->GetPicWidth();
    *height = m_display->GetPicHeight();
    return 1;
}

int CPlayer::SetImgBufCount(int count)
{
    m_depth = std::max(count, 16);
    return 1;
}

int CPlayer::SetDecCBType(int choice)
{
    if (m_display)
        m_display->SetDecCBType(choice);
    return 1;
}

int CPlayer::InputData(const uint8_t *data, uint32_t length)
{
    if (m_state != Playing || !m_source)
        return 0;
    return m_source->InputData(data, length);
}

int CPlayer::EndOfInput()
{
    if (m_state != Playing || !isStream())
        return 0;
    return m_source->MarkEnd();
}

int CPlayer::SetDecAudio(int on)
{
    m_sound = on;
    if (!m_graph)
        return 0;
    m_graph->SetDecAudio(on);
    if (on && m_display)
        m_display->OpenSound();
    return 1;
}

unsigned long CPlayer::GetSourceBufferRemain()
{
    return m_source ? static_cast<unsigned long>(m_source->GetBufferRemain()) : 0;
}

int CPlayer::ResetBufferRemain()
{
    if (!m_graph)
        return 0;
    m_graph->reset(2);
    dropUnread(3);
    return 1;
}

void CPlayer::dropUnread(int resetKind)
{
    // The unread bytes go at once, so that data given after the call is kept whenever the read
    // thread takes the reset; the request is made after, for the read thread's epoch check.
    if (isStream())
        m_source->ResetRemainData();
    m_resetRequest = resetKind;
}

int CPlayer::ResetBuffer(unsigned long kind)
{
    if (!m_graph)
        return 0;
    switch (kind) {
    case 1:
        if (isStream()) {
            m_graph->reset(2);
            dropUnread(0);
        }
        return 1;
    case 2:
        return 0;
    case 3:
        if (isStream()) {
            m_graph->reset(1);
        } else if (isFile()) {
            const int queued = queuedPictures();
            m_graph->reset(1);
            if (m_display)
                m_display->AdvanceFrames(queued);
        }
        return 1;
    default:
        return 1;
    }
}

unsigned long CPlayer::GetBufferValue(unsigned long kind)
{
    if (!m_source || !m_graph)
        return 0;
    if (kind == 1 || kind == 2)
        return static_cast<unsigned long>(m_source->GetBuffSize());
    if (kind == 3) {
        // Also what is on its way out: a told end not yet taken up by the read thread (read first:
        // it leaves a drain in the queue) and the picture the clock is handing out.
        const int told = isStream() && m_source->EndPending() ? 1 : 0;
        return static_cast<unsigned long>(told + m_graph->onItsWay());
    }
    return 0;
}

int CPlayer::SetColor(long brightness, long contrast, long saturation, long hue)
{
    m_color = CColorAdjust::fromScale(brightness, contrast, saturation, hue);
    return 1;
}

int CPlayer::GetColor(long *brightness, long *contrast, long *saturation, long *hue) const
{
    CColorAdjust::toScale(m_color, brightness, contrast, saturation, hue);
    return 1;
}

int CPlayer::SetDisplayType(long type)
{
    return m_display ? m_display->SetDisplayType(type) : 0;
}

long CPlayer::GetDisplayType()
{
    return m_display ? m_display->GetDisplayType() : 0;
}

int CPlayer::SetCoefficient(long percent)
{
    return m_display ? m_display->SetCoefficient(percent) : 0;
}

int CPlayer::StartDataRecord(const char *path, long kind)
{
    if (!m_source || !path)
        return 0;
    m_recordKind = static_cast<int>(kind);
    if (kind == 0) {
        std::lock_guard<std::mutex> lock(m_recordLock);
        if (m_recordFile)
            std::fclose(m_recordFile);
        m_recordFile = std::fopen(path, "wb");
        return m_recordFile ? 1 : 0;
    }
    m_graph->StartMeidaConver(path, static_cast<int>(kind));
    return 1;
}

int CPlayer::StopDataRecord()
{
    if (m_recordKind != 0) {
        m_graph->StopMeidaConver();
        m_recordKind = 0;
    }
    std::lock_guard<std::mutex> lock(m_recordLock);
    if (m_recordFile) {
        std::fclose(m_recordFile);
        m_recordFile = nullptr;
    }
    return 1;
}

const uint8_t *CPlayer::GetLastFrame(SYUVData *snapshot)
{
    return m_graph ? m_graph->GetLastFrame(snapshot) : nullptr;
}

int CPlayer::SetPlayOnlyIFram(bool on)
{
    m_onlyIFrame = on;
    if (m_graph)
        m_graph->SetPlayOnlyIFram(on);
    return 1;
}

void CPlayer::PlayProc()
{
    const strevo::WorkerThreadScope worker(m_port);
    while (m_state != Stopped) {
        takeReset();
        const float position = m_requestedPos;
        if (position >= 0) {
            m_graph->reset(0);
            m_source->SetPos(position);
            m_requestedPos = -1.0f;
            m_fileEndReported = 0;
            m_endGiven = false;
        }
        bool sought = false;
        {
            // A step asked meanwhile sees the seek either pending or locating.
            std::lock_guard<std::mutex> lock(m_stepLock);
            const int64_t frame = m_requestedFrame.exchange(-1);
            if (frame >= 0) {
                beginLocate(frame);
                sought = true;
            }
        }
        if (!sought && m_state == Playing)
            takeStep();
        if (m_state == Stopped)
            return;
        CCallback *callbacks = m_callbacks;
        if (callbacks && callbacks->GetCBStatus(CB_SOURCEBUF))
            callbacks->ProcessSourceBuf(GetSourceBufferRemain());
        // A step back stops routing at its picture: nothing is read until play or a step moves on,
        // which seek again (reading on would read the rest of the file for nothing).
        if (m_state == Playing && !m_graph->routing()) {
            sleep_ms(5);
            continue;
        }
        uint64_t epoch = 0;
        const int length = GetAVData(&epoch);
        if (length > 0) {
            // Bytes read across a reset are parsed only when they came after it.
            takeReset();
            if (!isStream() || epoch == m_source->Epoch())
                m_graph->parseData(m_readBuffer.data(), length);
        }
        if (m_state == Locating && !m_graph->locating())
            endLocate();
    }
}

void CPlayer::takeReset()
{
    const int reset = m_resetRequest.exchange(-1);
    if (reset < 0)
        return;
    m_graph->reset(reset);
    m_endGiven = false;
    m_idleSince = 0;
}

void CPlayer::takeStep()
{
    std::lock_guard<std::mutex> lock(m_stepLock);
    if (m_steps.empty() || !m_display || m_graph->locatedWaiting())
        return;
    if (m_graph->stepsWanted() > 0) {
        // A step forward with nothing left to show, at the end of the file, is given up.
        if (!m_endGiven || !m_graph->playedOut())
            return;
        m_graph->dropSteps();
    }
    const int64_t frame = m_steps.front();
    m_steps.pop_front();
    if (m_steps.empty())
        m_graph->yieldRouting(false);
    if (m_graph->takeYieldDrop())
        m_repositionNeeded = true;
    const int64_t shown = m_display->GetCurFrameNum();
    if (frame == shown + 1 && !m_repositionNeeded) {
        // The next picture of what the graph holds.
        m_graph->stepLater();
        return;
    }
    // A step back shows a picture kept by the last one, else it is sought with its group kept;
    // either way the graph routes nothing after it and play seeks to it again. A step forward is
    // sought, and the graph goes on from it.
    const bool back = frame < shown;
    if (!(back && m_graph->showFromGroup(frame)))
        beginLocate(frame, back);
    m_repositionNeeded = back;
}

void CPlayer::beginLocate(int64_t frame, bool keepGroup)
{
    m_locatedFrame = frame;
    int64_t key = m_source->SetCurrentFrameNum(frame);
    // An H.265 picture just after a key frame may be one of the pictures shown before it, which
    // need the group before: decoding starts one key frame earlier.
    if (key > 0 && frame - key < kLeadingWindow && m_graph->encodeType() == 5) {
        const int64_t earlier = m_source->SetCurrentFrameNum(uint64_t(key - 1));
        if (earlier >= 0)
            key = earlier;
    }
    m_graph->reset(0);
    m_graph->locate(frame, std::max<int64_t>(0, key), keepGroup);
    int expected = Playing;
    m_state.compare_exchange_strong(expected, Locating);
    m_fileEndReported = 0;
    m_endGiven = false;
}

void CPlayer::endLocate()
{
    int expected = Locating;
    m_state.compare_exchange_strong(expected, Playing);
    m_timeOverride = 0;
    if (!m_paused && !m_stepping)
        m_graph->start();
}

int CPlayer::GetAVData(uint64_t *epoch)
{
    const int length = m_source->Read(m_readBuffer.data(), kReadSize, epoch);
    if (length > 0) {
        m_endGiven = false;
        m_idleSince = 0;
        std::lock_guard<std::mutex> lock(m_recordLock);
        if (m_recordFile)
            std::fwrite(m_readBuffer.data(), 1, static_cast<size_t>(length), m_recordFile);
        return length;
    }
    if (length == 0) {
        sleep_ms(5);
        if (isFile()) {
            // Everything the decoder holds comes out before the end is told.
            if (!m_endGiven) {
                m_endGiven = true;
                m_graph->endOfData();
                if (m_state == Locating)
                    m_graph->finishLocate();
            }
            if (!m_fileEndReported && fileEndDue())
                reportFileEnd();
        } else if (isStream() && m_source->AtEnd()) {
            // Every byte before the told end was read: everything held comes out now, and data
            // after the end is read once it was taken. It is taken only after, so that the
            // pictures count as on their way until then.
            m_graph->endOfData();
            m_endGiven = true;
            m_source->TakeEnd();
        } else if (isStream() && !m_endGiven) {
            // The pictures the decoder holds come out, and what comes after still plays on.
            const uint64_t now = get_time();
            if (m_idleSince == 0)
                m_idleSince = now;
            else if (now - m_idleSince >= kStreamEndMs && queuedPictures() == 0) {
                m_endGiven = true;
                m_graph->endOfStream();
            }
        }
        return 0;
    }
    sleep_ms(10);
    return 0;
}

bool CPlayer::fileEndDue()
{
    // Routing stops only for a seek (requested until it is taken) or at a step back's picture
    // (stepping until play, which seeks): those terms cover it.
    std::lock_guard<std::mutex> lock(m_stepLock);
    if (m_paused || m_stepping || m_state != Playing || m_requestedFrame >= 0 || m_requestedPos >= 0
        || !m_steps.empty() || m_repositionNeeded || m_graph->locating() || !m_graph->playedOut())
        return false;
    m_fileEndReported = 1;
    return true;
}

void CPlayer::reportFileEnd()
{
    CCallback *callbacks = m_callbacks;
    if (!callbacks || !callbacks->GetCBStatus(CB_FILEEND))
        return;
    joinFileEnd();
    std::lock_guard<std::mutex> lock(m_fileEndLock);
    // The thread touches only the callback record, which outlives the player: a caller may stop
    // the port from inside its file-end callback.
    m_fileEndThread = std::thread([callbacks] { callbacks->ProcessFileEnd(); });
}

void CPlayer::joinFileEnd()
{
    std::lock_guard<std::mutex> lock(m_fileEndLock);
    if (!m_fileEndThread.joinable())
        return;
    if (m_fileEndThread.get_id() == std::this_thread::get_id())
        m_fileEndThread.detach();
    else
        m_fileEndThread.join();
}

void CPlayer::precess(uint8_t *picture, int width, int height)
{
    if (!CColorAdjust::isNeutral(m_color))
        CColorAdjust::apply(picture, width, height, m_color);
    if (m_display && (width != m_display->GetPicWidth() || height != m_display->GetPicHeight())) {
        m_display->SetWidthHeight(width, height);
        CCallback *callbacks = m_callbacks;
        if (callbacks && callbacks->GetCBStatus(CB_ENCCHANGE))
            callbacks->ProcessEncChange();
    }
}

void CPlayer::dispatch(uint8_t *data, uint32_t length, int kind, int a, int b, int c)
{
    if (!m_display)
        return;
    if (kind == 2) {
        if (m_speedIndex == kNormalSpeedIndex && length != 0)
            m_display->RecivePCM(m_port, data, length, c, a, b);
        return;
    }
    if (kind == 3) {
        // The picture a seek looked for: shown once, as the frame it is, without advancing.
        if (!data || a <= 0 || b <= 0)
            return;
        precess(data, a, b);
        showingFrame(c, true);
        deliver(data, a, b, true);
        return;
    }
    if (kind != 1)
        return;
    const bool picture = length != 0 && data;
    if (picture && (a == 0 || b == 0))
        return;
    // Each frame played advances the frame number (a repeat of the picture shown does not), in
    // turn with a step back that takes the number as the picture on screen.
    if (!picture || c != 1) {
        std::lock_guard<std::mutex> shown(m_showLock);
        if (m_playCut) {
            CPlayGraph::refuseDelivery();
            return;
        }
        m_display->AdvanceFrames(1);
        if (!picture)
            return;
        ++m_delivering;
    }
    const bool numbered = c != 1;
    if (numbered)
        precess(data, a, b);
    deliver(data, a, b, numbered);
}

void CPlayer::deliver(uint8_t *data, int width, int height, bool numbered)
{
    const size_t luma = static_cast<size_t>(width) * height;
    if (!numbered) {
        m_display->ReciveYUV(m_port, data, data + luma, data + luma * 5 / 4, width, height, 0);
        return;
    }
    const Delivery delivery{this, t_delivery};
    t_delivery = &delivery;
    m_display->ReciveYUV(m_port, data, data + luma, data + luma * 5 / 4, width, height, 0);
    t_delivery = delivery.outer;
    {
        std::lock_guard<std::mutex> shown(m_showLock);
        --m_delivering;
    }
    m_delivered.notify_all();
}

void CPlayer::showingFrame(int64_t frame, bool delivering)
{
    if (!m_display)
        return;
    std::lock_guard<std::mutex> shown(m_showLock);
    m_playCut = false;
    m_display->SetCurFrameNum(frame);
    if (delivering)
        ++m_delivering;
}

void CPlayer::dec_cb(int port, unsigned char *data, unsigned int length, int kind, int a, int b, int c)
{
    // A player being stopped is no longer found: what its threads still deliver is dropped.
    if (CPlayer *player = CPlayManager::instance().livePlayer(port))
        player->dispatch(data, length, kind, a, b, c);
}

int CPlayer::renderPicture(uint8_t *picture, int width, int height)
{
    if (!picture || width <= 0 || height <= 0)
        return 0;
    // The colour adjustment works in place: on a copy, never on the caller's picture.
    const size_t size = static_cast<size_t>(width) * height * 3 / 2;
    m_callerPicture.assign(picture, picture + size);
    dispatch(m_callerPicture.data(), static_cast<uint32_t>(size), 1, width, height, 0);
    return 1;
}
