#pragma once
// How many windows a decoder's output is split into: the split a decoder of c channels takes
// by itself, whether it can hold a chosen split, and the split asked of it for a grid.

namespace DecoderSplit {

// The split a decoder of `channels` channels (analog and digital) opens with.
int ownSplit(int channels);
// Whether a decoder of `channels` channels may be given the split of `windows` windows; counts
// that are no split button's pass unchecked.
bool accepts(int windows, int channels);
// The split the decoder is asked for when its grid shows `windows` cells (6 cells ask for 8).
int forWindows(int windows);

} // namespace DecoderSplit
