#pragma once
// One 1 KiB piece of a queued compressed frame.
#include <cstdint>

class CMemBlock
{
public:
    static constexpr int kSize = 1024;
    virtual ~CMemBlock() = default;

    // Records the bytes used and answers the data to fill.
    uint8_t *getDataAndLen(int length)
    {
        m_length = length;
        return m_data;
    }
    const uint8_t *data() const { return m_data; }
    int length() const { return m_length; }

private:
    uint8_t m_data[kSize];
    int m_length = 0;
};
