/*
 * Walks a buffer for start codes, classifies the NAL unit behind each and reports the offsets
 * where a new access unit begins. The position, the codec once recognised and whether the current
 * unit already holds a picture are kept between calls. The caller may therefore append data and
 * scan again, but must report bytes cut from the front through consumed.
 */
#include "AccessUnitScanner.h"

namespace {

// A start code 00 00 01 at i, counted from a zero before it (a four-byte start code).
size_t startOf(const uint8_t *data, size_t i)
{
    return i > 0 && data[i - 1] == 0 ? i - 1 : i;
}

// None of the H.265 headers tested first reads as H.264 type 5, 7 or 9; 0x42, for one, gives type
// 2.
int codecOf(uint8_t header, uint8_t next)
{
    // H.265 parameter sets and delimiters (layer 0, temporal id 1); H.264 SPS, IDR or delimiter.
    if ((header == 0x40 || header == 0x42 || header == 0x44 || header == 0x46) && next == 0x01)
        return AccessUnitScanner::H265;
    const int type = header & 0x1F;
    if (type == 7 || type == 9 || type == 5)
        return AccessUnitScanner::H264;
    return AccessUnitScanner::Unknown;
}

struct Nal
{
    bool delimiter = false;
    bool prefix = false;  // may only stand before the pictures of an access unit
    bool picture = false; // a slice
    bool first = false;   // the first slice of a picture
};

Nal classify(const uint8_t *p, int codec)
{
    Nal nal;
    if (codec == AccessUnitScanner::H264) {
        const int type = p[0] & 0x1F;
        nal.delimiter = type == 9;
        nal.prefix = type == 6 || type == 7 || type == 8 || (type >= 14 && type <= 18);
        nal.picture = type == 1 || type == 5;
        // first_mb_in_slice is an Exp-Golomb code whose value 0 is the single bit 1, so a set top
        // bit marks the first slice.
        nal.first = nal.picture && (p[1] & 0x80);
    } else {
        const int type = (p[0] >> 1) & 0x3F;
        nal.delimiter = type == 35;
        nal.prefix = (type >= 32 && type <= 34) || type == 39 || (type >= 41 && type <= 44) || (type >= 48 && type <= 55);
        nal.picture = type < 32;
        nal.first = nal.picture && (p[2] & 0x80);
    }
    return nal;
}

} // namespace

void AccessUnitScanner::reset()
{
    m_scanned = 0;
    m_started = false;
    m_hasPicture = false;
}

void AccessUnitScanner::consumed(size_t n)
{
    m_scanned = m_scanned > n ? m_scanned - n : 0;
}

void AccessUnitScanner::scan(const uint8_t *data, size_t size, std::vector<size_t> &starts)
{
    size_t i = m_scanned;
    // Six bytes cover the start code and the three bytes behind it, as classify reads up to p[2].
    for (; i + 6 <= size; ++i) {
        if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1 || (data[i + 3] & 0x80))
            continue;
        const uint8_t *p = data + i + 3;
        if (m_codec == Unknown)
            m_codec = codecOf(p[0], p[1]);
        if (m_codec == Unknown)
            continue;
        const Nal nal = classify(p, m_codec);
        bool begins = false;
        if (nal.delimiter || nal.prefix) {
            // After SPS, PPS and the slices of one picture, the next SPS begins a unit, while the
            // PPS behind it does not, since no picture has come in between.
            begins = nal.delimiter || m_hasPicture || !m_started;
            if (begins)
                m_hasPicture = false;
        } else if (nal.picture) {
            begins = nal.first && (m_hasPicture || !m_started);
            m_hasPicture = true;
        }
        if (begins) {
            starts.push_back(startOf(data, i));
            m_started = true;
        }
        // Together with the loop's own step this passes the three bytes of the start code.
        i += 2;
    }
    m_scanned = i;
}

bool AccessUnitScanner::isKey(const uint8_t *unit, size_t size, int codec)
{
    for (size_t i = 0; i + 4 < size; ++i) {
        if (unit[i] != 0 || unit[i + 1] != 0 || unit[i + 2] != 1)
            continue;
        const uint8_t h = unit[i + 3];
        if (codec == H265) {
            const int type = (h >> 1) & 0x3F;
            if ((type >= 16 && type <= 23) || type == 32 || type == 33)
                return true;
        } else {
            const int type = h & 0x1F;
            if (type == 5 || type == 7)
                return true;
        }
        i += 2;
    }
    return false;
}
