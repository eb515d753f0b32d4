#include "CUserDataManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "AccountLists.h"

std::map<unsigned long, CUserDataManager *> CUserDataManager::s_pInstanceMap;

namespace {

struct CacheSpec {
    CfgoraCache cache;
    unsigned long command;
    unsigned long size;
    int prefetchChannel;  // the channel of a pre-fetch for an analog channel (null out length)
};

constexpr CacheSpec kCaches[] = {
    {CfgoraCache::SystemInfo, CFGORA_CMD_SYSTEM_INFO, sizeof(SDK_SystemInfo), 0},
    {CfgoraCache::NormalConfig, CFGORA_CMD_NORMAL_CONFIG, CFGORA_NORMAL_CONFIG_SIZE, 0},
    {CfgoraCache::EncodeAbility, CFGORA_CMD_ENCODE_ABILITY, sizeof(CONFIG_EncodeAbility), 0},
    {CfgoraCache::SystemFunction, CFGORA_CMD_SYSTEM_FUNCTION, sizeof(SDK_SystemFunction), 0},
    {CfgoraCache::PtzFunctions, CFGORA_CMD_PTZ_FUNCTIONS, 3204, 0},
    {CfgoraCache::Languages, CFGORA_CMD_LANGUAGES, 8196, 0},
    {CfgoraCache::VideoStandards, CFGORA_CMD_VIDEO_STANDARDS, 196, 0},
    {CfgoraCache::CoverArea, CFGORA_CMD_COVER_AREA, 4, 0},
    {CfgoraCache::MotionRegion, CFGORA_CMD_MOTION_REGION, 8, -2},
    {CfgoraCache::CameraAbility, CFGORA_CMD_CAMERA_ABILITY, 176, 0},
};

constexpr bool cachesInOrder()
{
    for (size_t i = 0; i < sizeof(kCaches) / sizeof(kCaches[0]); ++i) {
        if (static_cast<size_t>(kCaches[i].cache) != i)
            return false;
    }
    return sizeof(kCaches) / sizeof(kCaches[0]) == static_cast<size_t>(CfgoraCache::Count);
}
static_assert(cachesInOrder(), "kCaches follows CfgoraCache");

const CacheSpec &spec(CfgoraCache cache)
{
    return kCaches[static_cast<size_t>(cache)];
}

// The channel argument carries a signed 32-bit channel in its low 32 bits: -1 is 4294967295.
unsigned long channelArgument(int channel)
{
    return static_cast<unsigned long>(static_cast<std::uint32_t>(channel));
}

struct CommandRange {
    CommandRange(long one) : first(one), last(one) {}
    CommandRange(long from, long to) : first(from), last(to) {}
    long first;
    long last;
};

enum class Action {
    Call,          // pre-fetch, then the get callback with the row's channel and out length
    FetchCached,   // refresh a cached record; the caller's buffer is not touched
    Network,       // command 181 through its cache, copied to the caller
    Accounts,      // the account read
    AnswerOne,     // nothing to read
    NothingAsked,
};
enum class Channel { Caller, Device };
enum class OutLength { Null, Passed };

} // namespace

struct CUserDataManager::Route {
    std::vector<CommandRange> commands;
    Action action;
    Channel channel;
    OutLength outLength;
    std::vector<CfgoraCache> prefetch;
    CfgoraCache cache;      // FetchCached: the record whose command is called
    bool keepNormal;        // a successful read also refreshes the normal configuration cache

    bool matches(long command) const
    {
        return std::any_of(commands.begin(), commands.end(), [command](const CommandRange &r) {
            return command >= r.first && command <= r.last;
        });
    }
};

