// Buffers that are zeroed before they are released: request bodies and replies carry account
// and device passwords in clear.
#pragma once

#include <cstddef>
#include <memory>

namespace cumulet {

void wipe(void *bytes, size_t size);

// A zero-filled heap buffer.
class WipedBuffer
{
public:
    WipedBuffer() = default;
    explicit WipedBuffer(size_t size) { reset(size); }
    ~WipedBuffer() { reset(0); }
    WipedBuffer(const WipedBuffer &) = delete;
    WipedBuffer &operator=(const WipedBuffer &) = delete;

    // Wipes what it held and holds size zero bytes.
    void reset(size_t size);
    char *data() { return m_data.get(); }
    const char *data() const { return m_data.get(); }
    size_t size() const { return m_size; }

private:
    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
};

// Zeroes a buffer of the caller's when the scope ends, on every return.
class WipeOnExit
{
public:
    WipeOnExit(void *bytes, size_t size) : m_bytes(bytes), m_size(size) {}
    ~WipeOnExit() { wipe(m_bytes, m_size); }
    WipeOnExit(const WipeOnExit &) = delete;
    WipeOnExit &operator=(const WipeOnExit &) = delete;

private:
    void *m_bytes;
    size_t m_size;
};

} // namespace cumulet
