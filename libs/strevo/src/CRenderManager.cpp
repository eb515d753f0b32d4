/*
 * Owns at most one CAudioPlayer: openSound creates it, renderAudio feeds it and close tears it
 * down, each holding m_lock for its whole run so that a write cannot overlap the teardown.
 */
#include "CRenderManager.h"

#include "CAudioPlayer.h"
#include "COpenALContext.h"

CRenderManager::CRenderManager() = default;

CRenderManager::~CRenderManager()
{
    close();
}

int CRenderManager::openSound(int channels, int rate, int bits)
{
    // Taken before m_lock; code that needs both must keep this order, or two threads can deadlock.
    std::lock_guard<std::mutex> outputLock(COpenALContext::outputLock());
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_player)
        return 0;
    auto player = std::make_unique<CAudioPlayer>();
    if (player->init(channels, rate, bits) < 0)
        return -1;
    // Stored only once init has succeeded, so a failed open leaves no player behind and can be
    // tried again.
    m_player = std::move(player);
    return 0;
}

int CRenderManager::renderAudio(const uint8_t *data, uint32_t length, int channels, int bits, int rate)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_player)
        return -1;
    return m_player->write(data, length, channels, bits, rate);
}

void CRenderManager::close()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_player)
        return;
    m_player->terminating();
    m_player->clean();
    m_player.reset();
}

bool CRenderManager::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_player != nullptr;
}
