#pragma once
// The ability tests of the configuration areas, one row each: the test, its kind, the byte of
// the ability record it reads, a second byte, and the threshold text it compares with.
enum class CfgoraAbilityKind {
    ByteSet,          // the byte is non-zero
    ByteClear,        // the byte is zero
    EitherByteSet,    // the byte or the second byte is non-zero
    VersionAtLeast,   // the firmware version text is at least the threshold
    VersionAndByte,   // both of the above
    BuiltAfter,       // the build date "%04d%02d%02d" is greater than the threshold
    Ptz,              // firmware built before the threshold, or a channel and bit 0 of the byte
};

#define CFGORA_ABILITY_TESTS(X)                                              \
    X(IsSupportDoubleStream, ByteSet, 0, 0, "")                              \
    X(IsSupportCombDecoderConfig, VersionAndByte, 1, 0, "V1.22.R03")         \
    X(IsSupportCombDecoderSet, VersionAtLeast, 0, 0, "V1.24.R03")            \
    X(IsSupportSnap, EitherByteSet, 2, 175, "")                              \
    X(IsSupportWaterMark, ByteSet, 3, 0, "")                                 \
    X(IsSupportLowBitrate, ByteSet, 5, 0, "")                                \
    X(IsSupportSmartH264, ByteSet, 6, 0, "")                                 \
    X(IsSupportSmartH264V2, ByteSet, 9, 0, "")                               \
    X(IsSupportCHnDAMode, ByteSet, 10, 0, "")                                \
    X(IsSupportSmartEncodeDigital, ByteSet, 11, 0, "")                       \
    X(IsSupportMultiChannel, ByteSet, 12, 0, "")                             \
    X(IsSupportLocalAlarm, ByteSet, 16, 0, "")                               \
    X(IsSupportIPCAlarm, ByteSet, 25, 0, "")                                 \
    X(IsSupportHumanDetection, ByteSet, 34, 0, "")                           \
    X(IsSupportNvrHumanDetection, ByteSet, 36, 0, "")                        \
    X(IsSupportNvrNewHumanDetection, ByteSet, 38, 0, "")                     \
    X(IsSupportPeaInHumanPed, ByteSet, 39, 0, "")                            \
    X(IsSupportDHCP, ByteSet, 43, 0, "")                                     \
    X(IsSupportNTP, ByteSet, 47, 0, "")                                      \
    X(IsSupportDNS, ByteSet, 49, 0, "")                                      \
    X(IsSupportPhoneMsg, ByteSet, 62, 0, "")                                 \
    X(IsSupportPhoneMultiMsg, ByteSet, 63, 0, "")                            \
    X(IsSupportPhoneAlarm, ByteSet, 71, 0, "")                               \
    X(IsSupportProtocol_Mac, ByteSet, 73, 0, "")                             \
    X(IsSupportProtocol_Nat, ByteSet, 82, 0, "")                             \
    X(IsSupportADAP, ByteSet, 92, 0, "")                                     \
    X(IsSupportOnvifPwdCheckOut, ByteSet, 93, 0, "")                         \
    X(IsSupportPtz, Ptz, 101, 0, "20111114135332")                           \
    X(IsSupportBeep, ByteClear, 104, 0, "")                                  \
    X(IsSupportFTPTip, ByteClear, 105, 0, "")                                \
    X(IsSupportAlarmInEmail, ByteClear, 106, 0, "")                          \
    X(IsSupportCar, ByteSet, 108, 0, "")                                     \
    X(IsSupportCarPlateSet, ByteSet, 110, 0, "")                             \
    X(IsSupportUSB, ByteSet, 114, 0, "")                                     \
    X(IsSupportSD, ByteSet, 115, 0, "")                                      \
    X(IsSupportOnvifClient, ByteSet, 116, 0, "")                             \
    X(IsSupportLocalSeach, ByteSet, 117, 0, "")                              \
    X(IsSupportShowPlaybackMaxNum, ByteSet, 118, 0, "")                      \
    X(IsSupportNVR, ByteSet, 119, 0, "")                                     \
    X(IsSupportOSDInfo, ByteSet, 122, 0, "")                                 \
    X(IsSupportBroadTrends, ByteSet, 126, 0, "")                             \
    X(IsSupportModifyDigChannelName, ByteSet, 128, 0, "")                    \
    X(IsSupportHDDRecord, ByteClear, 132, 0, "")                             \
    X(IsSupportSetIP, ByteSet, 134, 0, "")                                   \
    X(IsSupportVersionProduct, ByteSet, 135, 0, "")                          \
    X(IsSupportImgStyle, ByteSet, 136, 0, "")                                \
    X(IsShieidTimeSync, ByteSet, 140, 0, "")                                 \
    X(IsSupportTimeZone, ByteSet, 141, 0, "")                                \
    X(IsSupportDecodeTimeZone, ByteSet, 141, 0, "")                          \
    X(IsSupportDigitEncode, ByteSet, 146, 0, "")                             \
    X(IsSupportResumePtzState, ByteSet, 147, 0, "")                          \
    X(IsSupportSnapConfig, ByteSet, 148, 0, "")                              \
    X(IsSupportAbnormalSendEmail, ByteSet, 149, 0, "")                       \
    X(IsSupportWriteLog, ByteSet, 151, 0, "")                                \
    X(IsSupportModifyOnvif, ByteSet, 152, 0, "")                             \
    X(IsSupportFisheyeBitrate, ByteSet, 163, 0, "")                          \
    X(IsSupportCloudUpgradeConfig, ByteSet, 166, 0, "")                      \
    X(IsSupportBreviary, ByteSet, 178, 0, "")                                \
    X(IsSupportSoftPhotoSensitive, ByteSet, 191, 0, "")                      \
    X(IsSupportAlarmVoiceTipsType, ByteSet, 202, 0, "")                      \
    X(IsSupportSetAllChannel, VersionAtLeast, 0, 0, "V2.62.R07")             \
    X(IsSupportSimpleEncodeCfg, VersionAtLeast, 0, 0, "V2.62.R07")           \
    X(IsSupportHardDiskOpertion, VersionAtLeast, 0, 0, "V2.40.R06")          \
    X(IsSupportStaticEncorderParam, BuiltAfter, 0, 0, "20120710")

enum class CfgoraAbility {
#define CFGORA_ABILITY_NAME(name, kind, byte, otherByte, threshold) name,
    CFGORA_ABILITY_TESTS(CFGORA_ABILITY_NAME)
#undef CFGORA_ABILITY_NAME
    Count
};

struct CfgoraAbilityRule {
    const char *name;
    CfgoraAbilityKind kind;
    int byte;
    int otherByte;
    const char *threshold;
};

extern const CfgoraAbilityRule kCfgoraAbilityRules[static_cast<int>(CfgoraAbility::Count)];
