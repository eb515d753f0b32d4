/*
 * Turns one "DHAV" header into one frame record. ParseOneFrame starts with the read position just
 * past the four-byte magic, verifies the checksum, needs the whole extension to have arrived, and
 * then reads the fields of the frame's kind. The payload may still be incomplete: the record
 * points to where it will lie, and setMissing is told how many bytes follow the fixed header. The
 * last sequence number and encode type carry over between frames, because 0xFC and 0xFE frames do
 * not state their own codec.
 */
#include "DhStdStream.h"

#include <cstring>

#include "ByteOrder.h"
#include "PackedDateTime.h"

namespace {
constexpr uint32_t kMagic = fourCC('D', 'H', 'A', 'V');

// The check byte is the sum of the 23 bytes before it, modulo 256. The caller must have all 24
// header bytes at hand.
bool checksumMatches(const uint8_t *m)
{
    uint32_t sum = 0;
    for (int i = 0; i < 23; ++i)
        sum += m[i];
    return uint8_t(sum) == m[23];
}

// Where each video extension tag keeps its fields (offsets from the magic).
struct VideoExtensionLayout
{
    uint8_t tag;
    // A second tag that must stand at this offset, or the layout is refused.
    int requiredAt;
    uint8_t required;
    int width;   // byte x 8, or 16-bit value when wide
    int height;
    bool wide;
    int rate;
    int scan;    // -1: none, picture attribute 2
    int codec;
    // The extension starts at offset 24, so its last byte is at 23 + ext: a layout ending at 31
    // needs an extension of at least 8 bytes.
    int last;    // last byte offset the layout reads
};

// The first two rows hold the same two four-byte blocks in either order: the 0x80 block has scan,
// width and height in its bytes 1 to 3, the 0x81 block codec and rate in its bytes 2 and 3. With
// 0x82 the size takes 16-bit values and the 0x81 block moves to offset 32.
const VideoExtensionLayout kVideoExtensions[] = {
    {0x80, 28, 0x81, 26, 27, false, 31, 25, 30, 31},
    {0x81, 28, 0x80, 30, 31, false, 27, 29, 26, 31},
    {0x82, 32, 0x81, 28, 30, true, 35, -1, 34, 35},
};
} // namespace

DhStdStream::DhStdStream()
{
    setCheckList({kMagic});
}

bool DhStdStream::CheckSign(uint32_t sign)
{
    return sign == kMagic;
}

int DhStdStream::ParseData(const uint8_t *data, int length)
{
    // Ends the life of the texts from the previous input, and with them the payload pointers of
    // their records.
    m_texts.clear();
    return StreamParser::ParseData(data, length);
}

bool DhStdStream::readVideoExtension(H264_FRAME_INFO *f, const uint8_t *m, uint32_t ext) const
{
    // Without an extension, the byte at offset 24 is no tag and may not even have arrived.
    if (ext == 0)
        return false;
    const VideoExtensionLayout *layout = nullptr;
    for (const auto &l : kVideoExtensions)
        if (m[24] == l.tag)
            layout = &l;
    // Every byte the layout reads must lie inside the extension.
    if (!layout || uint32_t(layout->last) > 23 + ext || m[layout->requiredAt] != layout->required)
        return false;

    // Collected in locals first, so an unknown codec is refused before any field of the record is
    // written.
    uint32_t encodeType = 0;
    uint64_t variant = 0;
    switch (m[layout->codec]) {
    case 1:
        encodeType = 1;
        break;
    case 2:
        encodeType = 2;
        variant = 2;
        break;
    case 8:
        encodeType = 2;
        variant = 1;
        break;
    default:
        return false;
    }
    f->encodeType = encodeType;
    f->codecVariant = variant;
    if (layout->wide) {
        f->width = le16(m + layout->width);
        f->height = le16(m + layout->height);
    } else {
        f->width = 8u * m[layout->width];
        f->height = 8u * m[layout->height];
    }
    f->frameRate = m[layout->rate];
    if (layout->scan < 0) {
        f->frameAttr = 2;
    } else {
        // Scan 0 becomes attribute 2 and scan 2 becomes 0; a value above 2 leaves the attribute
        // untouched.
        static const int kScanToAttr[] = {2, 1, 0};
        const uint8_t scan = m[layout->scan];
        if (scan <= 2)
            f->frameAttr = uint64_t(kScanToAttr[scan]);
    }
    return true;
}

