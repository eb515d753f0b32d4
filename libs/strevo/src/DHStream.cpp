/*
 * Reads the headers of a format with four start codes. The constructor registers the codes, and
 * ParseOneFrame picks the layout by the last byte of the one found, fills a frame record and
 * passes header and payload lengths to finishHeader.
 */
#include "DHStream.h"

#include "ByteOrder.h"
#include "PackedDateTime.h"

DHStream::DHStream()
{
    setCheckList({0x000001F0, 0x000001FC, 0x000001FD, 0x000001FE});
}

bool DHStream::CheckSign(uint32_t sign)
{
    return sign == 0x000001FD || sign == 0x000001FE || sign == 0x000001FC || sign == 0x000001F0;
}

bool DHStream::ParseOneFrame()
{
    const uint8_t code = uint8_t(sign());
    const uint8_t *h = readPos();
    const bool iFrame = code == 0xFD || code == 0xFE;
    const size_t headerLen = iFrame ? 12 : 4;
    // Checked before beginFrame, so an incomplete header leaves no half-filled record.
    if (bytesLeft() < headerLen)
        return false;

    H264_FRAME_INFO *f = beginFrame();
    uint64_t length = 0;
    if (iFrame) {
        length = le24(h + 8);
        f->frameType = STREVO_FRAME_VIDEO;
        f->subType = 0;
        f->encodeType = code == 0xFD ? 2 : 3;
        f->codecVariant = h[0];
        // One byte packs two fields: 0x59 gives attribute 2 from the top three bits and rate 25
        // from the low five.
        f->frameAttr = h[1] >> 5;
        f->frameRate = h[1] & 0x1F;
        f->width = 8u * h[2];
        f->height = 8u * h[3];
        setFrameDateTime(f, le32(h + 4));
        m_sequence = h[11];
    } else if (code == 0xFC) {
        length = le24(h);
        f->frameType = STREVO_FRAME_VIDEO;
        f->subType = 1;
        f->encodeType = 2;
        m_sequence = h[3];
    } else {
        length = le16(h + 2);
        f->frameType = STREVO_FRAME_AUDIO;
        f->encodeType = h[0];
        f->audioChannels = 1;
        AudioInfoOpr(f, h[1]);
        // For this pair the fixed values replace the single channel set above and whatever
        // AudioInfoOpr stored.
        if (h[0] == 7 && h[1] == 4) {
            f->audioChannels = 2;
            f->bitsPerSample = 16;
            f->sampleRate = 16000;
        }
    }
    finishHeader(f, headerLen, length);
    return true;
}
