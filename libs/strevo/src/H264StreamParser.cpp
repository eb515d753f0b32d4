/*
 * Detects the format of the incoming data and hands the parsing to a reader made for it. ParseData
 * has AutoScanStream scan blocks until a format is found; the scan collects marks and builds the
 * reader that ranks first among them, and later blocks go straight to it. An audio-only result is
 * provisional: further blocks are scanned again, so that another format's start codes can replace
 * the reader. A ParseFault from the reader ends here as -1 or null.
 */
#include "H264StreamParser.h"

#include <cstdio>

#include "AVIStream.h"
#include "ByteOrder.h"
#include "DHStream.h"
#include "DhStdStream.h"
#include "NewStream.h"
#include "PSStream.h"
#include "ParseFault.h"
#include "ZKStreamV2.h"

namespace {
enum Mark : unsigned {
    kPrivate = 1u << 0,
    kOlder = 1u << 1,
    kAudioOnly = 1u << 2,
    kProgram = 1u << 3,
    kSecondPrivate = 1u << 4,
    kFramed = 1u << 5,
    kAvi = 1u << 6,
};

// Up to this many bytes the scan goes on after a first mark, so that one of higher rank can still
// turn up.
constexpr size_t kScanStopAfter = 51200;

bool inRange(uint32_t v, uint32_t lo, uint32_t hi)
{
    return v >= lo && v <= hi;
}

// Tests the start code ending at byte i; h points at the first header byte, r bytes follow i.
unsigned markAt(uint32_t reg, const uint8_t *block, size_t i, size_t r)
{
    const uint8_t *h = block + i + 1;
    switch (reg) {
    case 0x000001FC:
    case 0x000001FE: {
        if (r < 12)
            return 0;
        // The first byte holds the high bits of both sizes: 0x50 with 224 and 14 in h[2] and h[3]
        // gives 8 * 480 = 3840 by 8 * 270 = 2160.
        const uint32_t w = 8 * (((h[0] >> 4) & 3) * 256 + h[2]);
        const uint32_t ht = 8 * ((h[0] >> 6) * 256 + h[3]);
        if (!inRange(w, 160, 4096) || !inRange(ht, 120, 3000))
            return 0;
        if (reg == 0x000001FC && (h[1] & 0x1F) == 0)
            return 0;
        return kPrivate;
    }
    case 0x000001FD:
        if (r < 12 || !inRange(8u * h[2], 120, 1920) || (h[1] & 0x1F) == 0 || !inRange(8u * h[3], 120, 1920))
            return 0;
        return kOlder;
    case 0x000001FA:
        return kAudioOnly;
    case 0x000001BA:
        return kProgram;
    case 0x000001EA:
    case 0x000001EC:
    case 0x000001ED:
    case 0x000001EE: {
        if (r < 16)
            return 0;
        if (reg == 0x000001EC) {
            // Ten bits of width, ten of height and six that must not be zero: 160 and 90 stand for
            // 1280 by 720. The other three codes are accepted on length alone.
            const uint32_t v = le32(h + 4);
            if (!inRange(8 * (v & 0x3FF), 160, 4096) || !inRange(8 * ((v >> 10) & 0x3FF), 120, 3000)
                || ((v >> 20) & 0x3F) == 0)
                return 0;
        }
        return kSecondPrivate;
    }
    case fourCC('D', 'H', 'A', 'V'):
    case fourCC('T', 'Q', 'A', 'V'): {
        if (r < 20)
            return 0;
        // i is the last byte of the magic, so m is the first; the caller tests only from the
        // fourth byte on, which keeps m inside the block.
        const uint8_t *m = block + i - 3;
        uint32_t sum = 0;
        for (int k = 0; k < 23; ++k)
            sum += m[k];
        return uint8_t(sum) == m[23] ? kFramed : 0;
    }
    case fourCC('R', 'I', 'F', 'F'):
        if (r < 9 || be32(h + 4) != fourCC('A', 'V', 'I', ' '))
            return 0;
        return kAvi;
    default:
        return 0;
    }
}
} // namespace

H264StreamParser::H264StreamParser() = default;
H264StreamParser::~H264StreamParser() = default;

