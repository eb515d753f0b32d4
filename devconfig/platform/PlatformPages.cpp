#include "PlatformPages.h"

#include <cstring>

namespace tarvik::platform {

const PlatformPageInfo kPlatformPages[14] = {
    {"CNetDASConfig", "DAS", 64, 3, 264, "onCheckEnabledChanged", "Update DAS Config", "DAS", "DAS"},
    {"CNetZKCloudConfig", "Cloud", 67, 4, 84, "onCheckEnabledChanged", "Update ZK Cloud Config", "Cloud", "Cloud"},
    {"CNetAlarmCenterConfig", "Alarm Center", 56, 23, 1380, "onstateChanged", "updateAlarmCenterConfig", nullptr,
     nullptr},
    {"CNetARSPConfig", "ARSP", 50, 17, 1720, "onstateChanged", "updateARSPConfig", nullptr, nullptr},
    {"CNetSerialTransConfig", "TransFunction", 153, 188, 84, "onCheckEnabledChanged", nullptr, nullptr, nullptr},
    {"CNetDomainServerSetConfig", "Domain Server", 74, 28, 228, "onStateChanged", "Update NetDomainServerSetConfig",
     nullptr, nullptr},
    {"CNetGodEyeConfig", "God Eye", 66, 29, 140, "onStateChanged", "update NetGodEyeConfig", nullptr, nullptr},
    {"CNetKeyBoardConfig", "Key Board", 69, 30, 2104, "onStateChanged", "update NetKeyBoardConfig", nullptr, nullptr},
    {"CNetLocalSDKPlatformConfig", "LocalSDKPlatForm", 65, 31, 144, "onStateChanged",
     "update NetLocalSDKPlatformConfig", nullptr, nullptr},
    {"CNetPhoneConfig", "Phone", 62, 26, 56, "onStateChanged", "update NetPhoneConfig", nullptr, nullptr},
    {"CNetPhoneMultiMediaMsgConfig", "PhoneMultiMsg", 63, 27, 140, "onStateChanged",
     "update NetPhoneMultiMediaMsgConfig", nullptr, nullptr},
    {"CNetSPVMNConfig", "SPVMN", 70, 32, 9064, "onCheckEnabledChanged", nullptr, nullptr, "SPVMN"},
    {"CNetVPNConfig", "VPN", 68, 33, 212, "onStateChanged", "update NetVPNConfig", nullptr, nullptr},
    {"CNetPMSConfig", "PMS", 71, 24, 232, "onstateChanged", "update NetPMSConfig", nullptr, nullptr},
};

const PlatformPageInfo *platformPage(const char *className)
{
    for (const PlatformPageInfo &row : kPlatformPages) {
        if (std::strcmp(row.className, className) == 0)
            return &row;
    }
    return nullptr;
}

} // namespace tarvik::platform
