// Fuzz target: arbitrary bytes through the parser handle or straight into one of the readers, in
// blocks of a size the first byte picks; every byte a record points at is read.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "AVIStream.h"
#include "DHStream.h"
#include "DhStdStream.h"
#include "NewStream.h"
#include "PSStream.h"
#include "StrevoParser.h"
#include "ZKStreamV2.h"

namespace {
// Eight entries, one for each value of the mode's low three bits, so the index cannot leave the
// table. The small sizes split headers across calls.
const size_t kBlocks[] = {1, 3, 7, 64, 1000, 4096, 65536, 65536};

// Being volatile, the store must happen, which keeps the compiler from dropping the reads in
// touch().
volatile uint8_t g_sink;

// Reads the whole frame and payload ranges, so a pointer or length outside valid memory shows up
// under a sanitizer.
void touch(const H264_FRAME_INFO *f)
{
    uint8_t sum = 0;
    if (f->frameStart)
        for (uint64_t i = 0; i < f->frameLength; ++i)
            sum = uint8_t(sum + f->frameStart[i]);
    if (f->payload)
        for (uint64_t i = 0; i < f->payloadLength; ++i)
            sum = uint8_t(sum + f->payload[i]);
    g_sink = sum;
}

// Takes kinds 1 to 6; kind 0 is the parser handle and never gets here.
std::unique_ptr<StreamParser> makeReader(int kind)
{
    switch (kind) {
    case 1:
        return std::make_unique<NewStream>();
    case 2:
        return std::make_unique<ZKStreamV2>();
    case 3:
        return std::make_unique<DHStream>();
    case 4:
        return std::make_unique<DhStdStream>();
    case 5:
        return std::make_unique<PSStream>();
    default:
        return std::make_unique<AVIStream>(AviHeaderInfo());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One byte picks the mode and at least one has to remain as input.
    if (size < 2)
        return 0;
    const uint8_t mode = data[0];
    ++data;
    --size;
    const size_t block = kBlocks[mode & 7];
    // Mode 0x0A gives blocks of 7 bytes (0x0A & 7 = 2) and kind 1, the NewStream reader.
    const int kind = (mode >> 3) % 7;

    if (kind == 0) {
        void *h = H264_PARSER_Create(0);
        for (size_t at = 0; at < size; at += block) {
            const size_t n = size - at < block ? size - at : block;
            H264_PARSER_InputData(h, data + at, int(n));
            while (H264_FRAME_INFO *f = H264_PARSER_GetNextFrame(h))
                touch(f);
        }
        H264_PARSER_GetStreamType(h);
        H264_PARSER_Destroy(h);
        return 0;
    }
    auto reader = makeReader(kind);
    for (size_t at = 0; at < size; at += block) {
        const size_t n = size - at < block ? size - at : block;
        reader->ParseData(data + at, int(n));
        // Records are taken out and read before the next block goes in.
        while (H264_FRAME_INFO *f = reader->GetNextFrame())
            touch(f);
    }
    return 0;
}