namespace {

using Route = CUserDataManager::Route;
const std::vector<CfgoraCache> kNone;
const std::vector<CfgoraCache> kLists = {CfgoraCache::Languages, CfgoraCache::VideoStandards};

// First match wins. Without a get callback nothing is routed: every command answers 2.
const std::vector<Route> &routes()
{
    static const std::vector<Route> table = {
        {{{65528, 65536}}, Action::Call, Channel::Caller, OutLength::Null, kNone, CfgoraCache::Count, false},
        {{9}, Action::FetchCached, Channel::Device, OutLength::Null, kNone, CfgoraCache::SystemFunction, false},
        {{17}, Action::FetchCached, Channel::Device, OutLength::Null, kNone, CfgoraCache::SystemInfo, false},
        {{49}, Action::FetchCached, Channel::Device, OutLength::Null, kNone, CfgoraCache::NormalConfig, false},
        {{181}, Action::Network, Channel::Device, OutLength::Null, kNone, CfgoraCache::Count, false},
        {{1}, Action::Accounts, Channel::Device, OutLength::Null, kNone, CfgoraCache::Count, false},
        {{18}, Action::Call, Channel::Device, OutLength::Null, kLists, CfgoraCache::Count, true},
        {{19, 68}, Action::Call, Channel::Device, OutLength::Null, {CfgoraCache::EncodeAbility}, CfgoraCache::Count, false},
        {{21}, Action::Call, Channel::Caller, OutLength::Null, {CfgoraCache::PtzFunctions}, CfgoraCache::Count, false},
        {{24}, Action::Call, Channel::Caller, OutLength::Null, {CfgoraCache::MotionRegion}, CfgoraCache::Count, false},
        {{25}, Action::Call, Channel::Caller, OutLength::Null, {CfgoraCache::CoverArea}, CfgoraCache::Count, false},
        {{33, 52}, Action::AnswerOne, Channel::Caller, OutLength::Null, kNone, CfgoraCache::Count, false},
        {{20, 85, 102, 103, 105, 106, 107, 108, 109, 111, 116, 117, 119, 120, 122, 124, 128, 192},
         Action::Call, Channel::Device, OutLength::Null, kNone, CfgoraCache::Count, false},
        {{51, 53, 88}, Action::Call, Channel::Device, OutLength::Passed, kNone, CfgoraCache::Count, false},
        {{94, 112}, Action::Call, Channel::Caller, OutLength::Null, kNone, CfgoraCache::Count, false},
        {{12, 13, 15, 22, 23, 26, 27, 28, 30, 31, 32, 34, 36, 37, 38, 39, 40, 41, 42, 43, 44, 50, 54, 57,
          58, 59, 60, 65, 66, 67, 69, 70, 71, 72, 73, 74, 75, 76, 79, 80, 81, 82, 86, 89, 92, 93, 97, 98,
          99, 100, 101, 104, 110, 113, 114, 125, 126, 127, 129, 131, 132, 133, 135, 136, 137, 138, 139,
          140, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 156, 157, 158, 159, 160, 163, 165, 166,
          167, 168, 170, 171, 172, 173, 174, 175, 178, 179, 188, 194, 217, 224, 231, 233, 249, 252, 256,
          257, 259, 268, 272, 273, 274, 277, 278, 302, 307, 314, 315, 325, 326, 327, 334, 335, 341, 342,
          346},
         Action::Call, Channel::Caller, OutLength::Passed, kNone, CfgoraCache::Count, false},
        {{{1, 346}}, Action::NothingAsked, Channel::Caller, OutLength::Null, kNone, CfgoraCache::Count, false},
        {{66541}, Action::Call, Channel::Caller, OutLength::Passed, kLists, CfgoraCache::Count, false},
        {{66542, 66543}, Action::Call, Channel::Caller, OutLength::Passed, kNone, CfgoraCache::Count, false},
    };
    return table;
}

} // namespace

CUserDataManager::CUserDataManager()
    : m_accounts(CFGORA_ACCOUNTS_SIZE), m_network(CFGORA_NETWORK_SIZE), m_localAccounts(CFGORA_LOCAL_ACCOUNTS_SIZE)
{
    for (const CacheSpec &c : kCaches)
        m_caches[index(c.cache)].bytes.assign(c.size, 0);
}

CUserDataManager *CUserDataManager::instance(unsigned long loginId)
{
    auto it = s_pInstanceMap.find(loginId);
    if (it != s_pInstanceMap.end())
        return it->second;
    auto *manager = new CUserDataManager;
    manager->SetID(loginId);
    s_pInstanceMap.emplace(loginId, manager);
    return manager;
}

void CUserDataManager::unstance(unsigned long loginId)
{
    auto it = s_pInstanceMap.find(loginId);
    if (it == s_pInstanceMap.end())
        return;
    delete it->second;
    s_pInstanceMap.erase(it);
}

void CUserDataManager::SetCallback(ConfigDataCallback get, ConfigDataCallback save, ConfigDataCallback remote,
                                   unsigned long long userValue)
{
    m_get = get;
    m_save = save;
    m_remote = remote;
    m_userValue = userValue;
}

int CUserDataManager::Init()
{
    GetSystemConfigInfo();
    GetSystemFunction();
    GetSystemNormalConfig();
    return 0;
}

