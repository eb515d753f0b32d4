#include "StringCipher.h"

#include "CBlowFish.h"

#include <cstring>
#include <mutex>

namespace {

// The installation default; the global settings may name another key.
const unsigned char kDefaultKey[kStringCipherKeyLength] = {0x54, 0x76, 0x4B, 0x2D, 0x38, 0x63, 0x31, 0x66};

struct KeyStore
{
    KeyStore() { std::memcpy(key, kDefaultKey, sizeof key); }
    std::mutex mutex;
    unsigned char key[kStringCipherKeyLength];
};

KeyStore &keyStore()
{
    static KeyStore store;
    return store;
}

CBlowFish makeCipher()
{
    unsigned char key[kStringCipherKeyLength];
    GetStringCipherKey(key);
    return CBlowFish(key, kStringCipherKeyLength, CBlowFish::SBlock(0, 0));
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

const unsigned char *DefaultStringCipherKey() { return kDefaultKey; }

void SetStringCipherKey(const unsigned char key[kStringCipherKeyLength])
{
    KeyStore &store = keyStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    std::memcpy(store.key, key, kStringCipherKeyLength);
}

void GetStringCipherKey(unsigned char key[kStringCipherKeyLength])
{
    KeyStore &store = keyStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    std::memcpy(key, store.key, kStringCipherKeyLength);
}

int SC_TO_DC(const char *bytes, char *text, int length)
{
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[2 * i] = digits[b >> 4];
        text[2 * i + 1] = digits[b & 0x0F];
    }
    return 1;
}

bool DC_TO_SC(const char *text, char *bytes)
{
    const std::size_t n = std::strlen(text);
    if (n % 2 != 0)
        return false;
    for (std::size_t i = 0; i < n; i += 2) {
        const int hi = hexValue(text[i]);
        const int lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i / 2] = static_cast<char>((hi << 4) | lo);
    }
    return true;
}

bool EncryptStringEX(const char *text, char *hex)
{
    if (!text || !hex)
        return false;
    const std::size_t n = std::strlen(text);
    if (n > kStringCipherMaxText)
        return false;
    const std::size_t padded = n / 8 * 8 + 8;
    unsigned char plain[kStringCipherMaxHex / 2] = {};
    unsigned char cipher[kStringCipherMaxHex / 2] = {};
    std::memcpy(plain, text, n);
    makeCipher().Encrypt(plain, cipher, padded, CBlowFish::ECB);
    SC_TO_DC(reinterpret_cast<const char *>(cipher), hex, static_cast<int>(padded));
    hex[2 * padded] = '\0';
    return true;
}

bool DecryptStringEX(const char *hex, char *text)
{
    if (!hex || !text)
        return false;
    const std::size_t n = std::strlen(hex);
    if (n > kStringCipherMaxHex)
        return false;
    char cipher[100] = {};
    if (!DC_TO_SC(hex, cipher))
        return false;
    const std::size_t length = n / 2;
    if (length % 8 != 0)
        return false;
    unsigned char plain[100] = {};
    makeCipher().Decrypt(reinterpret_cast<const unsigned char *>(cipher), plain, length, CBlowFish::ECB);
    // A forged text may hold no zero byte: never give back more than the caller's room.
    std::size_t out = 0;
    while (out < length && out < kStringCipherMaxText && plain[out] != 0)
        ++out;
    std::memcpy(text, plain, out);
    text[out] = '\0';
    return true;
}
