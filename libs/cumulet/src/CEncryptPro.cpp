#include "CEncryptPro.h"

#include "CumuletHandshake.h"

#include <cstdlib>
#include <cstring>

using namespace cumulet::handshake;

namespace {

// The protocol wraps on signed 32 bits; every step goes through unsigned so none is undefined.
int32_t add(int32_t a, int32_t b) { return static_cast<int32_t>(uint32_t(a) + uint32_t(b)); }
int32_t sub(int32_t a, int32_t b) { return static_cast<int32_t>(uint32_t(a) - uint32_t(b)); }
int32_t mul(int32_t a, int32_t b) { return static_cast<int32_t>(uint32_t(a) * uint32_t(b)); }
int32_t shl(int32_t a, int n) { return static_cast<int32_t>(uint32_t(a) << n); }
int32_t shr(int32_t a, int n) { return static_cast<int32_t>(uint32_t(a) >> n); }

// Divisors are positive constants, so truncating division never meets INT_MIN / -1.
int32_t quot(int32_t a, int32_t divisor) { return a / divisor; }
int32_t rem(int32_t a, int32_t divisor) { return a % divisor; }

int32_t signedByte(char c)
{
    const int32_t u = static_cast<unsigned char>(c);
    return u >= 128 ? u - 256 : u;
}

int32_t signed16(int32_t v)
{
    const int32_t u = static_cast<int32_t>(uint32_t(v) & 0xFFFF);
    return u >= 0x8000 ? u - 0x10000 : u;
}

char printable(int32_t v)
{
    int32_t r = v % kPrintableCount;
    if (r < 0)
        r += kPrintableCount;
    return static_cast<char>(kPrintableFirst + r);
}

char low8(int32_t v)
{
    return static_cast<char>(static_cast<unsigned char>(uint32_t(v) & 0xFF));
}

int32_t mix(const ByteMix &m, int32_t self, int32_t other, int index)
{
    const int32_t a = mul(self ^ m.selfMask, m.selfMul) ^ mul(other, m.otherMul);
    return add(add(a, mul(index, m.indexMul)), m.add);
}

enum class Reduce { Printable16, Printable32, Low8 };

char reduce(Reduce how, int32_t v)
{
    switch (how) {
    case Reduce::Printable16: return printable(signed16(v));
    case Reduce::Printable32: return printable(v);
    case Reduce::Low8: break;
    }
    return low8(v);
}

// One pass from the first byte to the last, each byte replaced before the next is computed.
void chainBytes(const ByteMix &m, Reduce how, char *bytes, int length)
{
    if (!bytes || length <= 0)
        return;
    bytes[0] = reduce(how, mix(m, signedByte(bytes[0]), signedByte(bytes[length - 1]), 0));
    for (int i = 1; i < length; ++i)
        bytes[i] = reduce(how, mix(m, signedByte(bytes[i]), signedByte(bytes[i - 1]), i));
}

// Every byte against the block's last byte as it stands at that moment: the last byte is
// finally combined with itself.
void againstLastByte(const ByteMix &m, Reduce how, char *bytes, int length)
{
    if (!bytes || length <= 0)
        return;
    for (int i = 0; i < length; ++i)
        bytes[i] = reduce(how, mix(m, signedByte(bytes[i]), signedByte(bytes[length - 1]), i));
}

int32_t lastByte(const char *bytes, int length)
{
    return bytes && length > 0 ? signedByte(bytes[length - 1]) : 0;
}

using ByteTransform = void (*)(char *, int);
using ValueTransform = void (*)(int32_t &);
using MixedTransform = void (*)(int32_t &, char *, int);

// A negative remainder selects nothing.
template<typename F>
F pick(int32_t selector, int32_t modulus, const F *table)
{
    const int32_t r = selector % modulus;
    return r < 0 ? nullptr : table[r];
}

constexpr ByteTransform kLevel1[3] = {Level_1_Decode_Data1, Level_1_Decode_Data2, Level_1_Decode_Data3};
constexpr ByteTransform kLevel2[3] = {Level_2_Decode_Data1, Level_2_Decode_Data2, Level_2_Decode_Data3};
constexpr ValueTransform kLevel3[3] = {Level_3_Decode_Data1, Level_3_Decode_Data2, Level_3_Decode_Data3};
constexpr ValueTransform kLevel4[3] = {Level_4_Decode_Data1, Level_4_Decode_Data2, Level_4_Decode_Data3};
constexpr MixedTransform kLevel5[3] = {Level_5_Decode_Data1, Level_5_Decode_Data2, Level_5_Decode_Data3};

using LevelTransform = int (*)(ENCRYPT_PACKET *);
constexpr LevelTransform kLevels[5] = {Decode_Level_1, Decode_Level_2, Decode_Level_3, Decode_Level_4,
                                       Decode_Level_5};

int levelRemainder(const ENCRYPT_PACKET &packet) { return packet.Level % 5; }

void applyLevel(ENCRYPT_PACKET *packet)
{
    const int r = levelRemainder(*packet);
    if (r >= 0)
        kLevels[r](packet);
}

bool sameBlockText(const char *a, const char *b)
{
    return std::strncmp(a, b, 8) == 0;
}

} // namespace

