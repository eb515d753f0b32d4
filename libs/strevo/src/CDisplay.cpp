/*
 * Passes one port's pictures and sound on to its consumers while keeping the frame counters.
 * ReciveYUV updates size and counts, then offers the picture to the display and decode callbacks;
 * RecivePCM offers sound to the audio callback, then gives it either to the decode callback or,
 * with gain applied, to the sound output. The callback and source pointers may change on other
 * threads, so each delivery tests and uses a local copy. The text list has a lock of its own.
 */
#include "CDisplay.h"

#include "CCallback.h"
#include "IDisplaySource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

CDisplay::CDisplay(long port)
    : m_port(port)
{
}

CDisplay::~CDisplay()
{
    m_sound.close();
}

void CDisplay::SetWidthHeight(int width, int height)
{
    m_width = width;
    m_height = height;
}

int CDisplay::SetCurFrameNum(int64_t frame)
{
    IDisplaySource *source = m_source;
    const int64_t total = source ? source->GetTotalFrames() : 0;
    // Without a source the total is 0, so every frame number is refused.
    if (frame < 0 || frame >= total)
        return 0;
    m_currentFrame = static_cast<int>(frame);
    return 1;
}

void CDisplay::Close()
{
    // Minus one means no frame yet: an advance of 1 then gives frame 0.
    m_currentFrame = -1;
    m_playedFrames = 0;
}

int CDisplay::SetDisplayType(long type)
{
    if (type != 1 && type != 2)
        return 0;
    m_displayType = type;
    return 1;
}

int CDisplay::SetOverlayMode(int on, unsigned long key)
{
    if (on) {
        m_overlay = 1;
        m_colorKey = static_cast<int64_t>(key);
    } else {
        // The colour key stays as it was, so GetColorKey still answers the last one set.
        m_overlay = 0;
    }
    return 1;
}

int CDisplay::SetOsdTex(const OSD_INFO_TXT &text)
{
    std::lock_guard<std::mutex> lock(m_textLock);
    OSD_INFO_TXT_INTERNAL kept{m_nextTextId++, text};
    kept.text.nReserved = 0;
    kept.text.szText[255] = '\0';
    m_texts.push_back(kept);
    return kept.id;
}

int CDisplay::DeleteOsdTex(int id)
{
    std::lock_guard<std::mutex> lock(m_textLock);
    const auto it = std::find_if(m_texts.begin(), m_texts.end(), [id](const auto &t) { return t.id == id; });
    if (it != m_texts.end())
        m_texts.erase(it);
    // An unknown id also answers 1.
    return 1;
}

std::vector<OSD_INFO_TXT_INTERNAL> CDisplay::texts() const
{
    // The caller gets a copy and can walk it without the lock.
    std::lock_guard<std::mutex> lock(m_textLock);
    return m_texts;
}

int CDisplay::SetCoefficient(long percent)
{
    m_gain = percent;
    return 1;
}

int CDisplay::OpenSound()
{
    return m_sound.openSound(1, 8000, 8) == 0 ? 1 : 0;
}

void CDisplay::AdjustGain(uint8_t *data, uint32_t length, int bits, long percent)
{
    const double g = (100.0 + double(percent)) / 100.0;
    if (bits == 8) {
        // With percent 50 a byte of 100 becomes 150, and 200 would become 300 but is capped at
        // 255.
        for (uint32_t i = 0; i < length; ++i)
            data[i] = static_cast<uint8_t>(std::min(255.0, std::trunc(data[i] * g + 0.5)));
    } else if (bits == 16) {
        // An odd last byte is left alone. The samples go through memcpy because data need not be
        // aligned for int16_t.
        for (uint32_t i = 0; i + 1 < length; i += 2) {
            int16_t s;
            std::memcpy(&s, data + i, 2);
            const double scaled = std::clamp(std::round(s * g), -32768.0, 32767.0);
            s = static_cast<int16_t>(scaled);
            std::memcpy(data + i, &s, 2);
        }
    }
}

int CDisplay::ReciveYUV(long port, uint8_t *y, uint8_t *, uint8_t *, int width, int height, int advance)
{
    if (port != m_port)
        return 1;
    if (!y) {
        // Without a picture the position still moves on, but nothing counts as played and no
        // callback runs.
        m_currentFrame += advance;
        return 1;
    }
    m_width = width;
    m_height = height;
    m_currentFrame += advance;
    ++m_playedFrames;
    CCallback *callback = m_callback;
    if (!callback)
        return 1;
    // The size covers luma and both chroma planes counted from y, 352 x 288 giving 152064 bytes;
    // the separate chroma pointers are not used.
    const long size = static_cast<long>(width) * height * 3 / 2;
    IDisplaySource *source = m_source;
    const long stamp = source ? static_cast<long>(source->GetPlayedTimeEX()) : 0;
    if (callback->GetCBStatus(CB_DISPLAY))
        callback->ProcessDisplay(reinterpret_cast<char *>(y), size, width, height, stamp, T_YV12);
    const int choice = m_decType;
    if (callback->GetCBStatus(CB_DEC) && (choice == 1 || choice == 3)) {
        FRAME_INFO info{width, height, stamp, T_YV12, source ? source->GetFrameRate() : 0};
        callback->ProcessDec(reinterpret_cast<char *>(y), size, &info, m_playedFrames);
    }
    return 1;
}

int CDisplay::RecivePCM(long port, uint8_t *data, uint32_t length, int channels, int bits, int rate)
{
    if (port != m_port || !data)
        return 0;
    IDisplaySource *source = m_source;
    const long stamp = source ? static_cast<long>(source->GetPlayedTimeEX()) : 0;
    CCallback *callback = m_callback;
    if (callback && callback->GetCBStatus(CB_AUDIO))
        callback->ProcessAudio(data, static_cast<long>(length), stamp, bits);
    const int choice = m_decType;
    if (callback && callback->GetCBStatus(CB_DEC) && (choice == 2 || choice == 3)) {
        FRAME_INFO info{0, 0, stamp, bits == 8 ? T_AUDIO8 : T_AUDIO16, rate};
        callback->ProcessDec(reinterpret_cast<char *>(data), static_cast<long>(length), &info, m_playedFrames);
        // Sound taken by the decode callback goes no further: neither gain nor output follows.
        return 1;
    }
    // Scaled in place only after the audio callback, which therefore gets the samples at their
    // original level.
    if (m_gain != 0)
        AdjustGain(data, length, bits, m_gain);
    m_sound.renderAudio(data, length, channels, bits, rate);
    return 1;
}
