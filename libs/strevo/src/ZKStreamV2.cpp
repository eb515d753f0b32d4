/*
 * Turns a byte stream into frame records by dispatching on the low byte of the current sign.
 * Frames without a date of their own depend on earlier ones: an EC frame stores the base time,
 * counter, rate and size, ED frames advance the clock from that base, and EA frames take whatever
 * time the clock last reached. Parsing in stream order therefore matters.
 */
#include "ZKStreamV2.h"

#include "ByteOrder.h"
#include "PackedDateTime.h"

namespace {
int32_t encodeTypeOfNibble(uint8_t h0)
{
    return (h0 & 0x0F) == 3 ? 5 : 2;
}
} // namespace

ZKStreamV2::ZKStreamV2()
{
    // The same five signs that CheckSign accepts; a sign added to one belongs in the other and
    // needs a branch in ParseOneFrame.
    setCheckList({0x000001F9, 0x000001EE, 0x000001EA, 0x000001ED, 0x000001EC});
}

bool ZKStreamV2::CheckSign(uint32_t sign)
{
    switch (sign) {
    case 0x000001EC:
    case 0x000001ED:
    case 0x000001EE:
    case 0x000001EA:
    case 0x000001F9:
        return true;
    default:
        return false;
    }
}

bool ZKStreamV2::CheckIfFrameValid()
{
    if (!StreamParser::CheckIfFrameValid())
        return false;
    // The next I-frame's codec nibble decides the encode type of the frames that follow.
    if (sign() == 0x000001EC && bytesLeft() >= 1)
        m_encodeType = encodeTypeOfNibble(byteAt(0));
    return true;
}

bool ZKStreamV2::ParseOneFrame()
{
    const uint8_t code = uint8_t(sign());
    const uint8_t *h = readPos();
    const bool picture = code == 0xEC || code == 0xEE;
    // EC and EE use 16 bytes, F9 uses 4, ED and EA use 8. Checking this first keeps the
    // fixed-offset reads below inside the available bytes.
    const size_t headerLen = picture ? 16 : (code == 0xF9 ? 4 : 8);
    if (bytesLeft() < headerLen)
        return false;

    uint64_t length = 0;
    if (picture) {
        // Width and height are stored in units of 8 in ten bits each: fields of 240 and 135 give
        // 1920 by 1080.
        const uint32_t v = le32(h + 4);
        const uint32_t width = 8 * (v & 0x3FF);
        const uint32_t height = 8 * ((v >> 10) & 0x3FF);
        const uint32_t rate = (v >> 20) & 0x3F;
        const uint32_t counter = le16(h + 2);
        const _DATETIME date = le32(h + 8);
        // Rejecting here, before beginFrame, leaves the stored I-frame state unchanged.
        if (code == 0xEC && (rate < 1 || rate > 150 || width < 1 || width > 4096 || height < 1 || height > 3000))
            return false;
        H264_FRAME_INFO *f = beginFrame();
        length = le32(h + 12);
        f->frameType = STREVO_FRAME_VIDEO;
        f->headerTag = h[1];
        f->formatV2 = 1;
        f->frameRate = rate;
        f->width = width;
        f->height = height;
        setFrameDateTime(f, date);
        f->timeStamp = counter % 1000;
        if (code == 0xEC) {
            // The first I-frame of a stream has no preceding check that read its nibble.
            m_encodeType = encodeTypeOfNibble(h[0]);
            f->subType = 0;
            f->encodeType = uint32_t(m_encodeType);
            f->codecVariant = (v >> 26) & 3;
            m_iFrameTime = packedToSeconds(date);
            m_currentTime = m_iFrameTime;
            m_iCounter = counter;
            m_frameRate = rate;
            m_width = width;
            m_height = height;
        } else {
            f->subType = 3;
            f->encodeType = ((v >> 26) & 3) == 0 ? 3 : uint32_t(m_encodeType);
        }
    } else if (code == 0xED) {
        H264_FRAME_INFO *f = beginFrame();
        const uint32_t counter = le16(h + 2);
        length = le32(h + 4);
        f->frameType = STREVO_FRAME_VIDEO;
        f->subType = 1;
        f->encodeType = uint32_t(m_encodeType);
        f->formatV2 = 1;
        f->headerTag = h[1];
        f->timeStamp = counter % 1000;
        f->frameRate = m_frameRate;
        f->width = m_width;
        f->height = m_height;
        // The counter restarts after 60000, so a lower value is lifted by one cycle. With an
        // I-frame at 59500 and this frame at 200, c is 60200 and the clock moves 60 - 59 = 1
        // second.
        const uint32_t c = counter > m_iCounter ? counter : counter + 60000;
        m_currentTime = m_iFrameTime + c / 1000 - m_iCounter / 1000;
        setFrameDateFromSeconds(f, m_currentTime);
    } else if (code == 0xEA) {
        H264_FRAME_INFO *f = beginFrame();
        length = le16(h + 6);
        f->frameType = STREVO_FRAME_AUDIO;
        f->formatV2 = 1;
        f->headerTag = h[1];
        f->encodeType = h[4];
        f->audioChannels = 1;
        AudioInfoOpr(f, h[5]);
        setFrameDateFromSeconds(f, m_currentTime);
        f->timeStamp = le16(h + 2) % 1000;
    } else {
        H264_FRAME_INFO *f = beginFrame();
        length = le16(h + 2);
        f->frameType = STREVO_FRAME_INFO;
        f->subType = h[0];
        f->formatV2 = 1;
    }
    finishHeader(currentFrame(), headerLen, length);
    return true;
}
