/*
 * Holds a copy of one I420 picture, width * height * 3 / 2 bytes (460800 for 640x480), freeing the
 * old storage first.
 */
#include "SYUVData.h"

int SYUVData::InitData(const uint8_t *picture, int width, int height)
{
    m_data.clear();
    m_data.shrink_to_fit();
    m_width = 0;
    m_height = 0;
    if (!picture || width <= 0 || height <= 0)
        return 0;
    const size_t bytes = static_cast<size_t>(width) * height * 3 / 2;
    m_data.assign(picture, picture + bytes);
    m_width = width;
    m_height = height;
    return 0;
}
