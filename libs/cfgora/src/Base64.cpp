// Base64 through libcrypto's block coder, in the malloc buffers the exported helpers promise.
#include "CfgoraHelpers.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void *zeroedOrReport(size_t size)
{
    void *buffer = std::calloc(size, 1);
    if (!buffer)
        std::printf("No enough memory.\n");
    return buffer;
}

} // namespace

char *base64_encode(const unsigned char *data, int length)
{
    if (length < 0 || (length > 0 && !data))
        return nullptr;
    const size_t size = 4 * ((static_cast<size_t>(length) + 2) / 3) + 1;
    auto *text = static_cast<unsigned char *>(zeroedOrReport(size));
    if (!text)
        return nullptr;
    if (length > 0)
        EVP_EncodeBlock(text, data, length);
    return reinterpret_cast<char *>(text);
}

unsigned char *base64_decode(const char *text, int length)
{
    if (!text || length < 0 || length % 4 != 0)
        return nullptr;
    int padding = 0;
    while (padding < 2 && padding < length && text[length - 1 - padding] == '=')
        ++padding;
    // Room as the callers expect: a zero after the data, and one byte more for a short group.
    const size_t size = static_cast<size_t>(length) / 4 * 3 + (padding <= 1 ? 4 : 3);
    auto *bytes = static_cast<unsigned char *>(zeroedOrReport(size));
    if (!bytes || length == 0)
        return bytes;
    const int decoded = EVP_DecodeBlock(bytes, reinterpret_cast<const unsigned char *>(text), length);
    const int dataLength = decoded - padding;
    // Canonical text only: it must be exactly what encoding the data gives back.
    bool canonical = decoded >= 0 && dataLength >= 0;
    if (canonical) {
        std::vector<unsigned char> again(static_cast<size_t>(length) + 1, 0);
        canonical = EVP_EncodeBlock(again.data(), bytes, dataLength) == length
            && std::memcmp(again.data(), text, static_cast<size_t>(length)) == 0;
    }
    if (!canonical) {
        std::free(bytes);
        return nullptr;
    }
    std::memset(bytes + dataLength, 0, size - static_cast<size_t>(dataLength));
    return bytes;
}
