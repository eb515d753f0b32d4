#pragma once
// The fixture of the Cfgora tests: a fake device, logins registered through Cfgora_init and
// removed at the end, and records on the heap at their exact size.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

#include "CfgoraFakeDevice.h"

namespace cfgora_test {

// The callbacks a login registers.
enum CallbackSet { kGet = 1, kSave = 2, kRemote = 4, kAllCallbacks = 7 };

inline bool initLogin(FakeDevice &device, unsigned long loginId, int callbacks = kAllCallbacks)
{
    return Cfgora_init((callbacks & kGet) ? reinterpret_cast<void *>(&FakeDevice::Get) : nullptr,
                       (callbacks & kSave) ? reinterpret_cast<void *>(&FakeDevice::Save) : nullptr,
                       (callbacks & kRemote) ? reinterpret_cast<void *>(&FakeDevice::Remote) : nullptr,
                       device.userValue(), loginId);
}

// Zero-filled and exactly `size` bytes long, so a read or write past the record is caught.
class HeapRecord
{
public:
    explicit HeapRecord(size_t size) : m_bytes(new unsigned char[size]()), m_size(size) {}
    template <typename T>
    T *as() { return reinterpret_cast<T *>(m_bytes.get()); }
    unsigned char *bytes() { return m_bytes.get(); }
    size_t size() const { return m_size; }
    void fill(unsigned char value) { std::memset(m_bytes.get(), value, m_size); }

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    size_t m_size;
};

class CfgoraTest : public ::testing::Test
{
protected:
    static constexpr unsigned long kLogin = 7;

    ~CfgoraTest() override
    {
        for (unsigned long id : m_logins)
            Cfgora_UnInit(id);
    }

    bool login(unsigned long loginId = kLogin, int callbacks = kAllCallbacks)
    {
        return loginOn(device, loginId, callbacks);
    }
    bool loginOn(FakeDevice &on, unsigned long loginId, int callbacks = kAllCallbacks)
    {
        m_logins.insert(loginId);
        return initLogin(on, loginId, callbacks);
    }

    FakeDevice device;

private:
    std::set<unsigned long> m_logins;
};

} // namespace cfgora_test
