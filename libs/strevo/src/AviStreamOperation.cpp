/*
 * Builds a key frame list from an AVI file's own index and finds where a given frame ends.
 * CreateIndex scans the header for the frame rate and the movi list, jumps over that list to the
 * index behind it and turns each flagged video entry into a position, frame number and time.
 * GetFrameEndPos instead walks the chunks themselves, starting at a key frame. Both leave sound
 * chunks out of the frame count.
 */
#include "AviStreamOperation.h"

#include <algorithm>

#include <ctime>

#include "ByteOrder.h"
#include "FileReader.h"

namespace {
constexpr uint32_t kVids = fourCC('v', 'i', 'd', 's');
constexpr uint32_t kMovi = fourCC('m', 'o', 'v', 'i');
constexpr uint32_t kVideoDc = fourCC('0', '0', 'd', 'c');
constexpr uint32_t kVideoDb = fourCC('0', '0', 'd', 'b');
constexpr uint32_t kAudio = fourCC('0', '1', 'w', 'b');
// An index larger than this is no index of a file this library can play.
constexpr uint64_t kMaxIndexBytes = 64ull * 1024 * 1024;
} // namespace

int AviStreamOperation::CreateIndex(const char *path, uint64_t startOffset, IndexList &index, uint64_t *totalFrames,
                                    _DATETIME *beginDate, _DATETIME *endDate, int64_t *dataEnd)
{
    FileReader file;
    if (!file.open(path) || !running())
        return 1;
    const int64_t size = file.size();
    if (size < 0 || uint64_t(size) < startOffset)
        return 1;

    std::vector<uint8_t> head(kHeaderScan);
    const int64_t got = file.readInto(startOffset, head.data(), head.size());
    if (got <= 0)
        return 1;
    uint32_t reg = 0xFFFFFFFFu;
    uint64_t rate = 0;
    uint64_t indexPos = 0;
    for (size_t i = 0; i < size_t(got); ++i) {
        // The last four bytes sit in reg, so a tag matches when i is at its final byte.
        reg = (reg << 8) | head[i];
        if (reg == kVids && i + 24 < size_t(got)) {
            // Scale and rate lie 20 and 24 bytes behind the start of the vids tag; 25000 over 1000
            // gives 25.
            const uint32_t scale = le32(&head[i + 1 + 16]);
            const uint32_t r = le32(&head[i + 1 + 20]);
            rate = scale ? r / scale : 0;
            i += 24;
            reg = 0xFFFFFFFFu;
        } else if (reg == kMovi && i >= 7) {
            m_headerLength = int(startOffset + i + 1);
            // The list size counts from the movi tag, four bytes before m_headerLength, so this
            // sum lands behind the idx1 tag, on its size field.
            indexPos = uint64_t(m_headerLength) + le32(&head[i - 7]);
            break;
        }
    }
    *dataEnd = std::min<int64_t>(int64_t(indexPos), size);
    if (indexPos == 0 || indexPos + 4 > uint64_t(size))
        return 1;
    uint8_t sizeField[4];
    if (file.readInto(indexPos, sizeField, 4) != 4)
        return 1;
    const uint64_t indexBytes = le32(sizeField);
    if (indexBytes > kMaxIndexBytes || indexPos + 4 + indexBytes > uint64_t(size))
        return 1;
    std::vector<uint8_t> entries(static_cast<size_t>(indexBytes));
    if (file.readInto(indexPos + 4, entries.data(), entries.size()) != int64_t(entries.size()))
        return 1;

    uint64_t videoCount = 0;
    int64_t timeBase = 0;
    bool haveBase = false;
    for (size_t e = 0; e + 16 <= entries.size(); e += 16) {
        if (!running())
            return 1;
        const uint8_t *entry = &entries[e];
        const uint32_t id = be32(entry);
        if (id != kVideoDc && id != kVideoDb)
            continue;
        if (le32(entry + 4) != 0 && rate > 0) {
            _INDEX_INFO info;
            // Offsets of 00dc entries count from the movi tag, so an offset of 4 gives
            // m_headerLength; those of 00db entries are taken as file positions.
            info.fileOffset = le32(entry + 8) + (id == kVideoDc ? uint64_t(m_headerLength - 4) : 0);
            info.frameSize = le32(entry + 12);
            info.frameNumber = videoCount;
            if (!haveBase) {
                uint8_t chunk[32] = {};
                // AviWriter puts 00 00 00 FD and a packed time in front of an I-frame; without
                // that mark the current clock becomes the base.
                const bool own = file.readInto(info.fileOffset, chunk, sizeof chunk) >= 16 && be32(chunk + 8) == 0xFD;
                timeBase = own ? packedToSeconds(le32(chunk + 12)) : int64_t(std::time(nullptr));
                haveBase = true;
            }
            info.dateTime = secondsToPacked(timeBase + int64_t(videoCount / rate));
            index.push_back(info);
        }
        // Unflagged frames count too, as frame numbers and times depend on them: at rate 25, frame
        // 50 lies two seconds after the base.
        ++videoCount;
    }
    if (index.empty() || rate == 0)
        return 1;
    *totalFrames = videoCount;
    *beginDate = index.front().dateTime;
    *endDate = index.back().dateTime;
    return 0;
}

int64_t AviStreamOperation::GetFrameEndPos(int fd, uint64_t keyFrameNumber, uint64_t keyFrameOffset, uint64_t wanted)
{
    FileReader file(fd);
    const int64_t size = file.size();
    uint64_t counter = keyFrameNumber;
    int64_t pos = int64_t(keyFrameOffset);
    while (pos + 8 <= size) {
        size_t got = 0;
        const uint8_t *b = file.at(uint64_t(pos), 8, &got);
        if (!b || got < 8)
            return -1;
        const uint32_t id = be32(b);
        if (id == kVideoDc || id == kVideoDb) {
            const int64_t end = pos + 8 + int64_t(le32(b + 4));
            if (counter == wanted)
                return end;
            ++counter;
            pos = end;
        } else if (id == kAudio) {
            pos += 8 + int64_t(le32(b + 4));
        } else {
            // Stepping one byte also passes the pad byte behind an odd chunk, which the size field
            // leaves out.
            ++pos;
        }
    }
    return -1;
}
