#pragma once
// The resolution and codec names of the encode pages, the pixel count of each resolution by video
// standard, the extra-stream resolutions a main resolution allows, and the bound that an encoding
// budget puts on resolution and frame rate. The stream tab and the remote-preview dialog share it.
#include <QString>
#include <QtGlobal>

namespace tarvik::encode {

inline constexpr int ResolutionCount = 32;
inline constexpr int CodecCount = 9;
inline constexpr int QualityCount = 6;
inline constexpr int Resolution5M = 18;
inline constexpr int CodecH264 = 7;
inline constexpr int CodecH265 = 8;

struct ResolutionEntry
{
    const char *name;
    quint64 pixels;          // video standard 0 (PAL)
    quint64 pixelsOther;     // any other standard (NTSC)
    quint64 extraMask;       // bit i: resolution i may be the extra stream's
    bool maskApplied;        // false: the device's mask alone decides
};
extern const ResolutionEntry ResolutionTable[ResolutionCount];

inline bool isResolution(int code) { return code >= 0 && code < ResolutionCount; }
inline bool isCodec(int code) { return code >= 0 && code < CodecCount; }
inline bool isQuality(int quality) { return quality >= 1 && quality <= QualityCount; }

// 25 for PAL (0), 30 for any other standard.
int fullFrameRate(int videoStandard);
// 0 for a code outside the table, so it uses no power.
quint64 pixelCount(int code, int videoStandard);
// The extra-stream resolutions a main resolution allows: the device's mask, narrowed by the
// built-in one where the resolution has one ("5M" and the large ones have none).
quint64 extraMaskRule(quint64 deviceMask, int mainResolution);
// The code of the largest picture among the mask's bits (the lowest code on equal sizes); -1 for
// an empty mask.
int largestResolutionIn(quint64 mask, int videoStandard);

// Names through the translation of `context` (the page's or dialog's class); codec 7 is "H.265X"
// on devices with that ability. Empty outside the tables.
QString resolutionName(int code, const char *context);
QString codecName(int code, bool h265x, const char *context);

// The largest resolution and frame rate that `power` pixels per second allow, never below the
// given resolution: nothing changes for a power of 0 or below or a resolution outside the table,
// both become -1 when even one frame of the given resolution exceeds the power. The rate is
// capped at the full frame rate of `capStandard`; pixel counts are those of `videoStandard`.
void GetMaxResolAndRate(int &resolution, int &rate, qint64 power, int videoStandard, int capStandard);

} // namespace tarvik::encode
