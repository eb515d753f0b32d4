#include "PsStreamFileOpr.h"

#include <algorithm>
#include <ctime>
#include <deque>
#include <vector>

#include "AccessUnitScanner.h"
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

// Where a packet's payload begins in the joined video, and where the packet can be read from.
struct Mark
{
    size_t offset;
    uint64_t seekOffset; // the pack header before the packet, or the packet
    int64_t pts;
};

} // namespace

int PsStreamFileOpr::CreateIndex(const char *path, uint64_t startOffset, IndexList &index, uint64_t *totalFrames,
                                 _DATETIME *beginDate, _DATETIME *endDate, int64_t *dataEnd)
{
    FileReader file;
    if (!file.open(path) || !running())
        return 1;
    *dataEnd = std::min<int64_t>(*dataEnd, file.size());
    const int64_t end = *dataEnd;
    AccessUnitScanner scanner;
    std::vector<uint8_t> joined;
    std::deque<Mark> marks;
    std::vector<size_t> starts;
    std::vector<uint8_t> payload;
    bool synced = false;
    size_t unitStart = 0;
    uint64_t frames = 0;
    int rate = 25;
    int64_t firstPts = -1;
    int64_t lastPts = -1;
    bool privateVideo = false;
    bool privateDecided = false;
    const int64_t timeBase = int64_t(std::time(nullptr));

    // A finished access unit: counted from the first key frame on, key frames indexed.
    const auto unitDone = [&](size_t begin, size_t finish) {
        if (finish <= begin)
            return;
        const bool key = AccessUnitScanner::isKey(joined.data() + begin, finish - begin, scanner.codec());
        if (index.empty() && !key)
            return;
        const Mark *mark = nullptr;
        for (auto it = marks.rbegin(); it != marks.rend(); ++it)
            if (it->offset <= begin) {
                mark = &*it;
                break;
            }
        if (mark && mark->pts >= 0) {
            if (firstPts < 0)
                firstPts = mark->pts;
            lastPts = std::max(lastPts, mark->pts);
        }
        if (key && mark) {
            int width = 0, height = 0, found = 0;
            if (decsps(joined.data() + begin, int(std::min<size_t>(finish - begin, 100)), &width, &height, &found) == 0
                && found >= 1 && found <= 100)
                rate = found;
            _INDEX_INFO info;
            info.fileOffset = mark->seekOffset;
            info.frameNumber = frames;
            info.rate = uint64_t(rate);
            const int64_t seconds = mark->pts >= 0 && firstPts >= 0 ? (mark->pts - firstPts) / kPtsPerSecond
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
            pos += (b[4] & 0xC0) == 0x40 ? 14 + (b[13] & 7) : 12;
            continue;
        }
        if (id == 0xB9)
            break;
        if (id < 0xBC || got < 6) {
            ++pos;
            continue;
        }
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
            if (codec && scanner.codec() == AccessUnitScanner::Unknown)
                scanner.setCodec(codec);
        } else if ((video || id == 0xBD) && PSStream::readPesHeader(b, got, &header, &length, &pts)) {
            payload.resize(size_t(std::min<uint64_t>(length, uint64_t(std::max<int64_t>(0, end - int64_t(pos + header))))));
            if (file.readInto(pos + header, payload.data(), payload.size()) != int64_t(payload.size()))
                break;
            if (id == 0xBD) {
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
            marks.push_back({joined.size(), packBefore ? lastPack : pos, pts});
            joined.insert(joined.end(), payload.begin(), payload.end());
            starts.clear();
            scanner.scan(joined.data(), joined.size(), starts);
            for (size_t at : starts) {
                if (synced)
                    unitDone(unitStart, at);
                synced = true;
                unitStart = at;
            }
            const size_t drop = synced ? unitStart : scanner.scanned();
            if (drop > 0) {
                joined.erase(joined.begin(), joined.begin() + long(drop));
                scanner.consumed(drop);
                unitStart -= std::min(unitStart, drop);
                while (marks.size() > 1 && marks[1].offset <= drop)
                    marks.pop_front();
                for (Mark &m : marks)
                    m.offset = m.offset > drop ? m.offset - drop : 0;
            }
        }
        packBefore = false;
        pos = packetEnd;
    }
    if (!running())
        return 1;
    // The end of the data ends the last picture, as the reader gives it out at the end.
    if (synced)
        unitDone(unitStart, joined.size());
    if (index.empty())
        return 1;
    const int64_t lastSeconds = lastPts >= 0 && firstPts >= 0 ? (lastPts - firstPts) / kPtsPerSecond + 1
                                                            : int64_t(frames) / rate;
    *beginDate = index.front().dateTime;
    *endDate = secondsToPacked(timeBase + lastSeconds);
    _INDEX_INFO final;
    final.fileOffset = uint64_t(*dataEnd);
    final.frameNumber = frames;
    final.dateTime = *endDate;
    index.push_back(final);
    *totalFrames = frames;
    return 0;
}
