/*
 * Reads files made of frames with a 24-byte header: kind at byte 4, sequence at 8, frame length at
 * 12, packed date at 16 and a checksum in byte 23. Indexing walks the file frame by frame,
 * stepping by the stored length and searching byte by byte where no valid header stands. The file
 * information comes from sampling both ends instead, and a frame's end is found by walking on from
 * its key frame.
 */
#include "StdStreamFileOpr.h"

#include <algorithm>

#include "ByteOrder.h"
#include "FileReader.h"

namespace {
constexpr size_t kHeader = 24;
constexpr size_t kWindow = 4116;
// Windows overlap by 30 bytes, more than a header, so one that straddles a step is still seen
// whole.
constexpr size_t kWindowStep = 4086;
constexpr int64_t kForwardLimit = 4 * 1024 * 1024 - 1;
constexpr int64_t kBackwardLimit = 2 * 1024 * 1024;

bool isMagic(const uint8_t *b)
{
    return b[0] == 'D' && b[1] == 'H' && b[2] == 'A' && b[3] == 'V';
}

// The length includes the header, since callers add it to the frame's position. The checksum is
// the low byte of the sum of the first 23 bytes: a sum of 0x1234 needs 0x34.
bool validHeader(const uint8_t *b, uint32_t maxLength)
{
    if (!isMagic(b))
        return false;
    const uint32_t length = le32(b + 12);
    if (length < 5 || length > maxLength)
        return false;
    uint32_t sum = 0;
    for (size_t i = 0; i < 23; ++i)
        sum += b[i];
    return uint8_t(sum) == b[23];
}

bool isVideoKind(uint8_t kind)
{
    return kind == 0xFD || kind == 0xFC || kind == 0xFE;
}
} // namespace

// The frame total and dates are left untouched here. Returns 1 when nothing was indexed, a read
// fell short or the run was stopped.
int StdStreamFileOpr::CreateIndex(const char *path, uint64_t startOffset, IndexList &index, uint64_t *,
                                  _DATETIME *, _DATETIME *, int64_t *dataEnd)
{
    FileReader file;
    if (!file.open(path) || !running())
        return 1;
    bool haveFirst = false;
    uint32_t firstSequence = 0;
    int64_t pos = int64_t(startOffset);
    while (running()) {
        // No whole header fits in 23 bytes. The data end drops to this position, but is not raised
        // when the last frame's length points beyond it.
        if (*dataEnd - pos <= 23) {
            *dataEnd = std::min(*dataEnd, pos);
            break;
        }
        size_t got = 0;
        const uint8_t *b = file.at(uint64_t(pos), kHeader, &got);
        if (!b || got < kHeader)
            return 1;
        if (!isMagic(b)) {
            // Fewer than 1024 bytes that do not start with a frame are taken as a tail and cut off
            // the data.
            if (*dataEnd - pos < 1024) {
                *dataEnd = pos;
                break;
            }
            ++pos;
            continue;
        }
        if (!validHeader(b, 819200)) {
            ++pos;
            continue;
        }
        if (b[4] == 0xFD) {
            const uint32_t sequence = le32(b + 8);
            if (!haveFirst) {
                firstSequence = sequence;
                haveFirst = true;
            }
            _INDEX_INFO info;
            info.fileOffset = uint64_t(pos);
            // Unsigned subtraction survives a wrapping sequence: first 0xFFFFFFFE and now 3 gives
            // 5.
            info.frameNumber = uint32_t(sequence - firstSequence);
            info.dateTime = le32(b + 16);
            index.push_back(info);
        }
        pos += int64_t(le32(b + 12));
    }
    if (!running())
        return 1;
    return index.empty() ? 1 : 0;
}

// Files smaller than one window leave all outputs as they were. Matches here rest on the magic and
// kind alone, without the checksum.
void StdStreamFileOpr::GetFileInfo(int fd, uint64_t *totalFrames, _DATETIME *beginDate, _DATETIME *endDate)
{
    FileReader file(fd);
    const int64_t size = file.size();
    if (size < int64_t(kWindow))
        return;
    std::vector<uint8_t> w(kWindow);
    bool found = false;
    uint32_t firstSequence = 0;
    for (int64_t off = 0; !found && off <= kForwardLimit && off <= size - int64_t(kWindow); off += kWindowStep) {
        const int64_t got = file.readInto(uint64_t(off), w.data(), kWindow);
        if (got < int64_t(kHeader))
            break;
        for (size_t i = 0; i < kWindowStep && i + kHeader <= size_t(got); ++i) {
            if (isMagic(&w[i]) && w[i + 4] == 0xFD) {
                *beginDate = le32(&w[i + 16]);
                firstSequence = le32(&w[i + 8]);
                found = true;
                break;
            }
        }
    }
    if (!found) {
        *totalFrames = 0;
        return;
    }
    // Steps back from the end, within the last 2 MB, until a window holds a video frame.
    for (int64_t off = size - int64_t(kWindow) - 1; off >= int64_t(kWindow) && off > size - kBackwardLimit;
         off -= int64_t(kWindowStep)) {
        const int64_t got = file.readInto(uint64_t(off), w.data(), kWindow);
        if (got < int64_t(kHeader))
            break;
        const uint8_t *last = nullptr;
        // The scan runs upwards without stopping, so the last match in the window wins.
        for (size_t i = 0; i + kHeader <= size_t(got); ++i)
            if (isMagic(&w[i]) && isVideoKind(w[i + 4]))
                last = &w[i];
        if (last) {
            *endDate = le32(last + 16);
            *totalFrames = uint32_t(le32(last + 8) - firstSequence);
            return;
        }
    }
    *beginDate = 0;
}

// Returns the offset just past the wanted frame, 0 when the file ends first, or -1 when a header
// cannot be read. From key frame 100, wanted 102 gives the end of the third counted frame.
int64_t StdStreamFileOpr::GetFrameEndPos(int fd, uint64_t keyFrameNumber, uint64_t keyFrameOffset, uint64_t wanted)
{
    FileReader file(fd);
    const int64_t size = file.size();
    uint64_t counter = keyFrameNumber;
    int64_t pos = int64_t(keyFrameOffset);
    while (true) {
        if (pos >= size)
            return 0;
        size_t got = 0;
        const uint8_t *b = file.at(uint64_t(pos), kHeader, &got);
        if (!b || got < kHeader)
            return -1;
        if (!validHeader(b, 512000)) {
            ++pos;
            continue;
        }
        // Stepping over the frame before the count is compared makes pos its end.
        pos += int64_t(le32(b + 12));
        if (b[4] == 0xFC || b[4] == 0xFD) {
            if (counter == wanted)
                return pos;
            ++counter;
        }
    }
}
