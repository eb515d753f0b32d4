#pragma once
// Outside input for a test under AddressSanitizer: the bytes, with their terminating zero, followed
// by bytes that parse as more of an XML document (a name TinyXML would copy) but that are made
// unreadable to the sanitizer, so that a reader that steps past the zero ends the test.
#include <QByteArray>
#include <sanitizer/asan_interface.h>
#include <vector>

namespace tarvik::test {

class FencedBytes
{
public:
    explicit FencedBytes(const QByteArray &bytes)
    {
        static const QByteArray behind("bbbb\" cdefgh=\"1\" ><ijklmn/>");
        // The fence starts on a sanitizer granule of 8 bytes.
        const int start = (8 - (bytes.size() + 1) % 8) % 8;
        m_buffer.assign(size_t(start), ' ');
        m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
        m_buffer.push_back('\0');
        m_fence = m_buffer.size();
        m_buffer.insert(m_buffer.end(), behind.begin(), behind.end());
        m_buffer.resize((m_buffer.size() + 7) / 8 * 8, 'b');
        ASAN_POISON_MEMORY_REGION(m_buffer.data() + m_fence, m_buffer.size() - m_fence);
        m_bytes = QByteArray::fromRawData(m_buffer.data() + start, bytes.size());
    }
    ~FencedBytes() { ASAN_UNPOISON_MEMORY_REGION(m_buffer.data() + m_fence, m_buffer.size() - m_fence); }
    const QByteArray &bytes() const { return m_bytes; }

private:
    std::vector<char> m_buffer;
    size_t m_fence = 0;
    QByteArray m_bytes;
};

} // namespace tarvik::test
