// Fuzzes what a device answers: the input becomes the fake device's records, results and remote
// abilities (the system information counts among them, so negative counts and counts above the
// arrays are tried), and a login then goes through the reads and saves that use them, ending in
// the encode get and save, bit-rate queries and a frame change.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "CfgoraDeviceRecords.h"
#include "CfgoraFakeDevice.h"

using cfgora_test::Callback;
using cfgora_test::FakeDevice;

namespace {

constexpr unsigned long kLogin = 3;

struct Answer {
    unsigned long command;
    size_t size;
};
const Answer kAnswers[] = {
    {1, CFGORA_ACCOUNTS_SIZE}, {187, CFGORA_LOCAL_ACCOUNTS_SIZE}, {9, 219}, {17, 832},
    {79, 64 * sizeof(SDK_NetDigitChnConfig)}, {102, sizeof(SDK_NetDecorderChnStatusAll)}, {120, 676},
    {172, 64 * sizeof(SDK_SimpleEncode)}, {173, sizeof(Tulmo_RemoteEncodeAbility)}, {10, sizeof(CONFIG_EncodeAbility)},
    {314, 3},
};
constexpr unsigned long kAbilityTypes = 11;
constexpr size_t kAbilitySize = 2048;
const int kResults[] = {1, 1, 1, 2, 0, -1, -4, -11401};

template <typename T>
void put(std::vector<unsigned char> &bytes, size_t at, T value)
{
    if (at + sizeof(T) <= bytes.size())
        std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// A record of `size` bytes: a pattern of the input repeated over it, then a few fields of the
// input at offsets of the input.
std::vector<unsigned char> record(FuzzedDataProvider &input, size_t size)
{
    std::vector<unsigned char> bytes(size, 0);
    const std::vector<uint8_t> pattern = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 64));
    if (!pattern.empty())
        for (size_t i = 0; i < size; ++i)
            bytes[i] = pattern[i % pattern.size()];
    const int fields = input.ConsumeIntegralInRange<int>(0, 8);
    for (int f = 0; f < fields; ++f)
        put(bytes, input.ConsumeIntegralInRange<size_t>(0, size), input.ConsumeIntegral<int32_t>());
    return bytes;
}

// The counts of command 17 (288 to 324) from the input, small values and extreme ones alike.
void counts(FuzzedDataProvider &input, std::vector<unsigned char> &info)
{
    std::memcpy(info.data(), "V4.02.R11", 10);
    for (size_t at = 288; at <= 324; at += 4) {
        const int pick = input.ConsumeIntegralInRange<int>(0, 3);
        const int32_t value = pick == 0 ? input.ConsumeIntegralInRange<int32_t>(-2, 70)
            : pick == 1                 ? input.ConsumeIntegral<int32_t>()
                                        : input.ConsumeIntegralInRange<int32_t>(0, 8);
        put(info, at, value);
    }
}

// The digital-channel blocks: connected states, configuration numbers and remote channels at and
// past the ends of their arrays.
void digital(FuzzedDataProvider &input, std::vector<unsigned char> &configs, std::vector<unsigned char> &states)
{
    const int channels = input.ConsumeIntegralInRange<int>(0, 4);
    for (int c = 0; c < channels; ++c) {
        const int d = input.ConsumeIntegralInRange<int>(0, 63);
        const size_t block = d * sizeof(SDK_NetDigitChnConfig);
        const int32_t current = input.ConsumeIntegralInRange<int32_t>(-1, 34);
        put(configs, block + offsetof(SDK_NetDigitChnConfig, LinkMode), input.ConsumeIntegralInRange<int32_t>(0, 1));
        put(configs, block + offsetof(SDK_NetDigitChnConfig, ActiveEntry), current);
        const size_t remote = block + offsetof(SDK_NetDigitChnConfig, Entries)
            + sizeof(Tulmo_RemoteChannel) * static_cast<size_t>(current >= 1 && current <= 32 ? current - 1 : 0);
        put(configs, remote + offsetof(Tulmo_RemoteChannel, Protocol), input.ConsumeIntegralInRange<int32_t>(0, 1));
        put(configs, remote + offsetof(Tulmo_RemoteChannel, RemoteChannel), input.ConsumeIntegralInRange<int32_t>(-1, 70));
        std::memcpy(states.data() + d * sizeof(SDK_NetDecorderChnStatus) + offsetof(SDK_NetDecorderChnStatus, connectState),
                    "Connected", 10);
    }
}

template <typename T>
std::unique_ptr<unsigned char[]> zeroed()
{
    return std::unique_ptr<unsigned char[]>(new unsigned char[sizeof(T)]());
}

