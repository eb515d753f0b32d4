#pragma once
#include "CRenderManager.h"
#include "Strevo.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class CCallback;
class IDisplaySource;

struct OSD_INFO_TXT_INTERNAL
{
    int32_t id;
    OSD_INFO_TXT text;
};

// One port's display stage: keeps the picture size and frame counters, hands pictures and sound
// to the caller's callbacks and sound to the port's output. It draws nothing.
class CDisplay
{
public:
    explicit CDisplay(long port);
    ~CDisplay();

    // The callback record and the player are the port's; both may be absent.
    void setCallback(CCallback *callback) { m_callback = callback; }
    void setSource(IDisplaySource *source) { m_source = source; }

    int ReciveYUV(long port, uint8_t *y, uint8_t *u, uint8_t *v, int width, int height, int advance);
    int RecivePCM(long port, uint8_t *data, uint32_t length, int channels, int bits, int rate);

    void SetWidthHeight(int width, int height);
    int GetPicWidth() const { return m_width; }
    int GetPicHeight() const { return m_height; }
    int GetCurFrameNum() const { return m_currentFrame; }
    int GetPlayedFrames() const { return m_playedFrames; }
    // Taken only inside the data source's frame count.
    int SetCurFrameNum(int64_t frame);
    void AdvanceFrames(int count) { m_currentFrame += count; }
    void Close();

    void SetDecCBType(int choice) { m_decType = choice; }
    int GetDecType() const { return m_decType; }
    int SetDisplayType(long type);
    long GetDisplayType() const { return m_displayType; }
    int SetOverlayMode(int on, unsigned long key);
    int GetOverlayMode() const { return m_overlay == 1; }
    unsigned long GetColorKey() const { return static_cast<unsigned long>(m_colorKey); }

    int SetOsdTex(const OSD_INFO_TXT &text);
    int DeleteOsdTex(int id);
    std::vector<OSD_INFO_TXT_INTERNAL> texts() const;

    int SetCoefficient(long percent);
    long GetCoefficient() const { return m_gain; }
    int GetVolume() const { return m_volume; }
    int SetVolume(unsigned short) { return 1; }
    int CloseSound() { return 1; }
    int OpenSound();
    CRenderManager &sound() { return m_sound; }

    // In place: 8-bit and 16-bit PCM scaled by (100 + percent) / 100; other widths unchanged.
    static void AdjustGain(uint8_t *data, uint32_t length, int bits, long percent);

private:
    uint16_t m_volume = 100;
    long m_port;
    std::atomic<int> m_width{352};
    std::atomic<int> m_height{288};
    std::atomic<int> m_currentFrame{-1};
    std::atomic<int> m_playedFrames{0};
    int64_t m_overlay = 0;
    int64_t m_colorKey = 0;
    std::atomic<int> m_decType{3};
    long m_displayType = 1;
    std::atomic<long> m_gain{0};
    CRenderManager m_sound;
    mutable std::mutex m_textLock;
    std::vector<OSD_INFO_TXT_INTERNAL> m_texts;
    int m_nextTextId = 1;
    // Set by the caller's and the player's threads while the port's threads deliver.
    std::atomic<CCallback *> m_callback{nullptr};
    std::atomic<IDisplaySource *> m_source{nullptr};
};