void DhStdStream::takeText(H264_FRAME_INFO *f, const uint8_t *payload, uint64_t payloadLength)
{
    // The stated length is cut to what the payload holds: 40 payload bytes leave at most 28 for
    // text. The caller has made sure of the 12 bytes before it, so the subtraction cannot wrap.
    uint64_t textLength = le32(payload + 8);
    if (textLength > payloadLength - 12)
        textLength = payloadLength - 12;
    // The text ends in a zero in a copy of ours: the caller's block stays untouched.
    m_texts.emplace_back(payload + 12, payload + 12 + textLength);
    // The zero is not counted in payloadLength. Appending to a deque does not move its elements,
    // so records of earlier texts stay valid.
    m_texts.back().push_back(0);
    f->subType = 5;
    f->payload = m_texts.back().data();
    f->payloadLength = textLength;
}

bool DhStdStream::ParseOneFrame()
{
    const uint8_t *m = readPos() - 4;
    if (bytesLeft() < 20)
        return false;
    if (!checksumMatches(m)) {
        // A failed checksum still yields a record, but an empty one of the info type, since the
        // header's own length is not read.
        H264_FRAME_INFO *f = beginFrame();
        f->frameType = STREVO_FRAME_INFO;
        f->subType = 0;
        f->frameStart = const_cast<uint8_t *>(m);
        f->payload = const_cast<uint8_t *>(m + 4);
        f->payloadLength = 0;
        f->frameLength = 0;
        setMissing(0);
        return true;
    }
    const uint32_t ext = m[22];
    const uint8_t kind = m[4];
    // Audio reads its fields at bytes 25..27 whatever the extension length says.
    const size_t needed = (kind == 0xF0 && ext < 4 ? 4 : ext) + 20;
    if (bytesLeft() < needed)
        return false;
    const uint64_t frameLength = le32(m + 12);
    // 32 is the 24-byte header plus the 8-byte trailer; this check keeps the payload subtraction
    // below from wrapping.
    if (frameLength < 32 + uint64_t(ext))
        return false;

    H264_FRAME_INFO *f = beginFrame();
    // With a frame length of 1000 and an extension of 12, the payload is 956 bytes and 976 are
    // missing after the header.
    uint64_t wholeLength = frameLength;
    uint64_t payloadLength = frameLength - 32 - ext;
    uint64_t missing = frameLength - 24;
    const uint32_t sequence = le32(m + 8);

    switch (kind) {
    case 0xFD:
        if (!readVideoExtension(f, m, ext))
            return false;
        m_lastSequence = sequence;
        f->frameType = STREVO_FRAME_VIDEO;
        f->subType = 0;
        m_encodeType = int32_t(f->encodeType);
        break;
    case 0xFC:
    case 0xFE:
        // Zero stands for no sequence seen yet, so the first frame sets the base and is not taken
        // for a gap.
        if (m_lastSequence == 0)
            m_lastSequence = sequence;
        // After 10, both 10 and 11 are in order, while 9 or 12 is a gap. The 1ull widens the sum,
        // so 0xFFFFFFFF + 1 does not wrap to 0.
        if ((sequence < m_lastSequence || sequence > m_lastSequence + 1ull) && payloadLength > 0) {
            // The frame's bytes end one earlier: its length says so too, so no reader of
            // frameStart goes past them.
            --payloadLength;
            --missing;
            --wholeLength;
        }
        m_lastSequence = sequence;
        f->frameType = STREVO_FRAME_VIDEO;
        f->subType = kind == 0xFC ? 1 : 2;
        f->encodeType = uint32_t(m_encodeType);
        break;
    case 0xF0:
        f->frameType = STREVO_FRAME_AUDIO;
        f->encodeType = m[26] == 10 ? 22 : m[26];
        f->audioChannels = m[25];
        AudioInfoOpr(f, m[27]);
        break;
    default:
        f->frameType = STREVO_FRAME_INFO;
        f->subType = 0;
        if (kind == 0xF1 && m[5] == 5)
            f->subType = 6;
        break;
    }
    m_extLength = ext;
    setFrameDateTime(f, le32(m + 16));
    f->frameStart = const_cast<uint8_t *>(m);
    f->payload = const_cast<uint8_t *>(m + 24 + ext);
    f->frameLength = wholeLength;
    f->payloadLength = payloadLength;
    // A text is taken only when the whole payload has arrived with the header.
    if (kind == 0xF1 && m[5] == 6 && payloadLength >= 12 && bytesLeft() >= 20 + ext + payloadLength
        && std::memcmp(m + 24 + ext, "TEXT", 4) == 0)
        takeText(f, m + 24 + ext, payloadLength);
    setMissing(missing);
    // Takes only the rest of the fixed header; extension, payload and trailer are still part of
    // the missing count.
    consume(20);
    return true;
}
