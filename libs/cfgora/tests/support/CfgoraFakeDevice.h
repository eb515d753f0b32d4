#pragma once
// A device behind Cfgora's three callbacks: records by (command, channel), results scripted per
// command, and a log of every call. The user value given to Cfgora_init is the device's address.
#include <climits>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Cfgora.h"

namespace cfgora_test {

enum class Callback { Get, Save, Remote };

struct CallRecord {
    Callback callback;
    unsigned long command;
    int channel;                     // the low 32 bits of the channel argument, signed
    unsigned long channelArgument;   // the whole argument (command 35: the query's address)
    unsigned long size;
    bool outLength;                  // an out-length pointer was given
    unsigned long outLengthValue;    // what it held on entry (the digital-channel mark)
    unsigned long long userValue;
};

// The fields of the system information record (command 17) the library reads.
struct SystemInfoSeed {
    std::string version = "V4.02.R11";
    int year = 2019, month = 3, day = 14, hour = 10, minute = 20, second = 30;
    int analog = 4, alarmIn = 4, alarmOut = 2, extra = 0, audioIn = 4, digital = 0;
    int runTime = 600, deviceType = 0;
    std::string hardware = "SIM-HW-16";
};

// A seed built at this time.
inline SystemInfoSeed builtAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              SystemInfoSeed seed = SystemInfoSeed())
{
    seed.year = year;
    seed.month = month;
    seed.day = day;
    seed.hour = hour;
    seed.minute = minute;
    seed.second = second;
    return seed;
}

class FakeDevice
{
public:
    static constexpr int kAnyChannel = INT_MIN;
    // Offsets in the system information record.
    static constexpr int kBuildTimeAt = 192;
    static constexpr int kAnalogAt = 288;
    static constexpr int kAlarmInAt = 296;
    static constexpr int kAlarmOutAt = 300;
    static constexpr int kExtraAt = 312;
    static constexpr int kAudioInAt = 316;
    static constexpr int kDigitalAt = 324;
    static constexpr int kRunTimeAt = 328;
    static constexpr int kDeviceTypeAt = 332;
    static constexpr int kHardwareAt = 336;
    static constexpr int kVideoStandardAt = 116;   // in the normal configuration, command 18

    // A recorder of four analog channels with an all-clear ability record.
    FakeDevice();

    static int Get(unsigned long command, unsigned long channel, char *buffer, unsigned long size,
                   unsigned long long userValue, unsigned long *outLength);
    static int Save(unsigned long command, unsigned long channel, char *buffer, unsigned long size,
                    unsigned long long userValue, unsigned long *outLength);
    static int Remote(unsigned long command, unsigned long channel, char *buffer, unsigned long size,
                      unsigned long long userValue, unsigned long *outLength);
    unsigned long long userValue() const { return reinterpret_cast<unsigned long long>(this); }

    // Records a get answers with (the first `size` bytes, unless the answer is negative) and
    // saves replace; the channel
    // kAnyChannel answers every channel without a record of its own.
    void setRecord(unsigned long command, int channel, std::vector<unsigned char> bytes);
    std::vector<unsigned char> record(unsigned long command, int channel) const;
    void setAbility(unsigned long type, int channel, std::vector<unsigned char> bytes);
    // Moves a record or ability out (empty when there is none), its buffer with it.
    std::vector<unsigned char> takeRecord(unsigned long command, int channel);
    std::vector<unsigned char> takeAbility(unsigned long type, int channel);

    // The result of every call of a command (default 1) ...
    void setResult(Callback callback, unsigned long command, int result);
    // ... after these, one per call.
    void scriptResults(Callback callback, unsigned long command, std::vector<int> results);
    // A get of the command writes this through a given out-length pointer.
    void setOutLengthAnswer(unsigned long command, unsigned long value);

    void seedSystemInfo(const SystemInfoSeed &seed);
    void setFunctionByte(int byte, unsigned char value);   // command 9, 219 bytes
    void seedNormalConfig(int videoStandard);              // command 18, 192 bytes
    void seedEncodeAbility(unsigned int encodePower);      // command 10, 9900 bytes

    const std::vector<CallRecord> &calls() const { return m_calls; }
    std::vector<CallRecord> calls(Callback callback, unsigned long command) const;
    void clearCalls() { m_calls.clear(); }

private:
    using Key = std::pair<unsigned long, int>;
    int answer(Callback callback, unsigned long command, unsigned long channel, char *buffer, unsigned long size,
               unsigned long long userValue, unsigned long *outLength);
    int result(Callback callback, unsigned long command);
    static const std::vector<unsigned char> *find(const std::map<Key, std::vector<unsigned char>> &store,
                                                  unsigned long command, int channel);

    std::map<Key, std::vector<unsigned char>> m_records;
    std::map<Key, std::vector<unsigned char>> m_abilities;
    std::map<std::pair<Callback, unsigned long>, int> m_results;
    std::map<std::pair<Callback, unsigned long>, std::deque<int>> m_scripts;
    std::map<unsigned long, unsigned long> m_outLengths;
    std::vector<CallRecord> m_calls;
};

} // namespace cfgora_test