AviHeaderInfo H264StreamParser::ReadAviHeader(const uint8_t *data, size_t length)
{
    AviHeaderInfo info;
    uint32_t reg = 0xFFFFFFFFu;
    bool audioSeen = false;
    bool rateFound = false;
    for (size_t j = 0; j < length; ++j) {
        reg = (reg << 8) | data[j];
        // For a tag in bytes 0 to 3, j is 3 and the chunk's content starts at 8.
        const size_t body = j + 5; // after the tag's last byte and the 32-bit size
        if (reg == fourCC('a', 'v', 'i', 'h')) {
            if (body + 40 <= length) {
                const uint32_t usPerFrame = le32(data + body);
                // Whole frames only: 40000 microseconds give 25, 33367 give 29.
                info.frameRate = usPerFrame ? 1000000u / usPerFrame : 0;
                info.width = le32(data + body + 32);
                info.height = le32(data + body + 36);
                // The loop's own increment then lands just past the 40 bytes, and the cleared
                // register keeps bytes from both sides of the jump from forming a tag.
                j = body + 39;
                reg = 0xFFFFFFFFu;
            }
        } else if (reg == fourCC('a', 'u', 'd', 's')) {
            // Remembered so that a format chunk seen before any audio stream header, such as a
            // video one, is not read as audio.
            audioSeen = true;
        } else if (reg == fourCC('s', 't', 'r', 'f') && audioSeen && length - j - 1 > 20 && body + 14 <= length) {
            info.sampleRate = le32(data + body + 4);
            info.bitsPerSample = 8 * le16(data + body + 12);
            rateFound = true;
            break;
        }
    }
    // With these fallbacks the result has 8 or 16 bits and a rate from 4000 to 48000, even when no
    // audio header was found.
    if (info.bitsPerSample != 8 && info.bitsPerSample != 16)
        info.bitsPerSample = 8;
    if (!rateFound || info.sampleRate < 4000 || info.sampleRate > 48000)
        info.sampleRate = 8000;
    return info;
}

int H264StreamParser::AutoScanStream(const uint8_t *data, size_t n)
{
    // Nothing carries over from an earlier block: a start code counts only if it and the header
    // bytes its test needs lie in this one.
    uint32_t reg = 0xFFFFFFFFu;
    unsigned marks = 0;
    size_t aviAt = 0;
    for (size_t i = 0; i < n; ++i) {
        reg = (reg << 8) | data[i];
        const size_t c = i + 1;
        if (c >= 4) {
            const unsigned mark = markAt(reg, data, i, n - 1 - i);
            marks |= mark;
            // AVI outranks the other marks, so nothing found later could change the choice.
            if (mark == kAvi) {
                aviAt = i + 1;
                break;
            }
        }
        if ((marks & ~unsigned(kAvi)) && c > kScanStopAfter)
            break;
    }

    std::unique_ptr<StreamParser> reader;
    int type = 0;
    // Several marks can be set at once, and the order of these tests decides: private and program
    // marks together give a NewStream.
    if (marks & kAvi) {
        type = STREVO_STREAM_AVI;
        reader.reset(new AVIStream(ReadAviHeader(data + aviAt, n - aviAt)));
    } else if (marks & kPrivate) {
        type = STREVO_STREAM_PRIVATE;
        reader.reset(new NewStream);
    } else if (marks & kOlder) {
        type = STREVO_STREAM_PRIVATE_OLD;
        reader.reset(new DHStream);
    } else if (marks & kFramed) {
        type = STREVO_STREAM_FRAMED;
        reader.reset(new DhStdStream);
    } else if (marks & kSecondPrivate) {
        type = STREVO_STREAM_PRIVATE_V2;
        reader.reset(new ZKStreamV2);
    } else if (marks & kProgram) {
        type = STREVO_STREAM_PS;
        reader.reset(new PSStream);
    } else if (marks & kAudioOnly) {
        // Keeps the current audio reader and its state instead of replacing it on each block.
        if (m_streamType == STREVO_STREAM_PRIVATE_AUDIO)
            return 0;
        type = STREVO_STREAM_PRIVATE_AUDIO;
        reader.reset(new NewStream);
    } else {
        return -1;
    }
    m_reader = std::move(reader);
    m_streamType = type;
    return 0;
}

int H264StreamParser::ParseData(const uint8_t *data, int length)
{
    if (!data || length <= 0 || length > STREVO_PARSER_MAX_BLOCK)
        return -1;
    if (m_streamType == STREVO_STREAM_NONE || m_streamType == STREVO_STREAM_PRIVATE_AUDIO) {
        // A failed scan is no error once an audio-only reader exists; the block simply goes to
        // that reader.
        if (AutoScanStream(data, size_t(length)) != 0 && m_streamType != STREVO_STREAM_PRIVATE_AUDIO)
            return -1;
    }
    if (!m_reader)
        return -1;
    try {
        return m_reader->ParseData(data, length);
    } catch (const ParseFault &) {
        std::printf("stream parser exception\n");
        std::fflush(stdout);
        // Reader and stream type are kept after a fault, so parsing can go on with the next block.
        return -1;
    }
}

H264_FRAME_INFO *H264StreamParser::GetNextFrame()
{
    if (m_streamType == STREVO_STREAM_NONE || !m_reader)
        return nullptr;
    try {
        return m_reader->GetNextFrame();
    } catch (const ParseFault &) {
        std::printf("stream parser exception\n");
        std::fflush(stdout);
        return nullptr;
    }
}

void H264StreamParser::Reset()
{
    // The detected type stays too, so the next block is not scanned again unless the stream is
    // audio-only.
    if (m_reader)
        m_reader->Reset(0);
}

void H264StreamParser::Flush()
{
    if (m_reader)
        m_reader->Flush();
}
