#include "PSStream.h"

#include <algorithm>
#include <cstring>

#include "ByteOrder.h"
#include "PackedDateTime.h"
#include "StreamAnalyse.h"

namespace {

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

bool beginsWithStartCode(const uint8_t *p, uint64_t n)
{
    return (n >= 3 && p[0] == 0 && p[1] == 0 && p[2] == 1) || (n >= 4 && p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 1);
}

// Where the first access unit begins in a packet's payload (at its start code, a leading zero
// byte included), or npos: the time stamp of a device's packet belongs to it.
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
    m_given.clear();
    releaseBuffers();
    return StreamParser::ParseData(data, length);
}

bool PSStream::readPesHeader(const uint8_t *pes, size_t available, size_t *headerLength, uint64_t *payloadLength,
                             int64_t *pts)
{
    if (available < 9)
        return false;
    const uint32_t packetLength = be16(pes + 4);
    *pts = -1;
    if ((pes[6] & 0xC0) == 0x80) {
        const uint32_t dataLength = pes[8];
        if (available < 9 + size_t(dataLength))
            return false;
        *headerLength = 9 + dataLength;
        *payloadLength = dataLength + 3 > packetLength ? packetLength : packetLength - 3 - dataLength;
        if ((pes[7] & 0x80) && dataLength >= 5)
            *pts = int64_t(readPts(pes + 9));
        return true;
    }
    // MPEG-1: stuffing, a buffer size, then the time stamps or a single 0x0F.
    size_t at = 6;
    const size_t end = std::min<size_t>(available, 6 + size_t(packetLength));
    while (at < end && at < 6 + 16 && pes[at] == 0xFF)
        ++at;
    if (at + 1 < end && (pes[at] & 0xC0) == 0x40)
        at += 2;
    if (at >= end)
        return false;
    if ((pes[at] & 0xF0) == 0x20 || (pes[at] & 0xF0) == 0x30) {
        const size_t stamps = (pes[at] & 0xF0) == 0x20 ? 5 : 10;
        if (at + stamps > end)
            return false;
        *pts = int64_t(readPts(pes + at));
        at += stamps;
    } else if (pes[at] == 0x0F) {
        ++at;
    }
    *headerLength = at;
    *payloadLength = packetLength + 6 >= at ? packetLength + 6 - at : 0;
    return true;
}

void PSStream::readStreamMap(const uint8_t *map, size_t available, int *videoCodec, bool *otherSound,
                             int *soundEncodeType)
{
    if (available < 16)
        return;
    const size_t end = std::min<size_t>(available, 6 + size_t(be16(map + 4)));
    size_t at = 10 + be16(map + 8); // after the program stream info
    if (at + 2 > end)
        return;
    const size_t mapEnd = std::min(end, at + 2 + be16(map + at));
    for (at += 2; at + 4 <= mapEnd; at += 4 + be16(map + at + 2)) {
        const uint8_t type = map[at];
        const uint8_t id = map[at + 1];
        if (isVideoId(id)) {
            if (type == 0x1B)
                *videoCodec = 2;
            else if (type == 0x24)
                *videoCodec = 5;
        } else if (id >= 0xC0 && id <= 0xDF) {
            // G.711 of the devices (A-law or mu-law), or any sound the library does not decode.
            *otherSound = type != 0x90 && type != 0x91;
            if (soundEncodeType && !*otherSound)
                *soundEncodeType = type == 0x91 ? 22 : 14;
        }
    }
}

bool PSStream::isMpegAudio(const uint8_t *payload, uint64_t length)
{
    return length >= 4 && payload[0] == 0xFF && (payload[1] & 0xE0) == 0xE0;
}

