#pragma once
// Records parsed frames into an AVI file (a playing port's recording) and converts recorded files
// to AVI on a thread of its own with progress reports. One conversion at a time.
#include <atomic>
#include <string>

#include "COSThread.h"
#include "CritSec.h"
#include "DecodeConver.h"

class AVIConver : public DecodeConver
{
public:
    enum State { kIdle = 0, kWriting = 1, kStopped = 2 };
    using ProgressFn = void (*)(unsigned long done, unsigned long total, long user);
    static constexpr size_t kMaxSourcePath = 255;

    AVIConver() = default;
    ~AVIConver() override;

    int start(const char *path) override;
    int stop() override;
    int proc(H264_FRAME_INFO *frame) override;

    // Starts the conversion thread on a source; the target was given to start(). 0 for a null path.
    int StartConvert(const char *source, ProgressFn callback, long user);
    // The work of a file conversion: waits (40 ms polls) until no conversion runs, starts the
    // writer on target and the thread on source. 1 when started, 0 when not.
    int ConvertFile(const char *source, const char *target, ProgressFn callback, long user);
    // Waits until the running conversion (if any) has ended.
    void waitIdle();
    bool busy() const { return m_busy; }
    int state() const { return m_state; }

private:
    static void *ConvertFileThreadFunc(void *self);
    void runConversion();

    ProgressFn m_callback = nullptr;
    long m_user = 0;
    CritSec m_lock;
    CritSec m_convertLock; // one ConvertFile at a time
    std::string m_source;
    std::atomic<int> m_state {kIdle};
    COSThread m_thread;
    void *m_writer = nullptr;
    std::atomic<bool> m_busy {false};
    std::atomic<bool> m_stopRequested {false};
};