int CUserDataManager::Refresh()
{
    for (Cache &c : m_caches)
        c.fetched = false;
    return 0;
}

int CUserDataManager::callGet(unsigned long command, int channel, void *buffer, unsigned long size,
                              unsigned long *outLength)
{
    if (!m_get)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return m_get(command, channelArgument(channel), static_cast<char *>(buffer), size, m_userValue, outLength);
}

unsigned char *CUserDataManager::fetch(CfgoraCache cache, int channel, int minResult)
{
    Cache &c = m_caches[index(cache)];
    if (c.fetched)
        return c.bytes.data();
    if (!m_get)
        return nullptr;
    if (callGet(spec(cache).command, channel, c.bytes.data(), spec(cache).size, nullptr) < minResult)
        return nullptr;
    c.fetched = true;
    return c.bytes.data();
}

void CUserDataManager::prefetch(CfgoraCache cache, int channel)
{
    fetch(cache, channel, 1);
}

SDK_SystemInfo *CUserDataManager::GetSystemConfigInfo()
{
    return reinterpret_cast<SDK_SystemInfo *>(fetch(CfgoraCache::SystemInfo, -1, 0));
}

SDK_SystemFunction *CUserDataManager::GetSystemFunction()
{
    return reinterpret_cast<SDK_SystemFunction *>(fetch(CfgoraCache::SystemFunction, -1, 0));
}

unsigned char *CUserDataManager::GetSystemNormalConfig()
{
    return fetch(CfgoraCache::NormalConfig, -1, 0);
}

unsigned char *CUserDataManager::GetCameraAbility()
{
    return fetch(CfgoraCache::CameraAbility, 0, 1);
}

