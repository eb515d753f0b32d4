// Fuzzes what a device answers: the input becomes the fake device's records, results and remote
// abilities (the system information counts among them, so negative counts and counts above the
// arrays are tried), and a login then goes through one of the readings and its save: accounts,
// camera, motion and alarm input, display, PTZ, digital channels, or the encode get and save
// with bit-rate queries and a frame change.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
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
    bool accountList = false;
};
const Answer kAnswers[] = {
    {1, CFGORA_ACCOUNTS_SIZE, true}, {187, CFGORA_LOCAL_ACCOUNTS_SIZE, true}, {9, 219}, {17, 832},
    {79, 64 * sizeof(SDK_NetDigitChnConfig)}, {102, sizeof(SDK_NetDecorderChnStatusAll)}, {120, 676},
    {172, 64 * sizeof(SDK_SimpleEncode)}, {173, sizeof(Tulmo_RemoteEncodeAbility)}, {10, sizeof(CONFIG_EncodeAbility)},
    {314, 3},
};
constexpr size_t kDigitalConfigs = 4; // command 79
constexpr size_t kDigitalStates = 5;  // command 102
constexpr int kAccountReading = 0;
constexpr unsigned long kAbilityTypes = 11;
constexpr size_t kAbilitySize = 2048;
const int kResults[] = {1, 1, 1, 2, 0, -1, -4, -11401};

template <typename T>
void put(std::vector<unsigned char> &bytes, size_t at, T value)
{
    if (at + sizeof(T) <= bytes.size())
        std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// A record of `size` bytes in `bytes` (its buffer kept from the last input): a pattern of the
// input repeated over it, then a few fields of the input at offsets of the input.
void fill(FuzzedDataProvider &input, std::vector<unsigned char> &bytes, size_t size)
{
    bytes.resize(size);
    const std::vector<uint8_t> pattern = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 64));
    // Doubling copies: a loop over every byte of a record of a megabyte costs the fuzzer its speed.
    if (pattern.empty()) {
        std::memset(bytes.data(), 0, size);
    } else if (size > 0) {
        size_t filled = std::min(pattern.size(), size);
        std::memcpy(bytes.data(), pattern.data(), filled);
        while (filled < size) {
            const size_t more = std::min(filled - filled % pattern.size(), size - filled);
            std::memcpy(bytes.data() + filled, bytes.data(), more);
            filled += more;
        }
    }
    const int fields = input.ConsumeIntegralInRange<int>(0, 8);
    for (int f = 0; f < fields; ++f)
        put(bytes, input.ConsumeIntegralInRange<size_t>(0, size), input.ConsumeIntegral<int32_t>());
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

// A zeroed buffer of the record the caller hands over. The memory is kept from input to input,
// each type in its own block of its exact size: fresh pages of megabytes for every input would
// cost more than the library's work.
template <typename T>
T *zeroed()
{
    static const std::unique_ptr<unsigned char[]> bytes(new unsigned char[sizeof(T)]);
    std::memset(bytes.get(), 0, sizeof(T));
    return reinterpret_cast<T *>(bytes.get());
}