template <typename T>
T *as(std::unique_ptr<unsigned char[]> &bytes)
{
    return reinterpret_cast<T *>(bytes.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    FakeDevice device;
    std::vector<std::vector<unsigned char>> records;
    for (const Answer &a : kAnswers) {
        std::vector<unsigned char> bytes = record(input, a.size);
        if (a.command == 17)
            counts(input, bytes);
        records.push_back(std::move(bytes));
    }
    digital(input, records[4], records[5]);
    for (size_t i = 0; i < std::size(kAnswers); ++i) {
        device.setRecord(kAnswers[i].command, FakeDevice::kAnyChannel, records[i]);
        device.setResult(Callback::Get, kAnswers[i].command, kResults[input.ConsumeIntegralInRange<size_t>(0, 7)]);
    }
    for (unsigned long type = 0; type < kAbilityTypes; ++type)
        device.setAbility(type, FakeDevice::kAnyChannel, record(input, kAbilitySize));
    device.setResult(Callback::Save, 19, kResults[input.ConsumeIntegralInRange<size_t>(0, 7)]);

    if (!Cfgora_init(reinterpret_cast<void *>(&FakeDevice::Get), reinterpret_cast<void *>(&FakeDevice::Save),
                     reinterpret_cast<void *>(&FakeDevice::Remote), device.userValue(), kLogin))
        return 0;
    const int channel = input.ConsumeIntegralInRange<int>(-1, 70);

    auto accounts = zeroed<_USER_MANAGE_INFO>();
    Cfgora_GetUserManagerConfigInfo(as<_USER_MANAGE_INFO>(accounts), kLogin);
    auto camera = zeroed<CAMERA_PARAM_INFO>();
    if (Cfgora_GetCameraParamInfo(as<CAMERA_PARAM_INFO>(camera), channel, kLogin) > 0)
        Cfgora_SaveCameraParamInfo(as<CAMERA_PARAM_INFO>(camera), channel, kLogin);
    auto motion = zeroed<MOTION_ALARM_CONFIG_INFO>();
    Cfgora_GetMotionAlarmConfigInfo(as<MOTION_ALARM_CONFIG_INFO>(motion), channel, kLogin);
    auto alarmIn = zeroed<ALARM_IN_CONFIG_INFO>();
    Cfgora_GetAlarmInConfigInfo(as<ALARM_IN_CONFIG_INFO>(alarmIn), 0, channel, kLogin);
    auto display = zeroed<OUTPUT_MODE_CONFIG_INFO>();
    Cfgora_GetDisplayConfigInfo(as<OUTPUT_MODE_CONFIG_INFO>(display), kLogin);
    Cfgora_SaveDisplayConfigInfo(as<OUTPUT_MODE_CONFIG_INFO>(display), kLogin);
    auto ptz = zeroed<PTZ_CONFIG_INFO>();
    Cfgora_GetPTZConfigInfo(as<PTZ_CONFIG_INFO>(ptz), kLogin);
    Cfgora_SavePTZConfigInfo(as<PTZ_CONFIG_INFO>(ptz), kLogin);
    auto digitalInfo = zeroed<DIGIT_CHANNEL_CONFIG_INFO>();
    Cfgora_GetDigChannelInfo(as<DIGIT_CHANNEL_CONFIG_INFO>(digitalInfo), kLogin);
    Cfgora_SaveDigChannelInfo(as<DIGIT_CHANNEL_CONFIG_INFO>(digitalInfo), kLogin);

    auto encodeBytes = zeroed<ENCODE_CONFIG_INFO>();
    ENCODE_CONFIG_INFO *encode = as<ENCODE_CONFIG_INFO>(encodeBytes);
    Cfgora_GetEncodeConfigInfo(encode, channel, kLogin);
    // The caller edits a stream between the queries, with values a device would never send.
    const int queried = input.ConsumeIntegralInRange<int>(-2, 70);
    if (queried >= 0 && queried < 64) {
        SDK_VIDEO_FORMAT &v = encode->local[queried].main[0].video;
        v.resolution = input.ConsumeIntegralInRange<int>(-1, 33);
        v.quality = input.ConsumeIntegralInRange<int>(-1, 7);
        v.frameRate = input.ConsumeIntegral<int32_t>();
        v.gop = input.ConsumeIntegral<int32_t>();
        v.bitRateControl = input.ConsumeIntegralInRange<int>(0, 1);
    }
    int values[8] = {};
    for (int stream = -1; stream <= 3; ++stream) {
        values[7] = input.ConsumeIntegralInRange<int>(0, 1);
        Cfgora_GetCodeStreamValue(encode, queried, stream, values, kLogin);
    }
    SDK_VIDEO_FORMAT previous{};
    previous.frameRate = input.ConsumeIntegral<int32_t>();
    Cfgora_FrameChange(encode, queried, previous, input.ConsumeIntegralInRange<int>(0, 2), values, kLogin);
    Cfgora_SaveEncodeConfigInfo(encode, input.ConsumeBool() ? -1 : channel, kLogin);

    Cfgora_UnInit(kLogin);
    return 0;
}
