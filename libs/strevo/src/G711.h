#pragma once
#include <cstdint>

#include "StrevoExport.h"

// Expansion table: 0..255 A-law, 256..511 mu-law (the two zero codes give -2 and +2).
STREVO_EXPORT extern const int16_t A2l[512];

// Expand count bytes into 16-bit samples; outLength receives the bytes written. Answer 1.
int g711a_Decode(const uint8_t *in, int16_t *out, int count, int *outLength);
int g711u_Decode(const uint8_t *in, int16_t *out, int count, int *outLength);
int ulaw2linear2(uint8_t code);