void Level_1_Decode_Data1(char *bytes, int length) { chainBytes(kLevel1Data1, Reduce::Printable16, bytes, length); }
void Level_1_Decode_Data2(char *bytes, int length) { chainBytes(kLevel1Data2, Reduce::Printable16, bytes, length); }
void Level_1_Decode_Data3(char *bytes, int length) { chainBytes(kLevel1Data3, Reduce::Printable32, bytes, length); }
void Level_2_Decode_Data1(char *bytes, int length) { chainBytes(kLevel2Data1, Reduce::Low8, bytes, length); }
void Level_2_Decode_Data2(char *bytes, int length) { againstLastByte(kLevel2Data2, Reduce::Low8, bytes, length); }
void Level_2_Decode_Data3(char *bytes, int length) { chainBytes(kLevel2Data3, Reduce::Low8, bytes, length); }

void Level_3_Decode_Data1(int32_t &value)
{
    value = add(mul(value, kL3D1Mul), kL3D1Add) ^ kL3D1Xor;
}

void Level_3_Decode_Data2(int32_t &value)
{
    const int32_t v = add(quot(value, kL3D2Div), mul(value, kL3D2Mul));
    value = v ^ shr(v, kL3D2Shift);
}

void Level_3_Decode_Data3(int32_t &value)
{
    value = add(mul(value & kL3D3Mask, kL3D3Mul), quot(value ^ kL3D3Xor, kL3D3Div));
}

void Level_4_Decode_Data1(int32_t &value)
{
    const int32_t v = add(mul(value, kL4D1Mul), kL4D1Add);
    value = add(rem(v ^ kL4D1Xor, kL4D1Mod), quot(v, kL4D1Div));
}

void Level_4_Decode_Data2(int32_t &value)
{
    const int32_t v = shl(value, kL4D2ShiftLeft) ^ shr(value, kL4D2ShiftRight) ^ kL4D2Xor;
    value = add(v, quot(v, kL4D2Div));
}

void Level_4_Decode_Data3(int32_t &value)
{
    int32_t v = mul(add(value, kL4D3Add), kL4D3Mul);
    v ^= shr(v, kL4D3Shift);
    value = rem(v, kL4D3Mod);
}

void Level_5_Decode_Data1(int32_t &value, char *bytes, int length)
{
    if (ValueTransform f = pick(value, 3, kLevel4))
        f(value);
    if (ByteTransform f = pick(add(value, lastByte(bytes, length)), 3, kLevel2))
        f(bytes, length);
}

void Level_5_Decode_Data2(int32_t &value, char *bytes, int length)
{
    value = add(add(mul(value, kL5D2Mul), mul(lastByte(bytes, length), length)), kL5D2Add);
    Level_5_Decode_Data1(value, bytes, length);
}

void Level_5_Decode_Data3(int32_t &value, char *bytes, int length)
{
    value = sub(value ^ shl(lastByte(bytes, length), kL5D3Shift), mul(length, kL5D3Mul));
    Level_5_Decode_Data1(value, bytes, length);
}

int Decode_Level_1(ENCRYPT_PACKET *packet)
{
    if (ByteTransform f = pick<ByteTransform>(packet->Variant, 3, kLevel1))
        f(packet->Block, sizeof(packet->Block));
    return 0;
}

int Decode_Level_2(ENCRYPT_PACKET *packet)
{
    if (ByteTransform f = pick<ByteTransform>(packet->Variant, 3, kLevel2))
        f(packet->Block, sizeof(packet->Block));
    return 0;
}

int Decode_Level_3(ENCRYPT_PACKET *packet)
{
    if (ValueTransform f = pick<ValueTransform>(packet->Variant, 3, kLevel3))
        f(packet->Value);
    return 0;
}

int Decode_Level_4(ENCRYPT_PACKET *packet)
{
    if (ValueTransform f = pick<ValueTransform>(packet->Variant, 3, kLevel4))
        f(packet->Value);
    return 0;
}

int Decode_Level_5(ENCRYPT_PACKET *packet)
{
    if (MixedTransform f = pick<MixedTransform>(packet->Variant, 3, kLevel5))
        f(packet->Value, packet->Block, sizeof(packet->Block));
    return 0;
}

int CEncryptPro::Decode(const char *reply, ENCRYPT_PACKET *packet)
{
    if (!reply || !packet)
        return -1;
    cumulet::readPacket(reply, packet);
    return Decode(packet);
}

int CEncryptPro::Decode(ENCRYPT_PACKET *packet)
{
    if (!packet || packet->Type != cumulet::kPacketType)
        return -1;
    applyLevel(packet);
    packet->Random = std::rand() % kRandomBound;
    return 0;
}

int16_t CEncryptPro::GenerateRandomLevel(Encrypt_Level base)
{
    const int high = std::rand() % kLevelHighDraws;
    const int low = std::rand() % kLevelLowDraws;
    return static_cast<int16_t>(base + 5 * (high * kLevelLowDraws + low));
}

bool CEncryptPro::Compare(const ENCRYPT_PACKET *received, ENCRYPT_PACKET *issued)
{
    if (!received || !issued)
        return false;
    if (received->Echo != issued->Echo || received->Level != issued->Level || received->Variant != issued->Variant)
        return false;
    const int r = levelRemainder(*issued);
    if (r < 0)
        return false;
    kLevels[r](issued);
    switch (r) {
    case 0:
    case 1:
        return sameBlockText(received->Block, issued->Block);
    case 2:
    case 3:
        return received->Value == issued->Value;
    default:
        return received->Value == issued->Value && sameBlockText(received->Block, issued->Block);
    }
}
