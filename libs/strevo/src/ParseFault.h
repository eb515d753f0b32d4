#pragma once
// Arithmetic on values read from a stream: a zero divisor ends the parse as a fault instead of
// trapping the process; the parser handle turns it into a failed input.
#include <cstdint>

struct ParseFault
{
};

inline int64_t checkedDiv(int64_t a, int64_t b)
{
    if (b == 0)
        throw ParseFault();
    return a / b;
}
