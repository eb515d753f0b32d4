#include "CStrevoPort.h"

#include "CWindowSurface.h"
#include "Strevo.h"

#include <AL/alc.h>

CStrevoPort::CStrevoPort(std::shared_ptr<CWindowSurface> surface, SizeObserver sizeChanged)
    : m_surface(std::move(surface))
    , m_sizeChanged(std::move(sizeChanged))
{
}

CStrevoPort::~CStrevoPort()
{
    close();
}

bool CStrevoPort::openStream(bool paced, unsigned long ringBytes)
{
    close();
    long port = 0;
    if (!STREVO_GetPort(&port) || port <= 0)
        return false;
    m_port = port;
    m_file = false;
    STREVO_SetStreamOpenMode(port, paced ? 1 : 0);
    STREVO_SetDisplayCallBack(port, &CStrevoPort::onDisplay, long(this));
    if (!STREVO_OpenStream(port, nullptr, 0, ringBytes)) {
        STREVO_FreePort(port);
        m_port = 0;
        return false;
    }
    return true;
}

bool CStrevoPort::openFile(const QByteArray &path, EndObserver ended)
{
    close();
    long port = 0;
    if (!STREVO_GetPort(&port) || port <= 0)
        return false;
    m_port = port;
    m_file = true;
    m_ended = std::move(ended);
    QByteArray name = path;
    if (!STREVO_OpenFile(port, name.data())) {
        STREVO_FreePort(port);
        m_port = 0;
        return false;
    }
    STREVO_SetDisplayCallBack(port, &CStrevoPort::onDisplay, long(this));
    STREVO_SetFileEndCallBack(port, &CStrevoPort::onFileEnd, long(this));
    return true;
}

bool CStrevoPort::play()
{
    if (m_port <= 0 || !STREVO_Play(m_port, nullptr))
        return false;
    if (m_sound)
        STREVO_PlaySoundShare(m_port);
    return true;
}

void CStrevoPort::close()
{
    if (m_port <= 0)
        return;
    if (m_sound)
        STREVO_StopSoundShare(m_port);
    STREVO_Stop(m_port);
    if (m_file)
        STREVO_CloseFile(m_port);
    else
        STREVO_CloseStream(m_port);
    STREVO_FreePort(m_port);
    m_port = 0;
}

bool CStrevoPort::input(const QByteArray &bytes)
{
    if (m_port <= 0)
        return false;
    if (bytes.isEmpty())
        return true; // a block of no bytes would tell Strevo that the data ended
    return STREVO_InputData(m_port, reinterpret_cast<unsigned char *>(const_cast<char *>(bytes.constData())),
                            static_cast<unsigned long>(bytes.size()))
        != 0;
}

bool CStrevoPort::endInput()
{
    return m_port > 0 && STREVO_InputData(m_port, nullptr, 0) != 0;
}

unsigned long CStrevoPort::unread() const
{
    return m_port > 0 ? STREVO_GetSourceBufferRemain(m_port) : 0;
}

int CStrevoPort::queuedPictures() const
{
    return m_port > 0 ? int(STREVO_GetBufferValue(m_port, 3)) : 0;
}

bool CStrevoPort::pause(bool on)
{
    return m_port > 0 && STREVO_Pause(m_port, on ? 1 : 0);
}

bool CStrevoPort::fast()
{
    return m_port > 0 && STREVO_Fast(m_port);
}

bool CStrevoPort::slow()
{
    return m_port > 0 && STREVO_Slow(m_port);
}

bool CStrevoPort::step()
{
    return m_port > 0 && STREVO_NextFrame(m_port);
}

bool CStrevoPort::stepBack()
{
    return m_port > 0 && STREVO_PrevFrame(m_port);
}

bool CStrevoPort::resume()
{
    return m_port > 0 && STREVO_Play(m_port, nullptr);
}

bool CStrevoPort::setPosition(double fraction)
{
    return m_port > 0 && STREVO_SetPlayPos(m_port, float(fraction));
}

double CStrevoPort::position() const
{
    return m_port > 0 ? double(STREVO_GetPlayPos(m_port)) : 0.0;
}

long CStrevoPort::timeStamp() const
{
    return m_port > 0 ? STREVO_GetCurTimeStamp(m_port) : 0;
}

namespace {

// Strevo switches a port's sound on whether or not a sound device is there (its blocks are
// then dropped); the window's sound counts as on only where it can be heard.
bool soundDeviceAvailable()
{
    ALCdevice *device = alcOpenDevice(nullptr);
    if (!device)
        return false;
    alcCloseDevice(device);
    return true;
}

} // namespace

bool CStrevoPort::sound(bool on)
{
    if (on && !soundDeviceAvailable()) {
        m_sound = false;
        return false;
    }
    m_sound = on;
    if (m_port <= 0)
        return false;
    return on ? STREVO_PlaySoundShare(m_port) != 0 : STREVO_StopSoundShare(m_port) != 0;
}

void CStrevoPort::setColor(int brightness, int contrast, int saturation, int hue)
{
    if (m_port > 0)
        STREVO_SetColor(m_port, 0, brightness, contrast, saturation, hue);
}

void CStrevoPort::setFluency(int level)
{
    if (m_port > 0)
        STREVO_AdjustFluency(m_port, level);
}

bool CStrevoPort::snapshot(const QByteArray &path)
{
    if (m_port <= 0 || !hasPicture())
        return false;
    QByteArray name = path;
    return STREVO_CatchPic(m_port, name.data(), 0) != 0;
}

void CStrevoPort::onDisplay(long, char *picture, long size, long width, long height, long, long, long user)
{
    auto *self = reinterpret_cast<CStrevoPort *>(user);
    ++self->m_pictures;
    const bool wider = self->m_width.exchange(width) != width;
    const bool taller = self->m_height.exchange(height) != height;
    if (wider || taller) {
        if (self->m_sizeChanged)
            self->m_sizeChanged(int(width), int(height));
    }
    if (self->m_surface)
        self->m_surface->deliver(reinterpret_cast<const uchar *>(picture), size, int(width), int(height));
}

void CStrevoPort::onFileEnd(long, long user)
{
    auto *self = reinterpret_cast<CStrevoPort *>(user);
    if (self->m_ended)
        self->m_ended();
}
