#include "CNetCommonConfig.h"

#include <arpa/inet.h>

#include <cstring>

namespace {

enum {
    kCommon = 20,
    kDhcp = 37,
    kDns = 43,
    kRtsp = 81,
    kOrder = 107,
    kOrderPresent = 108,      // one byte: non-zero when the device keeps a network order
    kOnvif = 181,
    kAdaptive = 274,
    kOnvifCheck = 277,
};

constexpr size_t kCommonAt = offsetof(NET_CONFIG_INFO, common8);
constexpr size_t kDhcpAt = offsetof(NET_CONFIG_INFO, dhcpEnabled);
constexpr size_t kAdaptiveAt = offsetof(NET_CONFIG_INFO, adapEnabled);
constexpr size_t kDnsAt = offsetof(NET_CONFIG_INFO, dns1);
constexpr size_t kOrderAt = offsetof(NET_CONFIG_INFO, order328);
constexpr size_t kOnvifAt = offsetof(NET_CONFIG_INFO, onvif392);
constexpr size_t kRtspAt = offsetof(NET_CONFIG_INFO, rtspEnabled);
constexpr size_t kOnvifCheckAt = offsetof(NET_CONFIG_INFO, onvifCheckEnabled);

// One device block of the record: its command, where it lies and how long it is.
struct Block {
    long command;
    size_t at;
    long size;
};
constexpr Block kCommonBlock{kCommon, kCommonAt, kDhcpAt - kCommonAt};
constexpr Block kDhcpBlock{kDhcp, kDhcpAt, 165};
constexpr Block kAdaptiveBlock{kAdaptive, kAdaptiveAt, 1};
constexpr Block kDnsBlock{kDns, kDnsAt, kOrderAt - kDnsAt};
constexpr Block kOrderBlock{kOrder, kOrderAt, kOnvifAt - kOrderAt};
constexpr Block kOnvifBlock{kOnvif, kOnvifAt, kRtspAt - kOnvifAt};
constexpr Block kRtspBlock{kRtsp, kRtspAt, kOnvifCheckAt - kRtspAt};
constexpr Block kOnvifCheckBlock{kOnvifCheck, kOnvifCheckAt, 1};
static_assert(kCommonBlock.size == 144 && kDnsBlock.size == 8 && kOrderBlock.size == 64, "network blocks");
static_assert(kOnvifBlock.size == 2216 && kRtspBlock.size == 412, "network blocks");
static_assert(kDhcpAt + kDhcpBlock.size <= kAdaptiveAt, "the DHCP block");

char *at(NET_CONFIG_INFO *info, const Block &block)
{
    return reinterpret_cast<char *>(info) + block.at;
}

// A mask is a run of one bits from the top and zero bits after them; no bits set fails.
bool validMask(unsigned int mask)
{
    const unsigned int lowRun = mask ^ (mask - 1u);
    return ((lowRun >> 1) ^ mask) == 0xFFFFFFFFu;
}

} // namespace

CNetCommonConfig::CNetCommonConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

bool CNetCommonConfig::IsSupportNetOrder()
{
    unsigned char present = 0;
    return GetConfigInfo(kOrderPresent, reinterpret_cast<char *>(&present), sizeof(present), -1, nullptr) >= 0
        && present != 0;
}

int CNetCommonConfig::GetNetCommonConfigInfo(NET_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memset(info, 0, sizeof(*info));
    const auto read = [this, info](const Block &block) {
        return GetConfigInfo(block.command, at(info, block), block.size, -1, nullptr);
    };
    int result = read(kCommonBlock);
    if (result < 0)
        return result;
    const struct {
        unsigned char *flag;
        bool supported;
        const Block &block;
    } optional[] = {
        {&info->dhcpSupported, IsSupportDHCP(), kDhcpBlock},
        {&info->adapSupported, IsSupportADAP(), kAdaptiveBlock},
        {&info->dnsSupported, IsSupportDNS(), kDnsBlock},
        {&info->onvifPortSupported, IsSupportModifyOnvif(), kOnvifBlock},
        {&info->onvifCheckSupported, IsSupportOnvifPwdCheckOut(), kOnvifCheckBlock},
    };
    for (const auto &o : optional) {
        *o.flag = o.supported;
        if (!o.supported)
            continue;
        result = read(o.block);
        if (result < 0)
            return result;
    }
    info->orderPresent = IsSupportNetOrder();
    if (info->orderPresent) {
        result = read(kOrderBlock);
        if (result < 0)
            return result;
    }
    return read(kRtspBlock);
}

int CNetCommonConfig::SaveNetCommonConfigInfo(NET_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    // Both checks come before anything is written; the addresses are in network byte order.
    const unsigned int mask = ntohl(info->netmask);
    if (!validMask(mask))
        return CFGORA_ERR_SUBNET_MASK;
    if (((ntohl(info->gateway) ^ ntohl(info->ip)) & mask) != 0)
        return CFGORA_ERR_GATEWAY;

    bool softFailure = false;
    int result = CFGORA_NOTHING_DONE;
    const auto write = [&](const Block &block) {
        result = SaveConfigInfo(block.command, at(info, block), block.size, -1, nullptr);
        softFailure = softFailure || result == CFGORA_DEVICE_SOFT_FAILURE;
        return result;
    };
    for (const Block *block : {&kDhcpBlock, &kAdaptiveBlock, &kDnsBlock, &kCommonBlock}) {
        if (write(*block) < 0 && result != CFGORA_DEVICE_SOFT_FAILURE)
            return result;
    }
    // Only -11401 of these counts; the last answer is still the result.
    if (IsSupportNetOrder())
        write(kOrderBlock);
    if (IsSupportModifyOnvif())
        write(kOnvifBlock);
    if (IsSupportOnvifPwdCheckOut())
        write(kOnvifCheckBlock);
    return softFailure ? CFGORA_DEVICE_SOFT_FAILURE : result;
}
