#pragma once
// What a play window shows: live video or a playback. Lives on the media thread.
#include <memory>

#include "CStrevoPort.h"
#include "CWindowSurface.h"
#include "TulmoRecords.h"

class CWindowVideo
{
public:
    enum Kind { Live, DevicePlayback, LocalPlayback };

    CWindowVideo(Kind kind, int window, std::shared_ptr<CWindowSurface> surface)
        : m_kind(kind)
        , m_window(window)
        , m_surface(std::move(surface))
    {
        m_color = {64, 64, 64, 64};
    }
    virtual ~CWindowVideo() = default;

    Kind kind() const { return m_kind; }
    int window() const { return m_window; }
    long device() const { return m_device; }
    int channel() const { return m_channel; }
    const std::shared_ptr<CWindowSurface> &surface() const { return m_surface; }
    // The decoding port, null while there is none.
    virtual CStrevoPort *port() = 0;

    bool isSounding() const { return m_sound; }
    // False when no port plays, or when nothing can be heard (no sound device).
    bool setSound(bool on)
    {
        CStrevoPort *p = port();
        if (on && (!p || !p->isOpen()))
            return false;
        if (p && !p->sound(on) && on)
            return false;
        m_sound = on;
        return true;
    }
    const tagTulmo_ColorInfo &color() const { return m_color; }
    void setColor(const tagTulmo_ColorInfo &color)
    {
        m_color = color;
        applyColor();
    }

protected:
    // A new port takes the window's sound and colours.
    void applyToPort()
    {
        if (CStrevoPort *p = port()) {
            if (m_sound)
                p->sound(true);
            applyColor();
        }
    }
    void applyColor()
    {
        if (CStrevoPort *p = port())
            p->setColor(m_color.brightness, m_color.contrast, m_color.saturation, m_color.hue);
    }

    const Kind m_kind;
    const int m_window;
    long m_device = 0;
    int m_channel = 0;
    std::shared_ptr<CWindowSurface> m_surface;
    bool m_sound = false;
    tagTulmo_ColorInfo m_color;
};
