#pragma once
#include "CColorAdjust.h"
#include "CPlayGraph.h"
#include "IDisplaySource.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CCallback;
class CDataManager;
class CDisplay;
class SYUVData;

// The controller of one port's playback: runs the read thread that feeds the play graph from the
// port's data source, and turns pause, speed, single-step and seek requests into graph actions.
class CPlayer final : public IDisplaySource
{
public:
    enum State { NeverStarted = -1, Stopped = 0, Playing = 1, Locating = 3 };
    static constexpr int kSpeeds[] = {1, 3, 6, 12, 25, 50, 100, 200, 400};
    static constexpr int kNormalSpeedIndex = 4;
    static constexpr int kReadSize = 65536;
    // A stream that brings nothing for this long has ended, for now: far longer than any pause
    // of a network, so a pause is never taken for an end.
    static constexpr uint64_t kStreamEndMs = 10000;
    // Pictures this close after an H.265 key frame may be shown before it.
    static constexpr int64_t kLeadingWindow = 16;
    // How long a step back out of play waits for the callbacks of pictures already numbered: far
    // longer than a callback takes, short enough where one waits for the call's own port lock.
    static constexpr int kDeliveryWaitMs = 200;

    CPlayer(long port, CDataManager *source, CDisplay *display);
    ~CPlayer();
    CPlayer(const CPlayer &) = delete;
    CPlayer &operator=(const CPlayer &) = delete;

    void setCallbacks(CCallback *callbacks) { m_callbacks = callbacks; }
    void setFluency(const std::atomic<int> *fluency) { m_fluency = fluency; }
    void setStreamOpenMode(int mode) { m_streamOpenMode = mode; }

    int Start(void *window);
    int Stop();
    int Pause(unsigned long pause);
    int PlayFast();
    int PlaySlow();
    int PlayBack() { return 1; }
    int PlayOnebyone();
    int PlayBackOne();
    int SetPlayPos(float fraction);
    float GetPlayPos();
    int SetCurrentFrameNum(int64_t frame);
    int SetPlayTime(uint64_t ms);
    long GetCurFrameNum();
    long GetPlayedTime();
    uint64_t GetPlayedTimeEX() override;
    int GetFrameRate() override;
    int64_t GetTotalFrames() override;
    long GetPlayedFrames();
    long GetCurTimeStamp();
    int GetPictureSize(long *width, long *height);
    int SetImgBufCount(int count);
    int GetImgBufCount() const { return m_depth; }
    int SetDecCBType(int choice);
    int InputData(const uint8_t *data, uint32_t length);
    // A stream's caller tells that its data ended: what the parser and the decoder hold comes out
    // once the data before is read, not after a stall. Data given after it is read after that, and
    // decodes on.
    int EndOfInput();
    int SetDecAudio(int on);
    int soundOn() const { return m_sound; }
    unsigned long GetSourceBufferRemain();
    int ResetBufferRemain();
    int ResetBuffer(unsigned long kind);
    unsigned long GetBufferValue(unsigned long kind);
    int SetColor(long brightness, long contrast, long saturation, long hue);
    int GetColor(long *brightness, long *contrast, long *saturation, long *hue) const;
    int SetDisplayType(long type);
    long GetDisplayType();
    int SetCoefficient(long percent);
    int StartDataRecord(const char *path, long kind);
    int StopDataRecord();
    const uint8_t *GetLastFrame(SYUVData *snapshot);
    int SetPlayOnlyIFram(bool on);
    int state() const { return m_state; }
    int speedIndex() const { return m_speedIndex; }
    int timerType() const { return m_timerType; }
    void setTimerType(int type) { m_timerType = type; }
    CPlayGraph *graph() { return m_graph.get(); }

