#include "platform/frames/FrameWriter.h"

#include <ctime>

namespace tarvik::frames {

namespace {
void put16(std::vector<uint8_t> &out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put24(std::vector<uint8_t> &out, uint32_t v)
{
    put16(out, v);
    out.push_back(uint8_t(v >> 16));
}
void put32(std::vector<uint8_t> &out, uint32_t v)
{
    put16(out, v);
    put16(out, v >> 16);
}
void putStartCode(std::vector<uint8_t> &out, uint8_t code)
{
    out.insert(out.end(), {0, 0, 1, code});
}
void putBytes(std::vector<uint8_t> &out, const uint8_t *data, size_t size)
{
    out.insert(out.end(), data, data + size);
}
int64_t floorDiv(int64_t a, int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Framed-stream headers and the file block end in the low byte of the sum of their other bytes.
void putChecksum(std::vector<uint8_t> &out, size_t from)
{
    uint32_t sum = 0;
    for (size_t i = from; i < out.size(); ++i)
        sum += out[i];
    out.push_back(uint8_t(sum));
}

// The 24-byte framed-stream header, its checksum last.
void putFramedHeader(std::vector<uint8_t> &out, uint8_t kind, uint32_t sequence, uint32_t total, uint32_t date,
                     uint32_t ext)
{
    const size_t at = out.size();
    out.insert(out.end(), {'D', 'H', 'A', 'V', kind, 0, 0, 0});
    put32(out, sequence);
    put32(out, total);
    put32(out, date);
    out.insert(out.end(), {0, 0, uint8_t(ext)});
    putChecksum(out, at);
}

void putFramedTrailer(std::vector<uint8_t> &out, uint32_t total)
{
    out.insert(out.end(), {'d', 'h', 'a', 'v'});
    put32(out, total);
}

// Milliseconds within the minute: the second format's frame counter.
uint32_t minuteCounter(int64_t timeMs)
{
    return uint32_t(((timeMs % 60000) + 60000) % 60000);
}

constexpr uint32_t k24BitMax = 0xFFFFFF;
constexpr uint32_t kFramedExtVideo = 8;
constexpr uint32_t kFramedExtWideVideo = 12;
constexpr uint32_t kFramedExtAudio = 4;
} // namespace

uint32_t packLocalTime(int64_t seconds)
{
    const std::time_t t = std::time_t(seconds);
    std::tm tm {};
    if (!localtime_r(&t, &tm) || tm.tm_year < 100)
        return 0;
    return uint32_t(tm.tm_sec & 0x3F) | (uint32_t(tm.tm_min & 0x3F) << 6) | (uint32_t(tm.tm_hour & 0x1F) << 12)
           | (uint32_t(tm.tm_mday & 0x1F) << 17) | (uint32_t((tm.tm_mon + 1) & 0x0F) << 22)
           | (uint32_t((tm.tm_year - 100) & 0x3F) << 26);
}

FrameWriter::FrameWriter(FrameFormat format)
    : m_format(format)
{
}

bool FrameWriter::canWrite(const VideoFrame &f) const
{
    if (!f.data || f.size == 0 || f.width <= 0 || f.height <= 0 || f.frameRate <= 0)
        return false;
    const uint32_t wu = uint32_t(f.width) / 8;
    const uint32_t hu = uint32_t(f.height) / 8;
    switch (m_format) {
    case FrameFormat::Private:
        return wu < 1024 && hu < 1024 && f.frameRate < 32 && f.size <= k24BitMax;
    case FrameFormat::PrivateV2:
        return wu < 1024 && hu < 1024 && f.frameRate < 64;
    case FrameFormat::PrivateOld:
        return f.codec == VideoCodec::H264 && wu < 256 && hu < 256 && f.frameRate < 32 && f.size <= k24BitMax;
    case FrameFormat::Framed:
        return f.codec == VideoCodec::H264 && f.width < 65536 && f.height < 65536 && f.frameRate < 256
               && f.size < 0xFFFFFFFFu - 64;
    }
    return false;
}

bool FrameWriter::appendVideo(const VideoFrame &f, std::vector<uint8_t> &out)
{
    if (!canWrite(f))
        return false;
    if (!m_started) {
        m_sequence = 1;
        m_started = true;
    } else {
        ++m_sequence;
    }
    const uint32_t seconds = uint32_t(floorDiv(f.timeMs, 1000));
    const uint32_t date = packLocalTime(seconds);
    const uint32_t wu = uint32_t(f.width) / 8;
    const uint32_t hu = uint32_t(f.height) / 8;
    const uint32_t length = uint32_t(f.size);
    const uint8_t nibble = f.codec == VideoCodec::H265 ? 3 : 2;

    switch (m_format) {
    case FrameFormat::Private:
    case FrameFormat::PrivateOld: {
        // The older format swaps the key and inter start codes and has no codec byte.
        const bool old = m_format == FrameFormat::PrivateOld;
        if (f.key) {
            putStartCode(out, old ? 0xFD : 0xFC);
            out.push_back(old ? 0 : uint8_t(nibble | ((wu >> 8) & 3) << 4 | ((hu >> 8) & 3) << 6));
            out.push_back(uint8_t(f.frameRate & 0x1F));
            out.push_back(uint8_t(wu));
            out.push_back(uint8_t(hu));
            put32(out, date);
            put24(out, length);
        } else {
            putStartCode(out, old ? 0xFC : 0xFD);
            put24(out, length);
        }
        out.push_back(uint8_t(m_sequence));
        break;
    }
    case FrameFormat::PrivateV2: {
        const uint32_t counter = minuteCounter(f.timeMs);
        if (f.key) {
            putStartCode(out, 0xEC);
            out.push_back(nibble);
            out.push_back(0);
            put16(out, counter);
            put32(out, wu | hu << 10 | uint32_t(f.frameRate) << 20);
            put32(out, date);
            put32(out, length);
        } else {
            putStartCode(out, 0xED);
            out.push_back(0);
            out.push_back(0);
            put16(out, counter);
            put32(out, length);
        }
        break;
    }
    case FrameFormat::Framed: {
        const bool wide = f.width > 2040 || f.height > 2040;
        const uint32_t ext = !f.key ? 0 : (wide ? kFramedExtWideVideo : kFramedExtVideo);
        const uint32_t total = 24 + ext + length + 8;
        putFramedHeader(out, f.key ? 0xFD : 0xFC, m_sequence, total, date, ext);
        if (f.key && !wide) {
            out.insert(out.end(), {0x80, 2, uint8_t(wu), uint8_t(hu), 0x81, 0, 2, uint8_t(f.frameRate)});
        } else if (f.key) {
            out.insert(out.end(), {0x82, 0, 0, 0});
            put16(out, uint32_t(f.width));
            put16(out, uint32_t(f.height));
            out.insert(out.end(), {0x81, 0, 2, uint8_t(f.frameRate)});
        }
        putBytes(out, f.data, f.size);
        putFramedTrailer(out, total);
        return true;
    }
    }
    putBytes(out, f.data, f.size);
    return true;
}

bool FrameWriter::appendAudio(const AudioFrame &a, std::vector<uint8_t> &out)
{
    if (!a.data || a.size == 0 || a.size > 0xFFFF)
        return false;
    const uint32_t length = uint32_t(a.size);
    switch (m_format) {
    case FrameFormat::Private:
    case FrameFormat::PrivateOld:
        putStartCode(out, m_format == FrameFormat::Private ? 0xFA : 0xF0);
        out.push_back(uint8_t(a.codec));
        out.push_back(uint8_t(a.rateCode));
        put16(out, length);
        break;
    case FrameFormat::PrivateV2:
        putStartCode(out, 0xEA);
        out.push_back(0);
        out.push_back(0);
        put16(out, minuteCounter(a.timeMs));
        out.push_back(uint8_t(a.codec));
        out.push_back(uint8_t(a.rateCode));
        put16(out, length);
        break;
    case FrameFormat::Framed: {
        const uint32_t total = 24 + kFramedExtAudio + length + 8;
        putFramedHeader(out, 0xF0, 0, total, packLocalTime(floorDiv(a.timeMs, 1000)), kFramedExtAudio);
        out.insert(out.end(), {0x83, 1, uint8_t(a.codec), uint8_t(a.rateCode)});
        putBytes(out, a.data, a.size);
        putFramedTrailer(out, total);
        return true;
    }
    }
    putBytes(out, a.data, a.size);
    return true;
}

bool FrameWriter::appendInfo(int kind, const uint8_t *data, size_t size, std::vector<uint8_t> &out)
{
    if ((size > 0 && !data) || size > 0xFFFF)
        return false;
    if (m_format != FrameFormat::Private && m_format != FrameFormat::PrivateV2)
        return false;
    putStartCode(out, 0xF9);
    out.push_back(uint8_t(kind));
    out.push_back(0);
    put16(out, uint32_t(size));
    if (size > 0)
        putBytes(out, data, size);
    return true;
}

std::vector<uint8_t> FrameWriter::fileHeader() const
{
    if (m_format != FrameFormat::Framed)
        return {};
    std::vector<uint8_t> block = {'T', 'Q', 'A', 'V'};
    block.resize(23, 0);
    putChecksum(block, 0);
    return block;
}

std::vector<uint8_t> FrameWriter::video(const VideoFrame &frame)
{
    std::vector<uint8_t> out;
    appendVideo(frame, out);
    return out;
}

std::vector<uint8_t> FrameWriter::audio(const AudioFrame &frame)
{
    std::vector<uint8_t> out;
    appendAudio(frame, out);
    return out;
}

} // namespace tarvik::frames