bool PSStream::ParseOneFrame()
{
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
            if (p[3] == 0xBC) {
                bool otherSound = false;
                int codec = 0;
                int soundType = 0;
                if (size_t(end - p) < 6 || size_t(end - p) < 6 + size_t(be16(p + 4)))
                    return false;
                readStreamMap(p, size_t(end - p), &codec, &otherSound, &soundType);
                if (codec)
                    m_mapCodec = codec;
                if (otherSound) {
                    m_soundSkipped = 1;
                } else if (soundType) {
                    // G.711 named by the map: no guess from the first bytes.
                    m_soundSkipped = 0;
                    m_soundEncodeType = soundType;
                }
            }
            if (p[3] == 0xBB || p[3] == 0xBC)
                headerPassed = true;
            if (p[3] == 0xC0 || p[3] == 0xBD || isVideoId(p[3]))
                break;
        }
        pes = p;
        id = p[3];
    }
    size_t headerLength = 0;
    uint64_t payloadLength = 0;
    int64_t pts = -1;
    if (!readPesHeader(pes, size_t(end - pes), &headerLength, &payloadLength, &pts))
        return false;
    const uint8_t *payload = pes + headerLength;

    H264_FRAME_INFO *f = beginFrame();
    f->frameStart = const_cast<uint8_t *>(start);
    f->frameAttr = start[4];
    f->timeStamp = 0;
    f->year = 0;
    // The time stamp of a video packet (in milliseconds), as a frame boundary of the devices.
    if (isVideoId(id) && pts >= 0 && (fromPack || codecKnown())) {
        f->year = int64_t(uint64_t(pts) >> 32);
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
        // Private stream 1 carries a device's video, or, elsewhere, sound and subtitles.
        if (m_privateIsVideo < 0 && payload + 4 <= end)
            m_privateIsVideo = beginsWithStartCode(payload, 4) ? 1 : 0;
        if (m_privateIsVideo == 0)
            f->frameType = STREVO_FRAME_INFO;
    } else {
        f->frameType = STREVO_FRAME_AUDIO;
        f->encodeType = uint32_t(m_soundEncodeType);
        f->bitsPerSample = 16;
        f->sampleRate = 8000;
        f->audioChannels = 1;
        if (m_soundSkipped < 0 && payload + 4 <= end)
            m_soundSkipped = isMpegAudio(payload, uint64_t(end - payload)) ? 1 : 0;
        if (m_soundSkipped == 1)
            f->frameType = STREVO_FRAME_INFO;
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

// Size, rate and the devices' time of a frame, from its own bytes.
void PSStream::completeInfo(H264_FRAME_INFO *f, const uint8_t *d, size_t n)
{
    f->frameRate = 25;
    f->frameStart = nullptr;
    f->payload = const_cast<uint8_t *>(d);
    f->payloadLength = n;
    f->frameLength = n;
    if (f->subType != 0) {
        static const uint8_t kDelimiter[] = {0, 0, 0, 1, 9};
        if (n == 8 && std::memcmp(d, kDelimiter, 5) == 0) {
            f->frameType = STREVO_FRAME_INFO;
            f->frameLength = 0;
        }
        return;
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
}

H264_FRAME_INFO *PSStream::completeAssembled()
{
    m_assembled = m_first;
    std::vector<uint8_t> &frame = takeBuffer();
    frame.swap(m_accumulated);
    m_accumulated.reserve(kAccumulationSize);
    m_haveFirst = false;

    H264_FRAME_INFO *f = &m_assembled;
    bool h265 = false;
    if (holdsParameterSet(frame.data(), std::min<size_t>(frame.size(), 200), &h265)) {
        f->subType = 0;
        // The codec is known now: the pictures that follow are cut where they begin.
        m_joiner.reset();
        m_joiner.scanner().setCodec(h265 ? AccessUnitScanner::H265 : AccessUnitScanner::H264);
    }
    if (h265)
        f->encodeType = 5;
    completeInfo(f, frame.data(), frame.size());
    return f;
}

bool PSStream::codecKnown()
{
    return m_joiner.scanner().codec() != AccessUnitScanner::Unknown || m_mapCodec;
}

// An access unit of the joined bytes becomes a frame of its own.
void PSStream::emitUnit(const uint8_t *unit, size_t size, AccessUnitJoiner::Packet &packet, FramePiece piece)
{
    const int codec = m_mapCodec ? m_mapCodec : m_joiner.scanner().codec();
    std::vector<uint8_t> &bytes = takeBuffer();
    bytes.assign(unit, unit + size);
    H264_FRAME_INFO f {};
    f.frameType = STREVO_FRAME_VIDEO;
    f.encodeType = uint32_t(codec == AccessUnitScanner::H265 ? 5 : 2);
    f.subType = AccessUnitScanner::isKey(bytes.data(), bytes.size(), codec) ? 0 : 1;
    // The time stamp of the packet belongs to the first unit that begins in it.
    if (!packet.taken && packet.timeStamp != 0) {
        f.timeStamp = packet.timeStamp;
        f.year = packet.year;
        packet.taken = true;
    }
    completeInfo(&f, bytes.data(), bytes.size());
    m_ready.push_back({f, piece});
}

void PSStream::joinVideo(const H264_FRAME_INFO *packet)
{
    AccessUnitScanner &scanner = m_joiner.scanner();
    if (scanner.codec() == AccessUnitScanner::Unknown && m_mapCodec)
        scanner.setCodec(m_mapCodec);
    AccessUnitJoiner::Packet kept;
    kept.timeStamp = packet->timeStamp;
    kept.year = packet->year;
    // Bytes beyond the joining buffer's size are dropped.
    const uint64_t length = m_joiner.size() + packet->payloadLength <= kAccumulationSize - 1 ? packet->payloadLength : 0;
    m_joiner.add(packet->payload, size_t(length), kept, unitFn());
}

AccessUnitJoiner::UnitFn PSStream::unitFn()
{
    return [this](const uint8_t *unit, size_t size, AccessUnitJoiner::Packet &p, FramePiece piece) {
        emitUnit(unit, size, p, piece);
    };
}

H264_FRAME_INFO *PSStream::GetNextFrame()
{
    m_lastPiece = FramePiece::Whole;
    for (;;) {
        if (!m_ready.empty()) {
            m_given.push_back(m_ready.front().info);
            m_lastPiece = m_ready.front().piece;
            m_ready.pop_front();
            return &m_given.back();
        }
        if (m_flushed) {
            m_flushed = false;
            // More of the same stream may follow the end: the picture being joined is not
            // forgotten, as its rest may still come.
            m_joiner.giveUp(unitFn());
            if (!m_ready.empty())
                continue;
            if (m_haveFirst && !m_accumulated.empty())
                return completeAssembled();
        }
        H264_FRAME_INFO *r = m_pending;
        m_pending = nullptr;
        if (!r)
            r = StreamParser::GetNextFrame();
        if (!r)
            return nullptr;
        if (r->frameType == STREVO_FRAME_VIDEO && codecKnown()) {
            // Pictures are cut where they begin: packets and sound in between do not matter.
            joinVideo(r);
            continue;
        }
        if (r->frameType == STREVO_FRAME_VIDEO && !m_haveFirst && m_accumulated.empty()) {
            // The first video: once it shows its codec, its pictures are cut as above.
            joinVideo(r);
            if (codecKnown())
                continue;
            m_first = *r;
            m_haveFirst = true;
            m_joiner.reset();
            if (r->payloadLength > 0)
                m_accumulated.assign(r->payload, r->payload + r->payloadLength);
            continue;
        }
        // Until then the devices' rule: a video packet with a time stamp, or sound, ends a frame.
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
            continue;
        }
        if (r->frameType == STREVO_FRAME_INFO) {
            // Skipped sound: nothing of it goes on.
            r->frameLength = 0;
            r->payloadLength = 0;
        }
        return r;
    }
}

int PSStream::Reset(int mode)
{
    StreamParser::Reset(mode);
    if (mode == 2)
        return 0;
    m_accumulated.clear();
    m_pending = nullptr;
    m_haveFirst = false;
    m_ready.clear();
    m_flushed = false;
    m_joiner.reset();
    return 0;
}

void PSStream::Flush()
{
    m_flushed = true;
}
