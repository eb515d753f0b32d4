/*
 * Turns private-format frame headers into H264_FRAME_INFO records. An I-frame header carries size,
 * rate and date, which the parser keeps; P-frames take all three from it and sound its time, until
 * the next I-frame. The branches of ParseOneFrame fill in the fields and a payload length, and
 * finishHeader then takes over the frame.
 */
#include "NewStream.h"

#include "ByteOrder.h"
#include "PackedDateTime.h"
#include "ParseFault.h"

NewStream::NewStream()
{
    setCheckList({0x000001F9, 0x000001FE, 0x000001F0, 0x000001F1, 0x000001FA, 0x000001FC, 0x000001FD, 0x000001FB});
}

bool NewStream::CheckSign(uint32_t sign)
{
    switch (sign) {
    case 0x000001FC:
    case 0x000001FE:
    case 0x000001FD:
    case 0x000001FA:
    case 0x000001F9:
        return true;
    default:
        return false;
    }
}

void NewStream::setFrameTime(H264_FRAME_INFO *frame) const
{
    // Whole seconds: with 60 P-frames since the I-frame at rate 25, the time is 2 seconds after
    // it.
    const int64_t t = m_iFrameTime + checkedDiv(m_pFrames, m_frameRate);
    frame->timeStamp = t;
    setFrameDateFromSeconds(frame, t);
}

bool NewStream::ParseOneFrame()
{
    const uint8_t code = uint8_t(sign());
    const uint8_t *h = readPos();
    const bool iFrame = code == 0xFC || code == 0xFE;
    const size_t headerLen = iFrame ? 12 : 4;
    // Lengths here leave out the four start code bytes. An incomplete header returns before
    // beginFrame, so no field has changed yet.
    if (bytesLeft() < headerLen)
        return false;

    H264_FRAME_INFO *f = beginFrame();
    f->formatV2 = 0;
    uint64_t length = 0;

    if (iFrame) {
        const uint32_t nibble = h[0] & 0x0F;
        // Sizes are in units of 8 with two high bits in h[0]: 0x12 there and 0x40 in h[2] give 320
        // units, a width of 2560.
        const uint32_t wUnits = ((h[0] >> 4) & 3) * 256 + h[2];
        const uint32_t hUnits = (h[0] >> 6) * 256 + h[3];
        length = le24(h + 8);
        f->frameType = STREVO_FRAME_VIDEO;
        f->subType = 0;
        f->encodeType = code == 0xFE ? 3 : (nibble == 3 ? 5 : 2);
        f->codecVariant = nibble;
        f->frameAttr = h[1] >> 5;
        f->frameRate = h[1] & 0x1F;
        f->width = 8 * wUnits;
        f->height = 8 * hUnits;
        setFrameDateTime(f, le32(h + 4));
        m_iFrameTime = f->timeStamp;
        // A zero rate becomes 25, as setFrameTime divides by it.
        m_frameRate = f->frameRate ? f->frameRate : 25;
        m_width = f->width;
        m_height = f->height;
        m_encodeType = int32_t(f->encodeType);
        m_pFrames = 0;
        m_sequence = h[11];
    } else if (code == 0xFD) {
        length = le24(h);
        const uint32_t seq = h[3];
        if (m_sequence == 0)
            m_sequence = seq;
        // A sequence byte that neither repeats nor follows the last one, 255 wrapping to 0, takes
        // one byte off the length.
        if (seq != m_sequence && seq != ((m_sequence + 1) & 0xFF) && length > 0)
            --length;
        m_sequence = seq;
        f->frameType = STREVO_FRAME_VIDEO;
        f->subType = 1;
        f->encodeType = uint32_t(m_encodeType);
        f->frameRate = m_frameRate;
        f->width = m_width;
        f->height = m_height;
        ++m_pFrames;
        setFrameTime(f);
    } else if (code == 0xFA) {
        length = le16(h + 2);
        f->frameType = STREVO_FRAME_AUDIO;
        f->encodeType = h[0];
        f->audioChannels = 1;
        AudioInfoOpr(f, h[1]);
        setFrameTime(f);
    } else {
        length = le16(h + 2);
        f->frameType = STREVO_FRAME_INFO;
        f->subType = h[0];
    }
    finishHeader(f, headerLen, length);
    return true;
}
