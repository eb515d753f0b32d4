/*
 * Turns one block of device sound into PCM by looking up the encode type in a table that gives the
 * conversion and the accepted length range. Type, length and pointers are checked before anything
 * is written to the output.
 */
#include "AudioDecoder.h"

#include "G711.h"

#include <cstring>

namespace {

enum class Conversion { ALaw, MuLaw, Copy, Refused, Signed8 };

struct AudioCodec
{
    int encodeType;
    Conversion conversion;
    uint32_t minLength;
    uint32_t maxLength;
};

// Every accepted length keeps the output within AudioDecoder::kOutputSize bytes.
constexpr AudioCodec kCodecs[] = {
    {14, Conversion::ALaw, 0, 1535},
    {10, Conversion::MuLaw, 1, 1535},
    {22, Conversion::MuLaw, 1, 1535},
    {12, Conversion::Copy, 2, 3072},
    {15, Conversion::Copy, 0, 3071},
    {30, Conversion::Copy, 0, 3071},
    {9, Conversion::Refused, 0, 0},
    {11, Conversion::Refused, 0, 0},
    {13, Conversion::Refused, 0, 0},
};
// The type -1 is no table entry: codecFor falls back to this row when nothing matches, so an
// unlisted type is converted rather than refused.
constexpr AudioCodec kOther8Bit{-1, Conversion::Signed8, 1, 3072};

const AudioCodec &codecFor(int encodeType)
{
    for (const AudioCodec &codec : kCodecs)
        if (codec.encodeType == encodeType)
            return codec;
    return kOther8Bit;
}

} // namespace

int AudioDecoder::decode(const uint8_t *data, uint32_t length, uint8_t *out, int encodeType, int)
{
    const AudioCodec &codec = codecFor(encodeType);
    if (codec.conversion == Conversion::Refused || length < codec.minLength || length > codec.maxLength)
        return 0;
    // Some rows allow a length of 0, which ends here before the pointers are looked at.
    if (length == 0)
        return 0;
    if (!data || !out)
        return 0;
    int written = 0;
    auto *samples = reinterpret_cast<int16_t *>(out);
    switch (codec.conversion) {
    case Conversion::ALaw:
        g711a_Decode(data, samples, static_cast<int>(length), &written);
        return written;
    case Conversion::MuLaw:
        g711u_Decode(data, samples, static_cast<int>(length), &written);
        return written;
    case Conversion::Copy:
        std::memcpy(out, data, length);
        return static_cast<int>(length);
    case Conversion::Signed8:
        // Flipping the top bit moves the range by 128: 0x80 becomes 0x00 and 0xFF becomes 0x7F.
        for (uint32_t i = 0; i < length; ++i)
            out[i] = data[i] ^ 0x80;
        return static_cast<int>(length);
    case Conversion::Refused:
        break;
    }
    return 0;
}
