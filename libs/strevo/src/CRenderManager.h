#pragma once
#include <cstdint>
#include <memory>
#include <mutex>

class CAudioPlayer;

// The sound output of one port's display stage: one OpenAL source, opened the first time the
// port's sound goes on and kept until the display stage goes.
class CRenderManager
{
public:
    CRenderManager();
    virtual ~CRenderManager();

    // 0 when an output exists afterwards, -1 when the device or context could not be had.
    int openSound(int channels, int rate, int bits);
    // The output's answer, -1 without an output.
    int renderAudio(const uint8_t *data, uint32_t length, int channels, int bits, int rate);
    void close();
    bool isOpen() const;
    CAudioPlayer *player() const { return m_player.get(); }

private:
    std::unique_ptr<CAudioPlayer> m_player;
    mutable std::mutex m_lock;
};
