#pragma once
// How much of an access unit a frame record holds. At the end of the data a program stream cannot
// tell a unit that is whole from one the end cut off (neither is followed by a start): it goes out
// as far as it came, and once its rest or the next unit's start came, again, whole.
#include <cstdint>

enum class FramePiece : uint8_t { Whole, AsFarAsItCame, WholeGivenBefore };
