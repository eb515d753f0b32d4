#pragma once
// Copies of parsed frame records, taken right after each fetch, and the helpers that feed a byte
// stream to a parser in blocks of a given size.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "StrevoParser.h"

namespace strevo::test {

struct ParsedFrame
{
    H264_FRAME_INFO info {};
    std::vector<uint8_t> payload; // copy of payloadLength bytes at payload
};

using FeedFn = std::function<int(const uint8_t *, int)>;
using NextFn = std::function<H264_FRAME_INFO *()>;

// Feeds data in blocks (the first block may differ, so that detection sees enough bytes) and
// takes every frame after each block.
inline std::vector<ParsedFrame> collectFrames(const std::vector<uint8_t> &data, size_t blockSize, const FeedFn &feed,
                                              const NextFn &next, size_t firstBlock = 0, int *failures = nullptr)
{
    std::vector<ParsedFrame> frames;
    size_t at = 0;
    bool first = true;
    while (at < data.size()) {
        const size_t want = first && firstBlock ? firstBlock : blockSize;
        const size_t n = std::min(want, data.size() - at);
        first = false;
        if (feed(data.data() + at, int(n)) != 0 && failures)
            ++*failures;
        at += n;
        while (H264_FRAME_INFO *f = next()) {
            ParsedFrame p;
            p.info = *f;
            if (f->payload && f->payloadLength)
                p.payload.assign(f->payload, f->payload + f->payloadLength);
            frames.push_back(std::move(p));
        }
    }
    return frames;
}

// Video and audio frames only (info records and skipped records left out).
inline std::vector<ParsedFrame> mediaFrames(const std::vector<ParsedFrame> &all)
{
    std::vector<ParsedFrame> out;
    for (const ParsedFrame &f : all)
        if ((f.info.frameType == 1 || f.info.frameType == 2) && f.info.frameLength > 0)
            out.push_back(f);
    return out;
}

} // namespace strevo::test
