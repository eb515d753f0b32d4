// Writes the seed inputs of the parser fuzz target: short recordings of every device format, a
// program stream pack and an AVI header, each behind the byte that picks reader and block size.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/frames/FrameWriter.h"

using namespace tarvik::frames;
using Bytes = std::vector<uint8_t>;

namespace {
// The mode goes in front of the data, where the fuzz target reads it. The file is closed even
// after a short write, and a failing close counts as a failure because buffered bytes may be lost
// there.
bool save(const std::string &path, uint8_t mode, const Bytes &bytes)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fputc(mode, f);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

Bytes recording(FrameFormat format)
{
    FrameWriter w(format);
    Bytes out;
    // An SPS (0x67) and the start of an IDR slice (0x65); the other picture below is a lone
    // non-IDR slice (0x41).
    Bytes idr = {0, 0, 0, 1, 0x67, 0x42, 0, 0x1E, 0, 0, 0, 1, 0x65, 0x88, 0x84, 0x21};
    Bytes p = {0, 0, 0, 1, 0x41, 0x9A, 0x02, 0x03};
    Bytes alaw(64, 0xD5);
    for (int i = 0; i < 6; ++i) {
        VideoFrame v;
        // Pictures 0 and 3 of the six are key pictures, and each is followed by 64 bytes of audio
        // with the same time.
        v.key = i % 3 == 0;
        v.data = v.key ? idr.data() : p.data();
        v.size = v.key ? idr.size() : p.size();
        v.width = 352;
        v.height = 288;
        v.timeMs = 1773483630000LL + i * 40;
        w.appendVideo(v, out);
        AudioFrame a;
        a.data = alaw.data();
        a.size = alaw.size();
        a.timeMs = v.timeMs;
        w.appendAudio(a, out);
    }
    return out;
}

Bytes programStream()
{
    // A pack header of 14 bytes without stuffing, then a system header whose length field says 6.
    Bytes pack = {0, 0, 1, 0xBA, 0x44, 0, 4, 0, 4, 1, 0, 0, 3, 0xF8, 0, 0, 1, 0xBB, 0, 6, 0x80, 0, 1, 0, 0x21, 0xFF};
    // The length 27 covers 3 bytes of flags and header length, 5 of time stamp and the 19 bytes of
    // es; it must change with es.
    Bytes pes = {0, 0, 1, 0xE0, 0, 27, 0x80, 0x80, 5, 0x21, 0, 1, 0, 1};
    Bytes es = {0, 0, 0, 1, 0x67, 0x42, 0, 0x1E, 0xAB, 0x40, 0x58, 0x09, 0x20, 0, 0, 0, 1, 0x65, 0x88};
    Bytes out = pack;
    out.insert(out.end(), pes.begin(), pes.end());
    out.insert(out.end(), es.begin(), es.end());
    // The padding lies beyond the packet's stated length.
    out.resize(out.size() + 100, 0xFF);
    return out;
}

Bytes avi()
{
    // The list size 68 is 'hdrl' (4), the 'avih' name and size (8) and its 56-byte body. The body
    // starts with 40000 microseconds a frame, and the 52 zeros below complete it.
    Bytes out = {'R', 'I', 'F', 'F', 0, 1, 0, 0, 'A', 'V', 'I', ' ', 'L', 'I', 'S', 'T', 68, 0, 0, 0,
                 'h', 'd', 'r', 'l', 'a', 'v', 'i', 'h', 56, 0, 0, 0, 0x40, 0x9C, 0, 0};
    out.resize(out.size() + 52, 0);
    const Bytes chunk = {'0', '0', 'd', 'c', 12, 0, 0, 0, 0, 0, 0, 0xFD, 1, 2, 3, 4, 0, 0, 1, 0x67};
    for (int i = 0; i < 3; ++i)
        out.insert(out.end(), chunk.begin(), chunk.end());
    const Bytes audio = {'0', '1', 'w', 'b', 4, 0, 0, 0, 1, 2, 3, 4};
    out.insert(out.end(), audio.begin(), audio.end());
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const std::string dir = argv[1];
    // Modes below 8 go through the parser handle, the "-reader" ones straight to a reader: 0x31 is
    // kind 6, the AVI reader, in blocks of 3 bytes.
    const struct
    {
        const char *name;
        uint8_t mode;
        Bytes bytes;
    } seeds[] = {
        {"private", 0x05, recording(FrameFormat::Private)},    {"private-reader", 0x0A, recording(FrameFormat::Private)},
        {"second", 0x04, recording(FrameFormat::PrivateV2)},   {"second-reader", 0x12, recording(FrameFormat::PrivateV2)},
        {"older", 0x03, recording(FrameFormat::PrivateOld)},   {"older-reader", 0x19, recording(FrameFormat::PrivateOld)},
        {"framed", 0x06, recording(FrameFormat::Framed)},      {"framed-reader", 0x22, recording(FrameFormat::Framed)},
        {"ps", 0x07, programStream()},                         {"ps-reader", 0x29, programStream()},
        {"avi", 0x06, avi()},                                  {"avi-reader", 0x31, avi()},
    };
    for (const auto &s : seeds)
        if (!save(dir + "/" + s.name, s.mode, s.bytes))
            return 1;
    return 0;
}