// The encode get, bit-rate queries of streams the input picks (the caller edits a stream between
// them, with values a device would never send), a frame change and the save.
void encodeQueries(FuzzedDataProvider &input, int channel)
{
    // The get clears the record itself (4 MB, a third of the reading's time if cleared twice);
    // one that failed may have left the last input's, which the queries must not see.
    static const std::unique_ptr<ENCODE_CONFIG_INFO> kept(new ENCODE_CONFIG_INFO());
    ENCODE_CONFIG_INFO *encode = kept.get();
    if (Cfgora_GetEncodeConfigInfo(encode, channel, kLogin) < 0)
        std::memset(encode, 0, sizeof(*encode));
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
    for (int query = input.ConsumeIntegralInRange<int>(1, 3); query > 0; --query) {
        values[7] = input.ConsumeIntegralInRange<int>(0, 1);
        Cfgora_GetCodeStreamValue(encode, queried, input.ConsumeIntegralInRange<int>(-1, 3), values, kLogin);
    }
    SDK_VIDEO_FORMAT previous{};
    previous.frameRate = input.ConsumeIntegral<int32_t>();
    Cfgora_FrameChange(encode, queried, previous, input.ConsumeIntegralInRange<int>(0, 2), values, kLogin);
    Cfgora_SaveEncodeConfigInfo(encode, input.ConsumeBool() ? -1 : channel, kLogin);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // One reading (and its save) per input: the records run to megabytes, and the library copies
    // the encode record at every query, so all of them at once would run a few inputs a second.
    const int reading = input.ConsumeIntegralInRange<int>(0, 7);
    // The records' buffers go to the device and come back after the input, for the next one.
    static std::vector<unsigned char> records[std::size(kAnswers)];
    static std::vector<unsigned char> abilities[kAbilityTypes];
    bool given[std::size(kAnswers)] = {};
    FakeDevice device;
    for (size_t i = 0; i < std::size(kAnswers); ++i) {
        // Only the account reading asks for the account lists, the largest records after the
        // digital channels.
        given[i] = !kAnswers[i].accountList || reading == kAccountReading;
        if (!given[i])
            continue;
        fill(input, records[i], kAnswers[i].size);
        if (kAnswers[i].command == 17)
            counts(input, records[i]);
    }
    digital(input, records[kDigitalConfigs], records[kDigitalStates]);
    for (size_t i = 0; i < std::size(kAnswers); ++i) {
        if (given[i])
            device.setRecord(kAnswers[i].command, FakeDevice::kAnyChannel, std::move(records[i]));
        device.setResult(Callback::Get, kAnswers[i].command, kResults[input.ConsumeIntegralInRange<size_t>(0, 7)]);
    }
    for (unsigned long type = 0; type < kAbilityTypes; ++type) {
        fill(input, abilities[type], kAbilitySize);
        device.setAbility(type, FakeDevice::kAnyChannel, std::move(abilities[type]));
    }
    device.setResult(Callback::Save, 19, kResults[input.ConsumeIntegralInRange<size_t>(0, 7)]);
    struct GiveBack
    {
        FakeDevice &device;
        const bool *given;
        ~GiveBack()
        {
            for (size_t i = 0; i < std::size(kAnswers); ++i)
                if (given[i])
                    records[i] = device.takeRecord(kAnswers[i].command, FakeDevice::kAnyChannel);
            for (unsigned long type = 0; type < kAbilityTypes; ++type)
                abilities[type] = device.takeAbility(type, FakeDevice::kAnyChannel);
        }
    } giveBack{device, given};

    if (!Cfgora_init(reinterpret_cast<void *>(&FakeDevice::Get), reinterpret_cast<void *>(&FakeDevice::Save),
                     reinterpret_cast<void *>(&FakeDevice::Remote), device.userValue(), kLogin))
        return 0;
    const int channel = input.ConsumeIntegralInRange<int>(-1, 70);

    switch (reading) {
    case kAccountReading: {
        _USER_MANAGE_INFO *accounts = zeroed<_USER_MANAGE_INFO>();
        Cfgora_GetUserManagerConfigInfo(accounts, kLogin);
        break;
    }
    case 1: {
        CAMERA_PARAM_INFO *camera = zeroed<CAMERA_PARAM_INFO>();
        if (Cfgora_GetCameraParamInfo(camera, channel, kLogin) > 0)
            Cfgora_SaveCameraParamInfo(camera, channel, kLogin);
        break;
    }
    case 2: {
        MOTION_ALARM_CONFIG_INFO *motion = zeroed<MOTION_ALARM_CONFIG_INFO>();
        Cfgora_GetMotionAlarmConfigInfo(motion, channel, kLogin);
        ALARM_IN_CONFIG_INFO *alarmIn = zeroed<ALARM_IN_CONFIG_INFO>();
        Cfgora_GetAlarmInConfigInfo(alarmIn, 0, channel, kLogin);
        break;
    }
    case 3: {
        OUTPUT_MODE_CONFIG_INFO *display = zeroed<OUTPUT_MODE_CONFIG_INFO>();
        Cfgora_GetDisplayConfigInfo(display, kLogin);
        Cfgora_SaveDisplayConfigInfo(display, kLogin);
        break;
    }
    case 4: {
        PTZ_CONFIG_INFO *ptz = zeroed<PTZ_CONFIG_INFO>();
        Cfgora_GetPTZConfigInfo(ptz, kLogin);
        Cfgora_SavePTZConfigInfo(ptz, kLogin);
        break;
    }
    case 5: {
        DIGIT_CHANNEL_CONFIG_INFO *digitalInfo = zeroed<DIGIT_CHANNEL_CONFIG_INFO>();
        Cfgora_GetDigChannelInfo(digitalInfo, kLogin);
        Cfgora_SaveDigChannelInfo(digitalInfo, kLogin);
        break;
    }
    default:
        encodeQueries(input, channel);
        break;
    }

    Cfgora_UnInit(kLogin);
    return 0;
}
