#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A copy of one decoded I420 picture taken out of the play graph (snapshots).
class SYUVData
{
public:
    // Replaces the held picture; a null picture or a size that is not positive leaves it empty.
    int InitData(const uint8_t *picture, int width, int height);

    const uint8_t *data() const { return m_data.empty() ? nullptr : m_data.data(); }
    int size() const { return static_cast<int>(m_data.size()); }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    std::vector<uint8_t> m_data;
    int m_width = 0;
    int m_height = 0;
};
