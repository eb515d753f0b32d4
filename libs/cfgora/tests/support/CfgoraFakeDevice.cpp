#include "CfgoraFakeDevice.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace cfgora_test {

namespace {

void putInt(std::vector<unsigned char> &bytes, size_t at, int value)
{
    std::memcpy(bytes.data() + at, &value, sizeof(value));
}

void putText(std::vector<unsigned char> &bytes, size_t at, size_t width, const std::string &text)
{
    std::memcpy(bytes.data() + at, text.data(), std::min(text.size(), width));
}

FakeDevice *deviceOf(unsigned long long userValue)
{
    return reinterpret_cast<FakeDevice *>(userValue);
}

} // namespace

FakeDevice::FakeDevice()
{
    seedSystemInfo(SystemInfoSeed());
    setRecord(9, kAnyChannel, std::vector<unsigned char>(219, 0));
    seedNormalConfig(0);
    seedEncodeAbility(8 * 1920 * 1080 * 25);
}

int FakeDevice::Get(unsigned long command, unsigned long channel, char *buffer, unsigned long size,
                    unsigned long long userValue, unsigned long *outLength)
{
    return deviceOf(userValue)->answer(Callback::Get, command, channel, buffer, size, userValue, outLength);
}

int FakeDevice::Save(unsigned long command, unsigned long channel, char *buffer, unsigned long size,
                     unsigned long long userValue, unsigned long *outLength)
{
    return deviceOf(userValue)->answer(Callback::Save, command, channel, buffer, size, userValue, outLength);
}

int FakeDevice::Remote(unsigned long command, unsigned long channel, char *buffer, unsigned long size,
                       unsigned long long userValue, unsigned long *outLength)
{
    return deviceOf(userValue)->answer(Callback::Remote, command, channel, buffer, size, userValue, outLength);
}

int FakeDevice::answer(Callback callback, unsigned long command, unsigned long channel, char *buffer,
                       unsigned long size, unsigned long long userValue, unsigned long *outLength)
{
    const int ch = static_cast<int>(static_cast<std::uint32_t>(channel));
    m_calls.push_back({callback, command, ch, channel, size, outLength != nullptr, outLength ? *outLength : 0,
                       userValue});
    const int answer = result(callback, command);
    switch (callback) {
    case Callback::Get:
    case Callback::Remote: {
        // A failed answer delivers nothing.
        const auto *bytes = find(callback == Callback::Get ? m_records : m_abilities, command, ch);
        if (bytes && !bytes->empty() && buffer && answer >= 0)
            std::memcpy(buffer, bytes->data(), std::min<size_t>(size, bytes->size()));
        auto length = m_outLengths.find(command);
        if (length != m_outLengths.end() && outLength)
            *outLength = length->second;
        break;
    }
    case Callback::Save:
        if (buffer)
            m_records[{command, ch}].assign(buffer, buffer + size);
        break;
    }
    return answer;
}

int FakeDevice::result(Callback callback, unsigned long command)
{
    auto script = m_scripts.find({callback, command});
    if (script != m_scripts.end() && !script->second.empty()) {
        const int next = script->second.front();
        script->second.pop_front();
        return next;
    }
    auto fixed = m_results.find({callback, command});
    return fixed == m_results.end() ? 1 : fixed->second;
}

const std::vector<unsigned char> *FakeDevice::find(const std::map<Key, std::vector<unsigned char>> &store,
                                                   unsigned long command, int channel)
{
    auto it = store.find({command, channel});
    if (it == store.end())
        it = store.find({command, kAnyChannel});
    return it == store.end() ? nullptr : &it->second;
}

void FakeDevice::setRecord(unsigned long command, int channel, std::vector<unsigned char> bytes)
{
    m_records[{command, channel}] = std::move(bytes);
}

std::vector<unsigned char> FakeDevice::record(unsigned long command, int channel) const
{
    const auto *bytes = find(m_records, command, channel);
    return bytes ? *bytes : std::vector<unsigned char>();
}

void FakeDevice::setAbility(unsigned long type, int channel, std::vector<unsigned char> bytes)
{
    m_abilities[{type, channel}] = std::move(bytes);
}

std::vector<unsigned char> FakeDevice::takeRecord(unsigned long command, int channel)
{
    auto it = m_records.find({command, channel});
    return it == m_records.end() ? std::vector<unsigned char>() : std::move(it->second);
}

std::vector<unsigned char> FakeDevice::takeAbility(unsigned long type, int channel)
{
    auto it = m_abilities.find({type, channel});
    return it == m_abilities.end() ? std::vector<unsigned char>() : std::move(it->second);
}

void FakeDevice::setResult(Callback callback, unsigned long command, int result)
{
    m_results[{callback, command}] = result;
}

void FakeDevice::scriptResults(Callback callback, unsigned long command, std::vector<int> results)
{
    auto &script = m_scripts[{callback, command}];
    script.insert(script.end(), results.begin(), results.end());
}

void FakeDevice::setOutLengthAnswer(unsigned long command, unsigned long value)
{
    m_outLengths[command] = value;
}

void FakeDevice::seedSystemInfo(const SystemInfoSeed &seed)
{
    std::vector<unsigned char> bytes(832, 0);
    putText(bytes, 0, 63, seed.version);
    const int built[8] = {seed.year, seed.month, seed.day, 0, seed.hour, seed.minute, seed.second, 0};
    for (int i = 0; i < 8; ++i)
        putInt(bytes, kBuildTimeAt + 4 * i, built[i]);
    putInt(bytes, kAnalogAt, seed.analog);
    putInt(bytes, kAlarmInAt, seed.alarmIn);
    putInt(bytes, kAlarmOutAt, seed.alarmOut);
    putInt(bytes, kExtraAt, seed.extra);
    putInt(bytes, kAudioInAt, seed.audioIn);
    putInt(bytes, kDigitalAt, seed.digital);
    putInt(bytes, kRunTimeAt, seed.runTime);
    putInt(bytes, kDeviceTypeAt, seed.deviceType);
    putText(bytes, kHardwareAt, 63, seed.hardware);
    setRecord(17, kAnyChannel, std::move(bytes));
}

void FakeDevice::setFunctionByte(int byte, unsigned char value)
{
    auto &bytes = m_records[{9, kAnyChannel}];
    bytes.resize(219, 0);
    bytes.at(static_cast<size_t>(byte)) = value;
}

void FakeDevice::seedNormalConfig(int videoStandard)
{
    std::vector<unsigned char> bytes(192, 0);
    putInt(bytes, kVideoStandardAt, videoStandard);
    setRecord(18, kAnyChannel, std::move(bytes));
}

void FakeDevice::seedEncodeAbility(unsigned int encodePower)
{
    std::vector<unsigned char> bytes(9900, 0);
    std::memcpy(bytes.data(), &encodePower, sizeof(encodePower));
    setRecord(10, kAnyChannel, std::move(bytes));
}

std::vector<CallRecord> FakeDevice::calls(Callback callback, unsigned long command) const
{
    std::vector<CallRecord> out;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(out), [&](const CallRecord &c) {
        return c.callback == callback && c.command == command;
    });
    return out;
}

} // namespace cfgora_test
