#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class AVIConver;
class CCallback;
class CDataManager;
class CDisplay;
class CPlayer;

// A window message the caller asked for; stored and never sent.
struct CMessageRecord
{
    uint32_t set = 0;
    void *window = nullptr;
    uint32_t message = 0;
};

// The process-wide table of the 500 ports and the objects each has. Objects are made on the
// first call that may start a port's life (CheckPort) and destroyed by the stop and close calls.
class CPlayManager
{
public:
    static constexpr int kPorts = 500;
    static CPlayManager &instance();

    static bool validPort(long port) { return port >= 0 && port < kPorts; }

    // 0 when the port has all its objects afterwards; 1 (error 6) when any could not be made.
    int CheckPort(long port);
    std::recursive_mutex &portLock(long port) { return m_portLocks[port]; }
    // Set while a stop or close of the port waits for the port's threads.
    std::atomic<bool> &stopping(long port) { return m_stopping[port]; }
    std::mutex &allocationLock() { return m_allocationLock; }

    // Read without the port lock by calls made inside callbacks, so through the atomic mirror.
    CPlayer *player(long port) const { return m_live[port].load(); }
    // The player as the library's threads find it: cleared before a player is stopped.
    CPlayer *livePlayer(long port) const { return validPort(port) ? m_live[port].load() : nullptr; }
    CDataManager *dataSource(long port) const { return m_sources[port].get(); }
    CDisplay *display(long port) const { return m_displays[port].get(); }
    CCallback *callback(long port) const { return m_callbacks[port]; }
    // The callback record, made on the first registration and kept until unload.
    CCallback *ensureCallback(long port);
    CMessageRecord *fileEndMessage(long port) const { return m_fileEndMessages[port].get(); }
    CMessageRecord *sizeChangeMessage(long port) const { return m_sizeChangeMessages[port].get(); }

    // Stops and destroys the port's player (the stop call, and a close while playing).
    int destroyPlayer(long port);
    void destroyDataSource(long port);

    void setLastError(long port, int code) { m_lastError[port] = code; }
    int lastError(long port) const { return m_lastError[port]; }

    std::atomic<int> &fluency(long port) { return m_fluency[port]; }
    std::atomic<int> &pictureQuality(long port) { return m_quality[port]; }
    std::atomic<long> &streamOpenMode(long port) { return m_openMode[port]; }
    std::atomic<int> &allocated(long port) { return m_allocated[port]; }

    // Sound: one exclusive port or a list of shared ones, guarded by one lock.
    std::mutex &soundLock() { return m_soundLock; }
    int exclusiveSoundPort() const { return m_exclusiveSound; }
    void setExclusiveSoundPort(int port) { m_exclusiveSound = port; }
    std::vector<int> &sharedSound() { return m_sharedSound; }
    void leaveSound(long port);

    int displayDeviceFlag = 0;
    std::vector<void *> displayDevices;
    bool audioCaptureCreated = false;
    // The file converter shared by every port.
    AVIConver *converter();

    CPlayManager();
    ~CPlayManager();

private:
    static void indexReady(void *context, long port);

    std::atomic<int> m_exclusiveSound{-1};
    std::vector<int> m_sharedSound;
    std::mutex m_soundLock;
    std::array<std::atomic<int>, kPorts> m_fluency;
    std::array<std::atomic<int>, kPorts> m_quality;
    std::array<std::atomic<long>, kPorts> m_openMode;
    std::array<std::atomic<int>, kPorts> m_lastError;
    std::array<std::atomic<int>, kPorts> m_allocated;
    std::array<std::recursive_mutex, kPorts> m_portLocks;
    std::array<std::atomic<bool>, kPorts> m_stopping{};
    std::mutex m_allocationLock;
    std::mutex m_callbackLock;
    std::array<std::unique_ptr<CPlayer>, kPorts> m_players;
    std::array<std::atomic<CPlayer *>, kPorts> m_live{};
    std::array<std::unique_ptr<CDataManager>, kPorts> m_sources;
    std::array<std::unique_ptr<CDisplay>, kPorts> m_displays;
    std::array<std::unique_ptr<CCallback>, kPorts> m_callbackRecords;
    // The records as the library's threads read them while a caller registers the first one.
    std::array<std::atomic<CCallback *>, kPorts> m_callbacks{};
    std::array<std::unique_ptr<CMessageRecord>, kPorts> m_fileEndMessages;
    std::array<std::unique_ptr<CMessageRecord>, kPorts> m_sizeChangeMessages;
    std::unique_ptr<AVIConver> m_converter;
    std::mutex m_converterLock;
};
