/*
 * Walks recorded private-format frames by the lengths in their headers, moving one byte at a time
 * where no usable header is found. CreateIndex covers the whole range, GetFileInfo estimates dates
 * and frame count from an early and a late key frame, and GetFrameEndPos counts on from a key
 * frame to the wanted one. Header offsets here include the four start code bytes, so they are 4
 * larger than in NewStream.
 */
#include "NewStreamFileOpr.h"

#include "ByteOrder.h"
#include "FileReader.h"

#include <algorithm>

namespace {
constexpr int64_t kHeader = 16;
constexpr uint64_t kMaxPFrame = 819196;
constexpr uint64_t kMaxIFrame = 1048576;
// The 20 bytes beyond the step overlap the next window, so a 16-byte header starting at any of the
// 4096 positions lies whole in one window.
constexpr size_t kWindow = 4116;
constexpr size_t kWindowStep = 4096;
constexpr int64_t kForwardLimit = 4 * 1024 * 1024 - 1;
constexpr int64_t kBackwardLimit = 2 * 1024 * 1024 - 1;

bool isStartCode(const uint8_t *b)
{
    return b[0] == 0 && b[1] == 0 && b[2] == 1;
}

// Lengths are the 24-bit fields of the frame headers; the byte after them is a sequence byte.
uint64_t pFrameLength(const uint8_t *b)
{
    return le24(b + 4);
}
uint64_t iFrameLength(const uint8_t *b)
{
    return le24(b + 12);
}
uint32_t frameRate(const uint8_t *b)
{
    return b[5] & 0x1F;
}

// The first key frame (FC or FB) among the first `span` positions of a window.
const uint8_t *findKeyFrame(const uint8_t *w, size_t got, size_t span)
{
    for (size_t i = 0; i < span && i + kHeader <= got; ++i)
        if (isStartCode(w + i) && (w[i + 3] == 0xFC || w[i + 3] == 0xFB))
            return w + i;
    return nullptr;
}
} // namespace

int NewStreamFileOpr::CreateIndex(const char *path, uint64_t startOffset, IndexList &index, uint64_t *totalFrames,
                                  _DATETIME *beginDate, _DATETIME *endDate, int64_t *dataEnd)
{
    FileReader file;
    if (!file.open(path) || !running())
        return 1;
    uint64_t counter = 0;
    int64_t pos = int64_t(startOffset);
    while (true) {
        // Checked at each header so that EndCreateIndex takes effect in mid-scan.
        if (!running())
            return 1;
        if (*dataEnd - pos < kHeader) {
            // A frame cut short by the end of the file moved the position past it.
            *dataEnd = std::min(*dataEnd, pos);
            break;
        }
        size_t got = 0;
        const uint8_t *b = file.at(uint64_t(pos), kHeader, &got);
        if (!b || got < size_t(kHeader))
            return 1;
        if (!isStartCode(b)) {
            // With under 1024 bytes left, unrecognised bytes count as the tail and the data ends
            // here; earlier ones are stepped over to find the next frame.
            if (*dataEnd - pos < 1024) {
                *dataEnd = pos;
                break;
            }
            ++pos;
            continue;
        }
        switch (b[3]) {
        case 0xFA:
            pos += int64_t(le16(b + 6)) + 8;
            break;
        case 0xFD: {
            const uint64_t length = pFrameLength(b);
            // Too large a length is taken as a false start code: 819192 is the largest accepted,
            // and above it the search goes on from the next byte.
            if (length + 3 >= kMaxPFrame) {
                ++pos;
                break;
            }
            const int64_t next = pos + int64_t(length) + 8;
            // P-frames ahead of the first indexed key frame, or cut by the data end, are not
            // counted.
            if (next <= *dataEnd && !index.empty())
                ++counter;
            pos = next;
            break;
        }
        case 0xFC: {
            _INDEX_INFO info;
            info.fileOffset = uint64_t(pos);
            info.frameSize = iFrameLength(b) + 16;
            info.frameNumber = counter;
            info.rate = frameRate(b);
            info.dateTime = le32(b + 8);
            if (info.frameSize >= 5 && info.frameSize <= kMaxIFrame) {
                const int64_t next = pos + int64_t(info.frameSize);
                if (next <= *dataEnd)
                    index.push_back(info);
                pos = next;
            } else {
                ++pos;
            }
            ++counter;
            break;
        }
        default:
            ++pos;
            break;
        }
    }
    if (index.empty())
        return 1;
    // A reference into the list: the push_back below may move the entries, so it must not be used
    // after that.
    const _INDEX_INFO &last = index.back();
    if (last.rate == 0)
        return 1;
    // With the last key frame at number 100, a count of 150 and rate 25, the end is 2 seconds
    // after that key frame.
    const int64_t endSeconds = packedToSeconds(last.dateTime) + int64_t((counter - last.frameNumber) / last.rate);
    *endDate = secondsToPacked(endSeconds);
    *beginDate = index.front().dateTime;
    // The closing entry has no size or rate: it marks where the data ends and the total count.
    _INDEX_INFO final;
    final.fileOffset = uint64_t(*dataEnd);
    final.frameNumber = counter;
    final.dateTime = *endDate;
    index.push_back(final);
    *totalFrames = counter;
    return 0;
}

