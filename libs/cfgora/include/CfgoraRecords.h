#pragma once
// The flat records of the exported interface. The records of the device configuration types
// and the device account records have one definition each, shared with TulmoClient, devsim and
// the pages; the few that only this library exchanges are defined here.
#include <cstddef>

#include "DeviceAccountRecords.h"
#include "DeviceConfigRecords.h"

// The device-log query, handed to the device as it is.
struct SDK_LogSearchCondition {
    unsigned char data[72];
};
static_assert(sizeof(SDK_LogSearchCondition) == 72, "SDK_LogSearchCondition");

// The network-service abilities: bytes 42 to 98 of the ability record.
struct NET_SERVER_ABILITY {
    unsigned char ability[57];
};
static_assert(sizeof(NET_SERVER_ABILITY) == 57, "NET_SERVER_ABILITY");

// The records of every network service side by side, at the offsets of the service table; the
// network-service area keeps a copy of what it last read in the same layout.
struct NET_SERVICE_INFO {
    unsigned char records[25652];
};
static_assert(sizeof(NET_SERVICE_INFO) == 25652, "NET_SERVICE_INFO");

// Passed by pointer; their layouts come with the areas that fill them.
struct RECORDSETTING_CONFIG;
struct SDK_SnapshotConfig;
struct SNAPSCHDULE_CONFIG;
struct HUMAN_MOTION_DETECT_CONFIG;
struct MOTION_ALARM_CONFIG_INFO;
struct SHELTER_ALARM_CONFIG_INFO;
struct VIDEO_LOSS_ALARM_CONFIG_INFO;
struct BLUR_CHECK_ALARM_CONFIG_INFO;
struct PLATE_CHECK_ALARM_CONFIG_INFO;
struct FACEMOTION_CHECK_ALARM_CONFIG_INFO;
struct FACE_CHECK_ALARM_CONFIG_INFO;
struct ALARM_IN_CONFIG_INFO;
struct ALARM_OUT_CONFIG_INFO;
struct VIDEO_ANALYSE_ALARM_CONFIG_INFO;
struct ABNORMAL_ALARM_CONFIG_INFO;
struct CAMERA_PARAM_INFO;
struct DIGIT_CHANNEL_CONFIG_INFO;
struct DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO;
struct SDK_ChannelNameConfigAll;
struct SDK_CONFIG_NET_COMMON;
struct SDK_NetDevList;
struct SDK_IPSetCfg;
struct SDK_NetDecorderChnStatusAll;
struct CHANNEL_MODE_CONFIG;
struct SDK_LogList;
struct OUTPUT_MODE_CONFIG_INFO;
struct SDK_NetWifiDeviceAll;
struct SPOT_CONFIG_INFO;
struct TOUR_CONFIG_INFO;
struct UART_CONFIG_INFO;
struct UPGRADE_CONFIG;
