/*
 * Builds a key frame index by walking start codes through the file and feeding video payloads to a
 * joiner. The joiner calls back for each finished access unit, and that callback counts frames,
 * tracks time stamps and adds index entries. Finishing the joiner at the end delivers the last
 * picture, so it must come before the closing entry is written. Dates are elapsed stream time
 * added to the clock at the moment of indexing.
 */
#include "PsStreamFileOpr.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "AccessUnitJoiner.h"
#include "ByteOrder.h"
#include "FileReader.h"
#include "PSStream.h"
#include "StreamAnalyse.h"

namespace {

constexpr size_t kHeaderBytes = 64;
constexpr int64_t kPtsPerSecond = 90000;

bool isVideoId(uint8_t id)
{
    return id >= 0xE0 && id <= 0xEF;
}

} // namespace

// Returns 0 with a filled index, or 1 when the file does not open, the run is stopped or no key
// frame is found. dataEnd may already be lowered to the file size on failure; the frame count and
// dates are written only on success.
int PsStreamFileOpr::CreateIndex(const char *path, uint64_t startOffset, IndexList &index, uint64_t *totalFrames,
                                 _DATETIME *beginDate, _DATETIME *endDate, int64_t *dataEnd)
{
    FileReader file;
    if (!file.open(path) || !running())
        return 1;
    *dataEnd = std::min<int64_t>(*dataEnd, file.size());
    const int64_t end = *dataEnd;
    AccessUnitJoiner joiner;
    AccessUnitScanner &scanner = joiner.scanner();
    std::vector<uint8_t> payload;
    uint64_t frames = 0;
    int rate = 25;
    int64_t firstPts = -1;
    int64_t lastPts = -1;
    bool privateVideo = false;
    bool privateDecided = false;
    const int64_t timeBase = int64_t(std::time(nullptr));

    // A finished access unit: counted from the first key frame on, key frames indexed.
    const AccessUnitJoiner::UnitFn unitDone = [&](const uint8_t *unit, size_t size, AccessUnitJoiner::Packet &packet,
                                                 FramePiece) {
        const bool key = AccessUnitScanner::isKey(unit, size, scanner.codec());
        // Units ahead of the first key frame are dropped uncounted, so frame 0 is a key frame.
        if (index.empty() && !key)
            return;
        if (packet.pts >= 0) {
            if (firstPts < 0)
                firstPts = packet.pts;
            // The maximum is kept because pictures stored in decoding order can have time stamps
            // that step backwards.
            lastPts = std::max(lastPts, packet.pts);
        }
        if (key) {
            int width = 0, height = 0, found = 0;
            // A rate outside 1 to 100 is ignored and the previous one stays, which also keeps the
            // divisions by rate from meeting zero.
            if (decsps(unit, int(std::min<size_t>(size, 100)), &width, &height, &found) == 0 && found >= 1 && found <= 100)
                rate = found;
            _INDEX_INFO info;
            info.fileOffset = packet.seekOffset;
            info.frameNumber = frames;
            info.rate = uint64_t(rate);
            // With a first stamp of 90000, a stamp of 270000 gives 2 seconds; without a stamp,
            // frame 50 at rate 25 also gives 2.
            const int64_t seconds = packet.pts >= 0 && firstPts >= 0 ? (packet.pts - firstPts) / kPtsPerSecond
                                                                    : int64_t(frames) / rate;
            info.dateTime = secondsToPacked(timeBase + seconds);
            index.push_back(info);
        }
        ++frames;
    };

    uint64_t pos = startOffset;
    uint64_t lastPack = startOffset;
    bool packBefore = false;
    while (running() && int64_t(pos) + 4 <= end) {
        size_t got = 0;
        const uint8_t *b = file.at(pos, kHeaderBytes, &got);
        if (!b || got < 4)
            break;
        // Not at a start code: move one byte on until the next one turns up.
        if (b[0] != 0 || b[1] != 0 || b[2] != 1) {
            ++pos;
            continue;
        }
        const uint8_t id = b[3];
        if (id == 0xBA) {
            if (got < 14)
                break;
            lastPack = pos;
            packBefore = true;
            // Top bits 01 mark an MPEG-2 pack header, 14 bytes plus the stuffing counted in the
            // low three bits of byte 13 (0xFB adds 3, making 17). Otherwise it is the 12-byte
            // MPEG-1 form.
            pos += (b[4] & 0xC0) == 0x40 ? 14 + (b[13] & 7) : 12;
            continue;
        }
        if (id == 0xB9)
            break;
        if (id < 0xBC || got < 6) {
            ++pos;
            continue;
        }
        // The length field counts the bytes after itself, hence 6 more for the start code and the
        // field.
        const uint64_t packetEnd = pos + 6 + be16(b + 4);
        bool video = isVideoId(id);
        size_t header = 0;
        uint64_t length = 0;
        int64_t pts = -1;
        if (id == 0xBC) {
            int codec = 0;
            bool otherSound = false;
            std::vector<uint8_t> map(size_t(packetEnd - pos));
            if (file.readInto(pos, map.data(), map.size()) == int64_t(map.size()))
                PSStream::readStreamMap(map.data(), map.size(), &codec, &otherSound);
            // The map's codec is used only while the scanner has none.
            if (codec && scanner.codec() == AccessUnitScanner::Unknown)
                scanner.setCodec(codec);
        } else if ((video || id == 0xBD) && PSStream::readPesHeader(b, got, &header, &length, &pts)) {
            // A packet running past the end of the data is cut to the bytes that are there.
            payload.resize(size_t(std::min<uint64_t>(length, uint64_t(std::max<int64_t>(0, end - int64_t(pos + header))))));
            if (file.readInto(pos + header, payload.data(), payload.size()) != int64_t(payload.size()))
                break;
            if (id == 0xBD) {
                // The first private packet with at least 4 payload bytes decides for the whole
                // file: it counts as video if it opens with a 3- or 4-byte start code.
                if (!privateDecided && payload.size() >= 4) {
                    privateDecided = true;
                    privateVideo = payload[0] == 0 && payload[1] == 0 && (payload[2] == 1 || (payload[2] == 0 && payload[3] == 1));
                }
                video = privateVideo;
            }
        } else {
            video = false;
        }
        if (video) {
            AccessUnitJoiner::Packet packet;
            // The first packet after a pack header is sought from that header; later packets of
            // the pack use their own position.
            packet.seekOffset = packBefore ? lastPack : pos;
            packet.pts = pts;
            joiner.add(payload.data(), payload.size(), packet, unitDone);
        }
        packBefore = false;
        pos = packetEnd;
    }
    if (!running())
        return 1;
    // The end of the data ends the last picture, as the reader gives it out at the end.
    joiner.finish(unitDone);
    if (index.empty())
        return 1;
    // The extra second covers the part lost by whole-second division: a span of 10.5 seconds gives
    // 11.
    const int64_t lastSeconds = lastPts >= 0 && firstPts >= 0 ? (lastPts - firstPts) / kPtsPerSecond + 1
                                                            : int64_t(frames) / rate;
    *beginDate = index.front().dateTime;
    *endDate = secondsToPacked(timeBase + lastSeconds);
    // The closing entry is no key frame: it holds the end offset and the total, so a successful
    // index has at least two entries.
    _INDEX_INFO final;
    final.fileOffset = uint64_t(*dataEnd);
    final.frameNumber = frames;
    final.dateTime = *endDate;
    index.push_back(final);
    *totalFrames = frames;
    return 0;
}
