#include "platform/frames/AccessUnits.h"

namespace tarvik::frames {

std::vector<size_t> startCodes(const uint8_t *d, size_t n)
{
    std::vector<size_t> offsets;
    for (size_t i = 0; i + 3 <= n; ++i) {
        if (d[i] != 0 || d[i + 1] != 0 || d[i + 2] != 1)
            continue;
        offsets.push_back((i > 0 && d[i - 1] == 0) ? i - 1 : i);
        i += 2;
    }
    return offsets;
}

namespace {
struct Nal
{
    size_t start;  // first byte of its start code
    size_t header; // first byte after the start code
};

std::vector<Nal> findNals(const uint8_t *d, size_t n)
{
    std::vector<Nal> nals;
    for (const size_t start : startCodes(d, n))
        nals.push_back({start, start + (d[start + 2] == 1 ? 3 : 4)});
    return nals;
}

struct NalKind
{
    bool vcl = false;
    bool firstSlice = false; // first slice of a picture
    bool key = false;
};

NalKind kindOf(const uint8_t *d, size_t n, size_t h, VideoCodec codec)
{
    NalKind k;
    if (h >= n)
        return k;
    if (codec == VideoCodec::H264) {
        const int type = d[h] & 0x1F;
        k.vcl = type >= 1 && type <= 5;
        k.key = type == 5;
        k.firstSlice = k.vcl && h + 1 < n && (d[h + 1] & 0x80);
    } else {
        const int type = (d[h] >> 1) & 0x3F;
        k.vcl = type <= 31;
        k.key = type >= 16 && type <= 23;
        k.firstSlice = k.vcl && h + 2 < n && (d[h + 2] & 0x80);
    }
    return k;
}
} // namespace

std::vector<AccessUnit> splitAccessUnits(const uint8_t *data, size_t size, VideoCodec codec)
{
    std::vector<AccessUnit> units;
    if (!data || size == 0)
        return units;
    const std::vector<Nal> nals = findNals(data, size);
    bool open = false;
    bool sawVcl = false;
    AccessUnit current;
    for (const Nal &nal : nals) {
        const NalKind k = kindOf(data, size, nal.header, codec);
        // A unit ends where a new picture's first slice or a parameter set follows a picture.
        const bool startsUnit = !open || (sawVcl && (!k.vcl || k.firstSlice));
        if (startsUnit) {
            if (open) {
                current.size = nal.start - current.offset;
                units.push_back(current);
            }
            current = AccessUnit();
            current.offset = nal.start;
            open = true;
            sawVcl = false;
        }
        sawVcl = sawVcl || k.vcl;
        current.key = current.key || k.key;
    }
    if (open) {
        current.size = size - current.offset;
        units.push_back(current);
    }
    return units;
}

} // namespace tarvik::frames
