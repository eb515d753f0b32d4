/*
 * Holds the table of resolutions and answers questions about it: sizes by video standard, allowed
 * extra resolutions, names, and what a power budget permits. A resolution code is at once the
 * table index and the bit number in every mask, so the functions combine by passing plain codes
 * and masks. Codes are checked before they index a table, and an unknown one yields 0 or an empty
 * name.
 */
#include "EncodeTables.h"

#include <QCoreApplication>

namespace tarvik::encode {

namespace {

// Each code must be between 0 and 63, or the shift is undefined.
constexpr quint64 bits(std::initializer_list<int> codes)
{
    quint64 mask = 0;
    for (int c : codes)
        mask |= quint64(1) << c;
    return mask;
}

constexpr quint64 SmallExtras = bits({0, 1, 3, 4});          // D1, HD1, CIF, QCIF
constexpr quint64 WithHd = bits({0, 1, 3, 4, 11});           // ... and 720P

const char *const CodecNames[CodecCount] = {
    "DIVX MPEG4", "MS MPEG4", "MPEG2", "MPEG1", "H.263", "MJPG", "FCC MPEG4", "H.264", "H.265",
};

} // namespace

// The order is fixed, because the position is the code and also the mask bit. The mask 26, for
// instance, is 2 + 8 + 16, bits 1, 3 and 4: HD1, CIF and QCIF.
const ResolutionEntry ResolutionTable[ResolutionCount] = {
    {"D1", 405504, 337920, 27, true},
    {"HD1", 202752, 168960, 26, true},
    {"BCIF", 202752, 168960, 28, true},
    {"CIF", 101376, 84480, 24, true},
    {"QCIF", 25344, 21120, 16, true},
    {"VGA", 307200, 307200, 96, true},
    {"QVGA", 76800, 76800, 64, true},
    {"SVCD", 230400, 230400, 128, true},
    {"QQVGA", 20480, 20480, 256, true},
    {"ND1", 46080, 46080, 512, true},
    {"960H", 534528, 445440, SmallExtras, true},
    {"720P", 921600, 921600, SmallExtras, true},
    {"960P", 1228800, 1228800, SmallExtras, true},
    {"UXGA", 1920000, 1920000, SmallExtras, true},
    {"1080P", 2073600, 2073600, WithHd, true},
    {"WUXGA", 2304000, 2304000, WithHd, true},
    {"2.5M", 2635776, 2635776, WithHd, true},
    {"3M", 3145728, 3145728, WithHd, true},
    // The device's own mask alone decides for "5M"; its built-in row is kept for reference.
    {"5M", 5271552, 5271552, SmallExtras, false},
    {"1080N", 1019520, 1019520, bits({0, 3, 4, 10, 11}), true},
    {"4M", 3939840, 3939840, WithHd, true},
    {"6M", 6291456, 6291456, 0, false},
    {"8M", 7990272, 7990272, 0, false},
    {"12M", 12000000, 12000000, 0, false},
    {"4K", 8847360, 8847360, 0, false},
    {"720N", 460800, 460800, 24, true},
    {"WSVGA", 589824, 589824, 0, false},
    {"NHD", 230400, 230400, 0, false},
    {"3M_N", 1572864, 1572864, 0, false},
    {"4M_N", 1969920, 1969920, 0, false},
    {"5M_N", 2635776, 2635776, 0, false},
    {"4K_N", 4423680, 4423680, 0, false},
};

int fullFrameRate(int videoStandard)
{
    return videoStandard == 0 ? 25 : 30;
}

quint64 pixelCount(int code, int videoStandard)
{
    if (!isResolution(code))
        return 0;
    const ResolutionEntry &e = ResolutionTable[code];
    return videoStandard == 0 ? e.pixels : e.pixelsOther;
}

quint64 extraMaskRule(quint64 deviceMask, int mainResolution)
{
    if (!isResolution(mainResolution))
        return 0;
    const ResolutionEntry &e = ResolutionTable[mainResolution];
    // With D1 as the main resolution, a device mask with bits 3 and 10 keeps just bit 3 (CIF), as
    // the built-in row lacks 960H.
    return e.maskApplied ? deviceMask & e.extraMask : deviceMask;
}

int largestResolutionIn(quint64 mask, int videoStandard)
{
    int best = -1;
    for (int i = 0; i < ResolutionCount; ++i) {
        if ((mask >> i & 1) && (best < 0 || pixelCount(i, videoStandard) > pixelCount(best, videoStandard)))
            best = i;
    }
    return best;
}

QString resolutionName(int code, const char *context)
{
    return isResolution(code) ? QCoreApplication::translate(context, ResolutionTable[code].name) : QString();
}

QString codecName(int code, bool h265x, const char *context)
{
    if (!isCodec(code))
        return QString();
    return QCoreApplication::translate(context, code == CodecH264 && h265x ? "H.265X" : CodecNames[code]);
}

void GetMaxResolAndRate(int &resolution, int &rate, qint64 power, int videoStandard, int capStandard)
{
    // The sign is tested before the conversion to unsigned below, where a negative power would
    // turn into a huge budget.
    if (power <= 0 || !isResolution(resolution))
        return;
    const quint64 own = pixelCount(resolution, videoStandard);
    const quint64 budget = quint64(power);
    if (own > budget) {
        resolution = -1;
        rate = -1;
        return;
    }
    // The rate belongs to the resolution passed in, not to the larger one the loop may find. A
    // budget of 10,000,000 with 720P gives rate 10 (10,000,000 / 921,600), while the resolution
    // becomes 4K, which that budget carries at 1 frame per second. The minimum is taken in 64
    // bits, before narrowing to int.
    rate = int(qMin<quint64>(budget / own, quint64(fullFrameRate(capStandard))));
    quint64 kept = own;
    for (int i = 0; i < ResolutionCount; ++i) {
        const quint64 p = pixelCount(i, videoStandard);
        if (p <= budget && p > kept) {
            kept = p;
            resolution = i;
        }
    }
}

} // namespace tarvik::encode
