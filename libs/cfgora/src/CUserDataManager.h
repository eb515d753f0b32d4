#pragma once
// The one road between a login's configuration areas and the caller's callbacks: the cached
// device-wide records, the read router and the writes.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "Cfgora.h"
#include "CfgoraDeviceRecords.h"

// Records fetched once and kept until the next refresh.
enum class CfgoraCache {
    SystemInfo,        // command 17
    NormalConfig,      // command 18
    EncodeAbility,     // command 10
    SystemFunction,    // command 9
    PtzFunctions,      // command 11
    Languages,         // command 48
    VideoStandards,    // command 64
    CoverArea,         // command 14
    MotionRegion,      // command 13
    CameraAbility,     // command 95
    Count
};

class CUserDataManager
{
public:
    static CUserDataManager *instance(unsigned long loginId);
    static void unstance(unsigned long loginId);

    void SetID(unsigned long loginId) { m_loginId = loginId; }
    unsigned long GetID() const { return m_loginId; }
    void SetCallback(ConfigDataCallback get, ConfigDataCallback save, ConfigDataCallback remote,
                     unsigned long long userValue);
    bool HasGetCallback() const { return m_get != nullptr; }
    // Fetches system information, system function and normal configuration; results ignored.
    int Init();
    // Every cached record is fetched again at its next use; contents stay until then.
    int Refresh();

    // Fetched when not yet fetched; null when the fetch fails.
    SDK_SystemInfo *GetSystemConfigInfo();
    SDK_SystemFunction *GetSystemFunction();
    unsigned char *GetSystemNormalConfig();
    unsigned char *GetCameraAbility();
    // As they stand, without fetching.
    SDK_SystemInfo *GetSysInfo() { return reinterpret_cast<SDK_SystemInfo *>(data(CfgoraCache::SystemInfo)); }
    SDK_SystemFunction *GetsysFunc() { return reinterpret_cast<SDK_SystemFunction *>(data(CfgoraCache::SystemFunction)); }
    CONFIG_EncodeAbility *GetEncodeAbility() { return reinterpret_cast<CONFIG_EncodeAbility *>(data(CfgoraCache::EncodeAbility)); }
    unsigned char *GetPtzFunctions() { return data(CfgoraCache::PtzFunctions); }
    unsigned char *GetLanguages() { return data(CfgoraCache::Languages); }
    unsigned char *GetVideoStandards() { return data(CfgoraCache::VideoStandards); }
    unsigned char *GetCoverArea() { return data(CfgoraCache::CoverArea); }
    unsigned char *GetMotionRegion() { return data(CfgoraCache::MotionRegion); }
    unsigned char *GetAccounts() { return m_accounts.data(); }
    unsigned char *GetLocalAccounts() { return m_localAccounts.data(); }
    _USER_MANAGE_INFO *GetUserManageInfo() { return reinterpret_cast<_USER_MANAGE_INFO *>(m_accounts.data()); }
    CfgoraLocalAccounts *GetLocalUserList() { return reinterpret_cast<CfgoraLocalAccounts *>(m_localAccounts.data()); }
    // Whether the device keeps a local account list (ability byte 154).
    bool KeepsLocalAccounts();
    unsigned char *GetNetwork() { return m_network.data(); }
    bool IsFetched(CfgoraCache cache) const { return m_caches[index(cache)].fetched; }

    // Counts from the cached system information, as the device reports them.
    int GetByChannelCount() { return GetSysInfo()->analogChannels; }
    int GetDigChannelCount() { return GetSysInfo()->digitalChannels; }
    int GetChannelCount();
    int GetAlarmInCount() { return GetSysInfo()->alarmInputs; }
    int GetAlarmOutCount() { return GetSysInfo()->alarmOutputs; }
    int GetExtraChannelCount() { return GetSysInfo()->extraChannels; }
    int GetAudioInCount() { return GetSysInfo()->audioInputs; }
    int GetDevRunTime() { return GetSysInfo()->runTime; }
    int GetDeviceType() { return GetSysInfo()->deviceType; }
    const char *GetSoftVirsion() { return GetSysInfo()->softwareVersion; }
    const Tulmo_TimeEntry *GetSoftReleaseTime() { return &GetSysInfo()->buildTime; }
    time_t GetSoftBuildingTime();
    bool IsIPC();

    int GetNetServerAbility(NET_SERVER_ABILITY *ability);
    // 0 on success, -1 on failure.
    int GetSystemFunction(SDK_SystemFunction *out, int channel);
    int GetRemoteAbility(long type, int channel, char *buffer, long size, unsigned long *outLength);
    int GetRemoteSysConfig(long command, int channel, char *buffer, long size, unsigned long *outLength);
    int GetLogInfo(SDK_LogSearchCondition *condition, char *buffer, long size);
    int SaveConfig(long command, int channel, char *buffer, long size);
    int SaveConfig(long command, int channel, char *buffer, long size, unsigned long *outLength);

    struct Route;  // one step of the read router

private:
    struct Cache {
        std::vector<unsigned char> bytes;
        bool fetched = false;
    };
    CUserDataManager();
    static size_t index(CfgoraCache cache) { return static_cast<size_t>(cache); }
    unsigned char *data(CfgoraCache cache) { return m_caches[index(cache)].bytes.data(); }
    int callGet(unsigned long command, int channel, void *buffer, unsigned long size, unsigned long *outLength);
    // Fetch-once: results of at least minResult set the flag.
    unsigned char *fetch(CfgoraCache cache, int channel, int minResult);
    void prefetch(CfgoraCache cache, int channel);
    // Rebuilds the local account list from the device, filtered by the cached account list.
    void readLocalAccounts();
    int route(const Route &route, long command, int channel, char *buffer, long size, unsigned long *outLength);

    static std::map<unsigned long, CUserDataManager *> s_pInstanceMap;

    unsigned long m_loginId = 0;
    unsigned long long m_userValue = 0;
    ConfigDataCallback m_get = nullptr;
    ConfigDataCallback m_save = nullptr;
    ConfigDataCallback m_remote = nullptr;
    Cache m_caches[static_cast<size_t>(CfgoraCache::Count)];
    // Taken zeroed at the first use: a login that never reads accounts or the network takes
    // none of these 1.5 MB, and calloc's fresh pages are not touched until an answer fills them.
    class ZeroedBlock
    {
    public:
        explicit ZeroedBlock(size_t size)
            : m_size(size)
        {
        }
        unsigned char *data()
        {
            if (!m_bytes) {
                m_bytes.reset(static_cast<unsigned char *>(std::calloc(m_size, 1)));
                if (!m_bytes)
                    throw std::bad_alloc();
            }
            return m_bytes.get();
        }
        void clear()
        {
            if (m_bytes)
                std::memset(m_bytes.get(), 0, m_size);
        }

    private:
        struct Free
        {
            void operator()(unsigned char *bytes) const { std::free(bytes); }
        };
        std::unique_ptr<unsigned char[], Free> m_bytes;
        const size_t m_size;
    };
    ZeroedBlock m_accounts;       // command 1, replaced at every successful read
    ZeroedBlock m_network;        // command 181, replaced at every read
    ZeroedBlock m_localAccounts;  // command 187
};
