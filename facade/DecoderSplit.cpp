#include "DecoderSplit.h"

#include <cstddef>

namespace {

struct Step
{
    int atLeast;
    int split;
};

// The split buttons' counts and the fewest channels that fill each.
constexpr Step kOwnSplits[] = {{37, 64}, {26, 36}, {17, 25}, {10, 16}, {9, 9}, {7, 8}, {5, 6}, {2, 4}};
// The splits a decoder output has, by the windows to show.
constexpr Step kOutputSplits[] = {{37, 64}, {26, 36}, {17, 25}, {10, 16}, {9, 9}, {5, 8}, {2, 4}};

template <std::size_t N>
int stepFor(const Step (&steps)[N], int count)
{
    for (const Step &step : steps) {
        if (count >= step.atLeast)
            return step.split;
    }
    return 1;
}

} // namespace

namespace DecoderSplit {

int ownSplit(int channels)
{
    return stepFor(kOwnSplits, channels);
}

bool accepts(int windows, int channels)
{
    if (windows == 1)
        return true;
    for (const Step &step : kOwnSplits) {
        if (step.split == windows)
            return channels >= step.atLeast;
    }
    return true;
}

int forWindows(int windows)
{
    return stepFor(kOutputSplits, windows);
}

} // namespace DecoderSplit