int CUserDataManager::GetChannelCount()
{
    // Both counts come from the device; their sum must not overflow.
    const long long sum = static_cast<long long>(GetByChannelCount()) + GetDigChannelCount();
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

time_t CUserDataManager::GetSoftBuildingTime()
{
    const Tulmo_TimeEntry *built = GetSoftReleaseTime();
    std::tm t{};
    t.tm_year = built->year - 1900;
    t.tm_mon = built->month - 1;
    t.tm_mday = built->day;
    t.tm_hour = built->hour;
    t.tm_min = built->minute;
    t.tm_sec = built->second;
    t.tm_isdst = 0;
    return std::mktime(&t);
}

bool CUserDataManager::IsIPC()
{
    const Tulmo_TimeEntry *built = GetSoftReleaseTime();
    // Firmware from June 2012 on reports its device type; older cameras are told by one channel.
    if (built->year > 2012 || (built->year == 2012 && built->month >= 6))
        return GetDeviceType() == 2;
    return GetByChannelCount() == 1;
}

int CUserDataManager::GetNetServerAbility(NET_SERVER_ABILITY *ability)
{
    if (!ability)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memcpy(ability->ability, GetsysFunc()->ability + CFGORA_FUNC_NET_SERVICES, CFGORA_FUNC_NET_SERVICES_SIZE);
    return 0;
}

int CUserDataManager::GetSystemFunction(SDK_SystemFunction *out, int channel)
{
    // The per-channel arrays below hold 64 channels.
    if (!out || channel < -1 || channel > 63)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    const SDK_SystemFunction *cached = GetSystemFunction();
    if (!cached)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memcpy(out, cached, sizeof(SDK_SystemFunction));
    if (channel == -1 || IsIPC())
        return 0;

    if (m_remote) {
        std::vector<unsigned char> channels(CFGORA_ABILITY_CHANNELS_SIZE, 0);
        m_remote(CFGORA_ABILITY_CHANNELS, channelArgument(channel), reinterpret_cast<char *>(channels.data()),
                 CFGORA_ABILITY_CHANNELS_SIZE, m_userValue, nullptr);
        out->ability[CFGORA_FUNC_CHANNEL_PATCH] = channels[CFGORA_ABILITY_CHANNELS_AT + channel];
    }
    if (cached->ability[CFGORA_FUNC_ANALYSE_ALARM] || cached->ability[CFGORA_FUNC_ANALYSE]) {
        std::vector<unsigned char> analyse(CFGORA_ANALYSE_ABILITY_SIZE, 0);
        if (callGet(CFGORA_CMD_ANALYSE_ABILITY, -1, analyse.data(), CFGORA_ANALYSE_ABILITY_SIZE, nullptr) > 0
            && !CfgoraHasAnalyseAbility(analyse.data(), channel)) {
            out->ability[CFGORA_FUNC_ANALYSE_ALARM] = 0;
            out->ability[CFGORA_FUNC_ANALYSE] = 0;
        }
    }
    return 0;
}

int CUserDataManager::GetRemoteAbility(long type, int channel, char *buffer, long size, unsigned long *outLength)
{
    if (!m_remote)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return m_remote(static_cast<unsigned long>(type), channelArgument(channel), buffer,
                    static_cast<unsigned long>(size), m_userValue, outLength);
}

int CUserDataManager::GetLogInfo(SDK_LogSearchCondition *condition, char *buffer, long size)
{
    if (!m_get)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    // The query travels as its address in the channel argument.
    return m_get(CFGORA_CMD_DEVICE_LOG, reinterpret_cast<unsigned long>(condition), buffer,
                 static_cast<unsigned long>(size), m_userValue, nullptr);
}

int CUserDataManager::SaveConfig(long command, int channel, char *buffer, long size)
{
    return SaveConfig(command, channel, buffer, size, nullptr);
}

int CUserDataManager::SaveConfig(long command, int channel, char *buffer, long size, unsigned long *outLength)
{
    if (!m_save)
        return CFGORA_NOTHING_DONE;
    return m_save(static_cast<unsigned long>(command), channelArgument(channel), buffer,
                  static_cast<unsigned long>(size), m_userValue, outLength);
}

bool CUserDataManager::KeepsLocalAccounts()
{
    const SDK_SystemFunction *function = GetSystemFunction();
    return function && function->ability[CFGORA_FUNC_LOCAL_ACCOUNTS] != 0;
}

void CUserDataManager::readLocalAccounts()
{
    CfgoraLocalAccounts *local = GetLocalUserList();
    m_localAccounts.clear();
    local->count = GetUserManageInfo()->userCount;
    // The answer does not matter: the list is filtered as the callback left it.
    callGet(CFGORA_CMD_LOCAL_ACCOUNTS, -1, local, CFGORA_LOCAL_ACCOUNTS_SIZE, nullptr);
    FilterLocalAccounts(*local, *GetUserManageInfo());
}

int CUserDataManager::GetRemoteSysConfig(long command, int channel, char *buffer, long size, unsigned long *outLength)
{
    if (!m_get)
        return CFGORA_NOTHING_ASKED;
    for (const Route &r : routes()) {
        if (r.matches(command))
            return route(r, command, channel, buffer, size, outLength);
    }
    return CFGORA_NOTHING_ASKED;
}

int CUserDataManager::route(const Route &r, long command, int channel, char *buffer, long size,
                            unsigned long *outLength)
{
    const unsigned long length = size > 0 ? static_cast<unsigned long>(size) : 0;
    switch (r.action) {
    case Action::Call: {
        for (CfgoraCache cache : r.prefetch)
            prefetch(cache, outLength ? 0 : spec(cache).prefetchChannel);
        const int result = callGet(static_cast<unsigned long>(command), r.channel == Channel::Device ? -1 : channel,
                                   buffer, length, r.outLength == OutLength::Passed ? outLength : nullptr);
        if (r.keepNormal && result > 0 && buffer)
            std::memcpy(data(CfgoraCache::NormalConfig), buffer, std::min<unsigned long>(length, CFGORA_NORMAL_CONFIG_SIZE));
        return result;
    }
    case Action::FetchCached: {
        const int result = callGet(spec(r.cache).command, -1, data(r.cache), spec(r.cache).size, nullptr);
        return result < 0 ? result : CFGORA_OK;
    }
    case Action::Network: {
        m_network.clear();
        const int result = callGet(CFGORA_CMD_NETWORK, -1, m_network.data(), CFGORA_NETWORK_SIZE, nullptr);
        if (result < 0)
            return result;
        if (buffer)
            std::memcpy(buffer, m_network.data(), std::min<unsigned long>(length, CFGORA_NETWORK_SIZE));
        return CFGORA_OK;
    }
    case Action::Accounts: {
        const int result = callGet(CFGORA_CMD_ACCOUNTS, -1, buffer, length, nullptr);
        if (result > 0 && buffer)
            std::memcpy(m_accounts.data(), buffer, std::min<unsigned long>(length, CFGORA_ACCOUNTS_SIZE));
        // Whatever the read gave.
        if (KeepsLocalAccounts())
            readLocalAccounts();
        return result;
    }
    case Action::AnswerOne:
        return CFGORA_OK;
    case Action::NothingAsked:
        break;
    }
    return CFGORA_NOTHING_ASKED;
}
