#include "CAudioPlayer.h"

#include "COpenALContext.h"

#include <AL/al.h>

#include <cstdio>
#include <vector>

namespace {

ALenum formatFor(int channels, int bits)
{
    const bool stereo = channels > 1;
    if (bits == 8)
        return stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
    // 32-bit samples are handed over as 16-bit, as devices send them.
    if (bits == 16 || bits == 32)
        return stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    return AL_NONE;
}

} // namespace

CAudioPlayer::~CAudioPlayer()
{
    clean();
}

int CAudioPlayer::init(int, int, int)
{
    if (!m_holdsContext) {
        if (!COpenALContext::acquire())
            return -1;
        m_holdsContext = true;
    }
    return start();
}

int CAudioPlayer::start()
{
    if (!COpenALContext::isOpen()) {
        std::printf("CAudioPlayer start fail\r");
        return -1;
    }
    if (m_source == 0) {
        alGetError();
        alGenSources(1, &m_source);
        if (alGetError() != AL_NO_ERROR) {
            std::printf("alGenSources error! error \r");
            m_source = 0;
        }
    }
    alSpeedOfSound(1.0f);
    alDopplerVelocity(1.0f);
    alDopplerFactor(1.0f);
    if (m_source) {
        alSourcef(m_source, AL_PITCH, 1.0f);
        alSourcef(m_source, AL_GAIN, 1.0f);
        alSourcei(m_source, AL_LOOPING, AL_FALSE);
        alSourcef(m_source, AL_SOURCE_TYPE, float(AL_STREAMING));
    }
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    setVolume(m_volume);
    return 1;
}

void CAudioPlayer::stop()
{
    if (m_source) {
        alSourceStop(m_source);
        // Unqueue everything so the buffers can be deleted with the source.
        ALint queued = 0;
        alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
        std::vector<ALuint> buffers(queued);
        if (queued > 0) {
            alSourceUnqueueBuffers(m_source, queued, buffers.data());
            alDeleteBuffers(queued, buffers.data());
        }
        alDeleteSources(1, &m_source);
        m_source = 0;
    }
}

void CAudioPlayer::clean()
{
    stop();
    if (m_holdsContext) {
        m_holdsContext = false;
        COpenALContext::release();
    }
}

bool CAudioPlayer::setVolume(int volume)
{
    if (volume >= 0 && volume <= 100) {
        m_volume = volume;
        if (m_source)
            alSourcef(m_source, AL_GAIN, float(volume) / 100.0f);
    }
    return true;
}

void CAudioPlayer::releaseProcessed()
{
    // A source that ran dry is stopped with every buffer processed: those are released too,
    // else the next play would start the whole old queue again.
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    if (processed <= 0)
        return;
    std::vector<ALuint> buffers(processed);
    alSourceUnqueueBuffers(m_source, processed, buffers.data());
    alDeleteBuffers(processed, buffers.data());
}

int CAudioPlayer::queuedBuffers() const
{
    if (!m_source)
        return 0;
    ALint queued = 0;
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

int CAudioPlayer::write(const uint8_t *data, uint32_t length, int channels, int bits, int rate)
{
    if (!data || length == 0 || length > kMaxBlock || m_source == 0)
        return -1;
    const ALenum format = formatFor(channels, bits);
    if (format == AL_NONE || rate <= 0)
        return -1;
    releaseProcessed();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return -1;
    alBufferData(buffer, format, data, ALsizei(length), rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return -1;
    }
    alSourceQueueBuffers(m_source, 1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return -1;
    }
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING)
        alSourcePlay(m_source);
    return 0;
}
