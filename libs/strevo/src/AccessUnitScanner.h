#pragma once
// Finds where the access units of an H.264 or H.265 elementary stream begin, in a buffer that
// grows piece by piece (program streams split pictures over packets as they like, and put
// several small pictures into one packet).
#include <cstddef>
#include <cstdint>
#include <vector>

class AccessUnitScanner
{
public:
    // The codec, as the play graph's encode types; unknown until a parameter set or delimiter.
    enum Codec { Unknown = 0, H264 = 2, H265 = 5 };

    // Starts over (a seek): the first possible start of a picture is the first boundary.
    void reset();
    // The scanned buffer lost its first n bytes.
    void consumed(size_t n);
    void setCodec(int codec) { m_codec = codec; }
    int codec() const { return m_codec; }
    // Scans what was added to data since the last call (the last few bytes wait for more) and
    // appends the offsets at which access units begin.
    void scan(const uint8_t *data, size_t size, std::vector<size_t> &starts);
    // Everything scanned: the end of the data ends the last access unit.
    size_t scanned() const { return m_scanned; }

    // An access unit holding a key picture (IDR, IRAP) or a parameter set.
    static bool isKey(const uint8_t *unit, size_t size, int codec);

private:
    size_t m_scanned = 0;
    bool m_started = false;
    bool m_hasPicture = false;
    int m_codec = Unknown;
};