    // The graph's frame callback: pictures and sound of this port to its display stage.
    static void dec_cb(int port, unsigned char *data, unsigned int length, int kind, int a, int b, int c);
    // A caller's own picture through the display and decode callbacks.
    int renderPicture(uint8_t *picture, int width, int height);

private:
    void PlayProc();
    int GetAVData(uint64_t *epoch);
    // A reset the caller asked for, on the read thread.
    void takeReset();
    // The caller's half of a stream reset: its unread bytes go, and the read thread resets the graph.
    void dropUnread(int resetKind);
    void beginLocate(int64_t frame, bool keepGroup = false);
    // The read thread's turn at the queued steps: the next one, once the one before was shown.
    void takeStep();
    // The rest, under the step lock.
    void queueStepLocked(int64_t frame);
    void dropStepsLocked();
    void seekLocked(int64_t frame);
    // Out of a pause or single steps: play goes on from the picture shown.
    void resumeLocked();
    // Nothing is left to play, and no seek, step or resume is under way: the end is told once.
    bool fileEndDue();
    void endLocate();
    void reportFileEnd();
    void joinFileEnd();
    void precess(uint8_t *picture, int width, int height);
    // The display's frame number becomes that of a picture sought or stepped to; one handed out
    // here is on its way to the callbacks from then on.
    void showingFrame(int64_t frame, bool delivering = false);
    void dispatch(uint8_t *data, uint32_t length, int kind, int a, int b, int c);
    // A picture to the display and its callbacks; a numbered one counts as on its way until they return.
    void deliver(uint8_t *data, int width, int height, bool numbered);
    // Waits briefly until the callbacks of numbered pictures, other than the caller's own, returned.
    void waitForDeliveriesLocked(std::unique_lock<std::mutex> &shown);
    bool isFile() const;
    bool isStream() const;
    bool indexReady() const;
    int queuedPictures();

    std::atomic<int> m_state{NeverStarted};
    int m_depth = 16;
    DecodeOption m_option;
    std::vector<uint8_t> m_readBuffer;
    std::vector<uint8_t> m_callerPicture;
    CDataManager *m_source;
    CDisplay *m_display;
    std::unique_ptr<CPlayGraph> m_graph;
    CColorAdjust::Settings m_color;
    std::atomic<int64_t> m_requestedFrame{-1};
    std::atomic<int64_t> m_locatedFrame{-1};
    std::atomic<float> m_requestedPos{-1.0f};
    std::atomic<int> m_sound{0};
    std::atomic<int> m_paused{0};
    std::atomic<int> m_stepping{0};
    std::atomic<int> m_fileEndReported{0};
    // Steps, seeks and resumes take turns under it with the read thread's steps and file end.
    std::mutex m_stepLock;
    std::deque<int64_t> m_steps; // pictures the queued steps asked for, in order
    int64_t m_stepTo = -1;       // where the steps and seeks asked while held lead (-1: the picture shown)
    // What the graph holds no longer follows the picture shown: play or a step seeks to it first.
    std::atomic<bool> m_repositionNeeded{false};
    bool m_endGiven = false;   // the graph was told that the data ended (read thread)
    uint64_t m_idleSince = 0;  // when a stream last ran dry (read thread)
    std::atomic<int> m_resetRequest{-1};
    // The frame number as pictures advance it, and a step back out of play that left the
    // pictures then on their way out (until the picture it sought is shown).
    std::mutex m_showLock;
    bool m_playCut = false;
    int m_delivering = 0; // pictures numbered whose callbacks have not returned
    std::condition_variable m_delivered;
    std::FILE *m_recordFile = nullptr;
    std::mutex m_recordLock;
    std::atomic<uint64_t> m_timeOverride{0};
    std::atomic<int> m_recordKind{0};
    std::atomic<bool> m_onlyIFrame{false};
    std::thread m_readThread;
    std::thread m_fileEndThread;
    std::mutex m_fileEndLock;
    std::atomic<int> m_speedIndex{kNormalSpeedIndex};
    int m_timerType = 1;
    long m_port;
    std::atomic<CCallback *> m_callbacks{nullptr}; // set again by each play while the threads run
    const std::atomic<int> *m_fluency = nullptr;
    int m_streamOpenMode = 0;
};
