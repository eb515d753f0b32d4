/*
 * Keeps one slot per port in parallel arrays and builds, links and tears down the objects in them.
 * CheckPort fills a port's empty slots, and destroyPlayer and destroyDataSource empty them again,
 * the player before the source it reads from. Threads that hold no port lock find players and
 * callback records through atomic pointers, which are set and cleared apart from the owning
 * pointers.
 */
#include "CPlayManager.h"

#include "AVIConver.h"
#include "CCallback.h"
#include "CDataManager.h"
#include "CDisplay.h"
#include "CPlayer.h"

#include <algorithm>
#include <new>

CPlayManager &CPlayManager::instance()
{
    static CPlayManager manager;
    return manager;
}

CPlayManager::CPlayManager()
{
    // These atomics have no initialiser in the class, unlike the stopping flags and the live
    // pointers. Fluency 4 is level 4, as the value is 8 minus the level.
    for (int i = 0; i < kPorts; ++i) {
        m_fluency[i] = 4;
        m_quality[i] = 0;
        m_openMode[i] = 0;
        m_lastError[i] = 0;
        m_allocated[i] = 0;
    }
}

CPlayManager::~CPlayManager()
{
    for (int port = 0; port < kPorts; ++port) {
        // Cleared first, so a picture still coming out of the player's threads finds no player and
        // is dropped.
        m_live[port] = nullptr;
        m_players[port].reset();
        m_sources[port].reset();
        m_displays[port].reset();
        m_fileEndMessages[port].reset();
        m_sizeChangeMessages[port].reset();
    }
    m_converter.reset();
}

int CPlayManager::CheckPort(long port)
{
    // No error is recorded here: a port outside the table has no slot for one.
    if (!validPort(port))
        return 1;
    try {
        if (!m_sources[port]) {
            m_sources[port] = std::make_unique<CDataManager>(port);
            m_sources[port]->SetIndexReadyCallback(&CPlayManager::indexReady, this);
        }
        if (!m_displays[port]) {
            m_displays[port] = std::make_unique<CDisplay>(port);
            m_displays[port]->setCallback(m_callbacks[port]);
        }
        if (!m_sizeChangeMessages[port])
            m_sizeChangeMessages[port] = std::make_unique<CMessageRecord>();
        if (!m_fileEndMessages[port])
            m_fileEndMessages[port] = std::make_unique<CMessageRecord>();
        if (!m_players[port]) {
            // The player keeps bare pointers to the source and display, so both must exist by now.
            m_players[port] = std::make_unique<CPlayer>(port, m_sources[port].get(), m_displays[port].get());
            m_players[port]->setCallbacks(m_callbacks[port]);
            m_players[port]->setFluency(&m_fluency[port]);
            // Published last, once callbacks and fluency are set.
            m_live[port] = m_players[port].get();
        }
        return 0;
    } catch (const std::bad_alloc &) {
        m_lastError[port] = 6;
        m_live[port] = nullptr;
        m_players[port].reset();
        m_sources[port].reset();
        m_fileEndMessages[port].reset();
        m_sizeChangeMessages[port].reset();
        return 1;
    }
}

void CPlayManager::indexReady(void *context, long port)
{
    auto *self = static_cast<CPlayManager *>(context);
    if (!validPort(port))
        return;
    CCallback *callback = self->m_callbacks[port];
    if (callback && callback->GetCBStatus(CB_FILEREF))
        callback->ProcessFileRef();
}

// Objects that exist already are linked here; ones made later pick the record up in CheckPort.
CCallback *CPlayManager::ensureCallback(long port)
{
    std::lock_guard<std::mutex> lock(m_callbackLock);
    if (!m_callbacks[port]) {
        m_callbackRecords[port] = std::make_unique<CCallback>(port);
        m_callbacks[port] = m_callbackRecords[port].get();
        if (m_displays[port])
            m_displays[port]->setCallback(m_callbacks[port]);
        if (m_players[port])
            m_players[port]->setCallbacks(m_callbacks[port]);
    }
    return m_callbacks[port];
}

void CPlayManager::leaveSound(long port)
{
    std::lock_guard<std::mutex> lock(m_soundLock);
    // Removes repeats too: leaving port 3 turns 3, 7, 3 into 7.
    m_sharedSound.erase(std::remove(m_sharedSound.begin(), m_sharedSound.end(), static_cast<int>(port)),
                        m_sharedSound.end());
    if (m_exclusiveSound == port)
        m_exclusiveSound = -1;
}

int CPlayManager::destroyPlayer(long port)
{
    m_live[port] = nullptr;
    // With the slot emptied before the stop, a second call finds nothing and answers 0.
    std::unique_ptr<CPlayer> player = std::move(m_players[port]);
    if (!player)
        return 0;
    const int answer = player->Stop();
    if (CCallback *callbacks = m_callbacks[port])
        callbacks->SetDecCallBack(nullptr);
    if (m_displays[port])
        m_displays[port]->SetDecCBType(3);
    leaveSound(port);
    player.reset();
    return answer;
}

void CPlayManager::destroyDataSource(long port)
{
    // The player reads from the data source: it goes first.
    if (m_players[port])
        destroyPlayer(port);
    m_sources[port].reset();
}

AVIConver *CPlayManager::converter()
{
    std::lock_guard<std::mutex> lock(m_converterLock);
    if (!m_converter)
        m_converter = std::make_unique<AVIConver>();
    return m_converter.get();
}