void NewStreamFileOpr::GetFileInfo(int fd, uint64_t *totalFrames, _DATETIME *beginDate, _DATETIME *endDate)
{
    FileReader file(fd);
    const int64_t size = file.size();
    if (size < int64_t(kWindow))
        return;
    std::vector<uint8_t> w(kWindow);
    const uint8_t *first = nullptr;
    // Copied out because the backward search refills the same window.
    uint8_t firstHeader[kHeader];
    for (int64_t off = 0; off <= kForwardLimit && off <= size - int64_t(kWindow); off += kWindowStep) {
        const int64_t got = file.readInto(uint64_t(off), w.data(), kWindow);
        if (got <= 0)
            break;
        if (const uint8_t *k = findKeyFrame(w.data(), size_t(got), kWindowStep)) {
            std::copy(k, k + kHeader, firstHeader);
            first = firstHeader;
            break;
        }
    }
    if (!first)
        return;
    *beginDate = le32(first + 8);
    // Walks back through about the last 2 MiB; when no key frame turns up, the begin date is
    // zeroed and the end date and count stay untouched.
    for (int64_t off = size - int64_t(kWindow) - 1; off > int64_t(kWindow) - 1 && off >= size - kBackwardLimit;
         off -= int64_t(kWindowStep)) {
        const int64_t got = file.readInto(uint64_t(off), w.data(), kWindow);
        if (got <= 0)
            break;
        if (const uint8_t *k = findKeyFrame(w.data(), size_t(got), kWindow)) {
            DateParts end = unpackDateTime(le32(k + 8));
            end.second = end.second < 60 ? end.second + 1 : 60;
            *endDate = packDateTime(end);
            // If the late key frame is 60 seconds after the first, the added second makes 61, and
            // rate 25 gives 1525 frames.
            const int64_t seconds = GetTimeInterVal(*endDate, *beginDate);
            *totalFrames = uint64_t(seconds > 0 ? seconds : 0) * frameRate(k);
            return;
        }
    }
    *beginDate = 0;
}

int64_t NewStreamFileOpr::GetFrameEndPos(int fd, uint64_t keyFrameNumber, uint64_t keyFrameOffset, uint64_t wanted)
{
    FileReader file(fd);
    const int64_t size = file.size();
    uint64_t counter = keyFrameNumber;
    int64_t pos = int64_t(keyFrameOffset);
    while (pos < size) {
        size_t got = 0;
        const uint8_t *b = file.at(uint64_t(pos), kHeader, &got);
        if (!b || got < size_t(kHeader))
            return -1;
        if (!isStartCode(b)) {
            ++pos;
            continue;
        }
        if (b[3] == 0xFA) {
            pos += int64_t(le16(b + 6)) + 8;
        } else if (b[3] == 0xFD) {
            const int64_t end = pos + int64_t(pFrameLength(b)) + 8;
            // Starting at key frame 50 with 52 wanted: the key frame moves the counter to 51, the
            // first P-frame to 52, and the second P-frame's end is returned.
            if (counter == wanted)
                return end;
            pos = end;
            ++counter;
        } else if (b[3] == 0xFC) {
            const int64_t end = pos + int64_t(iFrameLength(b)) + 16;
            if (counter == wanted)
                return end;
            pos = end;
            ++counter;
            // An F1 block right behind a key frame is jumped by its own length, so its contents
            // are not searched for start codes.
            size_t more = 0;
            const uint8_t *n = file.at(uint64_t(pos), kHeader, &more);
            if (n && more >= size_t(kHeader) && isStartCode(n) && n[3] == 0xF1)
                pos += int64_t(le32(n + 12)) + 16;
        } else {
            ++pos;
        }
    }
    return -1;
}
