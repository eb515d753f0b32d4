// Parse throughput of a large private-format recording through the parser interface, beside the
// memory bandwidth of copying the same bytes. The recording is built from an H.264 stream that
// ffmpeg makes at start; the whole file is parsed from memory in 64 KiB blocks.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "StrevoParser.h"
#include "platform/frames/AccessUnits.h"
#include "platform/frames/FrameWriter.h"

using namespace tarvik::frames;
using Clock = std::chrono::steady_clock;

namespace {
// A path that cannot be opened gives an empty vector rather than an error, and a read that stops
// early gives the bytes read so far.
std::vector<uint8_t> readAll(const std::string &path)
{
    std::vector<uint8_t> bytes;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
}

double seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}
} // namespace

int main(int argc, char **argv)
{
    const size_t targetMb = argc > 1 ? size_t(std::atoi(argv[1])) : 256;
    // mkdtemp writes the chosen name over the XXXXXX, so the template has to be a writable array.
    char dirTemplate[] = "/tmp/strevo-parse-XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = dirTemplate;
    const std::string es = dir + "/x.h264";
    // Ten seconds at 25 frames a second make 250 pictures, and -g 25 allows at most 25 pictures
    // from one key frame to the next.
    const std::string cmd = "ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc2=size=1280x720:rate=25 -t 10 "
                            "-c:v libx264 -preset ultrafast -g 25 -bsf:v h264_mp4toannexb -f h264 '" + es + "'";
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "ffmpeg failed\n");
        return 1;
    }
    const std::vector<uint8_t> stream = readAll(es);
    const auto units = splitAccessUnits(stream.data(), stream.size(), VideoCodec::H264);
    // The stream is in memory by now. The file goes first because rmdir removes only an empty
    // directory.
    std::remove(es.c_str());
    rmdir(dir.c_str());
    // With no units the filling loop below would never grow the file and never end.
    if (units.empty()) {
        std::fprintf(stderr, "no access units\n");
        return 1;
    }

    // The recording: the stream looped with fresh times, one A-law frame after each picture.
    FrameWriter writer(FrameFormat::Private);
    std::vector<uint8_t> file;
    // The size is tested only between whole passes over the units, so the file can end past the
    // target; the extra 4 MiB leaves room for that last pass without a reallocation.
    file.reserve(targetMb * 1024 * 1024 + (4u << 20));
    const std::vector<uint8_t> alaw(320, 0xD5);
    int64_t t = 1773483630000LL;
    size_t frames = 0;
    while (file.size() < targetMb * 1024 * 1024) {
        for (const AccessUnit &u : units) {
            VideoFrame v;
            // The frame points into stream, which therefore has to stay unchanged while the
            // recording is filled.
            v.data = stream.data() + u.offset;
            v.size = u.size;
            v.key = u.key;
            v.width = 1280;
            v.height = 720;
            v.timeMs = t;
            writer.appendVideo(v, file);
            AudioFrame a;
            a.data = alaw.data();
            a.size = alaw.size();
            a.timeMs = t;
            writer.appendAudio(a, file);
            // 40 ms is one picture at 25 frames a second. The time runs on across passes, so it
            // does not jump back when the stream starts over.
            t += 40;
            frames += 2;
        }
    }

    const size_t block = STREVO_PARSER_MAX_BLOCK;
    void *parser = H264_PARSER_Create(0);
    size_t parsed = 0;
    uint64_t payload = 0;
    const auto p0 = Clock::now();
    for (size_t at = 0; at < file.size(); at += block) {
        const size_t n = std::min(block, file.size() - at);
        if (H264_PARSER_InputData(parser, file.data() + at, int(n)) != 0) {
            std::fprintf(stderr, "parser refused block at %zu\n", at);
            return 1;
        }
        // Each block is drained until null before the next goes in, so the timed part covers both
        // feeding the parser and fetching its frames.
        while (H264_FRAME_INFO *f = H264_PARSER_GetNextFrame(parser)) {
            ++parsed;
            payload += f->payloadLength;
        }
    }
    const auto p1 = Clock::now();
    H264_PARSER_Destroy(parser);

    // The destination is touched first, so the copy pays no page faults.
    std::vector<uint8_t> copy(file.size(), 1);
    const auto c0 = Clock::now();
    for (size_t at = 0; at < file.size(); at += block)
        std::memcpy(copy.data() + at, file.data() + at, std::min(block, file.size() - at));
    const auto c1 = Clock::now();

    const double mb = double(file.size()) / (1024.0 * 1024.0);
    const double parseRate = mb / seconds(p0, p1);
    const double copyRate = mb / seconds(c0, c1);
    std::printf("file size: %.1f MiB (%zu bytes), %zu frames written, %zu parsed, %.1f MiB payload\n", mb, file.size(),
                frames, parsed, double(payload) / (1024.0 * 1024.0));
    std::printf("parse: %.0f MB/s\n", parseRate);
    // Printing a byte of the copy makes its result used, so the memcpy loop cannot be optimised
    // away.
    std::printf("memcpy: %.0f MB/s (copy checksum %u)\n", copyRate, unsigned(copy[copy.size() / 2]));
    std::printf("parse / memcpy: %.2f\n", parseRate / copyRate);
    // One written frame may be missing from the parsed count: with 500 written, 499 passes and 498
    // fails.
    return parsed >= frames - 1 ? 0 : 1;
}
