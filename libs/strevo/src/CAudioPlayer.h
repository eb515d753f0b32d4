#pragma once
#include "CAudioRender.h"

// One OpenAL streaming source on the process-wide context. The source's queue paces the sound.
class CAudioPlayer : public CAudioRender
{
public:
    static constexpr uint32_t kMaxBlock = 4096;

    CAudioPlayer() = default;
    ~CAudioPlayer() override;

    int init(int channels, int rate, int bits) override;
    int start();
    void clean() override;
    void stop() override;
    // 0 when the block was queued, -1 when refused (length outside 1..4096, no source, a sample
    // width OpenAL does not take).
    int write(const uint8_t *data, uint32_t length, int channels, int bits, int rate) override;
    void terminating() override {}
    bool setVolume(int volume) override;

    int volume() const { return m_volume; }
    unsigned source() const { return m_source; }
    // Buffers still queued on the source (played ones are released at the next write).
    int queuedBuffers() const;

private:
    void releaseProcessed();

    unsigned m_source = 0;
    int m_volume = 100;
    bool m_holdsContext = false;
};
