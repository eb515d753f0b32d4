#pragma once
// What the tests of the configuration areas share: the calls a device saw, one line each, so a
// test states the whole exchange of an operation ("get 23 0 1360", "save 26 255 2564",
// "remote 6 -1 15748", with " mark" where an out-length pointer came holding 1, the
// digital-channel mark, and " out" where it held something else), and a login on a device of
// given counts and abilities.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "CfgoraTest.h"

namespace cfgora_test {

inline std::string callLine(const CallRecord &c)
{
    static const char *const kNames[] = {"get", "save", "remote"};
    std::string line = std::string(kNames[static_cast<int>(c.callback)]) + " " + std::to_string(c.command) + " "
        + std::to_string(c.channel) + " " + std::to_string(c.size);
    if (c.outLength)
        line += c.outLengthValue == 1 ? " mark" : " out";
    return line;
}

inline std::vector<std::string> callTrace(const FakeDevice &device)
{
    std::vector<std::string> lines;
    for (const CallRecord &c : device.calls())
        lines.push_back(callLine(c));
    return lines;
}

// A recorder with these channel counts and firmware.
inline SystemInfoSeed recorderSeed(int analog, int digital, const char *version = "V4.02.R11")
{
    SystemInfoSeed seed;
    seed.analog = analog;
    seed.digital = digital;
    seed.version = version;
    return seed;
}

// An IP camera: one analog channel, device type 2 on firmware from June 2012.
inline SystemInfoSeed cameraSeed()
{
    SystemInfoSeed seed = recorderSeed(1, 0);
    seed.deviceType = 2;
    return seed;
}

class CfgoraAreaTest : public CfgoraTest
{
protected:
    // A fresh device of these counts and ability bytes, logged in; `prepare` seeds it before.
    void relogin(const SystemInfoSeed &seed, const std::vector<std::pair<int, int>> &functionBytes = {},
                 const std::function<void()> &prepare = {})
    {
        Cfgora_UnInit(kLogin);
        device = FakeDevice();
        if (prepare)
            prepare();
        device.seedSystemInfo(seed);
        for (const auto &b : functionBytes)
            device.setFunctionByte(b.first, static_cast<unsigned char>(b.second));
        ASSERT_TRUE(login());
        device.clearCalls();
    }
    // Logs in on a device of these counts with these ability bytes set; the calls of the login
    // itself are forgotten.
    void loginWith(const SystemInfoSeed &seed, std::initializer_list<std::pair<int, int>> functionBytes = {})
    {
        device.seedSystemInfo(seed);
        for (const auto &b : functionBytes)
            device.setFunctionByte(b.first, static_cast<unsigned char>(b.second));
        ASSERT_TRUE(login());
        device.clearCalls();
    }
    std::vector<std::string> calls() const { return callTrace(device); }
};

// The lines of writes of one command to channels from..to-1.
inline std::vector<std::string> saves(unsigned long command, int from, int to, unsigned long size)
{
    std::vector<std::string> lines;
    for (int i = from; i < to; ++i)
        lines.push_back("save " + std::to_string(command) + " " + std::to_string(i) + " " + std::to_string(size));
    return lines;
}

inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<unsigned char> bytesOf(size_t size, unsigned char value)
{
    return std::vector<unsigned char>(size, value);
}

} // namespace cfgora_test
