#include "PSStream.h"

#include <algorithm>
#include <cstring>

#include "ByteOrder.h"
#include "PackedDateTime.h"
#include "StreamAnalyse.h"

namespace {
constexpr size_t kNeeded = 82;

bool isVideoId(uint8_t id)
{
    return id >= 0xE0 && id <= 0xEF;
}

// 33-bit time stamp of a PES header (5 bytes, marker bits between its parts).
uint64_t readPts(const uint8_t *p)
{
    return (uint64_t((p[0] >> 1) & 7) << 30) | (uint64_t(p[1]) << 22) | (uint64_t(p[2] >> 1) << 15)
           | (uint64_t(p[3]) << 7) | uint64_t(p[4] >> 1);
}

// Where the first access unit begins in a packet's payload (at its start code, a leading zero
// byte included), or npos. A time stamp belongs to the first access unit that begins in the
// packet; other writers than the devices' let a packet begin with the end of the previous one.
constexpr size_t kNoUnit = size_t(-1);

size_t firstAccessUnit(const uint8_t *p, size_t n)
{
    for (size_t i = 0; i + 5 < n; ++i) {
        if (p[i] != 0 || p[i + 1] != 0 || p[i + 2] != 1)
            continue;
        const uint8_t h = p[i + 3];
        const int avc = h & 0x1F;
        const int hevc = (h >> 1) & 0x3F;
        const bool avcStart = !(h & 0x80) && ((avc >= 6 && avc <= 9) || ((avc == 1 || avc == 5) && (p[i + 4] & 0x80)));
        const bool hevcStart = !(h & 0x80) && ((hevc >= 32 && hevc <= 35) || hevc == 39 || (hevc <= 31 && (p[i + 5] & 0x80)));
        if (avcStart || hevcStart)
            return i > 0 && p[i - 1] == 0 ? i - 1 : i;
    }
    return kNoUnit;
}

bool holdsParameterSet(const uint8_t *data, size_t n, bool *h265)
{
    bool found = false;
    for (size_t i = 0; i + 3 < n; ++i) {
        if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1)
            continue;
        if (data[i + 3] == 0x40) {
            *h265 = true;
            found = true;
        } else if ((data[i + 3] & 0x1F) == 7) {
            found = true;
        }
    }
    return found;
}
} // namespace

PSStream::PSStream()
{
    m_accumulated.reserve(kAccumulationSize);
}

bool PSStream::CheckSign(uint32_t sign)
{
    if ((sign >> 8) != 1)
        return false;
    const uint8_t id = uint8_t(sign);
    return id == 0xBA || id == 0xBD || id == 0xC0 || isVideoId(id);
}

bool PSStream::CheckIfFrameValid()
{
    // Any bytes may follow a packet; the next start code is read into the sign register.
    for (int k = 0; k < 4 && bytesLeft() > 0; ++k)
        shiftSign();
    return true;
}

int PSStream::ParseData(const uint8_t *data, int length)
{
    // Records of the last block, a held-back one included, are gone with the new input.
    m_pending = nullptr;
    releaseBuffers();
    return StreamParser::ParseData(data, length);
}

bool PSStream::ParseOneFrame()
{
    if (bytesLeft() < kNeeded)
        return false;
    const uint8_t *start = readPos() - 4;
    const uint8_t *end = readPos() + bytesLeft();
    const uint8_t *pes = start;
    bool fromPack = false;
    bool headerPassed = false;
    uint8_t id = uint8_t(sign());
    if (id == 0xBA) {
        fromPack = true;
        const uint8_t *p = readPos();
        for (;; ++p) {
            if (p + 4 > end)
                return false;
            if (p[0] != 0 || p[1] != 0 || p[2] != 1)
                continue;
            if (p[3] == 0xBB || p[3] == 0xBC)
                headerPassed = true;
            if (p[3] == 0xC0 || isVideoId(p[3]))
                break;
        }
        pes = p;
        id = p[3];
    }
    if (pes + 9 > end)
        return false;
    const uint32_t packetLength = be16(pes + 4);
    const uint32_t headerLength = pes[8];
    const uint8_t *payload = pes + 9 + headerLength;
    if (payload > end)
        return false;
    const uint64_t payloadLength = headerLength + 3 > packetLength ? packetLength : packetLength - 3 - headerLength;

    H264_FRAME_INFO *f = beginFrame();
    f->frameStart = const_cast<uint8_t *>(start);
    f->frameAttr = start[4];
    f->timeStamp = 0;
    const bool hasPts = (pes[7] & 0x80) && headerLength >= 5;
    if (fromPack && isVideoId(id) && hasPts) {
        const uint64_t pts = readPts(pes + 9);
        f->year = int64_t(pts >> 32);
        f->timeStamp = pts < 90 ? 3600 : int64_t(pts / 90);
    }
    f->payload = const_cast<uint8_t *>(payload);
    f->payloadLength = payloadLength;
    f->frameLength = uint64_t(payload - start) + payloadLength;
    if (isVideoId(id)) {
        f->frameType = STREVO_FRAME_VIDEO;
        f->subType = headerPassed ? 0 : 1;
        f->encodeType = 2;
    } else if (id == 0xBD) {
        f->frameType = STREVO_FRAME_VIDEO;
        f->subType = 1;
        f->encodeType = 2;
    } else {
        f->frameType = STREVO_FRAME_AUDIO;
        f->encodeType = 14;
        f->bitsPerSample = 16;
        f->sampleRate = 8000;
        f->audioChannels = 1;
    }
    setMissing(payloadLength);
    consume(size_t(payload - readPos()));
    return true;
}

