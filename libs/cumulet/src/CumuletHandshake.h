// The constants of the handshake transform. The cloud server holds the same values: a change
// here is a change of protocol, and the test server picks it up by including this header.
#pragma once

#include <cstdint>

namespace cumulet::handshake {

// Byte sub-transforms: v = ((self ^ selfMask) * selfMul) ^ (other * otherMul) + index * indexMul + add,
// where "other" is the block's last byte for byte 0 and the replaced byte before it otherwise
// (the block's current last byte for every byte in the second level-2 sub-transform).
struct ByteMix
{
    int32_t selfMask;
    int32_t selfMul;
    int32_t otherMul;
    int32_t indexMul;
    int32_t add;
};

constexpr ByteMix kLevel1Data1 {0x00, 37, 11, 101, 0x3A7};
constexpr ByteMix kLevel1Data2 {0x5C, 53, -7, 29, 0x1F1};
constexpr ByteMix kLevel1Data3 {0x33, 0x1003F, 0x209, 0x9E3, 0x6C07};
constexpr ByteMix kLevel2Data1 {0x00, 29, 17, 73, 0x5B};
constexpr ByteMix kLevel2Data2 {0x6A, 43, 5, 91, 0x2D};
constexpr ByteMix kLevel2Data3 {0x15, 0x81, 13, 7, 0xA1};

// Level-1 results are mapped onto the printable characters '!' to '~'.
constexpr int32_t kPrintableFirst = 33;
constexpr int32_t kPrintableCount = 94;

// Integer sub-transforms of level 3.
constexpr int32_t kL3D1Mul = 1103515245;
constexpr int32_t kL3D1Add = 12345;
constexpr int32_t kL3D1Xor = 0x2F6A91C3;
constexpr int32_t kL3D2Div = 13;
constexpr int32_t kL3D2Mul = 29;
constexpr int kL3D2Shift = 7;
constexpr int32_t kL3D3Mask = 0x00FFFF00;
constexpr int32_t kL3D3Mul = 3;
constexpr int32_t kL3D3Xor = 0x7A5C3E1F;
constexpr int32_t kL3D3Div = 5;

// Integer sub-transforms of level 4.
constexpr int32_t kL4D1Mul = 214013;
constexpr int32_t kL4D1Add = 2531011;
constexpr int32_t kL4D1Xor = 0x13579BDF;
constexpr int32_t kL4D1Mod = 1000003;
constexpr int32_t kL4D1Div = 97;
constexpr int kL4D2ShiftLeft = 5;
constexpr int kL4D2ShiftRight = 3;
constexpr int32_t kL4D2Xor = 0x6B8B4567;
constexpr int32_t kL4D2Div = 11;
constexpr int32_t kL4D3Add = 0x01234567;
constexpr int32_t kL4D3Mul = 0x045D9F3B;
constexpr int kL4D3Shift = 16;
constexpr int32_t kL4D3Mod = 0x7FFFFFF7;

// The value combinations that open the second and third level-5 sub-transforms.
constexpr int32_t kL5D2Mul = 7919;
constexpr int32_t kL5D2Add = 0x3F1;
constexpr int kL5D3Shift = 11;
constexpr int32_t kL5D3Mul = 613;

// Random after a transform lies in [0, kRandomBound).
constexpr int kRandomBound = 10000;

// A drawn level is base + 5 * (high * kLevelLowDraws + low), high below kLevelHighDraws and
// low below kLevelLowDraws: at most 4 + 5 * 6399 = 31999, a non-negative 16-bit value.
constexpr int kLevelHighDraws = 64;
constexpr int kLevelLowDraws = 100;

} // namespace cumulet::handshake
