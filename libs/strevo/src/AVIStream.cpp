/*
 * Turns AVI chunks into frame records. CheckSign accepts a chunk id, ParseOneFrame opens a record
 * from the bytes behind it, and CheckIfFrameValid completes the record from its payload. The codec
 * seen in one video chunk stays in m_encodeType for later chunks that do not show theirs. Once the
 * index is reached, m_atIndex makes CheckSign refuse every id.
 */
#include "AVIStream.h"

#include <algorithm>

#include "ByteOrder.h"
#include "PackedDateTime.h"

namespace {
constexpr uint32_t kVideoDb = fourCC('0', '0', 'd', 'b');
constexpr uint32_t kVideoDc = fourCC('0', '0', 'd', 'c');
constexpr uint32_t kAudio = fourCC('0', '1', 'w', 'b');
constexpr uint32_t kIndex = fourCC('i', 'd', 'x', '1');
constexpr size_t kKindSearch = 200;
} // namespace

AVIStream::AVIStream(const AviHeaderInfo &info)
    : m_width(info.width)
    , m_height(info.height)
    , m_frameRate(info.frameRate)
    , m_bitsPerSample(info.bitsPerSample)
    , m_sampleRate(info.sampleRate)
{
    // "idx1" follows the last chunk: that chunk is complete, not broken.
    setCheckList({kVideoDb, kAudio, kVideoDc, kIndex});
}

bool AVIStream::CheckSign(uint32_t sign)
{
    if (m_atIndex)
        return false;
    // The index id is accepted too, so that ParseOneFrame gets to see it and can set m_atIndex.
    return sign == kVideoDb || sign == kVideoDc || sign == kAudio || sign == kIndex;
}

bool AVIStream::ParseOneFrame()
{
    if (sign() == kIndex) {
        // The index's entries name chunks too: nothing after "idx1" is read as media.
        m_atIndex = true;
        H264_FRAME_INFO *f = beginFrame();
        f->frameType = STREVO_FRAME_INFO;
        f->subType = 0;
        // The id is already consumed, so it lies 4 bytes before the read position.
        f->frameStart = const_cast<uint8_t *>(readPos() - 4);
        f->payload = const_cast<uint8_t *>(readPos());
        // Length 0 marks the record as dropped; the conversion loop in AVIConver skips such
        // records.
        f->frameLength = 0;
        f->payloadLength = 0;
        setMissing(0);
        return true;
    }
    const bool video = sign() != kAudio;
    const uint8_t *p = readPos();
    // Video needs the 4 size bytes plus 8 for the marker and packed date read below. The test
    // precedes beginFrame, so too few bytes leave no half-filled record.
    if (bytesLeft() < (video ? 12u : 4u))
        return false;
    H264_FRAME_INFO *f = beginFrame();
    uint64_t size = 0;
    if (video) {
        size = le24(p);
        f->frameType = STREVO_FRAME_VIDEO;
        f->frameRate = m_frameRate;
        f->width = m_width;
        f->height = m_height;
        f->encodeType = uint32_t(m_encodeType);
        // The size test keeps the marker and date within this chunk; in a shorter one these bytes
        // would belong to what follows.
        if (size >= 8 && be32(p + 4) == 0x000000FD)
            setFrameDateTime(f, le32(p + 8));
    } else {
        size = le16(p);
        f->frameType = STREVO_FRAME_AUDIO;
        f->encodeType = 15;
        f->bitsPerSample = m_bitsPerSample;
        f->sampleRate = m_sampleRate;
        f->audioChannels = 1;
    }
    finishHeader(f, 4, size);
    return true;
}

// Walks the info records at the front of a video payload: 4 bytes of start code, the kind at
// offset 4, a 16-bit length at 6, data from 8. With length 20 the next record is looked for 28
// bytes on. The records point into the video payload, which itself keeps these bytes.
void AVIStream::takeInfoFrames(H264_FRAME_INFO *video)
{
    const uint8_t *data = video->payload;
    const uint64_t size = video->payloadLength;
    uint64_t d = 0;
    while (d + 8 <= size && be32(data + d) == 0x000001F9) {
        const uint64_t length = le16(data + d + 6);
        // A record that claims more than the payload holds ends the walk.
        if (d + 8 + length > size)
            break;
        H264_FRAME_INFO *info = freeRecord();
        info->frameType = STREVO_FRAME_INFO;
        info->subType = data[d + 4];
        info->frameStart = const_cast<uint8_t *>(data + d);
        info->payload = const_cast<uint8_t *>(data + d + 8);
        info->payloadLength = length;
        info->frameLength = length + 8;
        queueFrame(info);
        d += length + 8;
    }
}

void AVIStream::classifyVideo(H264_FRAME_INFO *video)
{
    const uint8_t *data = video->payload;
    const size_t n = size_t(std::min<uint64_t>(video->payloadLength, kKindSearch));
    bool key = false;
    // A payload under 4 bytes is never searched and counts as a P-frame.
    for (size_t i = 0; i + 3 < n; ++i) {
        if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1)
            continue;
        // 0x40 begins an H.265 video parameter set. Below, type 7 is an H.264 sequence parameter
        // set, for example 0x67 & 0x1F = 7. Either one marks a key frame.
        if (data[i + 3] == 0x40) {
            m_encodeType = 5;
            key = true;
        } else if ((data[i + 3] & 0x1F) == 7) {
            key = true;
        }
    }
    // Replaces the value set in ParseOneFrame, which was taken before this payload could be
    // searched.
    video->encodeType = uint32_t(m_encodeType);
    video->subType = key ? 0 : 1;
}

bool AVIStream::CheckIfFrameValid()
{
    H264_FRAME_INFO *f = currentFrame();
    // Files of other writers pad odd chunks to an even size with a zero byte.
    if (f && (f->payloadLength & 1) && bytesLeft() > 0 && byteAt(0) == 0) {
        // Done before the base class checks, so that the read position stands on the next chunk
        // id. A payload of 101 bytes keeps its length; only frameLength grows by one.
        consume(1);
        f->frameLength += 1;
    }
    const bool valid = StreamParser::CheckIfFrameValid();
    if (f && f->frameType == STREVO_FRAME_VIDEO) {
        takeInfoFrames(f);
        classifyVideo(f);
    }
    return valid;
}