std::vector<uint8_t> &PSStream::takeBuffer()
{
    if (!m_pool.empty()) {
        m_handedOut.push_back(std::move(m_pool.back()));
        m_pool.pop_back();
    } else {
        m_handedOut.emplace_back();
    }
    m_handedOut.back().clear();
    return m_handedOut.back();
}

void PSStream::releaseBuffers()
{
    for (auto &b : m_handedOut)
        m_pool.push_back(std::move(b));
    m_handedOut.clear();
}

H264_FRAME_INFO *PSStream::completeAssembled()
{
    m_assembled = m_first;
    std::vector<uint8_t> &frame = takeBuffer();
    frame.swap(m_accumulated);
    m_accumulated.reserve(kAccumulationSize);
    m_haveFirst = false;

    H264_FRAME_INFO *f = &m_assembled;
    f->frameRate = 25;
    f->frameStart = nullptr;
    f->payload = frame.data();
    f->payloadLength = frame.size();
    f->frameLength = frame.size();
    const uint8_t *d = frame.data();
    const size_t n = frame.size();
    bool h265 = false;
    if (holdsParameterSet(d, std::min<size_t>(n, 200), &h265))
        f->subType = 0;
    if (h265)
        f->encodeType = 5;
    if (f->subType != 0) {
        static const uint8_t kDelimiter[] = {0, 0, 0, 1, 9};
        if (n == 8 && std::memcmp(d, kDelimiter, 5) == 0) {
            f->frameType = STREVO_FRAME_INFO;
            f->frameLength = 0;
        }
        return f;
    }
    int width = 0, height = 0, rate = 0;
    if (decsps(d, int(std::min<size_t>(n, 100)), &width, &height, &rate) == 0) {
        f->width = uint32_t(width);
        f->height = uint32_t(height);
        if (rate > 0)
            f->frameRate = uint32_t(rate);
    }
    static const uint8_t kSei[] = {0, 0, 0, 1, 6, 'H', 'Z', 'Z', 'K'};
    if (n >= sizeof kSei + 4 && std::memcmp(d, kSei, sizeof kSei) == 0) {
        const uint32_t t = le32(d + sizeof kSei);
        setFrameDateFromSeconds(f, t);
        f->timeStamp = t;
    }
    return f;
}

H264_FRAME_INFO *PSStream::GetNextFrame()
{
    H264_FRAME_INFO *r = m_pending;
    m_pending = nullptr;
    if (!r)
        r = StreamParser::GetNextFrame();
    if (!r)
        return nullptr;

    const bool boundary = (r->frameType == STREVO_FRAME_VIDEO && r->timeStamp != 0) || r->frameType == STREVO_FRAME_AUDIO;
    if (boundary && m_haveFirst && !m_accumulated.empty()) {
        if (r->frameType == STREVO_FRAME_VIDEO && r->payloadLength > 0) {
            // Bytes ahead of the new access unit finish the frame being assembled.
            const size_t head = firstAccessUnit(r->payload, size_t(r->payloadLength));
            if (head != kNoUnit && head > 0) {
                if (m_accumulated.size() + head <= kAccumulationSize - 1)
                    m_accumulated.insert(m_accumulated.end(), r->payload, r->payload + head);
                r->payload += head;
                r->payloadLength -= head;
            }
        }
        m_pending = r;
        return completeAssembled();
    }
    if (r->frameType == STREVO_FRAME_AUDIO) {
        // Audio payloads above the buffer size are cut to it.
        const size_t n = size_t(std::min<uint64_t>(r->payloadLength, kAudioBufferSize));
        std::vector<uint8_t> &audio = takeBuffer();
        audio.assign(r->payload, r->payload + n);
        r->frameStart = nullptr;
        r->payload = audio.data();
        r->payloadLength = n;
        r->frameLength = n;
        return r;
    }
    if (r->frameType == STREVO_FRAME_VIDEO) {
        if (r->payloadLength > 0 && m_accumulated.size() + r->payloadLength <= kAccumulationSize - 1)
            m_accumulated.insert(m_accumulated.end(), r->payload, r->payload + r->payloadLength);
        if (!m_haveFirst) {
            m_first = *r;
            m_haveFirst = true;
        }
        r->frameType = STREVO_FRAME_INFO;
        r->frameLength = 0;
        return r;
    }
    return r;
}

int PSStream::Reset(int mode)
{
    StreamParser::Reset(mode);
    if (mode == 2)
        return 0;
    m_accumulated.clear();
    m_pending = nullptr;
    m_haveFirst = false;
    return 0;
}
